// The up-down common control ("msctls_updown32"): two arrow buttons that step a position
// between two limits, usually beside a buddy window that shows the position as a number.
// updown.cpp holds its window procedure, the buddy and its looks; updown_input.cpp the mouse,
// the keys in the buddy and the steps they make; updown_values.cpp the range, the position and
// the buddy's number.
#pragma once

#include "windows.h"

namespace comctl {

// The window procedure of the up-down class.
LRESULT CALLBACK UpDownProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace comctl
