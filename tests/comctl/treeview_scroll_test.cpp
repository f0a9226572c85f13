// Where a tree view's view stands down its rows, without a window.
#include <gtest/gtest.h>

#include <optional>

#include "comctl/treeview_scroll.h"

using namespace comctl::treeview;

namespace {

TEST(TreeViewScroll, TheTopStaysWhereTheViewHoldsAPage)
{
    struct Case {
        int rows, page, top, clamped;
    };
    const Case cases[] = {
        {20, 5, 7, 7},  {20, 5, 15, 15}, {20, 5, 16, 15}, {20, 5, -3, 0},
        {3, 5, 2, 0},   // fewer rows than a page: the top row stays at the top
        {0, 1, 4, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ((RowsInView{c.rows, c.page}.Clamp(c.top)), c.clamped) << c.rows << "/" << c.page << " at " << c.top;
}

TEST(TreeViewScroll, ARowComesIntoViewByTheLeastMove)
{
    struct Case {
        int top, row;
        std::optional<int> to;
    };
    const RowsInView view{50, 10};
    const Case cases[] = {
        {10, 10, std::nullopt}, {10, 19, std::nullopt},  // the first and the last row in view
        {10, 9, 9},   {10, 0, 0},                        // above: it comes to the top
        {10, 20, 11}, {10, 40, 31},                      // below: it comes to the bottom
    };
    for (const Case& c : cases)
        EXPECT_EQ(view.TopShowing(c.top, c.row), c.to) << c.row << " from " << c.top;
}

TEST(TreeViewScroll, OpenedRowsComeIntoViewAsFarAsTheirParentStays)
{
    struct Case {
        int top, row, children;
        std::optional<int> to;
    };
    const RowsInView view{50, 10};
    const Case cases[] = {
        {0, 3, 6, std::nullopt},  // all of them fit below it
        {0, 3, 7, 1},             // the last one just past the bottom
        {0, 3, 30, 3},            // more than a page: the parent goes to the top
        {5, 14, 2, 7},            // the parent on the last row
    };
    for (const Case& c : cases)
        EXPECT_EQ(view.TopShowingOpened(c.top, c.row, c.children), c.to) << c.row << "+" << c.children;
}

}  // namespace
