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

HFONT DefaultFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

// Both halves are read as signed 16-bit numbers, because a held capture reports points left of or
// above the header as negative. A low word of 0xFFFB gives -5 here; without the cast to short it
// would be 65531 and a drag to the left would jump far right.
POINT PointOf(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

}  // namespace

HeaderControl::HeaderControl(HWND hwnd, const CREATESTRUCTA&) : m_hwnd(hwnd), m_font(DefaultFont()) {}

// Items store only widths, so an edge is the sum of the widths before it: with widths 50, 80 and
// 30, item 2 spans 130 to 160. The index must lie in 0 to Count() - 1; callers check it first.
RECT HeaderControl::ItemRect(int index) const
{
    RECT client;
    GetClientRect(m_hwnd, &client);
    int left = 0;
    for (int i = 0; i < index; ++i)
        left += m_items[static_cast<std::size_t>(i)].width;
    return RECT{left, 0, left + m_items[static_cast<std::size_t>(index)].width, client.bottom};
}

// With widths 50 and 80 the dividers lie at 50 and 130: x from 46 to 53 is on divider 0, 54 to 125
// on item 1, and 126 to 133 on divider 1, though 130 and up is already past the last item. From
// 134 on the answer is -1 with HHT_NOWHERE.
int HeaderControl::HitTest(POINT pt, UINT& flags) const
{
    RECT client;
    GetClientRect(m_hwnd, &client);
    flags = HHT_NOWHERE;
    if (pt.y < 0 || pt.y >= client.bottom)
        return -1;
    // A divider wins over the item it borders; of two close dividers, the later one, so a
    // column dragged to nothing can be widened again.
    int right = 0, found = -1;
    for (int i = 0; i < Count(); ++i) {
        int left = right;
        right += m_items[static_cast<std::size_t>(i)].width;
        // The loop does not stop at a hit, so with widths 50 and 0 a pointer at 50 first finds
        // divider 0 and then divider 1, which is kept.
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

// The font is selected into the window's DC only to be measured, and the old one goes back before
// the DC is released. A text height of 13 gives a header of 20.
int HeaderControl::Height() const
{
    HDC dc = GetDC(m_hwnd);
    HGDIOBJ old = SelectObject(dc, m_font);
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(m_hwnd, dc);
    return tm.tmHeight + 7;
}

// The parent may write into `changed`, and callers use what it left there. Without a parent the
// answer is 0, which callers take as consent.
LRESULT HeaderControl::Notify(UINT code, int item, HDITEMA* changed, bool& alive)
{
    // The parent's handler may destroy the header, so what follows the send uses this local copy
    // and no member.
    HWND hwnd = m_hwnd;
    NMHEADERA nm;
    nm.hdr.hwndFrom = hwnd;
    nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
    nm.hdr.code = code;
    nm.iItem = item;
    nm.pitem = changed;
    LRESULT answer = 0;
    if (HWND parent = GetParent(hwnd))
        answer = SendMessageA(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
    // Callers must look at this before they touch a member again.
    alive = user::ControlOf<HeaderControl>(hwnd) != nullptr;
    return answer;
}

// The result tells whether the header still exists, not whether the width changed: a refusal by
// the parent also returns true.
bool HeaderControl::SetWidth(int index, int width)
{
    HDITEMA change;
    change.mask = HDI_WIDTH;
    change.cxy = std::max(0, width);
    bool alive = true;
    // The index is checked again after the call, since the parent may have deleted items while it
    // was being asked.
    if (Notify(HDN_ITEMCHANGINGA, index, &change, alive) != 0 || !alive || index >= Count())
        return alive;
    // The width comes from `change`, so one the parent adjusted in its handler is the one kept. It
    // is stored before HDN_ITEMCHANGED goes out, so a parent that reads the item then sees the new
    // width.
    m_items[static_cast<std::size_t>(index)].width = change.cxy;
    InvalidateRect(m_hwnd, nullptr, TRUE);
    Notify(HDN_ITEMCHANGEDA, index, &change, alive);
    return alive;
}

// An index past the end appends: with 3 items, index 10 becomes 3, and 3 is returned. Fields the
// mask leaves out keep the defaults of Item, so an item without HDI_WIDTH starts at width 0.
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
    // The text is cut to the caller's buffer: "Filename" with cchTextMax 5 arrives as "File" and
    // its zero.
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
    // The width comes last because its notifications run the parent's code, which may delete items
    // or the header and leave `it` dangling. TRUE is returned even if the parent refuses the
    // width.
    if (item->mask & HDI_WIDTH)
        SetWidth(index, item->cxy);
    return TRUE;
}

// Nothing is moved here; the caller gets a position to apply and the space left over. For a
// rectangle of 0, 0, 300, 200 and a height of 20, the position is 0, 0 with size 300 by 20, and
// the rectangle becomes 0, 20, 300, 200.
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

void HeaderControl::Paint(HDC given)
{
    PAINTSTRUCT ps;
    // A DC passed in belongs to the sender and is drawn on directly; only without one does the
    // BeginPaint and EndPaint pair run, and `ps` is filled only then.
    HDC dc = given != nullptr ? given : BeginPaint(m_hwnd, &ps);
    RECT client;
    GetClientRect(m_hwnd, &client);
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
        // Moving off a held item raises it again without ending the press; moving back sinks it.
        bool pressed = buttons && m_track == Track::Press && m_trackItem == i && m_pressedInside;
        gdi::FillWithRole(dc, r, COLOR_BTNFACE);
        RECT edge = r;
        DrawEdge(dc, &edge, pressed ? BDR_SUNKENOUTER : EDGE_RAISED, BF_RECT | (pressed ? BF_FLAT : 0));
        RECT text{r.left + kTextMargin, r.top, r.right - kTextMargin, r.bottom};
        if (pressed)
            OffsetRect(&text, 1, 1);
        UINT align = (it.fmt & HDF_JUSTIFYMASK) == HDF_CENTER  ? DT_CENTER
                     : (it.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT ? DT_RIGHT
                                                               : DT_LEFT;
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
}

void HeaderControl::OnPress(LPARAM lParam)
{
    UINT flags = 0;
    int item = HitTest(PointOf(lParam), flags);
    if (item < 0)
        return;
    if (flags == HHT_ONDIVIDER) {
        HDITEMA now;
        now.mask = HDI_WIDTH;
        now.cxy = m_items[static_cast<std::size_t>(item)].width;
        bool alive = true;
        // The parent is asked before any state is set or the mouse captured, so a refusal leaves
        // nothing to undo.
        if (Notify(HDN_BEGINTRACKA, item, &now, alive) != 0 || !alive)
            return;
        m_track = Track::Divider;
    } else if (Style() & HDS_BUTTONS) {
        m_track = Track::Press;
        m_pressedInside = true;
        InvalidateRect(m_hwnd, nullptr, FALSE);
    } else {
        return;
    }
    m_trackItem = item;
    // With the capture, moves and the release reach the header even when the pointer has left it.
    SetCapture(m_hwnd);
}

void HeaderControl::OnMouseMove(LPARAM lParam)
{
    POINT pt = PointOf(lParam);
    if (m_track == Track::Divider && m_trackItem < Count()) {
        RECT r = ItemRect(m_trackItem);
        HDITEMA now;
        now.mask = HDI_WIDTH;
        // The width is the distance from the item's left edge: for an item starting at 50, a
        // pointer at 170 gives 120 and one at 30 gives 0.
        now.cxy = std::max(0, static_cast<int>(pt.x - r.left));
        bool alive = true;
        // A nonzero answer skips this move only; the drag goes on with the next one.
        if (Notify(HDN_TRACKA, m_trackItem, &now, alive) != 0 || !alive)
            return;
        SetWidth(m_trackItem, now.cxy);
    } else if (m_track == Track::Press) {
        UINT flags = 0;
        // Sliding onto the item's own divider counts as leaving it, so a release there is no
        // click.
        bool inside = HitTest(pt, flags) == m_trackItem && flags == HHT_ONHEADER;
        if (inside != m_pressedInside) {
            m_pressedInside = inside;
            InvalidateRect(m_hwnd, nullptr, FALSE);
        }
    }
}

void HeaderControl::OnRelease(LPARAM)
{
    // The state is cleared before ReleaseCapture, whose WM_CAPTURECHANGED then finds no tracking
    // to cancel.
    Track track = std::exchange(m_track, Track::None);
    int item = m_trackItem;
    bool clicked = track == Track::Press && m_pressedInside;
    if (track == Track::None)
        return;
    if (GetCapture() == m_hwnd)
        ReleaseCapture();
    // The repaint is requested before the notifications, after which the header may be gone; for
    // the same reason nothing follows them.
    InvalidateRect(m_hwnd, nullptr, FALSE);
    bool alive = true;
    if (track == Track::Divider && item < Count()) {
        HDITEMA now;
        now.mask = HDI_WIDTH;
        now.cxy = m_items[static_cast<std::size_t>(item)].width;
        Notify(HDN_ENDTRACKA, item, &now, alive);
    } else if (clicked) {
        Notify(HDN_ITEMCLICKA, item, nullptr, alive);
    }
}

bool HeaderControl::OnSetCursor()
{
    POINT pt;
    GetCursorPos(&pt);
    ScreenToClient(m_hwnd, &pt);
    UINT flags = 0;
    // During a drag the sizing cursor stays even where the pointer has run off the divider, as it
    // does once the width stops at 0.
    if (m_track != Track::Divider && (HitTest(pt, flags) < 0 || flags != HHT_ONDIVIDER))
        return false;
    SetCursor(LoadCursorA(nullptr, IDC_SIZEWE));
    return true;
}

LRESULT HeaderControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT:
        Paint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_ERASEBKGND:
        // Paint covers the whole client area itself, so erasing first would only flicker.
        return 1;
    case WM_SIZE:
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;
    case WM_SETFONT:
        m_font = wParam ? reinterpret_cast<HFONT>(wParam) : DefaultFont();
        if (LOWORD(lParam))
            InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_LBUTTONDOWN:
    // The second press of a quick pair can arrive as a double click; treated as a press, it still
    // starts a drag or a click.
    case WM_LBUTTONDBLCLK:
        OnPress(lParam);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(lParam);
        return 0;
    case WM_LBUTTONUP:
        OnRelease(lParam);
        return 0;
    case WM_CAPTURECHANGED:
        // Another window took the capture: the drag or press is dropped with no click or end
        // notification, and widths already set by the drag stay.
        if (reinterpret_cast<HWND>(lParam) != m_hwnd && m_track != Track::None) {
            m_track = Track::None;
            InvalidateRect(m_hwnd, nullptr, FALSE);
        }
        return 0;
    case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(wParam) == m_hwnd && LOWORD(lParam) == HTCLIENT && OnSetCursor())
            return TRUE;
        return DefWindowProcA(m_hwnd, msg, wParam, lParam);
    case HDM_GETITEMCOUNT:
        return Count();
    case HDM_INSERTITEMA:
        return Insert(static_cast<int>(wParam), reinterpret_cast<const HDITEMA*>(lParam));
    case HDM_DELETEITEM:
        // The range is checked before the erase, which would be undefined on a bad index.
        if (static_cast<int>(wParam) < 0 || static_cast<int>(wParam) >= Count())
            return FALSE;
        m_items.erase(m_items.begin() + static_cast<int>(wParam));
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return TRUE;
    case HDM_GETITEMA:
        return Get(static_cast<int>(wParam), reinterpret_cast<HDITEMA*>(lParam));
    case HDM_SETITEMA:
        return Set(static_cast<int>(wParam), reinterpret_cast<const HDITEMA*>(lParam));
    case HDM_LAYOUT:
        return Layout(reinterpret_cast<HDLAYOUT*>(lParam));
    case HDM_HITTEST:
        if (auto* info = reinterpret_cast<HDHITTESTINFO*>(lParam)) {
            info->iItem = HitTest(info->pt, info->flags);
            return info->iItem;
        }
        return -1;
    case HDM_GETITEMRECT:
        if (auto* r = reinterpret_cast<RECT*>(lParam); r && static_cast<int>(wParam) >= 0 &&
                                                     static_cast<int>(wParam) < Count()) {
            *r = ItemRect(static_cast<int>(wParam));
            return TRUE;
        }
        return FALSE;
    default:
        return DefWindowProcA(m_hwnd, msg, wParam, lParam);
    }
}

}  // namespace header

LRESULT CALLBACK HeaderProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return user::ControlProc<header::HeaderControl>(hwnd, msg, wParam, lParam);
}

}  // namespace comctl
