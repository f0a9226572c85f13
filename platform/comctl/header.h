// The header control ("SysHeader32"): a row of column titles with their widths, whose
// dividers the mouse drags and whose items press like buttons with HDS_BUTTONS. header.cpp
// holds its window procedure, its layout, painting and mouse.
#pragma once

#include "windows.h"

namespace comctl {

// The window procedure of the header class.
LRESULT CALLBACK HeaderProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace comctl
