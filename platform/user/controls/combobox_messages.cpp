// The combo box's messages: what it answers, through WM_* and CB_*. The items' messages go to
// its list, whose answers are the platform's for both.
#include <algorithm>
#include <utility>

#include "user/controls/combobox_control.h"

namespace user::combobox {

// Returning -1 from WM_CREATE makes the window's creation fail, so a creator never receives a
// combo box that has no list to hold its items.
LRESULT ComboBoxControl::OnCreate()
{
    CreateList();
    if (m_list == nullptr)
        return -1;
    MeasureItems();
    FitFace();
    return 0;
}

LRESULT ComboBoxControl::OnDestroy(WPARAM wParam, LPARAM lParam)
{
    // The list is null here when OnCreate failed, since the window is then destroyed as well. The
    // member is cleared before DestroyWindow runs, so whatever the list's destruction sends back
    // finds no handle to a dying window.
    if (m_list != nullptr)
        DestroyWindow(std::exchange(m_list, nullptr));
    m_dropped = false;
    return Default(WM_DESTROY, wParam, lParam);
}

// The face and the list share one font; the list gets it with a redraw flag of 0. Measuring comes
// before fitting, as in OnCreate, because the height the face is cut to is built from
// m_fieldHeight.
void ComboBoxControl::SetFont(HFONT font, bool redraw)
{
    m_font = font;
    ToList(WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    MeasureItems();
    FitFace();
    if (redraw)
        Invalidate();
}

// Items are added to the list, not to the combo box, so a caller that turns redrawing off while
// filling it must silence both windows.
LRESULT ComboBoxControl::SetRedraw(WPARAM wParam, LPARAM lParam)
{
    ToList(WM_SETREDRAW, wParam);
    return Default(WM_SETREDRAW, wParam, lParam);
}

void ComboBoxControl::OnEnable(bool enabled)
{
    if (!enabled)
        Close(false);
    Invalidate();
}

void ComboBoxControl::OnSetFocus()
{
    Invalidate();
    NotifyParent(CBN_SETFOCUS);
}

void ComboBoxControl::OnKillFocus()
{
    Invalidate();
    // An open list is cancelled first, so the parent hears CBN_SELENDCANCEL and CBN_CLOSEUP before
    // CBN_KILLFOCUS. When Close answers false the control is gone, and even NotifyParent would
    // read a destroyed member.
    if (Close(false))
        NotifyParent(CBN_KILLFOCUS);
}

// Keys pressed with Alt arrive as WM_SYSKEYDOWN. Only the two arrows are taken; the rest must
// reach the default processing, or Alt+F4 would no longer close the window.
LRESULT ComboBoxControl::OnSysKey(WPARAM key, LPARAM lParam)
{
    if (key == VK_DOWN || key == VK_UP)
        return OnKey(key, true);
    return Default(WM_SYSKEYDOWN, key, lParam);
}

// The text chooses the item that has it exactly.
LRESULT ComboBoxControl::SetText(LPARAM text)
{
    // A start of -1 searches from the first item. When no item matches, the present choice stays.
    LRESULT found = ToList(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), text);
    if (found < 0)
        return CB_ERR;
    SetChoice(static_cast<int>(found));
    return TRUE;
}

// The choice is kept apart from the list, so emptying the list does not clear it; without the
// second step m_selected would name an item that no longer exists.
LRESULT ComboBoxControl::ResetContent()
{
    ToList(LB_RESETCONTENT);
    SetChoice(-1);
    return CB_OKAY;
}

// The search begins with the item following `after` and wraps round at the end. A miss answers
// CB_ERR and leaves the choice alone.
LRESULT ComboBoxControl::SelectString(WPARAM after, LPARAM prefix)
{
    LRESULT found = ToList(LB_FINDSTRING, after, prefix);
    return found >= 0 ? SetChoice(static_cast<int>(found)) : CB_ERR;
}

// Hiding counts as a cancel, so the choice stays. Open and Close may notify a parent that destroys
// the control, which is why nothing after them touches a member.
LRESULT ComboBoxControl::ShowDropDown(bool show)
{
    if (show)
        Open();
    else
        Close(false);
    return TRUE;
}

// The rectangle is in screen coordinates and covers the face and its list, whether or not the list
// is open. With a face at left 10, top 20, right 110, a dropped width of 150 and a drop height of
// 100, the right edge becomes max(110, 160) = 160 and the bottom 120.
LRESULT ComboBoxControl::GetDroppedControlRect(RECT* rect) const
{
    if (rect == nullptr)
        return CB_ERR;
    GetWindowRect(m_hwnd, rect);
    rect->right = std::max<LONG>(rect->right, rect->left + m_droppedWidth);
    rect->bottom = rect->top + std::max(m_dropHeight, FaceHeight());
    return TRUE;
}

// The width is stored as given, but the answer is the one in effect: 80 on a face 100 wide answers
// 100, and begins to count once the face is narrower than 80.
LRESULT ComboBoxControl::SetDroppedWidth(int width)
{
    if (width < 0)
        return CB_ERR;
    m_droppedWidth = width;
    return GetDroppedWidth();
}

LRESULT ComboBoxControl::GetDroppedWidth() const
{
    RECT face;
    GetWindowRect(m_hwnd, &face);
    return std::max<LRESULT>(m_droppedWidth, face.right - face.left);
}

// `which` -1 is the face's field, anything else the list's rows.
LRESULT ComboBoxControl::SetItemHeight(int which, int height)
{
    if (height <= 0 || height > 255)
        return CB_ERR;
    if (which == -1) {
        m_fieldHeight = height;
        // The face's height follows its field: a field of 20 needs 20 + 2 * (2 + 1) = 26.
        FitFace();
    } else {
        m_itemHeight = height;
        ToList(LB_SETITEMHEIGHT, 0, MAKELPARAM(height, 0));
    }
    return CB_OKAY;
}

LRESULT ComboBoxControl::SetExtendedUi(bool on)
{
    m_extendedUi = on;
    return CB_OKAY;
}

LRESULT ComboBoxControl::GetComboBoxInfo(COMBOBOXINFO* info) const
{
    // The caller must fill in cbSize beforehand; on any other size the structure is left
    // untouched.
    if (info == nullptr || info->cbSize != sizeof(COMBOBOXINFO))
        return FALSE;
    info->rcItem = FieldRect();
    info->rcButton = ButtonRect();
    info->stateButton = m_pressed ? STATE_SYSTEM_PRESSED : 0;
    info->hwndCombo = m_hwnd;
    // The face draws the chosen item itself, with no edit window, so the combo box stands in as
    // its own item window.
    info->hwndItem = m_hwnd;
    info->hwndList = m_list;
    return TRUE;
}

AccessibleDescription ComboBoxControl::Describe() const
{
    AccessibleDescription d;
    d.role = AccessibleRole::ComboBox;
    d.states = kAccFocusable;
    return d;
}

LRESULT ComboBoxControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Narrowing to int turns a wParam of -1 back into -1, which CB_SETCURSEL and the item height
    // messages rely on. It also does so when a 64-bit caller passed 0xFFFFFFFF without sign
    // extension.
    const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (msg) {
    case WM_GETOBJECT: return AnswerDescription(wParam, lParam, Describe());
    case WM_CREATE: return OnCreate();
    case WM_DESTROY: return OnDestroy(wParam, lParam);
    case WM_SIZE: OnSize(HIWORD(lParam)); return 0;
    case WM_PAINT: Paint(); return 0;
    case WM_ERASEBKGND: return 1;  // the painting covers every pixel
    case WM_SETFONT: SetFont(reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(m_font);
    case WM_SETREDRAW: return SetRedraw(wParam, lParam);
    case WM_ENABLE: OnEnable(wParam != 0); return 0;
    case WM_GETDLGCODE: return DialogCode(reinterpret_cast<const MSG*>(lParam));
    case WM_SETFOCUS: OnSetFocus(); return 0;
    case WM_KILLFOCUS: OnKillFocus(); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: OnPress(); return 0;
    case WM_MOUSEWHEEL: OnWheel(wParam); return 0;
    case WM_KEYDOWN: return OnKey(wParam, false);
    case WM_SYSKEYDOWN: return OnSysKey(wParam, lParam);
    case WM_CHAR: return OnChar(wParam);
    case WM_GETTEXT: return GetText(wParam, reinterpret_cast<char*>(lParam));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(ItemText(m_selected).size());
    case WM_SETTEXT: return SetText(lParam);
    case CB_ADDSTRING: return Added(ToList(LB_ADDSTRING, 0, lParam));
    case CB_INSERTSTRING: return Added(ToList(LB_INSERTSTRING, wParam, lParam));
    // The list deletes first; Deleted then receives the index together with the list's answer,
    // which is an error when the index names no item.
    case CB_DELETESTRING: return Deleted(index, ToList(LB_DELETESTRING, wParam));
    case CB_RESETCONTENT: return ResetContent();
    case CB_INITSTORAGE: return ToList(LB_INITSTORAGE, wParam, lParam);
    case CB_GETCOUNT: return Count();
    case CB_GETCURSEL: return m_selected;
    case CB_SETCURSEL: return SetChoice(index);
    case CB_GETLBTEXT: return ToList(LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN: return ToList(LB_GETTEXTLEN, wParam);
    case CB_GETITEMDATA: return ToList(LB_GETITEMDATA, wParam);
    case CB_SETITEMDATA: return ToList(LB_SETITEMDATA, wParam, lParam);
    case CB_FINDSTRING: return ToList(LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT: return ToList(LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_SELECTSTRING: return SelectString(wParam, lParam);
    case CB_GETTOPINDEX: return ToList(LB_GETTOPINDEX);
    case CB_SETTOPINDEX: return ToList(LB_SETTOPINDEX, wParam);
    case CB_SHOWDROPDOWN: return ShowDropDown(wParam != 0);
    case CB_GETDROPPEDSTATE: return m_dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT: return GetDroppedControlRect(reinterpret_cast<RECT*>(lParam));
    case CB_SETDROPPEDWIDTH: return SetDroppedWidth(index);
    case CB_GETDROPPEDWIDTH: return GetDroppedWidth();
    case CB_SETITEMHEIGHT: return SetItemHeight(index, static_cast<int>(lParam));
    case CB_GETITEMHEIGHT: return index == -1 ? m_fieldHeight : m_itemHeight;
    case CB_SETEXTENDEDUI: return SetExtendedUi(wParam != 0);
    case CB_GETEXTENDEDUI: return m_extendedUi ? TRUE : FALSE;
    case CB_GETCOMBOBOXINFO: return GetComboBoxInfo(reinterpret_cast<COMBOBOXINFO*>(lParam));
    case CB_LIMITTEXT: return TRUE;  // there is no edit field to limit
    case CB_GETEDITSEL:
    case CB_SETEDITSEL: return CB_ERR;
    default: return Default(msg, wParam, lParam);
    }
}

}  // namespace user::combobox
