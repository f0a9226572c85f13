// What a static control keeps per window and how it answers its messages.
#pragma once

#include "user/accessible.h"
#include "user/controls/control.h"
#include "windows.h"

namespace user {

class StaticControl : public Control {
public:
    StaticControl(HWND hwnd, const CREATESTRUCTA& cs);
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);

private:
    UINT Type() const { return Style() & SS_TYPEMASK; }
    // The click and enable notifications, sent only with SS_NOTIFY.
    void Report(WORD code);
    void Redraw() { InvalidateRect(m_hwnd, nullptr, FALSE); }
    void FitToIcon(HICON icon);
    HICON SetIcon(HICON icon);

    void Paint(HDC dc);
    void PaintText(HDC dc, const RECT& client);
    void PaintIcon(HDC dc, const RECT& client);
    void OnCreate(const CREATESTRUCTA* cs);
    void OnPaint();
    LRESULT OnSetText(LPARAM lParam);
    void OnSetFont(HFONT font, bool redraw);
    void OnEnable(bool enabled);
    LRESULT OnNcHitTest(LPARAM lParam);
    AccessibleDescription Describe() const;

    HFONT m_font{nullptr};  // null: the system font
    HICON m_icon{nullptr};  // SS_ICON only; not owned, as icons from LoadIcon are shared
};

}  // namespace user
