/*
 * Keeps the items in linked sibling chains under a hidden top, together with the row counts that
 * place them. Insert and Remove splice the chains through Link and Unlink, and these, like
 * SetExpanded, report the rows gained or lost to AddRows. AddRows carries the change upwards and
 * drops the cached offsets it makes stale; OffsetOf fills them in again when RowOf asks. AtRow
 * goes the other way, down from the top, and needs only the row totals. Items stay at one address
 * in a deque, and removed ones are reused by later inserts.
 */
#include "comctl/treeview_items.h"

#include <algorithm>
#include <cstdint>

#include "common/text_case.h"

namespace comctl::treeview {

namespace {

// Slots from this index up would give handles that read as TVI_ROOT, TVI_FIRST, ... once
// their generation reaches its top, so a tree holds fewer items than that at a time.
constexpr int kMaxItems = 0xF0000;
static_assert(kMaxItems < Tree::Handles::kMaxIndex, "every item has a handle");

}  // namespace

// Depth -1 puts top-level items at 0 and lets the static walks recognise the hidden top without a
// Tree. Being open, it gathers the shown rows of the whole tree in childRows.
Tree::Tree()
{
    m_top.expanded = true;
    m_top.depth = -1;
}

Item* Tree::Find(HTREEITEM handle) const { return m_handles.Find(reinterpret_cast<std::uintptr_t>(handle)); }

void Tree::ForgetLabelWidths()
{
    for (Item& item : m_pool)
        item.labelWidth = -1;
}

// A count set by the program wins over the real children, so true does not promise a firstChild,
// and 0 hides children that exist.
bool Tree::HasChildren(const Item* item) const
{
    return item->children == kChildrenFromItems ? item->firstChild != nullptr : item->children != 0;
}

bool Tree::IsAncestor(const Item* ancestor, const Item* item)
{
    for (const Item* p = item->parent; p != nullptr; p = p->parent)
        if (p == ancestor)
            return true;
    return false;
}

bool Tree::IsShown(const Item* item) const
{
    for (const Item* p = item->parent; p != nullptr; p = p->parent)
        if (!p->expanded)
            return false;
    return true;
}

void Tree::ForgetOffsetsAfter(const Item* item)
{
    // Stopping at the first unknown offset is enough, because known offsets form one unbroken run
    // from the first sibling.
    for (const Item* s = item->next; s != nullptr && s->rowKnown; s = s->next)
        s->rowKnown = false;
}

int Tree::OffsetOf(const Item* item)
{
    const Item* s = item;
    while (!s->rowKnown && s->prev != nullptr)
        s = s->prev;
    if (!s->rowKnown) {
        s->rowOffset = 0;
        s->rowKnown = true;
    }
    for (; s != item; s = s->next) {
        // Each sibling starts after the previous one's own row and its open children. If the first
        // has three rows open under it, the offsets run 0, 4, and then 5 when the second is
        // closed.
        s->next->rowOffset = s->rowOffset + 1 + Shown(s);
        s->next->rowKnown = true;
    }
    return item->rowOffset;
}

void Tree::AddRows(Item* item, int rows)
{
    if (rows == 0)
        return;
    for (Item* cur = item; cur->parent != nullptr; cur = cur->parent) {
        cur->parent->childRows += rows;
        ForgetOffsetsAfter(cur);
        // A closed parent counts the change in its own childRows but still takes one row itself,
        // so nothing above it changes.
        if (!cur->parent->expanded)
            return;
    }
}

void Tree::Link(Item* item, Item* parent, Place place)
{
    Item* after = nullptr;  // null: first
    switch (place.kind) {
    case Place::Kind::First:
        break;
    case Place::Kind::Last:
        after = parent->lastChild;
        break;
    case Place::Kind::Sorted:
        // After every sibling that sorts before it or with it, as the list box sorts.
        for (Item* s = parent->firstChild; s != nullptr && common::CompareText(s->text, item->text) <= 0;
             s = s->next)
            after = s;
        break;
    case Place::Kind::After:
        // A sibling that is missing or belongs to another parent falls back to the last place.
        after = place.after != nullptr && place.after->parent == parent ? place.after : parent->lastChild;
        break;
    }
    item->parent = parent;
    item->depth = parent->depth + 1;
    item->prev = after;
    item->next = after != nullptr ? after->next : parent->firstChild;
    (item->prev != nullptr ? item->prev->next : parent->firstChild) = item;
    (item->next != nullptr ? item->next->prev : parent->lastChild) = item;
    // Must follow the splice, since AddRows reads the new parent and the siblings after the item.
    AddRows(item, 1 + Shown(item));
}

void Tree::Unlink(Item* item)
{
    Item* parent = item->parent;
    // Must come before the splice, while the item still has the parent and next sibling that
    // AddRows follows.
    AddRows(item, -(1 + Shown(item)));
    (item->prev != nullptr ? item->prev->next : parent->firstChild) = item->next;
    (item->next != nullptr ? item->next->prev : parent->lastChild) = item->prev;
    item->prev = item->next = nullptr;
    item->parent = nullptr;
}

Item* Tree::Insert(Item* parent, Place place, Item fields)
{
    if (m_count >= kMaxItems)
        return nullptr;
    Item* item;
    if (!m_spare.empty()) {
        item = m_spare.back();
        m_spare.pop_back();
    } else {
        item = &m_pool.emplace_back();
    }
    *item = std::move(fields);
    // Links, counts and open flags carried in by the caller's fields are discarded; a new item
    // starts closed and without children.
    item->firstChild = item->lastChild = nullptr;
    item->childRows = 0;
    item->expanded = item->expandedOnce = false;
    item->rowKnown = false;
    item->handle = reinterpret_cast<HTREEITEM>(m_handles.Add(item));
    ++m_count;
    Link(item, parent, place);
    return item;
}

// Frees a subtree that Unlink has already detached, always taking the leftmost leaf next. Row
// counts inside it are not kept up, as every item holding one is freed too.
void Tree::Release(Item* item, std::vector<std::pair<HTREEITEM, LPARAM>>& taken)
{
    // Iterative, so a deep chain of items cannot run the stack out.
    for (Item* cur = item;;) {
        while (cur->firstChild != nullptr)
            cur = cur->firstChild;
        Item* up = cur == item ? nullptr : cur->parent;
        if (up != nullptr) {
            up->firstChild = cur->next;
            if (cur->next != nullptr)
                cur->next->prev = nullptr;
            else
                up->lastChild = nullptr;
        }
        taken.emplace_back(cur->handle, cur->param);
        m_handles.Remove(reinterpret_cast<std::uintptr_t>(cur->handle));
        *cur = Item{};
        m_spare.push_back(cur);
        --m_count;
        if (up == nullptr)
            return;
        cur = up;
    }
}

std::vector<std::pair<HTREEITEM, LPARAM>> Tree::Remove(Item* item)
{
    std::vector<std::pair<HTREEITEM, LPARAM>> taken;
    Unlink(item);
    Release(item, taken);
    // Children were taken before their parents; the notifications name the item first.
    std::reverse(taken.begin(), taken.end());
    return taken;
}

bool Tree::SetExpanded(Item* item, bool expanded)
{
    // Without this return a repeated call would count the children's rows twice. childRows is kept
    // up while an item is closed, so opening needs no walk over the children.
    if (item->expanded == expanded)
        return false;
    if (expanded) {
        item->expanded = true;
        AddRows(item, item->childRows);
    } else {
        AddRows(item, -item->childRows);
        item->expanded = false;
    }
    return true;
}

Item* Tree::NextShown(const Item* item)
{
    if (item->expanded && item->firstChild != nullptr)
        return item->firstChild;
    // Climbs until an ancestor has a later sibling; the depth test ends the climb at the hidden
    // top.
    for (const Item* cur = item; cur != nullptr && cur->depth >= 0; cur = cur->parent)
        if (cur->next != nullptr)
            return cur->next;
    return nullptr;
}

Item* Tree::PrevShown(const Item* item)
{
    if (item->prev == nullptr)
        return item->parent != nullptr && item->parent->depth >= 0 ? item->parent : nullptr;
    Item* cur = item->prev;
    // The row above is the deepest last item under the earlier sibling, as far as the items are
    // open.
    while (cur->expanded && cur->lastChild != nullptr)
        cur = cur->lastChild;
    return cur;
}

Item* Tree::LastShown() const
{
    Item* cur = m_top.lastChild;
    while (cur != nullptr && cur->expanded && cur->lastChild != nullptr)
        cur = cur->lastChild;
    return cur;
}

// For the second child of a top-level item at row 4, with its first sibling closed, the sum is 1 +
// 1 + 4 = 6.
int Tree::RowOf(const Item* item) const
{
    int row = 0;
    for (const Item* cur = item; cur->parent != nullptr; cur = cur->parent) {
        row += OffsetOf(cur);
        if (!IsTop(cur->parent))
            ++row;  // the parent's own row
    }
    return row;
}

Item* Tree::AtRow(int row) const
{
    if (row < 0)
        return nullptr;
    const Item* parent = &m_top;
    for (;;) {
        Item* s = parent->firstChild;
        for (; s != nullptr; s = s->next) {
            int span = 1 + Shown(s);
            if (row < span)
                break;
            row -= span;
        }
        // A remainder above 0 lies among the rows under s, so s is open and has children. For row
        // 3 in a span of 5, the search goes on for row 2 among its children.
        if (s == nullptr || row == 0)
            return s;
        row -= 1;
        parent = s;
    }
}

Item* Tree::Step(Item* item, int steps)
{
    for (; steps > 0; --steps)
        if (Item* next = NextShown(item))
            item = next;
        else
            break;
    for (; steps < 0; ++steps)
        if (Item* prev = PrevShown(item))
            item = prev;
        else
            break;
    return item;
}

}  // namespace comctl::treeview
