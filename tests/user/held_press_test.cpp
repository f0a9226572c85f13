// A held press: the capture it takes and gives back, its loss to another window, and the
// repeats while it is held, first after the longer delay, then at the steady rate.
#include "test_windows.h"
#include "user/held_press.h"

using namespace wintest;

namespace {

constexpr UINT_PTR kTimer = 0x51;

class HeldPressTest : public WindowTest {
protected:
    HeldPressTest()
    {
        // Each tick of the press's timer counts when a repeat is due.
        On(top, WM_TIMER, [this](HWND, UINT, WPARAM id, LPARAM, LRESULT& result) {
            if (press.IsTimer(id) && press.Tick())
                ++repeats;
            result = 0;
            return true;
        });
    }

    HWND top{CreateTop()};
    HWND other{CreateTop()};
    user::HeldPress press{top, kTimer, {500, 100}};
    int repeats{0};
};

TEST_F(HeldPressTest, TheCaptureIsTakenForThePressAndGivenBackAtItsEnd)
{
    EXPECT_FALSE(press.LostTo(other));  // no press yet
    press.Capture();
    EXPECT_EQ(GetCapture(), top);
    EXPECT_TRUE(press.LostTo(other));
    EXPECT_TRUE(press.LostTo(nullptr));
    EXPECT_FALSE(press.LostTo(top));
    press.End();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(press.LostTo(other));
}

TEST_F(HeldPressTest, AnEndLeavesTheCaptureOfAnotherWindowAlone)
{
    press.Capture();
    SetCapture(other);
    press.End();
    EXPECT_EQ(GetCapture(), other);
}

TEST_F(HeldPressTest, RepeatsComeAfterTheFirstDelayThenAtTheSteadyRateUntilTheEnd)
{
    press.Capture();
    press.Repeat();
    h.Advance(499);
    EXPECT_EQ(repeats, 0);
    h.Advance(1);
    EXPECT_EQ(repeats, 1);
    h.Advance(300);
    EXPECT_EQ(repeats, 4);
    press.End();
    h.Advance(1000);
    EXPECT_EQ(repeats, 4);
}

TEST_F(HeldPressTest, ATickLeftOverFromAnEndedPressOrOneThatDoesNotRepeatIsNoRepeat)
{
    press.Capture();
    press.Repeat();
    press.End();
    EXPECT_FALSE(press.Tick());
    press.Capture();  // a press that does not repeat
    EXPECT_FALSE(press.Tick());
    press.End();
}

TEST_F(HeldPressTest, ATickOfAPressThatNoLongerRepeatsStopsTheTimer)
{
    press.Capture();
    press.Repeat();
    press.Capture();  // taken again, now for a press that does not repeat
    h.Advance(500);
    EXPECT_EQ(repeats, 0);
    EXPECT_FALSE(KillTimer(top, kTimer));
}

}  // namespace
