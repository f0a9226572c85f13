// Wrappers of the common controls. Creating one makes sure the common controls are registered
// first, as the framework does before the first common control of a program is made.
#pragma once

#include <utility>

#include "afxwin.h"
#include "commctrl.h"

// Owns its image list: the list is destroyed once, by DeleteImageList or the destructor.
class CImageList : public CObject {
    // DECLARE_DYNAMIC gives the class type tests such as IsKindOf and DYNAMIC_DOWNCAST but
    // declares no CreateObject; the control classes below use the same macro.
    DECLARE_DYNAMIC(CImageList)
public:
    CImageList() = default;
    // Two wrappers holding one handle would each destroy the same list, so copying is ruled out;
    // Detach and Attach are the way to move a list between wrappers.
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;
    ~CImageList() override { DeleteImageList(); }

    // Null while the wrapper has no list. The drawing and editing calls below pass it on as it is,
    // without a check of their own.
    HIMAGELIST m_hImageList{nullptr};
    // Lends the handle and keeps the ownership: code that takes it this way must not destroy it.
    // Detach is the call that gives the list away.
    operator HIMAGELIST() const { return m_hImageList; }
    // Reads a member, so it needs a real object. The SetImageList methods below therefore test
    // their CImageList pointer before they call it.
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }

    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    BOOL DeleteImageList();
    BOOL Attach(HIMAGELIST list);
    // Hands the list to the caller, who must now destroy it. The member becomes null in the same
    // step, so the destructor no longer reaches that list.
    HIMAGELIST Detach() { return std::exchange(m_hImageList, nullptr); }

    int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
    // Index -1 makes ImageList_ReplaceIcon append instead of replace; the answer is the new
    // image's index, or -1 when it fails.
    int Add(HICON icon) { return ImageList_ReplaceIcon(m_hImageList, -1, icon); }
    int Replace(int index, HICON icon) { return ImageList_ReplaceIcon(m_hImageList, index, icon); }
    BOOL Remove(int index) { return ImageList_Remove(m_hImageList, index); }
    COLORREF SetBkColor(COLORREF color) { return ImageList_SetBkColor(m_hImageList, color); }
    COLORREF GetBkColor() const { return ImageList_GetBkColor(m_hImageList); }
    // A null `dc` is passed on as a null HDC rather than dereferenced.
    BOOL Draw(CDC* dc, int index, POINT at, UINT style)
    {
        return ImageList_Draw(m_hImageList, index, dc ? dc->m_hDC : nullptr, at.x, at.y, style);
    }
};

// The wrapper holds no slider state of its own: position, range, ticks and selection live in the
// control, and each accessor is a message to it. The window must therefore exist before these
// methods mean anything.
class CSliderCtrl : public CWnd {
    DECLARE_DYNAMIC(CSliderCtrl)
public:
    CSliderCtrl() = default;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int GetPos() const { return static_cast<int>(SendMessage(TBM_GETPOS)); }
    // The TRUE in wParam asks for a repaint at once, whereas the range setters below leave the
    // repaint to their `redraw` argument, FALSE by default.
    void SetPos(int pos) { SendMessage(TBM_SETPOS, TRUE, pos); }
    int GetRangeMin() const { return static_cast<int>(SendMessage(TBM_GETRANGEMIN)); }
    int GetRangeMax() const { return static_cast<int>(SendMessage(TBM_GETRANGEMAX)); }
    void GetRange(int& min, int& max) const
    {
        min = GetRangeMin();
        max = GetRangeMax();
    }
    // The redraw flag goes in wParam and the value in lParam. Swapping them would still compile,
    // since both are plain integers.
    void SetRangeMin(int min, BOOL redraw = FALSE) { SendMessage(TBM_SETRANGEMIN, static_cast<WPARAM>(redraw), min); }
    void SetRangeMax(int max, BOOL redraw = FALSE) { SendMessage(TBM_SETRANGEMAX, static_cast<WPARAM>(redraw), max); }
    // Both ends with the same redraw flag, the minimum first.
    void SetRange(int min, int max, BOOL redraw = FALSE)
    {
        // One message per end keeps the full int width. The combined TBM_SETRANGE packs both ends
        // into 16-bit words, where a maximum of 100000 would not fit.
        SetRangeMin(min, redraw);
        SetRangeMax(max, redraw);
    }
    void SetTicFreq(int freq) { SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(freq)); }
    BOOL SetTic(int pos) { return static_cast<BOOL>(SendMessage(TBM_SETTIC, 0, pos)); }
    void ClearTics(BOOL redraw = FALSE) { SendMessage(TBM_CLEARTICS, static_cast<WPARAM>(redraw)); }
    UINT GetNumTics() const { return static_cast<UINT>(SendMessage(TBM_GETNUMTICS)); }
    int GetLineSize() const { return static_cast<int>(SendMessage(TBM_GETLINESIZE)); }
    // Answers the previous line size, so a caller can put it back later; SetPageSize works the
    // same way.
    int SetLineSize(int size) { return static_cast<int>(SendMessage(TBM_SETLINESIZE, 0, size)); }
    int GetPageSize() const { return static_cast<int>(SendMessage(TBM_GETPAGESIZE)); }
    int SetPageSize(int size) { return static_cast<int>(SendMessage(TBM_SETPAGESIZE, 0, size)); }
    // The selection is stored without a repaint; it shows at the next paint.
    void SetSelection(int start, int end)
    {
        SendMessage(TBM_SETSELSTART, FALSE, start);
        SendMessage(TBM_SETSELEND, FALSE, end);
    }
    void GetSelection(int& start, int& end) const
    {
        start = static_cast<int>(SendMessage(TBM_GETSELSTART));
        end = static_cast<int>(SendMessage(TBM_GETSELEND));
    }
    void ClearSel(BOOL redraw = FALSE) { SendMessage(TBM_CLEARSEL, static_cast<WPARAM>(redraw)); }
    // The control writes the result through the pointer carried in lParam, so `rect` must point to
    // a real RECT. Nothing is answered to tell whether it was filled.
    void GetChannelRect(LPRECT rect) const { SendMessage(TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(rect)); }
    void GetThumbRect(LPRECT rect) const { SendMessage(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(rect)); }
};

class CProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    CProgressCtrl() = default;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // The 16-bit range; SetRange32 takes the full width.
    void SetRange(short lower, short upper)
    {
        // The lower end goes in the low word and the upper in the high word. The casts to WORD
        // keep a negative number's 16-bit pattern: SetRange(-10, 100) packs 0xFFF6 and 0x0064 into
        // 0x0064FFF6.
        SendMessage(PBM_SETRANGE, 0, MAKELPARAM(static_cast<WORD>(lower), static_cast<WORD>(upper)));
    }
    // Each end has a whole parameter to itself here, so neither is cut to 16 bits.
    void SetRange32(int lower, int upper) { SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(lower), upper); }
    void GetRange(int& lower, int& upper) const
    {
        PBRANGE range;
        // The control fills `range` during this call. The message's own result carries just one
        // end, so it is ignored and both ends are read from the structure.
        SendMessage(PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
        lower = range.iLow;
        upper = range.iHigh;
    }
    int GetPos() const { return static_cast<int>(SendMessage(PBM_GETPOS)); }
    // Each of these answers the previous position.
    int SetPos(int pos) { return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(pos))); }
    // `delta` may be negative to move back; the cast to WPARAM keeps its low 32 bits unchanged.
    int OffsetPos(int delta) { return static_cast<int>(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(delta))); }
    // Moves by the increment that SetStep stored in the control.
    int StepIt() { return static_cast<int>(SendMessage(PBM_STEPIT)); }
    // Answers the previous step.
    int SetStep(int step) { return static_cast<int>(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(step))); }
};

class CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    CSpinButtonCtrl() = default;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Answers the previous buddy.
    CWnd* SetBuddy(CWnd* buddy)
    {
        // A null `buddy` is sent as a null window handle. The answer comes from CWnd::FromHandle
        // and may be a temporary wrapper, which idle processing frees, so use it at once and do
        // not store it.
        return CWnd::FromHandle(reinterpret_cast<HWND>(
            SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy != nullptr ? buddy->m_hWnd : nullptr))));
    }
    CWnd* GetBuddy() const { return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY))); }
    // The up arrow goes towards `upper`, which may be below `lower`.
    void SetRange(short lower, short upper)
    {
        // The words are the reverse of the progress bar's: the upper end is low and the lower end
        // is high. SetRange(0, 100) sends 0x00000064, and SetRange(100, 0), which counts down on
        // the up arrow, sends 0x00640000.
        SendMessage(UDM_SETRANGE, 0, MAKELONG(static_cast<WORD>(upper), static_cast<WORD>(lower)));
    }
    void SetRange32(int lower, int upper) { SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(lower), upper); }
    void GetRange(int& lower, int& upper) const
    {
        // Undoes the packing of SetRange. Each word passes through short to recover its sign, so
        // 0xFFF6 reads as -10 and not 65526. The answer has 16 bits per end, so a wider range
        // given to SetRange32 cannot be read back here.
        auto range = static_cast<DWORD>(SendMessage(UDM_GETRANGE));
        lower = static_cast<short>(HIWORD(range));
        upper = static_cast<short>(LOWORD(range));
    }
    // Answers the previous position.
    int SetPos(int pos) { return static_cast<int>(SendMessage(UDM_SETPOS, 0, MAKELONG(static_cast<WORD>(pos), 0))); }
    // The position in the low word; the high word is non-zero when the buddy holds no number.
    int GetPos() const { return static_cast<int>(SendMessage(UDM_GETPOS)); }
    // 10 or 16; answers the previous base, or 0 when `base` is neither.
    int SetBase(int base) { return static_cast<int>(SendMessage(UDM_SETBASE, static_cast<WPARAM>(base))); }
    UINT GetBase() const { return static_cast<UINT>(SendMessage(UDM_GETBASE)); }
};

class CTreeCtrl : public CWnd {
    DECLARE_DYNAMIC(CTreeCtrl)
public:
    CTreeCtrl() = default;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // The caller fills in the parent, the place among its children and an item whose mask names
    // the valid fields. The answer is the new item's handle, null on failure.
    HTREEITEM InsertItem(LPTVINSERTSTRUCT insert)
    {
        return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(insert)));
    }
    HTREEITEM InsertItem(LPCSTR text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
                         HTREEITEM after = TVI_LAST);
    // Literal zeros for the second and third arguments, as in InsertItem(text, 0, 0), choose the
    // overload with image numbers, because 0 is an int first and a null pointer second.
    HTREEITEM InsertItem(LPCSTR text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST)
    {
        // The mask names the text alone, so the zeros for images, state and data are placeholders
        // and not values to store.
        return InsertItem(TVIF_TEXT, text, 0, 0, 0, 0, 0, parent, after);
    }
    HTREEITEM InsertItem(UINT mask, LPCSTR text, int image, int selectedImage, UINT state, UINT stateMask,
                         LPARAM param, HTREEITEM parent, HTREEITEM after);
    // An item's descendants go with it, so any handle kept to one of them is dead as well.
    // DeleteAllItems relies on this by deleting from TVI_ROOT.
    BOOL DeleteItem(HTREEITEM item) { return static_cast<BOOL>(SendMessage(TVM_DELETEITEM, 0, Handle(item))); }
    BOOL DeleteAllItems() { return DeleteItem(TVI_ROOT); }
    BOOL Expand(HTREEITEM item, UINT code) { return static_cast<BOOL>(SendMessage(TVM_EXPAND, code, Handle(item))); }
    UINT GetCount() const { return static_cast<UINT>(SendMessage(TVM_GETCOUNT)); }
    UINT GetIndent() const { return static_cast<UINT>(SendMessage(TVM_GETINDENT)); }
    void SetIndent(UINT indent) { SendMessage(TVM_SETINDENT, indent); }
    UINT GetVisibleCount() const { return static_cast<UINT>(SendMessage(TVM_GETVISIBLECOUNT)); }
    // The previous list's handle: the tree keeps no CImageList of its own to answer with.
    HIMAGELIST SetImageList(CImageList* list, int which)
    {
        // The tree receives the bare handle, while CImageList's destructor destroys the list; the
        // CImageList must therefore outlive the tree's use of it. A null `list` sends a null
        // handle, which takes the images away.
        return reinterpret_cast<HIMAGELIST>(
            SendMessage(TVM_SETIMAGELIST, static_cast<WPARAM>(which),
                        reinterpret_cast<LPARAM>(list != nullptr ? list->GetSafeHandle() : nullptr)));
    }
    HIMAGELIST GetImageList(int which) const
    {
        return reinterpret_cast<HIMAGELIST>(SendMessage(TVM_GETIMAGELIST, static_cast<WPARAM>(which)));
    }

    // The single route for all the walks below: the relation goes in wParam and the starting item
    // in lParam, and null means there is no such item.
    HTREEITEM GetNextItem(HTREEITEM item, UINT code) const
    {
        return reinterpret_cast<HTREEITEM>(SendMessage(TVM_GETNEXTITEM, code, Handle(item)));
    }
    // The root, first-visible, selection and drop-highlight queries have no starting item, hence
    // the null.
    HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
    HTREEITEM GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }
    // GetChildItem followed by this until null visits an item's direct children. When deleting
    // along the way, fetch the next sibling first, since the deleted handle can no longer be
    // asked.
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }
    HTREEITEM GetPrevSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PREVIOUS); }
    HTREEITEM GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }
    HTREEITEM GetFirstVisibleItem() const { return GetNextItem(nullptr, TVGN_FIRSTVISIBLE); }
    HTREEITEM GetNextVisibleItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXTVISIBLE); }
    HTREEITEM GetPrevVisibleItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PREVIOUSVISIBLE); }
    HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
    HTREEITEM GetDropHilightItem() const { return GetNextItem(nullptr, TVGN_DROPHILITE); }
    // One message with three effects, chosen by `code`: TVGN_CARET moves the selection,
    // TVGN_DROPHILITE changes only the drop highlight, and TVGN_FIRSTVISIBLE scrolls the item
    // towards the top.
    BOOL Select(HTREEITEM item, UINT code) { return static_cast<BOOL>(SendMessage(TVM_SELECTITEM, code, Handle(item))); }
    BOOL SelectItem(HTREEITEM item) { return Select(item, TVGN_CARET); }
    BOOL SelectDropTarget(HTREEITEM item) { return Select(item, TVGN_DROPHILITE); }
    BOOL SelectSetFirstVisible(HTREEITEM item) { return Select(item, TVGN_FIRSTVISIBLE); }
    BOOL EnsureVisible(HTREEITEM item) { return static_cast<BOOL>(SendMessage(TVM_ENSUREVISIBLE, 0, Handle(item))); }

    // Set `hItem` and `mask` before the call; for text, also supply a buffer and its size, because
    // the control writes through the pointer.
    BOOL GetItem(TVITEM* item) const { return static_cast<BOOL>(SendMessage(TVM_GETITEM, 0, reinterpret_cast<LPARAM>(item))); }
    BOOL SetItem(TVITEM* item) { return static_cast<BOOL>(SendMessage(TVM_SETITEM, 0, reinterpret_cast<LPARAM>(item))); }
    BOOL SetItem(HTREEITEM item, UINT mask, LPCSTR text, int image, int selectedImage, UINT state, UINT stateMask,
                 LPARAM param);
    CString GetItemText(HTREEITEM item) const;
    BOOL SetItemText(HTREEITEM item, LPCSTR text) { return SetItem(item, TVIF_TEXT, text, 0, 0, 0, 0, 0); }
    BOOL GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
    BOOL SetItemImage(HTREEITEM item, int image, int selectedImage)
    {
        // Both mask bits are set together, so the normal and the selected picture change in one
        // call; to keep one of them, read it first with GetItemImage.
        return SetItem(item, TVIF_IMAGE | TVIF_SELECTEDIMAGE, nullptr, image, selectedImage, 0, 0, 0);
    }
    UINT GetItemState(HTREEITEM item, UINT stateMask) const;
    BOOL SetItemState(HTREEITEM item, UINT state, UINT stateMask)
    {
        // Only the bits in `stateMask` change. Passing TVIS_BOLD for both arguments makes the item
        // bold; a state of 0 with the same mask makes it plain and leaves its other bits alone.
        return SetItem(item, TVIF_STATE, nullptr, 0, 0, state, stateMask, 0);
    }
    DWORD_PTR GetItemData(HTREEITEM item) const;
    BOOL SetItemData(HTREEITEM item, DWORD_PTR data)
    {
        // LPARAM is as wide as a pointer, so a pointer survives the trip. The tree just stores the
        // number: whatever it points to stays the caller's to free.
        return SetItem(item, TVIF_PARAM, nullptr, 0, 0, 0, 0, static_cast<LPARAM>(data));
    }
    // Looks for an actual first child. An item merely marked as having children, through its
    // cChildren field, answers FALSE until one is inserted.
    BOOL ItemHasChildren(HTREEITEM item) const { return GetChildItem(item) != nullptr; }
    BOOL GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const;
    HTREEITEM HitTest(POINT pt, UINT* flags = nullptr) const;

    // The edit field of the label being edited, null when none is.
    HWND EditLabel(HTREEITEM item) { return reinterpret_cast<HWND>(SendMessage(TVM_EDITLABEL, 0, Handle(item))); }
    HWND GetEditControl() const { return reinterpret_cast<HWND>(SendMessage(TVM_GETEDITCONTROL)); }
    // TRUE drops what the user typed; FALSE ends the editing without cancelling it.
    BOOL EndEditLabelNow(BOOL cancel) { return static_cast<BOOL>(SendMessage(TVM_ENDEDITLABELNOW, cancel)); }

private:
    // Gives handles the form lParam needs. Null becomes 0, and special values such as TVI_ROOT
    // pass through unchanged.
    static LPARAM Handle(HTREEITEM item) { return reinterpret_cast<LPARAM>(item); }
};

// Items are named by index here, not by a lasting handle as in the tree, so an index kept across
// an insertion, deletion or sort may name another item.
class CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)
public:
    CListCtrl() = default;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // The control uses the list and does not own it; answers the list it used before.
    HIMAGELIST SetImageList(CImageList* list, int type)
    {
        // As with the tree, the CImageList must stay alive while the control uses its handle, and
        // a null `list` sends a null handle.
        return reinterpret_cast<HIMAGELIST>(
            SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(type),
                        reinterpret_cast<LPARAM>(list ? list->GetSafeHandle() : nullptr)));
    }
    HIMAGELIST GetImageList(int type) const
    {
        return reinterpret_cast<HIMAGELIST>(SendMessage(LVM_GETIMAGELIST, static_cast<WPARAM>(type)));
    }
    int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
    int InsertColumn(int index, const LVCOLUMN* column)
    {
        return static_cast<int>(SendMessage(LVM_INSERTCOLUMN, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(column)));
    }
    int InsertColumn(int index, LPCSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    BOOL DeleteColumn(int index) { return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(index))); }
    int GetColumnWidth(int index) const { return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(index))); }
    BOOL SetColumnWidth(int index, int width)
    {
        // The width travels in the low word alone, so it must fit 16 bits: 120 is sent as
        // 0x00000078, and the automatic width -1 as 0x0000FFFF.
        return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(index), MAKELPARAM(width, 0)));
    }
    // Answers the index at which the item was really placed, which in a sorted list can differ
    // from the one asked for, or -1 on failure. Use the answer for later calls about the item.
    int InsertItem(const LVITEM* item) { return static_cast<int>(SendMessage(LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(item))); }
    int InsertItem(int index, LPCSTR text);
    int InsertItem(int index, LPCSTR text, int image);
    BOOL SetItem(const LVITEM* item) { return static_cast<BOOL>(SendMessage(LVM_SETITEM, 0, reinterpret_cast<LPARAM>(item))); }
    BOOL SetItem(int item, int subItem, UINT mask, LPCSTR text, int image, UINT state, UINT stateMask, LPARAM lParam);
    BOOL GetItem(LVITEM* item) const { return static_cast<BOOL>(SendMessage(LVM_GETITEM, 0, reinterpret_cast<LPARAM>(item))); }
    CString GetItemText(int item, int subItem) const;
    BOOL SetItemText(int item, int subItem, LPCSTR text);
    UINT GetItemState(int item, UINT mask) const
    {
        // Bits outside `mask` are not reported, so test the result against the same bits that were
        // asked for.
        return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(item), static_cast<LPARAM>(mask)));
    }
    BOOL SetItemState(int item, UINT state, UINT mask);
    int GetNextItem(int item, int flags) const
    {
        // The search starts after `item`, and -1 starts it at the beginning; -1 is also the answer
        // when nothing matches. Feeding each answer back in with LVNI_SELECTED therefore walks the
        // whole selection.
        return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(item), static_cast<LPARAM>(flags)));
    }
    UINT GetSelectedCount() const { return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT)); }
    // Later items move down by one. Deleting 2 and then 5 removes the items first numbered 2 and
    // 6, so delete several from the highest index down.
    BOOL DeleteItem(int item) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(item))); }
    BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
    BOOL GetItemRect(int item, LPRECT rect, UINT code) const
    {
        // The test must come first, because `rect` is written to before the control sees it.
        if (rect == nullptr)
            return FALSE;
        // LVM_GETITEMRECT reads which part of the item is wanted, such as LVIR_BOUNDS or
        // LVIR_LABEL, from `left`, then overwrites the rectangle with the result. The code must
        // therefore be stored before the message is sent.
        rect->left = static_cast<LONG>(code);
        return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(rect)));
    }
    // `info->pt` is the input, in the control's client coordinates; the control fills in the flags
    // and the item. The answer is the item's index, or -1 when the point is on none.
    int HitTest(LVHITTESTINFO* info) const { return static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(info))); }
    BOOL EnsureVisible(int item, BOOL partialOK)
    {
        // With `partialOK` TRUE, an item already partly in view counts as visible and causes no
        // scrolling.
        return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(item), partialOK));
    }
    int GetTopIndex() const { return static_cast<int>(SendMessage(LVM_GETTOPINDEX)); }
    // Counts the rows that fit completely. In a report view with top index 20 and 10 per page,
    // rows 20 to 29 are in full view, limited by GetItemCount() - 1 near the end.
    int GetCountPerPage() const { return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE)); }
};
