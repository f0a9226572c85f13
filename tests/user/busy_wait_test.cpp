// The wait of a program busy with something its message loop cannot take over (the settings
// waiting for another program's lock): windows painted, input and timers left for the loop,
// and a quit ending it.
#include "test_windows.h"

using namespace wintest;

namespace {

class BusyWait : public WindowTest {
protected:
    // Each time the wait finds nothing to do, `ms` pass; `times` times.
    void TimePasses(int ms, int times)
    {
        for (int i = 0; i < times; ++i)
            h.WhenIdle([this, ms] { h.Backend().Time().Advance(ms); });
    }
};

TEST_F(BusyWait, PaintsWhatNeedsItAndLeavesInputAndTimersForTheLoop)
{
    HWND top = CreateTop();
    h.Pump();
    SetTimer(top, 1, 5, nullptr);
    InvalidateRect(top, nullptr, TRUE);
    h.QueueInput(true);
    h.Click(top, 10, 10);
    h.QueueInput(false);
    ClearLog();
    TimePasses(10, 3);
    EXPECT_TRUE(winsys::WaitBusy(25));
    EXPECT_EQ(Log(WM_PAINT).size(), 1u);
    EXPECT_TRUE(Log(WM_LBUTTONDOWN).empty());
    EXPECT_TRUE(Log(WM_TIMER).empty());
    EXPECT_FALSE(winsys::SessionEnding());

    h.Pump();
    EXPECT_EQ(Log(WM_LBUTTONDOWN).size(), 1u);
    EXPECT_EQ(Log(WM_TIMER).size(), 1u);
}

TEST_F(BusyWait, AQuitEndsItAtOnceAndStaysForTheLoop)
{
    CreateTop();
    h.Pump();
    // The clock never moves: only the quit can end the wait.
    h.WhenIdle([this] {
        backend::Event quit;
        quit.type = backend::EventType::Quit;
        h.Backend().Push(quit);
    });
    EXPECT_FALSE(winsys::WaitBusy(1000));
    EXPECT_TRUE(winsys::SessionEnding());
    MSG msg;
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
}

}  // namespace
