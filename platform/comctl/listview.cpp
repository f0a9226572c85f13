// The list view's window procedure, its rows and columns, and what it tells its parent.
#include "comctl/listview.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

#include "comctl/copy_text.h"
#include "comctl/listview_control.h"
#include "user/controls/control_class.h"

namespace comctl {

namespace listview {

namespace {

// The header exists in every view and is only hidden outside report view, so a change of style has
// to show or hide it but never create it. CreateHeader and OnStyleChanged both take the style from
// here, which keeps them in agreement.
DWORD HeaderStyle(DWORD listStyle)
{
    DWORD style = WS_CHILD | HDS_HORZ;
    if (!(listStyle & LVS_NOSORTHEADER))
        style |= HDS_BUTTONS;
    if ((listStyle & LVS_TYPEMASK) == LVS_REPORT && !(listStyle & LVS_NOCOLUMNHEADER))
        style |= WS_VISIBLE;
    return style;
}

// Rows of a sorting list go in by their text, case aside; equal texts keep the order they came in.
bool Before(const std::string& a, const std::string& b, bool descending)
{
    // std::tolower is undefined for negative values, which a plain char above 127 may have, hence
    // the cast.
    auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    auto less = [&](char x, char y) { return lower(x) < lower(y); };
    // Descending order swaps the operands instead of negating the result. Equal texts must come
    // before each other in neither direction, or the binary search in InsertRow would lose its
    // strict ordering.
    return descending ? std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), less)
                      : std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), less);
}

}  // namespace

ListViewControl::ListViewControl(HWND hwnd, const CREATESTRUCTA&) : Control(hwnd)
{
    // The memory context exists only to measure text. It must be there before SetFont, which
    // selects the font into it.
    m_measure = CreateCompatibleDC(nullptr);
    SetFont(m_defaultFont.Or(nullptr));
}

ListViewControl::~ListViewControl()
{
    // The image lists are the program's: the list uses them and never destroys them.
    DeleteDC(m_measure);
}

void ListViewControl::SetFont(HFONT font)
{
    m_font = font;
    SelectObject(m_measure, font);
    m_lineHeight = MetricsOf(font).tmHeight;
    // The width of each single character is kept, so that LabelWidth can add up plain text without
    // asking the device context every time.
    for (std::size_t c = 0; c < m_asciiWidths.size(); ++c) {
        char one = static_cast<char>(c);
        SIZE size;
        GetTextExtentPoint32A(m_measure, &one, 1, &size);
        m_asciiWidths[c] = size.cx;
    }
    // Widths taken in the old font mean nothing in the new one, so the maximum starts again from
    // zero over all rows.
    m_widestLabel = 0;
    for (const Row& row : m_rows)
        MeasureLabel(row.text);
    // The constructor calls this before there is a header; CreateHeader then sends the font
    // itself.
    if (m_header)
        SendMessageA(m_header, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

// Adds the stored widths: with 6 for 'a' and 7 for 'b', "ab" is 13 wide. The first byte beyond the
// table discards the sum and has the whole text measured in one call, since such a byte may be
// only part of a character. Empty text is 0 wide.
int ListViewControl::LabelWidth(const std::string& text) const
{
    int width = 0;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte >= m_asciiWidths.size()) {
            SIZE size;
            GetTextExtentPoint32A(m_measure, text.c_str(), static_cast<int>(text.size()), &size);
            return size.cx;
        }
        width += m_asciiWidths[byte];
    }
    return width;
}

// The maximum only grows here: a row that is deleted or gets a shorter text leaves it as it was.
// SetFont and DeleteAll are what bring it down again.
void ListViewControl::MeasureLabel(const std::string& text) { m_widestLabel = std::max(m_widestLabel, LabelWidth(text)); }

void ListViewControl::CreateHeader()
{
    // Created without a size, as LayoutHeader places it below. The style decides whether it shows.
    m_header = CreateWindowExA(0, WC_HEADERA, nullptr, HeaderStyle(Style()), 0, 0, 0, 0, m_hwnd, nullptr,
                               nullptr, nullptr);
    SendMessageA(m_header, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
    LayoutHeader();
}

// The parent may do anything while it handles a notification, including destroying this control.
// Callers therefore stop on false without touching a member, and on true they check again any row
// index they still need.
bool ListViewControl::NotifyList(UINT code, NMLISTVIEW& nm, LRESULT* answer) { return Notify(nm.hdr, code, answer); }

// Changes the bits of `mask` in one row, asking the parent before and telling it after. The answer
// says whether the caller may go on using the control, not whether the state changed: a refusal or
// a row that has gone still gives true.
bool ListViewControl::ChangeState(int index, UINT state, UINT mask)
{
    Row& row = m_rows[static_cast<std::size_t>(index)];
    // Bits outside the mask keep their value: a row both focused and selected (3), given state 0
    // under the mask LVIS_SELECTED (2), becomes 1, focused only.
    UINT next = (row.state & ~mask) | (state & mask);
    // Nothing would change, so the parent hears nothing.
    if (next == row.state)
        return true;
    NMLISTVIEW nm;
    nm.iItem = index;
    nm.uOldState = row.state;
    nm.uNewState = next;
    nm.uChanged = LVIF_STATE;
    nm.lParam = row.lParam;
    LRESULT refused = 0;
    if (!NotifyList(LVN_ITEMCHANGING, nm, &refused))
        return false;
    if (refused || !Valid(index))
        return true;
    // Only one row holds the focus.
    if ((next & LVIS_FOCUSED) && m_selection.focus != index) {
        // The row that had the focus loses it through this same method, so the parent gets the
        // usual pair of notifications for it. That inner call sets m_selection.focus to -1, and
        // the new index is stored after it.
        if (Valid(m_selection.focus) && !ChangeState(m_selection.focus, 0, LVIS_FOCUSED))
            return false;
        m_selection.focus = index;
    } else if (!(next & LVIS_FOCUSED) && m_selection.focus == index) {
        m_selection.focus = -1;
    }
    if (!Valid(index))
        return true;
    // The row is looked up again, because handlers may have added or removed rows and left the
    // earlier reference dangling. The new state is worked out from the present one too, so bits a
    // handler changed outside the mask are kept.
    Row& now = m_rows[static_cast<std::size_t>(index)];
    nm.uOldState = now.state;
    now.state = (now.state & ~mask) | (state & mask);
    nm.uNewState = now.state;
    // The selection keeps its own record of the selected rows, which must follow the state bits:
    // NextRow and LVM_GETSELECTEDCOUNT answer from it.
    m_selection.Set(index, (now.state & LVIS_SELECTED) != 0);
    InvalidateRow(index);
    return NotifyList(LVN_ITEMCHANGED, nm);
}

bool ListViewControl::ChangeStateAll(UINT state, UINT mask)
{
    // Copied so that Alive can be asked at the end without reading a member of an object that may
    // be gone.
    HWND hwnd = m_hwnd;
    for (int i = 0; i < Count(); ++i) {
        // Only rows that differ within the mask are changed. To clear LVIS_SELECTED (2), a row in
        // state 3 gives (3 ^ 0) & 2 = 2 and is changed, while a row in state 1 gives 0 and is
        // passed over without a notification.
        if (((m_rows[static_cast<std::size_t>(i)].state ^ state) & mask) == 0)
            continue;
        if (!ChangeState(i, state, mask))
            return false;
    }
    return Alive(hwnd, this);
}

// Adds a row and returns the index it really got, which may differ from the one asked for, or -1
// when the item is unusable or the control did not survive the notifications.
LRESULT ListViewControl::InsertRow(const LVITEMA* item)
{
    if (item == nullptr || item->iItem < 0 || item->iSubItem != 0)
        return -1;
    Row row;
    if (item->mask & LVIF_TEXT)
        row.text = item->pszText ? item->pszText : "";
    if (item->mask & LVIF_IMAGE)
        row.image = item->iImage;
    if (item->mask & LVIF_PARAM)
        row.lParam = item->lParam;
    // The focus and the selection come only through LVM_SETITEMSTATE and the user.
    UINT wanted = (item->mask & LVIF_STATE) ? (item->state & item->stateMask) : 0;
    // An index past the end appends: 9 in a list of 4 rows becomes 4.
    int index = std::min(item->iItem, Count());
    DWORD style = Style();
    // A sorting list ignores the index asked for. upper_bound finds the place after all equal
    // texts: "bee" added to "ant", "Bee", "cat" goes to index 2. This relies on the rows being in
    // order already. With both style bits set, descending wins.
    if (style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
        bool descending = (style & LVS_SORTDESCENDING) != 0;
        auto at = std::upper_bound(m_rows.begin(), m_rows.end(), row.text, [&](const std::string& t, const Row& r) {
            return Before(t, r.text, descending);
        });
        index = static_cast<int>(at - m_rows.begin());
    }
    // Measured first, as the next line moves the text out of `row`.
    MeasureLabel(row.text);
    m_rows.insert(m_rows.begin() + index, std::move(row));
    // Rows from this index on have moved down by one, so the selection and the stored row indices
    // are adjusted before the parent is told and can ask about them.
    m_selection.Inserted(index);
    for (int* mark : Marks())
        *mark = AfterInsert(*mark, index);
    UpdateScrollBars();
    InvalidateAll();
    HWND hwnd = m_hwnd;
    NMLISTVIEW nm;
    nm.iItem = index;
    if (!NotifyList(LVN_INSERTITEM, nm))
        return -1;
    // The state is applied only after LVN_INSERTITEM, through ChangeState, so its notifications
    // name a row the parent already knows of. The handler may have deleted rows, hence the new
    // check of the index.
    if (wanted && Valid(index))
        ChangeState(index, wanted, LVIS_SELECTED | LVIS_FOCUSED | LVIS_CUT | LVIS_DROPHILITED);
    return Alive(hwnd, this) ? index : -1;
}

// Stores the parts of the item that its mask names. Image, lParam and state belong to the whole
// row and are taken only with subitem 0; other subitems have text alone.
bool ListViewControl::SetRow(const LVITEMA* item)
{
    if (item == nullptr || !Valid(item->iItem) || item->iSubItem < 0)
        return false;
    int index = item->iItem;
    Row& row = m_rows[static_cast<std::size_t>(index)];
    UINT changed = 0;
    if (item->mask & LVIF_TEXT) {
        std::string text = item->pszText ? item->pszText : "";
        if (item->iSubItem == 0) {
            MeasureLabel(text);
            row.text = std::move(text);
        } else {
            // The first column's text is in row.text, so cells start at subitem 1: subitem 3 needs
            // three cells and goes into cells[2]. Cells created on the way there stay empty.
            if (row.cells.size() < static_cast<std::size_t>(item->iSubItem))
                row.cells.resize(static_cast<std::size_t>(item->iSubItem));
            row.cells[static_cast<std::size_t>(item->iSubItem) - 1] = std::move(text);
        }
        changed |= LVIF_TEXT;
    }
    if (item->iSubItem == 0 && (item->mask & LVIF_IMAGE)) {
        row.image = item->iImage;
        changed |= LVIF_IMAGE;
    }
    if (item->iSubItem == 0 && (item->mask & LVIF_PARAM)) {
        row.lParam = item->lParam;
        changed |= LVIF_PARAM;
    }
    InvalidateRow(index);
    if (changed) {
        NMLISTVIEW nm;
        nm.iItem = index;
        nm.iSubItem = item->iSubItem;
        nm.uChanged = changed;
        // Both states are the same, which marks this as no change of state; ChangeState below
        // sends its own notifications for that.
        nm.uNewState = nm.uOldState = row.state;
        nm.lParam = row.lParam;
        // The new values are already stored, so the answer is true, but nothing of the control is
        // touched any more.
        if (!NotifyList(LVN_ITEMCHANGED, nm))
            return true;
    }
    if (item->iSubItem == 0 && (item->mask & LVIF_STATE) && Valid(index))
        ChangeState(index, item->state, item->stateMask);
    return true;
}

// Fills only the fields the mask names and leaves the others as the caller set them. Image, lParam
// and state are the row's, whichever subitem is asked for.
bool ListViewControl::GetRow(LVITEMA* item) const
{
    if (item == nullptr || !Valid(item->iItem) || item->iSubItem < 0)
        return false;
    const Row& row = m_rows[static_cast<std::size_t>(item->iItem)];
    if (item->mask & LVIF_TEXT)
        CopyText(row.Cell(item->iSubItem), item->pszText, item->cchTextMax);
    if (item->mask & LVIF_IMAGE)
        item->iImage = row.image;
    if (item->mask & LVIF_PARAM)
        item->lParam = row.lParam;
    if (item->mask & LVIF_STATE)
        item->state = row.state & item->stateMask;
    return true;
}

LRESULT ListViewControl::GetCellText(int index, LVITEMA* item) const
{
    if (item == nullptr || !Valid(index) || item->pszText == nullptr || item->cchTextMax <= 0)
        return 0;
    const std::string& text = m_rows[static_cast<std::size_t>(index)].Cell(item->iSubItem);
    CopyText(text, item->pszText, item->cchTextMax);
    // Counted in the caller's buffer after the copy, so it is the length of what arrived there,
    // not of the whole cell.
    return static_cast<LRESULT>(std::strlen(item->pszText));
}

bool ListViewControl::DeleteRow(int index)
{
    if (!Valid(index))
        return false;
    HWND hwnd = m_hwnd;
    NMLISTVIEW nm;
    nm.iItem = index;
    nm.lParam = m_rows[static_cast<std::size_t>(index)].lParam;
    // Sent while the row is still in place, so the parent can read it and free what its lParam
    // refers to. The handler may delete rows itself, so the index is checked again.
    if (!NotifyList(LVN_DELETEITEM, nm) || !Valid(index))
        return Alive(hwnd, this);
    if (index == m_editRow && m_editor.Editing()) {
        // The edit of a row that goes is cancelled, and nobody is told of its end.
        m_editRow = -1;
        if (!EndEdit(LabelEdit::Outcome::Cancel) || !Valid(index))
            return Alive(hwnd, this);
    }
    m_rows.erase(m_rows.begin() + index);
    // The selection and the stored indices follow the erased row before anything is laid out again
    // from them.
    m_selection.Deleted(index);
    for (int* mark : Marks())
        *mark = AfterDelete(*mark, index);
    UpdateScrollBars();
    InvalidateAll();
    return true;
}

bool ListViewControl::DeleteAll()
{
    NMLISTVIEW nm;
    LRESULT quiet = 0;
    if (!NotifyList(LVN_DELETEALLITEMS, nm, &quiet))
        return true;
    // A nonzero answer asks for no LVN_DELETEITEM per row.
    if (!quiet) {
        // The count is read anew on each pass, so a handler that deletes rows cannot lead the loop
        // past the end.
        for (int i = 0; i < Count(); ++i) {
            NMLISTVIEW one;
            one.iItem = i;
            one.lParam = m_rows[static_cast<std::size_t>(i)].lParam;
            if (!NotifyList(LVN_DELETEITEM, one))
                return true;
        }
    }
    // The edit ends before the rows are cleared, and if the control does not survive that, nothing
    // more is touched.
    if (m_editor.Editing()) {
        m_editRow = -1;
        if (!EndEdit(LabelEdit::Outcome::Cancel))
            return true;
    }
    m_rows.clear();
    m_selection.Cleared();
    for (int* mark : Marks())
        *mark = -1;
    // A press still waiting for the double-click time would otherwise open an edit on a row that
    // is gone.
    CancelPendingEdit();
    m_widestLabel = 0;
    m_scroll = POINT{};
    UpdateScrollBars();
    InvalidateAll();
    return true;
}

LRESULT ListViewControl::InsertColumn(int index, const LVCOLUMNA* column)
{
    if (column == nullptr || index < 0)
        return -1;
    Column made;
    if (column->mask & LVCF_FMT)
        made.fmt = column->fmt;
    if (column->mask & LVCF_WIDTH)
        made.width = std::max(0, column->cx);
    if (column->mask & LVCF_TEXT)
        made.text = column->pszText ? column->pszText : "";
    // An index past the end appends, and without LVCF_SUBITEM the column shows the subitem of its
    // final position: index 5 in a list of two columns gives position 2 and subitem 2.
    index = std::min(index, static_cast<int>(m_columns.size()));
    made.subItem = (column->mask & LVCF_SUBITEM) ? column->iSubItem : index;
    m_columns.insert(m_columns.begin() + index, std::move(made));
    SyncHeader();
    UpdateScrollBars();
    InvalidateAll();
    return index;
}

// Fields the mask leaves out keep their value, and a negative width is stored as 0.
bool ListViewControl::SetColumn(int index, const LVCOLUMNA* column)
{
    if (column == nullptr || index < 0 || index >= static_cast<int>(m_columns.size()))
        return false;
    Column& c = m_columns[static_cast<std::size_t>(index)];
    if (column->mask & LVCF_FMT)
        c.fmt = column->fmt;
    if (column->mask & LVCF_WIDTH)
        c.width = std::max(0, column->cx);
    if (column->mask & LVCF_TEXT)
        c.text = column->pszText ? column->pszText : "";
    if (column->mask & LVCF_SUBITEM)
        c.subItem = column->iSubItem;
    SyncHeader();
    UpdateScrollBars();
    InvalidateAll();
    return true;
}

bool ListViewControl::GetColumn(int index, LVCOLUMNA* column) const
{
    if (column == nullptr || index < 0 || index >= static_cast<int>(m_columns.size()))
        return false;
    const Column& c = m_columns[static_cast<std::size_t>(index)];
    // The first column answers left-aligned whatever was stored, just as SyncHeader shows it. The
    // stored alignment is kept and takes effect if an insertion moves the column away from
    // position 0.
    if (column->mask & LVCF_FMT)
        column->fmt = index == 0 ? LVCFMT_LEFT : c.fmt;
    if (column->mask & LVCF_WIDTH)
        column->cx = c.width;
    if (column->mask & LVCF_TEXT)
        CopyText(c.text, column->pszText, column->cchTextMax);
    if (column->mask & LVCF_SUBITEM)
        column->iSubItem = c.subItem;
    return true;
}

bool ListViewControl::DeleteColumn(int index)
{
    if (index < 0 || index >= static_cast<int>(m_columns.size()))
        return false;
    // Only the column goes. The cells stay in their rows, and the remaining columns keep their
    // subitem numbers.
    m_columns.erase(m_columns.begin() + index);
    SyncHeader();
    UpdateScrollBars();
    InvalidateAll();
    return true;
}

bool ListViewControl::SetColumnWidth(int index, int width)
{
    if (index < 0 || index >= static_cast<int>(m_columns.size()))
        return false;
    m_columns[static_cast<std::size_t>(index)].width = std::max(0, width);
    SyncHeader();
    UpdateScrollBars();
    InvalidateAll();
    return true;
}

// The header shows the columns; the first is always left-aligned.
void ListViewControl::SyncHeader()
{
    if (m_header == nullptr)
        return;
    // Surplus items are deleted from the end, those in place are overwritten and the missing ones
    // inserted. With 2 items and 3 columns, items 0 and 1 are set and item 2 is inserted; with 3
    // items and 2 columns, item 2 is deleted first.
    int have = static_cast<int>(SendMessageA(m_header, HDM_GETITEMCOUNT, 0, 0));
    while (have > static_cast<int>(m_columns.size()))
        SendMessageA(m_header, HDM_DELETEITEM, static_cast<WPARAM>(--have), 0);
    for (int i = 0; i < static_cast<int>(m_columns.size()); ++i) {
        const Column& c = m_columns[static_cast<std::size_t>(i)];
        HDITEMA item;
        item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
        // The structure serves for reading as well as setting, so its pointer is not const;
        // setting an item only reads the text.
        item.pszText = const_cast<LPSTR>(c.text.c_str());
        item.cxy = c.width;
        item.fmt = HDF_STRING | (i == 0 ? HDF_LEFT : (c.fmt & LVCFMT_JUSTIFYMASK));
        SendMessageA(m_header, i < have ? HDM_SETITEMA : HDM_INSERTITEMA, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(&item));
    }
}

// Takes over what the user does in the header: a changed width is copied into the column, and a
// click is passed to the parent as LVN_COLUMNCLICK with the column in iSubItem. The code is tested
// before any other field, since only certain notifications carry an item.
void ListViewControl::OnHeaderNotify(const NMHEADERA& nm)
{
    if (nm.hdr.code == HDN_ITEMCHANGEDA && nm.pitem && (nm.pitem->mask & HDI_WIDTH) && nm.iItem >= 0 &&
        nm.iItem < static_cast<int>(m_columns.size())) {
        m_columns[static_cast<std::size_t>(nm.iItem)].width = nm.pitem->cxy;
        UpdateScrollBars();
        InvalidateAll();
    } else if (nm.hdr.code == HDN_ITEMCLICKA) {
        NMLISTVIEW click;
        click.iSubItem = nm.iItem;
        NotifyList(LVN_COLUMNCLICK, click);
    }
}

LRESULT ListViewControl::OnStyleChanged(WPARAM which)
{
    // An open edit ends before the rows are laid out anew.
    if (which != static_cast<WPARAM>(GWL_STYLE) || !EndEdit(LabelEdit::Outcome::Accept))
        return 0;
    if (m_header) {
        DWORD style = HeaderStyle(Style());
        SetWindowLongPtrA(m_header, GWL_STYLE, static_cast<LONG_PTR>(style));
        ShowWindow(m_header, (style & WS_VISIBLE) ? SW_SHOWNA : SW_HIDE);
    }
    // An offset from the old view has no meaning in the new layout, so scrolling starts at the
    // origin and the focused row is brought back into sight at the end.
    m_scroll = POINT{};
    // A new style word may have dropped the scroll bars' bits: the frame is measured again.
    SetWindowPos(m_hwnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    LayoutHeader();
    UpdateScrollBars();
    InvalidateAll();
    EnsureVisible(m_selection.focus);
    return 0;
}

// Finds the next row that has all the state bits asked for, or -1. Without state bits every row
// fits, so the answer is simply the neighbour.
int ListViewControl::NextRow(int start, UINT flags) const
{
    UINT wanted = flags & (LVNI_SELECTED | LVNI_FOCUSED | LVIS_CUT | LVIS_DROPHILITED);
    auto fits = [&](int i) { return (m_rows[static_cast<std::size_t>(i)].state & wanted) == wanted; };
    if (flags & (LVNI_ABOVE | LVNI_BELOW | LVNI_TOLEFT | LVNI_TORIGHT)) {
        // A step on the screen: in the direction asked, the nearest row that fits.
        if (!Valid(start))
            return -1;
        int across = CurrentMode() == Mode::Report ? 1 : (CurrentMode() == Mode::List ? RowsDown() : ColumnsAcross());
        // Neighbours on the screen are a fixed distance apart in the index. In list view with 10
        // rows down, the row to the right of 3 is 13; in an icon view with 5 columns, the row
        // below 3 is 8, and above it 3 - 5 = -2 is no row, so the answer is -1.
        int step = CurrentMode() == Mode::List ? ((flags & (LVNI_ABOVE | LVNI_BELOW)) ? 1 : across)
                   : CurrentMode() == Mode::Report ? 1
                   : ((flags & (LVNI_ABOVE | LVNI_BELOW)) ? across : 1);
        if (flags & (LVNI_ABOVE | LVNI_TOLEFT))
            step = -step;
        for (int i = start + step; Valid(i); i += step)
            if (fits(i))
                return i;
        return -1;
    }
    // For selected rows alone the selection's own record answers, without a walk over all rows.
    if (wanted == LVNI_SELECTED)
        return m_selection.NextAfter(start);
    // The search begins after `start`, so -1 covers the list from row 0.
    for (int i = std::max(start + 1, 0); i < Count(); ++i)
        if (fits(i))
            return i;
    return -1;
}

HIMAGELIST ListViewControl::SetImageList(WPARAM which, HIMAGELIST list)
{
    // An unknown kind has no slot: the answer is null and nothing changes.
    HIMAGELIST* slot = which == LVSIL_NORMAL ? &m_normal : which == LVSIL_SMALL ? &m_small
                       : which == LVSIL_STATE ? &m_state
                                              : nullptr;
    if (slot == nullptr)
        return nullptr;
    HIMAGELIST previous = std::exchange(*slot, list);
    UpdateScrollBars();
    InvalidateAll();
    return previous;
}

LRESULT ListViewControl::OnSize()
{
    LayoutHeader();
    UpdateScrollBars();
    InvalidateAll();
    return 0;
}

LRESULT ListViewControl::OnSetRedraw(WPARAM redraw, LPARAM lParam)
{
    // Set before the calls below, so they already work under the new setting. What was held back
    // while drawing was off is made up for here.
    m_redraw = redraw != 0;
    if (m_redraw) {
        UpdateScrollBars();
        InvalidateAll();
    }
    return Default(WM_SETREDRAW, redraw, lParam);
}

LRESULT ListViewControl::OnSetFont(HFONT font, LPARAM redraw)
{
    // A null font selects the default one. SetFont also passes the font to the header, whose
    // layout is therefore renewed before the scroll bars.
    SetFont(m_defaultFont.Or(font));
    LayoutHeader();
    UpdateScrollBars();
    if (LOWORD(redraw))
        InvalidateAll();
    return 0;
}

LRESULT ListViewControl::OnNotify(const NMHDR* nm)
{
    // Only the header's notifications are used, and only for those is the cast to NMHEADERA
    // meaningful. The null test keeps a message with no sender from matching a header not yet
    // created.
    if (nm != nullptr && nm->hwndFrom == m_header && m_header != nullptr)
        OnHeaderNotify(*reinterpret_cast<const NMHEADERA*>(nm));
    return 0;
}

LRESULT ListViewControl::GetColor(UINT msg) const
{
    COLORREF color = msg == LVM_GETBKCOLOR ? m_bk : msg == LVM_GETTEXTCOLOR ? m_text : m_textBk;
    // CLR_DEFAULT is resolved at each question, so the answer follows the system's colours as they
    // change. SetColor stores the value unresolved for that reason.
    return color == CLR_DEFAULT ? GetSysColor(msg == LVM_GETTEXTCOLOR ? COLOR_WINDOWTEXT : COLOR_WINDOW) : color;
}

LRESULT ListViewControl::SetColor(UINT msg, LPARAM color)
{
    (msg == LVM_SETBKCOLOR ? m_bk : msg == LVM_SETTEXTCOLOR ? m_text : m_textBk) = static_cast<COLORREF>(color);
    InvalidateAll();
    return TRUE;
}

LRESULT ListViewControl::ImageListAnswer(WPARAM which) const
{
    HIMAGELIST list = which == LVSIL_NORMAL  ? m_normal
                      : which == LVSIL_SMALL ? m_small
                      : which == LVSIL_STATE ? m_state
                                             : nullptr;
    return reinterpret_cast<LRESULT>(list);
}

// r->left is input as well as output: on entry it names the part wanted, LVIR_ICON or LVIR_LABEL,
// and any other value gives the whole bounds. The answer then overwrites it, so a caller must set
// it again before each call.
LRESULT ListViewControl::GetItemRect(int index, RECT* r) const
{
    if (r == nullptr || !Valid(index))
        return FALSE;
    RowBox box = BoxOf(index);
    *r = r->left == LVIR_ICON ? box.icon : r->left == LVIR_LABEL ? box.label : box.bounds;
    return TRUE;
}

LRESULT ListViewControl::HitTest(LVHITTESTINFO* info) const
{
    if (info == nullptr)
        return -1;
    info->iItem = HitTest(info->pt, &info->flags);
    info->iSubItem = 0;
    return info->iItem;
}

LRESULT ListViewControl::MakeVisible(int index)
{
    EnsureVisible(index);
    return Valid(index);
}

LRESULT ListViewControl::ColumnWidth(int index) const
{
    // List view has one width for all its cells, so the index plays no part there.
    if (CurrentMode() == Mode::List)
        return ListCellWidth();
    return index >= 0 && index < static_cast<int>(m_columns.size()) ? m_columns[static_cast<std::size_t>(index)].width
                                                                     : 0;
}

// Gives the scroll offset in the icon views only; report and list view answer (0, 0) even when
// they are scrolled.
LRESULT ListViewControl::Origin(POINT* p) const
{
    if (p == nullptr)
        return FALSE;
    *p = CurrentMode() == Mode::Report || CurrentMode() == Mode::List ? POINT{} : m_scroll;
    return TRUE;
}

LRESULT ListViewControl::SetItemState(int index, const LVITEMA* item)
{
    if (item == nullptr)
        return FALSE;
    // Index -1 means every row. For a single row the answer is TRUE whenever the row exists, even
    // if the parent refused the change.
    if (index == -1)
        return ChangeStateAll(item->state, item->stateMask) ? TRUE : FALSE;
    if (!Valid(index))
        return FALSE;
    ChangeState(index, item->state, item->stateMask);
    return TRUE;
}

LRESULT ListViewControl::ItemState(int index, UINT mask) const
{
    return Valid(index) ? (m_rows[static_cast<std::size_t>(index)].state & mask) : 0;
}

LRESULT ListViewControl::SetCellText(int index, const LVITEMA* given)
{
    if (given == nullptr)
        return FALSE;
    // Works on a copy, so the caller's structure stays as it was. The row comes from the message
    // and the mask is forced to text; only the subitem and the text are taken from the caller.
    LVITEMA item = *given;
    item.mask = LVIF_TEXT;
    item.iItem = index;
    return SetRow(&item);
}

LRESULT ListViewControl::EditLabel(int index)
{
    // Index -1 opens nothing: it cancels an edit in progress.
    if (index != -1)
        return reinterpret_cast<LRESULT>(BeginEdit(index));
    EndEdit(LabelEdit::Outcome::Cancel);
    return 0;
}

// Room for that many rows, which then come without moving the rows already there.
LRESULT ListViewControl::ReserveRows(int count)
{
    // Only memory is set aside, and the number of rows stays the same. A negative count is taken
    // as 0, since the cast would make it enormous.
    m_rows.reserve(static_cast<std::size_t>(std::max<int>(count, 0)));
    return TRUE;
}

user::AccessibleDescription ListViewControl::Describe() const
{
    user::AccessibleDescription d;
    d.role = (Style() & LVS_TYPEMASK) == LVS_REPORT ? user::AccessibleRole::Table : user::AccessibleRole::List;
    d.states = user::kAccFocusable | ((Style() & LVS_SINGLESEL) != 0 ? 0u : user::kAccMultiSelectable);
    return d;
}

LRESULT ListViewControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Meaningful only for messages that carry an index in wParam. The cast turns a WPARAM of -1
    // back into -1, which LVM_SETITEMSTATE reads as all rows, LVM_GETNEXTITEM as a search from the
    // start and LVM_EDITLABELA as a cancel.
    const int index = static_cast<int>(wParam);
    switch (msg) {
    case WM_GETOBJECT: return user::AnswerDescription(wParam, lParam, Describe());
    case WM_CREATE: CreateHeader(); return 0;
    case WM_PAINT: Paint(reinterpret_cast<HDC>(wParam)); return 0;
    case WM_ERASEBKGND: return 1;  // the painting covers every pixel
    case WM_SIZE: return OnSize();
    case WM_SETFOCUS: case WM_KILLFOCUS: OnFocus(msg == WM_SETFOCUS); return 0;
    case WM_TIMER: return m_editor.IsWait(wParam) ? OnEditTimer() : Default(msg, wParam, lParam);
    case WM_DESTROY: m_editor.Abandon(); return Default(msg, wParam, lParam);  // nobody hears of an end
    case WM_STYLECHANGED: return OnStyleChanged(wParam);
    case WM_SETREDRAW: return OnSetRedraw(wParam, lParam);
    case WM_SETFONT: return OnSetFont(reinterpret_cast<HFONT>(wParam), lParam);
    case WM_GETFONT: return reinterpret_cast<LRESULT>(m_font);
    // In a dialog this brings the arrow keys and typed characters to the list, while Tab, Enter
    // and Escape stay with the dialog.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_NOTIFY: return OnNotify(reinterpret_cast<const NMHDR*>(lParam));
    case WM_HSCROLL: case WM_VSCROLL: OnScroll(msg == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam)); return 0;
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: OnPress(lParam, msg == WM_LBUTTONDBLCLK); return 0;
    case WM_LBUTTONUP: OnRelease(lParam); return 0;
    case WM_KEYDOWN: return OnKey(wParam) ? 0 : Default(msg, wParam, lParam);
    case WM_CHAR: OnChar(wParam); return 0;
    case LVM_GETBKCOLOR: case LVM_GETTEXTCOLOR: case LVM_GETTEXTBKCOLOR: return GetColor(msg);
    case LVM_SETBKCOLOR: case LVM_SETTEXTCOLOR: case LVM_SETTEXTBKCOLOR: return SetColor(msg, lParam);
    case LVM_GETIMAGELIST: return ImageListAnswer(wParam);
    case LVM_SETIMAGELIST: return reinterpret_cast<LRESULT>(SetImageList(wParam, reinterpret_cast<HIMAGELIST>(lParam)));
    case LVM_GETITEMCOUNT: return Count();
    case LVM_GETITEMA: return GetRow(reinterpret_cast<LVITEMA*>(lParam));
    case LVM_SETITEMA: return SetRow(reinterpret_cast<const LVITEMA*>(lParam));
    case LVM_INSERTITEMA: return InsertRow(reinterpret_cast<const LVITEMA*>(lParam));
    case LVM_DELETEITEM: return DeleteRow(index);
    case LVM_DELETEALLITEMS: return DeleteAll();
    case LVM_GETNEXTITEM: return NextRow(index, static_cast<UINT>(lParam));
    case LVM_GETITEMRECT: return GetItemRect(index, reinterpret_cast<RECT*>(lParam));
    case LVM_HITTEST: return HitTest(reinterpret_cast<LVHITTESTINFO*>(lParam));
    case LVM_ENSUREVISIBLE: return MakeVisible(index);
    case LVM_GETCOLUMNA: return GetColumn(index, reinterpret_cast<LVCOLUMNA*>(lParam));
    case LVM_SETCOLUMNA: return SetColumn(index, reinterpret_cast<const LVCOLUMNA*>(lParam));
    case LVM_INSERTCOLUMNA: return InsertColumn(index, reinterpret_cast<const LVCOLUMNA*>(lParam));
    case LVM_DELETECOLUMN: return DeleteColumn(index);
    case LVM_GETCOLUMNWIDTH: return ColumnWidth(index);
    case LVM_SETCOLUMNWIDTH: return SetColumnWidth(index, static_cast<short>(LOWORD(lParam)));
    case LVM_GETHEADER: return reinterpret_cast<LRESULT>(m_header);
    case LVM_GETTOPINDEX: return TopIndex();
    case LVM_GETCOUNTPERPAGE: return CountPerPage();
    case LVM_GETORIGIN: return Origin(reinterpret_cast<POINT*>(lParam));
    case LVM_SETITEMSTATE: return SetItemState(index, reinterpret_cast<const LVITEMA*>(lParam));
    case LVM_GETITEMSTATE: return ItemState(index, static_cast<UINT>(lParam));
    case LVM_GETITEMTEXTA: return GetCellText(index, reinterpret_cast<LVITEMA*>(lParam));
    case LVM_SETITEMTEXTA: return SetCellText(index, reinterpret_cast<const LVITEMA*>(lParam));
    case LVM_EDITLABELA: return EditLabel(index);
    case LVM_GETEDITCONTROL: return reinterpret_cast<LRESULT>(m_editor.Field());
    case LVM_SETITEMCOUNT: return ReserveRows(index);
    case LVM_GETSELECTEDCOUNT: return m_selection.Count();
    default: return Default(msg, wParam, lParam);
    }
}

}  // namespace listview

// Keeps no state of its own: everything a list remembers is in the ListViewControl of its window,
// and Handle answers the messages.
LRESULT CALLBACK ListViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return user::ControlProc<listview::ListViewControl>(hwnd, msg, wParam, lParam);
}

}  // namespace comctl
