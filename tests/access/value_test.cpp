// The value a control stands at as the bridge reads it, a value set from outside (which moves a
// trackbar as the user would), and the event each change of value raises.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "access/describe.h"
#include "commctrl.h"
#include "testing/harness.h"

using a11y::Describe;

namespace {

// What the view heard from its trackbar: (code, position) of each WM_HSCROLL.
std::vector<std::pair<WORD, WORD>> g_scrolls;

LRESULT CALLBACK ViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_HSCROLL)
        g_scrolls.emplace_back(LOWORD(wParam), HIWORD(wParam));
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

std::vector<HWND> g_changed;

void CALLBACK OnValueChange(HWINEVENTHOOK, DWORD, HWND hwnd, LONG, LONG, DWORD, DWORD) { g_changed.push_back(hwnd); }

class Values : public ::testing::Test {
protected:
    Values()
    {
        InitCommonControls();
        WNDCLASSEXA wc{};
        wc.lpfnWndProc = ViewProc;
        wc.lpszClassName = "ValueView";
        RegisterClassExA(&wc);
        frame = CreateWindowExA(0, "ValueView", "Untitled - Tavrin", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400,
                                nullptr, nullptr, nullptr, nullptr);
        h.Pump();
        g_scrolls.clear();
        g_changed.clear();
    }

    HWND Child(const char* className, DWORD style)
    {
        return CreateWindowExA(0, className, nullptr, WS_CHILD | WS_VISIBLE | style, 20, 20, 200, 30, frame, nullptr,
                               nullptr, nullptr);
    }

    static bool Set(HWND hwnd, double value)
    {
        return SendMessageA(hwnd, WM_GETOBJECT, reinterpret_cast<WPARAM>(&value), user::OBJID_SETVALUE) == TRUE;
    }

    wintest::Harness h;
    HWND frame = nullptr;
};

TEST_F(Values, EachControlSaysItsValueFromItsOwnState)
{
    HWND slider = Child(TRACKBAR_CLASSA, 0);
    SendMessageA(slider, TBM_SETRANGE, FALSE, MAKELPARAM(1, 10));
    SendMessageA(slider, TBM_SETPOS, TRUE, 7);
    HWND bar = Child(PROGRESS_CLASSA, 0);
    SendMessageA(bar, PBM_SETRANGE, 0, MAKELPARAM(1, 100));
    SendMessageA(bar, PBM_SETPOS, 50, 0);
    // An up-down control whose upper limit is the smaller still reads from the smaller.
    HWND spin = Child(UPDOWN_CLASSA, 0);
    SendMessageA(spin, UDM_SETRANGE, 0, MAKELPARAM(1, 10));
    SendMessageA(spin, UDM_SETPOS, 0, 5);
    // A scroll bar goes no further than the position that shows the last page.
    HWND scroll = Child("ScrollBar", SBS_HORZ);
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 30, 0};
    SendMessageA(scroll, SBM_SETSCROLLINFO, FALSE, reinterpret_cast<LPARAM>(&info));
    struct Case {
        HWND hwnd;
        double current, minimum, maximum;
    };
    const Case cases[] = {{slider, 7, 1, 10}, {bar, 50, 1, 100}, {spin, 5, 1, 10}, {scroll, 30, 0, 91}};
    for (const Case& c : cases) {
        std::optional<user::AccessibleValue> v = Describe(c.hwnd).value;
        ASSERT_TRUE(v.has_value()) << c.current;
        EXPECT_EQ(v->current, c.current);
        EXPECT_EQ(v->minimum, c.minimum);
        EXPECT_EQ(v->maximum, c.maximum);
        EXPECT_EQ(v->increment, 1);
    }
    EXPECT_FALSE(Describe(Child("Button", BS_PUSHBUTTON)).value.has_value());
}

TEST_F(Values, ASetValueMovesTheTrackbarAsAUserWould)
{
    HWND slider = Child(TRACKBAR_CLASSA, 0);
    SendMessageA(slider, TBM_SETRANGE, FALSE, MAKELPARAM(1, 10));
    ASSERT_TRUE(Set(slider, 7.4));
    EXPECT_EQ(SendMessageA(slider, TBM_GETPOS, 0, 0), 7);
    using Scrolls = std::vector<std::pair<WORD, WORD>>;
    EXPECT_EQ(g_scrolls, (Scrolls{{TB_THUMBPOSITION, 7}, {TB_ENDTRACK, 0}}));
    // Past an end it stops at the end; the same position again only ends the move.
    g_scrolls.clear();
    ASSERT_TRUE(Set(slider, 250));
    EXPECT_EQ(SendMessageA(slider, TBM_GETPOS, 0, 0), 10);
    g_scrolls.clear();
    ASSERT_TRUE(Set(slider, 10));
    EXPECT_EQ(g_scrolls, (Scrolls{{TB_ENDTRACK, 0}}));
    // No number is no value.
    EXPECT_FALSE(Set(slider, std::nan("")));
    EXPECT_EQ(SendMessageA(slider, TBM_GETPOS, 0, 0), 10);
    // A progress bar shows what the program sets; it takes no value from outside.
    HWND bar = Child(PROGRESS_CLASSA, 0);
    EXPECT_FALSE(Set(bar, 20));
    EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), 0);
}

TEST_F(Values, AChangeOfValueIsAnEventAndNoChangeIsNone)
{
    HWND slider = Child(TRACKBAR_CLASSA, 0);
    HWND bar = Child(PROGRESS_CLASSA, 0);
    HWND spin = Child(UPDOWN_CLASSA, 0);
    SendMessageA(spin, UDM_SETRANGE, 0, MAKELPARAM(10, 1));
    HWND scroll = Child("ScrollBar", SBS_HORZ);
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr, OnValueChange,
                                         0, 0, WINEVENT_INCONTEXT);
    ASSERT_NE(hook, nullptr);
    SendMessageA(slider, TBM_SETPOS, TRUE, 30);
    SendMessageA(slider, TBM_SETPOS, TRUE, 30);
    SendMessageA(bar, PBM_SETSTEP, 10, 0);
    SendMessageA(bar, PBM_STEPIT, 0, 0);
    SendMessageA(bar, PBM_SETPOS, 10, 0);
    SendMessageA(spin, UDM_SETPOS, 0, 4);
    SendMessageA(spin, UDM_SETPOS, 0, 4);
    SendMessageA(scroll, SBM_SETPOS, 40, TRUE);
    SendMessageA(scroll, SBM_SETRANGE, 0, 100);  // the position stands inside the new range
    UnhookWinEvent(hook);
    EXPECT_EQ(g_changed, (std::vector<HWND>{slider, bar, spin, scroll}));
}

}  // namespace
