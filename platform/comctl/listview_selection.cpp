/*
 * Keeps a sorted set of selected rows plus two marks, focus and anchor, matched to a list whose
 * rows come and go: a change at one index renumbers everything behind it, and -1 means a mark has
 * no row. The key handling is a free function that only computes a row, leaving the caller to move
 * the focus.
 */
#include "comctl/listview_selection.h"

#include <algorithm>
#include <vector>

namespace comctl::listview {

namespace {

// The selected rows from `from` on move by `by`; the order stays, so each goes at the end.
void Shift(std::set<int>& rows, int from, int by)
{
    auto moved = rows.lower_bound(from);
    // The indexes are copied out before the erase, which invalidates the iterators; set elements
    // cannot be changed in place.
    std::vector<int> indexes(moved, rows.end());
    rows.erase(moved, rows.end());
    for (int i : indexes)
        rows.insert(rows.end(), i + by);
}

int Found(const std::set<int>& rows, std::set<int>::const_iterator it) { return it == rows.end() ? -1 : *it; }

}  // namespace

int AfterInsert(int mark, int index) { return mark >= index ? mark + 1 : mark; }

int AfterDelete(int mark, int index)
{
    if (mark == index)
        return -1;
    return mark > index ? mark - 1 : mark;
}

std::optional<int> KeyTarget(WPARAM key, const KeySteps& steps, int focus, int count)
{
    bool focused = focus >= 0 && focus < count;
    int from = focused ? focus : 0;
    int target = from;
    switch (key) {
    case VK_UP: target = from - steps.upDown; break;
    case VK_DOWN: target = from + steps.upDown; break;
    case VK_LEFT: target = from - steps.leftRight; break;
    case VK_RIGHT: target = from + steps.leftRight; break;
    case VK_PRIOR: target = from - steps.page; break;
    case VK_NEXT: target = from + steps.page; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = count - 1; break;
    default: return std::nullopt;
    }
    // Without a valid focus, Down would otherwise start from 0 and land on row 1.
    if (!focused && key != VK_END)
        target = 0;
    if (target >= 0 && target < count)
        return target;
    // With 10 rows, upDown 4 and the focus on 8, Down aims at 12 and gives none, while a Page Down
    // past the end is clamped to 9.
    if (steps.grid && key != VK_PRIOR && key != VK_NEXT)
        return std::nullopt;
    return std::clamp(target, 0, count - 1);
}

int Selection::FirstFrom(int row) const { return Found(m_rows, m_rows.lower_bound(row)); }

int Selection::NextAfter(int row) const { return Found(m_rows, m_rows.upper_bound(row)); }

void Selection::Set(int row, bool selected)
{
    if (selected)
        m_rows.insert(row);
    else
        m_rows.erase(row);
}

void Selection::Inserted(int index)
{
    Shift(m_rows, index, 1);
    focus = AfterInsert(focus, index);
    anchor = AfterInsert(anchor, index);
}

void Selection::Deleted(int index)
{
    m_rows.erase(index);
    // The deleted row must already be gone, since row index + 1 now takes its number: deleting 2
    // from {2, 5} leaves {4}.
    Shift(m_rows, index + 1, -1);
    focus = AfterDelete(focus, index);
    anchor = AfterDelete(anchor, index);
}

void Selection::Cleared()
{
    m_rows.clear();
    focus = -1;
    anchor = -1;
}

}  // namespace comctl::listview
