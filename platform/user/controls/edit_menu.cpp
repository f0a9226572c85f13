// The edit control's context menu: the editing commands, each grayed while it could do nothing.
// A command chosen is carried out by sending the control the message that does it, so that a
// procedure subclassing the field sees it as it sees the same message from a program.
#include "user/controls/edit_control.h"

namespace user {

namespace {

// A command's identifier is the message that carries it out; a null label is a separator.
struct EditMenuItem {
    UINT command;
    const char* label;
};

constexpr EditMenuItem kEditMenu[] = {
    {EM_UNDO, "&Undo"},   {0, nullptr},          {WM_CUT, "Cu&t"}, {WM_COPY, "&Copy"},
    {WM_PASTE, "&Paste"}, {WM_CLEAR, "&Delete"}, {0, nullptr},     {EM_SETSEL, "Select &All"},
};

}  // namespace

bool EditControl::CanDo(UINT command) const
{
    bool writable = !ReadOnly();
    bool selection = m_text.HasSelection();
    switch (command) {
    case EM_UNDO:
        return writable && m_text.CanUndo();
    case WM_CUT:
        return writable && selection && !Masked();
    case WM_COPY:
        return selection && !Masked();
    case WM_PASTE:
        return writable && IsClipboardFormatAvailable(CF_TEXT);
    case WM_CLEAR:
        return writable && selection;
    case EM_SETSEL:
        return m_text.SelectionStart() > 0 || m_text.SelectionEnd() < m_text.Length();
    default:
        return false;
    }
}

// `at` is in screen coordinates; x and y both -1 when the keyboard asked, and the menu opens
// at the caret.
void EditControl::ContextMenu(LPARAM at)
{
    HWND hwnd = m_hwnd;
    if (GetFocus() != hwnd) {
        SetFocus(hwnd);
        if (!Alive(hwnd, this))
            return;
    }
    POINT p{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    if (p.x == -1 && p.y == -1) {
        RECT caret = View().CaretRect(m_text.Caret());
        p = POINT{caret.left, caret.top};
        ClientToScreen(hwnd, &p);
    }
    HMENU menu = CreatePopupMenu();
    for (const EditMenuItem& item : kEditMenu) {
        if (item.label == nullptr)
            AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        else
            AppendMenuA(menu, MF_STRING | (CanDo(item.command) ? MF_ENABLED : MF_GRAYED), item.command, item.label);
    }
    auto chosen = static_cast<UINT>(TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
                                                   p.x, p.y, 0, hwnd, nullptr));
    DestroyMenu(menu);
    // The control may be gone by now: only its handle is used.
    if (chosen != 0)
        SendMessageA(hwnd, chosen, 0, chosen == EM_SETSEL ? -1 : 0);
}

}  // namespace user
