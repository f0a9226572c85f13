// A small program of the window system alone: a main window with a child panel, a 250 ms timer
// counting on screen, and a click or the space bar to stop and start it.
#include <cstdio>
#include <memory>

#include "backend/display/display.h"
#include "winsys.h"

namespace {

// Creating the main window makes the panel and starts the timer; from then on the two window
// procedures answer messages, and g_state carries the count and the running flag between them and
// ToggleTimer. A tick or a toggle only changes g_state and invalidates the strip that holds the
// text, and the next WM_PAINT draws it. The display must be handed to winsys::Startup before any
// class is registered, and both classes must exist before the main window is created.
constexpr UINT_PTR kTickTimer = 1;
constexpr int kPanelId = 100;

struct DemoState {
    int ticks = 0;
    bool running = true;
};

DemoState g_state;

LRESULT CALLBACK PanelProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        HBRUSH navy = CreateSolidBrush(RGB(0, 0, 128));
        FillRect(dc, &r, navy);
        // Each paint makes its own brush, so each must delete it or GDI objects pile up.
        DeleteObject(navy);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void ToggleTimer(HWND hwnd)
{
    g_state.running = !g_state.running;
    if (g_state.running)
        SetTimer(hwnd, kTickTimer, 250, nullptr);
    else
        KillTimer(hwnd, kTickTimer);
    RECT line{20, 160, 460, 200};
    // TRUE erases the strip first: the text is drawn with a transparent background, so without it
    // " (stopped)" would stay visible after a restart.
    InvalidateRect(hwnd, &line, TRUE);
}

LRESULT CALLBACK MainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        // This runs inside main's CreateWindowExA call, so "DemoPanel" must already be registered.
        // For a child window the menu argument carries its id.
        CreateWindowExA(0, "DemoPanel", nullptr, WS_CHILD | WS_VISIBLE, 20, 20, 200, 120, hwnd,
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kPanelId)), nullptr, nullptr);
        SetTimer(hwnd, kTickTimer, 250, nullptr);
        return 0;
    case WM_TIMER: {
        ++g_state.ticks;
        RECT line{20, 160, 460, 200};
        InvalidateRect(hwnd, &line, TRUE);
        return 0;
    }
    case WM_LBUTTONDOWN:
        ToggleTimer(hwnd);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE)
            ToggleTimer(hwnd);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        char text[64];
        // The longest text, with an 11-character number, is 28 characters, so nothing is cut and n
        // is the true length.
        int n = std::snprintf(text, sizeof text, "Ticks: %d%s", g_state.ticks, g_state.running ? "" : " (stopped)");
        SetBkMode(dc, TRANSPARENT);
        TextOutA(dc, 20, 160, text, n);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

int main()
{
    std::unique_ptr<backend::Backend> display = backend::OpenDisplay();
    if (!display)
        return 1;
    winsys::Startup(std::move(display));
    WNDCLASSEXA wc;
    wc.lpfnWndProc = MainProc;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // A system colour is passed as its index plus one, since zero would mean no brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = "WinDemo";
    RegisterClassExA(&wc);
    WNDCLASSEXA panel;
    panel.lpfnWndProc = PanelProc;
    panel.lpszClassName = "DemoPanel";
    RegisterClassExA(&panel);

    RECT frame{0, 0, 480, 320};
    // Grows the 480 by 320 client area by the borders and title bar. The left and top can turn
    // negative, hence the differences below.
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    HWND main = CreateWindowExA(0, "WinDemo", "Window System Demo", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, nullptr,
                                nullptr);
    if (main == nullptr) {
        std::fprintf(stderr, "windemo: cannot create the main window\n");
        winsys::Shutdown();
        return 1;
    }
    ShowWindow(main, SW_SHOW);
    UpdateWindow(main);
    MSG msg;
    // GetMessageA gives 0 for WM_QUIT and -1 for an error; both end the loop.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    winsys::Shutdown();
    return static_cast<int>(msg.wParam);
}
