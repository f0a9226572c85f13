// Mouse and keyboard: hit-testing, capture, double-clicks, modifier state, focus, keys, text,
// disabled windows and modality.
#include <functional>

#include "test_windows.h"

using namespace wintest;

namespace {

// Simulated mouse, key, text and native focus events are sent to real windows, and the tests check
// which window received which message, with what parameters, and what the focus, capture,
// activation and key state are afterwards. The tests mostly share one shape: create windows, clear
// the log so that messages from the setup do not count, act through the harness, then read the
// recorded messages back in order. Events pushed straight into the backend take effect when the
// harness pumps, so those tests pump before they check.
class Input : public WindowTest {};

TEST_F(Input, MouseGoesToTheChildUnderItInClientCoordinates)
{
    HWND top = CreateTop(200, 150);
    HWND child = CreateChild(top, 1, 50, 40, 60, 30, WS_CHILD | WS_VISIBLE | WS_BORDER);
    ClearLog();
    h.Click(top, 60, 50);
    auto downs = Log(WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].hwnd, child);
    EXPECT_EQ(GET_X_LPARAM(downs[0].lParam), 9);  // 60 - 50 - the one-pixel border
    EXPECT_EQ(GET_Y_LPARAM(downs[0].lParam), 9);
    EXPECT_EQ(downs[0].wParam, static_cast<WPARAM>(MK_LBUTTON));
    auto ups = Log(WM_LBUTTONUP);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0].wParam, 0u);
    ClearLog();
    h.Click(top, 10, 10);
    EXPECT_EQ(Receivers(WM_LBUTTONDOWN), std::vector<HWND>{top});
    // On the border: a non-client message, in screen coordinates.
    ClearLog();
    // The column x = 50 is the child's own left border, so the child is hit but not its client
    // area. The message's wParam is then a hit-test code, not the key-state word of a client mouse
    // message.
    h.MouseMove(top, 50, 45);
    auto nc = Log(WM_NCMOUSEMOVE);
    ASSERT_EQ(nc.size(), 1u);
    EXPECT_EQ(nc[0].hwnd, child);
    EXPECT_EQ(nc[0].wParam, static_cast<WPARAM>(HTBORDER));
}

TEST_F(Input, KeyStateWordComesFromTheRealModifiers)
{
    HWND top = CreateTop();
    ClearLog();
    // No key event is sent here: the modifiers travel with the mouse events themselves. The
    // release carries none, so its word is 0 although Shift and Ctrl were held in the move before
    // it.
    h.MouseDown(top, 10, 10, kModShift);
    h.MouseMove(top, 12, 10, kModShift | kModCtrl);
    h.MouseUp(top, 12, 10);
    auto all = Log();
    std::vector<WPARAM> keys;
    for (const Received& r : all)
        if (r.msg == WM_LBUTTONDOWN || r.msg == WM_MOUSEMOVE || r.msg == WM_LBUTTONUP)
            keys.push_back(r.wParam);
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0], static_cast<WPARAM>(MK_LBUTTON | MK_SHIFT));
    EXPECT_EQ(keys[1], static_cast<WPARAM>(MK_LBUTTON | MK_SHIFT | MK_CONTROL));
    EXPECT_EQ(keys[2], 0u);
    // GetKeyState returns a signed value whose top bit means "down", so negative is held and zero
    // or more is released.
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
}

TEST_F(Input, CaptureGetsTheMouseEverywhereAndHearsWhenItIsLost)
{
    HWND top = CreateTop(200, 150);
    HWND a = CreateChild(top, 1, 0, 0, 50, 50);
    HWND b = CreateChild(top, 2, 100, 0, 50, 50);
    // The capture is taken inside the button-down handler, as a control does when a drag starts.
    // The coordinates of later moves are relative to this window even outside it: it sits at x =
    // 0, so a move to 120 arrives as 120, far past its width of 50.
    On(a, WM_LBUTTONDOWN, [](HWND self, UINT, WPARAM, LPARAM, LRESULT&) {
        SetCapture(self);
        return true;
    });
    h.MouseDown(top, 10, 10);
    EXPECT_EQ(GetCapture(), a);
    ClearLog();
    h.MouseMove(top, 120, 10);  // over b
    h.MouseMove(top, 500, 400); // outside the window altogether
    auto moves = Log(WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].hwnd, a);
    EXPECT_EQ(GET_X_LPARAM(moves[0].lParam), 120);
    EXPECT_EQ(moves[1].hwnd, a);
    // Taking the capture for another window tells the old holder, and lParam names the new one.
    SetCapture(b);
    auto lost = Log(WM_CAPTURECHANGED);
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0].hwnd, a);
    EXPECT_EQ(reinterpret_cast<HWND>(lost[0].lParam), b);
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    // The log was not cleared after the change from a to b, so the count of two is that message
    // plus the one b gets on the release.
    EXPECT_EQ(Log(WM_CAPTURECHANGED).size(), 2u);
}

TEST_F(Input, DoubleClicksOnlyForClassesThatAskWithinTimeAndDistance)
{
    HWND top = CreateTop();
    HWND plain = CreateWindowExA(0, "PlainWindow", nullptr, WS_CHILD | WS_VISIBLE, 100, 0, 50, 50, top, nullptr,
                                 nullptr, nullptr);
    struct Case {
        HWND target;
        int dx;
        int delayMs;
        bool doubled;
    };
    // The cases sit on both sides of each limit: 2 pixels and 400 ms still pair, 3 pixels or 501
    // ms do not. The plain window gets two single clicks even with no distance and no delay,
    // because its class does not ask for double-clicks.
    const Case cases[] = {
        {top, 0, 0, true},       {top, 2, 400, true},     {top, 3, 0, false},
        {top, 0, 501, false},    {plain, 0, 0, false},
    };
    for (const Case& c : cases) {
        h.Advance(2000, 2000);  // no earlier click counts
        ClearLog();
        h.Click(c.target, 10, 10);
        h.Advance(c.delayMs, c.delayMs > 0 ? c.delayMs : 1);
        h.Click(c.target, 10 + c.dx, 10);
        EXPECT_EQ(Log(WM_LBUTTONDBLCLK).size(), c.doubled ? 1u : 0u) << "dx " << c.dx << " delay " << c.delayMs;
        // In a double-click the second press arrives as WM_LBUTTONDBLCLK in place of
        // WM_LBUTTONDOWN, so a pair logs one of each. Two separate clicks log two WM_LBUTTONDOWN.
        EXPECT_EQ(Log(WM_LBUTTONDOWN).size(), c.doubled ? 1u : 2u);
    }
    // A third click starts over.
    h.Advance(2000, 2000);
    ClearLog();
    h.Click(top, 10, 10);
    h.Click(top, 10, 10);
    h.Click(top, 10, 10);
    // The sequence is down, double-click, down: the third press cannot pair with the second, which
    // has already been used up.
    EXPECT_EQ(Log(WM_LBUTTONDBLCLK).size(), 1u);
    EXPECT_EQ(Log(WM_LBUTTONDOWN).size(), 2u);
}

TEST_F(Input, DisabledWindowsGetNoInput)
{
    HWND top = CreateTop(200, 150);
    HWND child = CreateChild(top, 1, 10, 10, 50, 50);
    SetFocus(child);
    ClearLog();
    EnableWindow(child, FALSE);
    EXPECT_EQ(GetFocus(), nullptr);  // a disabled window loses the focus
    auto enable = Log(WM_ENABLE);
    ASSERT_EQ(enable.size(), 1u);
    EXPECT_EQ(enable[0].wParam, 0u);
    ClearLog();
    // The point (20, 20) lies over the disabled child, which covers 10 to 60 in both directions.
    h.Click(top, 20, 20);
    EXPECT_EQ(Receivers(WM_LBUTTONDOWN), std::vector<HWND>{top});  // the parent has it instead
    EXPECT_EQ(SetFocus(child), nullptr);
    EXPECT_NE(GetFocus(), child);
    // With the top-level window disabled too, there is no enabled parent left to take the click,
    // and keys and typed text are dropped as well.
    EnableWindow(top, FALSE);
    ClearLog();
    h.Click(top, 100, 100);
    h.Key('A');
    h.Type("a");
    EXPECT_TRUE(Log(WM_LBUTTONDOWN).empty());
    EXPECT_TRUE(Log(WM_KEYDOWN).empty());
    EXPECT_TRUE(Log(WM_CHAR).empty());
}

TEST_F(Input, DisablingAWindowEndsTheCaptureOfItsChildren)
{
    HWND top = CreateTop();
    HWND child = CreateChild(top, 1, 0, 0, 50, 50);
    SetCapture(child);
    EnableWindow(top, FALSE);
    EXPECT_EQ(GetCapture(), nullptr);
    // The two messages go to different windows: WM_CANCELMODE to the window being disabled,
    // WM_CAPTURECHANGED to the child that held the capture.
    EXPECT_EQ(Receivers(WM_CANCELMODE), std::vector<HWND>{top});
    EXPECT_EQ(Receivers(WM_CAPTURECHANGED), std::vector<HWND>{child});
}

TEST_F(Input, NativeFocusMovedByThePointerKeepsActivationWhereItBelongs)
{
    HWND top = CreateTop();
    // WS_EX_NOACTIVATE together with SW_SHOWNA lets the popup appear without taking the
    // activation, so `top` is still active when the focus events start.
    HWND menuLike = CreateWindowExA(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, "TestWindow", nullptr, WS_POPUP, 20, 20, 60,
                                    60, top, nullptr, nullptr, nullptr);
    ShowWindow(menuLike, SW_SHOWNA);
    h.Pump();
    // Pushes a bare native focus event, as the window system would report it, without going
    // through SetFocus or a click.
    auto focus = [this](HWND hwnd, backend::EventType type) {
        backend::Event e;
        e.type = type;
        e.window = h.NativeId(hwnd);
        h.Backend().Push(e);
        h.Pump();
    };
    // While a window of the program holds the capture, losing the native focus to the popup must
    // not deactivate `top`. After ReleaseCapture the same FocusLost event clears the active
    // window.
    SetCapture(top);  // as a menu loop holds it
    focus(top, backend::EventType::FocusLost);
    focus(menuLike, backend::EventType::FocusGained);
    EXPECT_EQ(GetActiveWindow(), top);
    ReleaseCapture();
    focus(top, backend::EventType::FocusLost);
    EXPECT_EQ(GetActiveWindow(), nullptr);  // the user really went elsewhere
}

TEST_F(Input, AModalPopupKeepsItsOwnerFromInput)
{
    HWND owner = CreateTop();
    HWND popup = CreateWindowExA(0, "TestWindow", "Modal", WS_POPUP | WS_CAPTION | WS_SYSMENU, 50, 50, 100, 80, owner,
                                 nullptr, nullptr, nullptr);
    EXPECT_EQ(GetWindow(popup, GW_OWNER), owner);
    EnableWindow(owner, FALSE);
    ShowWindow(popup, SW_SHOW);
    h.Pump();
    EXPECT_EQ(GetActiveWindow(), popup);
    ClearLog();
    h.Click(owner, 10, 10);
    // A close request from the native window counts as input too: for a disabled owner it produces
    // no WM_CLOSE, and the window stays.
    h.RequestClose(owner);
    EXPECT_TRUE(Log(WM_LBUTTONDOWN).empty());
    EXPECT_TRUE(Log(WM_CLOSE).empty());
    EXPECT_TRUE(IsWindow(owner));
    h.Click(popup, 10, 10);
    EXPECT_EQ(Receivers(WM_LBUTTONDOWN), std::vector<HWND>{popup});
    // The owner is enabled before the popup is destroyed, so that activation has an enabled window
    // to return to. Code that ends a modal dialog needs the same order.
    EnableWindow(owner, TRUE);
    DestroyWindow(popup);
    EXPECT_EQ(GetActiveWindow(), owner);  // activation goes back to the owner
    ClearLog();
    h.Click(owner, 10, 10);
    EXPECT_EQ(Receivers(WM_LBUTTONDOWN), std::vector<HWND>{owner});
}

TEST_F(Input, FocusMovesWithKillThenSet)
{
    HWND top = CreateTop();
    HWND a = CreateChild(top, 1, 0, 0, 10, 10);
    HWND b = CreateChild(top, 2, 20, 0, 10, 10);
    SetFocus(a);
    ClearLog();
    // SetFocus returns the window that had the focus before, and both messages have been delivered
    // by the time it returns.
    EXPECT_EQ(SetFocus(b), a);
    auto all = Log();
    std::vector<std::pair<HWND, UINT>> seen;
    for (const Received& r : all)
        if (r.msg == WM_KILLFOCUS || r.msg == WM_SETFOCUS)
            seen.emplace_back(r.hwnd, r.msg);
    EXPECT_EQ(seen, (std::vector<std::pair<HWND, UINT>>{{a, WM_KILLFOCUS}, {b, WM_SETFOCUS}}));
    EXPECT_EQ(GetFocus(), b);
    DestroyWindow(b);
    EXPECT_NE(GetFocus(), b);
}

TEST_F(Input, KeysReachTheFocusWithRepeatBitsAndCharacters)
{
    HWND top = CreateTop();
    HWND edit = CreateChild(top, 1, 0, 0, 10, 10);
    SetFocus(edit);
    ClearLog();
    h.KeyDown(VK_LEFT);
    h.KeyDown(VK_LEFT, 0, true);
    h.KeyUp(VK_LEFT);
    auto downs = Log(WM_KEYDOWN);
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[0].hwnd, edit);
    EXPECT_EQ(downs[0].wParam, static_cast<WPARAM>(VK_LEFT));
    // Bit 30 of lParam is the key's previous state: 0 on a fresh press, 1 if it was already down.
    // Bit 31, checked below for WM_KEYUP, marks a release.
    EXPECT_EQ(downs[0].lParam & (1 << 30), 0);  // first press
    EXPECT_NE(downs[1].lParam & (1 << 30), 0);  // auto-repeat: it was down before
    auto ups = Log(WM_KEYUP);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_NE(static_cast<DWORD>(ups[0].lParam) & 0x80000000u, 0u);

    ClearLog();
    h.Key(VK_BACK);
    h.Key('A', kModCtrl);
    h.Type("h\xC3\xA9\xE2\x82\xAC");  // "hé€"
    std::vector<WPARAM> chars;
    for (const Received& r : Log(WM_CHAR))
        chars.push_back(r.wParam);
    // Backspace gives character 8 and Ctrl+A gives 1, the control code. Typed text arrives as one
    // WM_CHAR for a whole character, not for each UTF-8 byte: the three bytes of the euro sign
    // become the single value 0x20AC.
    EXPECT_EQ(chars, (std::vector<WPARAM>{8, 1, 'h', 0xE9, 0x20AC}));

    ClearLog();
    h.KeyDown(VK_SHIFT, kModShift);
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    ASSERT_EQ(Log(WM_KEYDOWN).size(), 1u);
    EXPECT_EQ(Log(WM_KEYDOWN)[0].lParam & (1 << 30), 0);  // a modifier's first press is no repeat
    h.KeyUp(VK_SHIFT);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    h.Key('F', kModAlt);
    // Alt's own press is logged before the F. Both are WM_SYSKEYDOWN, while the earlier Shift is a
    // plain WM_KEYDOWN, which is why the next check counts two.
    EXPECT_EQ(KeysDown(), (std::vector<WPARAM>{VK_SHIFT, VK_MENU, 'F'}));
    EXPECT_EQ(Log(WM_SYSKEYDOWN).size(), 2u);
    auto sys = Log(WM_SYSCHAR);
    ASSERT_EQ(sys.size(), 1u);
    // The character is a lowercase 'f' although the key code is 'F': Shift was released before.
    EXPECT_EQ(sys[0].wParam, static_cast<WPARAM>('f'));
}

// A key the backend reports held on gaining the focus only enters the key state: a menu whose
// window took the native focus is not closed by an Alt press nobody made.
TEST_F(Input, KeysHeldOnGainingTheFocusMakeNoMessages)
{
    HWND top = CreateTop();
    SetFocus(top);
    h.Pump();
    ClearLog();
    backend::Event e;
    e.type = backend::EventType::KeyDown;
    e.window = h.NativeId(top);
    e.virtualKey = VK_MENU;
    e.mods = kModAlt;
    e.heldOnFocus = true;
    h.Backend().Push(e);
    h.Pump();
    EXPECT_TRUE(KeysDown().empty());
    EXPECT_LT(GetKeyState(VK_MENU), 0);
    h.KeyDown(VK_MENU, kModAlt, true);
    // Exactly one message, the one from the KeyDown just sent, so the held key reported earlier
    // added none.
    ASSERT_EQ(Log(WM_SYSKEYDOWN).size(), 1u);
    EXPECT_NE(Log(WM_SYSKEYDOWN)[0].lParam & (1 << 30), 0);  // Alt was down already
}

TEST_F(Input, WheelGoesToTheFocusAndUpToItsParent)
{
    HWND top = CreateTop();
    HWND child = CreateChild(top, 1, 0, 0, 50, 50);
    SetFocus(child);
    ClearLog();
    h.Wheel(top, 10, 10, -1);
    // The child does not consume the wheel, so the same message goes on to its parent. One notch
    // towards the user is -WHEEL_DELTA.
    EXPECT_EQ(Receivers(WM_MOUSEWHEEL), (std::vector<HWND>{child, top}));
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(Log(WM_MOUSEWHEEL)[0].wParam), -WHEEL_DELTA);
}

TEST_F(Input, ContextMenuComesFromTheRightButtonsReleaseAndTheKeysAndGoesUpToTheParent)
{
    HWND top = CreateTop(200, 150);
    HWND child = CreateChild(top, 1, 50, 40, 60, 30);
    SetFocus(child);
    // WM_CONTEXTMENU carries screen coordinates, so the click point is converted before it is
    // compared.
    POINT click{10, 12};
    ClientToScreen(child, &click);
    struct Case {
        const char* what;
        std::function<void()> act;
        bool asked;
        POINT at;  // in screen coordinates; -1, -1 for the keyboard
    };
    const Case cases[] = {
        {"right button", [&] { h.Click(child, 10, 12, 0, MouseButton::Right); }, true, click},
        {"Shift+F10", [&] { h.Key(VK_F10, kModShift); }, true, {-1, -1}},
        {"menu key", [&] { h.Key(VK_APPS); }, true, {-1, -1}},
        {"F10 alone", [&] { h.Key(VK_F10); }, false, {}},
        {"left button", [&] { h.Click(child, 10, 12); }, false, {}},
    };
    for (const Case& c : cases) {
        ClearLog();
        c.act();
        std::vector<HWND> expected;
        if (c.asked)
            expected = {child, top};
        ASSERT_EQ(Receivers(WM_CONTEXTMENU), expected) << c.what;
        for (const Received& r : Log(WM_CONTEXTMENU)) {
            // In the parent's copy of the message wParam still names the child, which is how a
            // parent can tell where the menu was asked for.
            EXPECT_EQ(reinterpret_cast<HWND>(r.wParam), child) << c.what;
            EXPECT_EQ(GET_X_LPARAM(r.lParam), c.at.x) << c.what;
            EXPECT_EQ(GET_Y_LPARAM(r.lParam), c.at.y) << c.what;
        }
    }
    // The press asks nothing yet; the release does.
    ClearLog();
    h.MouseDown(child, 10, 12, 0, MouseButton::Right);
    EXPECT_TRUE(Log(WM_CONTEXTMENU).empty());
    h.MouseUp(child, 10, 12, 0, MouseButton::Right);
    // Two messages from one release: the child's and the one passed up to its parent.
    EXPECT_EQ(Log(WM_CONTEXTMENU).size(), 2u);
}

TEST_F(Input, ActivationFocusesTheWindowAndTellsBoth)
{
    HWND a = CreateTop();
    HWND b = CreateTop();
    EXPECT_EQ(GetActiveWindow(), b);
    EXPECT_EQ(GetFocus(), b);
    ClearLog();
    // The click is what moves the activation back from b, the last window created. The old window
    // hears of it first, and WA_CLICKACTIVE tells the new one that the mouse did it.
    h.Click(a, 5, 5);
    EXPECT_EQ(GetActiveWindow(), a);
    auto act = Log(WM_ACTIVATE);
    ASSERT_EQ(act.size(), 2u);
    EXPECT_EQ(act[0].hwnd, b);
    EXPECT_EQ(LOWORD(act[0].wParam), WA_INACTIVE);
    EXPECT_EQ(act[1].hwnd, a);
    EXPECT_EQ(LOWORD(act[1].wParam), WA_CLICKACTIVE);
    EXPECT_EQ(GetFocus(), a);
}

}  // namespace
