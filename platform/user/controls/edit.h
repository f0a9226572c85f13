// The single-line edit control, window class "Edit": a field of text that the user types in,
// selects with the mouse and keyboard, and exchanges with the clipboard. It works as a plain
// child anywhere, so lists and trees can also lay one over a label to edit it in place.
#pragma once

#include "windows.h"

namespace user {

// The window procedure of the "Edit" class.
LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace user
