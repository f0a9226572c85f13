// The up-down control: its range either way round and its position, its place beside its
// buddy and the buddy's text, the arrows pressed, held and accelerating, the keys in the
// buddy, the limits with and without wrap, and what it tells its parent, in order.
#include <functional>
#include <string>
#include <vector>

#include "comctl_fixture.h"

using namespace comctltest;

namespace {

// What the parent heard: "delta 5 1" for UDN_DELTAPOS at 5 asking +1, "thumb 6" and "end 6"
// for WM_VSCROLL's SB_THUMBPOSITION and SB_ENDSCROLL.
std::vector<std::string> g_heard;
// The parent's answer to UDN_DELTAPOS, called with the notification.
std::function<LRESULT(NMUPDOWN&)> g_onDelta;

// The window procedure of the parent that Make creates. It turns what the spinner sends into text
// in g_heard, so a test can compare a whole exchange, order included, with one list.
LRESULT CALLBACK SpinParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NOTIFY) {
        auto* change = reinterpret_cast<NMUPDOWN*>(lParam);
        // Just the common header may be read until the code is known, since other notifications
        // carry other structures. One with a foreign code, or an identifier that disagrees with
        // wParam, is answered with 0 and leaves no trace in the log.
        if (change->hdr.code != UDN_DELTAPOS || change->hdr.idFrom != wParam)
            return 0;
        // Logged before the callback runs, so the entry shows the step as asked even when the
        // callback then changes iDelta or destroys the spinner.
        g_heard.push_back("delta " + std::to_string(change->iPos) + " " + std::to_string(change->iDelta));
        return g_onDelta ? g_onDelta(*change) : 0;
    }
    if (msg == WM_VSCROLL || msg == WM_HSCROLL) {
        int code = LOWORD(wParam);
        std::string what = code == SB_THUMBPOSITION ? "thumb " : code == SB_ENDSCROLL ? "end " : "code? ";
        // The position travels in an unsigned 16-bit half of wParam; the cast to short brings
        // negatives back, so 65532 is logged as -4. A horizontal message gets an "h" in front and
        // so cannot pass for a vertical one in a comparison.
        g_heard.push_back((msg == WM_HSCROLL ? "h" : "") + what + std::to_string(static_cast<short>(HIWORD(wParam))));
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Fixture holding one parent, edit and spinner at a time. A test that calls Make again destroys
// m_parent first, because Make overwrites the three handles.
class UpDown : public CommonControlTest {
protected:
    static constexpr DWORD kTavrinStyle = WS_BORDER | UDS_ARROWKEYS | UDS_ALIGNRIGHT | UDS_SETBUDDYINT;

    UpDown()
    {
        g_heard.clear();
        g_onDelta = nullptr;
        WNDCLASSEXA wc;
        wc.lpfnWndProc = SpinParentProc;
        wc.lpszClassName = "SpinParent";
        RegisterClassExA(&wc);
    }
    ~UpDown() override
    {
        g_onDelta = nullptr;
        g_heard.clear();
    }

    // Tavrin's edit field at 20, 200 - 120, 240 and a spinner made without a size, counting
    // from 1 to 10 and standing at 5.
    void Make(DWORD style = kTavrinStyle, LPARAM range = MAKELONG(10, 1))
    {
        m_parent = CreateWindowExA(0, "SpinParent", "Parent", WS_OVERLAPPEDWINDOW, 10, 10, 400, 300, nullptr, nullptr,
                                   nullptr, nullptr);
        ShowWindow(m_parent, SW_SHOW);
        m_edit = CreateWindowExA(0, "EDIT", nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, 20, 200, 100, 40, m_parent,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(103)), nullptr, nullptr);
        m_spin = CreateWindowExA(0, UPDOWN_CLASSA, nullptr, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, m_parent,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(104)), nullptr, nullptr);
        // The buddy comes before the position so that the 5 is written into the edit, and the
        // range before the position because a position is clamped to the range in force. The range
        // is packed with the upper limit in the low word: MAKELONG(10, 1) runs from 1 to 10.
        Send(m_spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(m_edit));
        Send(m_spin, UDM_SETRANGE, 0, range);
        Send(m_spin, UDM_SETPOS, 0, 5);
        h.Pump();
    }

    RECT InParent(HWND hwnd) const
    {
        RECT r;
        GetWindowRect(hwnd, &r);
        MapWindowPoints(nullptr, m_parent, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    // The low word is the position and the high word the error flag, which is dropped here; the
    // cast keeps negative positions negative. Asking also makes the spinner read its buddy's text,
    // so hand-typed numbers count.
    int Pos() const { return static_cast<short>(LOWORD(Send(m_spin, UDM_GETPOS))); }
    std::string BuddyText() const
    {
        char text[64];
        GetWindowTextA(m_edit, text, sizeof text);
        return text;
    }
    // A point inside the up (top) or the down (bottom) arrow.
    POINT UpArrow() const { return {ClientWidth() / 2, 5}; }
    // Measured at each call because the spinner's height comes from its buddy. 40 high with a
    // one-pixel border leaves 38, so this point is at y 33 and UpArrow at y 5, in opposite halves.
    POINT DownArrow() const
    {
        RECT c;
        GetClientRect(m_spin, &c);
        return {c.right / 2, c.bottom - 5};
    }
    int ClientWidth() const
    {
        RECT c;
        GetClientRect(m_spin, &c);
        return c.right;
    }
    void Press(POINT p) { h.MouseDown(m_spin, p.x, p.y); }
    void Release(POINT p) { h.MouseUp(m_spin, p.x, p.y); }
    void ClickArrow(POINT p)
    {
        Press(p);
        Release(p);
    }

    HWND m_parent{nullptr};
    HWND m_edit{nullptr};
    HWND m_spin{nullptr};
};

using Heard = std::vector<std::string>;

TEST_F(UpDown, StandsInsideItsBuddysRectangleAtTheChosenEdge)
{
    struct Case {
        DWORD align;
        bool right;
    };
    for (Case c : {Case{UDS_ALIGNRIGHT, true}, Case{UDS_ALIGNLEFT, false}}) {
        Make(WS_BORDER | UDS_SETBUDDYINT | c.align);
        RECT spin = InParent(m_spin);
        RECT edit = InParent(m_edit);
        // The spinner's width is taken out of the edit, not added beside it. With a 16-pixel
        // scroll bar it is 18 wide: aligned right it covers 102 to 120 and the edit shrinks to 20
        // to 102.
        int width = spin.right - spin.left;
        EXPECT_EQ(width, GetSystemMetrics(SM_CXVSCROLL) + 2);  // a scroll bar's width and the border
        EXPECT_EQ(spin.top, 200);
        EXPECT_EQ(spin.bottom, 240);
        EXPECT_EQ(edit.top, 200);
        EXPECT_EQ(edit.bottom, 240);
        if (c.right) {
            EXPECT_EQ(spin.right, 120);
            EXPECT_EQ(edit.left, 20);
            EXPECT_EQ(edit.right, spin.left);
        } else {
            EXPECT_EQ(spin.left, 20);
            EXPECT_EQ(edit.left, spin.right);
            EXPECT_EQ(edit.right, 120);
        }
        EXPECT_EQ(Send(m_spin, UDM_GETBUDDY), reinterpret_cast<LRESULT>(m_edit));
        DestroyWindow(m_parent);
    }
}

TEST_F(UpDown, WithoutAnAlignmentStaysWhereItWasMade)
{
    Make(WS_BORDER | UDS_SETBUDDYINT);
    RECT spin = InParent(m_spin);
    EXPECT_TRUE(IsRectEmpty(&spin));
    RECT edit = InParent(m_edit);
    EXPECT_EQ(edit.right - edit.left, 100);
}

TEST_F(UpDown, RangePositionAndTheBuddysText)
{
    Make();
    EXPECT_EQ(BuddyText(), "5");
    EXPECT_EQ(Send(m_spin, UDM_GETRANGE), MAKELONG(10, 1));
    EXPECT_EQ(Send(m_spin, UDM_SETPOS, 0, 8), 5);  // the previous position
    EXPECT_EQ(BuddyText(), "8");
    Send(m_spin, UDM_SETPOS, 0, 50);
    EXPECT_EQ(Send(m_spin, UDM_GETPOS), MAKELONG(10, 0));
    EXPECT_EQ(BuddyText(), "10");
    // The low word is read as signed: -4 travels as 65532, comes out as -4 and is clamped up to 1,
    // not down to 10.
    Send(m_spin, UDM_SETPOS, 0, MAKELONG(static_cast<WORD>(-4), 0));
    EXPECT_EQ(Pos(), 1);

    SetWindowTextA(m_edit, "7");  // typed over by hand: read back
    EXPECT_EQ(Send(m_spin, UDM_GETPOS), MAKELONG(7, 0));
    SetWindowTextA(m_edit, "seven");
    EXPECT_EQ(Send(m_spin, UDM_GETPOS), MAKELONG(7, 1));  // no number: the position stays, with the error
    BOOL error = FALSE;
    EXPECT_EQ(Send(m_spin, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error)), 7);
    EXPECT_TRUE(error);

    // Here wParam is the lower limit and lParam the upper, each in full 32 bits with no packing.
    // The -1 values below would show up if the query wrote nothing.
    Send(m_spin, UDM_SETRANGE32, 0, 5000);
    int lower = -1, upper = -1;
    Send(m_spin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 5000);
    Send(m_spin, UDM_SETPOS32, 0, 1234);
    EXPECT_EQ(BuddyText(), "1,234");  // with the thousands separator
    EXPECT_EQ(Send(m_spin, UDM_GETPOS), MAKELONG(1234, 0));
    EXPECT_EQ(Send(m_spin, UDM_SETBASE, 16), 10);
    // The refusal leaves base 16 in force, which is why 255 then appears in hexadecimal, padded to
    // four digits.
    EXPECT_EQ(Send(m_spin, UDM_SETBASE, 8), 0);  // neither 10 nor 16: refused
    Send(m_spin, UDM_SETPOS32, 0, 255);
    EXPECT_EQ(BuddyText(), "0x00FF");
    EXPECT_EQ(Send(m_spin, UDM_GETPOS), MAKELONG(255, 0));
}

TEST_F(UpDown, AnArrowClickedStepsOnceAndTellsTheParentInOrder)
{
    Make();
    ClickArrow(UpArrow());
    EXPECT_EQ(Pos(), 6);
    EXPECT_EQ(BuddyText(), "6");
    EXPECT_EQ(g_heard, (Heard{"delta 5 1", "thumb 6", "end 6"}));
    g_heard.clear();
    ClickArrow(DownArrow());
    ClickArrow(DownArrow());
    EXPECT_EQ(Pos(), 4);
    EXPECT_EQ(g_heard, (Heard{"delta 6 -1", "thumb 5", "end 5", "delta 5 -1", "thumb 4", "end 4"}));
}

TEST_F(UpDown, StopsAtEitherLimitWithoutWrapAndGoesRoundWithIt)
{
    Make();
    for (int i = 0; i < 8; ++i)
        ClickArrow(UpArrow());
    EXPECT_EQ(Pos(), 10);
    g_heard.clear();
    ClickArrow(UpArrow());  // asked, but nothing moves and nothing is reported moved
    EXPECT_EQ(Pos(), 10);
    EXPECT_EQ(g_heard, (Heard{"delta 10 1", "end 10"}));
    for (int i = 0; i < 12; ++i)
        ClickArrow(DownArrow());
    EXPECT_EQ(Pos(), 1);
    EXPECT_EQ(BuddyText(), "1");
    DestroyWindow(m_parent);

    Make(kTavrinStyle | UDS_WRAP);
    Send(m_spin, UDM_SETPOS, 0, 10);
    ClickArrow(UpArrow());
    EXPECT_EQ(Pos(), 1);
    ClickArrow(DownArrow());
    EXPECT_EQ(Pos(), 10);
}

// The up arrow heads for the upper limit, whatever its value. That limit is 1 here, so up asks for
// -1 and goes from 5 to 4; two clicks down then lead to 6.
TEST_F(UpDown, ALowerLimitAboveTheUpperCountsTheOtherWay)
{
    Make(kTavrinStyle, MAKELONG(1, 10));  // upper 1, lower 10
    EXPECT_EQ(Send(m_spin, UDM_GETRANGE), MAKELONG(1, 10));
    ClickArrow(UpArrow());
    EXPECT_EQ(Pos(), 4);
    EXPECT_EQ(g_heard.front(), "delta 5 -1");
    ClickArrow(DownArrow());
    ClickArrow(DownArrow());
    EXPECT_EQ(Pos(), 6);
}

TEST_F(UpDown, ThePlatformsOwnRangeRunsFromAHundredDownToNought)
{
    Make(kTavrinStyle, MAKELONG(0, 100));
    DestroyWindow(m_parent);
    HWND spin = CreateWindowExA(0, UPDOWN_CLASSA, nullptr, WS_POPUP, 0, 0, 20, 40, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(Send(spin, UDM_GETRANGE), MAKELONG(0, 100));
    EXPECT_EQ(Send(spin, UDM_GETPOS), 0);
}

TEST_F(UpDown, TheParentMayRefuseOrChangeAStep)
{
    Make();
    g_onDelta = [](NMUPDOWN&) -> LRESULT { return 1; };
    ClickArrow(UpArrow());
    EXPECT_EQ(Pos(), 5);
    EXPECT_EQ(g_heard, (Heard{"delta 5 1", "end 5"}));
    // The spinner takes iDelta back from the structure after the call, so 5 goes to 8 although a
    // step of 1 was asked.
    g_onDelta = [](NMUPDOWN& change) -> LRESULT {
        change.iDelta = 3;
        return 0;
    };
    ClickArrow(UpArrow());
    EXPECT_EQ(Pos(), 8);
}

TEST_F(UpDown, AHeldArrowRepeatsAfterADelayAndGoesFasterTheLongerItIsHeld)
{
    Make(kTavrinStyle, MAKELONG(1000, 0));
    Send(m_spin, UDM_SETPOS, 0, 0);
    Press(UpArrow());
    EXPECT_EQ(Pos(), 1);
    h.Advance(499);
    EXPECT_EQ(Pos(), 1);
    h.Advance(1);  // the first repeat after half a second
    EXPECT_EQ(Pos(), 2);
    h.Advance(300);  // then one every 100 ms
    EXPECT_EQ(Pos(), 5);
    // The time held runs on from the press through the pause. Repeats stop at 800 ms and resume
    // after 1300, yet the faster steps still begin at 2000, not 500 ms later.
    h.MouseMove(m_spin, DownArrow().x, DownArrow().y);  // off the arrow: the repeats pause
    h.Advance(500);
    EXPECT_EQ(Pos(), 5);
    h.MouseMove(m_spin, UpArrow().x, UpArrow().y);
    h.Advance(1200);  // to 2.5 s: six steps of 1, then from two seconds held six of 5
    EXPECT_EQ(Pos(), 5 + 6 + 6 * 5);
    h.Advance(3000);  // to 5.5 s: 24 more of 5, then from five seconds six of 20
    EXPECT_EQ(Pos(), 41 + 24 * 5 + 6 * 20);
    Release(UpArrow());
    h.Advance(1000);
    EXPECT_EQ(Pos(), 281);
    EXPECT_EQ(g_heard.back(), "end 281");
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(UpDown, UpAndDownInTheBuddyStepItAndOtherKeysReachTheBuddy)
{
    Make();
    SetFocus(m_edit);
    h.Key(VK_UP);
    EXPECT_EQ(Pos(), 6);
    EXPECT_EQ(g_heard, (Heard{"delta 5 1", "thumb 6", "end 6"}));
    h.Key(VK_DOWN);
    h.Key(VK_DOWN);
    EXPECT_EQ(BuddyText(), "4");
    EXPECT_TRUE(Send(m_edit, WM_GETDLGCODE) & DLGC_WANTARROWS);

    Send(m_edit, EM_SETSEL, 0, -1);
    h.Type("8");  // typed by hand: the next step starts from it
    EXPECT_EQ(BuddyText(), "8");
    h.Key(VK_UP);
    EXPECT_EQ(BuddyText(), "9");
    h.Key(VK_UP);
    h.Key(VK_UP);
    EXPECT_EQ(BuddyText(), "10");

    // The edit keeps the focus and must work on as a plain edit: the arrow changes nothing, and
    // End puts the caret where the x is appended.
    DestroyWindow(m_spin);  // the buddy gets its own procedure back
    h.Key(VK_UP);
    EXPECT_EQ(BuddyText(), "10");
    h.Key(VK_END);
    h.Type("x");
    EXPECT_EQ(BuddyText(), "10x");
}

TEST_F(UpDown, AHeldKeyAcceleratesAsAHeldArrowDoes)
{
    Make(kTavrinStyle, MAKELONG(1000, 0));
    Send(m_spin, UDM_SETPOS, 0, 0);
    SetFocus(m_edit);
    h.KeyDown(VK_UP);
    h.Advance(2000);
    // Time alone does not step for a key; the steps come with the key messages, this one being the
    // repeat of a held key. The press gave 1, and the repeat after two seconds adds 5, making 6.
    h.KeyDown(VK_UP, 0, true);
    EXPECT_EQ(Pos(), 6);
    h.KeyUp(VK_UP);
    h.KeyDown(VK_UP);  // a new press starts slow again
    EXPECT_EQ(Pos(), 7);
}

TEST_F(UpDown, AParentThatDestroysItOnTheFirstNotificationEndsThePress)
{
    Make();
    g_onDelta = [this](NMUPDOWN&) -> LRESULT {
        DestroyWindow(m_spin);
        return 0;
    };
    // The spinner is gone when its parent returns from the notification, so it may not move or
    // report further. Neither "thumb" nor "end" follows, and the second that passes shows that no
    // repeat timer is left to step.
    Press(UpArrow());
    EXPECT_FALSE(IsWindow(m_spin));
    h.Advance(1000);
    EXPECT_EQ(g_heard, (Heard{"delta 5 1"}));
    EXPECT_EQ(BuddyText(), "5");
}

TEST_F(UpDown, TheArrowsShowPressedWhileHeld)
{
    Make();
    POINT up = UpArrow();
    std::uint32_t before = h.Pixel(m_spin, 1, 1);
    EXPECT_EQ(before, Role(COLOR_BTNHIGHLIGHT));  // a raised button
    Press(up);
    h.Pump();
    EXPECT_NE(h.Pixel(m_spin, 1, 1), before);
    Release(up);
    h.Pump();
    EXPECT_EQ(h.Pixel(m_spin, 1, 1), before);
}

}  // namespace
