// Creation, destruction, the window tree, window longs and text.
#include "test_windows.h"

using namespace wintest;

namespace {

class WindowLife : public WindowTest {};

TEST_F(WindowLife, CreationSendsItsMessagesInOrder)
{
    HWND top = CreateTop();
    ClearLog();
    HWND child = CreateChild(top, 7, 5, 6, 50, 40);
    std::vector<UINT> toChild;
    for (const Received& r : Log())
        if (r.hwnd == child)
            toChild.push_back(r.msg);
    ASSERT_GE(toChild.size(), 5u);
    EXPECT_EQ(toChild[0], static_cast<UINT>(WM_NCCREATE));
    EXPECT_EQ(toChild[1], static_cast<UINT>(WM_NCCALCSIZE));
    EXPECT_EQ(toChild[2], static_cast<UINT>(WM_CREATE));
    EXPECT_EQ(toChild[3], static_cast<UINT>(WM_SIZE));
    EXPECT_EQ(toChild[4], static_cast<UINT>(WM_MOVE));
    auto notify = Log(WM_PARENTNOTIFY);
    ASSERT_EQ(notify.size(), 1u);
    EXPECT_EQ(notify[0].hwnd, top);
    EXPECT_EQ(LOWORD(notify[0].wParam), WM_CREATE);
    EXPECT_EQ(HIWORD(notify[0].wParam), 7);
    EXPECT_EQ(GetDlgItem(top, 7), child);
    EXPECT_EQ(GetParent(child), top);
    EXPECT_EQ(GetDlgCtrlID(child), 7);
}

TEST_F(WindowLife, CreateReturningMinusOneAbortsAndDestroys)
{
    HWND top = CreateTop();
    On(nullptr, WM_CREATE, [](HWND, UINT, WPARAM, LPARAM, LRESULT& r) {
        r = -1;
        return true;
    });
    ClearLog();
    HWND child = CreateChild(top, 1, 0, 0, 10, 10);
    EXPECT_EQ(child, nullptr);
    ASSERT_EQ(Receivers(WM_DESTROY).size(), 1u);
    ASSERT_EQ(Receivers(WM_NCDESTROY).size(), 1u);
    HWND dead = Receivers(WM_DESTROY)[0];
    EXPECT_FALSE(IsWindow(dead));
    EXPECT_EQ(GetDlgItem(top, 1), nullptr);
}

TEST_F(WindowLife, NcCreateFalseCreatesNothing)
{
    On(nullptr, WM_NCCREATE, [](HWND, UINT, WPARAM, LPARAM, LRESULT& r) {
        r = FALSE;
        return true;
    });
    EXPECT_EQ(CreateWindowExA(0, "TestWindow", "x", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    EXPECT_TRUE(Log(WM_CREATE).empty());
}

TEST_F(WindowLife, DestroyGoesParentFirstThenFreesChildrenFirst)
{
    HWND top = CreateTop();
    HWND a = CreateChild(top, 1, 0, 0, 10, 10);
    HWND a1 = CreateChild(a, 11, 0, 0, 5, 5);
    HWND b = CreateChild(top, 2, 20, 0, 10, 10);
    ClearLog();
    EXPECT_TRUE(DestroyWindow(top));
    EXPECT_EQ(Receivers(WM_DESTROY), (std::vector<HWND>{top, a, a1, b}));
    EXPECT_EQ(Receivers(WM_NCDESTROY), (std::vector<HWND>{a1, a, b, top}));
    for (HWND w : {top, a, a1, b})
        EXPECT_FALSE(IsWindow(w));
}

TEST_F(WindowLife, StaleAndNullHandlesAreRefused)
{
    HWND top = CreateTop();
    HWND child = CreateChild(top, 1, 0, 0, 10, 10);
    DestroyWindow(child);
    // A new window may take the freed slot; the old handle must still be refused.
    HWND again = CreateChild(top, 2, 0, 0, 10, 10);
    EXPECT_NE(again, child);
    RECT r{};
    for (HWND bad : {child, static_cast<HWND>(nullptr), reinterpret_cast<HWND>(0x12345678)}) {
        EXPECT_FALSE(IsWindow(bad));
        EXPECT_EQ(SendMessageA(bad, WM_USER, 0, 0), 0);
        EXPECT_FALSE(PostMessageA(bad, WM_USER, 0, 0) && bad != nullptr);
        EXPECT_FALSE(GetClientRect(bad, &r));
        EXPECT_FALSE(DestroyWindow(bad));
        EXPECT_FALSE(SetWindowTextA(bad, "x"));
        EXPECT_EQ(GetWindowLongA(bad, GWL_STYLE), 0);
        EXPECT_EQ(SetTimer(bad, 1, 100, nullptr) == 0, bad != nullptr);  // no window: a thread timer
        EXPECT_FALSE(InvalidateRect(bad, nullptr, TRUE) && bad != nullptr);
        EXPECT_EQ(GetDC(bad) != nullptr, bad == nullptr);
    }
}

TEST_F(WindowLife, HandlerDestroyingItsWindowAndParentMidDispatchIsSafe)
{
    HWND top = CreateTop();
    HWND child = CreateChild(top, 1, 0, 0, 10, 10);
    On(child, WM_USER, [top](HWND self, UINT, WPARAM, LPARAM, LRESULT& r) {
        DestroyWindow(self);
        EXPECT_FALSE(IsWindow(self));
        // The window is gone, but the procedure goes on and may still call the system.
        EXPECT_EQ(DefWindowProcA(self, WM_GETTEXTLENGTH, 0, 0), 0);
        DestroyWindow(top);
        r = 42;
        return true;
    });
    PostMessageA(child, WM_USER, 0, 0);
    PostMessageA(child, WM_USER + 1, 0, 0);  // for a window that will be gone
    h.Pump();
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_TRUE(Log(WM_USER + 1).empty());
}

TEST_F(WindowLife, SendIsSynchronousAndReentrant)
{
    HWND top = CreateTop();
    std::vector<int> depths;
    On(top, WM_USER, [&depths](HWND self, UINT, WPARAM n, LPARAM, LRESULT& r) {
        depths.push_back(static_cast<int>(n));
        r = n == 0 ? 100 : SendMessageA(self, WM_USER, n - 1, 0) + 1;
        return true;
    });
    EXPECT_EQ(SendMessageA(top, WM_USER, 5, 0), 105);
    EXPECT_EQ(depths, (std::vector<int>{5, 4, 3, 2, 1, 0}));
}

TEST_F(WindowLife, PostedQueueIsBounded)
{
    HWND top = CreateTop();
    int accepted = 0;
    while (PostMessageA(top, WM_USER, 0, 0) && accepted < 1000000)
        ++accepted;
    EXPECT_GT(accepted, 1000);
    EXPECT_LT(accepted, 1000000);
    h.Pump();
    EXPECT_EQ(static_cast<int>(Log(WM_USER).size()), accepted);
    EXPECT_TRUE(PostMessageA(top, WM_USER, 0, 0));
}

TEST_F(WindowLife, QuitComesAfterPostedMessages)
{
    HWND top = CreateTop();
    PostQuitMessage(3);
    PostMessageA(top, WM_USER, 0, 0);
    MSG msg;
    ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(WindowLife, SubclassingChainsToThePreviousProcedure)
{
    HWND top = CreateTop();
    static WNDPROC previous = nullptr;
    static int seen = 0;
    seen = 0;
    WNDPROC sub = [](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
        if (msg == WM_SETTEXT)
            ++seen;
        return CallWindowProcA(previous, hwnd, msg, wp, lp);
    };
    previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(top, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(sub)));
    EXPECT_EQ(previous, &WindowTest::Proc);
    SetWindowTextA(top, "Hello");
    EXPECT_EQ(seen, 1);
    char text[16];
    EXPECT_EQ(GetWindowTextA(top, text, sizeof text), 5);
    EXPECT_STREQ(text, "Hello");
    EXPECT_EQ(Log(WM_SETTEXT).size(), 1u);  // the original procedure saw it too
}

TEST_F(WindowLife, StyleChangesAreAnnounced)
{
    HWND top = CreateTop();
    HWND child = CreateChild(top, 1, 0, 0, 10, 10);
    ClearLog();
    LONG old = SetWindowLongA(child, GWL_STYLE, WS_CHILD | WS_VISIBLE | WS_BORDER);
    EXPECT_EQ(static_cast<DWORD>(old), static_cast<DWORD>(WS_CHILD | WS_VISIBLE));
    auto changing = Log(WM_STYLECHANGING), changed = Log(WM_STYLECHANGED);
    ASSERT_EQ(changing.size(), 1u);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(static_cast<int>(changed[0].wParam), GWL_STYLE);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE)), static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_BORDER));
    SetWindowLongPtrA(child, GWL_USERDATA, 1234);
    EXPECT_EQ(GetWindowLongPtrA(child, GWL_USERDATA), 1234);
    SetWindowLongA(child, GWL_ID, 9);
    EXPECT_EQ(GetDlgItem(top, 9), child);
}

TEST_F(WindowLife, TextIsCutAtACharacterBoundary)
{
    HWND top = CreateTop();
    SetWindowTextA(top, "a\xC3\xA9z");  // "aéz": the é is two bytes
    EXPECT_EQ(GetWindowTextLengthA(top), 4);
    char buf[3];
    EXPECT_EQ(GetWindowTextA(top, buf, sizeof buf), 1);  // room for two bytes, but é would be split
    EXPECT_STREQ(buf, "a");
    EXPECT_EQ(h.Native(top)->title, "a\xC3\xA9z");
}

TEST_F(WindowLife, GeometryAndCoordinateMapping)
{
    HWND top = CreateTop(300, 200);
    HWND child = CreateChild(top, 1, 30, 40, 100, 50, WS_CHILD | WS_VISIBLE | WS_BORDER);
    RECT wr, cr;
    GetWindowRect(child, &wr);
    GetClientRect(child, &cr);
    RECT topRect;
    GetWindowRect(top, &topRect);
    EXPECT_EQ(wr.left, topRect.left + 30);
    EXPECT_EQ(wr.right - wr.left, 100);
    EXPECT_EQ(cr.right, 98);  // a one-pixel border on each side
    EXPECT_EQ(cr.bottom, 48);
    POINT p{0, 0};
    ClientToScreen(child, &p);
    EXPECT_EQ(p.x, wr.left + 1);
    ScreenToClient(top, &p);
    EXPECT_EQ(p.x, 31);
    EXPECT_EQ(p.y, 41);
    POINT q{0, 0};
    MapWindowPoints(child, top, &q, 1);
    EXPECT_EQ(q.x, 31);

    ClearLog();
    MoveWindow(child, 10, 10, 60, 30, TRUE);
    auto sizes = Log(WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(LOWORD(sizes[0].lParam), 58);
    EXPECT_EQ(HIWORD(sizes[0].lParam), 28);
    auto moves = Log(WM_MOVE);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(moves[0].lParam), 11);  // the client area's origin in the parent
    EXPECT_EQ(Log(WM_WINDOWPOSCHANGED).size(), 1u);
}

TEST_F(WindowLife, RectanglesExcludeRightAndBottom)
{
    RECT r{0, 0, 10, 10};
    EXPECT_TRUE(PtInRect(&r, POINT{9, 9}));
    EXPECT_FALSE(PtInRect(&r, POINT{10, 9}));
    RECT a{0, 0, 10, 10}, b{10, 0, 20, 10}, out;
    EXPECT_FALSE(IntersectRect(&out, &a, &b));  // touching is not overlapping
    EXPECT_TRUE(IsRectEmpty(&out));
}

TEST_F(WindowLife, ChildrenStackInCreationOrder)
{
    HWND top = CreateTop();
    HWND a = CreateChild(top, 1, 0, 0, 10, 10);
    HWND b = CreateChild(top, 2, 0, 0, 10, 10);
    EXPECT_EQ(GetWindow(top, GW_CHILD), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(top, GW_CHILD), b);
}

TEST_F(WindowLife, CloseBoxClosesThroughWmClose)
{
    HWND top = CreateTop();
    h.RequestClose(top);
    EXPECT_EQ(Log(WM_CLOSE).size(), 1u);
    EXPECT_FALSE(IsWindow(top));
}

}  // namespace
