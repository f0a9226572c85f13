// The list view's mouse and keyboard: which rows are selected, which has the focus, and the
// editing of a label in place.
//
// A press on the label of a row that was already selected, in a list that had the focus, edits
// the label once the double-click time has passed without a second press, so a double-click
// never starts an edit. F2 edits the focused row's label. Both only with LVS_EDITLABELS.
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
    for (int i = m_selection.FirstFrom(from); i >= 0 && i < to; i = m_selection.NextAfter(i)) {
        if (!ChangeState(i, 0, LVIS_SELECTED))
            return false;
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
    return Alive(hwnd, this);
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
    if (shift && !single && Valid(m_selection.anchor)) {
        if (!SelectRange(m_selection.anchor, index))
            return;
    } else if (!ctrl || single) {
        if (!SelectOnly(index))
            return;
        m_selection.anchor = index;
    }
    if (Valid(index) && ChangeState(index, LVIS_FOCUSED, LVIS_FOCUSED))
        EnsureVisible(index);
}

void ListViewControl::OnPress(LPARAM lParam, bool twice)
{
    HWND hwnd = m_hwnd;
    CancelPendingEdit();
    bool hadFocus = GetFocus() == hwnd;
    if (!hadFocus)
        SetFocus(hwnd);  // an open edit field ends here, as it loses the focus
    if (!Alive(hwnd, this))
        return;
    POINT pt = PointOf(lParam);
    UINT flags = 0;
    int row = HitTest(pt, &flags);
    bool shift = Held(VK_SHIFT), ctrl = Held(VK_CONTROL);
    bool single = (Style() & LVS_SINGLESEL) != 0;
    bool wasSelected = Valid(row) && (m_rows[static_cast<std::size_t>(row)].state & LVIS_SELECTED) != 0;
    if (row < 0) {
        // A press on empty space clears the selection, unless it only adds to it.
        if (!(shift || ctrl) && !SelectOnly(-1))
            return;
    } else if (ctrl && !single) {
        UINT now = m_rows[static_cast<std::size_t>(row)].state & LVIS_SELECTED;
        if (!ChangeState(row, now ? 0 : LVIS_SELECTED, LVIS_SELECTED))
            return;
        m_selection.anchor = row;
        if (Valid(row) && !ChangeState(row, LVIS_FOCUSED, LVIS_FOCUSED))
            return;
    } else {
        MoveTo(row, shift, false);
        if (!Alive(hwnd, this))
            return;
    }
    m_pressRow = row;
    m_pressed = true;
    if (!twice && hadFocus && wasSelected && !(shift || ctrl) && flags == LVHT_ONITEMLABEL &&
        (Style() & LVS_EDITLABELS)) {
        m_pendingEdit = row;
        m_editor.Wait(hwnd);
    }
    if (twice) {
        m_pressed = false;
        NMLISTVIEW nm;
        nm.iItem = m_pressRow;
        nm.ptAction = pt;
        NotifyList(NM_DBLCLK, nm);
    }
}

void ListViewControl::OnRelease(LPARAM lParam)
{
    if (!std::exchange(m_pressed, false))
        return;
    NMLISTVIEW nm;
    nm.iItem = m_pressRow;
    nm.ptAction = PointOf(lParam);
    NotifyList(NM_CLICK, nm);
}

bool ListViewControl::OnKey(WPARAM key)
{
    {
        NMLVKEYDOWN nm{};
        nm.wVKey = static_cast<WORD>(key);
        if (!Notify(nm.hdr, LVN_KEYDOWN))
            return true;
    }
    bool shift = Held(VK_SHIFT), ctrl = Held(VK_CONTROL);
    if (key == VK_F2) {
        BeginEdit(m_selection.focus);
        return true;
    }
    if (key == VK_SPACE) {
        if (Valid(m_selection.focus)) {
            UINT now = m_rows[static_cast<std::size_t>(m_selection.focus)].state & LVIS_SELECTED;
            if (ctrl && !(Style() & LVS_SINGLESEL))
                ChangeState(m_selection.focus, now ? 0 : LVIS_SELECTED, LVIS_SELECTED);
            else
                MoveTo(m_selection.focus, shift, false);
        }
        return true;
    }
    if (Count() == 0)
        return user::KeyStepOf(key) != user::KeyStep::None;
    Mode mode = CurrentMode();
    if (mode == Mode::Report && (key == VK_LEFT || key == VK_RIGHT)) {
        OnScroll(SB_HORZ, key == VK_LEFT ? SB_LINEUP : SB_LINEDOWN);
        return true;
    }
    if (user::KeyStepOf(key) == user::KeyStep::None)
        return false;
    if (auto target = KeyTarget(key, StepsOf(mode), m_selection.focus, Count()))
        MoveTo(*target, shift, ctrl);
    return true;
}

// Each mode steps the way its rows run: down a report or a list's column, across icons.
KeySteps ListViewControl::StepsOf(Mode mode) const
{
    bool grid = mode == Mode::Icon || mode == Mode::SmallIcon;
    int across = grid ? ColumnsAcross() : 1;
    int page = std::max(1, CountPerPage() - 1);
    if (grid) {
        RECT area = ViewArea();
        int cellH = mode == Mode::Icon ? LargeCellHeight() : RowHeight();
        page = across * std::max(1, static_cast<int>(area.bottom - area.top) / cellH);
    }
    if (mode == Mode::List)
        return {.upDown = 1, .leftRight = RowsDown(), .page = page};
    return {.upDown = across, .leftRight = 1, .page = page, .grid = grid};
}

void ListViewControl::OnChar(WPARAM ch)
{
    if (Count() == 0 || !m_typeAhead.Type(ch, GetMessageTime()))
        return;
    int from = Valid(m_selection.focus) ? m_selection.focus + (m_typeAhead.FromNext() ? 1 : 0) : 0;
    for (int k = 0; k < Count(); ++k) {
        int i = (from + k) % Count();
        if (m_typeAhead.Matches(m_rows[static_cast<std::size_t>(i)].text)) {
            MoveTo(i, false, false);
            return;
        }
    }
}

void ListViewControl::OnFocus(bool gained)
{
    if (!gained)
        CancelPendingEdit();
    InvalidateAll();
    NMLISTVIEW nm;
    NotifyList(gained ? NM_SETFOCUS : NM_KILLFOCUS, nm);
}

void ListViewControl::CancelPendingEdit()
{
    m_editor.StopWaiting();
    m_pendingEdit = -1;
}

LRESULT ListViewControl::OnEditTimer()
{
    int row = m_pendingEdit;
    CancelPendingEdit();
    if (Valid(row) && (m_rows[static_cast<std::size_t>(row)].state & LVIS_SELECTED) && GetFocus() == m_hwnd)
        BeginEdit(row);
    return 0;
}

bool ListViewControl::EndEdit(LabelEdit::Outcome outcome)
{
    HWND hwnd = m_hwnd;
    m_editor.End(outcome);
    return Alive(hwnd, this);
}

HWND ListViewControl::BeginEdit(int index)
{
    HWND hwnd = m_hwnd;
    if (!Valid(index) || (Style() & LVS_EDITLABELS) == 0)
        return nullptr;
    // The row is followed through the end of an edit still open, as rows may move meanwhile.
    m_beginRow = index;
    if (!EndEdit(LabelEdit::Outcome::Accept))
        return nullptr;
    index = std::exchange(m_beginRow, -1);
    if (!Valid(index))
        return nullptr;
    EnsureVisible(index);
    const Row& row = m_rows[static_cast<std::size_t>(index)];
    std::string text = row.text;
    NMLVDISPINFOA begin;
    begin.item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_STATE | LVIF_PARAM;
    begin.item.iItem = index;
    begin.item.iSubItem = 0;
    begin.item.pszText = text.data();
    begin.item.cchTextMax = static_cast<int>(text.size() + 1);
    begin.item.iImage = row.image;
    begin.item.state = row.state;
    begin.item.stateMask = static_cast<UINT>(-1);
    begin.item.lParam = row.lParam;
    // The parent may take its time answering (a message box, say): the row is followed meanwhile.
    m_beginRow = index;
    LRESULT refused = 0;
    if (!Notify(begin.hdr, LVN_BEGINLABELEDITA, &refused))
        return nullptr;
    index = std::exchange(m_beginRow, -1);
    if (refused != 0 || !Valid(index) || (Style() & LVS_EDITLABELS) == 0)
        return nullptr;
    EnsureVisible(index);
    const std::string& label = m_rows[static_cast<std::size_t>(index)].text;
    m_editRow = index;
    HWND field = m_editor.Begin(hwnd, BoxOf(index).label, label, m_font, [this](const char* typed) { EditEnded(typed); });
    if (field == nullptr)
        m_editRow = -1;
    return field;
}

void ListViewControl::EditEnded(const char* text)
{
    int index = std::exchange(m_editRow, -1);
    if (!Valid(index))
        return;
    InvalidateRow(index);
    std::string typed = text != nullptr ? text : "";
    const Row& row = m_rows[static_cast<std::size_t>(index)];
    NMLVDISPINFOA end;
    end.item.mask = LVIF_TEXT | LVIF_PARAM;
    end.item.iItem = index;
    end.item.iSubItem = 0;
    end.item.pszText = text != nullptr ? typed.data() : nullptr;
    end.item.cchTextMax = text != nullptr ? static_cast<int>(typed.size() + 1) : 0;
    end.item.lParam = row.lParam;
    m_editRow = index;
    LRESULT store = 0;
    if (!Notify(end.hdr, LVN_ENDLABELEDITA, &store))
        return;
    index = std::exchange(m_editRow, -1);
    // A non-zero answer lets the list keep the text; with 0 the parent keeps it, if it will.
    if (store == 0 || text == nullptr || !Valid(index))
        return;
    LVITEMA item;
    item.mask = LVIF_TEXT;
    item.iItem = index;
    item.iSubItem = 0;
    item.pszText = typed.data();
    SetRow(&item);
}

}  // namespace comctl::listview
