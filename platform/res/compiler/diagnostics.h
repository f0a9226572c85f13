// Where in a script something was found, and the errors and warnings that point there.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace wrc {

struct SourceLocation {
    std::string file;
    int line = 0;
};

// "file:line: severity: message", the form compilers use so that editors can jump there.
std::string FormatDiagnostic(const SourceLocation& location, std::string_view severity, std::string_view message);

// Compilation stops at the first error.
class CompileError : public std::runtime_error {
public:
    CompileError(const SourceLocation& location, const std::string& message);
    const SourceLocation& Location() const { return m_location; }

private:
    SourceLocation m_location{};
};

class Diagnostics {
public:
    void Warn(const SourceLocation& location, std::string_view message);
    // Already formatted, in the order they were found.
    const std::vector<std::string>& Warnings() const { return m_warnings; }

private:
    std::vector<std::string> m_warnings{};
};

}  // namespace wrc
