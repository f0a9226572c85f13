// What waits for the first frame runs once a frame has reached the screen, not before, and once.
#include "test_windows.h"
#include "winsys.h"

using namespace wintest;

namespace {

class FirstFrame : public WindowTest {};

TEST_F(FirstFrame, RunsOnceAFrameIsShownAndOnlyOnce)
{
    int runs = 0;
    winsys::AfterFirstFrame([&runs] { ++runs; });
    HWND hidden = CreateWindowExA(0, "TestWindow", "hidden", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(hidden, nullptr);
    h.Pump();
    EXPECT_EQ(runs, 0);  // nothing shown yet
    CreateTop();
    h.Pump();
    EXPECT_EQ(runs, 1);
    InvalidateRect(hidden, nullptr, TRUE);
    ShowWindow(hidden, SW_SHOW);
    h.Pump();
    EXPECT_EQ(runs, 1);
}

}  // namespace
