// A window whose procedure is an object of its own. ControlProc<T> is the class's window
// procedure: it makes the object T(hwnd, createStruct) once the default processing has accepted
// WM_NCCREATE, keeps it in the window's first extra slot, passes every later message to its
// Handle and frees it at WM_NCDESTROY. Messages that come before WM_NCCREATE get the default
// processing. The controls are such objects on their base (user/controls/control.h); the
// window manager's own helper windows are too.
// An open header (platform/open_headers.cmake): the layers above the standard controls include it.
#pragma once

#include <memory>
#include <type_traits>

#include "windows.h"

namespace user {

class Control;

// The window's slot holds the object as its base, user::Control, for the classes on that base.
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
