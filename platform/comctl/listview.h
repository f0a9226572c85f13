// The list view control ("SysListView32"): rows of an icon and a label with cells beside it,
// shown as large icons, small icons, a list or a report under a header, by the style's low
// two bits. listview.cpp holds its window procedure and rows, listview_view.cpp its layout,
// scrolling and painting, listview_input.cpp its mouse, keyboard and selection.
#pragma once

#include "windows.h"

namespace comctl {

// The window procedure of the list view class.
LRESULT CALLBACK ListViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace comctl
