/*
 * Sends a control's notifications to its parent and measures fonts on a screen DC. Both senders
 * copy the window handle to the stack before sending, because the parent may destroy the control;
 * afterwards only that copy and the address of the control are compared, and no member is read.
 */
#include "user/controls/control.h"

#include "user/controls/control_class.h"

namespace user {

bool Control::Alive(HWND hwnd, const Control* self) { return ControlOf<Control>(hwnd) == self; }

bool Control::Notify(NMHDR& header, UINT code, LRESULT* answer)
{
    HWND hwnd = m_hwnd;
    header.hwndFrom = hwnd;
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
    header.code = code;
    LRESULT result = 0;
    if (HWND parent = GetParent(hwnd))
        result = SendMessageA(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
    if (answer != nullptr)
        *answer = result;
    return Alive(hwnd, this);
}

bool Control::NotifyParent(WORD code)
{
    HWND hwnd = m_hwnd;
    user::NotifyParent(hwnd, code);
    return Alive(hwnd, this);
}

HBRUSH Control::ParentBrush(UINT msg, HDC dc) const { return user::ParentBrush(m_hwnd, msg, dc); }

TEXTMETRICA Control::MetricsOf(HFONT font)
{
    TEXTMETRICA tm{};
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = font != nullptr ? SelectObject(dc, font) : nullptr;
    GetTextMetricsA(dc, &tm);
    // The DC gets its earlier font back before it is released.
    if (old != nullptr)
        SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return tm;
}

}  // namespace user
