// What a trackbar keeps per window and how it answers its messages. trackbar.cpp holds the
// window procedure, painting and the TBM_ messages, trackbar_input.cpp the mouse and the
// keyboard.
#pragma once

#include "comctl/trackbar_layout.h"
#include "commctrl.h"
#include "user/controls/key_steps.h"
#include "user/controls/press_repeat.h"

namespace comctl::trackbar {

constexpr UINT_PTR kPageTimer = 0x7B01;  // while a press beside the thumb is held

enum class Track { None, Thumb, Page };

class TrackbarControl {
public:
    TrackbarControl(HWND hwnd, const CREATESTRUCTA& cs);
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);

private:
    DWORD Style() const { return static_cast<DWORD>(GetWindowLongPtrA(m_hwnd, GWL_STYLE)); }
    Layout CurrentLayout() const;
    // Whether the trackbar is still there: the parent's answer to a notification may destroy it.
    static bool Alive(HWND hwnd);

    // Sends the parent WM_HSCROLL (WM_VSCROLL when vertical) with MAKEWPARAM(code, pos). False
    // once the trackbar is gone.
    bool Notify(WORD code, int pos = 0);
    void InvalidateAll() { InvalidateRect(m_hwnd, nullptr, FALSE); }
    void InvalidatePart(const RECT& r);
    void InvalidateThumb();
    void InvalidateTicks();
    // The selection shows in the channel and as marks in the tick rows.
    void InvalidateSelection();
    // Sets the position; with `redraw`, repaints where the thumb was and where it is, and
    // nothing else. False when the position stays as it was.
    bool MoveThumb(long long pos, bool redraw);

    void Paint(HDC given);
    template <typename Change>
    void ChangeSelection(WPARAM redraw, Change change);
    LRESULT SetThumbLength(WPARAM length);
    LRESULT OnTrackbarMessage(UINT msg, WPARAM wParam, LPARAM lParam);

    // The mouse and the keyboard (trackbar_input.cpp).
    void PageTowardsPointer();
    Track EndTracking();
    void OnPress(LPARAM lParam);
    void OnMouseMove(LPARAM lParam);
    void OnRelease();
    void OnRepeat();
    void OnCaptureLost();
    // Moves the thumb one step as a key does and tells the parent; at an end it moves nothing
    // and tells nothing. False once the trackbar is gone.
    bool Step(user::KeyStep step);
    // False for a key that is not one of the trackbar's.
    bool OnKey(UINT msg, WPARAM key);
    void OnWheel(short delta);

    HWND m_hwnd{nullptr};
    Values m_values;
    int m_fixedThumbLength{kDefaultThumbLength};
    Track m_track{Track::None};
    int m_grab{0};     // along: where the thumb was taken, from its middle
    int m_pointer{0};  // along: where the mouse is while the press pages
    WORD m_pageCode{TB_PAGEDOWN};
    int m_wheelDelta{0};  // what the wheel has turned short of a whole notch
    user::PressRepeat m_repeat{kPageTimer, user::kTrackbarRepeat};
};

}  // namespace comctl::trackbar
