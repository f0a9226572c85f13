// Which rows of a list view are selected, which one holds the focus and where a Shift selection
// starts, kept in step as rows are inserted and deleted, and where the keys move the focus. The
// list view asks its parent before each change and tells it after; this holds only the rows,
// without a window, so the rules can be tested alone.
#pragma once

#include <optional>
#include <set>

#include "windows.h"

namespace comctl::listview {

// A row index kept across the insertion of a row at `index`, and across the deletion of row
// `index`: it follows its row, and turns -1 once that row is deleted.
int AfterInsert(int mark, int index);
int AfterDelete(int mark, int index);

// How the rows of a mode lie for the keys that move the focus: how far Up and Down go, how far
// Left and Right go, and a page.
struct KeySteps {
    int upDown{1};
    int leftRight{1};
    int page{1};
    bool grid{false};  // the icon modes, where an arrow past the ends goes nowhere
};

// The row an arrow, Page Up, Page Down, Home or End moves the focus to from `focus` (-1 for
// none: every key but End starts at the first row) among `count` rows, stopping at the first
// or the last; none when it stays, and for any other key.
std::optional<int> KeyTarget(WPARAM key, const KeySteps& steps, int focus, int count);

class Selection {
public:
    int focus{-1};
    int anchor{-1};

    int Count() const { return static_cast<int>(m_rows.size()); }
    // The first selected row from `row` on, and the first after it; -1 for none.
    int FirstFrom(int row) const;
    int NextAfter(int row) const;

    void Set(int row, bool selected);
    void Inserted(int index);
    void Deleted(int index);
    void Cleared();

private:
    // Held apart from the rows' state bits so that a change needs no pass over every row.
    std::set<int> m_rows;
};

}  // namespace comctl::listview
