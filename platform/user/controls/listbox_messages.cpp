// The list box's messages: what it answers, through WM_* and LB_*.
#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>

#include "common/text_case.h"
#include "user/controls/listbox_control.h"

namespace user::listbox {

LRESULT ListBoxControl::OnCreate()
{
    m_managesBar = (Style() & WS_VSCROLL) != 0;
    m_itemHeight = MeasureItemHeight();
    UpdateScrollBar();
    return 0;
}

void ListBoxControl::SetRedraw(bool on)
{
    m_redraw = on;
    if (m_redraw) {
        UpdateScrollBar();
        InvalidateRect(m_hwnd, nullptr, TRUE);
    }
}

void ListBoxControl::SetFont(HFONT font)
{
    m_font = font;
    m_itemHeight = MeasureItemHeight();
    Refit();
}

void ListBoxControl::OnFocus(WORD code)
{
    InvalidateItem(Count() > 0 ? m_caret : 0);
    NotifyParent(code);
}

LRESULT ListBoxControl::AddString(const char* text)
{
    return InsertAt((Style() & LBS_SORT) ? m_items.SortedPosition(text ? text : "") : Count(), text);
}

LRESULT ListBoxControl::InsertString(int index, const char* text)
{
    if (index == -1)
        index = Count();
    return (index < 0 || index > Count()) ? LB_ERR : InsertAt(index, text);
}

void ListBoxControl::ResetContent()
{
    m_items.Clear();
    m_selected = -1;
    m_caret = 0;
    m_top = 0;
    Redraw();
    UpdateScrollBar();
}

LRESULT ListBoxControl::InitStorage(int more)
{
    try {
        m_items.Reserve(Count() + more);
    } catch (const std::bad_alloc&) {
        return LB_ERRSPACE;
    }
    return Count() + more;
}

LRESULT ListBoxControl::SetCurSel(int index)
{
    if (index != -1 && !Valid(index))
        return LB_ERR;
    Select(index);
    return index;  // -1, which is LB_ERR, when the selection was cleared
}

LRESULT ListBoxControl::GetSel(int index) const
{
    return Valid(index) ? (index == m_selected ? 1 : 0) : LB_ERR;
}

LRESULT ListBoxControl::GetText(int index, char* buffer) const
{
    if (!Valid(index) || buffer == nullptr)
        return LB_ERR;
    const std::string& s = m_items.At(index).text;
    std::memcpy(buffer, s.c_str(), s.size() + 1);
    return static_cast<LRESULT>(s.size());
}

LRESULT ListBoxControl::GetTextLength(int index) const
{
    return Valid(index) ? static_cast<LRESULT>(m_items.At(index).text.size()) : LB_ERR;
}

LRESULT ListBoxControl::GetItemData(int index) const
{
    return Valid(index) ? static_cast<LRESULT>(m_items.At(index).data) : LB_ERR;
}

// An index of -1 sets the data of every item.
LRESULT ListBoxControl::SetItemData(int index, ULONG_PTR data)
{
    if (index == -1) {
        for (int i = 0; i < Count(); ++i)
            m_items.At(i).data = data;
        return LB_OKAY;
    }
    if (!Valid(index))
        return LB_ERR;
    m_items.At(index).data = data;
    return LB_OKAY;
}

LRESULT ListBoxControl::FindString(int after, const char* prefix) const
{
    int found = FindPrefix(Valid(after) ? after : -1, prefix ? prefix : "");
    return found >= 0 ? found : LB_ERR;
}

LRESULT ListBoxControl::SelectString(int after, const char* prefix)
{
    LRESULT found = FindString(after, prefix);
    if (found != LB_ERR)
        Select(static_cast<int>(found));
    return found;
}

LRESULT ListBoxControl::FindStringExact(int after, const char* text) const
{
    std::string_view wanted = text ? text : "";
    int found = m_items.FindAfter(Valid(after) ? after : -1, [wanted](const Item& item) {
        return common::CompareText(item.text, wanted) == 0;
    });
    return found >= 0 ? found : LB_ERR;
}

LRESULT ListBoxControl::SetTopIndex(int index)
{
    if (index < 0 || (index >= Count() && Count() > 0))
        return LB_ERR;
    SetTop(index);
    return LB_OKAY;
}

LRESULT ListBoxControl::GetItemRect(int index, RECT* rect) const
{
    if (!Valid(index) || rect == nullptr)
        return LB_ERR;
    *rect = ItemRect(index);
    return 1;
}

// The nearest item in the low word; the high word is 1 when the point lies outside the items.
LRESULT ListBoxControl::ItemFromPoint(int x, int y) const
{
    RECT c = Client();
    if (Count() == 0)
        return MAKELRESULT(0, 1);
    int row = y >= 0 ? y / m_itemHeight : -1 - (-1 - y) / m_itemHeight;
    int hit = m_top + row;
    bool outside = x < 0 || x >= c.right || y < 0 || y >= c.bottom || !Valid(hit);
    return MAKELRESULT(std::clamp(hit, 0, Count() - 1), outside ? 1 : 0);
}

LRESULT ListBoxControl::SetItemHeight(int height)
{
    if (height <= 0 || height > 255)
        return LB_ERR;
    m_itemHeight = height;
    Refit();
    return LB_OKAY;
}

LRESULT ListBoxControl::SetTabStops(WPARAM count, const int* stops)
{
    if ((Style() & LBS_USETABSTOPS) == 0 || (count > 0 && stops == nullptr))
        return FALSE;
    m_tabStops.assign(stops, stops + count);
    Redraw();
    return TRUE;
}

AccessibleDescription ListBoxControl::Describe() const
{
    AccessibleDescription d;
    d.role = AccessibleRole::List;
    d.states = kAccFocusable | ((Style() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0 ? kAccMultiSelectable : 0u);
    return d;
}

LRESULT ListBoxControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    const char* text = reinterpret_cast<const char*>(lParam);
    const int y = GET_Y_LPARAM(lParam);
    switch (msg) {
    case WM_GETOBJECT: return AnswerDescription(wParam, lParam, Describe());
    case WM_CREATE: return OnCreate();
    case WM_SIZE: Refit(); return 0;
    case WM_PAINT: Paint(); return 0;
    case WM_ERASEBKGND: return 1;  // the painting covers every pixel
    case WM_SETREDRAW: SetRedraw(wParam != 0); return 0;
    case WM_ENABLE: Redraw(); return 0;
    case WM_SETFONT: SetFont(reinterpret_cast<HFONT>(wParam)); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(m_font);
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS: OnFocus(LBN_SETFOCUS); return 0;
    case WM_KILLFOCUS: OnFocus(LBN_KILLFOCUS); return 0;
    case WM_LBUTTONDOWN: return OnButtonDown(y, false);
    case WM_LBUTTONDBLCLK: return OnButtonDown(y, true);
    case WM_MOUSEMOVE: OnMouseMove(y); return 0;
    case WM_LBUTTONUP: OnButtonUp(); return 0;
    case WM_CAPTURECHANGED: EndDrag(); return 0;
    case WM_TIMER: OnTimer(wParam); return 0;
    case WM_MOUSEWHEEL: OnWheel(GET_WHEEL_DELTA_WPARAM(wParam)); return 0;
    case WM_VSCROLL: OnScroll(LOWORD(wParam)); return 0;
    case WM_KEYDOWN: return OnKey(wParam);
    case WM_CHAR: return OnChar(wParam);
    case LB_ADDSTRING: return AddString(text);
    case LB_INSERTSTRING: return InsertString(index, text);
    case LB_DELETESTRING: return Delete(index);
    case LB_RESETCONTENT: ResetContent(); return 0;
    case LB_INITSTORAGE: return InitStorage(index);
    case LB_GETCOUNT: return Count();
    case LB_SETCURSEL: return SetCurSel(index);
    case LB_GETCURSEL: return m_selected;
    case LB_GETSEL: return GetSel(index);
    case LB_GETCARETINDEX: return m_caret;
    case LB_GETTEXT: return GetText(index, reinterpret_cast<char*>(lParam));
    case LB_GETTEXTLEN: return GetTextLength(index);
    case LB_GETITEMDATA: return GetItemData(index);
    case LB_SETITEMDATA: return SetItemData(index, static_cast<ULONG_PTR>(lParam));
    case LB_FINDSTRING: return FindString(index, text);
    case LB_SELECTSTRING: return SelectString(index, text);
    case LB_FINDSTRINGEXACT: return FindStringExact(index, text);
    case LB_GETTOPINDEX: return m_top;
    case LB_SETTOPINDEX: return SetTopIndex(index);
    case LB_GETITEMRECT: return GetItemRect(index, reinterpret_cast<RECT*>(lParam));
    case LB_ITEMFROMPOINT: return ItemFromPoint(GET_X_LPARAM(lParam), y);
    case LB_SETITEMHEIGHT: return SetItemHeight(LOWORD(lParam));
    case LB_GETITEMHEIGHT: return m_itemHeight;
    case LB_SETTABSTOPS: return SetTabStops(wParam, reinterpret_cast<const int*>(lParam));
    default: return Default(msg, wParam, lParam);
    }
}

}  // namespace user::listbox
