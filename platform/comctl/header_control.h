// What a header keeps per window and how it answers its messages.
#pragma once

#include <string>
#include <vector>

#include "commctrl.h"
#include "user/accessible.h"
#include "user/controls/control.h"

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

class HeaderControl : public user::Control {
public:
    HeaderControl(HWND hwnd, const CREATESTRUCTA& cs);
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);

private:
    user::AccessibleDescription Describe() const;
    int Count() const { return static_cast<int>(m_items.size()); }
    RECT ItemRect(int index) const;
    // The item under `x` and whether `x` is on the divider at its right.
    int HitTest(POINT pt, UINT& flags) const;
    int Height() const;
    // WM_NOTIFY with an NMHEADERA to the parent, its answer in `answer`. False once the header is
    // gone.
    bool NotifyItem(UINT code, int item, HDITEMA* changed, LRESULT* answer = nullptr);
    // The width through HDN_ITEMCHANGING and HDN_ITEMCHANGED, as a drag or HDM_SETITEM sets it.
    bool SetWidth(int index, int width);

    LRESULT Insert(int index, const HDITEMA* item);
    LRESULT Get(int index, HDITEMA* item) const;
    LRESULT Set(int index, const HDITEMA* item);
    LRESULT Delete(int index);
    LRESULT Layout(HDLAYOUT* layout) const;
    LRESULT HitTest(HDHITTESTINFO* info) const;
    LRESULT GetItemRect(int index, RECT* r) const;
    LRESULT Paint(HDC given);
    LRESULT Invalidate(BOOL erase);
    LRESULT OnSetFont(HFONT font, LPARAM redraw);

    LRESULT OnPress(LPARAM lParam);
    LRESULT OnMouseMove(LPARAM lParam);
    LRESULT OnRelease();
    LRESULT OnCaptureChanged(HWND capture);
    LRESULT OnSetCursor(HWND over, LPARAM where);
    // Whether the pointer is over a divider, or one is dragged: the cursor for widening.
    bool ShowSizeCursor();

    HFONT m_font{nullptr};
    std::vector<Item> m_items;
    Track m_track{Track::None};
    int m_trackItem{-1};
    bool m_pressedInside{false};  // while a press is held: whether the pointer is on its item
};

}  // namespace comctl::header
