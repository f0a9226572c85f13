// Which files a file dialog shows: the filter list a program gives and the patterns in it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace commdlg {

// Patterns separated by ';', each with '*' (any run of characters) and '?' (one character),
// compared without regard to ASCII case as the platform's names are. "*.*" matches every
// name, and in general "x.*" also matches "x" without an extension, as it does there.
class FilePattern {
public:
    FilePattern() = default;
    explicit FilePattern(std::string_view patterns);

    // A hidden name (one starting with '.') matches only a pattern that starts with '.'
    // itself, unless `hiddenAllowed`.
    bool Matches(std::string_view name, bool hiddenAllowed = false) const;
    // Whether some pattern asks for hidden names.
    bool ShowsHidden() const { return m_showsHidden; }
    const std::string& Text() const { return m_text; }

private:
    std::string m_text{};
    std::vector<std::string> m_patterns{};
    bool m_showsHidden{false};
};

struct FilterEntry {
    std::string name;
    std::string patterns;
};

// The pairs of a "name\0patterns\0...\0\0" list, up to the first empty name or missing
// pattern. With no list, or an empty one, the only entry is "All Files (*.*)".
std::vector<FilterEntry> ParseFilterList(const char* list);

// Compares without regard to ASCII case, then byte by byte so that the order is total.
bool NameLess(std::string_view a, std::string_view b);
// `name` with ASCII letters in lower case: comparing two keys byte by byte gives NameLess's
// order up to its final tie-break.
std::string FoldedKey(std::string_view name);

}  // namespace commdlg
