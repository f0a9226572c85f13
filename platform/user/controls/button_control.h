// What a button keeps per window and how it answers its messages.
#pragma once

#include "user/controls/button.h"
#include "user/accessible.h"
#include "user/controls/control.h"
#include "windows.h"

namespace user {

// Handle routes each message to a handler; handlers change m_state and invalidate the window, and
// the paint later draws from LookNow and a copy of m_state. ControlProc frees the object at
// WM_NCDESTROY, and a notification or sent message can lead there, so a handler that goes on
// afterwards keeps the window handle and its own address in locals and asks Alive before touching
// a member.
class ButtonControl : public Control {
public:
    ButtonControl(HWND hwnd, const CREATESTRUCTA&) : Control(hwnd) {}
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);

private:
    // Read from the style at each call, so a BM_SETSTYLE counts from the next message on.
    UINT Type() const { return Style() & BS_TYPEMASK; }
    void Redraw() { InvalidateRect(m_hwnd, nullptr, FALSE); }
    void RedrawGroupBox();
    void SetPushed(bool pushed);
    void SetCheck(WPARAM value);
    void Clicked();
    bool NotifiesDoubleClick() const;
    void CancelPress();
    LRESULT StateFlags() const;
    AccessibleDescription Describe() const;

    LRESULT OnNcHitTest(LPARAM lParam);
    void OnSetFont(HFONT font, bool redraw);
    void OnCaptureChanged();
    LRESULT OnKeyDown(WPARAM key, LPARAM lParam);
    LRESULT OnKeyUp(WPARAM key, LPARAM lParam);
    void OnLButtonDown(bool doubleClick);
    void OnMouseMove(LPARAM lParam);
    void OnLButtonUp(LPARAM lParam);
    void OnSpaceDown();
    void OnSpaceUp();
    void OnSetFocus();
    void OnKillFocus();
    void OnSetStyle(WPARAM style, bool redraw);
    void OnClick();
    LRESULT OnSetText(LPARAM lParam);
    button::Look LookNow() const;
    void OnPaint();
    // The parent draws an owner-drawn button, on the background cleared with `brush`.
    void DrawByOwner(HDC dc, const button::Look& look, const button::State& state, HBRUSH brush);

    button::State m_state;
};

}  // namespace user
