// An edit field's text as the bus counts it: in characters, and in the units a client asks for
// (a character, a word, a line).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace a11y {

// The kinds of unit of org.a11y.atspi.Text's GetTextAtOffset.
enum class TextUnit : std::uint32_t {
    Char = 0,
    WordStart = 1,  // a word and the blanks after it
    WordEnd = 2,    // the blanks before a word and the word
    SentenceStart = 3,
    SentenceEnd = 4,
    LineStart = 5,  // a line and the line break that ends it
    LineEnd = 6,    // the line break before a line and the line
};

struct TextSpan {
    std::int32_t start = 0;
    std::int32_t end = 0;  // exclusive
};

// The byte offsets where each character of UTF-8 `text` starts, and the text's size last.
std::vector<std::size_t> CharStarts(std::string_view text);
// The characters [span.start, span.end) of `text`, the span first clamped to it.
std::string Slice(std::string_view text, TextSpan span);
// The unit of `text` that holds the character at `offset`. A sentence is taken as a line.
TextSpan UnitAt(std::string_view text, std::int32_t offset, TextUnit unit);

}  // namespace a11y
