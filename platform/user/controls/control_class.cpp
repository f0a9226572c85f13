/*
 * Carries a control's notifications and colour queries to its parent as synchronous messages, and
 * reads back a window's text.
 */
#include "user/controls/control_class.h"

namespace user {

void NotifyParent(HWND control, WORD code)
{
    if (HWND parent = GetParent(control))
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(control)), code),
                     reinterpret_cast<LPARAM>(control));
}

HBRUSH ParentBrush(HWND control, UINT msg, HDC dc)
{
    HWND parent = GetParent(control);
    if (parent == nullptr)
        parent = control;
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageA(parent, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
    // The parent may have been destroyed while answering, so the default choice is asked for just
    // while it still exists.
    if (brush == nullptr && IsWindow(parent))
        brush = reinterpret_cast<HBRUSH>(
            DefWindowProcA(parent, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
    return brush;
}

std::string WindowTextOf(HWND hwnd)
{
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(hwnd)) + 1, '\0');
    // Cut back to the bytes really copied, which drops the room for the terminator.
    text.resize(static_cast<std::size_t>(GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace user
