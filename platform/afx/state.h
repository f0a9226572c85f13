// What the framework keeps while it delivers messages: the message being handled, the wrapper
// whose window is being created, and the window whose notifications are locked out.
#pragma once

#include <string>

#include "afxwin.h"

namespace afx {

// The message AfxCallWndProc is delivering; Default() passes it on.
MSG& CurrentMessage();
// The wrapper whose window CreateEx is creating with the framework's procedure: AfxWndProc binds
// it to the window at the window's first message, so that its map sees WM_NCCREATE and WM_CREATE.
CWnd*& WindowBeingCreated();
// The dialog whose window the dialog manager is building for DoModal or Create.
CDialog*& DialogBeingCreated();
// While UpdateData moves values into a window's controls, their notifications to it are ignored.
HWND& LockoutNotifyWindow();

// The window a box or dialog should be owned by: `preferred` (or else the main window) at its
// top level, or the dialog or box the user is answering over it now.
HWND SafeOwner(HWND preferred);

// What CDataExchange::Fail throws for UpdateData to catch.
struct DataExchangeFailed {};

// The wrapper a scroll notification names as its sender: the control's permanent wrapper as it
// is, whatever control class it wraps (as the platform's framework hands it over; the wrappers
// add nothing to CWnd's layout), else a temporary CScrollBar.
CScrollBar* ScrollBarFromHandle(HWND hwnd);

// String `id` of the application's resources, else the framework's own text of that number.
bool LoadResourceString(UINT id, std::string& text);
// The framework's own text of `id`, or null.
const char* FrameworkString(UINT id);

}  // namespace afx
