// The progress bar common control ("msctls_progress32"): a position inside a range, shown as
// a row of blocks in the highlight colour on a sunken face (one smooth bar with PBS_SMOOTH),
// moved by the program alone. progress.cpp holds its window procedure, its values and its looks.
#pragma once

#include "windows.h"

namespace comctl {

// The window procedure of the progress bar class.
LRESULT CALLBACK ProgressProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace comctl
