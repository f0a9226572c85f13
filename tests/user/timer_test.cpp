// Timers on the manual clock.
#include "test_windows.h"

using namespace wintest;

namespace {

class Timers : public WindowTest {
protected:
    // An id of 0 counts the ticks of all timers. Only WM_TIMER messages that reach the window
    // procedure are seen, so timers with a callback of their own don't count.
    int Ticks(UINT_PTR id = 0) const
    {
        int n = 0;
        for (const Received& r : Log(WM_TIMER))
            if (id == 0 || r.wParam == id)
                ++n;
        return n;
    }
};

TEST_F(Timers, QuarterSecondGivesExactlyOneTick)
{
    HWND top = CreateTop();
    EXPECT_EQ(SetTimer(top, 1, 250, nullptr), 1u);
    h.Advance(249);
    EXPECT_EQ(Ticks(), 0);
    h.Advance(1);
    EXPECT_EQ(Ticks(), 1);
    h.Advance(249);
    EXPECT_EQ(Ticks(), 1);
    h.Advance(1);
    EXPECT_EQ(Ticks(), 2);
}

TEST_F(Timers, ALateTimerTicksOnceNotOncePerPeriodMissed)
{
    HWND top = CreateTop();
    SetTimer(top, 1, 250, nullptr);
    // Moves the clock without handling messages, so eight periods of 250 ms go by before the timer
    // is looked at.
    h.Backend().Time().Advance(2000);
    h.Pump();
    EXPECT_EQ(Ticks(), 1);
    // The next period runs from the late tick at 2000, so the timer is due at 2250 and not a
    // millisecond earlier.
    h.Advance(249);
    EXPECT_EQ(Ticks(), 1);
    h.Advance(1);
    EXPECT_EQ(Ticks(), 2);
}

TEST_F(Timers, SettingAgainResetsAndKillingStops)
{
    HWND top = CreateTop();
    SetTimer(top, 1, 250, nullptr);
    h.Advance(200);
    SetTimer(top, 1, 250, nullptr);  // starts the period anew
    // 400 ms have passed since the first SetTimer, which would have ticked at 250. The restarted
    // period ends at 450.
    h.Advance(200);
    EXPECT_EQ(Ticks(), 0);
    h.Advance(50);
    EXPECT_EQ(Ticks(), 1);
    EXPECT_TRUE(KillTimer(top, 1));
    EXPECT_FALSE(KillTimer(top, 1));
    h.Advance(1000, 50);
    EXPECT_EQ(Ticks(), 1);
}

TEST_F(Timers, TimersAreKeptApartByWindowAndIdentifier)
{
    HWND a = CreateTop();
    HWND b = CreateTop();
    SetTimer(a, 1, 100, nullptr);
    SetTimer(a, 2, 300, nullptr);
    SetTimer(b, 1, 300, nullptr);
    // The small step matters: a late timer ticks once, so a single jump of 300 ms would give the
    // 100 ms timer one tick instead of three.
    h.Advance(300, 10);
    int aOne = 0, aTwo = 0, bOne = 0;
    for (const Received& r : Log(WM_TIMER)) {
        if (r.hwnd == a && r.wParam == 1)
            ++aOne;
        if (r.hwnd == a && r.wParam == 2)
            ++aTwo;
        if (r.hwnd == b && r.wParam == 1)
            ++bOne;
    }
    EXPECT_EQ(aOne, 3);
    EXPECT_EQ(aTwo, 1);
    EXPECT_EQ(bOne, 1);
}

TEST_F(Timers, TimerWaitsForQueuedWorkAndPaint)
{
    HWND top = CreateTop();
    // Showing the window has already logged a WM_PAINT, which would upset the order checked below.
    ClearLog();
    SetTimer(top, 1, 10, nullptr);
    h.Backend().Time().Advance(10);
    // The timer is already due when the message is posted and the window invalidated, yet it comes
    // last: WM_TIMER and WM_PAINT are made only when no posted message waits, and painting goes
    // before timers.
    PostMessageA(top, WM_USER, 0, 0);
    InvalidateRect(top, nullptr, TRUE);
    h.Pump();
    std::vector<UINT> order;
    for (const Received& r : Log())
        if (r.msg == WM_USER || r.msg == WM_PAINT || r.msg == WM_TIMER)
            order.push_back(r.msg);
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER, WM_PAINT, WM_TIMER}));
}

TEST_F(Timers, ADestroyedWindowsTimersGoWithIt)
{
    HWND top = CreateTop();
    HWND child = CreateChild(top, 1, 0, 0, 10, 10);
    SetTimer(child, 5, 50, nullptr);
    DestroyWindow(child);
    h.Advance(200, 10);
    EXPECT_EQ(Ticks(), 0);
}

TEST_F(Timers, CallbackTimersCallTheirProcedure)
{
    HWND top = CreateTop();
    // A lambda without captures is needed to serve as a plain callback, so the counter is static,
    // and it is reset in case the test runs more than once in a process.
    static int calls = 0;
    calls = 0;
    SetTimer(top, 3, 100, [](HWND, UINT, UINT_PTR, DWORD) { ++calls; });
    // With no window the identifier passed in is ignored and the system picks one, which KillTimer
    // needs later.
    UINT_PTR free = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) { calls += 10; });
    EXPECT_NE(free, 0u);
    h.Advance(100, 10);
    // The callbacks add 1 and 10, so 11 means each ran exactly once.
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(Ticks(), 0);  // the window procedure is not involved
    KillTimer(nullptr, free);
}

}  // namespace

namespace {

TEST_F(Timers, TimersFireInsideANestedLoop)
{
    HWND top = CreateTop();
    SetTimer(top, 1, 250, nullptr);
    static int ticks = 0;
    ticks = 0;
    On(top, WM_TIMER, [](HWND, UINT, WPARAM, LPARAM, LRESULT&) {
        ++ticks;
        return true;
    });
    On(top, WM_USER, [](HWND, UINT, WPARAM, LPARAM, LRESULT& r) {
        // A modal loop of the kind dialogs and menus run.
        MSG msg;
        // Dispatching WM_TIMER re-enters the window procedure while it is still handling WM_USER,
        // and the handler above raises the count that ends this loop.
        while (ticks < 3 && GetMessageA(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        r = ticks;
        return true;
    });
    // Queued beforehand because SendMessageA doesn't return until the loop has seen three ticks.
    // Each idle action moves the clock by one full period, enough for one tick.
    for (int i = 0; i < 3; ++i)
        h.WhenIdle([this] { h.Backend().Time().Advance(250); });
    EXPECT_EQ(SendMessageA(top, WM_USER, 0, 0), 3);
    EXPECT_FALSE(h.Hung());
}

}  // namespace
