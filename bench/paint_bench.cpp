// The cost of repainting a whole 640x480 window with a few children, on the headless backend.
#include <benchmark/benchmark.h>

#include "desktop.h"

namespace {

// The twelve children share the top-level window's class, so this procedure paints them too.
LRESULT CALLBACK PaintProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
        SetBkMode(dc, TRANSPARENT);
        // The length is counted by hand, without the terminator, and must change with the text.
        TextOutA(dc, 8, 8, "START: 30   END: 70   VALUE: 40", 31);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void FullRepaint(benchmark::State& state)
{
    bench::Desktop desktop("Bench", PaintProc, COLOR_WINDOW);
    // Four columns by three rows: i = 11 lands at x 470, y 300.
    for (int i = 0; i < 12; ++i)
        CreateWindowExA(WS_EX_CLIENTEDGE, "BenchWindow", nullptr, WS_CHILD | WS_VISIBLE, 20 + (i % 4) * 150,
                        20 + (i / 4) * 140, 130, 120, desktop.top, nullptr, nullptr, nullptr);
    // Takes the first paint outside the timed loop.
    desktop.Show();
    for (auto _ : state) {
        // BeginPaint validated the window last time, so without this Pump would find nothing to
        // paint.
        InvalidateRect(desktop.top, nullptr, TRUE);
        bench::Pump();
    }
}
BENCHMARK(FullRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
