// A window system on the headless backend for one test: input at client coordinates, a manual
// clock, pumping until idle with a watchdog, pixels, and steps run inside modal loops.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "backend/headless/headless.h"
#include "windows.h"

namespace wintest {

using backend::kModAlt;
using backend::kModCtrl;
using backend::kModShift;
using backend::MouseButton;

class Harness {
public:
    // A window system whose every pixel the headless screen shows as `scale` by `scale`.
    explicit Harness(int scale = 1);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    backend::HeadlessBackend& Backend() { return *m_backend; }

    // Dispatches everything there is to do, then returns; a loop that never runs dry fails the test.
    void Pump();
    // Moves the clock on by `ms` in steps no larger than `step`, pumping after each step.
    void Advance(int ms, int step = 1);

    // Mouse input at a point of `hwnd`'s client area, with the modifier keys `mods` held.
    void MouseMove(HWND hwnd, int x, int y, unsigned mods = 0);
    void MouseDown(HWND hwnd, int x, int y, unsigned mods = 0, MouseButton button = MouseButton::Left);
    void MouseUp(HWND hwnd, int x, int y, unsigned mods = 0, MouseButton button = MouseButton::Left);
    void Click(HWND hwnd, int x, int y, unsigned mods = 0, MouseButton button = MouseButton::Left);
    void Wheel(HWND hwnd, int x, int y, int clicks, unsigned mods = 0);

    // While set, the input helpers only queue their events, as input piles up while a program
    // is busy; the next Pump takes them all in one go.
    void QueueInput(bool queue) { m_queueing = queue; }

    // Keyboard input to whatever has the focus.
    void KeyDown(int vk, unsigned mods = 0, bool repeat = false);
    void KeyUp(int vk, unsigned mods = 0);
    void Key(int vk, unsigned mods = 0);
    void Type(const std::string& utf8);
    // Input for a loop that waits (a dialog's, a message box's, a menu's): pushed, not pumped,
    // so that loop takes it as the user's input arrives.
    void PushKey(int vk, unsigned mods = 0);
    void PushText(const std::string& utf8);
    // The input method's part, pumped: the composition so far with its cursor (in code points),
    // its end (an empty `utf8`), or the text it composed.
    void Compose(const std::string& utf8, int cursor);
    void Commit(const std::string& utf8);
    // Asks the native window of `hwnd` to close, as its close box does.
    void RequestClose(HWND hwnd);

    // A pixel that `hwnd` has drawn, at a point of its client area (0x00RRGGBB): at a scale
    // above 1, the top left of its block.
    std::uint32_t Pixel(HWND hwnd, int x, int y) const;
    // The same pixel as presented to the screen (the top left of its block at a scale above 1).
    std::uint32_t ShownPixel(HWND hwnd, int x, int y) const;
    const backend::HeadlessBackend::NativeState* Native(HWND hwnd) const;
    // The native window of `hwnd`'s top-level window.
    backend::NativeWindow NativeId(HWND hwnd) const;

    // Steps run, one each time, when a loop inside the program waits for input (a modal
    // dialog, a message box, a menu). Each step may inspect windows and give input. The input
    // helpers dispatch what they give at once, through the waiting dialog's keyboard interface;
    // input meant for a menu's own tracking is pushed to the backend instead, and the menu
    // takes it when the step returns.
    void WhenIdle(std::function<void()> step);
    bool Hung() const { return m_hung; }

private:
    POINT ToNative(HWND hwnd, int x, int y, backend::NativeWindow& native) const;
    void PushMouse(backend::EventType type, HWND hwnd, int x, int y, unsigned mods, MouseButton button);

    backend::HeadlessBackend* m_backend = nullptr;
    std::deque<std::function<void()>> m_idleSteps;
    int m_stalls = 0;
    bool m_hung = false;
    bool m_queueing = false;
};

}  // namespace wintest
