// The trackbar common control ("msctls_trackbar32"): a thumb moved along a channel, by the
// mouse and the keyboard, over a range of signed positions, with ticks and a selection.
// trackbar.cpp holds its window procedure, trackbar_input.cpp its mouse and keyboard,
// trackbar_values.cpp its state, trackbar_layout.cpp and trackbar_paint.cpp its looks.
#pragma once

#include "windows.h"

namespace comctl {

// The window procedure of the trackbar class.
LRESULT CALLBACK TrackbarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace comctl
