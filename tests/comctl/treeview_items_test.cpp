// The tree view's items without a window: which rows show as items open and close, and the
// row of each item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comctl/treeview_items.h"

using namespace comctl::treeview;

namespace {

// a (a1 (a11), a2), b (b1)
class TreeItemRows : public ::testing::Test {
protected:
    TreeItemRows()
    {
        a = Add(tree.Top(), "a");
        a1 = Add(a, "a1");
        a11 = Add(a1, "a11");
        a2 = Add(a, "a2");
        b = Add(tree.Top(), "b");
        b1 = Add(b, "b1");
    }
    Item* Add(Item* parent, const char* text) { return tree.Insert(parent, {}, Item{.text = text}); }
    // The labels of the rows shown, top to bottom, found row by row.
    std::string Rows() const
    {
        std::string rows;
        for (int row = 0; row < tree.ShownRows(); ++row) {
            const Item* item = tree.AtRow(row);
            EXPECT_EQ(tree.RowOf(item), row);
            rows += (rows.empty() ? "" : " ") + item->text;
        }
        EXPECT_EQ(tree.AtRow(tree.ShownRows()), nullptr);
        return rows;
    }

    Tree tree;
    Item *a, *a1, *a11, *a2, *b, *b1;
};

TEST_F(TreeItemRows, TheRowsShownFollowWhatIsOpen)
{
    struct Case {
        std::vector<Item*> open, closed;  // in this order, from all closed
        std::string rows;
    };
    const Case cases[] = {
        {{}, {}, "a b"},
        {{a1}, {}, "a b"},  // open inside a closed parent: nothing shows yet
        {{a}, {}, "a a1 a2 b"},
        {{a1, a, b}, {}, "a a1 a11 a2 b b1"},
        {{a1, a, b}, {a}, "a b b1"},
        {{a1, a}, {a1}, "a a1 a2 b"},
        {{a1, a, b}, {a, b1}, "a b b1"},  // closing an item without children changes nothing
    };
    for (const Case& c : cases) {
        for (Item* item : {a, a1, b})
            tree.SetExpanded(item, false);
        for (Item* item : c.open)
            tree.SetExpanded(item, true);
        for (Item* item : c.closed)
            tree.SetExpanded(item, false);
        EXPECT_EQ(Rows(), c.rows);
    }
    // A branch opened again shows its open descendants as they were.
    tree.SetExpanded(a, true);
    EXPECT_EQ(Rows(), "a a1 a11 a2 b b1");
}

TEST_F(TreeItemRows, OpeningAgainChangesNothingAndStepsStopAtTheEnds)
{
    EXPECT_TRUE(tree.SetExpanded(a, true));
    EXPECT_FALSE(tree.SetExpanded(a, true));
    EXPECT_TRUE(tree.SetExpanded(a, false));
    EXPECT_FALSE(tree.SetExpanded(a, false));
    tree.SetExpanded(a, true);
    tree.SetExpanded(b, true);
    EXPECT_EQ(Tree::Step(a, 2), a2);
    EXPECT_EQ(Tree::Step(a2, -2), a);
    EXPECT_EQ(Tree::Step(a, -5), a);
    EXPECT_EQ(Tree::Step(a1, 50), b1);
    EXPECT_EQ(tree.LastShown(), b1);
    EXPECT_TRUE(tree.IsShown(a2));
    EXPECT_FALSE(tree.IsShown(a11));
}

}  // namespace
