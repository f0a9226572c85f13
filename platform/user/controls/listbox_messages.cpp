// The list box's messages: what it answers, through WM_* and LB_*.
#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>

#include "user/controls/listbox_box.h"

namespace user::listbox {

// wParam is decoded up front as an index and lParam as a text pointer, though only some messages
// carry them; each case decides whether that reading applies. Cases that fetch an item with At
// check Valid first, and answer LB_ERR when it fails.
LRESULT ListBoxControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The signed step keeps a wParam of -1 as -1, which inserting, selecting and setting item data
    // each treat specially.
    int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    const char* text = reinterpret_cast<const char*>(lParam);
    switch (msg) {
    case WM_CREATE:
        m_managesBar = (Style() & WS_VSCROLL) != 0;
        m_itemHeight = MeasureItemHeight();
        UpdateScrollBar();
        return 0;
    case WM_SIZE:
        Refit();
        return 0;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1;  // the painting covers every pixel
    case WM_SETREDRAW:
        // While drawing is off, cases such as WM_ENABLE and LB_RESETCONTENT skip their repaint, so
        // turning it on again repaints everything.
        m_redraw = wParam != 0;
        if (m_redraw) {
            UpdateScrollBar();
            InvalidateRect(m_hwnd, nullptr, TRUE);
        }
        return 0;
    case WM_ENABLE:
        if (m_redraw)
            InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;
    case WM_SETFONT:
        m_font = reinterpret_cast<HFONT>(wParam);
        m_itemHeight = MeasureItemHeight();
        Refit();
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateItem(Count() > 0 ? m_caret : 0);
        Notify(msg == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return OnButtonDown(GET_Y_LPARAM(lParam), msg == WM_LBUTTONDBLCLK);
    case WM_MOUSEMOVE:
        OnMouseMove(GET_Y_LPARAM(lParam));
        return 0;
    case WM_LBUTTONUP:
        if (m_dragging) {
            // Cleared before the capture goes, because ReleaseCapture sends WM_CAPTURECHANGED
            // straight back into this function.
            m_dragging = false;
            KillTimer(m_hwnd, kDragScrollTimer);
            if (GetCapture() == m_hwnd)
                ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        // Losing the capture ends a drag without a button-up, so the timer has to stop here too.
        m_dragging = false;
        KillTimer(m_hwnd, kDragScrollTimer);
        return 0;
    case WM_TIMER:
        if (wParam == kDragScrollTimer)
            OnDragTimer();
        return 0;
    case WM_MOUSEWHEEL: {
        // Fractions of a notch are carried over: three deltas of 50 add up to 150, which scrolls
        // one notch and leaves 30 for next time. A positive delta moves towards the first item.
        m_wheelDelta += GET_WHEEL_DELTA_WPARAM(wParam);
        int notches = m_wheelDelta / WHEEL_DELTA;
        m_wheelDelta -= notches * WHEEL_DELTA;
        SetTop(m_top - notches * kWheelLines);
        return 0;
    }
    case WM_VSCROLL:
        OnScroll(LOWORD(wParam));
        return 0;
    case WM_KEYDOWN:
        return OnKey(wParam);
    case WM_CHAR:
        return OnChar(wParam);

    case LB_ADDSTRING:
        // With LBS_SORT a new string goes after those that compare equal, so equal strings stay in
        // the order they were added. A null text is placed as an empty one.
        return InsertAt((Style() & LBS_SORT) ? m_items.SortedPosition(text ? text : "") : Count(), text);
    case LB_INSERTSTRING:
        if (index == -1)
            index = Count();
        // An index equal to Count() is allowed and appends. LBS_SORT plays no part here, so this
        // message can break the sorted order.
        return (index < 0 || index > Count()) ? LB_ERR : InsertAt(index, text);
    case LB_DELETESTRING:
        return Delete(index);
    case LB_RESETCONTENT:
        m_items.Clear();
        m_selected = -1;
        m_caret = 0;
        m_top = 0;
        if (m_redraw)
            InvalidateRect(m_hwnd, nullptr, FALSE);
        UpdateScrollBar();
        return 0;
    case LB_INITSTORAGE:
        try {
            // wParam is the number of items to come, so the present count is added. Running out of
            // memory becomes a reply rather than an exception leaving the window procedure.
            m_items.Reserve(Count() + index);
        } catch (const std::bad_alloc&) {
            return LB_ERRSPACE;
        }
        return Count() + index;
    case LB_GETCOUNT:
        return Count();
    case LB_SETCURSEL:
        if (index != -1 && !Valid(index))
            return LB_ERR;
        Select(index);
        return index;  // -1, which is LB_ERR, when the selection was cleared
    case LB_GETCURSEL:
        return m_selected;
    case LB_GETSEL:
        return Valid(index) ? (index == m_selected ? 1 : 0) : LB_ERR;
    case LB_GETCARETINDEX:
        return m_caret;
    case LB_GETTEXT: {
        if (!Valid(index) || lParam == 0)
            return LB_ERR;
        const std::string& s = m_items.At(index).text;
        // The extra byte is the closing null, which the returned length leaves out. The message
        // carries no buffer size, so the caller must provide the length plus one.
        std::memcpy(reinterpret_cast<char*>(lParam), s.c_str(), s.size() + 1);
        return static_cast<LRESULT>(s.size());
    }
    case LB_GETTEXTLEN:
        return Valid(index) ? static_cast<LRESULT>(m_items.At(index).text.size()) : LB_ERR;
    case LB_GETITEMDATA:
        return Valid(index) ? static_cast<LRESULT>(m_items.At(index).data) : LB_ERR;
    case LB_SETITEMDATA:
        if (index == -1) {
            for (int i = 0; i < Count(); ++i)
                m_items.At(i).data = static_cast<ULONG_PTR>(lParam);
            return LB_OKAY;
        }
        if (!Valid(index))
            return LB_ERR;
        m_items.At(index).data = static_cast<ULONG_PTR>(lParam);
        return LB_OKAY;
    case LB_FINDSTRING:
    case LB_SELECTSTRING: {
        int found = FindPrefix(Valid(index) ? index : -1, text ? text : "");
        if (msg == LB_SELECTSTRING && found >= 0)
            Select(found);
        return found >= 0 ? found : LB_ERR;
    }
    case LB_FINDSTRINGEXACT: {
        std::string_view wanted = text ? text : "";
        // The search starts after the given item and tries that item last: with five items and
        // index 2 the order is 3, 4, 0, 1, 2. An invalid index starts at the first item.
        int found = m_items.FindAfter(Valid(index) ? index : -1, [wanted](const Item& item) {
            return listbox::CompareText(item.text, wanted) == 0;
        });
        return found >= 0 ? found : LB_ERR;
    }
    case LB_GETTOPINDEX:
        return m_top;
    case LB_SETTOPINDEX:
        if (index < 0 || (index >= Count() && Count() > 0))
            return LB_ERR;
        SetTop(index);
        return LB_OKAY;
    case LB_GETITEMRECT:
        if (!Valid(index) || lParam == 0)
            return LB_ERR;
        *reinterpret_cast<RECT*>(lParam) = ItemRect(index);
        return 1;
    case LB_ITEMFROMPOINT: {
        int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
        RECT c = Client();
        if (Count() == 0)
            return MAKELRESULT(0, 1);
        // Rounds down above the top edge too, where plain division would give row 0. With a height
        // of 16, y of -1 and -16 both give row -1, and -17 gives row -2.
        int row = y >= 0 ? y / m_itemHeight : -1 - (-1 - y) / m_itemHeight;
        int hit = m_top + row;
        bool outside = x < 0 || x >= c.right || y < 0 || y >= c.bottom || !Valid(hit);
        // A miss still names the nearest item, with 1 in the high word: row 5 of an unscrolled
        // list of three answers item 2, outside.
        return MAKELRESULT(std::clamp(hit, 0, Count() - 1), outside ? 1 : 0);
    }
    case LB_SETITEMHEIGHT: {
        int height = LOWORD(lParam);
        // Zero must not get through, since LB_ITEMFROMPOINT divides by the height.
        if (height <= 0 || height > 255)
            return LB_ERR;
        m_itemHeight = height;
        Refit();
        return LB_OKAY;
    }
    case LB_GETITEMHEIGHT:
        return m_itemHeight;
    case LB_SETTABSTOPS: {
        if ((Style() & LBS_USETABSTOPS) == 0 || (wParam > 0 && lParam == 0))
            return FALSE;
        const int* stops = reinterpret_cast<const int*>(lParam);
        // The stops are copied, so the caller's array need not outlive the message. A count of 0
        // clears them, and its pointer may be null.
        m_tabStops.assign(stops, stops + wParam);
        if (m_redraw)
            InvalidateRect(m_hwnd, nullptr, FALSE);
        return TRUE;
    }
    default:
        return DefWindowProcA(m_hwnd, msg, wParam, lParam);
    }
}

}  // namespace user::listbox
