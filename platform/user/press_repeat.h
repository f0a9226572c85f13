// A press that repeats while it is held, on a timer of the window that holds it: the first
// repeat after a longer delay, the next ones at a steady rate. Each control takes the delays
// the platform gives it.
// An open header (platform/open_headers.cmake): the layers above the standard controls include it.
#pragma once

#include "windows.h"

namespace user {

struct RepeatDelays {
    UINT firstMs;
    UINT repeatMs;
};

constexpr RepeatDelays kScrollBarRepeat{400, 100};  // scroll bar arrows and paging
constexpr RepeatDelays kTrackbarRepeat{500, 100};   // trackbar paging
constexpr RepeatDelays kUpDownRepeat{500, 100};     // up-down arrows

class PressRepeat {
public:
    constexpr PressRepeat(UINT_PTR timer, RepeatDelays delays) : m_timer(timer), m_delays(delays) {}

    bool IsTimer(WPARAM timer) const { return timer == m_timer; }
    // The press begins on `host`: the first repeat is due after the first delay.
    void Start(HWND host);
    // At each tick of the timer; the first sets the steady rate.
    void Tick();
    void Stop();

private:
    UINT_PTR m_timer;
    RepeatDelays m_delays;
    HWND m_host{nullptr};
    bool m_repeating{false};
};

}  // namespace user
