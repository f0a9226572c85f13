// The list box with many items, on the headless backend: filling it (sorted, or reserved and
// unsorted), opening a folder's worth of names the way a file dialog does, and what painting,
// scrolling and moving the selection cost at 1,000 items against 50,000.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "desktop.h"

namespace {

constexpr int kFolder = 50000;

// Names in a fixed order far from sorted, as a directory hands them out.
const std::vector<std::string>& Names()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        out.reserve(kFolder);
        char text[40];
        for (int i = 0; i < kFolder; ++i) {
            long long n = static_cast<long long>(i) * 7919 % kFolder;
            std::snprintf(text, sizeof text, "%s %05lld.%s", (n % 3) ? "Report" : "photo", n, (n % 2) ? "txt" : "jpg");
            out.emplace_back(text);
        }
        return out;
    }();
    return names;
}

using bench::Pump;

// A shown window holding one list box, on a fresh headless window system.
class Scene {
public:
    explicit Scene(DWORD style)
    {
        list = CreateWindowExA(WS_EX_CLIENTEDGE, "ListBox", nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL | style, 10,
                               10, 300, 400, desktop.top, nullptr, nullptr, nullptr);
        desktop.Show();
    }

    void Fill(int count) const
    {
        const auto& names = Names();
        for (int i = 0; i < count; ++i)
            SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(names[static_cast<std::size_t>(i)].c_str()));
    }

    bench::Desktop desktop{"Open"};
    HWND list = nullptr;
};

void AddSorted(benchmark::State& state)
{
    Scene scene(LBS_SORT | LBS_NOTIFY);
    for (auto _ : state) {
        SendMessageA(scene.list, LB_RESETCONTENT, 0, 0);
        scene.Fill(kFolder);
    }
    state.SetItemsProcessed(state.iterations() * kFolder);
}
BENCHMARK(AddSorted)->Unit(benchmark::kMillisecond);

void AddReservedUnsorted(benchmark::State& state)
{
    Scene scene(LBS_NOTIFY);
    for (auto _ : state) {
        SendMessageA(scene.list, LB_RESETCONTENT, 0, 0);
        SendMessageA(scene.list, LB_INITSTORAGE, kFolder, kFolder * 20);
        scene.Fill(kFolder);
    }
    state.SetItemsProcessed(state.iterations() * kFolder);
}
BENCHMARK(AddReservedUnsorted)->Unit(benchmark::kMillisecond);

// What a file dialog does to show a folder: a new window and list, every name added sorted,
// the first paint, and the selection put on the first item.
void OpenFolder(benchmark::State& state)
{
    for (auto _ : state) {
        Scene scene(LBS_STANDARD);
        scene.Fill(kFolder);
        SendMessageA(scene.list, LB_SETCURSEL, 0, 0);
        Pump();
    }
}
BENCHMARK(OpenFolder)->Unit(benchmark::kMillisecond);

void RepaintAll(benchmark::State& state)
{
    Scene scene(LBS_SORT);
    scene.Fill(static_cast<int>(state.range(0)));
    SendMessageA(scene.list, LB_SETTOPINDEX, static_cast<WPARAM>(state.range(0) / 2), 0);
    Pump();
    for (auto _ : state) {
        InvalidateRect(scene.list, nullptr, TRUE);
        Pump();
    }
}
BENCHMARK(RepaintAll)->Arg(1000)->Arg(kFolder)->Unit(benchmark::kMicrosecond);

// A page down and its repaint, going back to the top at the end.
void ScrollPage(benchmark::State& state)
{
    Scene scene(LBS_SORT);
    scene.Fill(static_cast<int>(state.range(0)));
    Pump();
    int last = static_cast<int>(state.range(0)) - 30;
    for (auto _ : state) {
        SendMessageA(scene.list, WM_VSCROLL, SB_PAGEDOWN, 0);
        if (SendMessageA(scene.list, LB_GETTOPINDEX, 0, 0) >= last)
            SendMessageA(scene.list, WM_VSCROLL, SB_TOP, 0);
        Pump();
    }
}
BENCHMARK(ScrollPage)->Arg(1000)->Arg(kFolder)->Unit(benchmark::kMicrosecond);

// End and Home in turn, each scrolling the whole list and repainting.
void EndAndHome(benchmark::State& state)
{
    Scene scene(LBS_SORT | LBS_NOTIFY);
    scene.Fill(static_cast<int>(state.range(0)));
    SetFocus(scene.list);
    Pump();
    bool end = true;
    for (auto _ : state) {
        SendMessageA(scene.list, WM_KEYDOWN, end ? VK_END : VK_HOME, 0);
        end = !end;
        Pump();
    }
}
BENCHMARK(EndAndHome)->Arg(1000)->Arg(kFolder)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
