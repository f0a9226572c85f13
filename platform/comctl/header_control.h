// What a header keeps per window and how it answers its messages.
#pragma once

#include <string>
#include <vector>

#include "commctrl.h"

namespace comctl::header {

constexpr int kDividerReach = 4;  // pixels either side of a divider that take a drag
constexpr int kTextMargin = 6;

struct Item {
    std::string text;
    int width{0};
    int fmt{HDF_LEFT};
    LPARAM lParam{0};
};

enum class Track { None, Divider, Press };

class HeaderControl {
public:
    HeaderControl(HWND hwnd, const CREATESTRUCTA& cs);
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);

private:
    DWORD Style() const { return static_cast<DWORD>(GetWindowLongPtrA(m_hwnd, GWL_STYLE)); }
    int Count() const { return static_cast<int>(m_items.size()); }
    RECT ItemRect(int index) const;
    // The item under `x` and whether `x` is on the divider at its right.
    int HitTest(POINT pt, UINT& flags) const;
    int Height() const;
    // WM_NOTIFY to the parent; the answer, and whether the header is still there.
    LRESULT Notify(UINT code, int item, HDITEMA* changed, bool& alive);
    // The width through HDN_ITEMCHANGING and HDN_ITEMCHANGED, as a drag or HDM_SETITEM sets it.
    bool SetWidth(int index, int width);

    LRESULT Insert(int index, const HDITEMA* item);
    LRESULT Get(int index, HDITEMA* item) const;
    LRESULT Set(int index, const HDITEMA* item);
    LRESULT Layout(HDLAYOUT* layout) const;
    void Paint(HDC given);

    void OnPress(LPARAM lParam);
    void OnMouseMove(LPARAM lParam);
    void OnRelease(LPARAM lParam);
    bool OnSetCursor();

    HWND m_hwnd{nullptr};
    HFONT m_font{nullptr};
    std::vector<Item> m_items;
    Track m_track{Track::None};
    int m_trackItem{-1};
    bool m_pressedInside{false};  // while a press is held: whether the pointer is on its item
};

}  // namespace comctl::header
