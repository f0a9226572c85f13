// The combo box's messages: what it answers, through WM_* and CB_*. The items' messages go to
// its list, whose answers are the platform's for both.
#include <algorithm>
#include <utility>

#include "user/controls/combobox_box.h"

namespace user::combobox {

// Answers the window's messages by passing user input to the methods that open, close and step,
// and by turning most item messages into their LB_* twins for the list. List answers can go back
// unchanged because LB_ERR and CB_ERR are the same value. Insertions and deletions go through
// `Added` and `Deleted`, which keep `m_selected` on its item. WM_CREATE has to succeed first, as
// it makes the list the others send to. Choices set by the program go through `SetChoice` and are
// not announced to the parent.
LRESULT ComboBoxControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Brings a `wParam` of -1 back as a signed -1, which CB_SETCURSEL uses to clear the choice and
    // the item height messages use for the face.
    int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (msg) {
    case WM_CREATE: {
        CreateList();
        // An answer of -1 makes the creation of the combo box itself fail, so it does not live on
        // without a list.
        if (m_list == nullptr)
            return -1;
        // Measured before fitting, because the face's height follows from `m_fieldHeight`.
        MeasureItems();
        FitFace();
        return 0;
    }
    case WM_DESTROY:
        if (m_list != nullptr)
            DestroyWindow(std::exchange(m_list, nullptr));
        m_dropped = false;
        return DefWindowProcA(m_hwnd, msg, wParam, lParam);
    case WM_SIZE:
        OnSize(HIWORD(lParam));
        return 0;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1;  // the painting covers every pixel
    case WM_SETFONT:
        m_font = reinterpret_cast<HFONT>(wParam);
        // The list gets the font first and its row height after, from `MeasureItems`, so the
        // height measured here is the one that stands. It also replaces heights set earlier by
        // CB_SETITEMHEIGHT.
        ToList(WM_SETFONT, wParam, 0);
        MeasureItems();
        FitFace();
        if (LOWORD(lParam))
            Invalidate();
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_SETREDRAW:
        ToList(WM_SETREDRAW, wParam);
        return DefWindowProcA(m_hwnd, msg, wParam, lParam);
    case WM_ENABLE:
        if (!wParam)
            Close(false);
        Invalidate();
        return 0;
    case WM_GETDLGCODE:
        return DialogCode(reinterpret_cast<const MSG*>(lParam));
    case WM_SETFOCUS:
        Invalidate();
        Notify(CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        Invalidate();
        // The parent hears of the cancelled list before the lost focus, and hears no more if it
        // destroyed the combo box in between.
        if (Close(false))
            Notify(CBN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnPress();
        return 0;
    case WM_MOUSEWHEEL:
        OnWheel(wParam);
        return 0;
    case WM_KEYDOWN:
        return OnKey(wParam, false);
    case WM_SYSKEYDOWN:
        // Only Alt with an arrow is taken; other system keys, such as Alt+F4, keep their default
        // meaning.
        if (wParam == VK_DOWN || wParam == VK_UP)
            return OnKey(wParam, true);
        return DefWindowProcA(m_hwnd, msg, wParam, lParam);
    case WM_CHAR:
        return OnChar(wParam);
    case WM_GETTEXT:
        return GetText(wParam, reinterpret_cast<char*>(lParam));
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(ItemText(m_selected).size());
    case WM_SETTEXT: {
        // There is no edit field, so setting the text means choosing the item that matches it in
        // full. The search covers the whole list from the top, and without a match the choice
        // stays.
        LRESULT found = ToList(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), lParam);
        if (found < 0)
            return CB_ERR;
        SetChoice(static_cast<int>(found));
        return TRUE;
    }

    case CB_ADDSTRING:
        // In a sorted list the new item may land before the chosen one, so the index returned has
        // to pass through `Added`.
        return Added(ToList(LB_ADDSTRING, 0, lParam));
    case CB_INSERTSTRING:
        return Added(ToList(LB_INSERTSTRING, wParam, lParam));
    case CB_DELETESTRING:
        return Deleted(index, ToList(LB_DELETESTRING, wParam));
    case CB_RESETCONTENT:
        ToList(LB_RESETCONTENT);
        SetChoice(-1);
        return CB_OKAY;
    case CB_INITSTORAGE:
        return ToList(LB_INITSTORAGE, wParam, lParam);
    case CB_GETCOUNT:
        return Count();
    case CB_GETCURSEL:
        // While the list is open this is still the last accepted choice, not the highlight.
        return m_selected;
    case CB_SETCURSEL:
        return SetChoice(index);
    case CB_GETLBTEXT:
        return ToList(LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN:
        return ToList(LB_GETTEXTLEN, wParam);
    case CB_GETITEMDATA:
        return ToList(LB_GETITEMDATA, wParam);
    case CB_SETITEMDATA:
        return ToList(LB_SETITEMDATA, wParam, lParam);
    case CB_FINDSTRING:
        return ToList(LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT:
        return ToList(LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_SELECTSTRING: {
        LRESULT found = ToList(LB_FINDSTRING, wParam, lParam);
        // As with WM_SETTEXT, a failed search leaves the choice alone rather than clearing it.
        return found >= 0 ? SetChoice(static_cast<int>(found)) : CB_ERR;
    }
    case CB_GETTOPINDEX:
        return ToList(LB_GETTOPINDEX);
    case CB_SETTOPINDEX:
        return ToList(LB_SETTOPINDEX, wParam);
    case CB_SHOWDROPDOWN:
        if (wParam)
            Open();
        else
            Close(false);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return m_dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (r == nullptr)
            return CB_ERR;
        GetWindowRect(m_hwnd, r);
        r->right = std::max<LONG>(r->right, r->left + m_droppedWidth);
        // Reports the full height given to face and list, not what `DropRect` would use for the
        // present items: a top of 10 and a height of 100 give a bottom of 110.
        r->bottom = r->top + std::max(m_dropHeight, FaceHeight());
        return TRUE;
    }
    case CB_SETDROPPEDWIDTH:
        if (index < 0)
            return CB_ERR;
        m_droppedWidth = index;
        // Answers with the width in effect: 50 set on a face 80 wide is stored, but 80 is
        // returned, the same maximum `DropRect` takes.
        [[fallthrough]];
    case CB_GETDROPPEDWIDTH: {
        RECT face;
        GetWindowRect(m_hwnd, &face);
        return std::max<LRESULT>(m_droppedWidth, face.right - face.left);
    }
    case CB_SETITEMHEIGHT: {
        int height = static_cast<int>(lParam);
        if (height <= 0 || height > 255)
            return CB_ERR;
        // -1 sets the field and refits the window: 20 gives a face of 26. Any other index sets the
        // one height that all rows share.
        if (index == -1) {
            m_fieldHeight = height;
            FitFace();
        } else {
            m_itemHeight = height;
            ToList(LB_SETITEMHEIGHT, 0, MAKELPARAM(height, 0));
        }
        return CB_OKAY;
    }
    case CB_GETITEMHEIGHT:
        return index == -1 ? m_fieldHeight : m_itemHeight;
    case CB_SETEXTENDEDUI:
        m_extendedUi = wParam != 0;
        return CB_OKAY;
    case CB_GETEXTENDEDUI:
        return m_extendedUi ? TRUE : FALSE;
    case CB_GETCOMBOBOXINFO: {
        auto* info = reinterpret_cast<COMBOBOXINFO*>(lParam);
        // The caller must fill in `cbSize` beforehand; another size is refused before anything is
        // written.
        if (info == nullptr || info->cbSize != sizeof(COMBOBOXINFO))
            return FALSE;
        info->rcItem = FieldRect();
        info->rcButton = ButtonRect();
        info->stateButton = m_pressed ? STATE_SYSTEM_PRESSED : 0;
        info->hwndCombo = m_hwnd;
        // The face shows the choice itself, so the combo box stands in for the edit window.
        info->hwndItem = m_hwnd;
        info->hwndList = m_list;
        return TRUE;
    }
    case CB_LIMITTEXT:
        return TRUE;  // there is no edit field to limit
    case CB_GETEDITSEL:
    case CB_SETEDITSEL:
        return CB_ERR;
    default:
        return DefWindowProcA(m_hwnd, msg, wParam, lParam);
    }
}

}  // namespace user::combobox
