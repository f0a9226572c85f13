// The control wrappers' calls that take more than a line.
#include "afxwin.h"

// Holds the calls on the standard controls that need more than one message or must unpack the
// answer. List and combo boxes share one text reader and differ only in the messages they give it.
// Results come back through reference parameters or a plain number, with empty text or 0 where a
// text or scroll request fails.
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)

namespace {

// An item's text through the box's length and text messages.
void ReadItemText(const CWnd& box, UINT lengthMessage, UINT textMessage, int index, CString& text)
{
    auto item = static_cast<WPARAM>(index);
    // The text message carries no buffer size, so the length must be known first. An error answer
    // is negative and is treated like an empty item.
    int length = static_cast<int>(box.SendMessage(lengthMessage, item));
    if (length <= 0) {
        text.Empty();
        return;
    }
    box.SendMessage(textMessage, item, reinterpret_cast<LPARAM>(text.GetBuffer(length)));
    text.ReleaseBuffer();
}

}  // namespace

void CEdit::GetSel(int& start, int& end) const
{
    // The ends are taken through pointers because the packed return value has just 16 bits for
    // each of them.
    DWORD first = 0;
    DWORD last = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
    start = static_cast<int>(first);
    end = static_cast<int>(last);
}

// A start of 0 with an end of -1 selects the whole text. Selecting does not bring the caret into
// view, so that takes a second message.
void CEdit::SetSel(int start, int end, BOOL noScroll)
{
    SendMessage(EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
    if (!noScroll)
        SendMessage(EM_SCROLLCARET);
}

BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO info, UINT mask) const
{
    info->cbSize = sizeof(SCROLLINFO);
    info->fMask = mask;
    return ::GetScrollInfo(m_hWnd, SB_CTL, info);
}

int CScrollBar::GetScrollLimit() const
{
    SCROLLINFO info;
    if (!GetScrollInfo(&info, SIF_RANGE | SIF_PAGE))
        return 0;
    // The last position is where the page's end meets the range's end: a maximum of 99 with a page
    // of 10 gives 90. A zero page is handled apart because nPage is unsigned and would wrap. A
    // page larger than the range gives the minimum.
    int page = info.nPage > 0 ? static_cast<int>(info.nPage) - 1 : 0;
    return info.nMax - page > info.nMin ? info.nMax - page : info.nMin;
}

void CListBox::GetText(int index, CString& text) const { ReadItemText(*this, LB_GETTEXTLEN, LB_GETTEXT, index, text); }

UINT CListBox::ItemFromPoint(CPoint point, BOOL& outside) const
{
    auto answer = static_cast<DWORD>(SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y)));
    // The answer packs the nearest item's index in the low word and a nonzero high word when the
    // point is outside the client area.
    outside = HIWORD(answer) != 0 ? TRUE : FALSE;
    return LOWORD(answer);
}

void CComboBox::GetLBText(int index, CString& text) const
{
    ReadItemText(*this, CB_GETLBTEXTLEN, CB_GETLBTEXT, index, text);
}
