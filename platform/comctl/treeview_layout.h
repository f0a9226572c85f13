// Where the parts of a tree view's row stand. A row is one item: from the left, a column of
// indent for each level above it (with the lines of the open parents that go on below), the
// column of its own button and line, its image, and its label. With TVS_LINESATROOT the items
// of the top level have that column too; without it they start at the left edge and have no
// button. Every x here is in the view, the tree's own x less the sideways scroll.
#pragma once

#include <algorithm>

#include "commctrl.h"

namespace comctl::treeview {

constexpr int kDefaultIndent = 19;
constexpr int kMinIndent = 4;
constexpr int kButtonSize = 9;  // the plus and minus box, odd so the sign has a middle
constexpr int kImageGap = 3;    // between the image and the label
constexpr int kLabelPadding = 2;  // between the label's edge and its text

struct Metrics {
    int indent{kDefaultIndent};
    int itemHeight{16};
    int imageWidth{0};  // 0 without an image list
    int imageHeight{0};
    DWORD style{0};
    int scrollX{0};  // pixels the view is scrolled sideways

    bool LinesAtRoot() const
    {
        return (style & TVS_LINESATROOT) != 0 && (style & (TVS_HASLINES | TVS_HASBUTTONS)) != 0;
    }
    // The column an item at `depth` starts in; the column before it holds its button and line.
    int Column(int depth) const { return depth + (LinesAtRoot() ? 1 : 0); }
    // Whether an item at `depth` has a button and line column, and the middle of that column.
    bool HasLine(int depth) const { return Column(depth) >= 1; }
    int LineX(int depth) const { return (Column(depth) - 1) * indent + indent / 2 - scrollX; }
    int ImageLeft(int depth) const { return Column(depth) * indent - scrollX; }
    int LabelLeft(int depth) const { return ImageLeft(depth) + (imageWidth > 0 ? imageWidth + kImageGap : 0); }
    RECT Label(int depth, int y, int textWidth) const
    {
        int left = LabelLeft(depth);
        return RECT{left, y, left + textWidth + 2 * kLabelPadding, y + itemHeight};
    }
    // How far the row reaches in the tree, unscrolled: the right end of its label.
    int RowWidth(int depth, int textWidth) const { return Label(depth, 0, textWidth).right + scrollX; }
    RECT Image(int depth, int y) const
    {
        int top = y + (itemHeight - imageHeight) / 2;
        return RECT{ImageLeft(depth), top, ImageLeft(depth) + imageWidth, top + imageHeight};
    }
    RECT Button(int depth, int y) const
    {
        int cx = LineX(depth), cy = y + itemHeight / 2;
        return RECT{cx - kButtonSize / 2, cy - kButtonSize / 2, cx + kButtonSize / 2 + 1, cy + kButtonSize / 2 + 1};
    }
    // What a press on the button's column hits: the whole cell, not only the box.
    RECT ButtonCell(int depth, int y) const
    {
        int left = (Column(depth) - 1) * indent - scrollX;
        return RECT{left, y, left + indent, y + itemHeight};
    }
    // Rows are of even height so that dotted lines join from row to row.
    static int ItemHeightFor(int textHeight, int imageHeight, DWORD style)
    {
        int h = std::max(textHeight + 2, imageHeight + 1);
        return (style & TVS_NONEVENHEIGHT) ? h : (h + 1) & ~1;
    }
};

}  // namespace comctl::treeview
