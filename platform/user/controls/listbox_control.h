// The list box's state and behaviour, shared by its window procedure and its messages.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "user/accessible.h"
#include "user/controls/control.h"
#include "user/controls/listbox_items.h"
#include "windows.h"

namespace user::listbox {

constexpr UINT_PTR kDragScrollTimer = 0x1B01;  // scrolls while a drag is held above or below
constexpr UINT kDragScrollMs = 50;
constexpr int kWheelLines = 3;

class ListBoxControl : public Control {
public:
    ListBoxControl(HWND hwnd, const CREATESTRUCTA&) : Control(hwnd) {}
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);

private:
    AccessibleDescription Describe() const;
    int Count() const { return m_items.Count(); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    int Rows() const;  // rows wholly in view, at least one
    RECT ItemRect(int index) const;
    int ItemAtY(int y) const;

    // Returns false when the parent's answer destroyed the list box.
    bool SelectByUser(int index);
    void Select(int index);
    void SetTop(int top);
    void EnsureVisible(int index);
    void InvalidateItem(int index);
    void InvalidateFrom(int index);
    void Redraw();  // the whole list, unless WM_SETREDRAW turned drawing off
    void UpdateScrollBar();
    void Refit();
    int MeasureItemHeight() const;

    // The messages (listbox_messages.cpp).
    LRESULT OnCreate();
    void SetRedraw(bool on);
    void SetFont(HFONT font);
    void OnFocus(WORD code);
    LRESULT AddString(const char* text);
    LRESULT InsertString(int index, const char* text);
    LRESULT InsertAt(int index, const char* text);
    LRESULT Delete(int index);
    void ResetContent();
    LRESULT InitStorage(int more);
    LRESULT SetCurSel(int index);
    LRESULT GetSel(int index) const;
    LRESULT GetText(int index, char* buffer) const;
    LRESULT GetTextLength(int index) const;
    LRESULT GetItemData(int index) const;
    LRESULT SetItemData(int index, ULONG_PTR data);
    int FindPrefix(int start, std::string_view prefix) const;
    LRESULT FindString(int after, const char* prefix) const;
    LRESULT SelectString(int after, const char* prefix);
    LRESULT FindStringExact(int after, const char* text) const;
    LRESULT SetTopIndex(int index);
    LRESULT GetItemRect(int index, RECT* rect) const;
    LRESULT ItemFromPoint(int x, int y) const;
    LRESULT SetItemHeight(int height);
    LRESULT SetTabStops(WPARAM count, const int* stops);

    // The user's input (listbox.cpp).
    LRESULT OnButtonDown(int y, bool doubled);
    void OnMouseMove(int y);
    void OnButtonUp();
    void EndDrag();
    void OnTimer(WPARAM id);
    void OnDragTimer();
    void OnWheel(int delta);
    bool ParentTakesKey(UINT msg, WPARAM key);
    LRESULT OnKey(WPARAM key);
    LRESULT OnChar(WPARAM ch);
    void OnScroll(WORD code);
    std::optional<long long> ThumbTrack() const;
    void Paint();
    // The rows `dirty` touches and the empty space below them, on the parent's `background`.
    void PaintRows(HDC dc, const RECT& dirty, HBRUSH background);
    void DrawItem(HDC dc, int index, HBRUSH background, COLORREF text, int tabUnit);
    int NextTabStop(int offset, int tabUnit) const;
    void DrawTabbed(HDC dc, std::string_view text, int x, int y, int tabUnit) const;

    listbox::ItemList m_items;
    int m_selected{-1};
    int m_caret{0};
    int m_top{0};
    int m_itemHeight{16};
    HFONT m_font{nullptr};
    bool m_managesBar{false};  // made with WS_VSCROLL: the bar comes and goes with the items
    bool m_redraw{true};
    bool m_dragging{false};
    int m_wheelDelta{0};
    std::vector<int> m_tabStops;  // dialog units
};

}  // namespace user::listbox
