// The static control ("Static"): labels, icons, rectangles and frames, which take no input
// unless SS_NOTIFY asks for clicks.
#pragma once

#include "windows.h"

namespace user {

// The window procedure of the "Static" class.
LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace user
