// The common-control wrappers.
#include "afxcmn.h"

#include <vector>

IMPLEMENT_DYNAMIC(CImageList, CObject)
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow)
{
    return Attach(ImageList_Create(cx, cy, flags, initial, grow));
}

BOOL CImageList::Attach(HIMAGELIST list)
{
    ASSERT(m_hImageList == nullptr);
    if (list == nullptr)
        return FALSE;
    m_hImageList = list;
    return TRUE;
}

BOOL CImageList::DeleteImageList()
{
    if (m_hImageList == nullptr)
        return FALSE;
    return ImageList_Destroy(Detach());
}

BOOL CSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    InitCommonControls();
    return CWnd::Create(TRACKBAR_CLASS, nullptr, style, rect, parent, id);
}

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    InitCommonControls();
    return CWnd::Create(WC_LISTVIEW, nullptr, style, rect, parent, id);
}

int CListCtrl::InsertColumn(int index, LPCSTR heading, int format, int width, int subItem)
{
    LVCOLUMN column;
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.pszText = const_cast<LPSTR>(heading);
    column.fmt = format;
    if (width != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = width;
    }
    if (subItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = subItem;
    }
    return InsertColumn(index, &column);
}

int CListCtrl::InsertItem(int index, LPCSTR text)
{
    LVITEM item;
    item.mask = LVIF_TEXT;
    item.iItem = index;
    item.pszText = const_cast<LPSTR>(text);
    return InsertItem(&item);
}

int CListCtrl::InsertItem(int index, LPCSTR text, int image)
{
    LVITEM item;
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = index;
    item.pszText = const_cast<LPSTR>(text);
    item.iImage = image;
    return InsertItem(&item);
}

BOOL CListCtrl::SetItem(int item, int subItem, UINT mask, LPCSTR text, int image, UINT state, UINT stateMask,
                        LPARAM lParam)
{
    LVITEM row;
    row.mask = mask;
    row.iItem = item;
    row.iSubItem = subItem;
    row.pszText = const_cast<LPSTR>(text);
    row.iImage = image;
    row.state = state;
    row.stateMask = stateMask;
    row.lParam = lParam;
    return SetItem(&row);
}

// The text is read into a buffer that doubles until it holds the whole of it.
CString CListCtrl::GetItemText(int item, int subItem) const
{
    LVITEM cell;
    cell.iSubItem = subItem;
    std::vector<char> buffer(256);
    for (;;) {
        cell.pszText = buffer.data();
        cell.cchTextMax = static_cast<int>(buffer.size());
        auto length = static_cast<std::size_t>(
            SendMessage(LVM_GETITEMTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&cell)));
        if (length + 1 < buffer.size())
            return CString(buffer.data());
        buffer.resize(buffer.size() * 2);
    }
}

BOOL CListCtrl::SetItemText(int item, int subItem, LPCSTR text)
{
    LVITEM cell;
    cell.iSubItem = subItem;
    cell.pszText = const_cast<LPSTR>(text);
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&cell)));
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask)
{
    LVITEM row;
    row.state = state;
    row.stateMask = mask;
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&row)));
}
