// Registration of the window system's own classes, made at every start.
#pragma once

namespace user {

// Registers every class of the window system, from one table, and forgets what belonged to
// the classes of an earlier start.
void RegisterSystemClasses();

}  // namespace user
