// The list view with many rows, on the headless backend: inserting 100,000 rows of a name and
// four cells, and what a full repaint, a page of scrolling, the Down and End keys and a click
// that moves the selection cost with 6, 1,000 and 10,000 rows against 100,000, in each display
// mode. Every case that takes two steps an iteration reports each step's time as "per_step".
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "commctrl.h"
#include "desktop.h"

namespace {

constexpr int kMany = 100000;
constexpr int kCells = 4;  // the subitems after the name

constexpr DWORD kModes[] = {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT};

using bench::Pump;

// A shown window holding one list view in `mode`, with a column for the name and each cell, on
// a fresh headless window system.
class Scene {
public:
    explicit Scene(DWORD mode)
    {
        InitCommonControls();
        list = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, nullptr, WS_CHILD | WS_VISIBLE | mode, 10, 10, 560, 400,
                               desktop.top, nullptr, nullptr, nullptr);
        const char* headings[] = {"Name", "ID Number", "Age", "Gender", "Team"};
        LVCOLUMNA column;
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.cx = 100;
        for (int k = 0; k <= kCells; ++k) {
            column.pszText = const_cast<char*>(headings[k]);
            column.iSubItem = k;
            SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(&column));
        }
        desktop.Show();
        SetFocus(list);
        Pump();
    }

    void Fill(int rows)
    {
        char text[32];
        LVITEMA item;
        LVITEMA cell;
        for (int i = 0; i < rows; ++i) {
            std::snprintf(text, sizeof text, "Member %d", i);
            item.mask = LVIF_TEXT;
            item.iItem = i;
            item.pszText = text;
            int at = static_cast<int>(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
            for (int k = 1; k <= kCells; ++k) {
                std::snprintf(text, sizeof text, "%d-%d", i, k);
                cell.iSubItem = k;
                cell.pszText = text;
                SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&cell));
            }
        }
    }

    void Key(WPARAM key)
    {
        SendMessageA(list, WM_KEYDOWN, key, 1);
        SendMessageA(list, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
        UpdateWindow(list);
    }

    void Click(int row)
    {
        RECT r{LVIR_LABEL, 0, 0, 0};
        SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageA(list, WM_LBUTTONUP, 0, at);
        UpdateWindow(list);
    }

    bench::Desktop desktop{"Team"};
    HWND list{nullptr};
};

// The arguments: the mode's index in kModes, then the row count.
DWORD ModeOf(const benchmark::State& state) { return kModes[state.range(0)]; }
int RowsOf(const benchmark::State& state) { return static_cast<int>(state.range(1)); }

void Insert100k(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>(ModeOf(state));
        state.ResumeTiming();
        scene->Fill(kMany);
        Pump();
        UpdateWindow(scene->list);
        benchmark::DoNotOptimize(SendMessageA(scene->list, LVM_GETITEMCOUNT, 0, 0));
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kMany);
}
BENCHMARK(Insert100k)->ArgsProduct({{0, 1, 2, 3}, {kMany}})->Unit(benchmark::kMillisecond);

void RepaintAll(benchmark::State& state)
{
    Scene scene(ModeOf(state));
    scene.Fill(RowsOf(state));
    Pump();
    for (auto _ : state) {
        InvalidateRect(scene.list, nullptr, FALSE);
        UpdateWindow(scene.list);
    }
}

// A page on and a page back, repainted, from the middle of the list: a list mode's columns run
// sideways, every other mode's rows down.
void ScrollPage(benchmark::State& state)
{
    Scene scene(ModeOf(state));
    int rows = RowsOf(state);
    scene.Fill(rows);
    SendMessageA(scene.list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(rows / 2), FALSE);
    Pump();
    UINT bar = ModeOf(state) == LVS_LIST ? WM_HSCROLL : WM_VSCROLL;
    for (auto _ : state) {
        SendMessageA(scene.list, bar, SB_PAGEDOWN, 0);
        UpdateWindow(scene.list);
        SendMessageA(scene.list, bar, SB_PAGEUP, 0);
        UpdateWindow(scene.list);
    }
    bench::CountSteps(state, 2);
}

// A key from the first row and the key that comes back, each moving the focus and the
// selection: Down and Up (with six rows the icon modes have no row below the first: there the
// keys only look), or End and Home (the view goes from one end to the other).
void KeyThereAndBack(benchmark::State& state, WPARAM there, WPARAM back)
{
    Scene scene(ModeOf(state));
    scene.Fill(RowsOf(state));
    scene.Click(0);
    Pump();
    for (auto _ : state) {
        scene.Key(there);
        scene.Key(back);
    }
    bench::CountSteps(state, 2);
}

// Clicks on the first row and the second, each moving the selection.
void ClickSelect(benchmark::State& state)
{
    Scene scene(ModeOf(state));
    scene.Fill(RowsOf(state));
    Pump();
    for (auto _ : state) {
        scene.Click(0);
        scene.Click(1);
    }
    bench::CountSteps(state, 2);
}

void Sizes(benchmark::internal::Benchmark* b)
{
    b->ArgsProduct({{0, 1, 2, 3}, {6, 1000, 10000, kMany}})->Unit(benchmark::kMicrosecond);
}
BENCHMARK(RepaintAll)->Apply(Sizes);
BENCHMARK(ScrollPage)->Apply(Sizes);
BENCHMARK_CAPTURE(KeyThereAndBack, KeyDown, VK_DOWN, VK_UP)->Apply(Sizes);
BENCHMARK_CAPTURE(KeyThereAndBack, KeyEnd, VK_END, VK_HOME)->Apply(Sizes);
BENCHMARK(ClickSelect)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
