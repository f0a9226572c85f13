// What a dialog built above the window manager (a common dialog) asks of the dialog manager.
// An open header (platform/open_headers.cmake): the layers above the standard controls include it.
#pragma once

#include "windows.h"

namespace user {

// The focus a dialog starts with: given now when the dialog is shown (or a child), else kept
// until it is first activated, so that a hidden dialog never takes the keyboard.
void GiveInitialFocus(HWND dialog, HWND control);

}  // namespace user
