// Test windows: a class whose procedure logs what it receives and lets a test answer any
// message with a function of its own.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gdi/surface.h"
#include "testing/harness.h"
#include "winsys.h"
#include "windows.h"

namespace wintest {

struct Received {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

using Handler = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)>;

class WindowTest : public ::testing::Test {
protected:
    // Test windows on a window system whose pixels are shown `scale` by `scale` on the screen.
    explicit WindowTest(int scale = 1);
    ~WindowTest() override;

    // A top-level overlapped window of the test class, shown, with a client area of w by h.
    HWND CreateTop(int w = 200, int h = 150, DWORD style = WS_OVERLAPPEDWINDOW);
    HWND CreateChild(HWND parent, int id, int x, int y, int w, int h, DWORD style = WS_CHILD | WS_VISIBLE,
                     DWORD exStyle = 0);
    // Answers `msg` for `hwnd` (or every window when null) before the default processing.
    void On(HWND hwnd, UINT msg, Handler handler);
    // The messages received, in order, that are `msg` (all when 0).
    std::vector<Received> Log(UINT msg = 0) const;
    std::vector<HWND> Receivers(UINT msg) const;
    // The virtual keys of the WM_KEYDOWN and WM_SYSKEYDOWN messages received, in order.
    std::vector<WPARAM> KeysDown() const;
    // How many of them were `vk`.
    std::size_t TimesDown(int vk) const;
    void ClearLog() { s_log.clear(); }

    Harness h;

    static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
    static std::vector<Received> s_log;
    static std::multimap<std::pair<HWND, UINT>, Handler> s_handlers;
};

}  // namespace wintest
