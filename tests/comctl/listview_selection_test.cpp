// The list view's selection without a window: the rows selected, the focus and the anchor kept
// on their rows as rows come and go.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "comctl/listview_selection.h"

using namespace comctl::listview;

namespace {

std::vector<int> SelectedRows(const Selection& s)
{
    std::vector<int> rows;
    for (int i = s.FirstFrom(0); i >= 0; i = s.NextAfter(i))
        rows.push_back(i);
    return rows;
}

Selection Holding(std::vector<int> rows, int focus, int anchor)
{
    Selection s;
    for (int row : rows)
        s.Set(row, true);
    s.focus = focus;
    s.anchor = anchor;
    return s;
}

TEST(ListViewSelection, AMarkFollowsItsRowAndGoesWithIt)
{
    struct Case {
        int mark, index, afterInsert, afterDelete;
    };
    const Case cases[] = {
        {-1, 0, -1, -1},  // no row stays no row
        {3, 5, 3, 3},     // rows before the change keep their place
        {5, 5, 6, -1},    // a row inserted at the mark's place pushes it on; deleting its row drops it
        {7, 5, 8, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AfterInsert(c.mark, c.index), c.afterInsert) << c.mark << " at " << c.index;
        EXPECT_EQ(AfterDelete(c.mark, c.index), c.afterDelete) << c.mark << " at " << c.index;
    }
}

TEST(ListViewSelection, InsertingAndDeletingRowsKeepsTheSelectionOnItsRows)
{
    struct Case {
        bool insert;
        int index;
        std::vector<int> selected;
        int focus, anchor;
    };
    // From rows 1, 4 and 6 selected, the focus on 4 and the anchor on 1.
    const Case cases[] = {
        {true, 0, {2, 5, 7}, 5, 2},
        {true, 4, {1, 5, 7}, 5, 1},
        {true, 9, {1, 4, 6}, 4, 1},
        {false, 0, {0, 3, 5}, 3, 0},
        {false, 4, {1, 5}, -1, 1},
        {false, 1, {3, 5}, 3, -1},
        {false, 9, {1, 4, 6}, 4, 1},
    };
    for (const Case& c : cases) {
        Selection s = Holding({1, 4, 6}, 4, 1);
        if (c.insert)
            s.Inserted(c.index);
        else
            s.Deleted(c.index);
        EXPECT_EQ(SelectedRows(s), c.selected) << (c.insert ? "insert at " : "delete ") << c.index;
        EXPECT_EQ(s.Count(), static_cast<int>(c.selected.size()));
        EXPECT_EQ(s.focus, c.focus) << c.index;
        EXPECT_EQ(s.anchor, c.anchor) << c.index;
    }
}

TEST(ListViewSelection, RowsAreFoundInOrderFromAnyRow)
{
    Selection s = Holding({2, 5, 9}, 5, 2);
    EXPECT_EQ(s.FirstFrom(0), 2);
    EXPECT_EQ(s.FirstFrom(5), 5);
    EXPECT_EQ(s.NextAfter(5), 9);
    EXPECT_EQ(s.NextAfter(-1), 2);  // LVNI_SELECTED from -1 starts at the top
    EXPECT_EQ(s.NextAfter(9), -1);
    s.Set(5, false);
    s.Set(2, true);  // selecting a selected row again changes nothing
    EXPECT_EQ(SelectedRows(s), (std::vector<int>{2, 9}));
    s.Cleared();
    EXPECT_EQ(s.Count(), 0);
    EXPECT_EQ(s.FirstFrom(0), -1);
    EXPECT_EQ(s.focus, -1);
    EXPECT_EQ(s.anchor, -1);
}

TEST(ListViewSelection, TheKeysMoveTheFocusAsTheModeLaysOutItsRows)
{
    // 23 rows: a report or list column steps one row, a list goes 5 rows a column across, the
    // icons lie 4 across.
    const KeySteps report{.upDown = 1, .leftRight = 1, .page = 9};
    const KeySteps list{.upDown = 1, .leftRight = 5, .page = 14};
    const KeySteps icons{.upDown = 4, .leftRight = 1, .page = 12, .grid = true};
    struct Case {
        const KeySteps& steps;
        WPARAM key;
        int focus;
        std::optional<int> target;
    };
    const Case cases[] = {
        {report, VK_DOWN, 4, 5},       {report, VK_UP, 0, 0},        {report, VK_NEXT, 4, 13},
        {report, VK_NEXT, 20, 22},     {report, VK_PRIOR, 4, 0},     {report, VK_HOME, 9, 0},
        {report, VK_END, 9, 22},       {list, VK_RIGHT, 3, 8},       {list, VK_RIGHT, 20, 22},
        {list, VK_LEFT, 3, 0},         {icons, VK_DOWN, 2, 6},       {icons, VK_LEFT, 5, 4},
        {icons, VK_DOWN, 21, std::nullopt},  // an arrow past the last line of icons goes nowhere
        {icons, VK_UP, 2, std::nullopt},     {icons, VK_NEXT, 15, 22},
        {report, VK_DOWN, -1, 0},      {icons, VK_NEXT, -1, 0},      // no focus yet: the first row
        {report, VK_END, -1, 22},      // but End goes to the last
        {report, VK_SPACE, 4, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyTarget(c.key, c.steps, c.focus, 23), c.target) << "key " << c.key << " from " << c.focus;
}

}  // namespace
