// The classes the window system's own parts register, as tables of rows: the window manager's
// and the standard controls' at every start, the common controls' when a program asks.
// An open header (platform/open_headers.cmake): the layers above the standard controls include it.
#pragma once

#include <span>

#include "windows.h"

namespace trace {
struct ClassTrace;
}

namespace user {

// One of the window system's own classes, as a table of them lists it.
struct ClassRow {
    LPCSTR name{nullptr};
    WNDPROC proc{nullptr};
    UINT style{0};
    LPCSTR cursor{IDC_ARROW};  // a standard cursor, or null for none
    HBRUSH brush{nullptr};     // the background WM_ERASEBKGND fills with by default
    int windowExtra{static_cast<int>(sizeof(LONG_PTR))};  // a control keeps its state in the first slot
    // What the class's messages from WM_USER up and its notifications mean to the message trace
    // (user/trace/class_trace.h), or null for a class that has none of its own.
    const trace::ClassTrace* trace{nullptr};
};

// Registers each row as a class that programs cannot remove, and hands its trace description
// to the message trace.
void AddSystemClasses(std::span<const ClassRow> rows);
// Whether a class of `name` is registered in this start.
bool ClassRegistered(LPCSTR name);

}  // namespace user
