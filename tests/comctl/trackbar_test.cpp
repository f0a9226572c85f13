// The trackbar: its values and clamping over signed ranges, dragging the thumb, paging on the
// repeat clock, the keyboard, the order of the notifications of a release, the redraw flag,
// and the ticks and the selection as drawn.
#include <algorithm>

#include "comctl_fixture.h"

using namespace comctltest;

namespace {

// The tests act on the control by messages or through the harness's mouse, keyboard and clock,
// then compare the log of scroll messages that reached the parent. That log keeps growing until
// ClearScrolls, so an expected list covers everything since the last clear, not just the latest
// action. PixelOf gives the coordinate along the travel and MiddleAcross the one across it;
// together they make a point on the thumb or the channel.
class Trackbar : public CommonControlTest {
protected:
    // 117 pixels leave 100 pixels between the thumb's middle at either end: one per position
    // of a range 100 wide.
    HWND Make(DWORD style = 0, int w = 117, int hgt = 40)
    {
        // A further call replaces m_parent without destroying the old parent, so a test that calls
        // this in a loop must destroy the parent itself.
        m_parent = CreateParent();
        return CreateTrackbar(m_parent, style, 10, 10, w, hgt);
    }

    // The coordinate across the travel: x for a vertical trackbar, y for a horizontal one. A press
    // there at the thumb's own position hits the thumb, and at another position it lands beside
    // it.
    static int MiddleAcross(HWND tb)
    {
        RECT t = ThumbRect(tb);
        return (GetWindowLongA(tb, GWL_STYLE) & TBS_VERT) ? (t.left + t.right) / 2 : (t.top + t.bottom) / 2;
    }

    // The first row below the thumb where the tick at the minimum shows.
    int TickRow(HWND tb)
    {
        // The scan starts at the thumb's bottom, which is exclusive and so already the first row
        // below it, and goes down the minimum's pixel column until the colour differs from the
        // background. It needs a horizontal trackbar that has been painted and has ticks below. If
        // nothing is found, the failure is recorded and 0 returned, so the test runs on with a row
        // that means nothing.
        std::uint32_t background = Role(COLOR_BTNFACE);
        RECT client;
        GetClientRect(tb, &client);
        for (int y = ThumbRect(tb).bottom; y < client.bottom; ++y)
            if (h.Pixel(tb, PixelOf(tb, Send(tb, TBM_GETRANGEMIN)), y) != background)
                return y;
        ADD_FAILURE() << "no tick row";
        return 0;
    }

    // The parent from the latest Make. Tests also use it to take the focus or the capture away
    // from the trackbar, and to hold a second trackbar.
    HWND m_parent{nullptr};
};

// Each Harness is one start of the window system. The inner block ends the first before the second
// begins, which shows that the registration does not outlive its start.
TEST(CommonControlsInit, RegistersTheTrackbarOnDemandOncePerStart)
{
    // Looks the class up by name with no instance, so it asks what the system knows and registers
    // nothing itself.
    auto registered = [] {
        WNDCLASSEXA wc;
        return GetClassInfoExA(nullptr, TRACKBAR_CLASSA, &wc) != FALSE;
    };
    {
        wintest::Harness h;
        EXPECT_FALSE(registered());  // not at the window system's start
        INITCOMMONCONTROLSEX wrongSize;
        wrongSize.dwSize = 3;
        wrongSize.dwICC = ICC_BAR_CLASSES;
        EXPECT_FALSE(InitCommonControlsEx(&wrongSize));
        INITCOMMONCONTROLSEX others;
        others.dwICC = ICC_PROGRESS_CLASS;
        InitCommonControlsEx(&others);
        // This covers both calls above: neither the refused structure nor a request for another
        // control's class has brought the trackbar in.
        EXPECT_FALSE(registered());
        INITCOMMONCONTROLSEX bars;
        bars.dwICC = ICC_BAR_CLASSES;
        EXPECT_TRUE(InitCommonControlsEx(&bars));
        EXPECT_TRUE(registered());
        EXPECT_TRUE(InitCommonControlsEx(&bars));  // asking again changes nothing
        InitCommonControls();
        EXPECT_FALSE(UnregisterClassA(TRACKBAR_CLASSA, nullptr));  // one of the system's own
        // Creating a window after the refused unregistration proves that the class is still
        // usable. It is a popup because a child window would need a parent.
        EXPECT_NE(CreateWindowExA(0, TRACKBAR_CLASSA, nullptr, WS_POPUP, 0, 0, 100, 30, nullptr, nullptr, nullptr,
                                  nullptr),
                  nullptr);
    }
    wintest::Harness again;
    EXPECT_FALSE(registered());
    // The older call takes no class flags, yet it must register the trackbar as well.
    InitCommonControls();
    EXPECT_TRUE(registered());
}

// The steps build on one another: each row starts from the range and position the row before left.
// Position 40, for example, is pulled to -10 when the range becomes -50 to -10, and setting the
// maximum to -160 later pulls -150 to -160. The last rows span the whole of int, where maximum
// minus minimum no longer fits an int. Adding or moving a row changes what the following rows must
// expect.
TEST_F(Trackbar, KeepsThePositionInsideASignedRange)
{
    HWND tb = Make();
    EXPECT_EQ(Send(tb, TBM_GETRANGEMIN), 0);
    EXPECT_EQ(Send(tb, TBM_GETRANGEMAX), 100);
    EXPECT_EQ(Send(tb, TBM_GETPOS), 0);
    struct Step {
        UINT msg;
        LPARAM lParam;
        int min, max, pos;
    };
    const Step steps[] = {
        {TBM_SETPOS, 150, 0, 100, 100},
        {TBM_SETPOS, -5, 0, 100, 0},
        {TBM_SETPOS, 40, 0, 100, 40},
        {TBM_SETRANGE, MAKELONG(-50, -10), -50, -10, -10},  // the words are signed
        {TBM_SETRANGEMIN, -200, -200, -10, -10},
        {TBM_SETPOS, -150, -200, -10, -150},
        {TBM_SETRANGEMAX, -160, -200, -160, -160},
        {TBM_SETRANGEMIN, -100, -100, -100, -100},  // above the maximum: takes it along
        {TBM_SETRANGE, MAKELONG(20, 10), 10, 20, 10},  // the wrong way round
        {TBM_SETRANGEMAX, 0x7FFFFFFF, 10, 0x7FFFFFFF, 10},
        {TBM_SETRANGEMIN, -0x7FFFFFFF - 1, -0x7FFFFFFF - 1, 0x7FFFFFFF, 10},
        {TBM_SETPOS, -0x7FFFFFFF, -0x7FFFFFFF - 1, 0x7FFFFFFF, -0x7FFFFFFF},
    };
    for (const Step& s : steps) {
        // The TRUE is the redraw flag of these messages; the value travels in lParam.
        Send(tb, s.msg, TRUE, s.lParam);
        EXPECT_EQ(Send(tb, TBM_GETRANGEMIN), s.min) << s.msg << " " << s.lParam;
        EXPECT_EQ(Send(tb, TBM_GETRANGEMAX), s.max) << s.msg << " " << s.lParam;
        EXPECT_EQ(Send(tb, TBM_GETPOS), s.pos) << s.msg << " " << s.lParam;  // sign-extended
    }
}

// The order matters here too, as each change of the range is made to show its effect on a page
// size or selection set earlier.
TEST_F(Trackbar, StepsAndSelectionHaveThePlatformsDefaultsAndClamp)
{
    HWND tb = Make();
    EXPECT_EQ(Send(tb, TBM_GETLINESIZE), 1);
    EXPECT_EQ(Send(tb, TBM_GETPAGESIZE), 20);  // a fifth of the range until set
    EXPECT_EQ(Send(tb, TBM_GETSELSTART), 0);   // a selection never set reads 0 to 0
    EXPECT_EQ(Send(tb, TBM_GETSELEND), 0);
    EXPECT_EQ(Send(tb, TBM_GETNUMTICS), 2);    // the ends
    EXPECT_EQ(Send(tb, WM_GETDLGCODE), DLGC_WANTARROWS);
    Send(tb, TBM_SETRANGEMAX, TRUE, 50);
    // Still derived: 50 / 5 = 10. Once 7 has been set, a range of 200 would give 40 by the same
    // rule, but 7 stays.
    EXPECT_EQ(Send(tb, TBM_GETPAGESIZE), 10);
    EXPECT_EQ(Send(tb, TBM_SETPAGESIZE, 0, 7), 10);  // the previous size
    Send(tb, TBM_SETRANGEMAX, TRUE, 200);
    EXPECT_EQ(Send(tb, TBM_GETPAGESIZE), 7);  // set: no longer follows the range
    EXPECT_EQ(Send(tb, TBM_SETLINESIZE, 0, 3), 1);
    // The answer is the previous size, 3; the 0 just sent is stored as 1, as the next line reads.
    EXPECT_EQ(Send(tb, TBM_SETLINESIZE, 0, 0), 3);
    EXPECT_EQ(Send(tb, TBM_GETLINESIZE), 1);  // a step that does not move is no step
    // The words are signed and clamped to the range of 0 to 200, so -20 becomes 0 and 300 becomes
    // 200.
    Send(tb, TBM_SETSEL, FALSE, MAKELONG(-20, 300));
    EXPECT_EQ(Send(tb, TBM_GETSELSTART), 0);
    EXPECT_EQ(Send(tb, TBM_GETSELEND), 200);
    // Shrinking the range cuts the stored selection as well, from an end of 200 to 120.
    Send(tb, TBM_SETRANGEMAX, FALSE, 120);
    EXPECT_EQ(Send(tb, TBM_GETSELEND), 120);
    Send(tb, TBM_CLEARSEL, FALSE);
    EXPECT_EQ(Send(tb, TBM_GETSELSTART), 0);
    EXPECT_EQ(Send(tb, TBM_GETSELEND), 0);
}

TEST_F(Trackbar, ThumbFitsTheControlUnlessItsLengthIsFixed)
{
    struct Case {
        DWORD style;
        int height;
        // 0 means that no length is sent, so the control's own choice is measured.
        WPARAM setLength;
        int length;
    };
    const Case cases[] = {
        {0, 40, 0, 21},               // the platform's thumb when there is room
        {0, 20, 0, 11},               // a low control: what is left by the ticks and the focus
        {TBS_BOTH, 20, 0, 8},         // two tick rows leave less, but never below the least
        {0, 40, 30, 21},              // the length is set only with TBS_FIXEDLENGTH
        {TBS_FIXEDLENGTH, 40, 30, 30},
    };
    for (const Case& c : cases) {
        HWND tb = CreateTrackbar(CreateParent(), c.style, 0, 0, 117, c.height);
        if (c.setLength != 0)
            Send(tb, TBM_SETTHUMBLENGTH, c.setLength);
        EXPECT_EQ(Send(tb, TBM_GETTHUMBLENGTH), c.length) << c.style << " " << c.height;
        RECT thumb = ThumbRect(tb);
        EXPECT_EQ(thumb.bottom - thumb.top, c.length);
        // The right edge is exclusive, so an odd width has an exact middle: from 0 to 11 it is
        // pixel 5, with five pixels on either side. The middles computed in these tests rely on
        // this.
        EXPECT_EQ((thumb.right - thumb.left) % 2, 1);  // a middle pixel for the point
    }
}

// The range is 65 wide. If the ends take the same 17 pixels as in Make, 243 pixels remain, about
// 3.7 per position, so the control and PixelOf must round alike for the thumb, the reported tick
// positions and the drawn ticks to agree.
TEST_F(Trackbar, ThumbAndTicksStandLinearlyAlongTheChannel)
{
    HWND tb = Make(TBS_AUTOTICKS, 260, 40);
    Send(tb, TBM_SETRANGE, TRUE, MAKELONG(-30, 35));
    Send(tb, TBM_SETTICFREQ, 10);
    // The steps count from the minimum, not from 0. The last gap, from 30 to the end tick at 35,
    // is shorter than the others.
    EXPECT_EQ(Send(tb, TBM_GETNUMTICS), 8);  // -20 .. 30 every 10, and the ends
    const int tics[] = {-20, -10, 0, 10, 20, 30};
    // The list holds the ticks between the ends as unsigned values, so a negative tick has to be
    // cast back to int before it is compared.
    auto* list = reinterpret_cast<const DWORD*>(Send(tb, TBM_GETPTICS));
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(static_cast<int>(list[i]), tics[i]);
        EXPECT_EQ(Send(tb, TBM_GETTIC, static_cast<WPARAM>(i)), tics[i]);
        EXPECT_EQ(Send(tb, TBM_GETTICPOS, static_cast<WPARAM>(i)), PixelOf(tb, tics[i]));
    }
    // Six ticks have the indexes 0 to 5. The two end ticks are counted by TBM_GETNUMTICS but have
    // no index, so 6 is already past the last.
    EXPECT_EQ(Send(tb, TBM_GETTIC, 6), -1);
    EXPECT_EQ(Send(tb, TBM_GETTICPOS, 6), -1);
    // Most of these positions lie between ticks, which shows that the thumb does not snap to them.
    for (int pos : {-30, -17, 0, 1, 22, 35}) {
        Send(tb, TBM_SETPOS, TRUE, pos);
        RECT thumb = ThumbRect(tb);
        EXPECT_EQ((thumb.left + thumb.right) / 2, PixelOf(tb, pos)) << pos;
    }
    h.Pump();
    Send(tb, TBM_SETPOS, TRUE, -30);
    h.Pump();
    int row = TickRow(tb);
    std::uint32_t background = Role(COLOR_BTNFACE);
    for (int pos : {-30, -20, -10, 0, 10, 20, 30, 35})
        EXPECT_NE(h.Pixel(tb, PixelOf(tb, pos), row), background) << pos;
    // Places between ticks must stay background, or the check above would also pass for a solid
    // line.
    for (int pos : {-25, -15, 5, 25, 33})
        EXPECT_EQ(h.Pixel(tb, PixelOf(tb, pos), row), background) << pos;
}

TEST_F(Trackbar, TicksSetOneByOneOrNone)
{
    HWND tb = Make();
    EXPECT_TRUE(Send(tb, TBM_SETTIC, 0, 35));
    EXPECT_FALSE(Send(tb, TBM_SETTIC, 0, 101));  // outside the range
    EXPECT_TRUE(Send(tb, TBM_SETTIC, 0, 12));
    // Two ticks were accepted and the two ends count with them; the refused 101 adds nothing.
    EXPECT_EQ(Send(tb, TBM_GETNUMTICS), 4);
    // The ticks are kept in ascending order, so 12 comes first although 35 was set before it.
    EXPECT_EQ(Send(tb, TBM_GETTIC, 0), 12);
    h.Pump();
    int row = TickRow(tb);
    EXPECT_NE(h.Pixel(tb, PixelOf(tb, 35), row), Role(COLOR_BTNFACE));
    EXPECT_EQ(h.Pixel(tb, PixelOf(tb, 50), row), Role(COLOR_BTNFACE));
    // Clearing removes the ticks that were set and leaves the ends, hence the count of 2. The row
    // found earlier is used again for the pixel check below.
    Send(tb, TBM_CLEARTICS, TRUE);
    EXPECT_EQ(Send(tb, TBM_GETNUMTICS), 2);
    h.Pump();
    EXPECT_EQ(h.Pixel(tb, PixelOf(tb, 35), row), Role(COLOR_BTNFACE));

    // TBS_NOTICKS wins over TBS_AUTOTICKS and takes even the end ticks away.
    HWND none = CreateTrackbar(m_parent, TBS_NOTICKS | TBS_AUTOTICKS, 10, 60, 117, 40);
    EXPECT_EQ(Send(none, TBM_GETNUMTICS), 0);
    RECT client;
    GetClientRect(none, &client);
    RECT thumb = ThumbRect(none);
    // The column is the maximum's, where an end tick would stand, and the thumb is far off at 0.
    for (int y = thumb.bottom; y < client.bottom - 1; ++y)  // the last row is the focus rectangle's
        EXPECT_EQ(h.Pixel(none, PixelOf(none, 100), y), Role(COLOR_BTNFACE)) << y;
}

TEST_F(Trackbar, DraggingTheThumbTracksEveryChangeThenReportsTheEnd)
{
    HWND tb = Make(TBS_BOTH | TBS_AUTOTICKS);
    Send(tb, TBM_SETRANGE, TRUE, MAKELONG(-50, 50));
    Send(tb, TBM_SETPOS, TRUE, -20);
    int y = MiddleAcross(tb);
    // The two pixels must be kept as the grab offset for the whole drag. With one pixel per
    // position, a control that centred the thumb on the mouse would report 12 instead of 10 at the
    // next move.
    h.MouseDown(tb, PixelOf(tb, -20) + 2, y);  // two pixels right of the thumb's middle
    EXPECT_EQ(GetFocus(), tb);
    EXPECT_EQ(GetCapture(), tb);
    EXPECT_TRUE(Notified().empty());
    h.MouseMove(tb, PixelOf(tb, 10) + 2, y);
    h.MouseMove(tb, PixelOf(tb, 10) + 2, y + 40);  // across only: the same position
    h.MouseMove(tb, PixelOf(tb, -45) + 2, y);
    // Far beyond the right end, so the position is clamped to the maximum, 50.
    h.MouseMove(tb, 1000, y);
    EXPECT_EQ(Notified(), (Codes{{TB_THUMBTRACK, 10}, {TB_THUMBTRACK, -45}, {TB_THUMBTRACK, 50}}));
    h.MouseUp(tb, 1000, y);
    EXPECT_EQ(Notified(), (Codes{{TB_THUMBTRACK, 10},
                                 {TB_THUMBTRACK, -45},
                                 {TB_THUMBTRACK, 50},
                                 {TB_THUMBPOSITION, 50},
                                 {TB_ENDTRACK, 0}}));
    for (const Scroll& s : Scrolls()) {
        EXPECT_EQ(s.msg, static_cast<UINT>(WM_HSCROLL));
        EXPECT_EQ(s.from, tb);
        // TB_ENDTRACK carries 0 in place of a position, so it cannot be compared with the real
        // one.
        if (s.code != TB_ENDTRACK) {
            EXPECT_EQ(s.posNow, s.pos);  // already set when the parent hears of it
        }
    }
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Send(tb, TBM_GETPOS), 50);
    // The focus shows as a dotted rectangle round the client area.
    EXPECT_EQ(h.Pixel(tb, 0, 0), Role(COLOR_BTNFACE) ^ 0xFFFFFFu);
    SetFocus(m_parent);
    h.Pump();
    EXPECT_EQ(h.Pixel(tb, 0, 0), Role(COLOR_BTNFACE));
}

// The pages go from 0 to 10 at the press, to 20 at 500 ms, to 30 at 600 ms and to 35 at 700 ms.
// The last one is cut short at the press point, since a full page would pass it and reach 40.
TEST_F(Trackbar, HeldPressBesideTheThumbPagesOnTheRepeatClockUpToThePressPoint)
{
    HWND tb = Make();
    Send(tb, TBM_SETPAGESIZE, 0, 10);
    int y = MiddleAcross(tb);
    h.MouseDown(tb, PixelOf(tb, 35), y);
    EXPECT_EQ(GetFocus(), tb);
    EXPECT_EQ(Notified(), (Codes{{TB_PAGEDOWN, 0}}));
    h.Advance(499);
    EXPECT_EQ(Scrolls().size(), 1u);
    h.Advance(1);  // the first repeat after 500 ms, then one every 100 ms
    EXPECT_EQ(Scrolls().size(), 2u);
    h.Advance(100);
    EXPECT_EQ(Scrolls().size(), 3u);
    h.Advance(100);
    h.Advance(1000);  // at the press point: no further
    EXPECT_EQ(Send(tb, TBM_GETPOS), 35);
    h.MouseUp(tb, PixelOf(tb, 35), y);
    Codes pages(4, {TB_PAGEDOWN, 0});
    pages.emplace_back(TB_ENDTRACK, 0);
    EXPECT_EQ(Notified(), pages);
    std::vector<int> positions;
    for (const Scroll& s : Scrolls())
        positions.push_back(s.posNow);
    // The fifth entry belongs to TB_ENDTRACK, which finds the thumb still at 35.
    EXPECT_EQ(positions, (std::vector<int>{10, 20, 30, 35, 35}));
    EXPECT_EQ(GetCapture(), nullptr);
    // The release must stop the repeat clock; otherwise more scrolls would arrive in this second.
    h.Advance(1000);
    EXPECT_EQ(Scrolls().size(), 5u);
}

TEST_F(Trackbar, PagingWaitsWhileTheMouseIsOnTheOtherSideOfTheThumb)
{
    HWND tb = Make();
    Send(tb, TBM_SETPAGESIZE, 0, 10);
    Send(tb, TBM_SETPOS, TRUE, 50);
    int y = MiddleAcross(tb);
    h.MouseDown(tb, PixelOf(tb, 5), y);
    EXPECT_EQ(Send(tb, TBM_GETPOS), 40);
    // The press paged towards the minimum, and the mouse is now on the maximum's side. Repeats
    // must neither turn round nor carry on towards the old press point, so two seconds pass
    // without a page.
    h.MouseMove(tb, PixelOf(tb, 90), y);
    h.Advance(2000);
    EXPECT_EQ(Send(tb, TBM_GETPOS), 40);
    h.MouseMove(tb, PixelOf(tb, 22), y);
    // Two repeats fit into 200 ms, from 40 to 30 and then to 22, cut short at the mouse's new
    // place. The clock therefore kept its 100 ms beat while paging waited; a fresh 500 ms delay
    // would leave the thumb at 40.
    h.Advance(200);
    EXPECT_EQ(Send(tb, TBM_GETPOS), 22);
    h.MouseUp(tb, PixelOf(tb, 22), y);
    EXPECT_EQ(Notified(), (Codes{{TB_PAGEUP, 0}, {TB_PAGEUP, 0}, {TB_PAGEUP, 0}, {TB_ENDTRACK, 0}}));
}

// The notifications of a release reach the parent inside the control's own processing of it,
// as a subclass that calls on to the control finds.
WNDPROC g_trackbarProc = nullptr;
// True just while the trackbar's own procedure handles a button release.
bool g_inRelease = false;

// Stands in front of the trackbar's procedure and raises the flag around its handling of
// WM_LBUTTONUP. A notification posted for later, not sent, would be heard with the flag down
// again.
LRESULT CALLBACK WatchRelease(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg != WM_LBUTTONUP)
        return CallWindowProcA(g_trackbarProc, hwnd, msg, wParam, lParam);
    g_inRelease = true;
    LRESULT result = CallWindowProcA(g_trackbarProc, hwnd, msg, wParam, lParam);
    g_inRelease = false;
    return result;
}

TEST_F(Trackbar, NotificationsOfAReleaseArriveBeforeItsProcessingReturns)
{
    HWND tb = Make();
    Send(tb, TBM_SETPAGESIZE, 0, 10);
    g_trackbarProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(tb, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchRelease)));
    std::vector<std::pair<int, bool>> heard;  // code, and whether inside the release
    OnScroll([&](const Scroll& s) { heard.emplace_back(s.code, g_inRelease); });
    int y = MiddleAcross(tb);
    h.MouseDown(tb, PixelOf(tb, 0), y);
    h.MouseMove(tb, PixelOf(tb, 30), y);
    h.MouseUp(tb, PixelOf(tb, 30), y);
    // The thumb is at 30 now, so this press is beside it and pages once. That page comes from the
    // press, outside the release, and the button goes up before any repeat is due.
    h.MouseDown(tb, PixelOf(tb, 80), y);
    h.MouseUp(tb, PixelOf(tb, 80), y);
    EXPECT_EQ(heard, (std::vector<std::pair<int, bool>>{{TB_THUMBTRACK, false},
                                                        {TB_THUMBPOSITION, true},
                                                        {TB_ENDTRACK, true},
                                                        {TB_PAGEDOWN, false},
                                                        {TB_ENDTRACK, true}}));
    // Entry 1 is the TB_THUMBPOSITION: the final position can already be read back while the
    // release is being handled.
    EXPECT_EQ(Scrolls()[1].posNow, 30);
}

TEST_F(Trackbar, LosingTheCaptureEndsThePressWhereItStands)
{
    HWND tb = Make();
    Send(tb, TBM_SETPAGESIZE, 0, 10);
    int y = MiddleAcross(tb);
    h.MouseDown(tb, PixelOf(tb, 0), y);
    h.MouseMove(tb, PixelOf(tb, 30), y);
    // Another window takes the capture in the middle of the drag. The press ends with TB_ENDTRACK
    // but without TB_THUMBPOSITION, the thumb stays at 30, and the move and release that follow do
    // nothing.
    SetCapture(m_parent);
    h.MouseMove(tb, PixelOf(tb, 60), y);
    h.MouseUp(tb, PixelOf(tb, 60), y);
    EXPECT_EQ(Notified(), (Codes{{TB_THUMBTRACK, 30}, {TB_ENDTRACK, 0}}));
    EXPECT_EQ(Send(tb, TBM_GETPOS), 30);
    // Gives the parent's capture back, so the second half starts with no window holding it and can
    // test paging the same way.
    ReleaseCapture();
    ClearScrolls();
    h.MouseDown(tb, PixelOf(tb, 90), y);
    SetCapture(m_parent);
    h.Advance(1000);  // the repeats stop with it
    EXPECT_EQ(Notified(), (Codes{{TB_PAGEDOWN, 0}, {TB_ENDTRACK, 0}}));
}

// The keys run in sequence, each from the position the one before left. Right and Down both raise
// the position, Left and Up both lower it.
TEST_F(Trackbar, KeysMoveByTheirStepAndEndTheMoveAtTheirRelease)
{
    HWND tb = Make();
    Send(tb, TBM_SETPAGESIZE, 0, 10);
    Send(tb, TBM_SETPOS, TRUE, 50);
    SetFocus(tb);
    struct Case {
        int key;
        int pos;
        int code;  // -1: no notification, the thumb being at the end already
    };
    const Case cases[] = {
        {VK_RIGHT, 51, TB_LINEDOWN}, {VK_DOWN, 52, TB_LINEDOWN}, {VK_LEFT, 51, TB_LINEUP},  {VK_UP, 50, TB_LINEUP},
        {VK_NEXT, 60, TB_PAGEDOWN},  {VK_PRIOR, 50, TB_PAGEUP},  {VK_END, 100, TB_BOTTOM}, {VK_RIGHT, 100, -1},
        {VK_NEXT, 100, -1},          {VK_HOME, 0, TB_TOP},       {VK_LEFT, 0, -1},          {VK_HOME, 0, -1},
    };
    for (const Case& c : cases) {
        ClearScrolls();
        h.KeyDown(c.key);
        EXPECT_EQ(Send(tb, TBM_GETPOS), c.pos) << c.key;
        if (c.code < 0) {
            EXPECT_TRUE(Scrolls().empty()) << c.key;
        } else {
            // An assertion that stops the test, because the next lines read the first entry.
            ASSERT_EQ(Scrolls().size(), 1u) << c.key;
            EXPECT_EQ(Scrolls()[0].code, c.code);
            EXPECT_EQ(Scrolls()[0].posNow, c.pos);
        }
        ClearScrolls();
        h.KeyUp(c.key);
        // A release is reported even when its key could not move the thumb.
        EXPECT_EQ(Notified(), (Codes{{TB_ENDTRACK, 0}})) << c.key;
    }
    ClearScrolls();
    // Space is no movement key, so neither its press nor its release is reported.
    h.Key(VK_SPACE);
    EXPECT_TRUE(Scrolls().empty());
}

// Turning away lowers the position and towards raises it. Parts of a notch add up until they make
// WHEEL_DELTA, and they cancel across directions: 60, -60, -60 leaves -60 and moves nothing,
// whereas starting afresh at the turn would reach -120 and move a line. Two notches in one message
// give two line notifications but a single TB_ENDTRACK, and at the end of the range the
// TB_ENDTRACK comes alone.
TEST_F(Trackbar, WheelMovesALinePerNotchAsTheArrowKeysDo)
{
    struct Case {
        const char* what;
        DWORD style;
        int start;
        std::vector<short> deltas;  // one WM_MOUSEWHEEL each
        int pos;
        Codes codes;
    };
    const Case cases[] = {
        {"a notch away", 0, 50, {WHEEL_DELTA}, 45, {{TB_LINEUP, 0}, {TB_ENDTRACK, 0}}},
        {"a notch towards", 0, 50, {-WHEEL_DELTA}, 55, {{TB_LINEDOWN, 0}, {TB_ENDTRACK, 0}}},
        {"two notches at once", 0, 50, {2 * WHEEL_DELTA}, 40, {{TB_LINEUP, 0}, {TB_LINEUP, 0}, {TB_ENDTRACK, 0}}},
        {"half a notch twice", 0, 50, {60, 60}, 45, {{TB_LINEUP, 0}, {TB_ENDTRACK, 0}}},
        {"half a notch each way", 0, 50, {60, -60, -60}, 50, {}},
        {"vertical", TBS_VERT, 50, {WHEEL_DELTA}, 45, {{TB_LINEUP, 0}, {TB_ENDTRACK, 0}}},
        {"at the minimum", 0, 0, {WHEEL_DELTA}, 0, {{TB_ENDTRACK, 0}}},
    };
    for (const Case& c : cases) {
        // A vertical trackbar swaps width and height, so its travel is as long as the horizontal
        // one's.
        HWND tb = (c.style & TBS_VERT) ? Make(c.style, 40, 117) : Make(c.style);
        Send(tb, TBM_SETLINESIZE, 0, 5);
        Send(tb, TBM_SETPOS, TRUE, c.start);
        for (short delta : c.deltas)
            Send(tb, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), 0);
        EXPECT_EQ(Send(tb, TBM_GETPOS), c.pos) << c.what;
        EXPECT_EQ(Notified(), c.codes) << c.what;
        for (const Scroll& s : Scrolls())
            EXPECT_EQ(s.msg, static_cast<UINT>((c.style & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL)) << c.what;
        if (!Scrolls().empty() && Scrolls()[0].code != TB_ENDTRACK) {
            // The first line has moved the thumb by the line size when the parent hears of it.
            EXPECT_EQ(Scrolls()[0].posNow, c.start + (Scrolls()[0].code == TB_LINEUP ? -5 : 5)) << c.what;
        }
        ClearScrolls();
        // Takes the trackbar with it, as its child, before the next round makes a new parent.
        DestroyWindow(m_parent);
    }
}

TEST_F(Trackbar, TheWheelTurnedOverTheFocusedTrackbarMovesIt)
{
    HWND tb = Make();
    Send(tb, TBM_SETPOS, TRUE, 50);
    SetFocus(tb);
    // Unlike the test above, this turns the harness's wheel instead of sending the message
    // straight to the control. Two notches towards, at the default line size of 1, lead from 50 to
    // 52.
    h.Wheel(tb, 5, 5, -2);
    EXPECT_EQ(Send(tb, TBM_GETPOS), 52);
    EXPECT_EQ(Notified(), (Codes{{TB_LINEDOWN, 0}, {TB_LINEDOWN, 0}, {TB_ENDTRACK, 0}}));
}

TEST_F(Trackbar, VerticalTrackbarMovesDownwardsAndReportsWithVerticalScrolls)
{
    HWND tb = Make(TBS_VERT, 40, 117);
    RECT thumb = ThumbRect(tb);
    // The thumb lies across the travel, so in a vertical trackbar it is wider than high.
    EXPECT_GT(thumb.right - thumb.left, thumb.bottom - thumb.top);
    int x = MiddleAcross(tb);
    h.MouseDown(tb, x, PixelOf(tb, 0));
    h.MouseMove(tb, x, PixelOf(tb, 25));
    h.MouseUp(tb, x, PixelOf(tb, 25));
    h.Key(VK_DOWN);
    EXPECT_EQ(Notified(), (Codes{{TB_THUMBTRACK, 25},
                                 {TB_THUMBPOSITION, 25},
                                 {TB_ENDTRACK, 0},
                                 {TB_LINEDOWN, 0},
                                 {TB_ENDTRACK, 0}}));
    for (const Scroll& s : Scrolls())
        EXPECT_EQ(s.msg, static_cast<UINT>(WM_VSCROLL));
    // Read again because the thumb has moved: 25 from the drag and one more from the Down key.
    thumb = ThumbRect(tb);
    EXPECT_EQ((thumb.top + thumb.bottom) / 2, PixelOf(tb, 26));
}

// The ticks every 10 and the selection of 10 to 90 are set up first so that each message in the
// table has something to change. Every combination gets a fresh trackbar, so no earlier change can
// hide a missing repaint.
TEST_F(Trackbar, ChangesRepaintOnlyWhenTheRedrawFlagAsks)
{
    struct Case {
        UINT msg;
        LPARAM lParam;
    };
    const Case cases[] = {
        {TBM_SETPOS, 60},          {TBM_SETRANGE, MAKELONG(0, 50)}, {TBM_SETRANGEMIN, 10}, {TBM_SETRANGEMAX, 80},
        {TBM_SETSEL, MAKELONG(20, 40)}, {TBM_SETSELSTART, 25},      {TBM_SETSELEND, 45},   {TBM_CLEARSEL, 0},
        {TBM_CLEARTICS, 0},
    };
    HWND parent = CreateParent();
    for (const Case& c : cases) {
        for (WPARAM redraw : {FALSE, TRUE}) {
            HWND tb = CreateTrackbar(parent, TBS_AUTOTICKS | TBS_ENABLESELRANGE, 10, 10, 117, 40);
            Send(tb, TBM_SETTICFREQ, 10);
            Send(tb, TBM_SETSEL, FALSE, MAKELONG(10, 90));
            h.Pump();
            RECT update;
            // Nothing may be waiting to be painted beforehand, or the check after the message
            // would see the old update area.
            ASSERT_FALSE(GetUpdateRect(tb, &update, FALSE));
            Send(tb, c.msg, redraw, c.lParam);
            EXPECT_EQ(GetUpdateRect(tb, &update, FALSE) != FALSE, redraw == TRUE) << c.msg << " " << redraw;
            h.Pump();
            // This holds after the silent change too: the value is already stored, so repeating it
            // with TRUE finds no difference and asks for no repaint, even though the screen still
            // shows the old state.
            Send(tb, c.msg, TRUE, c.lParam);  // the same again changes nothing
            EXPECT_FALSE(GetUpdateRect(tb, &update, FALSE)) << c.msg;
            DestroyWindow(tb);
        }
    }
}

TEST_F(Trackbar, MovingTheThumbRepaintsWhereItWasAndWhereItIs)
{
    HWND tb = Make();
    RECT groove = ChannelRect(tb);
    int y = (groove.top + groove.bottom) / 2;
    // The bare channel's colour at 60, taken while the thumb is still at 0; the later checks
    // compare with it.
    std::uint32_t channel = h.Pixel(tb, PixelOf(tb, 60), y);
    Send(tb, TBM_SETPOS, FALSE, 60);
    h.Pump();
    EXPECT_EQ(h.Pixel(tb, PixelOf(tb, 60), y), channel);  // not drawn yet
    InvalidateRect(tb, nullptr, FALSE);
    h.Pump();
    EXPECT_EQ(h.Pixel(tb, PixelOf(tb, 60), y), Role(COLOR_BTNFACE));  // the thumb's face
    // Must be read before the move, since afterwards the control reports just the new place.
    RECT before = ThumbRect(tb);
    Send(tb, TBM_SETPOS, TRUE, 20);
    RECT update, both;
    ASSERT_TRUE(GetUpdateRect(tb, &update, FALSE));
    RECT after = ThumbRect(tb);
    UnionRect(&both, &before, &after);
    // GetUpdateRect gives the box around the whole update area, so this pins its outer edges and
    // not whether the stretch between the two places is painted again.
    EXPECT_TRUE(EqualRect(&update, &both));
    h.Pump();
    EXPECT_EQ(h.Pixel(tb, PixelOf(tb, 60), y), channel);
    EXPECT_EQ(h.Pixel(tb, PixelOf(tb, 20), y), Role(COLOR_BTNFACE));
}

// The second trackbar gets the same messages but lacks TBS_ENABLESELRANGE, so any difference in
// the drawing comes from that style alone. The thumbs stay at 0, clear of the pixels compared.
TEST_F(Trackbar, SelectionShowsInTheChannelWithMarksAtItsEnds)
{
    const DWORD selecting = WS_BORDER | TBS_ENABLESELRANGE | TBS_BOTH | TBS_AUTOTICKS;
    HWND tb = Make(selecting, 340, 60);
    HWND plain = CreateTrackbar(m_parent, selecting & ~static_cast<DWORD>(TBS_ENABLESELRANGE), 10, 80, 340, 60);
    for (HWND t : {tb, plain}) {
        Send(t, TBM_SETTICFREQ, 10);
        Send(t, TBM_SETSELSTART, FALSE, 30);  // stored, shown at the next painting
        Send(t, TBM_SETSELEND, FALSE, 70);
    }
    h.Pump();
    RECT channel = ChannelRect(tb);
    int y = (channel.top + channel.bottom) / 2;
    // The selection is stored but not painted yet, so a place inside it looks like one outside.
    EXPECT_EQ(h.Pixel(tb, PixelOf(tb, 50), y), h.Pixel(tb, PixelOf(tb, 85), y));
    InvalidateRect(tb, nullptr, FALSE);
    InvalidateRect(plain, nullptr, FALSE);
    h.Pump();
    // Both ends belong to the selection: 30 and 70 are highlighted, 29 and 71 are not.
    for (int pos : {30, 31, 50, 69, 70})
        EXPECT_EQ(h.Pixel(tb, PixelOf(tb, pos), y), Role(COLOR_HIGHLIGHT)) << pos;
    for (int pos : {20, 29, 71, 85}) {
        EXPECT_NE(h.Pixel(tb, PixelOf(tb, pos), y), Role(COLOR_HIGHLIGHT)) << pos;
        EXPECT_EQ(h.Pixel(tb, PixelOf(tb, pos), y), h.Pixel(tb, PixelOf(tb, 10), y)) << pos;
    }
    EXPECT_EQ(h.Pixel(plain, PixelOf(plain, 50), y), h.Pixel(plain, PixelOf(plain, 85), y));
    // The marks stand in the tick row just outside each end, where no tick is.
    int row = TickRow(tb);
    std::uint32_t background = Role(COLOR_BTNFACE);
    EXPECT_NE(h.Pixel(tb, PixelOf(tb, 30) - 1, row), background);
    EXPECT_NE(h.Pixel(tb, PixelOf(tb, 70) + 1, row), background);
    // The counter-check: beside the ordinary tick at 50 the row is empty, so the pixels found at
    // 30 and 70 are marks and not the width of a tick.
    EXPECT_EQ(h.Pixel(tb, PixelOf(tb, 50) + 1, row), background);
    EXPECT_EQ(h.Pixel(plain, PixelOf(plain, 30) - 1, row), background);
    Send(tb, TBM_CLEARSEL, TRUE);
    h.Pump();
    EXPECT_EQ(h.Pixel(tb, PixelOf(tb, 50), y), h.Pixel(tb, PixelOf(tb, 85), y));
    EXPECT_EQ(h.Pixel(tb, PixelOf(tb, 30) - 1, row), background);
}

// The handler destroys the trackbar while the control is still inside its own mouse handling, once
// in a drag and once in a page. After sending a notification the control must therefore not go on
// as if its window still existed: no TB_ENDTRACK and no repeat may follow.
TEST_F(Trackbar, ParentMayDestroyItFromANotification)
{
    HWND tb = Make();
    OnScroll([](const Scroll& s) { DestroyWindow(s.from); });
    int y = MiddleAcross(tb);
    // Kept in a variable because the release below needs the same point after the trackbar is gone
    // and can no longer be asked.
    int at40 = PixelOf(tb, 40);
    h.MouseDown(tb, PixelOf(tb, 0), y);
    h.MouseMove(tb, at40, y);
    EXPECT_FALSE(IsWindow(tb));
    h.MouseUp(m_parent, 10 + at40, 10 + y);  // the trackbar was at (10, 10)
    EXPECT_EQ(GetCapture(), nullptr);
    // The handler is still installed, so this second trackbar goes the same way at its first
    // notification.
    tb = CreateTrackbar(m_parent, 0, 10, 10, 117, 40);
    h.MouseDown(tb, PixelOf(tb, 80), y);  // pages, and goes at the first page
    h.Advance(1000);
    h.MouseUp(m_parent, 10 + at40, 10 + y);
    EXPECT_FALSE(IsWindow(tb));
    // One list for both trackbars: a single notification from each, the one that destroyed it.
    EXPECT_EQ(Notified(), (Codes{{TB_THUMBTRACK, 40}, {TB_PAGEDOWN, 0}}));
}

}  // namespace
