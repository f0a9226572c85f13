// Where a tree view's view stands down its rows: the row at its top, kept so that the view
// holds a page of rows while the tree has that many, and moved just far enough to bring a row
// into view. Apart from any window, so the rules can be tested alone.
#pragma once

#include <algorithm>
#include <optional>

namespace comctl::treeview {

struct RowsInView {
    int rows{0};  // the rows the tree shows
    int page{1};  // the rows the view holds, at least one

    int MostTop() const { return std::max(0, rows - page); }
    int Clamp(int top) const { return std::clamp(top, 0, MostTop()); }
    // Where the top goes from `top` to bring `row` into view: the row at the top when it was
    // above the view, at the bottom when it was below; none when it is in view.
    std::optional<int> TopShowing(int top, int row) const
    {
        if (row < top)
            return row;
        if (row >= top + page)
            return row - page + 1;
        return std::nullopt;
    }
    // Where the top goes from `top` to show the `children` rows that opened below `row`, as far
    // as `row` itself stays in view; none when they are all in view.
    std::optional<int> TopShowingOpened(int top, int row, int children) const
    {
        int last = row + children;
        if (last >= top + page)
            return std::min(row, last - page + 1);
        return std::nullopt;
    }
};

}  // namespace comctl::treeview
