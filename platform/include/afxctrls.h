// Wrappers of the window system's own controls. Each creates its control's window class and is
// bound to the window at once, so a derived wrapper's map sees the control's messages first.
#pragma once

#include "afxwnd.h"

// Thin, typed access to the system's controls: Create names the window class, and the other inline
// methods turn their arguments into one message or one API call on the window's handle. The
// classes add no data members, so text, selection, items and scroll position live in the control
// itself. A method therefore needs a window that already exists, whether Create made it or the
// object was bound to it some other way. Answers come straight from the control, cast to the
// declared type, so its error codes reach the caller as ordinary negative numbers.
class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    CStatic() = default;
    BOOL Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF)
    {
        return CWnd::Create("STATIC", text, style, rect, parent, id);
    }
    // Answers the icon shown before, null when there was none, so the caller can still release it
    // if it owns it.
    HICON SetIcon(HICON icon)
    {
        return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon)));
    }
    HICON GetIcon() const { return reinterpret_cast<HICON>(SendMessage(STM_GETICON)); }
};

class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    CButton() = default;
    BOOL Create(LPCSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create("BUTTON", caption, style, rect, parent, id);
    }
    // A set of bits, not just the check: the low two hold the check state, BST_PUSHED is 4 and
    // BST_FOCUS is 8. A checked box with the focus answers 1 + 8 = 9, so mask the value before
    // comparing it.
    UINT GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
    // Changes only the pressed look; the check state stays as it is and the parent gets no click.
    void SetState(BOOL highlight) { SendMessage(BM_SETSTATE, static_cast<WPARAM>(highlight)); }
    int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
    // 0 is unchecked, 1 checked, 2 indeterminate (three-state styles only). Checking a radio
    // button this way does not clear the others of its group.
    void SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
    // The button's own style bits are the low byte; the window's general styles lie above it.
    // WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX is 0x50000003 and answers 3.
    UINT GetButtonStyle() const { return GetStyle() & 0xFF; }
    void SetButtonStyle(UINT style, BOOL redraw = TRUE) { SendMessage(BM_SETSTYLE, style, redraw); }
};

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    CEdit() = default;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create("EDIT", nullptr, style, rect, parent, id);
    }
    BOOL CanUndo() const { return static_cast<BOOL>(SendMessage(EM_CANUNDO)); }
    // The undo is itself undoable, so a second call in a row brings the change back;
    // EmptyUndoBuffer prevents that.
    BOOL Undo() { return static_cast<BOOL>(SendMessage(EM_UNDO)); }
    void EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
    BOOL GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY)); }
    void SetModify(BOOL modified = TRUE) { SendMessage(EM_SETMODIFY, static_cast<WPARAM>(modified)); }
    // The formatting rectangle in which text is drawn, in client coordinates, not the bounds of
    // the window.
    void GetRect(LPRECT rect) const { SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(rect)); }
    // MAKELONG(start, end) of the selection, in characters.
    DWORD GetSel() const { return static_cast<DWORD>(SendMessage(EM_GETSEL)); }
    // The packed form has only 16 bits for each end, so a selection reaching beyond 65535 needs
    // this one.
    void GetSel(int& start, int& end) const;
    // Without `noScroll` the caret is scrolled into view.
    void SetSel(DWORD selection, BOOL noScroll = FALSE)
    {
        // The casts to short keep -1 meaningful: MAKELONG(0, -1) is 0xFFFF0000, whose high word
        // would otherwise be read as 65535, and becomes (0, -1), which selects everything. The
        // price is a range that ends at 32767; pass larger positions to the int overload.
        SetSel(static_cast<short>(LOWORD(selection)), static_cast<short>(HIWORD(selection)), noScroll);
    }
    // An end of -1 reaches to the end of the text; a start of -1 removes the selection.
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    // With nothing selected the text is inserted at the caret. Unless `canUndo` is set, the user
    // cannot undo the replacement.
    void ReplaceSel(LPCSTR newText, BOOL canUndo = FALSE)
    {
        SendMessage(EM_REPLACESEL, static_cast<WPARAM>(canUndo), reinterpret_cast<LPARAM>(newText));
    }
    // 0 lifts the limit to the largest the control allows.
    void LimitText(int maxChars = 0) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(maxChars)); }
    // Restricts what the user can enter; text already present, or set by the program, is not cut
    // to fit.
    void SetLimitText(UINT maxChars) { SendMessage(EM_SETLIMITTEXT, maxChars); }
    UINT GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }
    void SetReadOnly(BOOL readOnly = TRUE) { SendMessage(EM_SETREADONLY, static_cast<WPARAM>(readOnly)); }
    // Going through unsigned char stops sign extension: where char is signed, '\xB7' would
    // otherwise be sent as a huge value instead of 0xB7. 0 makes the control show the typed text
    // again.
    void SetPasswordChar(char ch) { SendMessage(EM_SETPASSWORDCHAR, static_cast<unsigned char>(ch)); }
    char GetPasswordChar() const { return static_cast<char>(SendMessage(EM_GETPASSWORDCHAR)); }
    // Both flags are given, so both margins change together. The left one travels in the low word:
    // margins of 4 and 6 pixels are sent as 0x00060004, and GetMargins answers in the same layout.
    void SetMargins(UINT left, UINT right)
    {
        SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(left, right));
    }
    DWORD GetMargins() const { return static_cast<DWORD>(SendMessage(EM_GETMARGINS)); }
    CPoint PosFromChar(UINT ch) const { return CPoint(static_cast<DWORD>(SendMessage(EM_POSFROMCHAR, ch))); }
    int CharFromPos(CPoint point) const
    {
        return static_cast<int>(SendMessage(EM_CHARFROMPOS, 0, MAKELPARAM(point.x, point.y)));
    }
    void Clear() { SendMessage(WM_CLEAR); }
    void Copy() { SendMessage(WM_COPY); }
    void Cut() { SendMessage(WM_CUT); }
    void Paste() { SendMessage(WM_PASTE); }
};

class CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)
public:
    CScrollBar() = default;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create("SCROLLBAR", nullptr, style, rect, parent, id);
    }
    // SB_CTL says that the handle is itself a scroll bar, not a window with bars along its edges.
    // The leading `::` is needed here and below, because the member of the same name hides the API
    // function.
    int GetScrollPos() const { return ::GetScrollPos(m_hWnd, SB_CTL); }
    // Answers the previous position, not the new one.
    int SetScrollPos(int pos, BOOL redraw = TRUE) { return ::SetScrollPos(m_hWnd, SB_CTL, pos, redraw); }
    void GetScrollRange(int* minPos, int* maxPos) const { ::GetScrollRange(m_hWnd, SB_CTL, minPos, maxPos); }
    void SetScrollRange(int minPos, int maxPos, BOOL redraw = TRUE)
    {
        ::SetScrollRange(m_hWnd, SB_CTL, minPos, maxPos, redraw);
    }
    void ShowScrollBar(BOOL show = TRUE) { ::ShowScrollBar(m_hWnd, SB_CTL, show); }
    BOOL EnableScrollBar(UINT arrows = ESB_ENABLE_BOTH) { return ::EnableScrollBar(m_hWnd, SB_CTL, arrows); }
    BOOL SetScrollInfo(LPSCROLLINFO info, BOOL redraw = TRUE)
    {
        return ::SetScrollInfo(m_hWnd, SB_CTL, info, redraw) != 0 ? TRUE : FALSE;
    }
    BOOL GetScrollInfo(LPSCROLLINFO info, UINT mask = SIF_ALL) const;
    int GetScrollLimit() const;
};

class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)
public:
    CListBox() = default;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create("LISTBOX", nullptr, style, rect, parent, id);
    }
    int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
    // -1 clears the selection and also answers LB_ERR (-1), so that answer is not a failure then.
    // The parent gets no LBN_SELCHANGE for a selection made by the program.
    int SetCurSel(int select) { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(select))); }
    // Positive when the item is selected, 0 when it is not, and LB_ERR (-1) for a bad index, so
    // test for > 0 rather than for nonzero.
    int GetSel(int index) const { return static_cast<int>(SendMessage(LB_GETSEL, static_cast<WPARAM>(index))); }
    int GetTopIndex() const { return static_cast<int>(SendMessage(LB_GETTOPINDEX)); }
    int SetTopIndex(int index) { return static_cast<int>(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(index))); }
    int GetCaretIndex() const { return static_cast<int>(SendMessage(LB_GETCARETINDEX)); }
    // In a sorted list the item lands where it sorts, not at the end; use the answered index for
    // SetItemData and the like.
    int AddString(LPCSTR item)
    {
        return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item)));
    }
    // An index of -1 appends. The list is not sorted, even if it has the sorting style.
    int InsertString(int index, LPCSTR item)
    {
        return static_cast<int>(
            SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
    }
    // Answers how many items are left. Later items move down by one, so a loop that deletes
    // several should run from the last index to the first.
    int DeleteString(UINT index) { return static_cast<int>(SendMessage(LB_DELETESTRING, index)); }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    // No buffer size is passed on: `buffer` must hold GetTextLen(index) + 1 characters, the last
    // for the terminating null.
    int GetText(int index, LPSTR buffer) const
    {
        return static_cast<int>(SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
    }
    void GetText(int index, CString& text) const;
    int GetTextLen(int index) const { return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index))); }
    // Matches the beginning of an item, ignoring case. The search starts after `startAfter` and
    // wraps round: with five items and 2 it tries 3, 4, 0, 1, 2. Pass -1 to search from the top.
    int FindString(int startAfter, LPCSTR item) const
    {
        return static_cast<int>(
            SendMessage(LB_FINDSTRING, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(item)));
    }
    int FindStringExact(int startAfter, LPCSTR item) const
    {
        return static_cast<int>(
            SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(item)));
    }
    // Searches by prefix as FindString does and selects the match; without one it answers LB_ERR
    // and the selection stays.
    int SelectString(int startAfter, LPCSTR item)
    {
        return static_cast<int>(
            SendMessage(LB_SELECTSTRING, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(item)));
    }
    // An error answers LB_ERR converted to DWORD_PTR, which cannot be told from a stored value of
    // -1.
    DWORD_PTR GetItemData(int index) const
    {
        return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index)));
    }
    int SetItemData(int index, DWORD_PTR data)
    {
        return static_cast<int>(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
    }
    int GetItemRect(int index, LPRECT rect) const
    {
        return static_cast<int>(
            SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
    }
    int GetItemHeight(int index) const
    {
        return static_cast<int>(SendMessage(LB_GETITEMHEIGHT, static_cast<WPARAM>(index)));
    }
    int SetItemHeight(int index, UINT height)
    {
        // The height goes in the low word of the parameter, so it must fit in 16 bits.
        return static_cast<int>(SendMessage(LB_SETITEMHEIGHT, static_cast<WPARAM>(index), MAKELPARAM(height, 0)));
    }
    // The item nearest `point`; `outside` tells whether the point lies beyond the items.
    UINT ItemFromPoint(CPoint point, BOOL& outside) const;
};

class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    CComboBox() = default;
    // `rect` holds the drop-down list as well as the face, whose height follows the font.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create("COMBOBOX", nullptr, style, rect, parent, id);
    }
    int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
    // Also -1 while the edit field holds text the user typed rather than picked from the list.
    int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
    // -1 removes the selection and empties the edit field as well.
    int SetCurSel(int select) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(select))); }
    int AddString(LPCSTR item)
    {
        return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item)));
    }
    int InsertString(int index, LPCSTR item)
    {
        return static_cast<int>(
            SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
    }
    int DeleteString(UINT index) { return static_cast<int>(SendMessage(CB_DELETESTRING, index)); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    // As with a list box, the caller provides GetLBTextLen(index) + 1 characters; the control is
    // not told the buffer's size.
    int GetLBText(int index, LPSTR buffer) const
    {
        return static_cast<int>(
            SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
    }
    void GetLBText(int index, CString& text) const;
    int GetLBTextLen(int index) const
    {
        return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index)));
    }
    int FindString(int startAfter, LPCSTR item) const
    {
        return static_cast<int>(
            SendMessage(CB_FINDSTRING, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(item)));
    }
    int FindStringExact(int startAfter, LPCSTR item) const
    {
        return static_cast<int>(
            SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(item)));
    }
    // A match also replaces the text in the edit field; with no match both selection and text
    // stay.
    int SelectString(int startAfter, LPCSTR item)
    {
        return static_cast<int>(
            SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(item)));
    }
    DWORD_PTR GetItemData(int index) const
    {
        return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
    }
    int SetItemData(int index, DWORD_PTR data)
    {
        return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
    }
    void ShowDropDown(BOOL show = TRUE) { SendMessage(CB_SHOWDROPDOWN, static_cast<WPARAM>(show)); }
    BOOL GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }
    int GetDroppedWidth() const { return static_cast<int>(SendMessage(CB_GETDROPPEDWIDTH)); }
    // Sets a minimum in pixels for the list; it does not become narrower than the combo box
    // itself.
    int SetDroppedWidth(UINT width) { return static_cast<int>(SendMessage(CB_SETDROPPEDWIDTH, width)); }
};
