// Event hooks: a window's creation once it is made, its destruction before it goes, the focus
// once it has moved and the activation once it has changed, each heard by the hooks whose range
// holds it, and none once unhooked.
#include <algorithm>

#include "test_windows.h"

using namespace wintest;

namespace {

struct Heard {
    DWORD event;
    HWND hwnd;
    bool existed;
    HWND focus;
    HWND active;
};

std::vector<Heard> s_heard;

void CALLBACK Record(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG, LONG, DWORD, DWORD)
{
    s_heard.push_back({event, hwnd, IsWindow(hwnd) != FALSE, GetFocus(), GetActiveWindow()});
}

class WinEvents : public WindowTest {
protected:
    WinEvents() { s_heard.clear(); }
    std::vector<Heard> Of(DWORD event) const
    {
        std::vector<Heard> found;
        for (const Heard& e : s_heard)
            if (e.event == event)
                found.push_back(e);
        return found;
    }
};

TEST_F(WinEvents, EachIsHeardOnceItHasHappened)
{
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_OBJECT_FOCUS, nullptr, Record, 0, 0,
                                         WINEVENT_INCONTEXT);
    ASSERT_NE(hook, nullptr);
    HWND top = CreateTop();
    HWND child = CreateChild(top, 1, 0, 0, 50, 20);
    SetFocus(child);
    DestroyWindow(child);

    auto created = Of(EVENT_OBJECT_CREATE);
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(created[0].hwnd, top);
    EXPECT_EQ(created[1].hwnd, child);
    auto foreground = Of(EVENT_SYSTEM_FOREGROUND);
    ASSERT_FALSE(foreground.empty());
    EXPECT_EQ(foreground.back().hwnd, top);
    EXPECT_EQ(foreground.back().active, top);
    auto focus = Of(EVENT_OBJECT_FOCUS);
    auto toChild = std::find_if(focus.begin(), focus.end(), [child](const Heard& e) { return e.hwnd == child; });
    ASSERT_NE(toChild, focus.end());
    EXPECT_EQ(toChild->focus, child);
    auto destroyed = Of(EVENT_OBJECT_DESTROY);
    ASSERT_EQ(destroyed.size(), 1u);
    EXPECT_EQ(destroyed[0].hwnd, child);
    EXPECT_TRUE(destroyed[0].existed);  // still there to be asked about

    EXPECT_TRUE(UnhookWinEvent(hook));
    EXPECT_FALSE(UnhookWinEvent(hook));
    s_heard.clear();
    CreateChild(top, 2, 0, 0, 50, 20);
    EXPECT_TRUE(s_heard.empty());
}

TEST_F(WinEvents, AHookHearsOnlyItsRange)
{
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_DESTROY, EVENT_OBJECT_DESTROY, nullptr, Record, 0, 0,
                                         WINEVENT_INCONTEXT);
    HWND top = CreateTop();
    DestroyWindow(top);
    ASSERT_EQ(s_heard.size(), 1u);
    EXPECT_EQ(s_heard[0].event, static_cast<DWORD>(EVENT_OBJECT_DESTROY));
    EXPECT_EQ(SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_CREATE, nullptr, Record, 0, 0, 0), nullptr);
    UnhookWinEvent(hook);
}

}  // namespace
