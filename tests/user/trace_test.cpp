// The message trace, switched on through the environment.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "test_windows.h"

namespace {

TEST(MessageTrace, WritesOneLineAMessageNestedBySendDepth)
{
    std::string path = ::testing::TempDir() + "/trace.txt";
    std::remove(path.c_str());
    setenv("WINSYS_TRACE", path.c_str(), 1);
    {
        wintest::Harness h;
        unsetenv("WINSYS_TRACE");
        WNDCLASSEXA wc;
        wc.lpfnWndProc = [](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
            if (msg == WM_USER)
                return SendMessageA(GetDlgItem(hwnd, 5), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("inner"));
            return DefWindowProcA(hwnd, msg, wp, lp);
        };
        wc.lpszClassName = "Traced";
        RegisterClassExA(&wc);
        HWND top = CreateWindowExA(0, "Traced", "T", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
        CreateWindowExA(0, "Traced", nullptr, WS_CHILD, 0, 0, 5, 5, top, reinterpret_cast<HMENU>(5), nullptr, nullptr);
        SendMessageA(top, WM_USER, 0, 0);
        PostMessageA(top, WM_USER + 1, 0, 0);
        h.Pump();
    }
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    EXPECT_NE(text.find("send Traced \"T\" WM_USER"), std::string::npos) << text;
    EXPECT_NE(text.find("\n  send Traced#5 WM_SETTEXT"), std::string::npos) << text;
    EXPECT_NE(text.find("post Traced \"T\" WM_USER+0x0001"), std::string::npos) << text;
    EXPECT_NE(text.find("disp Traced \"T\" WM_USER+0x0001"), std::string::npos) << text;
}

}  // namespace
