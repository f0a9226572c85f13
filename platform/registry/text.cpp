#include "registry/text.h"

#include "common/utf8.h"

#include <locale.h>
#include <wctype.h>

namespace registry {

namespace {

void AppendUtf16Unit(std::string& out, char32_t unit)
{
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>((unit >> 8) & 0xFF);
}

// The case mapping must not depend on the user's locale, or two programs could disagree on
// whether two names are the same key; C.UTF-8 maps every script the same way everywhere.
locale_t CaseMappingLocale()
{
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    return locale;
}

char32_t UpperCase(char32_t c)
{
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c;
    locale_t locale = CaseMappingLocale();
    if (locale == locale_t{})
        return c;
    return static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), locale));
}

}  // namespace

std::string FoldCase(std::string_view utf8)
{
    std::string folded;
    folded.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        std::optional<char32_t> c = utf8::Decode(utf8, pos);
        if (!c) {
            folded += utf8[pos++];
            continue;
        }
        utf8::Append(folded, UpperCase(*c));
    }
    return folded;
}

bool NamesEqual(std::string_view a, std::string_view b)
{
    // Names are nearly always ASCII: compare in place up to the first other character. A
    // difference inside an ASCII prefix is final, as ASCII folds byte for byte, and so is one
    // name ending there before the other, as every character folds to exactly one.
    std::size_t i = 0;
    for (; i < a.size() && i < b.size(); ++i) {
        unsigned char ca = static_cast<unsigned char>(a[i]);
        unsigned char cb = static_cast<unsigned char>(b[i]);
        if (ca >= 0x80 || cb >= 0x80)
            break;
        if (UpperCase(ca) != UpperCase(cb))
            return false;
    }
    if (i == a.size() || i == b.size())
        return a.size() == b.size();
    return FoldCase(a.substr(i)) == FoldCase(b.substr(i));
}

std::string Utf8ToUtf16Le(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size() * 2);
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        std::optional<char32_t> decoded = utf8::Decode(utf8, pos);
        if (!decoded) {
            ++pos;
            AppendUtf16Unit(out, 0xFFFD);
            continue;
        }
        char32_t c = *decoded;
        if (c >= 0x10000) {
            c -= 0x10000;
            AppendUtf16Unit(out, 0xD800 + (c >> 10));
            AppendUtf16Unit(out, 0xDC00 + (c & 0x3FF));
        } else {
            AppendUtf16Unit(out, c);
        }
    }
    return out;
}

std::optional<std::string> Utf16LeToUtf8(std::string_view bytes)
{
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    const auto unit = [&](std::size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(bytes[i]) |
                                     (static_cast<unsigned char>(bytes[i + 1]) << 8));
    };
    std::string out;
    out.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        char32_t c = unit(i);
        if (c >= 0xDC00 && c <= 0xDFFF)
            return std::nullopt;
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 4 > bytes.size())
                return std::nullopt;
            char32_t low = unit(i + 2);
            if (low < 0xDC00 || low > 0xDFFF)
                return std::nullopt;
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        utf8::Append(out, c);
    }
    return out;
}

}  // namespace registry
