// What every control's class holds and asks in the same way: its window, its style, the default
// processing, the questions it puts to its parent, and whether it is still there after asking.
//
//     class FooControl : public user::Control {
//     public:
//         FooControl(HWND hwnd, const CREATESTRUCTA& cs) : Control(hwnd) {}
//         LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
//     };
//
// Whatever a control sends out (a notification, a colour query) may destroy its window and the
// control with it. The members that send answer whether the control outlived the send; after
// one that answers false, the member that called it returns at once and touches no member.
// An open header (platform/open_headers.cmake): the layers above the standard controls include it.
#pragma once

#include "windows.h"

namespace user {

class Control {
public:
    explicit Control(HWND hwnd) : m_hwnd(hwnd) {}
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    HWND Hwnd() const { return m_hwnd; }

protected:
    ~Control() = default;

    DWORD Style() const { return static_cast<DWORD>(GetWindowLongPtrA(m_hwnd, GWL_STYLE)); }
    DWORD ExStyle() const { return static_cast<DWORD>(GetWindowLongPtrA(m_hwnd, GWL_EXSTYLE)); }
    RECT Client() const
    {
        RECT r{};
        GetClientRect(m_hwnd, &r);
        return r;
    }

    // The default processing of a message the control leaves alone.
    LRESULT Default(UINT msg, WPARAM wParam, LPARAM lParam) const { return DefWindowProcA(m_hwnd, msg, wParam, lParam); }

    // Whether the window `hwnd` still has the control `self`: false once it was destroyed. Takes
    // the handle and the address from before the send, and reads neither through `self`.
    static bool Alive(HWND hwnd, const Control* self);

    // A WM_NOTIFY of `code` to the parent, with the header's sender and identifier filled in;
    // `answer` (when given) receives the parent's result, 0 without a parent. False when the
    // control did not outlive it.
    bool Notify(NMHDR& header, UINT code, LRESULT* answer = nullptr);
    // A WM_COMMAND notification of `code` to the parent. False when the control did not outlive it.
    bool NotifyParent(WORD code);
    // The brush the parent answers the colour query `msg` (WM_CTLCOLORSTATIC, ...) with, having
    // left its colours in `dc`; a control without a parent asks itself. A null answer gets the
    // default choice. The control may be gone afterwards: check with Alive before going on.
    HBRUSH ParentBrush(UINT msg, HDC dc) const;

    // The metrics of `font` (null: the system font), measured in a DC of the screen.
    static TEXTMETRICA MetricsOf(HFONT font);

    HWND m_hwnd{nullptr};
};

}  // namespace user
