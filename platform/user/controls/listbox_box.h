// The list box's state and behaviour, shared by its window procedure and its messages.
#pragma once

#include <string_view>
#include <vector>

#include "user/controls/listbox_items.h"
#include "windows.h"

namespace user::listbox {

constexpr UINT_PTR kDragScrollTimer = 0x1B01;  // scrolls while a drag is held above or below
constexpr UINT kDragScrollMs = 50;
constexpr int kWheelLines = 3;

class ListBoxControl {
public:
    ListBoxControl(HWND hwnd, const CREATESTRUCTA&) : m_hwnd(hwnd) {}
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);

private:
    DWORD Style() const { return static_cast<DWORD>(GetWindowLongA(m_hwnd, GWL_STYLE)); }
    int Count() const { return m_items.Count(); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    RECT Client() const;
    int Rows() const;  // rows wholly in view, at least one
    RECT ItemRect(int index) const;
    int ItemAtY(int y) const;

    // Each returns false when the parent's answer destroyed the list box.
    bool Notify(WORD code);
    bool SelectByUser(int index);
    void Select(int index);
    void SetTop(int top);
    void EnsureVisible(int index);
    void InvalidateItem(int index);
    void InvalidateFrom(int index);
    void UpdateScrollBar();
    void Refit();
    int MeasureItemHeight() const;

    LRESULT InsertAt(int index, const char* text);
    LRESULT Delete(int index);
    int FindPrefix(int start, std::string_view prefix) const;
    LRESULT OnButtonDown(int y, bool doubled);
    void OnMouseMove(int y);
    void OnDragTimer();
    bool ParentTakesKey(UINT msg, WPARAM key);
    LRESULT OnKey(WPARAM key);
    LRESULT OnChar(WPARAM ch);
    void OnScroll(WORD code);
    void Paint();
    void DrawItem(HDC dc, int index, HBRUSH background, COLORREF text, int tabUnit);
    int NextTabStop(int offset, int tabUnit) const;
    void DrawTabbed(HDC dc, std::string_view text, int x, int y, int tabUnit) const;

    HWND m_hwnd{nullptr};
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
