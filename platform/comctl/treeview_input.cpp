// The tree view's mouse, keyboard and label editing.
//
// A press on a button opens or closes its item; a press on an image or a label selects the
// item. A press on the label of the item that was already selected, in a tree that had the
// focus, edits the label once the double-click time has passed without a second press, so a
// double-click never starts an edit: it tells the parent (NM_DBLCLK) and, when the parent
// answers 0, opens or closes the item.
#include <algorithm>

#include "comctl/treeview_control.h"
#include "user/controls/scroll_codes.h"

namespace comctl::treeview {

namespace {

constexpr int kWheelLines = 3;

}  // namespace

// Returns the part of the tree under a client point. Only a point past the image needs the label's
// width, and TextOf may then run the parent's code, so callers check Alive before they touch a
// member again.
Hit TreeViewControl::HitTest(POINT p)
{
    Hit hit;
    RECT client = Client();
    if (p.y < 0)
        hit.flags = TVHT_ABOVE;
    else if (p.y >= client.bottom)
        hit.flags = TVHT_BELOW;
    // TVHT_NOWHERE is itself a bit, so it is dropped before a side is added. A point above and
    // left of the client area gives TVHT_ABOVE | TVHT_TOLEFT.
    if (p.x < 0)
        hit.flags = (hit.flags == TVHT_NOWHERE ? 0 : hit.flags) | TVHT_TOLEFT;
    else if (p.x >= client.right)
        hit.flags = (hit.flags == TVHT_NOWHERE ? 0 : hit.flags) | TVHT_TORIGHT;
    if (hit.flags != TVHT_NOWHERE || m_top == nullptr)
        return hit;
    int row = p.y / m_itemHeight;
    Item* item = Tree::Step(m_top, row);
    // Step stops at the last item, so a point under the last row gets an item from a different
    // row. With three rows in view and a point in row 5, Step answers the item of row 2, and the
    // hit stays TVHT_NOWHERE.
    if (item == nullptr || ViewRow(item) != row)
        return hit;
    hit.item = item;
    Metrics m = CurrentMetrics();
    int y = row * m_itemHeight;
    RECT cell = m.ButtonCell(item->depth, y);
    bool buttons = (m.style & TVS_HASBUTTONS) && m.HasLine(item->depth) && m_tree.HasChildren(item);
    if (buttons && PtInRect(&cell, p)) {
        hit.flags = TVHT_ONITEMBUTTON;
        return hit;
    }
    // The tests run from left to right, each counting on the earlier ones having failed. A press
    // in the button's column of an item without children therefore ends here as indent.
    if (p.x < m.ImageLeft(item->depth)) {
        hit.flags = TVHT_ONITEMINDENT;
        return hit;
    }
    if (p.x < m.LabelLeft(item->depth)) {
        hit.flags = TVHT_ONITEMICON;
        return hit;
    }
    HWND hwnd = m_hwnd;
    std::string text = TextOf(item);
    // The parent may have destroyed the tree while giving the text. Nothing more is read from
    // members then, and no item is handed back.
    if (!Alive(hwnd, this)) {
        hit.item = nullptr;
        return hit;
    }
    RECT label = m.Label(item->depth, y, TextWidth(text));
    hit.flags = p.x < label.right ? TVHT_ONITEMLABEL : TVHT_ONITEMRIGHT;
    return hit;
}

void TreeViewControl::OnPress(LPARAM lParam)
{
    HWND hwnd = m_hwnd;
    // Read before SetFocus below, which would make it true for every press. The press that brings
    // the focus to the tree must not start an edit.
    bool hadFocus = GetFocus() == hwnd;
    CancelPendingEdit();
    if (!hadFocus) {
        // An open edit field ends here, as it loses the focus.
        SetFocus(hwnd);
        if (!Alive(hwnd, this))
            return;
    }
    Hit hit = HitTest(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    if (!Alive(hwnd, this))
        return;
    m_pressed = true;
    SetCapture(hwnd);
    if (hit.item == nullptr)
        return;
    if (hit.flags == TVHT_ONITEMBUTTON) {
        Expand(hit.item, TVE_TOGGLE, TVE_TOGGLE);
        return;
    }
    // TVHT_ONITEM covers the image and the label but not the indent or the space right of the
    // label, so presses there leave the selection alone.
    if ((hit.flags & TVHT_ONITEM) == 0)
        return;
    bool wasSelected = hit.item == m_caret;
    HTREEITEM handle = hit.item->handle;
    if (!wasSelected) {
        Select(hit.item, TVC_BYMOUSE);
        return;
    }
    if (hadFocus && hit.flags == TVHT_ONITEMLABEL && (Style() & TVS_EDITLABELS)) {
        // A handle is kept rather than the pointer, because the item can be deleted before the
        // timer fires; OnEditTimer looks it up again.
        m_pendingEdit = handle;
        m_editor.Wait(hwnd);
    }
}

// Stands in for the second press of a pair. A double-click on a button toggles once more and sends
// no NM_DBLCLK, so quick presses each open or close the item. As m_pressed is not set here, the
// release that follows sends no NM_CLICK.
void TreeViewControl::OnDoubleClick(LPARAM lParam)
{
    HWND hwnd = m_hwnd;
    CancelPendingEdit();
    if (GetFocus() != hwnd) {
        SetFocus(hwnd);
        if (!Alive(hwnd, this))
            return;
    }
    Hit hit = HitTest(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    if (!Alive(hwnd, this))
        return;
    if (hit.item != nullptr && hit.flags == TVHT_ONITEMBUTTON) {
        Expand(hit.item, TVE_TOGGLE, TVE_TOGGLE);
        return;
    }
    // Taken before Select and Notify, since the parent can delete the item during either; the
    // handle is looked up again before the item is opened or closed.
    HTREEITEM handle = hit.item != nullptr ? hit.item->handle : nullptr;
    bool onItem = (hit.flags & TVHT_ONITEM) != 0;
    // A selection that fails in a live window does not stop the notification; only the loss of the
    // window does.
    if (onItem && hit.item != m_caret && !Select(hit.item, TVC_BYMOUSE) && !Alive(hwnd, this))
        return;
    NMHDR header;
    LRESULT answer = 0;
    if (!Notify(header, NM_DBLCLK, &answer) || answer != 0 || !onItem)
        return;
    if (Item* item = m_tree.Find(handle))
        Expand(item, TVE_TOGGLE, TVE_TOGGLE);
}

void TreeViewControl::OnRelease()
{
    if (!m_pressed)
        return;
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED to the window before it
    // returns.
    m_pressed = false;
    HWND hwnd = m_hwnd;
    if (GetCapture() == hwnd)
        ReleaseCapture();
    if (Alive(hwnd, this))
        NotifyPlain(NM_CLICK);
}

// The parent hears of the key first, and nothing is done with it when Notify returns false. Ctrl
// with a key other than an arrow goes on to the plain handling below.
void TreeViewControl::OnKey(WPARAM key)
{
    NMTVKEYDOWN down;
    down.wVKey = static_cast<WORD>(key);
    if (!Notify(down.hdr, TVN_KEYDOWN))
        return;
    // Ctrl with an arrow scrolls the view and leaves the selection where it is.
    if (GetKeyState(VK_CONTROL) & 0x8000) {
        switch (key) {
        case VK_LEFT: OnScroll(SB_HORZ, SB_LINELEFT); return;
        case VK_RIGHT: OnScroll(SB_HORZ, SB_LINERIGHT); return;
        case VK_UP: OnScroll(SB_VERT, SB_LINEUP); return;
        case VK_DOWN: OnScroll(SB_VERT, SB_LINEDOWN); return;
        default: break;
        }
    }
    // With nothing selected, a step selects the first item in view.
    Item* from = m_caret != nullptr ? m_caret : m_top;
    if (from == nullptr)
        return;
    // Takes null, so a step past either end, or to the parent of a top-level item, leaves the
    // selection as it is.
    auto go = [&](Item* to) {
        if (to != nullptr)
            Select(to, TVC_BYKEYBOARD);
    };
    int page = PageRows();
    switch (key) {
    case VK_UP:
        go(m_caret != nullptr ? Tree::PrevShown(from) : from);
        break;
    case VK_DOWN:
        go(m_caret != nullptr ? Tree::NextShown(from) : from);
        break;
    case VK_PRIOR:
        // A page step keeps one row in common with the old view: ten rows move nine. The lower
        // bound of 1 lets a view of a single row still move.
        go(Tree::Step(from, -std::max(1, page - 1)));
        break;
    case VK_NEXT:
        go(Tree::Step(from, std::max(1, page - 1)));
        break;
    case VK_HOME:
        go(m_tree.FirstRoot());
        break;
    case VK_END:
        go(m_tree.LastShown());
        break;
    case VK_LEFT:
        // The first press closes an open item, and the next one goes to its parent.
        if (from->expanded && m_tree.HasChildren(from))
            Expand(from, TVE_COLLAPSE, TVE_COLLAPSE);
        else
            go(m_tree.ParentOf(from));
        break;
    case VK_RIGHT:
        if (!m_tree.HasChildren(from))
            break;
        // HasChildren can be true because the program said so while no child exists yet.
        // firstChild is then null and go ignores it.
        if (!from->expanded)
            Expand(from, TVE_EXPAND, TVE_EXPAND);
        else
            go(from->firstChild);
        break;
    case VK_BACK:
        go(m_tree.ParentOf(from));
        break;
    case VK_ADD:
        Expand(from, TVE_EXPAND, TVE_EXPAND);
        break;
    case VK_SUBTRACT:
        Expand(from, TVE_COLLAPSE, TVE_COLLAPSE);
        break;
    case VK_MULTIPLY:
        ExpandAll(from);
        break;
    case VK_F2:
        if (m_caret != nullptr)
            BeginEdit(m_caret);
        break;
    case VK_RETURN:
        NotifyPlain(NM_RETURN);
        break;
    default:
        break;
    }
}

// Selects the next shown item whose text matches what has been typed. An empty tree returns before
// Type, so the key is not recorded.
void TreeViewControl::OnChar(WPARAM ch)
{
    Item* first = m_tree.FirstRoot();
    if (first == nullptr || !m_typeAhead.Type(ch, GetMessageTime()))
        return;
    HWND hwnd = m_hwnd;
    auto after = [&](const Item* item) {
        Item* next = Tree::NextShown(item);
        return next != nullptr ? next : m_tree.FirstRoot();
    };
    // The search starts after the selection when FromNext says so, and otherwise on the selection
    // itself, which can then match again.
    Item* item = m_caret == nullptr ? first : m_typeAhead.FromNext() ? after(m_caret) : m_caret;
    // The row count bounds the search, as after() wraps round without end. With five rows, row 3
    // selected and FromNext true, the order is 4, 0, 1, 2, 3.
    for (int k = 0, rows = m_tree.ShownRows(); k < rows; ++k) {
        HTREEITEM handle = item->handle;
        std::string text = TextOf(item);
        // The parent that gives the text may change the tree meanwhile.
        if (!Alive(hwnd, this) || (item = m_tree.Find(handle)) == nullptr || !m_tree.IsShown(item))
            return;
        if (m_typeAhead.Matches(text)) {
            Select(item, TVC_BYKEYBOARD);
            return;
        }
        item = after(item);
    }
}

// The edit field was placed over its row when it opened, so the edit is accepted before the rows
// move under it. Answers false when the tree did not survive that.
bool TreeViewControl::EndEditToScroll()
{
    HWND hwnd = m_hwnd;
    m_editor.End(LabelEdit::Outcome::Accept);
    return Alive(hwnd, this);
}

void TreeViewControl::OnScroll(int bar, WORD code)
{
    if (!EndEditToScroll())
        return;
    // Down in rows, sideways in pixels; the left-hand codes share the upward ones' values.
    bool across = bar == SB_HORZ;
    int line = across ? m_charWidth : 1;
    // The sideways page is at least one line, so a very narrow client area still scrolls by a
    // character's width.
    int page = across ? std::max<int>(line, Client().right) : PageRows();
    user::StepSizes sizes{line, page, 0, across ? m_widestInView : m_tree.ShownRows()};
    auto target = user::ScrollTarget(code, across ? m_scrollX : TopRow(), sizes, ThumbTrack(bar));
    if (!target)
        return;
    int pos = static_cast<int>(*target);
    if (across)
        SetScrollX(pos);
    else
        SetTopRow(pos);
}

// A scroll message carries only 16 bits of thumb position, too few for a tall tree; the scroll bar
// itself holds 32.
std::optional<long long> TreeViewControl::ThumbTrack(int bar) const
{
    SCROLLINFO info;
    info.fMask = SIF_TRACKPOS;
    if (!GetScrollInfo(m_hwnd, bar, &info))
        return std::nullopt;
    return info.nTrackPos;
}

void TreeViewControl::OnWheel(int delta)
{
    if (!EndEditToScroll())
        return;
    // Fine wheels send parts of a notch, so the rest is carried over. Two deltas of 80 give 0
    // notches, then 160 / 120 = 1 with 40 left, and the view goes up three rows. Division
    // truncates towards zero, so negative deltas behave the same way downwards.
    m_wheelDelta += delta;
    int notches = m_wheelDelta / WHEEL_DELTA;
    m_wheelDelta -= notches * WHEEL_DELTA;
    SetTopRow(TopRow() - notches * kWheelLines);
}

void TreeViewControl::OnFocus(bool gained)
{
    m_focused = gained;
    if (!gained)
        CancelPendingEdit();
    InvalidateItem(m_caret);
    // Comes last because the parent may destroy the tree in its answer, and no member is touched
    // afterwards.
    NotifyPlain(gained ? NM_SETFOCUS : NM_KILLFOCUS);
}

void TreeViewControl::CancelPendingEdit()
{
    m_editor.StopWaiting();
    m_pendingEdit = nullptr;
}

LRESULT TreeViewControl::OnEditTimer()
{
    // Looked up before CancelPendingEdit, which clears the handle. The edit starts only if the
    // item is still selected and the tree still has the focus.
    Item* item = ItemOrNull(m_pendingEdit);
    CancelPendingEdit();
    if (item != nullptr && item == m_caret && GetFocus() == m_hwnd)
        BeginEdit(item);
    return 0;
}

// Opens the edit field over the item's label, or answers null. Ending an earlier edit, scrolling,
// asking for the text and notifying can each let the parent delete the item or the tree, so after
// each step the item is found again from its handle.
HWND TreeViewControl::BeginEdit(Item* item)
{
    HWND hwnd = m_hwnd;
    if (item == nullptr || (Style() & TVS_EDITLABELS) == 0)
        return nullptr;
    HTREEITEM handle = item->handle;
    m_editor.End(LabelEdit::Outcome::Accept);
    if (!Alive(hwnd, this) || (item = m_tree.Find(handle)) == nullptr)
        return nullptr;
    EnsureVisible(item);
    if (!Alive(hwnd, this) || (item = m_tree.Find(handle)) == nullptr)
        return nullptr;
    std::string text = TextOf(item);
    if (!Alive(hwnd, this) || (item = m_tree.Find(handle)) == nullptr)
        return nullptr;
    NMTVDISPINFOA begin;
    FillItem(begin.item, item);
    begin.item.mask |= TVIF_TEXT;
    begin.item.pszText = text.data();
    // The count includes the terminating null.
    begin.item.cchTextMax = static_cast<int>(text.size() + 1);
    LRESULT refused = 0;
    if (!Notify(begin.hdr, TVN_BEGINLABELEDITA, &refused) || refused != 0 || (item = m_tree.Find(handle)) == nullptr)
        return nullptr;
    // The parent's answer may have moved or changed the item.
    int row = ViewRow(item);
    // EnsureVisible ran before the parent was asked, so the row is checked again; a field is never
    // opened outside the view.
    if (row < 0 || row >= PageRows())
        return nullptr;
    text = TextOf(item);
    if (!Alive(hwnd, this) || (item = m_tree.Find(handle)) == nullptr)
        return nullptr;
    RECT label = CurrentMetrics().Label(item->depth, row * m_itemHeight, TextWidth(text));
    m_editItem = handle;
    // The callback holds the handle, not the item, as the item may be deleted while the field is
    // open.
    HWND field = m_editor.Begin(hwnd, label, text, m_font, [this, handle](const char* typed) { EditEnded(handle, typed); });
    if (field == nullptr)
        m_editItem = nullptr;
    return field;
}

// Receives the end of an edit; a null text means it was given up. The parent is told in both
// cases, with a null pszText for the second.
void TreeViewControl::EditEnded(HTREEITEM handle, const char* text)
{
    m_editItem = nullptr;
    Item* item = m_tree.Find(handle);
    if (item == nullptr)
        return;
    InvalidateItem(item);
    std::string typed = text != nullptr ? text : "";
    NMTVDISPINFOA end;
    FillItem(end.item, item);
    end.item.mask |= TVIF_TEXT;
    end.item.pszText = text != nullptr ? typed.data() : nullptr;
    end.item.cchTextMax = text != nullptr ? static_cast<int>(typed.size() + 1) : 0;
    // A non-zero answer lets the tree keep the text; with 0 the parent keeps it, if it will.
    LRESULT store = 0;
    if (!Notify(end.hdr, TVN_ENDLABELEDITA, &store) || store == 0 || text == nullptr || (item = m_tree.Find(handle)) == nullptr)
        return;
    item->text = typed;
    // The tree's own text replaces one the parent used to give, and the width of -1 has the new
    // label measured again.
    item->textCallback = false;
    item->labelWidth = -1;
    UpdateScrollBars();
    InvalidateItem(item);
}

}  // namespace comctl::treeview
