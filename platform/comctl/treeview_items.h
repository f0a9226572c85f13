// The items of a tree view and their order, apart from any window. Items are reached through
// handles that carry a generation, so a handle kept after its item is deleted is refused. Each
// item keeps the number of rows its children take while it is open, so the rows of the whole
// tree, the row of an item and the item at a row are found without walking the closed parts:
// inserting, deleting, opening and closing cost the depth of the item, not the size of the tree.
//
// The row of an item is the sum, at each level up, of the rows its earlier siblings take. Each item
// keeps that sum among its own siblings (rowOffset) while rowKnown says it holds. The items whose
// offset is known are always a run from the first child of their parent: a change of the rows an
// item takes (inserted, deleted, opened, closed, or a change under it while it is open) forgets
// the offsets of the siblings after it, as far as they were known; finding an offset walks back to
// the last known one and fills in forwards. Each walk is paid once until a change forgets what it
// found, so opening every item from top to bottom costs a constant an item however large the tree.
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "commctrl.h"
#include "common/handle_table.h"

namespace comctl::treeview {

// cChildren when the program never set it: the item has a button when it has children.
constexpr int kChildrenFromItems = -2;

struct Item {
    std::string text;
    bool textCallback{false};  // the parent gives the text (LPSTR_TEXTCALLBACK)
    mutable bool rowKnown{false};  // rowOffset holds
    mutable int rowOffset{0};  // rows the earlier siblings take
    int image{0};
    int selectedImage{0};
    UINT state{0};  // TVIS_ bits other than TVIS_EXPANDED, TVIS_EXPANDEDONCE and TVIS_SELECTED
    int children{kChildrenFromItems};
    LPARAM param{0};
    bool expanded{false};
    bool expandedOnce{false};
    int depth{0};  // 0 for an item at the top level
    int childRows{0};  // rows the children and their open descendants take while this is open
    int labelWidth{-1};  // the text's width in the tree's font, -1 until measured
    HTREEITEM handle{nullptr};
    Item* parent{nullptr};  // the hidden top for an item at the top level
    Item* firstChild{nullptr};
    Item* lastChild{nullptr};
    Item* prev{nullptr};
    Item* next{nullptr};
};

// Where an item goes among its siblings.
struct Place {
    enum class Kind { First, Last, Sorted, After };
    Kind kind{Kind::Last};
    Item* after{nullptr};  // for Kind::After
};

class Tree {
public:
    // 32-bit handles, as the platform's are.
    using Handles = common::HandleTable<Item*, 20, 12>;

    Tree();
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    // Null for a handle that names no item, or names a deleted one.
    Item* Find(HTREEITEM handle) const;
    int Count() const { return m_count; }
    Item* Top() { return &m_top; }
    bool IsTop(const Item* item) const { return item == &m_top; }
    Item* FirstRoot() const { return m_top.firstChild; }
    // The item's parent, null at the top level.
    Item* ParentOf(const Item* item) const { return IsTop(item->parent) ? nullptr : item->parent; }

    // A new item under `parent` (the top for the top level), or null when out of handles.
    Item* Insert(Item* parent, Place place, Item fields);
    // Takes the item and everything under it out of the tree and frees them; their handles are
    // refused from then on. Answers the (handle, lParam) of each item taken, the item first.
    std::vector<std::pair<HTREEITEM, LPARAM>> Remove(Item* item);

    // Every item's label is measured again when next asked, in a new font.
    void ForgetLabelWidths();

    bool HasChildren(const Item* item) const;
    static bool IsAncestor(const Item* ancestor, const Item* item);
    // Whether every parent of `item` is open.
    bool IsShown(const Item* item) const;
    // Opens or closes an item; false when it already was so.
    bool SetExpanded(Item* item, bool expanded);

    // The rows of the tree as shown: the items whose parents are all open, in order.
    int ShownRows() const { return m_top.childRows; }
    static Item* NextShown(const Item* item);
    static Item* PrevShown(const Item* item);
    Item* LastShown() const;
    // The row of a shown item, and the shown item at a row (null past the end).
    int RowOf(const Item* item) const;
    Item* AtRow(int row) const;
    // The item `steps` rows from a shown item (negative upwards), stopping at either end.
    static Item* Step(Item* item, int steps);

private:
    static int Shown(const Item* item) { return item->expanded ? item->childRows : 0; }
    // A change of the rows `item` takes, carried up while the items above are open.
    static void AddRows(Item* item, int rows);
    // The siblings after `item` no longer know their offsets.
    static void ForgetOffsetsAfter(const Item* item);
    static int OffsetOf(const Item* item);
    void Link(Item* item, Item* parent, Place place);
    void Unlink(Item* item);
    void Release(Item* item, std::vector<std::pair<HTREEITEM, LPARAM>>& taken);

    Item m_top;  // the hidden item above the top level, always open
    std::deque<Item> m_pool;
    std::vector<Item*> m_spare;
    Handles m_handles;
    int m_count{0};
};

}  // namespace comctl::treeview
