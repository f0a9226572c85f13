// Text: UTF-8 decoding, measuring and painting, and what controls need to place a caret.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/utf8.h"
#include "wingdi.h"

namespace gdi {

class Canvas;
class FontObject;
class RealizedFont;
struct DCState;

constexpr char32_t kReplacementChar = utf8::kReplacementChar;

using DecodedChar = utf8::DecodedChar;

// Each byte that does not belong to a well-formed sequence reads as one U+FFFD.
inline std::vector<DecodedChar> DecodeUtf8(std::string_view text) { return utf8::Decode(text); }

struct CharBoundary {
    std::size_t offset = 0;  // byte offset of the boundary
    int x = 0;               // pixels from the start of the text
};

// Every character boundary of `text` in `font`, from (0, 0) to (text.size(), the width).
std::vector<CharBoundary> CharBoundaries(HFONT font, std::string_view text);
// The same in the font selected into `dc`.
std::vector<CharBoundary> CharBoundaries(HDC dc, std::string_view text);
int TextWidth(HDC dc, std::string_view text);

// Where the characters of one line lie once it is shaped and put in display order, for a
// control that places a caret in it.
struct VisualLine {
    std::vector<int> caret;  // for each character boundary, 0 to the count: where the caret stands
    std::vector<int> left;   // for each character, where its cluster starts from the left
    std::vector<int> width;  // and the cluster's width
    // Whether the line was shaped at all; when it was not, every character stands in logical
    // order at its boundaries and the rest is empty.
    bool shaped = false;
};
VisualLine LayOutLine(HFONT font, std::string_view text);

// The text of a control without its prefix characters: "&x" shows x underlined and "&&"
// shows one "&". `underlined` receives the byte offset, in the result, of the first
// underlined character, or npos when there is none.
std::string StripPrefix(std::string_view text, std::size_t* underlined = nullptr);
// The character a prefix marks as the keyboard mnemonic, lower-cased for ASCII; 0 if none.
char32_t MnemonicOf(std::string_view text);

// The advance of each of `chars`, one line in `font`: a glyph's each where no character needs
// shaping, otherwise the shaped clusters' (see ShapedLine::advances), the paragraph reading
// right to left when `rightToLeft` and in the direction of its first strong character when not.
std::vector<int> LineAdvances(RealizedFont& font, std::u32string_view chars, bool rightToLeft = false);

// One line of laid-out characters.
struct TextLine {
    std::vector<char32_t> chars;
    std::vector<int> advances;
    std::vector<bool> underlined;  // prefix underlines
    int width = 0;
    bool rightToLeft = false;  // the paragraph's reading order, when it needs shaping

    void Push(char32_t c, int advance, bool underline = false)
    {
        chars.push_back(c);
        advances.push_back(advance);
        underlined.push_back(underline);
        width += advance;
    }
};

struct LinePaint {
    bool opaqueBox = false;  // fill the character cells with the background colour
    bool glyphs = true;
    bool underlines = true;  // the prefix underlines
};

// Paints `line` whose cell starts at (u, v) along the font's baseline direction from the
// surface point `reference`, in the state's text and background colours. The line is laid out
// in the window system's pixels; a line that needs shaping is shaped and its runs put in
// display order, within the same width. On a surface at a scale above 1 its glyphs are the font's at
// that scale, each placed where its character is.
void PaintLine(Canvas& canvas, FontObject& font, const DCState& state, POINT reference, int u, int v,
               const TextLine& line, const LinePaint& how);

}  // namespace gdi
