// What the benchmarks on the headless backend share: pumping until nothing is left to do, a
// window system of their own with one top-level window, and the time of each step when an
// iteration takes several.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>

#include "backend/headless/headless.h"
#include "winsys.h"

namespace bench {

// Dispatches every message there is, paints included, then returns.
inline void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

// A fresh headless window system with a 640x480 top-level window of the class "BenchWindow".
// The window is made hidden, so that its children go in first; Show puts it up. The window
// system shuts down with the desktop.
class Desktop {
public:
    explicit Desktop(const char* title, WNDPROC proc = DefWindowProcA, int background = COLOR_BTNFACE)
    {
        winsys::Startup(std::make_unique<backend::HeadlessBackend>());
        WNDCLASSEXA wc;
        wc.lpfnWndProc = proc;
        wc.hbrBackground = GetSysColorBrush(background);
        wc.lpszClassName = "BenchWindow";
        RegisterClassExA(&wc);
        top = CreateWindowExA(0, "BenchWindow", title, WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr, nullptr,
                              nullptr, nullptr);
    }
    ~Desktop() { winsys::Shutdown(); }
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    void Show() const
    {
        ShowWindow(top, SW_SHOW);
        Pump();
    }

    HWND top{nullptr};
};

// Reports, as "per_step", the time of each of the `steps` steps that one iteration takes.
inline void CountSteps(benchmark::State& state, int steps)
{
    state.counters["per_step"] = benchmark::Counter(
        static_cast<double>(steps), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace bench
