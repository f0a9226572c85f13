// CWnd's calls of the window system that take more than a line: text into CStrings, styles,
// geometry, the descendants, menus, icons, scroll bars, message boxes and data exchange.
#include <algorithm>
#include <deque>

#include "afx/state.h"

void CWnd::GetWindowText(CString& text) const
{
    // The length leaves out the terminator. GetBuffer(length) has room for it all the same, so the
    // count passed on is length + 1; passing length would cut off the last character.
    // ReleaseBuffer then takes the string's length from the terminator, which stays right if the
    // text got shorter between the two calls.
    int length = ::GetWindowTextLengthA(m_hWnd);
    ::GetWindowTextA(m_hWnd, text.GetBuffer(length), length + 1);
    text.ReleaseBuffer();
}

int CWnd::GetDlgItemText(int id, CString& text) const
{
    // Emptied first, so that a missing control gives an empty string and 0, not the caller's old
    // text.
    text.Empty();
    if (HWND item = ::GetDlgItem(m_hWnd, id)) {
        int length = ::GetWindowTextLengthA(item);
        ::GetWindowTextA(item, text.GetBuffer(length), length + 1);
        text.ReleaseBuffer();
    }
    return text.GetLength();
}

void CWnd::SetFont(CFont* font, BOOL redraw)
{
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->m_hObject : nullptr), redraw);
}

CFont* CWnd::GetFont() const
{
    // A control that was never given a font answers null, meaning it draws with the system font;
    // that comes back as null, not as a wrapper around no font.
    auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    return font != nullptr ? CFont::FromHandle(font) : nullptr;
}

namespace {

// Bits are removed before others are added, so a bit in both masks ends up set: style 5 with
// remove 4 and add 2 becomes 3. If nothing changes, the result is FALSE and the SetWindowPos is
// skipped as well, even when flags were given.
BOOL ModifyLong(HWND hwnd, int index, DWORD remove, DWORD add, UINT flags)
{
    auto style = static_cast<DWORD>(::GetWindowLongA(hwnd, index));
    DWORD changed = (style & ~remove) | add;
    if (changed == style)
        return FALSE;
    ::SetWindowLongA(hwnd, index, static_cast<LONG>(changed));
    // The flags, such as SWP_FRAMECHANGED, are what this call is for; the fixed ones keep
    // position, size, order and activation, so the zeros are ignored.
    if (flags != 0)
        ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

}  // namespace

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags)
{
    return ModifyLong(m_hWnd, GWL_STYLE, remove, add, flags);
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags)
{
    return ModifyLong(m_hWnd, GWL_EXSTYLE, remove, add, flags);
}

// A RECT is laid out as two POINTs, top left and bottom right, hence the cast and the count of 2.
// A null window stands for the screen.
void CWnd::ClientToScreen(LPRECT rect) const { ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(rect), 2); }

void CWnd::ScreenToClient(LPRECT rect) const { ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(rect), 2); }

void CWnd::MapWindowPoints(CWnd* to, LPPOINT points, UINT count) const
{
    ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, points, count);
}

void CWnd::MapWindowPoints(CWnd* to, LPRECT rect) const
{
    ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, reinterpret_cast<LPPOINT>(rect), 2);
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    // A null insertAfter is the same value as HWND_TOP, so the window goes to the top of the order
    // unless flags holds SWP_NOZORDER.
    return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : nullptr, x, y, cx, cy, flags);
}

// Works in the coordinates SetWindowPos expects: the parent's client area for a child, the screen
// for other windows. `area` is what to centre on, and `bounds` is the room there is.
void CWnd::CenterWindow(CWnd* alternateOwner)
{
    bool child = (GetStyle() & WS_CHILD) != 0;
    HWND center =
        alternateOwner ? alternateOwner->m_hWnd : (child ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER));
    if (!child && center == nullptr) {
        // A window without an owner is centred on the main window, unless it is the main window
        // itself, which then falls through to the screen.
        if (CWnd* main = AfxGetMainWnd(); main != nullptr && main != this)
            center = main->m_hWnd;
    }
    CRect mine;
    GetWindowRect(&mine);
    CRect area;
    CRect bounds;
    if (child) {
        ::GetClientRect(::GetParent(m_hWnd), &bounds);
        // A child centred on something other than its parent needs that window's screen rectangle
        // turned into the parent's client coordinates.
        if (center != nullptr && center != ::GetParent(m_hWnd)) {
            ::GetWindowRect(center, &area);
            ::MapWindowPoints(nullptr, ::GetParent(m_hWnd), reinterpret_cast<LPPOINT>(&area), 2);
        } else {
            area = bounds;
        }
    } else {
        bounds.SetRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
        // An owner that cannot be seen is no place to centre on.
        if (center != nullptr && ::IsWindowVisible(center) && !::IsIconic(center))
            ::GetWindowRect(center, &area);
        else
            area = bounds;
    }
    // With an area from 100 to 500 and a window 200 wide, the middle is 300 and x becomes 200.
    int x = (area.left + area.right) / 2 - mine.Width() / 2;
    int y = (area.top + area.bottom) / 2 - mine.Height() / 2;
    if (!child) {
        // The upper limit is applied first and the lower one last, so a window too big for the
        // screen keeps its top left corner in view: 1200 wide on a screen of 1024, the limit is
        // -176 and x ends at 0.
        x = std::max<int>(bounds.left, std::min<int>(x, bounds.right - mine.Width()));
        y = std::max<int>(bounds.top, std::min<int>(y, bounds.bottom - mine.Height()));
    }
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::CalcWindowRect(LPRECT clientRect, UINT adjustType)
{
    // Grows a client rectangle to the window's outer one, in place. With adjustBorder the client
    // edge is not counted, and the FALSE below means that no room for a menu bar is added.
    DWORD exStyle = GetExStyle();
    if (adjustType == adjustBorder)
        exStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
    ::AdjustWindowRectEx(clientRect, GetStyle(), FALSE, exStyle);
}

CWnd* CWnd::GetTopLevelParent() const { return FromHandle(::GetAncestor(m_hWnd, GA_ROOTOWNER)); }

// Searches breadth first: a queue holds the windows whose children are still to be looked at, so a
// match among the direct children wins over one nested deeper. Siblings are taken in Z order.
CWnd* CWnd::GetDescendantWindow(int id, BOOL onlyPermanent) const
{
    std::deque<HWND> pending{m_hWnd};
    while (!pending.empty()) {
        HWND parent = pending.front();
        pending.pop_front();
        for (HWND child = ::GetTopWindow(parent); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (::GetDlgCtrlID(child) == id) {
                if (CWnd* permanent = FromHandlePermanent(child))
                    return permanent;
                if (!onlyPermanent)
                    return FromHandle(child);
            }
            // Also reached by a child whose id matches but which has no permanent object when
            // onlyPermanent is set; the search goes on below it.
            pending.push_back(child);
        }
    }
    return nullptr;
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* control, BOOL previous) const
{
    return FromHandle(::GetNextDlgTabItem(m_hWnd, control ? control->m_hWnd : nullptr, previous));
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* control, BOOL previous) const
{
    return FromHandle(::GetNextDlgGroupItem(m_hWnd, control ? control->m_hWnd : nullptr, previous));
}

CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }

BOOL CWnd::SetMenu(CMenu* menu) { return ::SetMenu(m_hWnd, menu ? menu->m_hMenu : nullptr); }

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon)
{
    return reinterpret_cast<HICON>(SendMessage(WM_SETICON, bigIcon ? 1 : 0, reinterpret_cast<LPARAM>(icon)));
}

HICON CWnd::GetIcon(BOOL bigIcon) const { return reinterpret_cast<HICON>(SendMessage(WM_GETICON, bigIcon ? 1 : 0)); }

BOOL CWnd::GetScrollInfo(int bar, LPSCROLLINFO info, UINT mask) const
{
    // Size and mask are filled in here, overwriting whatever the caller had put in them.
    info->cbSize = sizeof(SCROLLINFO);
    info->fMask = mask;
    return ::GetScrollInfo(m_hWnd, bar, info);
}

int CWnd::GetScrollLimit(int bar) const
{
    SCROLLINFO info;
    if (!GetScrollInfo(bar, &info, SIF_RANGE | SIF_PAGE))
        return 0;
    // The last position a scroll bar can reach is short of nMax by the page less one: range 0 to
    // 99 with a page of 10 gives 90. A page of 0 is kept apart, as it would otherwise give nMax +
    // 1, and a page larger than the range gives nMin.
    int page = info.nPage > 0 ? static_cast<int>(info.nPage) - 1 : 0;
    return std::max(info.nMin, info.nMax - page);
}

int CWnd::MessageBox(LPCSTR text, LPCSTR caption, UINT type)
{
    return ::MessageBoxA(m_hWnd, text, caption != nullptr ? caption : AfxGetAppName(), type);
}

namespace {

// Without onlyPermanent the message goes through the window procedure of each child; with it,
// straight to the CWnd object, and children without one are passed over, though a deep call still
// visits their descendants.
void SendToDescendants(HWND parent, UINT message, WPARAM wParam, LPARAM lParam, BOOL deep, BOOL onlyPermanent)
{
    for (HWND child = ::GetTopWindow(parent); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!onlyPermanent)
            ::SendMessageA(child, message, wParam, lParam);
        else if (CWnd* wnd = CWnd::FromHandlePermanent(child))
            AfxCallWndProc(wnd, child, message, wParam, lParam);
        // Handling the message may have destroyed the child, so the handle is checked before going
        // down into it.
        if (deep && ::IsWindow(child))
            SendToDescendants(child, message, wParam, lParam, deep, onlyPermanent);
    }
}

}  // namespace

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep, BOOL onlyPermanent)
{
    SendToDescendants(m_hWnd, message, wParam, lParam, deep, onlyPermanent);
}

BOOL CWnd::UpdateData(BOOL saveAndValidate)
{
    CDataExchange exchange(this, saveAndValidate);
    // Filling the controls makes them notify; the dialog should not take that for the user.
    HWND& lockedOut = afx::TheState().lockoutNotifyWindow;
    // The previous window is kept and put back at the end, so a nested call for another window
    // does not unlock the outer one.
    HWND outer = std::exchange(lockedOut, m_hWnd);
    BOOL ok = TRUE;
    try {
        DoDataExchange(&exchange);
    } catch (const afx::DataExchangeFailed&) {
        // The exception leaves DoDataExchange where it was thrown, so exchanges after that point
        // do not take place.
        ok = FALSE;
    }
    lockedOut = outer;
    return ok;
}
