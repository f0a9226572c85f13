// The SCROLLBAR control.
#pragma once

namespace user {

// Registers the SCROLLBAR control class and the class that follows presses on window scroll
// bars, and forgets the window scroll bars of any earlier start.
void RegisterScrollBarClasses();

}  // namespace user
