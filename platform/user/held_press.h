// A press of the mouse that a control holds until the button comes up: the capture it takes for
// the press and, for a press that repeats while held, the repeat timer. The control keeps what
// the press is on; this keeps the window and the timer in step with it.
//
//     user::HeldPress m_press{m_hwnd, kTimer, kFooRepeat};
//
//     case WM_LBUTTONDOWN: m_press.Capture(); ...check the control is still there...;
//                          m_press.Repeat() for a press that repeats
//     case WM_TIMER:       not m_press.IsTimer(id): the default processing;
//                          m_press.Tick(): the next repeat is due
//     case WM_CAPTURECHANGED: m_press.LostTo(new capture): the press ends where it stands
//     the end of the press: m_press.End()
// An open header (platform/open_headers.cmake): the layers above the standard controls include it.
#pragma once

#include "user/press_repeat.h"
#include "windows.h"

namespace user {

class HeldPress {
public:
    constexpr HeldPress(HWND host, UINT_PTR timer, RepeatDelays delays) : m_host(host), m_repeat(timer, delays) {}

    // The press begins: the host takes the capture. Taking it tells the window that had the
    // capture, which may run any code: check that the host is still there before going on.
    void Capture();
    // The press repeats while it is held: the first repeat is due after the first delay.
    void Repeat();
    bool IsTimer(WPARAM timer) const { return m_repeat.IsTimer(timer); }
    // At each tick of the timer: whether a repeat is due. A tick left over from a press that has
    // ended, or that does not repeat, stops the timer.
    bool Tick();
    // Whether the capture going to `capture` takes it from a press that is held.
    bool LostTo(HWND capture) const { return m_held && capture != m_host; }
    // The press ends, or none is left when the host goes away: the repeats stop and the host
    // gives the capture back if it has it.
    void End();

private:
    HWND m_host;
    PressRepeat m_repeat;
    bool m_held{false};
    bool m_repeats{false};
};

}  // namespace user
