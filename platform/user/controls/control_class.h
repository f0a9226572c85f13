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
// everything else to DefWindowProcA. ControlProc<FooControl> is the class's window procedure:
// it makes the control once the default processing has accepted WM_NCCREATE, keeps it in the
// window's first extra slot, passes it every later message and frees it at WM_NCDESTROY.
// Messages that come before WM_NCCREATE get the default processing.
//
// Whatever a control sends out (a notification, a colour query) may destroy its window and the
// control with it; ControlOf answers null from then on, which is how a member finds out.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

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

// The window's slot holds the control as its base, user::Control, for the classes on that base.
template <typename T>
T* ControlOf(HWND hwnd)
{
    auto slot = GetWindowLongPtrA(hwnd, 0);
    if constexpr (std::is_base_of_v<Control, T>)
        return static_cast<T*>(reinterpret_cast<Control*>(slot));
    else
        return reinterpret_cast<T*>(slot);
}

template <typename T>
LRESULT CALLBACK ControlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    T* control = ControlOf<T>(hwnd);
    if (control == nullptr) {
        if (msg != WM_NCCREATE)
            return DefWindowProcA(hwnd, msg, wParam, lParam);
        if (!DefWindowProcA(hwnd, msg, wParam, lParam))
            return FALSE;
        auto made = std::make_unique<T>(hwnd, *reinterpret_cast<const CREATESTRUCTA*>(lParam));
        if constexpr (std::is_base_of_v<Control, T>)
            SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(static_cast<Control*>(made.release())));
        else
            SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(made.release()));
        return TRUE;
    }
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, 0, 0);
        std::unique_ptr<T> freed(control);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    return control->Handle(msg, wParam, lParam);
}

}  // namespace user
