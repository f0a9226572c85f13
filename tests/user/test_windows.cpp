/*
 * Logs each message that reaches a test window, then offers it to the handlers a test registered
 * with On, and falls back to DefWindowProcA when none of them claims it. The log and the handler
 * table are static because a window procedure has no fixture object to work with, so the
 * constructor and destructor both empty them to keep tests apart. The query methods filter copies
 * out of the log in order of arrival.
 */
#include "test_windows.h"

#include <algorithm>

namespace wintest {

std::vector<Received> WindowTest::s_log;
std::multimap<std::pair<HWND, UINT>, Handler> WindowTest::s_handlers;

WindowTest::WindowTest(int scale) : h(scale)
{
    s_log.clear();
    s_handlers.clear();
    WNDCLASSEXA wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = Proc;
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = "TestWindow";
    RegisterClassExA(&wc);
    // The same class without CS_DBLCLKS, so its windows get a second plain button press where the
    // others get a double click message.
    WNDCLASSEXA plain = wc;
    plain.style = 0;
    plain.lpszClassName = "PlainWindow";
    RegisterClassExA(&plain);
}

WindowTest::~WindowTest()
{
    // Handlers may hold references to locals of a test body that has already ended. They are
    // removed before the member h is destroyed, so a message sent during that teardown can't call
    // them.
    s_handlers.clear();
    s_log.clear();
}

LRESULT CALLBACK WindowTest::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    s_log.push_back(Received{hwnd, msg, wParam, lParam});
    // Handlers for this very window come first, then those registered for null, and the first to
    // return true ends the search.
    for (HWND key : {hwnd, static_cast<HWND>(nullptr)}) {
        auto range = s_handlers.equal_range({key, msg});
        for (auto it = range.first; it != range.second; ++it) {
            LRESULT result = 0;
            Handler handler = it->second;  // a copy: the handler may change the table
            if (handler(hwnd, msg, wParam, lParam, result))
                return result;
        }
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

HWND WindowTest::CreateTop(int w, int hgt, DWORD style)
{
    HWND hwnd = CreateWindowExA(0, "TestWindow", "Test", style, 10, 10, w, hgt, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(hwnd, SW_SHOW);
    // Creation and first paint are already in the log on return, so tests that look at later
    // messages call ClearLog first.
    h.Pump();
    return hwnd;
}

HWND WindowTest::CreateChild(HWND parent, int id, int x, int y, int w, int hgt, DWORD style, DWORD exStyle)
{
    return CreateWindowExA(exStyle, "TestWindow", nullptr, style, x, y, w, hgt, parent,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
}

void WindowTest::On(HWND hwnd, UINT msg, Handler handler) { s_handlers.emplace(std::make_pair(hwnd, msg), std::move(handler)); }

std::vector<Received> WindowTest::Log(UINT msg) const
{
    std::vector<Received> out;
    for (const Received& r : s_log)
        if (msg == 0 || r.msg == msg)
            out.push_back(r);
    return out;
}

std::vector<HWND> WindowTest::Receivers(UINT msg) const
{
    std::vector<HWND> out;
    for (const Received& r : s_log)
        if (r.msg == msg)
            out.push_back(r.hwnd);
    return out;
}

std::vector<WPARAM> WindowTest::KeysDown() const
{
    std::vector<WPARAM> out;
    for (const Received& r : s_log)
        if (r.msg == WM_KEYDOWN || r.msg == WM_SYSKEYDOWN)
            out.push_back(r.wParam);
    return out;
}

std::size_t WindowTest::TimesDown(int vk) const
{
    std::vector<WPARAM> keys = KeysDown();
    return static_cast<std::size_t>(std::count(keys.begin(), keys.end(), static_cast<WPARAM>(vk)));
}

}  // namespace wintest
