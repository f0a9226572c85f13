// Shaping and bidirectional order for the text that needs them: the glyphs HarfBuzz chooses for
// each run of a face and a direction, the runs in the order FriBidi's levels give for display.
// Both libraries are loaded when a line first needs them, so that programs showing Latin text
// alone never load them (nor what they pull in).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace gdi {

class RealizedFont;
struct FontFace;

struct ShapedGlyph {
    FontFace* face = nullptr;  // of the font the line was shaped in
    unsigned index = 0;
    double x = 0;  // pen position, pixels from the start of the line along the baseline
    double up = 0;  // raised above the baseline by this much (a mark over its base)
    std::size_t cluster = 0;  // the first character of its cluster
};

struct ShapedLine {
    std::vector<ShapedGlyph> glyphs;  // in visual order, left to right
    // For each character, in logical order: the width of its cluster on the cluster's first
    // character and 0 on the others, so that the advances add up to the width.
    std::vector<int> advances;
    std::vector<int> left;      // for each character, where its cluster starts, from the left
    std::vector<bool> rightToLeft;  // for each character, whether it reads right to left
    int width = 0;

    // Where the caret stands before character `index` (after the last one at the end): the
    // leading edge of that character's cluster, in its direction.
    int CaretX(std::size_t index) const;
};

// Whether any of `chars` needs shaping or reordering.
bool NeedsShaping(std::u32string_view chars);

// Shapes `chars`, one line, in `font` with its fallbacks. The paragraph reads right to left
// when `rightToLeft`, otherwise in the direction of its first strong character. False when the
// shaping libraries cannot be loaded: the line is then drawn a glyph per character.
bool ShapeLine(RealizedFont& font, std::u32string_view chars, bool rightToLeft, ShapedLine& out);

}  // namespace gdi
