// The common-control wrappers.
#include "afxcmn.h"

#include <cstring>
#include <vector>

// Wraps image lists and the common controls behind member functions that build the structures and
// messages the controls expect. The Create functions for windows register the control classes
// before making the window. Most tree and list calls fill a structure whose mask says which fields
// count, then hand it to the overload that takes the structure; others send a message directly.
// Text is read with a buffer that grows and a repeated request.
IMPLEMENT_DYNAMIC(CImageList, CObject)

namespace {

// The common controls are registered before the first of them is made.
BOOL CreateCommonControl(CWnd& control, LPCSTR className, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // Window creation fails for a class that is not registered, so this must come first. Repeating
    // it for later controls does no harm.
    InitCommonControls();
    return control.CWnd::Create(className, nullptr, style, rect, parent, id);
}

}  // namespace

IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow)
{
    // A failed creation gives a null list, which Attach turns into FALSE.
    return Attach(ImageList_Create(cx, cy, flags, initial, grow));
}

// The object must be empty, because the handle it held would otherwise be overwritten and never
// destroyed. A null list is refused and leaves the object empty.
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
    // The handle is detached before it is destroyed, so the object does not go on holding a dead
    // one. With no list held, the function returns FALSE earlier.
    return ImageList_Destroy(Detach());
}

BOOL CSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateCommonControl(*this, TRACKBAR_CLASS, style, rect, parent, id);
}

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

BOOL CProgressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateCommonControl(*this, PROGRESS_CLASS, style, rect, parent, id);
}

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

BOOL CSpinButtonCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateCommonControl(*this, UPDOWN_CLASS, style, rect, parent, id);
}

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

BOOL CTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateCommonControl(*this, WC_TREEVIEW, style, rect, parent, id);
}

HTREEITEM CTreeCtrl::InsertItem(LPCSTR text, int image, int selectedImage, HTREEITEM parent, HTREEITEM after)
{
    // The zeros for state, state mask and parameter are placeholders: their bits are missing from
    // the mask, so the control ignores them.
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, text, image, selectedImage, 0, 0, 0, parent, after);
}

HTREEITEM CTreeCtrl::InsertItem(UINT mask, LPCSTR text, int image, int selectedImage, UINT state, UINT stateMask,
                                LPARAM param, HTREEITEM parent, HTREEITEM after)
{
    TVINSERTSTRUCT insert;
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = mask;
    // The structure serves reading as well as writing, hence its non-const pointer. An insert only
    // reads the text, so casting const away does not let the caller's string be changed.
    insert.item.pszText = const_cast<LPSTR>(text);
    insert.item.iImage = image;
    insert.item.iSelectedImage = selectedImage;
    insert.item.state = state;
    insert.item.stateMask = stateMask;
    insert.item.lParam = param;
    return InsertItem(&insert);
}

// Only fields named in mask change. With TVIF_IMAGE alone, the text may be null and the label
// stays as it was.
BOOL CTreeCtrl::SetItem(HTREEITEM item, UINT mask, LPCSTR text, int image, int selectedImage, UINT state,
                        UINT stateMask, LPARAM param)
{
    TVITEM tv;
    tv.hItem = item;
    tv.mask = mask;
    tv.pszText = const_cast<LPSTR>(text);
    tv.iImage = image;
    tv.iSelectedImage = selectedImage;
    tv.state = state;
    tv.stateMask = stateMask;
    tv.lParam = param;
    return SetItem(&tv);
}

// Asks with a buffer that doubles until the text fits, as labels have no length limit.
CString CTreeCtrl::GetItemText(HTREEITEM item) const
{
    CString text;
    // A label of 300 characters comes back cut to 255 in the first round; that equals size - 1, so
    // it is asked for again with 512 and then returned. A label of exactly 255 looks the same as a
    // cut one and also costs a second round.
    for (int size = 256;; size *= 2) {
        TVITEM tv;
        tv.hItem = item;
        tv.mask = TVIF_TEXT;
        tv.pszText = text.GetBuffer(size);
        tv.cchTextMax = size;
        BOOL ok = GetItem(&tv);
        // A failed request may have written nothing. Without this terminator, ReleaseBuffer would
        // measure whatever bytes the buffer held.
        if (!ok)
            tv.pszText[0] = '\0';
        text.ReleaseBuffer();
        if (!ok || text.GetLength() < size - 1)
            return text;
    }
}

// On failure both outputs keep the values the caller gave them.
BOOL CTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const
{
    TVITEM tv;
    tv.hItem = item;
    tv.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    if (!GetItem(&tv))
        return FALSE;
    image = tv.iImage;
    selectedImage = tv.iSelectedImage;
    return TRUE;
}

UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT stateMask) const
{
    TVITEM tv;
    tv.hItem = item;
    tv.mask = TVIF_STATE;
    tv.stateMask = stateMask;
    // The answer may carry state bits that were not asked for, so it is masked again. Zero means
    // either that none of the bits is set or that the request failed.
    return GetItem(&tv) ? tv.state & stateMask : 0;
}

// A failed request also gives 0, so stored data of 0 cannot be told from a missing item.
DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const
{
    TVITEM tv;
    tv.hItem = item;
    tv.mask = TVIF_PARAM;
    return GetItem(&tv) ? static_cast<DWORD_PTR>(tv.lParam) : 0;
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const
{
    if (rect == nullptr)
        return FALSE;
    // TVM_GETITEMRECT takes the item's handle from the start of the same memory it later fills
    // with the rectangle. Copying bytes avoids writing a handle through a pointer of the wrong
    // type; a handle of 8 bytes covers left and top.
    std::memcpy(static_cast<void*>(rect), &item, sizeof item);
    return static_cast<BOOL>(SendMessage(TVM_GETITEMRECT, static_cast<WPARAM>(textOnly), reinterpret_cast<LPARAM>(rect)));
}

// Returns null when no item lies at the point. The flags then still tell where the point fell, for
// callers that pass a place for them.
HTREEITEM CTreeCtrl::HitTest(POINT pt, UINT* flags) const
{
    TVHITTESTINFO info;
    info.pt = pt;
    auto item = reinterpret_cast<HTREEITEM>(SendMessage(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    if (flags != nullptr)
        *flags = info.flags;
    return item;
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
    // Here and for subItem, -1 means not given: the mask bit stays out and the control uses its
    // own default. A width of 80 with subItem -1 sends text, format and width only.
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

// As with the tree, mask decides which arguments take effect; item and subItem choose the cell and
// need no bit.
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
    // The buffer starts zeroed, so a request that fails with length 0 and writes nothing yields an
    // empty string.
    std::vector<char> buffer(256);
    for (;;) {
        cell.pszText = buffer.data();
        cell.cchTextMax = static_cast<int>(buffer.size());
        auto length = static_cast<std::size_t>(
            SendMessage(LVM_GETITEMTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&cell)));
        // The returned length leaves out the terminator. In 256 bytes, 254 characters are
        // accepted, while 255 fill the buffer and might be cut, so the size doubles and the text
        // is read again.
        if (length + 1 < buffer.size())
            return CString(buffer.data());
        buffer.resize(buffer.size() * 2);
    }
}

// The row travels in the message's first parameter, so the structure carries only the column and
// the text.
BOOL CListCtrl::SetItemText(int item, int subItem, LPCSTR text)
{
    LVITEM cell;
    cell.iSubItem = subItem;
    cell.pszText = const_cast<LPSTR>(text);
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&cell)));
}

// Only bits set in mask change, and the rest of the row's state stays. Under the Windows API, an
// item of -1 applies the change to all rows.
BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask)
{
    LVITEM row;
    row.state = state;
    row.stateMask = mask;
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&row)));
}
