// The tree view's items without a window: which rows show as items open and close, and the
// row of each item.
#include <gtest/gtest.h>

#include <cstdint>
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

// Random insertions, deletions, openings and closings, with rows asked for between them so that
// the changes meet offsets partly known; every answer is checked against a count of the rows
// walked one by one.
class TreeRowBookkeeping {
public:
    explicit TreeRowBookkeeping(std::uint32_t seed) : m_seed(seed) {}

    std::uint32_t Next(std::uint32_t below)
    {
        m_seed = m_seed * 1664525u + 1013904223u;
        return (m_seed >> 8) % below;
    }
    Item* Any()
    {
        std::vector<Item*> live;
        for (HTREEITEM handle : handles)
            if (Item* item = tree.Find(handle))
                live.push_back(item);
        return live.empty() ? nullptr : live[Next(static_cast<std::uint32_t>(live.size()))];
    }
    void Insert()
    {
        Item* parent = Next(4) == 0 ? nullptr : Any();
        if (parent == nullptr)
            parent = tree.Top();
        Place place{static_cast<Place::Kind>(Next(4)), parent->firstChild};
        for (Item* s = parent->firstChild; s != nullptr && place.kind == Place::Kind::After; s = s->next)
            if (Next(3) == 0)
                place.after = s;
        Item* item = tree.Insert(parent, place, Item{.text = std::to_string(Next(50))});
        handles.push_back(item->handle);
    }
    // The shown rows walked one by one must agree with RowOf, AtRow and ShownRows.
    void CheckAll()
    {
        int row = 0;
        for (Item* item = tree.FirstRoot(); item != nullptr; item = Tree::NextShown(item), ++row) {
            ASSERT_EQ(tree.RowOf(item), row) << item->text;
            ASSERT_EQ(tree.AtRow(row), item);
        }
        ASSERT_EQ(tree.ShownRows(), row);
        ASSERT_EQ(tree.AtRow(row), nullptr);
    }
    // One shown item's row, leaving the offsets of the items after it unknown.
    void CheckOne()
    {
        Item* item = Any();
        if (item == nullptr || !tree.IsShown(item))
            return;
        int row = 0;
        for (Item* cur = tree.FirstRoot(); cur != item; cur = Tree::NextShown(cur))
            ++row;
        ASSERT_EQ(tree.RowOf(item), row);
    }

    Tree tree;
    std::vector<HTREEITEM> handles;

private:
    std::uint32_t m_seed;
};

TEST(TreeRowBookkeepingTest, RowsAgreeWithACountAfterRandomChanges)
{
    struct Case {
        std::uint32_t seed;
        int insert, remove, open, close, ask;  // weights of each step
    };
    const Case cases[] = {
        {1, 6, 1, 3, 1, 4},  // growing, mostly open
        {2, 4, 1, 2, 2, 4},  // steady, opening and closing alike
        {3, 8, 0, 1, 3, 2},  // growing, mostly closed
        {4, 2, 1, 4, 1, 1},  // small and busy
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        TreeRowBookkeeping t(c.seed);
        const int total = c.insert + c.remove + c.open + c.close + c.ask;
        for (int step = 0; step < 3000; ++step) {
            int pick = static_cast<int>(t.Next(static_cast<std::uint32_t>(total)));
            if ((pick -= c.insert) < 0) {
                t.Insert();
            } else if (Item* item = t.Any(); item == nullptr) {
                continue;
            } else if ((pick -= c.remove) < 0) {
                t.tree.Remove(item);
            } else if ((pick -= c.open) < 0) {
                t.tree.SetExpanded(item, true);
            } else if ((pick -= c.close) < 0) {
                t.tree.SetExpanded(item, false);
            } else {
                ASSERT_NO_FATAL_FAILURE(t.CheckOne());
            }
            if (step % 97 == 0) {
                ASSERT_NO_FATAL_FAILURE(t.CheckAll());
            }
        }
        ASSERT_NO_FATAL_FAILURE(t.CheckAll());
        EXPECT_GT(t.tree.Count(), 20);
    }
}

}  // namespace
