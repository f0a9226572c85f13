// A window's own scroll bars (WS_HSCROLL, WS_VSCROLL): their values, drawn and worked in the
// non-client area between the client area and the borders.
#pragma once

#include "user/state.h"

namespace user {

// Where `bar` (SB_HORZ or SB_VERT) lies, in window coordinates; empty when it is not shown.
RECT WindowScrollBarRect(const Window* w, int bar);
// Paints the bars the window shows, and the corner between them.
void PaintWindowScrollBars(HWND hwnd);
// HTVSCROLL or HTHSCROLL for a screen point on one of the window's bars, else HTNOWHERE.
LRESULT HitTestWindowScrollBars(const Window* w, POINT screen);
// Follows a press at a screen point on one of the window's bars until the button is released.
void TrackWindowScrollBar(HWND hwnd, int bar, POINT screen);
// The hidden window that follows a press on a window's bar, and its procedure.
constexpr char kScrollTrackerClass[] = "#ScrollTracker";
LRESULT CALLBACK ScrollTrackerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace user
