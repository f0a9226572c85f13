// The shape every control of the window system takes. A control is a class on the base of
// user/controls/control.h
//
//     class FooControl : public user::Control {
//     public:
//         FooControl(HWND hwnd, const CREATESTRUCTA& cs);     // at WM_NCCREATE
//         LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
//     };
//
// whose Handle is one switch that decodes each message, calls a small typed member and hands
// everything else to DefWindowProcA. ControlProc<FooControl> (user/control_proc.h) is the
// class's window procedure.
//
// Whatever a control sends out (a notification, a colour query) may destroy its window and the
// control with it; ControlOf answers null from then on, which is how a member finds out.
// An open header (platform/open_headers.cmake): the layers above the standard controls include it.
#pragma once

#include <string>

#include "user/control_proc.h"
#include "user/controls/control.h"
#include "windows.h"

namespace user {

// The two questions every control puts to its parent. Either may run any code, even code that
// destroys the control.
//
// WM_COMMAND with `code` and the control's identifier.
void NotifyParent(HWND control, WORD code);
// The brush the parent answers the colour query `msg` (WM_CTLCOLORSTATIC, ...) with, having left
// its colours in `dc`; a control without a parent asks itself. A null answer gets the default
// choice.
HBRUSH ParentBrush(HWND control, UINT msg, HDC dc);
// The window's text as WM_GETTEXT gives it.
std::string WindowTextOf(HWND hwnd);

}  // namespace user
