/*
 * Builds resource identifiers from what callers pass and gives them one order. The constructor
 * sorts a pointer into number or name; every comparison then goes through operator<=>, and names
 * go on to CompareFolded, so equality, ordering and EqualsIgnoringCase cannot disagree about case.
 */
#include "res/resource_id.h"

#include <algorithm>
#include <charconv>

namespace res {

namespace {

char FoldCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::strong_ordering CompareFolded(std::string_view a, std::string_view b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        // Compared as unsigned, so bytes above 0x7F sort after ASCII whether or not char is
        // signed.
        const auto ca = static_cast<unsigned char>(FoldCase(a[i]));
        const auto cb = static_cast<unsigned char>(FoldCase(b[i]));
        if (ca != cb)
            return ca <=> cb;
    }
    // With equal beginnings the shorter name comes first: "ICON" before "icon2".
    return a.size() <=> b.size();
}

}  // namespace

ResourceId::ResourceId(LPCSTR pointer)
{
    // Must come before the pointer is read as text, because a small integer is no address. A null
    // pointer also ends here, as number 0.
    if (IS_INTRESOURCE(pointer)) {
        m_number = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(pointer));
        return;
    }
    const std::string_view text{pointer};
    if (text.size() > 1 && text[0] == '#') {
        unsigned value = 0;
        const char* end = text.data() + text.size();
        const auto [last, error] = std::from_chars(text.data() + 1, end, value);
        // The digits must fill the rest of the text and fit a WORD: "#128" becomes 128, while
        // "#12x", "#70000" and "#-1" stay names.
        if (error == std::errc{} && last == end && value <= 0xFFFF) {
            m_number = static_cast<WORD>(value);
            return;
        }
    }
    m_isNumber = false;
    m_name = std::string{text};
}

ResourceId ResourceId::Number(WORD number)
{
    ResourceId id;
    id.m_number = number;
    return id;
}

ResourceId ResourceId::Name(std::string name)
{
    ResourceId id;
    id.m_isNumber = false;
    id.m_name = std::move(name);
    return id;
}

bool ResourceId::operator==(const ResourceId& other) const { return (*this <=> other) == 0; }

std::strong_ordering ResourceId::operator<=>(const ResourceId& other) const
{
    // Numbers sort before all names, which keeps the order total when both kinds are mixed.
    if (m_isNumber != other.m_isNumber)
        return m_isNumber ? std::strong_ordering::less : std::strong_ordering::greater;
    if (m_isNumber)
        return m_number <=> other.m_number;
    return CompareFolded(m_name, other.m_name);
}

std::string ToString(const ResourceId& id) { return id.IsNumber() ? std::to_string(id.Number()) : id.Name(); }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) { return CompareFolded(a, b) == 0; }

}  // namespace res
