// The header's window procedure: its items, layout, painting and mouse.
#include "comctl/header.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "comctl/copy_text.h"
#include "comctl/header_control.h"
#include "gdi/style_painter.h"
#include "user/controls/control_class.h"

namespace comctl {

namespace header {

namespace {

// A stock object, which needs no DeleteObject, so the header can drop or replace it freely.
HFONT DefaultFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

// The halves are taken as signed: under capture the pointer can be left of or above the window,
// and -1 would otherwise read as 65535.
POINT PointOf(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

}  // namespace

HeaderControl::HeaderControl(HWND hwnd, const CREATESTRUCTA&) : Control(hwnd), m_font(DefaultFont()) {}

// The left edge is the sum of the widths before the item: with widths 50, 30 and 20, item 2 spans
// 80 to 100. `index` must be below Count(), which callers check first.
RECT HeaderControl::ItemRect(int index) const
{
    RECT client = Client();
    int left = 0;
    for (int i = 0; i < index; ++i)
        left += m_items[static_cast<std::size_t>(i)].width;
    return RECT{left, 0, left + m_items[static_cast<std::size_t>(index)].width, client.bottom};
}

// With widths 50, 0 and 30 the dividers are at 50, 50 and 80. At x = 48 both first dividers match
// and the later one gives item 1, the empty column; item 2 cannot take the point back, since flags
// already says HHT_ONDIVIDER. Past the last item and its divider the answer is -1 with
// HHT_NOWHERE.
int HeaderControl::HitTest(POINT pt, UINT& flags) const
{
    RECT client = Client();
    flags = HHT_NOWHERE;
    if (pt.y < 0 || pt.y >= client.bottom)
        return -1;
    // A divider wins over the item it borders; of two close dividers, the later one, so a
    // column dragged to nothing can be widened again.
    int right = 0, found = -1;
    for (int i = 0; i < Count(); ++i) {
        int left = right;
        right += m_items[static_cast<std::size_t>(i)].width;
        if (pt.x >= right - kDividerReach && pt.x < right + kDividerReach) {
            flags = HHT_ONDIVIDER;
            found = i;
        } else if (flags != HHT_ONDIVIDER && pt.x >= left && pt.x < right) {
            flags = HHT_ONHEADER;
            found = i;
        }
    }
    return found;
}

int HeaderControl::Height() const { return MetricsOf(m_font).tmHeight + 7; }

// `changed` reaches the parent as a pointer, so what the parent writes there is seen by the caller
// afterwards. After a false return the caller must leave without touching a member.
bool HeaderControl::NotifyItem(UINT code, int item, HDITEMA* changed, LRESULT* answer)
{
    NMHEADERA nm{};
    nm.iItem = item;
    nm.pitem = changed;
    return Notify(nm.hdr, code, answer);
}

// False means only that the header is gone; a width the parent refuses still returns true.
bool HeaderControl::SetWidth(int index, int width)
{
    HDITEMA change;
    change.mask = HDI_WIDTH;
    change.cxy = std::max(0, width);
    LRESULT refused = 0;
    if (!NotifyItem(HDN_ITEMCHANGINGA, index, &change, &refused))
        return false;
    // The parent may have deleted items while it handled the notification, so the index is checked
    // again before it is used.
    if (refused != 0 || index >= Count())
        return true;
    // Taken from `change`, not from `width`, so the parent can adjust the width in
    // HDN_ITEMCHANGING.
    m_items[static_cast<std::size_t>(index)].width = change.cxy;
    InvalidateRect(m_hwnd, nullptr, TRUE);
    return NotifyItem(HDN_ITEMCHANGEDA, index, &change);
}

// Fields the mask leaves out keep Item's defaults: no text, width 0, left-aligned.
LRESULT HeaderControl::Insert(int index, const HDITEMA* item)
{
    if (item == nullptr || index < 0)
        return -1;
    Item made;
    if (item->mask & HDI_TEXT)
        made.text = item->pszText ? item->pszText : "";
    if (item->mask & HDI_WIDTH)
        made.width = std::max(0, item->cxy);
    if (item->mask & HDI_FORMAT)
        made.fmt = item->fmt;
    if (item->mask & HDI_LPARAM)
        made.lParam = item->lParam;
    // An index past the end appends: with 3 items, index 10 becomes 3, and 3 is returned.
    index = std::min(index, Count());
    m_items.insert(m_items.begin() + index, std::move(made));
    InvalidateRect(m_hwnd, nullptr, TRUE);
    return index;
}

LRESULT HeaderControl::Get(int index, HDITEMA* item) const
{
    if (item == nullptr || index < 0 || index >= Count())
        return FALSE;
    const Item& it = m_items[static_cast<std::size_t>(index)];
    if (item->mask & HDI_TEXT)
        CopyText(it.text, item->pszText, item->cchTextMax);
    if (item->mask & HDI_WIDTH)
        item->cxy = it.width;
    if (item->mask & HDI_FORMAT)
        item->fmt = it.fmt;
    if (item->mask & HDI_LPARAM)
        item->lParam = it.lParam;
    return TRUE;
}

LRESULT HeaderControl::Set(int index, const HDITEMA* item)
{
    if (item == nullptr || index < 0 || index >= Count())
        return FALSE;
    Item& it = m_items[static_cast<std::size_t>(index)];
    if (item->mask & HDI_TEXT)
        it.text = item->pszText ? item->pszText : "";
    if (item->mask & HDI_FORMAT)
        it.fmt = item->fmt;
    if (item->mask & HDI_LPARAM)
        it.lParam = item->lParam;
    InvalidateRect(m_hwnd, nullptr, TRUE);
    // The width comes last because it calls the parent, which may delete items or the header
    // itself; neither `it` nor a member is touched after it. The answer is TRUE even when the
    // parent refuses the width.
    if (item->mask & HDI_WIDTH)
        SetWidth(index, item->cxy);
    return TRUE;
}

// Moves nothing itself: it fills in the WINDOWPOS for the caller to apply and takes the header's
// strip off the top of the rectangle. For a top of 0 and a height of 20, the header gets y 0 and
// cy 20, and the rectangle then starts at 20. pos.y has to be read before r.top moves.
LRESULT HeaderControl::Layout(HDLAYOUT* layout) const
{
    if (layout == nullptr || layout->prc == nullptr || layout->pwpos == nullptr)
        return FALSE;
    RECT& r = *layout->prc;
    int height = Height();
    WINDOWPOS& pos = *layout->pwpos;
    pos.hwnd = m_hwnd;
    pos.hwndInsertAfter = nullptr;
    pos.x = r.left;
    pos.y = r.top;
    pos.cx = r.right - r.left;
    pos.cy = height;
    pos.flags = SWP_NOZORDER | SWP_NOACTIVATE;
    r.top += height;
    return TRUE;
}

// A DC passed in wParam is drawn on directly; BeginPaint and EndPaint are paired only when there
// is none.
LRESULT HeaderControl::Paint(HDC given)
{
    PAINTSTRUCT ps;
    HDC dc = given != nullptr ? given : BeginPaint(m_hwnd, &ps);
    RECT client = Client();
    HGDIOBJ oldFont = SelectObject(dc, m_font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    bool buttons = (Style() & HDS_BUTTONS) != 0;
    int right = 0;
    for (int i = 0; i < Count(); ++i) {
        const Item& it = m_items[static_cast<std::size_t>(i)];
        RECT r{right, 0, right + it.width, client.bottom};
        right = r.right;
        if (r.right <= r.left)
            continue;
        // An item looks pressed only while the pointer is on it, so dragging off shows that a
        // release will not click.
        bool pressed = buttons && m_track == Track::Press && m_trackItem == i && m_pressedInside;
        gdi::FillWithRole(dc, r, COLOR_BTNFACE);
        RECT edge = r;
        DrawEdge(dc, &edge, pressed ? BDR_SUNKENOUTER : EDGE_RAISED, BF_RECT | (pressed ? BF_FLAT : 0));
        RECT text{r.left + kTextMargin, r.top, r.right - kTextMargin, r.bottom};
        if (pressed)
            OffsetRect(&text, 1, 1);
        // The justify bits are masked out and compared as a value, since fmt can hold other flags
        // beside them; whatever is neither centre nor right is drawn left.
        UINT align = (it.fmt & HDF_JUSTIFYMASK) == HDF_CENTER  ? DT_CENTER
                     : (it.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT ? DT_RIGHT
                                                               : DT_LEFT;
        // DT_NOPREFIX keeps an ampersand in a title as it is instead of underlining the next
        // letter.
        DrawTextA(dc, it.text.c_str(), static_cast<int>(it.text.size()), &text,
                  align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    // Beyond the last item the header goes on as one blank item.
    if (right < client.right) {
        RECT rest{right, 0, client.right, client.bottom};
        gdi::FillWithRole(dc, rest, COLOR_BTNFACE);
        DrawEdge(dc, &rest, EDGE_RAISED, BF_RECT);
    }
    SelectObject(dc, oldFont);
    if (given == nullptr)
        EndPaint(m_hwnd, &ps);
    return 0;
}

// Starts a divider drag or a button press. Without HDS_BUTTONS a press on an item's body starts
// nothing, so no click is reported for it either.
LRESULT HeaderControl::OnPress(LPARAM lParam)
{
    UINT flags = 0;
    int item = HitTest(PointOf(lParam), flags);
    if (item < 0)
        return 0;
    if (flags == HHT_ONDIVIDER) {
        HDITEMA now;
        now.mask = HDI_WIDTH;
        now.cxy = m_items[static_cast<std::size_t>(item)].width;
        LRESULT refused = 0;
        // The parent is asked before any tracking state is set, so a refusal, or a header
        // destroyed meanwhile, leaves nothing to undo.
        if (!NotifyItem(HDN_BEGINTRACKA, item, &now, &refused) || refused != 0)
            return 0;
        m_track = Track::Divider;
    } else if (Style() & HDS_BUTTONS) {
        m_track = Track::Press;
        m_pressedInside = true;
        InvalidateRect(m_hwnd, nullptr, FALSE);
    } else {
        return 0;
    }
    m_trackItem = item;
    // With the capture, moves and the release still arrive when the pointer leaves the header.
    SetCapture(m_hwnd);
    return 0;
}

LRESULT HeaderControl::OnMouseMove(LPARAM lParam)
{
    POINT pt = PointOf(lParam);
    // Items can be deleted during a drag, so the tracked index is checked at each move.
    if (m_track == Track::Divider && m_trackItem < Count()) {
        RECT r = ItemRect(m_trackItem);
        HDITEMA now;
        now.mask = HDI_WIDTH;
        // The width runs from the item's left edge to the pointer: with the edge at 80, x = 130
        // gives 50, and x = 60 gives 0 rather than -20.
        now.cxy = std::max(0, static_cast<int>(pt.x - r.left));
        LRESULT refused = 0;
        // A refusal drops this move alone; m_track stays as it is, and the next move asks again.
        // The parent may also change now.cxy, which SetWidth then takes.
        if (!NotifyItem(HDN_TRACKA, m_trackItem, &now, &refused) || refused != 0)
            return 0;
        SetWidth(m_trackItem, now.cxy);
    } else if (m_track == Track::Press) {
        UINT flags = 0;
        // The divider's reach does not count as inside: a release there, though over the same
        // item, makes no click.
        bool inside = HitTest(pt, flags) == m_trackItem && flags == HHT_ONHEADER;
        if (inside != m_pressedInside) {
            m_pressedInside = inside;
            InvalidateRect(m_hwnd, nullptr, FALSE);
        }
    }
    return 0;
}

LRESULT HeaderControl::OnRelease()
{
    // The state is cleared first because ReleaseCapture sends WM_CAPTURECHANGED back to this
    // window; OnCaptureChanged then finds no tracking to cancel. The item and the click are kept
    // in locals for the notifications below, which come last because the parent may destroy the
    // header in them.
    Track track = std::exchange(m_track, Track::None);
    int item = m_trackItem;
    bool clicked = track == Track::Press && m_pressedInside;
    if (track == Track::None)
        return 0;
    if (GetCapture() == m_hwnd)
        ReleaseCapture();
    InvalidateRect(m_hwnd, nullptr, FALSE);
    if (track == Track::Divider && item < Count()) {
        HDITEMA now;
        now.mask = HDI_WIDTH;
        now.cxy = m_items[static_cast<std::size_t>(item)].width;
        NotifyItem(HDN_ENDTRACKA, item, &now);
    } else if (clicked) {
        NotifyItem(HDN_ITEMCLICKA, item, nullptr);
    }
    return 0;
}

// Another window taking the capture ends a press without a click; after a divider drag, the widths
// set so far stay.
LRESULT HeaderControl::OnCaptureChanged(HWND capture)
{
    if (capture != m_hwnd && m_track != Track::None) {
        m_track = Track::None;
        InvalidateRect(m_hwnd, nullptr, FALSE);
    }
    return 0;
}

LRESULT HeaderControl::OnSetCursor(HWND over, LPARAM where)
{
    if (over == m_hwnd && LOWORD(where) == HTCLIENT && ShowSizeCursor())
        return TRUE;
    return Default(WM_SETCURSOR, reinterpret_cast<WPARAM>(over), where);
}

bool HeaderControl::ShowSizeCursor()
{
    POINT pt;
    GetCursorPos(&pt);
    ScreenToClient(m_hwnd, &pt);
    UINT flags = 0;
    // During a drag the size cursor stays wherever the pointer goes; the hit test is needed only
    // when no divider is held.
    if (m_track != Track::Divider && (HitTest(pt, flags) < 0 || flags != HHT_ONDIVIDER))
        return false;
    SetCursor(LoadCursorA(nullptr, IDC_SIZEWE));
    return true;
}

LRESULT HeaderControl::Delete(int index)
{
    if (index < 0 || index >= Count())
        return FALSE;
    m_items.erase(m_items.begin() + index);
    InvalidateRect(m_hwnd, nullptr, TRUE);
    return TRUE;
}

LRESULT HeaderControl::HitTest(HDHITTESTINFO* info) const
{
    if (info == nullptr)
        return -1;
    info->iItem = HitTest(info->pt, info->flags);
    return info->iItem;
}

LRESULT HeaderControl::GetItemRect(int index, RECT* r) const
{
    if (r == nullptr || index < 0 || index >= Count())
        return FALSE;
    *r = ItemRect(index);
    return TRUE;
}

LRESULT HeaderControl::Invalidate(BOOL erase)
{
    InvalidateRect(m_hwnd, nullptr, erase);
    return 0;
}

// The font remains its giver's: the header neither copies nor deletes it, and a null font brings
// back the stock one.
LRESULT HeaderControl::OnSetFont(HFONT font, LPARAM redraw)
{
    m_font = font != nullptr ? font : DefaultFont();
    if (LOWORD(redraw))
        Invalidate(TRUE);
    return 0;
}

user::AccessibleDescription HeaderControl::Describe() const
{
    user::AccessibleDescription d;
    d.role = user::AccessibleRole::Header;
    return d;
}

LRESULT HeaderControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    const auto index = static_cast<int>(wParam);
    switch (msg) {
    case WM_GETOBJECT: return user::AnswerDescription(wParam, lParam, Describe());
    case WM_PAINT: return Paint(reinterpret_cast<HDC>(wParam));
    // Paint covers the whole client area, items and blank rest alike, so erasing first would only
    // flicker.
    case WM_ERASEBKGND: return 1;
    case WM_SIZE: return Invalidate(FALSE);
    case WM_SETFONT: return OnSetFont(reinterpret_cast<HFONT>(wParam), lParam);
    case WM_GETFONT: return reinterpret_cast<LRESULT>(m_font);
    case WM_LBUTTONDOWN:
    // The second press of a quick pair arrives as a double click; handled as a press, it can click
    // or drag like the first.
    case WM_LBUTTONDBLCLK: return OnPress(lParam);
    case WM_MOUSEMOVE: return OnMouseMove(lParam);
    case WM_LBUTTONUP: return OnRelease();
    case WM_CAPTURECHANGED: return OnCaptureChanged(reinterpret_cast<HWND>(lParam));
    case WM_SETCURSOR: return OnSetCursor(reinterpret_cast<HWND>(wParam), lParam);
    case HDM_GETITEMCOUNT: return Count();
    case HDM_INSERTITEMA: return Insert(index, reinterpret_cast<const HDITEMA*>(lParam));
    case HDM_DELETEITEM: return Delete(index);
    case HDM_GETITEMA: return Get(index, reinterpret_cast<HDITEMA*>(lParam));
    case HDM_SETITEMA: return Set(index, reinterpret_cast<const HDITEMA*>(lParam));
    case HDM_LAYOUT: return Layout(reinterpret_cast<HDLAYOUT*>(lParam));
    case HDM_HITTEST: return HitTest(reinterpret_cast<HDHITTESTINFO*>(lParam));
    case HDM_GETITEMRECT: return GetItemRect(index, reinterpret_cast<RECT*>(lParam));
    default: return Default(msg, wParam, lParam);
    }
}

}  // namespace header

LRESULT CALLBACK HeaderProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return user::ControlProc<header::HeaderControl>(hwnd, msg, wParam, lParam);
}

}  // namespace comctl
