// The list view's mouse and keyboard: which rows are selected and which has the focus.
#include <algorithm>
#include <utility>

#include "comctl/listview_control.h"
#include "user/controls/key_steps.h"

namespace comctl::listview {

namespace {

POINT PointOf(LPARAM lParam) { return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}; }

bool Held(int key) { return (GetKeyState(key) & 0x8000) != 0; }

}  // namespace

// Clears the selection of the rows in [from, to), lowest first. Only the selected rows are
// visited; a row whose parent refuses to let it go is passed over.
bool ListViewControl::DeselectBetween(int from, int to)
{
    for (auto it = m_selected.lower_bound(from); it != m_selected.end() && *it < to;) {
        int i = *it;
        if (!ChangeState(i, 0, LVIS_SELECTED))
            return false;
        it = m_selected.upper_bound(i);
    }
    return true;
}

bool ListViewControl::SelectOnly(int index)
{
    HWND hwnd = m_hwnd;
    if (!DeselectBetween(0, index) || !DeselectBetween(index + 1, Count()))
        return false;
    if (Valid(index))
        return ChangeState(index, LVIS_SELECTED, LVIS_SELECTED);
    return Alive(hwnd);
}

bool ListViewControl::SelectRange(int from, int to)
{
    int lo = std::min(from, to), hi = std::max(from, to);
    if (!DeselectBetween(0, lo))
        return false;
    for (int i = lo; i <= hi && i < Count(); ++i) {
        if (!(m_rows[static_cast<std::size_t>(i)].state & LVIS_SELECTED) && !ChangeState(i, LVIS_SELECTED, LVIS_SELECTED))
            return false;
    }
    return DeselectBetween(hi + 1, Count());
}

void ListViewControl::MoveTo(int index, bool shift, bool ctrl)
{
    if (!Valid(index))
        return;
    bool single = (Style() & LVS_SINGLESEL) != 0;
    if (shift && !single && Valid(m_anchor)) {
        if (!SelectRange(m_anchor, index))
            return;
    } else if (!ctrl || single) {
        if (!SelectOnly(index))
            return;
        m_anchor = index;
    }
    if (Valid(index) && ChangeState(index, LVIS_FOCUSED, LVIS_FOCUSED))
        EnsureVisible(index);
}

void ListViewControl::OnPress(LPARAM lParam, bool twice)
{
    HWND hwnd = m_hwnd;
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    if (!Alive(hwnd))
        return;
    POINT pt = PointOf(lParam);
    UINT flags = 0;
    int row = HitTest(pt, &flags);
    bool shift = Held(VK_SHIFT), ctrl = Held(VK_CONTROL);
    bool single = (Style() & LVS_SINGLESEL) != 0;
    if (row < 0) {
        // A press on empty space clears the selection, unless it only adds to it.
        if (!(shift || ctrl) && !SelectOnly(-1))
            return;
    } else if (ctrl && !single) {
        UINT now = m_rows[static_cast<std::size_t>(row)].state & LVIS_SELECTED;
        if (!ChangeState(row, now ? 0 : LVIS_SELECTED, LVIS_SELECTED))
            return;
        m_anchor = row;
        if (Valid(row) && !ChangeState(row, LVIS_FOCUSED, LVIS_FOCUSED))
            return;
    } else {
        MoveTo(row, shift, false);
        if (!Alive(hwnd))
            return;
    }
    m_pressRow = row;
    m_pressed = true;
    if (twice) {
        m_pressed = false;
        NMLISTVIEW nm;
        nm.iItem = m_pressRow;
        nm.ptAction = pt;
        Notify(NM_DBLCLK, nm);
    }
}

void ListViewControl::OnRelease(LPARAM lParam)
{
    if (!std::exchange(m_pressed, false))
        return;
    NMLISTVIEW nm;
    nm.iItem = m_pressRow;
    nm.ptAction = PointOf(lParam);
    Notify(NM_CLICK, nm);
}

bool ListViewControl::OnKey(WPARAM key)
{
    HWND hwnd = m_hwnd;
    {
        NMLVKEYDOWN nm;
        nm.hdr.hwndFrom = hwnd;
        nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
        nm.hdr.code = LVN_KEYDOWN;
        nm.wVKey = static_cast<WORD>(key);
        if (HWND parent = GetParent(hwnd))
            SendMessageA(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
        if (!Alive(hwnd))
            return true;
    }
    bool shift = Held(VK_SHIFT), ctrl = Held(VK_CONTROL);
    if (key == VK_SPACE) {
        if (Valid(m_focus)) {
            UINT now = m_rows[static_cast<std::size_t>(m_focus)].state & LVIS_SELECTED;
            if (ctrl && !(Style() & LVS_SINGLESEL))
                ChangeState(m_focus, now ? 0 : LVIS_SELECTED, LVIS_SELECTED);
            else
                MoveTo(m_focus, shift, false);
        }
        return true;
    }
    if (Count() == 0)
        return user::KeyStepOf(key) != user::KeyStep::None;
    // Each mode steps the way its rows run: down a report or a list's column, across icons.
    Mode mode = CurrentMode();
    int from = Valid(m_focus) ? m_focus : 0;
    int across = mode == Mode::Icon || mode == Mode::SmallIcon ? ColumnsAcross() : 1;
    int down = mode == Mode::List ? RowsDown() : 1;
    int target = from;
    switch (key) {
    case VK_UP: target = from - (mode == Mode::List ? 1 : across); break;
    case VK_DOWN: target = from + (mode == Mode::List ? 1 : across); break;
    case VK_LEFT:
        if (mode == Mode::Report) {
            OnScroll(SB_HORZ, SB_LINEUP);
            return true;
        }
        target = from - (mode == Mode::List ? down : 1);
        break;
    case VK_RIGHT:
        if (mode == Mode::Report) {
            OnScroll(SB_HORZ, SB_LINEDOWN);
            return true;
        }
        target = from + (mode == Mode::List ? down : 1);
        break;
    case VK_PRIOR:
    case VK_NEXT: {
        int page = mode == Mode::Report || mode == Mode::List ? std::max(1, CountPerPage() - 1) : across;
        if (mode == Mode::Icon || mode == Mode::SmallIcon) {
            RECT area = ViewArea();
            int cellH = mode == Mode::Icon ? LargeCellHeight() : RowHeight();
            page = across * std::max(1, static_cast<int>(area.bottom - area.top) / cellH);
        }
        target = from + (key == VK_NEXT ? page : -page);
        break;
    }
    case VK_HOME: target = 0; break;
    case VK_END: target = Count() - 1; break;
    default: return false;
    }
    // With no row focused yet, every key but End starts at the first row.
    if (!Valid(m_focus) && key != VK_END)
        target = 0;
    if (target < 0 || target >= Count()) {
        // A step past the ends stops at the first or last row, except sideways in a grid.
        if (key == VK_PRIOR || key == VK_NEXT || mode == Mode::Report || mode == Mode::List)
            target = std::clamp(target, 0, Count() - 1);
        else
            return true;
    }
    MoveTo(target, shift, ctrl);
    return true;
}

}  // namespace comctl::listview
