/*
 * Builds the one-line text of errors and warnings; an error throws its text, while warnings are
 * collected until asked for.
 */
#include "res/compiler/diagnostics.h"

namespace wrc {

std::string FormatDiagnostic(const SourceLocation& location, std::string_view severity, std::string_view message)
{
    std::string text = location.file;
    if (location.line > 0)
        text += ":" + std::to_string(location.line);
    text += ": ";
    text += severity;
    text += ": ";
    text += message;
    return text;
}

CompileError::CompileError(const SourceLocation& location, const std::string& message)
    : std::runtime_error(FormatDiagnostic(location, "error", message)), m_location{location}
{
}

void Diagnostics::Warn(const SourceLocation& location, std::string_view message)
{
    m_warnings.push_back(FormatDiagnostic(location, "warning", message));
}

}  // namespace wrc
