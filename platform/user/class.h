// Window classes, for the window manager's own use.
#pragma once

#include "user/class_rows.h"
#include "user/state.h"

namespace user {

WindowClass* FindClass(LPCSTR name);
// Registers a class; `system` classes (the controls of the window system) cannot be removed.
ATOM AddClass(const WNDCLASSEXA& wc, bool system);

}  // namespace user
