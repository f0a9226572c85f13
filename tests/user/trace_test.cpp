// The message trace, switched on through the environment.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "test_windows.h"

namespace {

std::string ReadAll(const std::string& path)
{
    // If the file cannot be opened, nothing is copied and the result is an empty string, so the
    // searches in the tests fail instead of crashing.
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

TEST(MessageTrace, WritesOneLineAMessageNestedBySendDepth)
{
    std::string path = ::testing::TempDir() + "/trace.txt";
    // Clears what an earlier run left, so the text found below must come from this harness.
    std::remove(path.c_str());
    setenv("WINSYS_TRACE", path.c_str(), 1);
    {
        wintest::Harness h;
        // The variable is needed only while the harness is constructed; clearing it here keeps
        // later harnesses in the process from tracing.
        unsetenv("WINSYS_TRACE");
        WNDCLASSEXA wc;
        wc.lpfnWndProc = [](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
            // The inner send runs while WM_USER is still being handled, which puts it one level
            // deep in the trace.
            if (msg == WM_USER)
                return SendMessageA(GetDlgItem(hwnd, 5), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("inner"));
            return DefWindowProcA(hwnd, msg, wp, lp);
        };
        wc.lpszClassName = "Traced";
        RegisterClassExA(&wc);
        HWND top = CreateWindowExA(0, "Traced", "T", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
        CreateWindowExA(0, "Traced", nullptr, WS_CHILD, 0, 0, 5, 5, top, reinterpret_cast<HMENU>(5), nullptr, nullptr);
        SendMessageA(top, WM_USER, 0, 0);
        // A posted message is expected on two lines: "post" when it is queued and "disp" when Pump
        // delivers it.
        PostMessageA(top, WM_USER + 1, 0, 0);
        h.Pump();
    }
    std::string text = ReadAll(path);
    EXPECT_NE(text.find("send Traced \"T\" WM_USER"), std::string::npos) << text;
    // The newline in the pattern ties the two spaces to the start of the line, so exactly one
    // level of indent matches.
    EXPECT_NE(text.find("\n  send Traced#5 WM_SETTEXT"), std::string::npos) << text;
    EXPECT_NE(text.find("post Traced \"T\" WM_USER+0x0001"), std::string::npos) << text;
    EXPECT_NE(text.find("disp Traced \"T\" WM_USER+0x0001"), std::string::npos) << text;
}

// A button clicked under a filter of its class and a term it cannot use: the button's own
// messages and the notification it sends its parent are kept, everything else is dropped,
// and the bad term is said once.
TEST(MessageTrace, KeepsOnlyTheLinesTheFilterMatches)
{
    std::string path = ::testing::TempDir() + "/trace-filtered.txt";
    std::remove(path.c_str());
    setenv("WINSYS_TRACE", path.c_str(), 1);
    // The filter says "button" while the class is "Button", so matching has to ignore case.
    // WM_TIMER is kept by message name, whatever the window's class.
    setenv("WINSYS_TRACE_FILTER", "class=button,WM_PAIN,WM_TIMER", 1);
    ::testing::internal::CaptureStderr();
    {
        wintest::Harness h;
        unsetenv("WINSYS_TRACE");
        unsetenv("WINSYS_TRACE_FILTER");
        WNDCLASSEXA wc;
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "Traced";
        RegisterClassExA(&wc);
        HWND top = CreateWindowExA(0, "Traced", "T", WS_OVERLAPPED, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
        HWND button = CreateWindowExA(0, "Button", "Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 60, 20, top,
                                      reinterpret_cast<HMENU>(7), nullptr, nullptr);
        SendMessageA(button, BM_CLICK, 0, 0);
        PostMessageA(top, WM_TIMER, 3, 0);
        PostMessageA(top, WM_USER + 1, 0, 0);
        // This send takes effect before Pump runs, so the timer is posted under the title "T" but
        // dispatched under "T2".
        SendMessageA(top, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("T2"));
        h.Pump();
    }
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors, "message trace: WINSYS_TRACE_FILTER: ignoring \"WM_PAIN\": no message or notification is named so\n");
    std::string text = ReadAll(path);
    EXPECT_NE(text.find("send Button#7 BM_CLICK"), std::string::npos) << text;
    // BN_CLICKED is 0, so wParam is just 7; the trace still has to split it into id and code.
    EXPECT_NE(text.find("send Traced \"T\" WM_COMMAND id=7 code=BN_CLICKED"), std::string::npos) << text;
    EXPECT_NE(text.find("post Traced \"T\" WM_TIMER id=3"), std::string::npos) << text;
    EXPECT_NE(text.find("disp Traced \"T2\" WM_TIMER id=3"), std::string::npos) << text;
    std::istringstream lines(text);
    // The searches above prove lines were kept; this loop proves none slipped through, such as
    // those for WM_USER + 1 or WM_SETTEXT. The space after "Button#7" stops an id such as 70 from
    // matching.
    for (std::string line; std::getline(lines, line);) {
        const bool kept = line.find("Button#7 ") != std::string::npos || line.find("code=BN_") != std::string::npos ||
                          line.find(" WM_TIMER ") != std::string::npos;
        EXPECT_TRUE(kept) << line;
    }
}

}  // namespace
