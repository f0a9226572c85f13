// What a tree view keeps per window and how it answers its messages. treeview.cpp holds the
// window procedure and the TVM_ messages, treeview_input.cpp the mouse, the keyboard and label
// editing, treeview_paint.cpp the looks.
#pragma once

#include <optional>
#include <string>

#include "comctl/default_font.h"
#include "comctl/label_edit.h"
#include "comctl/treeview_items.h"
#include "comctl/treeview_layout.h"
#include "comctl/treeview_scroll.h"
#include "comctl/type_ahead.h"
#include "commctrl.h"
#include "user/accessible.h"
#include "user/controls/control.h"

namespace comctl::treeview {

constexpr UINT_PTR kEditTimer = 0x7C01;  // from a click on the selected label to its edit

// What a point of the client area is over.
struct Hit {
    Item* item{nullptr};
    UINT flags{TVHT_NOWHERE};
};

class TreeViewControl : public user::Control {
public:
    TreeViewControl(HWND hwnd, const CREATESTRUCTA& cs);
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);

private:
    user::AccessibleDescription Describe() const;
    Metrics CurrentMetrics() const;
    void Remeasure();
    // Whole rows that fit, at least one.
    int PageRows() const;
    RowsInView InView() const { return {m_tree.ShownRows(), PageRows()}; }

    // TVN_SELCHANGING and the like; the answer, or 1 once the tree is gone.
    LRESULT NotifyTree(UINT code, UINT action, Item* oldItem, Item* newItem);
    // NM_CLICK and the other codes that carry only the header. False once the tree is gone.
    bool NotifyPlain(UINT code);
    void FillItem(TVITEMA& out, const Item* item) const;
    // The item's text, from the parent when it gives it.
    std::string TextOf(const Item* item);
    int TextWidth(const std::string& text) const;
    // The width of the item's label text, kept once measured. An item whose parent gives its
    // text is measured when painted, so nothing here asks the parent; 0 until then.
    int LabelWidth(Item* item);

    // The scroll position and what shows.
    int TopRow();
    void SetTopRow(int row);
    void ClampTop();
    // How far the widest row in view reaches, unscrolled: the sideways scroll range.
    int WidestRowInView();
    // The sideways scroll, kept within the range; repaints when it moves.
    void SetScrollX(int x);
    void UpdateScrollBars();
    // The row of `item` counted from the top of the view, or -1 when it is not shown.
    int ViewRow(const Item* item);
    RECT RowRect(int viewRow) const;
    void InvalidateItem(const Item* item);
    void InvalidateFrom(const Item* item);
    void InvalidateAll() { InvalidateRect(m_hwnd, nullptr, FALSE); }
    // Scrolls so that `item` shows, opening its parents first.
    void EnsureVisible(Item* item);
    void StructureChanged();

    // Items (treeview.cpp).
    LRESULT InsertItem(const TVINSERTSTRUCTA* insert);
    LRESULT DeleteItem(HTREEITEM handle);
    LRESULT GetItem(TVITEMA* out);
    LRESULT SetItem(const TVITEMA* in);
    LRESULT GetNextItem(UINT code, HTREEITEM handle);
    LRESULT SelectByCode(UINT code, HTREEITEM handle);
    LRESULT GetItemRect(BOOL textOnly, RECT* rect);
    LRESULT SetImageList(WPARAM which, HIMAGELIST list);
    LRESULT ExpandByCode(UINT code, HTREEITEM handle);
    LRESULT MakeVisible(HTREEITEM handle);
    LRESULT HitTest(TVHITTESTINFO* info);
    LRESULT SetIndent(WPARAM indent);
    LRESULT SetItemHeight(WPARAM height);
    // The colours answer -1 for the system's.
    LRESULT SetColor(COLORREF& slot, COLORREF color);
    static LRESULT ColorAnswer(COLORREF color);
    LRESULT EndEditNow(WPARAM cancel);
    LRESULT OnSize();
    LRESULT OnSetFont(HFONT font);
    Item* ItemOrNull(HTREEITEM handle) const { return handle == nullptr ? nullptr : m_tree.Find(handle); }

    // Opening, closing and selecting, each with its notifications. False when refused, when
    // nothing changed, or when the tree went away.
    bool Expand(Item* item, UINT code, UINT action);
    void ExpandAll(Item* item);
    bool Select(Item* item, UINT action);
    void SetDropHighlight(Item* item);

    // The mouse and the keyboard (treeview_input.cpp).
    Hit HitTest(POINT p);
    void OnPress(LPARAM lParam);
    void OnDoubleClick(LPARAM lParam);
    void OnRelease();
    void OnKey(WPARAM key);
    // Typed letters select the next shown item whose label starts with them (type_ahead.h).
    void OnChar(WPARAM ch);
    // An open edit ends before the view moves under it; false once the tree is gone.
    bool EndEditToScroll();
    void OnScroll(int bar, WORD code);
    // The thumb's full position on `bar` while it is dragged.
    std::optional<long long> ThumbTrack(int bar) const;
    void OnWheel(int delta);
    void OnFocus(bool gained);
    // Label editing: the parent hears of it first and may refuse; null when nothing opened.
    HWND BeginEdit(Item* item);
    void EditEnded(HTREEITEM handle, const char* text);
    LRESULT OnEditTimer();
    void CancelPendingEdit();

    void Paint(HDC given);

    Tree m_tree;
    Item* m_caret{nullptr};
    Item* m_dropHighlight{nullptr};
    Item* m_top{nullptr};  // the first row in view, null while nothing shows
    int m_topRow{0};
    bool m_topRowStale{false};
    int m_scrollX{0};       // pixels scrolled sideways
    int m_widestInView{0};  // the sideways range as last worked out
    HIMAGELIST m_images{nullptr};
    HIMAGELIST m_stateImages{nullptr};
    DefaultFont m_defaultFont;
    HFONT m_font{m_defaultFont.Or(nullptr)};
    int m_textHeight{0};
    int m_charWidth{1};  // the font's average character: one step sideways
    int m_indent{kDefaultIndent};
    int m_itemHeight{0};
    int m_setItemHeight{-1};  // from TVM_SETITEMHEIGHT; -1 follows the font and the images
    COLORREF m_background{CLR_NONE};  // CLR_NONE: the window colour
    COLORREF m_textColor{CLR_NONE};
    bool m_focused{false};
    bool m_pressed{false};
    int m_wheelDelta{0};  // what is left of the wheel below a whole notch
    TypeAhead m_typeAhead;
    HTREEITEM m_pendingEdit{nullptr};  // the label clicked, waiting for the double-click time
    HTREEITEM m_editItem{nullptr};
    LabelEdit m_editor{kEditTimer};
};

}  // namespace comctl::treeview
