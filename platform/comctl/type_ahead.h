// Finding an entry by typing the start of its label, as the list view and the tree view do.
// Letters typed in quick succession make one prefix, matched case aside; a longer pause starts
// a new search. The same letter typed again and again goes on to the next entry starting with
// it. The control walks its own entries, in the order it shows them, round from the end.
#pragma once

#include <string>
#include <string_view>

#include "windows.h"

namespace comctl {

constexpr DWORD kSearchPauseMs = 1000;  // a longer pause between typed letters starts a new search

class TypeAhead {
public:
    // Takes a character of WM_CHAR typed at `time`; false for a control character, which
    // searches nothing.
    bool Type(WPARAM ch, DWORD time);
    // Where the walk starts: after the current entry for a new search or the same letter again,
    // at the current entry itself while more of a word refines the search.
    bool FromNext() const { return m_fromNext; }
    bool Matches(std::string_view label) const;

private:
    std::string m_typed;   // the letters typed so far
    std::string m_prefix;  // what labels are matched against
    bool m_fromNext{true};
    DWORD m_time{0};       // when the last letter came
};

}  // namespace comctl
