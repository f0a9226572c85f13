// What a trackbar keeps per window and how it answers its messages. trackbar.cpp holds the
// window procedure, painting and the TBM_ messages, trackbar_input.cpp the mouse and the
// keyboard.
#pragma once

#include "comctl/trackbar_layout.h"
#include "commctrl.h"
#include "user/accessible.h"
#include "user/controls/control.h"
#include "user/held_press.h"
#include "user/controls/key_steps.h"

namespace comctl::trackbar {

constexpr UINT_PTR kPageTimer = 0x7B01;  // while a press beside the thumb is held

enum class Track { None, Thumb, Page };

class TrackbarControl : public user::Control {
public:
    TrackbarControl(HWND hwnd, const CREATESTRUCTA& cs);
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);

private:
    user::AccessibleDescription Describe() const;
    LRESULT TakeValue(double value);
    LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);
    Layout CurrentLayout() const;

    // Sends the parent WM_HSCROLL (WM_VSCROLL when vertical) with MAKEWPARAM(code, pos). False
    // once the trackbar is gone.
    bool Scroll(WORD code, int pos = 0);
    LRESULT InvalidateAll();
    void InvalidatePart(const RECT& r);
    void InvalidateThumb();
    void InvalidateTicks();
    // The selection shows in the channel and as marks in the tick rows.
    void InvalidateSelection();
    // Sets the position; with `redraw`, repaints where the thumb was and where it is, and
    // nothing else. False when the position stays as it was.
    bool MoveThumb(long long pos, bool redraw);

    LRESULT Paint(HDC given);
    LRESULT OnStyleChanged(WPARAM which, const STYLESTRUCT* change);

    // The TBM_ messages that change something, each repainting what it changed when asked.
    LRESULT SetTic(LONG pos);
    LRESULT SetPos(LONG pos, WPARAM redraw);
    template <typename Change>
    LRESULT ChangeRange(WPARAM redraw, Change change);
    LRESULT ClearTics(WPARAM redraw);
    template <typename Change>
    LRESULT ChangeSelection(WPARAM redraw, Change change);
    LRESULT SetTicFreq(WPARAM freq);
    LRESULT SetThumbLength(WPARAM length);
    // The questions of the TBM_ messages.
    LRESULT Tic(WPARAM index) const;
    LRESULT TicPos(WPARAM index) const;
    LRESULT Tics() const;
    LRESULT TicCount() const;
    LRESULT ThumbRect(RECT* r) const;
    LRESULT ChannelRect(RECT* r) const;

    // The mouse and the keyboard (trackbar_input.cpp).
    void PageTowardsPointer();
    Track EndTracking();
    LRESULT OnPress(LPARAM lParam);
    LRESULT OnMouseMove(LPARAM lParam);
    LRESULT OnRelease();
    LRESULT OnTimer(WPARAM timer, LPARAM lParam);
    LRESULT OnCaptureChanged(HWND capture);
    // Moves the thumb one step as a key does and tells the parent; at an end it moves nothing
    // and tells nothing. False once the trackbar is gone.
    bool Step(user::KeyStep step);
    // A key that is not one of the trackbar's gets the default processing.
    LRESULT OnKey(UINT msg, WPARAM key, LPARAM flags);
    LRESULT OnWheel(short delta);

    Values m_values;
    int m_fixedThumbLength{kDefaultThumbLength};
    Track m_track{Track::None};
    int m_grab{0};     // along: where the thumb was taken, from its middle
    int m_pointer{0};  // along: where the mouse is while the press pages
    WORD m_pageCode{TB_PAGEDOWN};
    int m_wheelDelta{0};  // what the wheel has turned short of a whole notch
    user::HeldPress m_press{m_hwnd, kPageTimer, user::kTrackbarRepeat};
};

}  // namespace comctl::trackbar
