// The progress bar: its range, position and step as each message answers them, a step past
// the maximum, the blocks as drawn, and repainting only when the blocks change.
#include "comctl_fixture.h"

using namespace comctltest;

namespace {

class Progress : public CommonControlTest {
protected:
    // Tavrin's bar: 340 by 40 with a border.
    HWND Make(DWORD style = WS_BORDER)
    {
        HWND parent = CreateParent();
        HWND bar = CreateWindowExA(0, PROGRESS_CLASSA, nullptr, WS_CHILD | WS_VISIBLE | style, 20, 40, 340, 40, parent,
                                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(101)), nullptr, nullptr);
        h.Pump();
        return bar;
    }
    static bool Dirty(HWND hwnd) { return GetUpdateRect(hwnd, nullptr, FALSE) != FALSE; }
};

TEST_F(Progress, EachMessageAnswersAsThePlatformDoes)
{
    HWND bar = Make();
    struct Step {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT answer;
        int min, max, pos;
    };
    const Step steps[] = {
        {PBM_GETPOS, 0, 0, 0, 0, 100, 0},
        {PBM_SETRANGE, 0, MAKELPARAM(1, 100), MAKELONG(0, 100), 1, 100, 1},  // the position comes inside
        {PBM_SETSTEP, 10, 0, 10, 1, 100, 1},                                 // the platform's step is 10
        {PBM_SETPOS, 50, 0, 1, 1, 100, 50},
        {PBM_DELTAPOS, 25, 0, 50, 1, 100, 75},
        {PBM_DELTAPOS, static_cast<WPARAM>(-100), 0, 75, 1, 100, 1},
        {PBM_SETPOS, 500, 0, 1, 1, 100, 100},
        {PBM_SETPOS, static_cast<WPARAM>(-3), 0, 100, 1, 100, 1},
        {PBM_SETRANGE32, static_cast<WPARAM>(-1000), 70000, MAKELONG(1, 100), -1000, 70000, 1},
        {PBM_SETPOS, 65000, 0, 1, -1000, 70000, 65000},
        {PBM_SETRANGE, 0, MAKELPARAM(0, 0xFFFF), MAKELONG(static_cast<WORD>(-1000), static_cast<WORD>(70000)), 0,
         0xFFFF, 65000},  // the 16-bit range is unsigned
        {PBM_STEPIT, 0, 0, 65000, 0, 0xFFFF, 65010},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(Send(bar, s.msg, s.wParam, s.lParam), s.answer) << s.msg << " " << s.wParam;
        PBRANGE range;
        EXPECT_EQ(Send(bar, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range)), s.min);
        EXPECT_EQ(Send(bar, PBM_GETRANGE, FALSE, 0), s.max);
        EXPECT_EQ(range.iLow, s.min);
        EXPECT_EQ(range.iHigh, s.max);
        EXPECT_EQ(Send(bar, PBM_GETPOS), s.pos) << s.msg << " " << s.wParam;
    }
}

TEST_F(Progress, AStepPastTheMaximumStartsOverAtTheMinimum)
{
    HWND bar = Make();
    Send(bar, PBM_SETRANGE, 0, MAKELPARAM(1, 100));
    Send(bar, PBM_SETSTEP, 10);
    Send(bar, PBM_SETPOS, 50);
    std::vector<int> seen;
    for (int i = 0; i < 7; ++i) {
        Send(bar, PBM_STEPIT);
        seen.push_back(static_cast<int>(Send(bar, PBM_GETPOS)));
    }
    EXPECT_EQ(seen, (std::vector<int>{60, 70, 80, 90, 100, 1, 11}));

    Send(bar, PBM_SETSTEP, static_cast<WPARAM>(-30));  // backwards, below the minimum: from the top
    Send(bar, PBM_STEPIT);
    EXPECT_EQ(Send(bar, PBM_GETPOS), 100);
    EXPECT_EQ(Send(bar, PBM_STEPIT), 100);
    EXPECT_EQ(Send(bar, PBM_GETPOS), 70);
}

TEST_F(Progress, DrawsHighlightBlocksOnTheFaceUpToThePosition)
{
    HWND bar = Make();
    Send(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
    Send(bar, PBM_SETPOS, 50);
    h.Pump();
    RECT client;
    GetClientRect(bar, &client);
    ASSERT_EQ(client.right, 338);  // inside the border
    ASSERT_EQ(client.bottom, 38);
    const int middle = client.bottom / 2;
    EXPECT_EQ(h.Pixel(bar, 0, middle), Role(COLOR_BTNSHADOW));  // the sunken edge
    EXPECT_EQ(h.Pixel(bar, client.right - 1, middle), Role(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(h.Pixel(bar, 1, middle), Role(COLOR_BTNFACE));
    // Blocks 22 pixels long (two thirds of 34) with 2 between them, from x 2.
    EXPECT_EQ(h.Pixel(bar, 2, middle), Role(COLOR_HIGHLIGHT));
    EXPECT_EQ(h.Pixel(bar, 23, middle), Role(COLOR_HIGHLIGHT));
    EXPECT_EQ(h.Pixel(bar, 24, middle), Role(COLOR_BTNFACE));  // the gap
    EXPECT_EQ(h.Pixel(bar, 26, 2), Role(COLOR_HIGHLIGHT));
    EXPECT_EQ(h.Pixel(bar, 26, 1), Role(COLOR_BTNFACE));
    // Half of 334 pixels is 167: seven blocks, the last one ending at 2 + 6 * 24 + 22.
    EXPECT_EQ(h.Pixel(bar, 167, middle), Role(COLOR_HIGHLIGHT));
    EXPECT_EQ(h.Pixel(bar, 168, middle), Role(COLOR_BTNFACE));
    EXPECT_EQ(h.Pixel(bar, 300, middle), Role(COLOR_BTNFACE));

    Send(bar, PBM_SETPOS, 100);
    h.Pump();
    EXPECT_EQ(h.Pixel(bar, 300, middle), Role(COLOR_HIGHLIGHT));
    EXPECT_EQ(h.Pixel(bar, client.right - 3, middle), Role(COLOR_HIGHLIGHT));  // the last block cut short
    EXPECT_EQ(h.Pixel(bar, client.right - 2, middle), Role(COLOR_BTNFACE));
}

TEST_F(Progress, ASmoothBarFillsToThePixel)
{
    HWND bar = Make(WS_BORDER | PBS_SMOOTH);
    Send(bar, PBM_SETPOS, 50);  // the platform's range 0 to 100
    h.Pump();
    EXPECT_EQ(h.Pixel(bar, 2 + 166, 19), Role(COLOR_HIGHLIGHT));
    EXPECT_EQ(h.Pixel(bar, 2 + 167, 19), Role(COLOR_BTNFACE));
}

TEST_F(Progress, RepaintsOnlyWhenTheDrawnBlocksChange)
{
    HWND bar = Make();
    Send(bar, PBM_SETPOS, 50);
    h.Pump();
    ASSERT_FALSE(Dirty(bar));
    Send(bar, PBM_SETPOS, 45);  // still seven blocks
    EXPECT_FALSE(Dirty(bar));
    Send(bar, PBM_SETPOS, 60);
    EXPECT_TRUE(Dirty(bar));
    h.Pump();
    Send(bar, PBM_SETSTEP, 1);
    Send(bar, PBM_STEPIT);
    EXPECT_FALSE(Dirty(bar));
    Send(bar, PBM_SETRANGE32, 0, 1000);  // the same position is now a sliver
    EXPECT_TRUE(Dirty(bar));
    h.Pump();
    Send(bar, PBM_SETBARCOLOR, 0, RGB(255, 0, 0));
    EXPECT_TRUE(Dirty(bar));
    h.Pump();
    EXPECT_EQ(h.Pixel(bar, 10, 19), 0xFF0000u);
}

TEST_F(Progress, AMoveRepaintsOnlyTheStretchBetweenTheOldEndAndTheNew)
{
    HWND bar = Make();
    Send(bar, PBM_SETPOS, 50);  // seven blocks of 22 with 2 between, from x 2
    h.Pump();
    struct Case {
        int pos;
        RECT dirty;
    } cases[] = {
        {60, {2 + 7 * 24, 2, 2 + 9 * 24, 36}},   // two more blocks
        {30, {2 + 5 * 24, 2, 2 + 9 * 24, 36}},   // back past where it was
        {100, {2 + 5 * 24, 2, 336, 36}},         // to the end, the last block cut short
        {0, {2, 2, 336, 36}},
    };
    for (const Case& c : cases) {
        Send(bar, PBM_SETPOS, c.pos);
        RECT dirty{};
        ASSERT_TRUE(GetUpdateRect(bar, &dirty, FALSE)) << c.pos;
        EXPECT_EQ(dirty.left, c.dirty.left) << c.pos;
        EXPECT_EQ(dirty.right, c.dirty.right) << c.pos;
        EXPECT_EQ(dirty.top, c.dirty.top) << c.pos;
        EXPECT_EQ(dirty.bottom, c.dirty.bottom) << c.pos;
        h.Pump();
    }
    // What was drawn in parts is what a whole repaint draws.
    Send(bar, PBM_SETPOS, 60);
    h.Pump();
    std::vector<COLORREF> parts;
    for (int x = 0; x < 338; ++x)
        parts.push_back(h.Pixel(bar, x, 19));
    InvalidateRect(bar, nullptr, FALSE);
    h.Pump();
    for (int x = 0; x < 338; ++x)
        EXPECT_EQ(h.Pixel(bar, x, 19), parts[static_cast<std::size_t>(x)]) << x;
}

}  // namespace
