// The LISTBOX control. Only the rows in view are ever measured or drawn, and the scroll bar
// follows the top index, so the cost of painting and scrolling does not grow with the items.
#include "user/controls/listbox.h"

#include <algorithm>
#include <new>
#include <string_view>

#include "common/text_case.h"
#include "gdi/saved_dc.h"
#include "gdi/text.h"
#include "user/controls/control_class.h"
#include "user/controls/key_steps.h"
#include "user/controls/listbox_control.h"
#include "user/controls/scroll_codes.h"
#include "common/utf8.h"

namespace user::listbox {

namespace {

constexpr int kTextIndent = 2;
// Used when no tab stops are set, and beyond the last of several.
constexpr int kDefaultTabDlus = 32;

}  // namespace

// Counts whole rows: a height of 100 with items of 16 gives 6, and the partial seventh is left
// out. The minimum of 1 keeps paging and scrolling working in a tiny window. The item height must
// not be zero.
int ListBoxControl::Rows() const { return std::max<int>(1, Client().bottom / m_itemHeight); }

RECT ListBoxControl::ItemRect(int index) const
{
    int top = (index - m_top) * m_itemHeight;
    return RECT{0, top, Client().right, top + m_itemHeight};
}

int ListBoxControl::ItemAtY(int y) const
{
    // Division rounds towards zero, so without this check a y just above the client area would hit
    // the top row.
    if (y < 0)
        return -1;
    int index = m_top + y / m_itemHeight;
    return index < Count() ? index : -1;
}

// The selection is already changed when the parent hears of it, so a parent that asks gets the new
// one. Choosing the selected item again sends nothing but still brings it into view. The result is
// NotifyParent's, and a caller that gets false must stop.
bool ListBoxControl::SelectByUser(int index)
{
    bool changed = index != m_selected;
    Select(index);
    if (changed && (Style() & LBS_NOTIFY))
        return NotifyParent(LBN_SELCHANGE);
    return true;
}

void ListBoxControl::Select(int index)
{
    // The old rows are invalidated before the indices change: one loses its highlight, the other
    // its focus rectangle. An index of -1 clears the selection but leaves the caret where it was.
    InvalidateItem(m_selected);
    InvalidateItem(m_caret);
    m_selected = index;
    if (index >= 0) {
        m_caret = index;
        InvalidateItem(index);
        EnsureVisible(index);
    }
}

void ListBoxControl::SetTop(int top)
{
    // Ten items in four rows allow a top of at most 6, so the last page stays full. Callers may
    // pass any value and rely on this clamp.
    top = std::clamp(top, 0, std::max(0, Count() - Rows()));
    if (top == m_top)
        return;
    m_top = top;
    Redraw();
    UpdateScrollBar();
}

void ListBoxControl::EnsureVisible(int index)
{
    if (index < m_top)
        SetTop(index);
    else if (index >= m_top + Rows())
        SetTop(index - Rows() + 1);
}

void ListBoxControl::InvalidateItem(int index)
{
    // The row at m_top + Rows() is let through because part of it may show below the last whole
    // row. An index of -1 is always below m_top, so callers need not test for it.
    if (!m_redraw || index < m_top || index > m_top + Rows())
        return;
    RECT r = ItemRect(index);
    InvalidateRect(m_hwnd, &r, FALSE);
}

void ListBoxControl::InvalidateFrom(int index)
{
    if (!m_redraw || index > m_top + Rows())
        return;
    RECT r = Client();
    // An item above the view starts the area at the client's top, since a change there moves every
    // visible row.
    r.top = std::max(0, (index - m_top) * m_itemHeight);
    InvalidateRect(m_hwnd, &r, FALSE);
}

void ListBoxControl::Redraw()
{
    // No erasing is asked for, because PaintRows fills the rows and the space below them itself.
    if (m_redraw)
        InvalidateRect(m_hwnd, nullptr, FALSE);
}

void ListBoxControl::UpdateScrollBar()
{
    if (!m_managesBar || !m_redraw)
        return;
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | ((Style() & LBS_DISABLENOSCROLL) ? SIF_DISABLENOSCROLL : 0);
    info.nMin = 0;
    // The range includes its maximum, and the bar stops at nMax - nPage + 1: for ten items and
    // four rows that is 9 - 4 + 1 = 6, the same limit SetTop keeps.
    info.nMax = std::max(0, Count() - 1);
    info.nPage = static_cast<UINT>(Rows());
    info.nPos = m_top;
    SetScrollInfo(m_hwnd, SB_VERT, &info, TRUE);
}

// Follows a new size or item height. Without LBS_NOINTEGRALHEIGHT the list box is first cut
// down to whole rows, as the platform's is.
void ListBoxControl::Refit()
{
    int height = Client().bottom, rest = height % m_itemHeight;
    if ((Style() & LBS_NOINTEGRALHEIGHT) || height <= m_itemHeight || rest == 0) {
        // More rows may fit now, so the top is clamped again. SetTop does nothing when the top
        // stays, hence the explicit updates after it.
        SetTop(m_top);
        UpdateScrollBar();
        Redraw();
        return;
    }
    RECT wr;
    // Taking the rest off the outer height takes it off the client area too: a client of 100 with
    // items of 16 loses 4 and comes back as 96, which leaves no rest and ends the recursion.
    GetWindowRect(m_hwnd, &wr);
    // The WM_SIZE this sends comes back here with whole rows.
    SetWindowPos(m_hwnd, nullptr, 0, 0, wr.right - wr.left, wr.bottom - wr.top - rest,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The lower bound matters most: row positions are found by dividing by the item height.
int ListBoxControl::MeasureItemHeight() const { return std::clamp<int>(MetricsOf(m_font).tmHeight, 1, 255); }

LRESULT ListBoxControl::InsertAt(int index, const char* text)
{
    try {
        // Copying the text can fail for lack of memory as well as the insertion, so both are
        // inside the try. Selection and caret have not been moved yet when it fails.
        m_items.Insert(index, Item{text ? text : "", 0});
    } catch (const std::bad_alloc&) {
        NotifyParent(static_cast<WORD>(LBN_ERRSPACE));
        return LB_ERRSPACE;
    }
    // Keeps the same item selected when one goes in at or before it; with no selection, -1 is
    // below any valid index and stays.
    if (m_selected >= index)
        ++m_selected;
    // The first item of an empty list must leave the caret at 0, not push it past the end.
    if (m_caret >= index && Count() > 1)
        ++m_caret;
    InvalidateFrom(index);
    UpdateScrollBar();
    return index;
}

LRESULT ListBoxControl::Delete(int index)
{
    if (!Valid(index))
        return LB_ERR;
    m_items.Erase(index);
    if (m_selected == index)
        m_selected = -1;
    else if (m_selected > index)
        --m_selected;
    // When the caret's own item goes, the index stays and so names the item that followed; the
    // clamp brings it back if that was the last one.
    if (m_caret > index)
        --m_caret;
    m_caret = std::clamp(m_caret, 0, std::max(0, Count() - 1));
    int oldTop = m_top;
    // Removing an item above the view lowers the top by one, so the same items stay on screen:
    // with top 5, deleting item 2 gives top 4.
    if (index < m_top)
        --m_top;
    m_top = std::clamp(m_top, 0, std::max(0, Count() - Rows()));
    if (m_top != oldTop)
        Redraw();
    else
        InvalidateFrom(index);
    UpdateScrollBar();
    return Count();
}

int ListBoxControl::FindPrefix(int start, std::string_view prefix) const
{
    return m_items.FindAfter(start, [prefix](const Item& item) { return common::StartsWithText(item.text, prefix); });
}

LRESULT ListBoxControl::OnButtonDown(int y, bool doubled)
{
    HWND hwnd = m_hwnd;
    // Taking the focus sends messages that may destroy the list box. These locals let Alive be
    // asked without reading a member of a destroyed object.
    const Control* self = this;
    if (GetFocus() != hwnd) {
        SetFocus(hwnd);
        if (!Alive(hwnd, self))
            return 0;
    }
    m_dragging = true;
    SetCapture(hwnd);
    // A click below the last item selects nothing but still begins a drag. When SelectByUser gives
    // false, no member is touched again.
    if (int index = ItemAtY(y); index >= 0 && !SelectByUser(index))
        return 0;
    // The platform tells of every double-click, wherever it lands; the selection says on what.
    if (doubled && (Style() & LBS_NOTIFY))
        NotifyParent(LBN_DBLCLK);
    return 0;
}

void ListBoxControl::OnMouseMove(int y)
{
    if (!m_dragging || Count() == 0)
        return;
    // Outside the whole rows the timer takes over, since a pointer held still sends no moves.
    // Setting it again under the same id replaces it and adds no second one.
    if (y < 0 || y >= Rows() * m_itemHeight) {
        SetTimer(m_hwnd, kDragScrollTimer, kDragScrollMs, nullptr);
        return;
    }
    KillTimer(m_hwnd, kDragScrollTimer);
    // Unlike a click, a drag over the empty space below the items selects the last one.
    SelectByUser(std::min(m_top + y / m_itemHeight, Count() - 1));
}

void ListBoxControl::OnButtonUp()
{
    if (!m_dragging)
        return;
    // The drag ends before the capture is released, because releasing it sends WM_CAPTURECHANGED
    // at once. The capture is released only if this window still holds it.
    EndDrag();
    if (GetCapture() == m_hwnd)
        ReleaseCapture();
}

void ListBoxControl::EndDrag()
{
    m_dragging = false;
    KillTimer(m_hwnd, kDragScrollTimer);
}

void ListBoxControl::OnTimer(WPARAM id)
{
    if (id == kDragScrollTimer)
        OnDragTimer();
}

void ListBoxControl::OnDragTimer()
{
    // The timer message carries no position, so the pointer is read afresh.
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(m_hwnd, &p);
    int target;
    // The target is the row just out of view, so each tick scrolls by one: with top 5 and six
    // rows, item 11 is selected and the top becomes 6.
    if (p.y < 0)
        target = m_top - 1;
    else if (p.y >= Rows() * m_itemHeight)
        target = m_top + Rows();
    else {
        KillTimer(m_hwnd, kDragScrollTimer);
        return;
    }
    // A timer message already queued survives KillTimer, so one may arrive after the drag has
    // ended.
    if (m_dragging && Count() > 0)
        SelectByUser(std::clamp(target, 0, Count() - 1));
}

// A notch of the wheel scrolls kWheelLines rows; a part of a notch waits for the rest.
void ListBoxControl::OnWheel(int delta)
{
    m_wheelDelta += delta;
    // Three turns of 50 add up to 150: one notch of 120 is used and 30 waits. Division towards
    // zero does the same for negative turns.
    int notches = m_wheelDelta / WHEEL_DELTA;
    m_wheelDelta -= notches * WHEEL_DELTA;
    SetTop(m_top - notches * kWheelLines);
}

// With LBS_WANTKEYBOARDINPUT the parent hears of a key first (WM_VKEYTOITEM, WM_CHARTOITEM) and
// answers -1 for the list box's own handling, -2 for none, or the item to select. True when the
// parent has taken the key.
bool ListBoxControl::ParentTakesKey(UINT msg, WPARAM key)
{
    HWND hwnd = m_hwnd;
    const Control* self = this;
    if ((Style() & LBS_WANTKEYBOARDINPUT) == 0)
        return false;
    LRESULT r = SendMessageA(GetParent(hwnd), msg, MAKEWPARAM(key, m_caret), reinterpret_cast<LPARAM>(hwnd));
    // A list box destroyed by the parent counts as a taken key, so the caller returns without
    // touching it.
    if (!Alive(hwnd, self) || r == -2)
        return true;
    if (r < 0)
        return false;
    // An answer that names no existing item selects nothing, yet the key still counts as taken.
    if (Valid(static_cast<int>(r)))
        SelectByUser(static_cast<int>(r));
    return true;
}

LRESULT ListBoxControl::OnKey(WPARAM key)
{
    if (ParentTakesKey(WM_VKEYTOITEM, key))
        return 0;
    KeyStep step = KeyStepOf(key);
    // An empty list must leave here: the clamp below would have an upper bound under its lower
    // one.
    if (Count() == 0 || step == KeyStep::None)
        return 0;
    // With nothing selected, the first step selects the item the focus rectangle is on.
    StepSizes sizes{m_selected < 0 ? 0 : 1, std::max(1, Rows() - 1), 0, Count() - 1};
    // A page is one row less than the view, so a row stays in common: with six rows, Page Down
    // from item 3 goes to 8.
    SelectByUser(static_cast<int>(std::clamp<long long>(StepTarget(step, m_caret, sizes), 0, Count() - 1)));
    return 0;
}

LRESULT ListBoxControl::OnChar(WPARAM ch)
{
    if (ParentTakesKey(WM_CHARTOITEM, ch))
        return 0;
    // Control characters such as Enter, Tab and Backspace start no search.
    if (ch < 0x20)
        return 0;
    std::string prefix;
    utf8::Append(prefix, static_cast<char32_t>(ch));
    // Each character searches on its own from the selected item; earlier ones are not gathered
    // into a longer prefix.
    if (int found = FindPrefix(m_selected, prefix); found >= 0)
        SelectByUser(found);
    return 0;
}

void ListBoxControl::OnScroll(WORD code)
{
    // The last position given is the item count, beyond any real top; SetTop cuts it down to the
    // last full page.
    StepSizes sizes{1, Rows(), 0, Count()};
    if (auto top = ScrollTarget(code, m_top, sizes, ThumbTrack()))
        SetTop(static_cast<int>(*top));
}

// The scroll message carries only 16 bits of the thumb's position, so the full value is asked of
// the bar.
std::optional<long long> ListBoxControl::ThumbTrack() const
{
    SCROLLINFO info;
    info.fMask = SIF_TRACKPOS;
    if (!GetScrollInfo(m_hwnd, SB_VERT, &info))
        return std::nullopt;
    return info.nTrackPos;
}

int ListBoxControl::NextTabStop(int offset, int tabUnit) const
{
    // Stops are in dialog units, a quarter of the average character width each. One stop
    // given is an interval; several are positions, with the default interval after the last.
    auto pixels = [tabUnit](int dlus) { return dlus * tabUnit / 4; };
    // The first stop strictly beyond the offset is taken in stored order, so the stops need to
    // ascend.
    if (m_tabStops.size() > 1)
        for (int stop : m_tabStops)
            if (pixels(stop) > offset)
                return pixels(stop);
    // With an average width of 7 the default interval is 56 pixels: an offset of 60 goes to 112,
    // and so does one of exactly 56. The minimum of 1 prevents division by zero.
    int interval = std::max(1, pixels(m_tabStops.size() == 1 ? m_tabStops[0] : kDefaultTabDlus));
    return (offset / interval + 1) * interval;
}

void ListBoxControl::DrawTabbed(HDC dc, std::string_view text, int x, int y, int tabUnit) const
{
    bool tabbed = (Style() & LBS_USETABSTOPS) != 0;
    int offset = 0;
    for (;;) {
        std::size_t tab = tabbed ? text.find('\t') : std::string_view::npos;
        std::string_view part = text.substr(0, tab);
        TextOutA(dc, x + offset, y, part.data(), static_cast<int>(part.size()));
        if (tab == std::string_view::npos)
            return;
        // Offsets are measured from the start of the text, not the window's edge, so the indent
        // does not shift the stops.
        offset = NextTabStop(offset + gdi::TextWidth(dc, part), tabUnit);
        text.remove_prefix(tab + 1);
    }
}

// The row's background is filled first and the text drawn transparently over it. A selected row
// keeps the highlight colours even in a disabled list box.
void ListBoxControl::DrawItem(HDC dc, int index, HBRUSH background, COLORREF text, int tabUnit)
{
    RECT r = ItemRect(index);
    if (index == m_selected) {
        FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
        FillRect(dc, &r, background);
        SetTextColor(dc, IsWindowEnabled(m_hwnd) ? text : GetSysColor(COLOR_GRAYTEXT));
    }
    DrawTabbed(dc, m_items.At(index).text, r.left + kTextIndent, r.top, tabUnit);
}

// The colour query may run any code, even code that destroys the list box: nothing of it is
// drawn then.
void ListBoxControl::Paint()
{
    HWND hwnd = m_hwnd;
    const Control* self = this;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    {
        // The inner scope restores the DC before EndPaint gives it back, and EndPaint runs even
        // when the list box is gone.
        gdi::SavedDC saved(dc);
        if (m_font != nullptr)
            SelectObject(dc, m_font);
        HBRUSH background = ParentBrush(WM_CTLCOLORLISTBOX, dc);
        if (Alive(hwnd, self))
            PaintRows(dc, ps.rcPaint, background);
    }
    EndPaint(hwnd, &ps);
}

void ListBoxControl::PaintRows(HDC dc, const RECT& dirty, HBRUSH background)
{
    // The parent may have set this colour in answer to the query. It is read once, before the rows
    // overwrite the DC's text colour with their own.
    COLORREF text = GetTextColor(dc);
    SetBkMode(dc, TRANSPARENT);
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    RECT client = Client();
    int first = m_top + std::max<int>(0, dirty.top) / m_itemHeight;
    // The dirty bottom is exclusive, hence the -1: with items of 16, an area from 16 to 32 touches
    // one row, not two. An empty list gives -1 and the loop does not run.
    int last = std::min(Count() - 1, m_top + std::max<int>(0, dirty.bottom - 1) / m_itemHeight);
    for (int i = first; i <= last; ++i)
        DrawItem(dc, i, background, text, tm.tmAveCharWidth);
    RECT rest = client;
    // When the items reach past the bottom, the clamp leaves an empty rectangle.
    rest.top = std::clamp<LONG>((Count() - m_top) * m_itemHeight, 0, client.bottom);
    FillRect(dc, &rest, background);
    // The focus rectangle is drawn by XOR, so it must follow the fills. An empty list shows it on
    // the first row.
    if (GetFocus() == m_hwnd) {
        RECT focus = ItemRect(Count() > 0 ? m_caret : 0);
        DrawFocusRect(dc, &focus);
    }
}

}  // namespace user::listbox

namespace user {

LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return ControlProc<listbox::ListBoxControl>(hwnd, msg, wParam, lParam);
}

}  // namespace user
