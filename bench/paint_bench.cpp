// The cost of repainting a whole 640x480 window with a few children, on the headless backend.
#include <benchmark/benchmark.h>

#include "backend/headless/headless.h"
#include "winsys.h"

namespace {

LRESULT CALLBACK PaintProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
        SetBkMode(dc, TRANSPARENT);
        TextOutA(dc, 8, 8, "START: 30   END: 70   VALUE: 40", 31);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void FullRepaint(benchmark::State& state)
{
    winsys::Startup(std::make_unique<backend::HeadlessBackend>());
    WNDCLASSEXA wc;
    wc.lpfnWndProc = PaintProc;
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = "BenchWindow";
    RegisterClassExA(&wc);
    HWND top = CreateWindowExA(0, "BenchWindow", "Bench", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr, nullptr,
                               nullptr, nullptr);
    for (int i = 0; i < 12; ++i)
        CreateWindowExA(WS_EX_CLIENTEDGE, "BenchWindow", nullptr, WS_CHILD | WS_VISIBLE, 20 + (i % 4) * 150,
                        20 + (i / 4) * 140, 130, 120, top, nullptr, nullptr, nullptr);
    ShowWindow(top, SW_SHOW);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
    for (auto _ : state) {
        InvalidateRect(top, nullptr, TRUE);
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
    winsys::Shutdown();
}
BENCHMARK(FullRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
