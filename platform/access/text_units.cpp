/*
 * Counts and cuts UTF-8 text in characters, although the string is stored in bytes. The table from
 * CharStarts maps one to the other: Slice cuts by it, and UnitAt walks the characters that Decode
 * makes from it. No state is kept between calls, and offsets outside the text are clamped.
 */
#include "access/text_units.h"

#include <algorithm>

namespace a11y {

std::vector<std::size_t> CharStarts(std::string_view text)
{
    // Bytes of the form 10xxxxxx continue a character and get no entry: "aé" (61 C3 A9) gives {0,
    // 1, 3}.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    starts.push_back(text.size());
    return starts;
}

std::string Slice(std::string_view text, TextSpan span)
{
    std::vector<std::size_t> starts = CharStarts(text);
    auto count = static_cast<std::int32_t>(starts.size() - 1);
    std::int32_t start = std::clamp(span.start, 0, count);
    // The clamped start is the lower bound, so a reversed span is empty: {3, 1} of "abcd" becomes
    // {3, 3}.
    std::int32_t end = std::clamp(span.end, start, count);
    return std::string(text.substr(starts[static_cast<std::size_t>(start)],
                                   starts[static_cast<std::size_t>(end)] - starts[static_cast<std::size_t>(start)]));
}

namespace {

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r'; }

// Whether a unit starts at character `i` of `chars` (0 and the end always do).
bool Boundary(const std::u32string& chars, std::size_t i, TextUnit unit)
{
    if (i == 0 || i >= chars.size())
        return true;
    // In "ab cd" a WordStart unit begins at 3, a WordEnd unit at 2.
    switch (unit) {
    case TextUnit::WordStart: return !IsBlank(chars[i]) && IsBlank(chars[i - 1]);
    case TextUnit::WordEnd: return IsBlank(chars[i]) && !IsBlank(chars[i - 1]);
    case TextUnit::LineEnd:
    case TextUnit::SentenceEnd: return chars[i] == U'\n';
    case TextUnit::LineStart:
    case TextUnit::SentenceStart: return chars[i - 1] == U'\n';
    case TextUnit::Char: return true;
    }
    return true;
}

std::u32string Decode(std::string_view text)
{
    std::u32string chars;
    std::vector<std::size_t> starts = CharStarts(text);
    for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
        auto lead = static_cast<unsigned char>(text[starts[i]]);
        // Only blanks and line breaks matter here, and those are single bytes.
        chars.push_back(starts[i + 1] - starts[i] == 1 ? lead : U'\uFFFD');
    }
    return chars;
}

}  // namespace

TextSpan UnitAt(std::string_view text, std::int32_t offset, TextUnit unit)
{
    std::u32string chars = Decode(text);
    auto count = static_cast<std::int32_t>(chars.size());
    std::int32_t at = std::clamp(offset, 0, count);
    if (unit == TextUnit::Char)
        return {at, std::min(at + 1, count)};
    std::int32_t start = at;
    while (start > 0 && !Boundary(chars, static_cast<std::size_t>(start), unit))
        --start;
    // Starting past `at` keeps its own boundary from ending the unit at once. In "ab cd", offset 1
    // with WordStart gives {0, 3}; at the text's end the span is empty.
    std::int32_t end = std::min(at + 1, count);
    while (end < count && !Boundary(chars, static_cast<std::size_t>(end), unit))
        ++end;
    return {start, end};
}

}  // namespace a11y
