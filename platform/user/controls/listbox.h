// The LISTBOX control: a single-selection list of strings with a vertical window scroll bar.
#pragma once

namespace user {

// Registers the list box class, and the scroll bar classes it is built on.
void RegisterListBoxAndScrollBarClasses();

}  // namespace user
