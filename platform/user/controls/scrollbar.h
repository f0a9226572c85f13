// The SCROLLBAR control.
#pragma once

#include "windows.h"

namespace user {

// The window procedure of the "ScrollBar" class.
LRESULT CALLBACK ScrollBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace user
