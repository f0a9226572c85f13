// What a scroll bar control keeps per window and how it answers its messages.
#pragma once

#include "user/accessible.h"
#include "user/controls/control.h"
#include "user/scroll_core.h"
#include "windows.h"

namespace user {

// The control is the bar its own press tracker works on.
class ScrollBarControl final : public Control, public scroll::Bar {
public:
    ScrollBarControl(HWND hwnd, const CREATESTRUCTA&) : Control(hwnd) {}
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);

    bool Get(RECT& rect, bool& vertical, scroll::Values*& values) override;
    void Notify(WORD code, int pos) override;
    void Invalidate() override { InvalidateRect(m_hwnd, nullptr, FALSE); }

private:
    AccessibleDescription Describe() const;
    bool Vertical() const { return (Style() & SBS_VERT) != 0; }
    void SetInfo(const SCROLLINFO& info, bool redraw);
    void Paint();
    void OnPress(POINT p);
    LRESULT SetPos(int pos, bool redraw);
    LRESULT SetRange(int lowest, int highest, bool redraw);
    void GetRange(int* lowest, int* highest) const;
    LRESULT EnableArrows(UINT arrows);
    LRESULT SetScrollInfo(const SCROLLINFO* info, bool redraw);
    LRESULT GetScrollInfo(SCROLLINFO* info) const;
    void OnCaptureChanged(HWND gainer);
    void OnTimer(WPARAM id);
    void OnKeyDown(WPARAM key);
    void OnKeyUp(WPARAM key);

    scroll::Values m_values;
    scroll::Tracker m_tracker{m_hwnd};
};

}  // namespace user
