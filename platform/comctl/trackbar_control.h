// What a trackbar keeps per window, and the steps its messages and its input share.
// trackbar.cpp holds the window procedure, trackbar_input.cpp the mouse and the keyboard.
#pragma once

#include "comctl/trackbar_layout.h"
#include "commctrl.h"

namespace comctl::trackbar {

constexpr UINT_PTR kPageTimer = 0x7B01;  // while a press beside the thumb is held

enum class Track { None, Thumb, Page };

struct Control {
    Values values;
    int fixedThumbLength{kDefaultThumbLength};
    Track track{Track::None};
    int grab{0};     // along: where the thumb was taken, from its middle
    int pointer{0};  // along: where the mouse is while the press pages
    WORD pageCode{TB_PAGEDOWN};
    bool repeating{false};
};

inline Control* ControlOf(HWND hwnd) { return reinterpret_cast<Control*>(GetWindowLongPtrA(hwnd, 0)); }

inline DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE)); }

Layout LayoutOf(HWND hwnd, const Control& c);

// Sends the parent WM_HSCROLL (WM_VSCROLL when vertical) with MAKEWPARAM(code, pos). False
// once the trackbar is gone: the parent's answer may destroy it.
bool Notify(HWND hwnd, WORD code, int pos = 0);

void InvalidateAll(HWND hwnd);
void InvalidateThumb(HWND hwnd, const Control& c);
void InvalidateTicks(HWND hwnd, const Control& c);
// The selection shows in the channel and as marks in the tick rows.
void InvalidateSelection(HWND hwnd, const Control& c);
// Sets the position; with `redraw`, repaints where the thumb was and where it is, and nothing
// else. False when the position stays as it was.
bool MoveThumb(HWND hwnd, Control& c, long long pos, bool redraw);

// The mouse and the keyboard (trackbar_input.cpp).
void OnPress(HWND hwnd, LPARAM lParam);
void OnMouseMove(HWND hwnd, Control& c, LPARAM lParam);
void OnRelease(HWND hwnd, Control& c);
void OnRepeat(HWND hwnd, Control& c);
void OnCaptureLost(HWND hwnd, Control& c);
// False for a key that is not one of the trackbar's.
bool OnKey(HWND hwnd, Control& c, UINT msg, WPARAM key);

}  // namespace comctl::trackbar
