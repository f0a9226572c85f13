// The tree view common control ("SysTreeView32"): items in a hierarchy, opened and closed by
// buttons, double-clicks and keys, selected by the mouse and the keyboard, with lines, images
// and in-place editing of labels. treeview.cpp holds its window procedure, treeview_items.cpp
// its items, treeview_input.cpp its mouse, keyboard and editing, treeview_paint.cpp its looks.
#pragma once

#include "windows.h"

namespace comctl {

// The window procedure of the tree view class.
LRESULT CALLBACK TreeViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace comctl
