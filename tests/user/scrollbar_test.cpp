// Scroll bars: values and clamping, the notifications a press makes on the manual clock,
// dragging the thumb, the keyboard, drawing, and a window's own bars in its frame.
#include "test_windows.h"

using namespace wintest;

namespace {

using Codes = std::vector<std::pair<int, int>>;  // (code, position) of each notification

std::uint32_t Shown(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }
std::uint32_t Role(int index) { return Shown(GetSysColor(index)); }

class ScrollBars : public WindowTest {
protected:
    // A window whose client area is `width` by `height` (its frame is the native window's).
    HWND Top(int width = 300, int height = 240, DWORD extra = 0)
    {
        return CreateTop(width, height, WS_OVERLAPPEDWINDOW | extra);
    }

    HWND Control(HWND parent, DWORD style, int x, int y, int width, int height)
    {
        return CreateWindowExA(0, "ScrollBar", nullptr, WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(7)), nullptr, nullptr);
    }

    Codes Notified(UINT msg, HWND from) const
    {
        Codes out;
        for (const Received& r : Log(msg)) {
            EXPECT_EQ(reinterpret_cast<HWND>(r.lParam), from);
            out.emplace_back(LOWORD(r.wParam), static_cast<short>(HIWORD(r.wParam)));
        }
        return out;
    }

    static void SetAll(HWND hwnd, int bar, int min, int max, UINT page, int pos)
    {
        SCROLLINFO si;
        si.fMask = SIF_ALL;
        si.nMin = min;
        si.nMax = max;
        si.nPage = page;
        si.nPos = pos;
        SetScrollInfo(hwnd, bar, &si, TRUE);
    }

    // The owner moves the bar as each notification asks, as a program does.
    void FollowPages(HWND owner, HWND bar, int step)
    {
        On(owner, WM_VSCROLL, [bar, step](HWND, UINT, WPARAM wp, LPARAM, LRESULT& r) {
            int pos = GetScrollPos(bar, SB_CTL);
            if (LOWORD(wp) == SB_PAGEDOWN)
                SetScrollPos(bar, SB_CTL, pos + step, TRUE);
            if (LOWORD(wp) == SB_PAGEUP)
                SetScrollPos(bar, SB_CTL, pos - step, TRUE);
            r = 0;
            return true;
        });
    }

    // The first pixel along a line of `hwnd`'s client area from `from` that differs from `color`.
    int FirstNot(HWND hwnd, bool vertical, int across, int from, int to, std::uint32_t color)
    {
        for (int a = from; a < to; ++a)
            if ((vertical ? h.Pixel(hwnd, across, a) : h.Pixel(hwnd, a, across)) != color)
                return a;
        return -1;
    }

    void RedChannel(HWND parent)
    {
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        m_brushes.push_back(red);
        On(parent, WM_CTLCOLORSCROLLBAR, [red](HWND, UINT, WPARAM, LPARAM, LRESULT& r) {
            r = reinterpret_cast<LRESULT>(red);
            return true;
        });
    }

    ~ScrollBars() override
    {
        for (HBRUSH b : m_brushes)
            DeleteObject(b);
    }

    std::vector<HBRUSH> m_brushes;
};

TEST_F(ScrollBars, InfoIsClampedToTheRangeLessTheLastPage)
{
    struct Case {
        int min, max;
        UINT page;
        int pos;
        int wantPos;
        UINT wantPage;
    };
    const Case cases[] = {
        {0, 100, 10, 95, 91, 10},  // the last page starts at max - (page - 1)
        {0, 100, 0, 150, 100, 0},  // no page: up to max
        {0, 100, 0, -5, 0, 0},
        {10, 20, 0, 5, 10, 0},
        {0, 9, 50, 3, 0, 10},     // the page is at most the whole range
        {0, 100, 1, 100, 100, 1},
        {5, 1, 0, 3, 0, 0},       // a range the wrong way round empties the bar
    };
    HWND top = Top(300, 240, WS_VSCROLL);
    HWND control = Control(top, SBS_VERT, 0, 0, 16, 200);
    for (auto [hwnd, bar] : {std::pair{control, SB_CTL}, std::pair{top, SB_VERT}}) {
        for (const Case& c : cases) {
            SCROLLINFO si;
            si.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
            si.nMin = c.min;
            si.nMax = c.max;
            si.nPage = c.page;
            si.nPos = c.pos;
            EXPECT_EQ(SetScrollInfo(hwnd, bar, &si, TRUE), c.wantPos) << bar << " " << c.min << ".." << c.max;
            SCROLLINFO got;
            got.fMask = SIF_ALL;
            ASSERT_TRUE(GetScrollInfo(hwnd, bar, &got));
            EXPECT_EQ(got.nPos, c.wantPos);
            EXPECT_EQ(got.nPage, c.wantPage);
            EXPECT_EQ(got.nTrackPos, c.wantPos);
        }
        SetAll(hwnd, bar, 0, 50, 0, 20);
        EXPECT_EQ(SetScrollPos(hwnd, bar, 80, TRUE), 20);  // the previous position
        EXPECT_EQ(GetScrollPos(hwnd, bar), 50);
        EXPECT_TRUE(SetScrollRange(hwnd, bar, 0, 30, TRUE));
        int lo = -1, hi = -1;
        EXPECT_TRUE(GetScrollRange(hwnd, bar, &lo, &hi));
        EXPECT_EQ(std::pair(lo, hi), std::pair(0, 30));
        EXPECT_EQ(GetScrollPos(hwnd, bar), 30);
    }
    SCROLLINFO bad;
    bad.cbSize = 3;
    bad.fMask = SIF_POS;
    EXPECT_FALSE(GetScrollInfo(top, SB_VERT, &bad));
}

TEST_F(ScrollBars, HeldArrowRepeatsAfterADelayWhileTheMouseIsOnIt)
{
    HWND top = Top();
    HWND bar = Control(top, SBS_VERT, 10, 10, 16, 200);
    SetScrollRange(bar, SB_CTL, 0, 100, TRUE);
    ClearLog();
    h.MouseDown(bar, 8, 190);  // the down arrow
    EXPECT_EQ(Notified(WM_VSCROLL, bar), (Codes{{SB_LINEDOWN, 0}}));
    h.Advance(399);
    EXPECT_EQ(Log(WM_VSCROLL).size(), 1u);
    h.Advance(1);  // the first repeat at 400 ms, then one every 100 ms
    EXPECT_EQ(Log(WM_VSCROLL).size(), 2u);
    h.Advance(200);
    EXPECT_EQ(Log(WM_VSCROLL).size(), 4u);
    h.MouseMove(bar, 8, 100);  // off the arrow: the repeat waits
    h.Advance(300);
    EXPECT_EQ(Log(WM_VSCROLL).size(), 4u);
    h.MouseMove(bar, 8, 195);
    h.Advance(100);
    EXPECT_EQ(Log(WM_VSCROLL).size(), 5u);
    h.MouseUp(bar, 8, 195);
    h.Advance(500);
    EXPECT_EQ(Notified(WM_VSCROLL, bar), (Codes{{SB_LINEDOWN, 0},
                                                {SB_LINEDOWN, 0},
                                                {SB_LINEDOWN, 0},
                                                {SB_LINEDOWN, 0},
                                                {SB_LINEDOWN, 0},
                                                {SB_ENDSCROLL, 0}}));
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);  // only the owner moves it
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ScrollBars, HeldChannelPagesUntilTheThumbReachesThePressPoint)
{
    HWND top = Top();
    HWND bar = Control(top, SBS_VERT, 10, 10, 16, 200);
    SetAll(bar, SB_CTL, 0, 100, 10, 0);  // a 16-pixel thumb over 152 pixels of travel
    FollowPages(top, bar, 10);
    ClearLog();
    h.MouseDown(bar, 8, 150);
    h.Advance(2000);
    // The thumb covers pixel 150 from position 80 on, so paging stops there.
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 80);
    Codes pages(8, {SB_PAGEDOWN, 0});
    EXPECT_EQ(Notified(WM_VSCROLL, bar), pages);
    h.MouseUp(bar, 8, 150);
    pages.emplace_back(SB_ENDSCROLL, 0);
    EXPECT_EQ(Notified(WM_VSCROLL, bar), pages);
}

TEST_F(ScrollBars, ThumbDragTracksWithoutMovingUntilTheOwnerDoes)
{
    HWND top = Top();
    HWND bar = Control(top, SBS_HORZ, 10, 10, 200, 16);  // 152 pixels of travel for 0..100
    SetScrollRange(bar, SB_CTL, 0, 100, TRUE);
    RedChannel(top);
    ClearLog();
    h.MouseDown(bar, 20, 8);  // 4 pixels into the thumb
    h.MouseMove(bar, 96, 8);
    SCROLLINFO si;
    si.fMask = SIF_POS | SIF_TRACKPOS;
    GetScrollInfo(bar, SB_CTL, &si);
    EXPECT_EQ(si.nTrackPos, 50);
    EXPECT_EQ(si.nPos, 0);
    // The thumb is drawn where it is dragged to: pixels 92 to 107.
    EXPECT_EQ(FirstNot(bar, false, 8, 16, 184, 0xFF0000), 92);
    h.MouseMove(bar, 500, 8);  // beyond the end: the last position
    h.MouseUp(bar, 500, 8);
    EXPECT_EQ(Notified(WM_HSCROLL, bar),
              (Codes{{SB_THUMBTRACK, 50}, {SB_THUMBTRACK, 100}, {SB_THUMBPOSITION, 100}, {SB_ENDSCROLL, 0}}));
    EXPECT_TRUE(Log(WM_VSCROLL).empty());
    GetScrollInfo(bar, SB_CTL, &si);
    EXPECT_EQ(si.nPos, 0);
    EXPECT_EQ(si.nTrackPos, 0);
    EXPECT_EQ(FirstNot(bar, false, 8, 16, 184, 0xFF0000), 16);  // back where the position says
}

TEST_F(ScrollBars, KeysOnAFocusedControlScrollAndEndAtTheirRelease)
{
    HWND top = Top();
    HWND bar = Control(top, SBS_VERT | WS_TABSTOP, 10, 10, 16, 200);
    EXPECT_EQ(SendMessageA(bar, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
    SetFocus(bar);
    const std::pair<int, int> keys[] = {{VK_DOWN, SB_LINEDOWN}, {VK_RIGHT, SB_LINEDOWN}, {VK_UP, SB_LINEUP},
                                        {VK_NEXT, SB_PAGEDOWN}, {VK_PRIOR, SB_PAGEUP},   {VK_HOME, SB_TOP},
                                        {VK_END, SB_BOTTOM}};
    for (auto [key, code] : keys) {
        ClearLog();
        h.Key(key);
        EXPECT_EQ(Notified(WM_VSCROLL, bar), (Codes{{code, 0}, {SB_ENDSCROLL, 0}})) << key;
    }
    ClearLog();
    h.Key('A');
    EXPECT_TRUE(Log(WM_VSCROLL).empty());
}

TEST_F(ScrollBars, ControlDrawsArrowsThumbAndAHeldChannelByRole)
{
    HWND top = Top();
    HWND bar = Control(top, SBS_VERT, 10, 10, 16, 200);
    SetAll(bar, SB_CTL, 0, 100, 10, 0);
    RedChannel(top);
    h.Pump();
    EXPECT_EQ(h.Pixel(bar, 8, 100), 0xFF0000u);        // the channel, in the parent's brush
    EXPECT_EQ(h.Pixel(bar, 8, 24), Role(COLOR_BTNFACE));  // the thumb's face
    EXPECT_EQ(h.Pixel(bar, 1, 1), Role(COLOR_BTNHIGHLIGHT));  // the up arrow's raised bevel
    h.MouseDown(bar, 8, 100);
    EXPECT_EQ(h.Pixel(bar, 8, 150), Role(COLOR_3DDKSHADOW));  // the part held down
    h.MouseMove(bar, 100, 100);  // away from it: drawn as it was
    EXPECT_EQ(h.Pixel(bar, 8, 150), 0xFF0000u);
    h.MouseUp(bar, 100, 100);
    // Disabled: no thumb, so the whole channel shows.
    EnableWindow(bar, FALSE);
    h.Pump();
    EXPECT_EQ(h.Pixel(bar, 8, 24), 0xFF0000u);
    ClearLog();
    h.Click(bar, 8, 190);
    EXPECT_TRUE(Log(WM_VSCROLL).empty());
}

TEST_F(ScrollBars, DisabledArrowsAndAnEmptyRangeRefusePresses)
{
    HWND top = Top();
    HWND bar = Control(top, SBS_VERT, 10, 10, 16, 200);
    SetScrollRange(bar, SB_CTL, 0, 100, TRUE);
    EXPECT_TRUE(EnableScrollBar(bar, SB_CTL, ESB_DISABLE_DOWN));
    EXPECT_FALSE(EnableScrollBar(bar, SB_CTL, ESB_DISABLE_DOWN));  // already so
    ClearLog();
    h.Click(bar, 8, 190);
    EXPECT_TRUE(Log(WM_VSCROLL).empty());
    h.Click(bar, 8, 5);
    EXPECT_EQ(Notified(WM_VSCROLL, bar), (Codes{{SB_LINEUP, 0}, {SB_ENDSCROLL, 0}}));
    // Nothing to scroll with SIF_DISABLENOSCROLL disables both arrows until there is again.
    EnableScrollBar(bar, SB_CTL, ESB_ENABLE_BOTH);
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_DISABLENOSCROLL;
    si.nMax = 0;
    SetScrollInfo(bar, SB_CTL, &si, TRUE);
    ClearLog();
    h.Advance(600);
    h.Click(bar, 8, 5);
    EXPECT_TRUE(Log(WM_VSCROLL).empty());
    SetScrollRange(bar, SB_CTL, 0, 10, TRUE);
    h.Click(bar, 8, 190);
    EXPECT_EQ(Notified(WM_VSCROLL, bar), (Codes{{SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}}));
}

TEST_F(ScrollBars, OwnerDestroyingTheBarMidPressEndsTheTracking)
{
    HWND top = Top();
    HWND bar = Control(top, SBS_VERT, 10, 10, 16, 200);
    SetScrollRange(bar, SB_CTL, 0, 100, TRUE);
    int seen = 0;
    On(top, WM_VSCROLL, [&seen](HWND, UINT, WPARAM, LPARAM lp, LRESULT& r) {
        if (++seen == 2)
            DestroyWindow(reinterpret_cast<HWND>(lp));
        r = 0;
        return true;
    });
    h.MouseDown(bar, 8, 190);
    h.Advance(1000);
    EXPECT_FALSE(IsWindow(bar));
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(GetCapture(), nullptr);
    h.MouseUp(top, 20, 190);
}

TEST_F(ScrollBars, WindowBarsTakeTheirRoomFromTheClientAndGoWithNoRange)
{
    HWND top = Top(200, 150, WS_VSCROLL | WS_HSCROLL);
    RECT c;
    GetClientRect(top, &c);
    EXPECT_EQ(c.right, 184);
    EXPECT_EQ(c.bottom, 134);
    ClearLog();
    SetScrollRange(top, SB_VERT, 0, 0, TRUE);
    EXPECT_FALSE(Log(WM_NCCALCSIZE).empty());
    EXPECT_EQ(GetWindowLongA(top, GWL_STYLE) & WS_VSCROLL, 0);
    GetClientRect(top, &c);
    EXPECT_EQ(c.right, 200);
    auto sizes = Log(WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(LOWORD(sizes.back().lParam), 200);
    SetAll(top, SB_HORZ, 0, 50, 100, 0);  // the page holds it all
    GetClientRect(top, &c);
    EXPECT_EQ(c.bottom, 150);
    // Kept, but disabled, when asked.
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL;
    si.nMax = 10;
    si.nPage = 20;
    SetScrollInfo(top, SB_VERT, &si, TRUE);
    GetClientRect(top, &c);
    EXPECT_EQ(c.right, 184);
    ClearLog();
    h.Click(top, 190, 140);
    EXPECT_TRUE(Log(WM_VSCROLL).empty());
    SetScrollRange(top, SB_VERT, 0, 100, TRUE);
    h.Advance(600);
    h.Click(top, 190, 140);
    EXPECT_EQ(Notified(WM_VSCROLL, nullptr), (Codes{{SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}}));
    EXPECT_TRUE(ShowScrollBar(top, SB_BOTH, FALSE));
    GetClientRect(top, &c);
    EXPECT_EQ(std::pair(c.right, c.bottom), (std::pair<LONG, LONG>(200, 150)));
    EXPECT_TRUE(ShowScrollBar(top, SB_HORZ, TRUE));
    GetClientRect(top, &c);
    EXPECT_EQ(c.bottom, 134);
}

TEST_F(ScrollBars, WindowBarsAreHitAndWorkedInTheFrame)
{
    HWND top = Top(200, 150, WS_VSCROLL | WS_HSCROLL);
    auto hit = [top](int x, int y) {
        POINT p{x, y};
        ClientToScreen(top, &p);
        return SendMessageA(top, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
    };
    EXPECT_EQ(hit(190, 10), HTVSCROLL);
    EXPECT_EQ(hit(10, 140), HTHSCROLL);
    EXPECT_EQ(hit(10, 10), HTCLIENT);
    EXPECT_NE(hit(190, 140), HTVSCROLL);  // the corner between them is neither
    EXPECT_NE(hit(190, 140), HTHSCROLL);

    ClearLog();
    h.MouseDown(top, 190, 125);  // the vertical bar's down arrow
    auto downs = Log(WM_NCLBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].wParam, static_cast<WPARAM>(HTVSCROLL));
    h.Advance(400);
    h.MouseMove(top, 150, 60);
    h.MouseUp(top, 150, 60);
    EXPECT_EQ(Notified(WM_VSCROLL, nullptr), (Codes{{SB_LINEDOWN, 0}, {SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}}));
    // The press belonged to the bar: the window's procedure saw none of the mouse after it.
    EXPECT_TRUE(Log(WM_MOUSEMOVE).empty());
    EXPECT_TRUE(Log(WM_LBUTTONUP).empty());
    EXPECT_EQ(GetWindow(top, GW_CHILD), nullptr);

    // The thumb of the horizontal bar: 184 - 2 * 16 - 16 = 136 pixels of travel for 0..100.
    SetScrollRange(top, SB_HORZ, 0, 100, TRUE);
    ClearLog();
    h.MouseDown(top, 20, 142);
    h.MouseMove(top, 88, 142);
    SCROLLINFO si;
    si.fMask = SIF_TRACKPOS;
    GetScrollInfo(top, SB_HORZ, &si);
    EXPECT_EQ(si.nTrackPos, 50);
    h.MouseUp(top, 88, 142);
    EXPECT_EQ(Notified(WM_HSCROLL, nullptr), (Codes{{SB_THUMBTRACK, 50}, {SB_THUMBPOSITION, 50}, {SB_ENDSCROLL, 0}}));
}

TEST_F(ScrollBars, WindowBarShowsItsThumbAtThePosition)
{
    HWND top = Top(200, 200, WS_VSCROLL);  // a 200-pixel bar, at x 184 to 199
    SetAll(top, SB_VERT, 0, 100, 0, 50);   // a 16-pixel thumb, 152 pixels of travel
    h.Pump();
    // The thumb's raised bevel starts with the light line at 16 + 76.
    EXPECT_EQ(FirstNot(top, true, 192, 17, 200, Role(COLOR_SCROLLBAR)), 92);
    EXPECT_EQ(h.Pixel(top, 192, 92), Role(COLOR_3DLIGHT));
    h.MouseDown(top, 192, 150);
    EXPECT_EQ(h.Pixel(top, 192, 150), Role(COLOR_3DDKSHADOW));
    h.MouseUp(top, 192, 150);
    EXPECT_EQ(h.Pixel(top, 192, 150), Role(COLOR_SCROLLBAR));
}

}  // namespace
