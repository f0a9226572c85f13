/*
 * Draws the application and document icons pixel by pixel, each separately at 32 and 16 pixels, so
 * the small ones can drop detail instead of being scaled down. Later calls paint over earlier
 * ones, so backgrounds come first and raised parts last. Both document sizes share DrawPage and
 * add their own lines of text; the two public functions return the large image before the small
 * one.
 */
#include "res/mkicons/icon_art.h"

namespace mkicons {

namespace {

using C = Color;

IconImage ApplicationIcon32()
{
    IconImage icon{32};
    icon.FrameRect({1, 3, 31, 29}, C::Black);
    // Title bar: system-menu box, the caption's two words, two window buttons.
    icon.FillRect({2, 4, 30, 10}, C::DarkBlue);
    icon.FillRect({3, 5, 7, 9}, C::LightGray);
    icon.Line(4, 7, 5, 7, C::Black);
    icon.FillRect({9, 6, 13, 8}, C::White);
    icon.FillRect({14, 6, 19, 8}, C::White);
    // Two buttons of four columns, at 20 to 23 and 25 to 28, with the title bar showing between
    // them. Dark right and bottom edges make them look raised.
    for (int left : {20, 25}) {
        icon.FillRect({left, 5, left + 4, 9}, C::LightGray);
        icon.Line(left + 3, 5, left + 3, 8, C::DarkGray);
        icon.Line(left, 8, left + 3, 8, C::DarkGray);
    }
    icon.Line(2, 10, 29, 10, C::Black);
    icon.FillRect({2, 11, 30, 28}, C::LightGray);

    // Slider: a sunken channel, the thumb pointing down at a row of ticks.
    icon.Line(5, 14, 26, 14, C::DarkGray);
    // Dark above and white below make the channel look sunken, the reverse of the thumb's shading.
    icon.Line(6, 15, 25, 15, C::Black);
    icon.Plot(5, 15, C::DarkGray);
    icon.Plot(26, 15, C::White);
    icon.Line(5, 16, 26, 16, C::White);
    // Must follow the channel, because the thumb covers its rows 14 to 16 across columns 11 to 15.
    icon.FillRect({11, 12, 16, 19}, C::LightGray);
    icon.Line(11, 12, 15, 12, C::White);
    icon.Line(11, 12, 11, 18, C::White);
    icon.Line(14, 13, 14, 18, C::DarkGray);
    icon.Line(15, 12, 15, 18, C::Black);
    // The point narrows by a pixel on each side per row: columns 11 to 15 in row 19, 12 to 14 in
    // row 20, and 13 alone in row 21.
    icon.Line(12, 19, 14, 19, C::LightGray);
    icon.Plot(11, 19, C::White);
    icon.Plot(15, 19, C::Black);
    icon.Plot(12, 20, C::White);
    icon.Plot(13, 20, C::LightGray);
    icon.Plot(14, 20, C::Black);
    icon.Plot(13, 21, C::Black);
    // Ticks fall at 5, 9, 17, 21 and 25. The one at 13 is left out because the thumb's tip already
    // occupies row 21 there.
    for (int x = 5; x <= 25; x += 4) {
        if (x != 13)
            icon.Line(x, 21, x, 22, C::Black);
    }

    // Gauge: a sunken box, partly filled with blocks.
    icon.Line(5, 23, 26, 23, C::DarkGray);
    icon.Line(5, 23, 5, 26, C::DarkGray);
    icon.Line(6, 26, 26, 26, C::White);
    icon.Line(26, 24, 26, 26, C::White);
    // Blocks start at 7, 11 and 15, each three columns wide with a one-column gap, and end at 17,
    // about halfway along the box.
    for (int left = 7; left <= 15; left += 4)
        icon.FillRect({left, 24, left + 3, 26}, C::Blue);
    return icon;
}

IconImage ApplicationIcon16()
{
    IconImage icon{16};
    icon.FrameRect({0, 1, 16, 15}, C::Black);
    icon.FillRect({1, 2, 15, 5}, C::DarkBlue);
    icon.Line(2, 3, 7, 3, C::White);
    icon.FillRect({11, 3, 14, 4}, C::LightGray);
    icon.FillRect({1, 5, 15, 14}, C::LightGray);
    // Slider channel and thumb.
    icon.Line(3, 8, 12, 8, C::DarkGray);
    icon.Line(3, 9, 12, 9, C::White);
    // The thumb shrinks to three columns, light, face and shadow, with a single dark pixel below
    // as its point. It is drawn over the channel.
    icon.Line(6, 6, 6, 10, C::White);
    icon.Line(7, 6, 7, 10, C::LightGray);
    icon.Line(8, 6, 8, 10, C::Black);
    icon.Plot(7, 11, C::Black);
    // Gauge, half full.
    icon.Line(3, 12, 7, 12, C::Blue);
    icon.Line(8, 12, 12, 12, C::DarkGray);
    return icon;
}

// The page's outline, with the fold as a triangle cut from the top-right corner.
void DrawPage(IconImage& icon, const RECT& page, int fold)
{
    const int left = page.left;
    const int top = page.top;
    // The rectangle's right and bottom are exclusive, so the last column and row inside it are one
    // less. For the 32-pixel page, right is 25, bottom 30, and with a fold of 7 the fold's corner
    // is at 18, 8.
    const int right = page.right - 1;
    const int bottom = page.bottom - 1;
    const int foldLeft = right - fold;
    const int foldBottom = top + fold;
    icon.Line(left, top, foldLeft, top, C::Black);
    icon.Line(foldLeft, top, right, foldBottom, C::Black);
    icon.Line(right, foldBottom, right, bottom, C::Black);
    icon.Line(left, bottom, right, bottom, C::Black);
    icon.Line(left, top, left, bottom, C::Black);
    icon.Line(foldLeft, top, foldLeft, foldBottom, C::Black);
    icon.Line(foldLeft, foldBottom, right, foldBottom, C::Black);
    // Both fills need the finished black outline to hold them in. The first starts near the lower
    // left corner of the page, the second just inside the fold's triangle, at 19, 7 on the large
    // page.
    icon.FloodFill(left + 2, bottom - 2, C::White);
    icon.FloodFill(foldLeft + 1, foldBottom - 1, C::LightGray);
    // A shadow to the right and below lifts the page off the background.
    icon.Line(right + 1, foldBottom + 1, right + 1, bottom + 1, C::DarkGray);
    // The shadow lies one pixel outside the rectangle, so a page must leave a column on the right
    // and a row below. The large page puts it in row 31, the icon's last.
    icon.Line(left + 1, bottom + 1, right + 1, bottom + 1, C::DarkGray);
}

IconImage DocumentIcon32()
{
    IconImage icon{32};
    DrawPage(icon, {6, 1, 26, 31}, 7);
    // The heading ends at column 15, short of the fold, which begins at 18. The longer lines start
    // below the fold.
    icon.Line(9, 5, 15, 5, C::DarkGray);
    const int lineEnds[] = {21, 22, 19, 22, 22, 16};
    int y = 12;
    for (int end : lineEnds) {
        icon.Line(9, y, end, y, C::DarkGray);
        // Six lines at a spacing of 3 run from row 12 to row 27, clear of the bottom edge at 30.
        y += 3;
    }
    return icon;
}

IconImage DocumentIcon16()
{
    IconImage icon{16};
    // Here the fold begins at column 9 and the bottom edge is row 14, so the heading stops at 7
    // and the four lines end at row 12.
    DrawPage(icon, {2, 0, 14, 15}, 4);
    icon.Line(4, 3, 7, 3, C::DarkGray);
    const int lineEnds[] = {11, 10, 11, 8};
    int y = 6;
    for (int end : lineEnds) {
        icon.Line(4, y, end, y, C::DarkGray);
        y += 2;
    }
    return icon;
}

}  // namespace

std::vector<IconImage> ApplicationIcon() { return {ApplicationIcon32(), ApplicationIcon16()}; }

std::vector<IconImage> DocumentIcon() { return {DocumentIcon32(), DocumentIcon16()}; }

}  // namespace mkicons
