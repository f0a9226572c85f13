// Registration of the window system's own classes, made at every start.
#pragma once

namespace user {

// Each registers one class (or a few) with user::AddClass(wc, true).
void RegisterSystemClasses();

}  // namespace user
