/*
 * Turns a program's filter list into name and pattern pairs, splits a pattern text into single
 * globs and tests file names against them. It also gives the order in which names sort. Matching
 * and sorting share one ASCII-only case folding, so they agree on which letters are equal.
 */
#include "commdlg/file_filter.h"

#include <algorithm>
#include <cstring>

namespace commdlg {

namespace {

// Bytes of multi-byte UTF-8 characters are all 0x80 or above, so folding leaves them intact.
char Fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The length of the UTF-8 character that starts at `pos`, so that '?' takes a whole character.
std::size_t CharLength(std::string_view s, std::size_t pos)
{
    std::size_t end = pos + 1;
    while (end < s.size() && IsContinuation(s[end]))
        ++end;
    return end - pos;
}

// Glob matching with one backtrack point: the last '*' seen is the only one that ever needs
// to take more, so the cost stays linear in practice.
bool Glob(std::string_view pattern, std::string_view name)
{
    std::size_t p = 0, n = 0;
    std::size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && pattern[p] == '?') {
            ++p;
            n += CharLength(name, n);
        } else if (p < pattern.size() && Fold(pattern[p]) == Fold(name[n])) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            // The star takes one more whole character and the rest is tried again. For "*.txt" and
            // "a.b.txt" the first '.' fails at 'b', and the star grows until it holds "a.b".
            starN += CharLength(name, starN);
            n = starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

}  // namespace

FilePattern::FilePattern(std::string_view patterns) : m_text{patterns}
{
    // Empty pieces are dropped, so "*.c; ;*.h" gives two patterns and Matches may call front() on
    // each. An empty text gives none and matches nothing.
    std::size_t pos = 0;
    while (pos <= patterns.size()) {
        std::size_t end = patterns.find(';', pos);
        if (end == std::string_view::npos)
            end = patterns.size();
        std::string_view one = patterns.substr(pos, end - pos);
        while (!one.empty() && one.front() == ' ')
            one.remove_prefix(1);
        while (!one.empty() && one.back() == ' ')
            one.remove_suffix(1);
        if (!one.empty()) {
            m_patterns.emplace_back(one);
            m_showsHidden = m_showsHidden || one.front() == '.';
        }
        pos = end + 1;
    }
}

bool FilePattern::Matches(std::string_view name, bool hiddenAllowed) const
{
    bool hidden = !name.empty() && name.front() == '.';
    for (const std::string& pattern : m_patterns) {
        if (hidden && !hiddenAllowed && pattern.front() != '.')
            continue;
        if (Glob(pattern, name))
            return true;
        // "*.*" takes "Makefile" here through its stem "*". The search for a dot keeps "*.c.*"
        // from taking "main.c", and skips the leading dot of a hidden name.
        std::string_view stem = pattern;
        if (stem.size() >= 2 && stem.substr(stem.size() - 2) == ".*" &&
            name.find('.', hidden ? 1 : 0) == std::string_view::npos &&
            Glob(stem.substr(0, stem.size() - 2), name))
            return true;
    }
    return false;
}

std::vector<FilterEntry> ParseFilterList(const char* list)
{
    std::vector<FilterEntry> entries;
    if (list != nullptr) {
        const char* p = list;
        while (*p != '\0') {
            const char* pattern = p + std::strlen(p) + 1;
            // An empty pattern may be the list's final terminator, so stepping past it could read
            // beyond the end.
            if (*pattern == '\0')
                break;
            entries.push_back(FilterEntry{p, pattern});
            p = pattern + std::strlen(pattern) + 1;
        }
    }
    // The result therefore has at least one entry.
    if (entries.empty())
        entries.push_back(FilterEntry{"All Files (*.*)", "*.*"});
    return entries;
}

bool NameLess(std::string_view a, std::string_view b)
{
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        char fa = Fold(a[i]), fb = Fold(b[i]);
        // Comparing as unsigned puts non-ASCII bytes after ASCII ones even where char is signed.
        if (fa != fb)
            return static_cast<unsigned char>(fa) < static_cast<unsigned char>(fb);
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    // Reached only by names equal but for case: "Readme" comes before "readme".
    return a < b;
}

std::string FoldedKey(std::string_view name)
{
    std::string key(name);
    for (char& c : key)
        c = Fold(c);
    return key;
}

}  // namespace commdlg
