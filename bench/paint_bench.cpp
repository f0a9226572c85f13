// The cost of repainting a whole 640x480 window with a few children, on the headless backend,
// and of measuring and drawing a line of text in each kind of script.
#include <benchmark/benchmark.h>

#include <cstring>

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

// Latin, drawn a glyph per character; Arabic within Latin, put in order and shaped; Hindi, with
// its conjuncts; emoji in colour, a family among them.
const char* const kLines[] = {
    "The quick brown fox jumps over the lazy dog",
    "Name: \xD8\xA8\xD9\x8A\xD8\xAA \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 (42)",
    "\xE0\xA4\xA8\xE0\xA4\xAE\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x87 "
    "\xE0\xA4\x95\xE0\xA5\x8D\xE0\xA4\xB7\xE0\xA4\xBF",
    "\xF0\x9F\x98\x80 \xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7 ok",
};

void TextLine(benchmark::State& state)
{
    bench::Desktop desktop("Bench");
    desktop.Show();
    HDC dc = GetDC(desktop.top);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    const char* line = kLines[state.range(0)];
    int length = static_cast<int>(std::strlen(line));
    for (auto _ : state) {
        SIZE size;
        GetTextExtentPoint32A(dc, line, length, &size);
        TextOutA(dc, 8, 8, line, length);
        benchmark::DoNotOptimize(size);
    }
    ReleaseDC(desktop.top, dc);
}
BENCHMARK(TextLine)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
