#include "common/text_case.h"

namespace common {

namespace {

// Latin-1, Latin Extended-A, Greek and Cyrillic have their cases a fixed distance apart, or
// as neighbouring pairs; that covers the letters a keyboard of those scripts types.
bool PairedUpperIsEven(char32_t c)
{
    return (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
}

bool PairedUpperIsOdd(char32_t c) { return (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E); }

// The next code point of `s` from byte `i`, moving `i` past it. A byte that does not start a
// well-formed sequence stands for itself as U+FFFD.
char32_t Next(std::string_view s, std::size_t& i)
{
    auto lead = static_cast<unsigned char>(s[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra = (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || s.size() - i <= static_cast<std::size_t>(extra)) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

}  // namespace

char32_t UpperOf(char32_t c)
{
    if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return c - 0x20;
    if (c == 0xFF)
        return 0x178;
    if (PairedUpperIsEven(c) && c != 0x130 && c != 0x131)
        return c & ~char32_t{1};
    if (PairedUpperIsOdd(c))
        return (c & 1) ? c : c - 1;
    if (c == 0x3C2)
        return 0x3A3;
    if (c >= 0x3B1 && c <= 0x3C9)
        return c - 0x20;
    if (c >= 0x430 && c <= 0x44F)
        return c - 0x20;
    if (c >= 0x450 && c <= 0x45F)
        return c - 0x50;
    return c;
}

char32_t LowerOf(char32_t c)
{
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 0x20;
    if (c == 0x178)
        return 0xFF;
    if (PairedUpperIsEven(c) && c != 0x130 && c != 0x131)
        return c | 1;
    if (PairedUpperIsOdd(c))
        return (c & 1) ? c + 1 : c;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2)
        return c + 0x20;
    if (c >= 0x410 && c <= 0x42F)
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    return c;
}

int CompareText(std::string_view a, std::string_view b)
{
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        // Sorting is mostly of ASCII names sharing long beginnings: equal bytes need no folding.
        auto p = static_cast<unsigned char>(a[i]), q = static_cast<unsigned char>(b[j]);
        if (p < 0x80 && q < 0x80) {
            if (p != q) {
                char32_t x = LowerOf(p), y = LowerOf(q);
                if (x != y)
                    return x < y ? -1 : 1;
            }
            ++i;
            ++j;
            continue;
        }
        char32_t x = LowerOf(Next(a, i)), y = LowerOf(Next(b, j));
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (i < a.size())
        return 1;
    return j < b.size() ? -1 : 0;
}

bool StartsWithText(std::string_view text, std::string_view prefix)
{
    std::size_t i = 0, j = 0;
    while (j < prefix.size()) {
        if (i >= text.size() || LowerOf(Next(text, i)) != LowerOf(Next(prefix, j)))
            return false;
    }
    return true;
}

}  // namespace common
