// The LISTBOX control: a single-selection list of strings with a vertical window scroll bar.
#pragma once

#include "windows.h"

namespace user {

// The window procedure of the "ListBox" class.
LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace user
