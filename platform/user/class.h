// Window classes, for the window manager's own use.
#pragma once

#include <span>

#include "user/state.h"

namespace user {

WindowClass* FindClass(LPCSTR name);
// Registers a class; `system` classes (the controls of the window system) cannot be removed.
ATOM AddClass(const WNDCLASSEXA& wc, bool system);

// One of the window system's own classes, as a table of them lists it.
struct ClassRow {
    LPCSTR name{nullptr};
    WNDPROC proc{nullptr};
    UINT style{0};
    LPCSTR cursor{IDC_ARROW};  // a standard cursor, or null for none
    HBRUSH brush{nullptr};     // the background WM_ERASEBKGND fills with by default
    int windowExtra{static_cast<int>(sizeof(LONG_PTR))};  // a control keeps its state in the first slot
};

// Registers each row as a class that programs cannot remove.
void AddSystemClasses(std::span<const ClassRow> rows);

}  // namespace user
