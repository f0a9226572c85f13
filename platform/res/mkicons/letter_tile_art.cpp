#include "res/mkicons/letter_tile_art.h"

#include <algorithm>

namespace mkicons {

namespace {

using C = Color;

// The letter's two strokes, placed for one image size.
struct LetterStrokes {
    RECT stem;
    RECT foot;
};

// Edges `bevel` pixels wide, lit from the top left as a raised button is. Where a light edge
// meets a dark one (the top-right and bottom-left corners) the diagonal divides them.
void DrawRaisedTile(IconImage& icon, int bevel)
{
    const int size = icon.Size();
    icon.FillRect({0, 0, size, size}, C::DarkGray);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool nearLight = std::min(x, y) < bevel;
            const bool nearDark = std::min(size - 1 - x, size - 1 - y) < bevel;
            if (nearLight && nearDark)
                icon.Plot(x, y, x + y < size - 1 ? C::LightGray : C::Black);
            else if (nearLight)
                icon.Plot(x, y, C::LightGray);
            else if (nearDark)
                icon.Plot(x, y, C::Black);
        }
    }
}

IconImage LetterTile(int size, int bevel, const LetterStrokes& strokes, Color letter)
{
    IconImage icon{size};
    DrawRaisedTile(icon, bevel);
    icon.FillRect(strokes.stem, letter);
    icon.FillRect(strokes.foot, letter);
    return icon;
}

}  // namespace

std::vector<IconImage> LetterTileIcon(Color letter)
{
    // The large letter has strokes four pixels thick so it stays bold on a 2-pixel bevel; the
    // small one keeps two-pixel strokes, which is as thin as reads at a glance in a tree.
    const LetterStrokes large{{9, 6, 13, 26}, {9, 22, 23, 26}};
    const LetterStrokes small{{4, 3, 6, 13}, {4, 11, 12, 13}};
    return {LetterTile(32, 2, large, letter), LetterTile(16, 1, small, letter)};
}

}  // namespace mkicons
