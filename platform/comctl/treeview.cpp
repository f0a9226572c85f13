// The tree view's window procedure, its notifications, what shows in the view, and the TVM_
// messages. Only the rows in view are measured and drawn, and positions are found from the
// rows each item keeps, so the cost of a step does not grow with the items.
#include "comctl/treeview.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "comctl/treeview_control.h"
#include "user/controls/control_class.h"

namespace comctl {

namespace treeview {

namespace {

// These values stand where a handle is expected but name no item, so InsertItem must not look them
// up in the tree.
bool IsInsertCode(HTREEITEM h) { return h == TVI_ROOT || h == TVI_FIRST || h == TVI_LAST || h == TVI_SORT; }

}  // namespace

// Measuring at once gives the row height and the scroll bars their values before the first message
// that depends on them.
TreeViewControl::TreeViewControl(HWND hwnd, const CREATESTRUCTA&) : Control(hwnd) { Remeasure(); }

// A snapshot for one calculation: it holds the scroll offset of the moment, so it has to be taken
// again after SetScrollX. Without an image list the image size keeps its defaults.
Metrics TreeViewControl::CurrentMetrics() const
{
    Metrics m;
    m.indent = m_indent;
    m.itemHeight = m_itemHeight;
    m.style = Style();
    m.scrollX = m_scrollX;
    if (m_images != nullptr)
        ImageList_GetIconSize(m_images, &m.imageWidth, &m.imageHeight);
    return m;
}

// Runs after a change of font, normal image list, style or set height. The row height comes first,
// because ClampTop and UpdateScrollBars both count rows with it.
void TreeViewControl::Remeasure()
{
    TEXTMETRICA tm = MetricsOf(m_font);
    m_textHeight = tm.tmHeight;
    m_charWidth = std::max<int>(1, tm.tmAveCharWidth);
    int imageHeight = 0, imageWidth = 0;
    if (m_images != nullptr)
        ImageList_GetIconSize(m_images, &imageWidth, &imageHeight);
    // A height above zero set by TVM_SETITEMHEIGHT wins; zero or a negative one goes back to the
    // height worked out from the text, the images and the style.
    m_itemHeight = m_setItemHeight > 0 ? m_setItemHeight : Metrics::ItemHeightFor(m_textHeight, imageHeight, Style());
    ClampTop();
    UpdateScrollBars();
    InvalidateAll();
}

// Counts whole rows: a client 100 pixels high with rows of 16 gives 6, and the row cut off at the
// bottom has view row 6. That is why the range checks elsewhere refuse a row above PageRows() but
// let one equal to it through. At least 1, so that a page is a real step even in a tiny window.
int TreeViewControl::PageRows() const { return std::max<int>(1, Client().bottom / std::max(1, m_itemHeight)); }

// Fills what a notification tells about an item, leaving the text out. A null item gives an empty
// structure with a zero mask, as when nothing was selected before.
void TreeViewControl::FillItem(TVITEMA& out, const Item* item) const
{
    out = TVITEMA{};
    if (item == nullptr)
        return;
    out.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    out.hItem = item->handle;
    // Expansion and selection are not kept in item->state but in the item's own flags and in
    // m_caret, so they are put together here. The answer therefore depends on when this is called:
    // an item filled after m_caret has moved on no longer shows as selected.
    out.state = item->state | (item->expanded ? TVIS_EXPANDED : 0) | (item->expandedOnce ? TVIS_EXPANDEDONCE : 0) |
                (item == m_caret ? TVIS_SELECTED : 0);
    out.stateMask = 0xFFFF;
    out.iImage = item->image;
    out.iSelectedImage = item->selectedImage;
    out.lParam = item->param;
}

// Answers what the parent answered, or 1 when Notify fails. Select and Expand read anything but 0
// as a refusal, so in both cases they leave without changing anything.
LRESULT TreeViewControl::NotifyTree(UINT code, UINT action, Item* oldItem, Item* newItem)
{
    HWND hwnd = m_hwnd;
    NMTREEVIEWA nm;
    nm.action = action;
    FillItem(nm.itemOld, oldItem);
    FillItem(nm.itemNew, newItem);
    // The message position is in screen coordinates and may be negative on a second monitor, hence
    // the signed GET_X_LPARAM and GET_Y_LPARAM.
    DWORD pos = GetMessagePos();
    nm.ptDrag = POINT{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
    ScreenToClient(hwnd, &nm.ptDrag);
    LRESULT r = 0;
    return Notify(nm.hdr, code, &r) ? r : 1;
}

bool TreeViewControl::NotifyPlain(UINT code)
{
    NMHDR header{};
    return Notify(header, code);
}

// For a callback item this asks the parent, who may delete the item or destroy the control before
// answering. A caller has to check both before using its item pointer again.
std::string TreeViewControl::TextOf(const Item* item)
{
    if (!item->textCallback)
        return item->text;
    HTREEITEM handle = item->handle;
    char buffer[260] = {};
    NMTVDISPINFOA info;
    info.item.mask = TVIF_TEXT | TVIF_HANDLE | TVIF_PARAM;
    info.item.hItem = handle;
    info.item.lParam = item->param;
    info.item.pszText = buffer;
    info.item.cchTextMax = static_cast<int>(sizeof buffer);
    // The callback marker is no address of a text, so a parent that hands it back gets an empty
    // text, as with a null pointer.
    if (!Notify(info.hdr, TVN_GETDISPINFOA) || info.item.pszText == nullptr || info.item.pszText == LPSTR_TEXTCALLBACKA)
        return {};
    // The parent may answer with a pointer of its own rather than fill the buffer.
    if (info.item.pszText == buffer)
        return std::string(buffer, strnlen(buffer, sizeof buffer));
    return info.item.pszText;
}

int TreeViewControl::TextWidth(const std::string& text) const { return TextWidthIn(m_hwnd, m_font, text); }

// Measured at first need and kept; -1 stands for not yet measured. A callback item is not measured
// here, so it counts as 0 wide until a width has been stored for it elsewhere.
int TreeViewControl::LabelWidth(Item* item)
{
    if (item->labelWidth < 0 && !item->textCallback)
        item->labelWidth = TextWidth(item->text);
    return std::max(0, item->labelWidth);
}

// The row of m_top is kept, since finding it takes a lookup in the tree. Code that moves m_top or
// changes the rows above it must either set m_topRowStale or store the new row itself.
int TreeViewControl::TopRow()
{
    if (m_topRowStale) {
        m_topRow = m_top != nullptr ? m_tree.RowOf(m_top) : 0;
        m_topRowStale = false;
    }
    return m_topRow;
}

// Repairs the first row in view after the rows or the page size change. A top that is gone or
// hidden in a closed branch becomes the first root; then a top too far down is pulled back, so
// with `most` at 14 a top at row 17 moves to 14.
void TreeViewControl::ClampTop()
{
    int most = InView().MostTop();
    if (m_top == nullptr || !m_tree.IsShown(m_top)) {
        m_top = m_tree.FirstRoot();
        m_topRowStale = true;
    }
    if (m_top != nullptr && TopRow() > most) {
        m_top = m_tree.AtRow(most);
        // Storing the row directly is enough, because TopRow() in the condition has already
        // cleared the stale flag.
        m_topRow = most;
    }
}

void TreeViewControl::SetTopRow(int row)
{
    row = InView().Clamp(row);
    int from = TopRow();
    if (row == from || m_top == nullptr)
        return;
    // A short way from where the view stands is walked; a long one is found from the top.
    m_top = std::abs(row - from) <= 2 * PageRows() ? Tree::Step(m_top, row - from) : m_tree.AtRow(row);
    // TopRow() above has cleared the stale flag, so this value holds from here on.
    m_topRow = row;
    InvalidateAll();
    // The horizontal bar has to follow too, because its range is the widest of the rows now in
    // view.
    UpdateScrollBars();
}

// Walks from the top row down to the client's bottom edge, the cut-off row included, and measures
// labels not yet measured on the way. The result changes as the view scrolls vertically.
int TreeViewControl::WidestRowInView()
{
    Metrics m = CurrentMetrics();
    int bottom = Client().bottom, widest = 0;
    Item* item = m_top;
    for (int y = 0; item != nullptr && y < bottom; y += m_itemHeight, item = Tree::NextShown(item))
        widest = std::max(widest, m.RowWidth(item->depth, LabelWidth(item)));
    return widest;
}

void TreeViewControl::SetScrollX(int x)
{
    // With a widest row of 300 and a client 200 wide, x may run from 0 to 100. The widest row is
    // the one found by the last UpdateScrollBars.
    x = std::clamp(x, 0, std::max(0, m_widestInView - static_cast<int>(Client().right)));
    if (x == m_scrollX)
        return;
    m_scrollX = x;
    InvalidateAll();
    if (!(Style() & TVS_NOSCROLL))
        SetScrollPos(m_hwnd, SB_HORZ, x, TRUE);
}

void TreeViewControl::UpdateScrollBars()
{
    DWORD style = Style();
    if (style & TVS_NOSCROLL)
        return;
    // Showing one bar narrows the view, which may call for the other: twice settles it.
    for (int pass = 0; pass < 2; ++pass) {
        const RECT client = Client();
        // With TVS_NOHSCROLL a width of 0 makes the range empty and brings the offset below back
        // to 0.
        m_widestInView = (style & TVS_NOHSCROLL) ? 0 : WidestRowInView();
        int width = client.right;
        int scrollX = std::clamp(m_scrollX, 0, std::max(0, m_widestInView - width));
        if (scrollX != m_scrollX) {
            m_scrollX = scrollX;
            InvalidateAll();
        }
        SCROLLINFO across;
        across.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        across.nMin = 0;
        // nMax is the last pixel, not the count. A widest row of 300 gives 299, and with a page of
        // 200 the bar's last position is 299 - 200 + 1 = 100, the same limit SetScrollX keeps.
        across.nMax = std::max(0, m_widestInView - 1);
        across.nPage = static_cast<UINT>(std::max(0, width));
        across.nPos = m_scrollX;
        SetScrollInfo(m_hwnd, SB_HORZ, &across, TRUE);
        SCROLLINFO down;
        down.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        down.nMin = 0;
        down.nMax = std::max(0, m_tree.ShownRows() - 1);
        down.nPage = static_cast<UINT>(PageRows());
        down.nPos = TopRow();
        SetScrollInfo(m_hwnd, SB_VERT, &down, TRUE);
        RECT now = Client();
        // The client is as it was when measured, so neither bar came or went and a second pass
        // would find the same.
        if (EqualRect(&now, &client))
            break;
    }
}

// The row counted from the top of the view. A negative answer covers an item above the view as
// well as one that is null or hidden, so callers test for below 0 rather than for -1.
int TreeViewControl::ViewRow(const Item* item)
{
    if (item == nullptr || m_top == nullptr || !m_tree.IsShown(item))
        return -1;
    return m_tree.RowOf(item) - TopRow();
}

RECT TreeViewControl::RowRect(int viewRow) const
{
    RECT c = Client();
    return RECT{0, viewRow * m_itemHeight, c.right, (viewRow + 1) * m_itemHeight};
}

// Null is allowed and does nothing. Nothing is erased, since the painting covers every pixel.
void TreeViewControl::InvalidateItem(const Item* item)
{
    int row = ViewRow(item);
    if (row < 0 || row > PageRows())
        return;
    RECT r = RowRect(row);
    InvalidateRect(m_hwnd, &r, FALSE);
}

// Repaints from the item's row to the bottom. An item that is null, hidden or above the view
// repaints the whole client, while one below the view repaints nothing.
void TreeViewControl::InvalidateFrom(const Item* item)
{
    int row = ViewRow(item);
    if (row > PageRows())
        return;
    RECT r = Client();
    r.top = std::max(0, row) * m_itemHeight;
    InvalidateRect(m_hwnd, &r, FALSE);
}

void TreeViewControl::EnsureVisible(Item* item)
{
    for (Item* p = m_tree.ParentOf(item); p != nullptr; p = m_tree.ParentOf(p))
        if (!p->expanded) {
            // Copied first, because the notifications sent by Expand may destroy this object, and
            // m_hwnd could not be read then to ask whether it still lives.
            HWND hwnd = m_hwnd;
            HTREEITEM handle = item->handle;
            Expand(p, TVE_EXPAND, TVE_EXPAND);
            if (!Alive(hwnd, this) || m_tree.Find(handle) == nullptr)
                return;
        }
    // The parent may have refused to open a branch, and then the item has no row to scroll to.
    if (!m_tree.IsShown(item))
        return;
    if (auto top = InView().TopShowing(TopRow(), m_tree.RowOf(item)))
        SetTopRow(*top);
    // Sideways, the image and the label come into view, the image first when they are wider
    // than the view.
    Metrics m = CurrentMetrics();
    int left = m.ImageLeft(item->depth), right = m.Label(item->depth, 0, LabelWidth(item)).right;
    int x = m_scrollX, width = Client().right;
    // Both edges are measured in the view as it is scrolled now. With offset 0, width 100, left 40
    // and right 130, x becomes 30 and the image stands at 10. With right 160, x would be 60 and
    // the image at -20, so x falls back to 40 and the image starts at the left edge.
    if (right > width)
        x += right - width;
    if (left - (x - m_scrollX) < 0)
        x = m_scrollX + left;
    SetScrollX(x);
}

// To be called after any change in which rows show. The top item may have kept its place in the
// tree while its row number moved, so the number is marked stale before ClampTop reads it.
void TreeViewControl::StructureChanged()
{
    m_topRowStale = true;
    ClampTop();
    UpdateScrollBars();
}

// Handles are checked before anything is created, so an unknown parent or an unknown item to
// insert after answers 0 and leaves the tree as it was. A null parent means a root item.
LRESULT TreeViewControl::InsertItem(const TVINSERTSTRUCTA* insert)
{
    if (insert == nullptr)
        return 0;
    Item* parent = m_tree.Top();
    if (insert->hParent != nullptr && insert->hParent != TVI_ROOT) {
        parent = m_tree.Find(insert->hParent);
        if (parent == nullptr)
            return 0;
    }
    Place place;
    HTREEITEM after = insert->hInsertAfter;
    if (after == TVI_FIRST) {
        place.kind = Place::Kind::First;
    } else if (after == TVI_SORT) {
        // The place is found by the tree. TVI_LAST, TVI_ROOT and null match no branch here and
        // leave `place` at its default.
        place.kind = Place::Kind::Sorted;
    } else if (after != TVI_LAST && after != nullptr && !IsInsertCode(after)) {
        place.kind = Place::Kind::After;
        place.after = m_tree.Find(after);
        if (place.after == nullptr)
            return 0;
    }
    const TVITEMA& in = insert->item;
    Item fields;
    if (in.mask & TVIF_TEXT) {
        if (in.pszText == LPSTR_TEXTCALLBACKA)
            fields.textCallback = true;
        else if (in.pszText != nullptr)
            fields.text = in.pszText;
    }
    if (in.mask & TVIF_IMAGE)
        fields.image = in.iImage;
    if (in.mask & TVIF_SELECTEDIMAGE)
        fields.selectedImage = in.iSelectedImage;
    if (in.mask & TVIF_CHILDREN)
        fields.children = in.cChildren;
    if (in.mask & TVIF_PARAM)
        fields.param = in.lParam;
    // Selection and expansion are left out, because the control keeps them outside the state bits;
    // a stored copy would go on showing after the real one had changed.
    if (in.mask & TVIF_STATE)
        fields.state = in.state & in.stateMask & ~static_cast<UINT>(TVIS_SELECTED | TVIS_EXPANDED | TVIS_EXPANDEDONCE);
    Item* item = m_tree.Insert(parent, place, std::move(fields));
    if (item == nullptr)
        return 0;
    // Done once the item is in the tree, and without notifications. The bit has to be set in both
    // the state and its mask.
    if ((in.mask & TVIF_STATE) && (in.stateMask & in.state & TVIS_EXPANDED))
        m_tree.SetExpanded(item, true);
    // An item inside a closed branch changes no row in view and neither scroll bar.
    if (m_tree.IsShown(item))
        StructureChanged();
    // A new child changes its parent's button and lines as well as the rows below.
    InvalidateFrom(parent != m_tree.Top() && m_tree.IsShown(parent) ? parent : item);
    return reinterpret_cast<LRESULT>(item->handle);
}

// Deletes one item with its branch or, for null and TVI_ROOT, the first root again and again until
// none is left. The parent hears of deletions inside the loop and may change the tree, so each
// pass finds its item anew and carries no pointer over from the last one.
LRESULT TreeViewControl::DeleteItem(HTREEITEM handle)
{
    HWND hwnd = m_hwnd;
    bool all = handle == nullptr || handle == TVI_ROOT;
    if (!all && m_tree.Find(handle) == nullptr)
        return FALSE;
    for (;;) {
        Item* item = all ? m_tree.FirstRoot() : m_tree.Find(handle);
        if (item == nullptr)
            return TRUE;
        HTREEITEM current = item->handle;
        // True for the item itself and for what lies below it. It refers to the variable `item`,
        // so it follows when the item is looked up again below.
        auto inside = [&](const Item* x) { return x != nullptr && (x == item || Tree::IsAncestor(item, x)); };
        if (m_editItem != nullptr && inside(m_tree.Find(m_editItem))) {
            // The edit ends while its item still exists. Ending it may reach the parent, who may
            // delete the item, so it is looked up again; if it is gone, the loop starts over.
            m_editor.End(LabelEdit::Outcome::Cancel);
            if (!Alive(hwnd, this))
                return TRUE;
            item = m_tree.Find(current);
            if (item == nullptr)
                continue;
        }
        // The selection goes to a neighbour, as the platform's tree does.
        Item* parent = m_tree.ParentOf(item);
        Item* successor = nullptr;
        bool caretInside = inside(m_caret);
        // The next sibling, else the previous one, else the parent. Deleting B from A, B, C
        // selects C; deleting C from A, B, C selects B.
        if (caretInside)
            successor = item->next != nullptr ? item->next : item->prev != nullptr ? item->prev : parent;
        if (inside(m_top)) {
            // The links are read before the removal. Neither the next sibling nor the row above
            // lies inside the branch, so the new top outlives it.
            m_top = item->next != nullptr ? item->next : Tree::PrevShown(item);
            m_topRowStale = true;
        }
        if (inside(m_dropHighlight))
            m_dropHighlight = nullptr;
        if (m_pendingEdit != nullptr && inside(m_tree.Find(m_pendingEdit)))
            m_pendingEdit = nullptr;
        InvalidateFrom(item == m_top ? nullptr : item);
        // Asked while the item still has a row. If the top has just moved to the next sibling, the
        // item counts as above the view, and every row shifts.
        if (ViewRow(item) < 0)
            InvalidateAll();
        Item* oldCaret = caretInside ? m_caret : nullptr;
        NMTREEVIEWA changed;
        // Filled before m_caret moves and before the item goes, so the notification still shows
        // the old item as selected and carries its values.
        if (oldCaret != nullptr)
            FillItem(changed.itemOld, oldCaret);
        if (caretInside)
            m_caret = successor;
        // The whole branch leaves the tree first, and the parent is told from the handles and
        // parameters handed back. A parent that asks about the tree during TVN_DELETEITEM finds it
        // without the deleted items.
        auto taken = m_tree.Remove(item);
        StructureChanged();
        for (const auto& [gone, param] : taken) {
            NMTREEVIEWA nm;
            nm.itemOld.mask = TVIF_HANDLE | TVIF_PARAM;
            nm.itemOld.hItem = gone;
            nm.itemOld.lParam = param;
            if (!Notify(nm.hdr, TVN_DELETEITEMA))
                return TRUE;
        }
        if (caretInside) {
            if (m_caret != nullptr && m_tree.Find(m_caret->handle) == m_caret) {
                EnsureVisible(m_caret);
                if (!Alive(hwnd, this))
                    return TRUE;
                InvalidateItem(m_caret);
            }
            changed.action = TVC_UNKNOWN;
            // Filled this late so that it names the selection as it stands after the deletion
            // notices; it stays empty when nothing is left to select.
            FillItem(changed.itemNew, m_caret);
            if (!Notify(changed.hdr, TVN_SELCHANGEDA))
                return TRUE;
        }
        if (!all)
            return TRUE;
    }
}

// The text comes first, because asking for it may run the parent's code. After that the item is
// found again, and the remaining fields are read without a call to the parent.
LRESULT TreeViewControl::GetItem(TVITEMA* out)
{
    if (out == nullptr)
        return FALSE;
    Item* item = m_tree.Find(out->hItem);
    if (item == nullptr)
        return FALSE;
    HWND hwnd = m_hwnd;
    HTREEITEM handle = item->handle;
    if ((out->mask & TVIF_TEXT) && out->pszText != nullptr && out->cchTextMax > 0) {
        std::string text = TextOf(item);
        if (!Alive(hwnd, this) || (item = m_tree.Find(handle)) == nullptr)
            return FALSE;
        // Cuts the text to leave room for the terminator: a buffer of 4 gets "abc" from "abcdef".
        std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(out->cchTextMax - 1));
        std::memcpy(out->pszText, text.data(), n);
        out->pszText[n] = '\0';
    }
    if (out->mask & TVIF_IMAGE)
        out->iImage = item->image;
    if (out->mask & TVIF_SELECTEDIMAGE)
        out->iSelectedImage = item->selectedImage;
    if (out->mask & TVIF_STATE) {
        TVITEMA full;
        FillItem(full, item);
        // FillItem does not look at the drop highlight, so it is added here before the mask is
        // applied.
        if (item == m_dropHighlight)
            full.state |= TVIS_DROPHILITED;
        out->state = full.state & out->stateMask;
    }
    // A count the parent gave is answered as it is, even while the item has no children yet;
    // otherwise the tree itself decides between 0 and 1.
    if (out->mask & TVIF_CHILDREN)
        out->cChildren = item->children == kChildrenFromItems ? (item->firstChild != nullptr ? 1 : 0) : item->children;
    if (out->mask & TVIF_PARAM)
        out->lParam = item->param;
    return TRUE;
}

LRESULT TreeViewControl::SetItem(const TVITEMA* in)
{
    if (in == nullptr)
        return FALSE;
    Item* item = m_tree.Find(in->hItem);
    if (item == nullptr)
        return FALSE;
    if (in->mask & TVIF_TEXT) {
        item->textCallback = in->pszText == LPSTR_TEXTCALLBACKA;
        item->text = item->textCallback || in->pszText == nullptr ? std::string() : std::string(in->pszText);
        // The kept width belongs to the old text. It has to be dropped before UpdateScrollBars,
        // which measures the row again if it is in view.
        item->labelWidth = -1;
        UpdateScrollBars();
    }
    if (in->mask & TVIF_IMAGE)
        item->image = in->iImage;
    if (in->mask & TVIF_SELECTEDIMAGE)
        item->selectedImage = in->iSelectedImage;
    if (in->mask & TVIF_CHILDREN)
        item->children = in->cChildren;
    if (in->mask & TVIF_PARAM)
        item->param = in->lParam;
    if (in->mask & TVIF_STATE) {
        constexpr UINT kKept = TVIS_SELECTED | TVIS_EXPANDED | TVIS_EXPANDEDONCE;
        // A selection bit is ignored here, since selecting goes through Select and its
        // notifications. The two expansion bits are handled on their own below.
        UINT mask = in->stateMask & ~kKept;
        // Bits outside the mask stay as they were: state 5 with mask 6 and new bits 2 gives 1 | 2
        // = 3.
        item->state = (item->state & ~mask) | (in->state & mask);
        if (in->stateMask & TVIS_EXPANDEDONCE)
            item->expandedOnce = (in->state & TVIS_EXPANDEDONCE) != 0;
        // Opening or closing by state is silent, as on the platform.
        if ((in->stateMask & TVIS_EXPANDED) && m_tree.SetExpanded(item, (in->state & TVIS_EXPANDED) != 0)) {
            StructureChanged();
            InvalidateFrom(item);
        }
    }
    InvalidateItem(item);
    return TRUE;
}

// The first group of codes asks about the whole tree and ignores the handle; the second starts
// from an item and answers 0 when the handle is unknown.
LRESULT TreeViewControl::GetNextItem(UINT code, HTREEITEM handle)
{
    auto result = [](const Item* item) { return reinterpret_cast<LRESULT>(item != nullptr ? item->handle : nullptr); };
    switch (code) {
    case TVGN_ROOT:
        return result(m_tree.FirstRoot());
    case TVGN_CARET:
        return result(m_caret);
    case TVGN_DROPHILITE:
        return result(m_dropHighlight);
    case TVGN_FIRSTVISIBLE:
        return result(m_top);
    case TVGN_LASTVISIBLE:
        // The last row that open branches show, which may lie far below the window's bottom edge.
        return result(m_tree.LastShown());
    default:
        break;
    }
    const Item* item = m_tree.Find(handle);
    if (item == nullptr)
        return 0;
    switch (code) {
    case TVGN_NEXT:
        return result(item->next);
    case TVGN_PREVIOUS:
        return result(item->prev);
    case TVGN_PARENT:
        return result(m_tree.ParentOf(item));
    case TVGN_CHILD:
        return result(item->firstChild);
    case TVGN_NEXTVISIBLE:
        // An item inside a closed branch has no row, and so no neighbours among the rows.
        return m_tree.IsShown(item) ? result(Tree::NextShown(item)) : 0;
    case TVGN_PREVIOUSVISIBLE:
        return m_tree.IsShown(item) ? result(Tree::PrevShown(item)) : 0;
    default:
        return 0;
    }
}

// A null handle is a valid request that clears the selection or the drop highlight, while a handle
// that names no item fails.
LRESULT TreeViewControl::SelectByCode(UINT code, HTREEITEM handle)
{
    Item* item = ItemOrNull(handle);
    if (handle != nullptr && item == nullptr)
        return FALSE;
    switch (code) {
    case TVGN_CARET:
        return Select(item, TVC_UNKNOWN) || item == m_caret;
    case TVGN_DROPHILITE:
        SetDropHighlight(item);
        return TRUE;
    case TVGN_FIRSTVISIBLE:
        if (item == nullptr)
            return FALSE;
        EnsureVisible(item);
        if (m_tree.IsShown(item))
            SetTopRow(m_tree.RowOf(item));
        return TRUE;
    default:
        return FALSE;
    }
}

// The rectangle of the row or, with `textOnly`, of the label; the item comes in the first
// bytes of `rect`. FALSE when the item is not in view.
LRESULT TreeViewControl::GetItemRect(BOOL textOnly, RECT* rect)
{
    if (rect == nullptr)
        return FALSE;
    HTREEITEM handle;
    // Copied byte by byte, because a RECT holds no handle object and need not be aligned for one.
    std::memcpy(&handle, rect, sizeof handle);
    Item* item = m_tree.Find(handle);
    int row = item != nullptr ? ViewRow(item) : -1;
    if (row < 0 || row > PageRows())
        return FALSE;
    *rect = RowRect(row);
    if (textOnly) {
        HWND hwnd = m_hwnd;
        std::string text = TextOf(item);
        if (!Alive(hwnd, this))
            return FALSE;
        *rect = CurrentMetrics().Label(item->depth, rect->top, TextWidth(text));
    }
    return TRUE;
}

// Any list other than TVSIL_STATE lands in the normal slot. The old list is handed back and not
// destroyed here.
LRESULT TreeViewControl::SetImageList(WPARAM which, HIMAGELIST list)
{
    HIMAGELIST& slot = which == TVSIL_STATE ? m_stateImages : m_images;
    HIMAGELIST old = slot;
    slot = list;
    // The row height takes the normal images into account but not the state images.
    if (which == TVSIL_NORMAL)
        Remeasure();
    InvalidateAll();
    return reinterpret_cast<LRESULT>(old);
}

// Both rows are repainted; either item may be null, which InvalidateItem ignores.
void TreeViewControl::SetDropHighlight(Item* item)
{
    if (item == m_dropHighlight)
        return;
    InvalidateItem(m_dropHighlight);
    m_dropHighlight = item;
    InvalidateItem(item);
}

// Asks the parent, moves the selection, brings it into view, then reports it. False when the item
// is already selected, the parent refuses, the wanted item is gone, or a notification fails.
bool TreeViewControl::Select(Item* item, UINT action)
{
    HWND hwnd = m_hwnd;
    if (item == m_caret)
        return false;
    // The parent may delete the item while it is being asked, so the handle waits and is looked up
    // again after the answer.
    HTREEITEM wanted = item != nullptr ? item->handle : nullptr;
    if (NotifyTree(TVN_SELCHANGINGA, action, m_caret, item) != 0)
        return false;
    item = ItemOrNull(wanted);
    if (wanted != nullptr && item == nullptr)
        return false;
    // Read after the question, because the parent may have changed the selection while answering.
    Item* old = m_caret;
    NMTREEVIEWA changed;
    changed.action = action;
    // Filled before m_caret moves, so that the old item still carries TVIS_SELECTED.
    FillItem(changed.itemOld, old);
    InvalidateItem(old);
    m_caret = item;
    if (item != nullptr) {
        EnsureVisible(item);
        if (!Alive(hwnd, this))
            return false;
        InvalidateItem(m_caret);
    }
    // EnsureVisible can open branches and so run the parent's code, which may select something
    // else. The report names m_caret as it is now, not the item asked for.
    FillItem(changed.itemNew, m_caret);
    changed.hdr = NMHDR{};
    return Notify(changed.hdr, TVN_SELCHANGEDA);
}

// Opens or closes a branch with the parent's consent. `action` other than 0 also scrolls the
// opened rows into view. False when there is nothing to change, the parent refuses, or the item or
// the control goes on the way.
bool TreeViewControl::Expand(Item* item, UINT code, UINT action)
{
    HWND hwnd = m_hwnd;
    if (item == nullptr || !m_tree.HasChildren(item))
        return false;
    // TVE_TOGGLE is both direction bits together, so this strips modifiers: TVE_COLLAPSE |
    // TVE_COLLAPSERESET leaves TVE_COLLAPSE. A code with no direction bit leaves 0 and does
    // nothing.
    UINT what = code & TVE_TOGGLE;
    bool open = what == TVE_TOGGLE ? !item->expanded : what == TVE_EXPAND;
    if (what == 0 || open == item->expanded)
        return false;
    HTREEITEM handle = item->handle;
    if (NotifyTree(TVN_ITEMEXPANDINGA, open ? TVE_EXPAND : TVE_COLLAPSE, nullptr, item) != 0)
        return false;
    item = m_tree.Find(handle);
    if (item == nullptr || !m_tree.SetExpanded(item, open))
        return false;
    if (open)
        item->expandedOnce = true;
    // The selection and the view do not stay inside a branch that closes.
    bool caretHidden = !open && m_caret != nullptr && Tree::IsAncestor(item, m_caret);
    // Without this ClampTop would find the top hidden and jump to the first root; the closing item
    // keeps the view near where it was.
    if (!open && m_top != nullptr && Tree::IsAncestor(item, m_top)) {
        m_top = item;
        m_topRowStale = true;
    }
    StructureChanged();
    InvalidateFrom(item);
    if (open && action != 0 && m_tree.IsShown(item)) {
        // Scrolls the new rows into view, as far as the opened item stays in view.
        if (auto top = InView().TopShowingOpened(TopRow(), m_tree.RowOf(item), item->childRows))
            SetTopRow(*top);
    }
    if (caretHidden) {
        // The branch is already closed and the rows are settled when the parent hears of the
        // selection. The parent may still delete the item, hence the new lookup.
        Select(item, TVC_UNKNOWN);
        if (!Alive(hwnd, this) || (item = m_tree.Find(handle)) == nullptr)
            return false;
    }
    if (code & TVE_COLLAPSERESET && !open) {
        // The first child is read anew each time, as every deletion notifies the parent, who may
        // change the list. Clearing expandedOnce afterwards makes the emptied item look as if it
        // had not been opened before.
        while (item->firstChild != nullptr) {
            DeleteItem(item->firstChild->handle);
            if (!Alive(hwnd, this) || (item = m_tree.Find(handle)) == nullptr)
                return false;
        }
        item->expandedOnce = false;
    }
    NotifyTree(TVN_ITEMEXPANDEDA, open ? TVE_EXPAND : TVE_COLLAPSE, nullptr, item);
    return Alive(hwnd, this);
}

void TreeViewControl::ExpandAll(Item* item)
{
    HWND hwnd = m_hwnd;
    // Each item opens before its children are reached. Handles, not pointers, wait their turn,
    // so an item that the notifications delete is skipped with its branch.
    std::vector<HTREEITEM> pending{item->handle};
    while (!pending.empty()) {
        HTREEITEM handle = pending.back();
        pending.pop_back();
        Item* cur = m_tree.Find(handle);
        if (cur == nullptr)
            continue;
        // An item already open sends no notification, but its children are still visited; so are
        // those of an item the parent refused to open.
        if (!cur->expanded) {
            Expand(cur, TVE_EXPAND, TVE_EXPAND);
            if (!Alive(hwnd, this))
                return;
            if ((cur = m_tree.Find(handle)) == nullptr)
                continue;
        }
        // Pushed from last to first, so that they come off the stack in order: A, B, C go on as C,
        // B, A, and A opens first with its whole branch before B.
        for (Item* child = cur->lastChild; child != nullptr; child = child->prev)
            pending.push_back(child->handle);
    }
}

// TRUE says that the item exists, not that it opened or closed. The action of 0 leaves the view
// unscrolled.
LRESULT TreeViewControl::ExpandByCode(UINT code, HTREEITEM handle)
{
    Item* item = m_tree.Find(handle);
    if (item == nullptr)
        return FALSE;
    Expand(item, code, 0);
    return TRUE;
}

// TRUE for a known item, even when the parent refuses to open a branch above it.
LRESULT TreeViewControl::MakeVisible(HTREEITEM handle)
{
    Item* item = m_tree.Find(handle);
    if (item == nullptr)
        return FALSE;
    EnsureVisible(item);
    return TRUE;
}

LRESULT TreeViewControl::HitTest(TVHITTESTINFO* info)
{
    if (info == nullptr)
        return 0;
    Hit hit = HitTest(info->pt);
    info->flags = hit.flags;
    info->hItem = hit.item != nullptr ? hit.item->handle : nullptr;
    return reinterpret_cast<LRESULT>(info->hItem);
}

LRESULT TreeViewControl::SetIndent(WPARAM indent)
{
    // A changed indent moves each label sideways but not its width, so the kept label widths stay
    // valid.
    m_indent = std::max(kMinIndent, static_cast<int>(indent));
    UpdateScrollBars();
    InvalidateAll();
    return 0;
}

// Answers the height that was in force, which may have been worked out rather than set.
LRESULT TreeViewControl::SetItemHeight(WPARAM height)
{
    int old = m_itemHeight;
    // Read as a signed 16-bit value, so 0xFFFF becomes -1 and Remeasure goes back to the height it
    // works out itself.
    m_setItemHeight = static_cast<int>(static_cast<short>(LOWORD(height)));
    Remeasure();
    return old;
}

// `slot` is the background or the text colour. The row sizes do not depend on it, so a repaint is
// enough.
LRESULT TreeViewControl::SetColor(COLORREF& slot, COLORREF color)
{
    COLORREF old = std::exchange(slot, color);
    InvalidateAll();
    return ColorAnswer(old);
}

LRESULT TreeViewControl::ColorAnswer(COLORREF color)
{
    return static_cast<LRESULT>(color == CLR_NONE ? static_cast<COLORREF>(-1) : color);
}

// The answer is TRUE whichever way the edit ends, and also when there was none.
LRESULT TreeViewControl::EndEditNow(WPARAM cancel)
{
    m_editor.End(cancel ? LabelEdit::Outcome::Cancel : LabelEdit::Outcome::Accept);
    return TRUE;
}

LRESULT TreeViewControl::OnSize()
{
    // A taller window shows more rows and may leave the top too far down, so the top is settled
    // before the bars take their positions from it.
    ClampTop();
    UpdateScrollBars();
    InvalidateAll();
    return 0;
}

LRESULT TreeViewControl::OnSetFont(HFONT font)
{
    m_font = m_defaultFont.Or(font);
    // The kept widths were measured in the old font. They go before Remeasure, whose scroll bar
    // update measures the rows in view again.
    m_tree.ForgetLabelWidths();
    Remeasure();
    return 0;
}

user::AccessibleDescription TreeViewControl::Describe() const
{
    user::AccessibleDescription d;
    d.role = user::AccessibleRole::Tree;
    d.states = user::kAccFocusable;
    return d;
}

LRESULT TreeViewControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Most tree messages about one item carry its handle in lParam. The value means nothing for
    // the other messages, which read lParam in their own way.
    const auto handle = reinterpret_cast<HTREEITEM>(lParam);
    switch (msg) {
    case WM_GETOBJECT: return user::AnswerDescription(wParam, lParam, Describe());
    case WM_PAINT: Paint(reinterpret_cast<HDC>(wParam)); return 0;
    case WM_ERASEBKGND: return 1;  // the painting covers every pixel
    case WM_SIZE: return OnSize();
    // The style takes part in the row height and decides which scroll bars there are.
    case WM_STYLECHANGED: Remeasure(); return 0;
    case WM_ENABLE:
    case WM_SYSCOLORCHANGE: InvalidateAll(); return 0;
    case WM_SETFONT: return OnSetFont(reinterpret_cast<HFONT>(wParam));
    case WM_GETFONT: return reinterpret_cast<LRESULT>(m_font);
    case WM_SETFOCUS:
    case WM_KILLFOCUS: OnFocus(msg == WM_SETFOCUS); return 0;
    // Without this a dialog would use the arrow keys and characters for its own navigation.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN: OnPress(lParam); return 0;
    case WM_LBUTTONDBLCLK: OnDoubleClick(lParam); return 0;
    case WM_LBUTTONUP: OnRelease(); return 0;
    // Takes the focus but leaves the selection alone; the parent hears of the click when the
    // button is released.
    case WM_RBUTTONDOWN: SetFocus(m_hwnd); return 0;
    case WM_RBUTTONUP: NotifyPlain(NM_RCLICK); return 0;
    case WM_CAPTURECHANGED: m_pressed = false; return 0;
    // A timer that is not the label editor's goes on to the default processing.
    case WM_TIMER: return m_editor.IsWait(wParam) ? OnEditTimer() : Default(msg, wParam, lParam);
    case WM_KEYDOWN: OnKey(wParam); return 0;
    case WM_CHAR: OnChar(wParam); return 0;
    case WM_VSCROLL:
    case WM_HSCROLL: OnScroll(msg == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam)); return 0;
    case WM_MOUSEWHEEL: OnWheel(GET_WHEEL_DELTA_WPARAM(wParam)); return 0;
    case WM_DESTROY: m_editor.Abandon(); return Default(msg, wParam, lParam);  // nobody hears of an end
    case TVM_INSERTITEMA: return InsertItem(reinterpret_cast<const TVINSERTSTRUCTA*>(lParam));
    case TVM_DELETEITEM: return DeleteItem(handle);
    case TVM_EXPAND: return ExpandByCode(static_cast<UINT>(wParam), handle);
    case TVM_GETITEMRECT: return GetItemRect(static_cast<BOOL>(wParam), reinterpret_cast<RECT*>(lParam));
    case TVM_GETCOUNT: return m_tree.Count();
    case TVM_GETINDENT: return m_indent;
    case TVM_SETINDENT: return SetIndent(wParam);
    case TVM_GETIMAGELIST: return reinterpret_cast<LRESULT>(wParam == TVSIL_STATE ? m_stateImages : m_images);
    case TVM_SETIMAGELIST: return SetImageList(wParam, reinterpret_cast<HIMAGELIST>(lParam));
    case TVM_GETNEXTITEM: return GetNextItem(static_cast<UINT>(wParam), handle);
    case TVM_SELECTITEM: return SelectByCode(static_cast<UINT>(wParam), handle);
    case TVM_GETITEMA: return GetItem(reinterpret_cast<TVITEMA*>(lParam));
    case TVM_SETITEMA: return SetItem(reinterpret_cast<const TVITEMA*>(lParam));
    case TVM_EDITLABELA: return reinterpret_cast<LRESULT>(BeginEdit(m_tree.Find(handle)));
    case TVM_GETEDITCONTROL: return reinterpret_cast<LRESULT>(m_editor.Field());
    case TVM_ENDEDITLABELNOW: return EndEditNow(wParam);
    // Whole rows only, so a row cut off at the bottom does not count.
    case TVM_GETVISIBLECOUNT: return PageRows();
    case TVM_HITTEST: return HitTest(reinterpret_cast<TVHITTESTINFO*>(lParam));
    case TVM_ENSUREVISIBLE: return MakeVisible(handle);
    case TVM_SETITEMHEIGHT: return SetItemHeight(wParam);
    case TVM_GETITEMHEIGHT: return m_itemHeight;
    case TVM_SETBKCOLOR: return SetColor(m_background, static_cast<COLORREF>(lParam));
    case TVM_SETTEXTCOLOR: return SetColor(m_textColor, static_cast<COLORREF>(lParam));
    case TVM_GETBKCOLOR: return ColorAnswer(m_background);
    case TVM_GETTEXTCOLOR: return ColorAnswer(m_textColor);
    default: return Default(msg, wParam, lParam);
    }
}

}  // namespace treeview

LRESULT CALLBACK TreeViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return user::ControlProc<treeview::TreeViewControl>(hwnd, msg, wParam, lParam);
}

}  // namespace comctl
