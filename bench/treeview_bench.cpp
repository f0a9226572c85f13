// The tree view with many items, on the headless backend: inserting 100,000 items three levels
// deep (100 branches of 100 members of 10 lines), and what opening, painting and scrolling cost
// with 1,000, 10,000 and 100,000 items: the same at each, as only what is in sight is drawn.
// Opening every item top to bottom costs the same per item at 10,000, 100,000 and 960,000 items
// (the most a tree holds is a little under a million), and the heap an item takes is measured.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <memory>

#include "commctrl.h"
#include "desktop.h"

namespace {

constexpr int kBranches = 100;
constexpr int kMembers = 100;
constexpr int kLines = 9;  // with its member, ten items under a branch per member

using bench::Pump;

// A shown window holding one tree, on a fresh headless window system.
class Scene {
public:
    Scene()
    {
        InitCommonControls();
        tree = CreateWindowExA(0, WC_TREEVIEWA, nullptr,
                               WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT, 10,
                               10, 300, 400, desktop.top, nullptr, nullptr, nullptr);
        desktop.Show();
    }

    HTREEITEM Insert(const char* text, HTREEITEM parent, HTREEITEM after = TVI_LAST)
    {
        TVINSERTSTRUCTA in;
        in.hParent = parent;
        in.hInsertAfter = after;
        in.item.mask = TVIF_TEXT;
        in.item.pszText = const_cast<char*>(text);
        return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&in)));
    }

    // `branches` branches of kMembers members of kLines lines; answers the first branch.
    HTREEITEM Fill(int branches)
    {
        char text[32];
        HTREEITEM first = nullptr;
        for (int b = 0; b < branches; ++b) {
            std::snprintf(text, sizeof text, "Branch %d", b);
            HTREEITEM branch = Insert(text, TVI_ROOT);
            if (first == nullptr)
                first = branch;
            for (int m = 0; m < kMembers; ++m) {
                std::snprintf(text, sizeof text, "Member %d", m);
                HTREEITEM member = Insert(text, branch);
                for (int l = 0; l < kLines; ++l) {
                    std::snprintf(text, sizeof text, "Line %d", l);
                    Insert(text, member);
                }
            }
        }
        return first;
    }
    void Expand(HTREEITEM item, UINT code) { SendMessageA(tree, TVM_EXPAND, code, reinterpret_cast<LPARAM>(item)); }
    HTREEITEM Next(UINT code, HTREEITEM item = nullptr)
    {
        return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
    }
    // Every branch and then each of its members, top to bottom, as a program's "expand all" does.
    void ExpandAll(UINT code)
    {
        for (HTREEITEM b = Next(TVGN_ROOT); b != nullptr; b = Next(TVGN_NEXT, b)) {
            Expand(b, code);
            for (HTREEITEM m = Next(TVGN_CHILD, b); m != nullptr; m = Next(TVGN_NEXT, m))
                Expand(m, code);
        }
    }

    bench::Desktop desktop{"Tree"};
    HWND tree{nullptr};
};

// The argument is the number of branches, each of kMembers * (kLines + 1) items.
void CountItems(benchmark::State& state)
{
    state.counters["items"] = static_cast<double>(state.range(0) * kMembers * (kLines + 1));
}

void Insert100k(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>();
        state.ResumeTiming();
        scene->Fill(kBranches);
        Pump();
        benchmark::DoNotOptimize(SendMessageA(scene->tree, TVM_GETCOUNT, 0, 0));
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kBranches * kMembers * (kLines + 1));
}
BENCHMARK(Insert100k)->Unit(benchmark::kMillisecond);

// Opening and closing the last branch, its 100 members then showing below 99 closed branches.
void OpenAndClose(benchmark::State& state)
{
    Scene scene;
    scene.Fill(static_cast<int>(state.range(0)));
    HTREEITEM last = reinterpret_cast<HTREEITEM>(SendMessageA(scene.tree, TVM_GETNEXTITEM, TVGN_LASTVISIBLE, 0));
    for (auto _ : state) {
        scene.Expand(last, TVE_EXPAND);
        Pump();
        scene.Expand(last, TVE_COLLAPSE);
        Pump();
    }
    CountItems(state);
    bench::CountSteps(state, 2);
}

// Everything open, then a repaint of the whole view.
void RepaintAll(benchmark::State& state)
{
    Scene scene;
    HTREEITEM first = scene.Fill(static_cast<int>(state.range(0)));
    scene.Expand(first, TVE_EXPAND);
    Pump();
    for (auto _ : state) {
        InvalidateRect(scene.tree, nullptr, FALSE);
        UpdateWindow(scene.tree);
    }
    CountItems(state);
}

// A page down and a page up, repainted, in a tree whose every branch and member is open.
void ScrollPage(benchmark::State& state)
{
    Scene scene;
    scene.Fill(static_cast<int>(state.range(0)));
    scene.ExpandAll(TVE_EXPAND);
    SendMessageA(scene.tree, WM_VSCROLL, SB_BOTTOM, 0);
    SendMessageA(scene.tree, WM_VSCROLL, SB_PAGEUP, 0);
    Pump();
    for (auto _ : state) {
        SendMessageA(scene.tree, WM_VSCROLL, SB_PAGEDOWN, 0);
        UpdateWindow(scene.tree);
        SendMessageA(scene.tree, WM_VSCROLL, SB_PAGEUP, 0);
        UpdateWindow(scene.tree);
    }
    CountItems(state);
    bench::CountSteps(state, 2);
}

// Opening every branch and member of a closed tree, with "per_item" the time an item costs. The
// tree is closed again between rounds, untimed.
void ExpandAll(benchmark::State& state)
{
    Scene scene;
    scene.Fill(static_cast<int>(state.range(0)));
    Pump();
    for (auto _ : state) {
        scene.ExpandAll(TVE_EXPAND);
        Pump();
        state.PauseTiming();
        scene.ExpandAll(TVE_COLLAPSE);
        Pump();
        state.ResumeTiming();
    }
    CountItems(state);
    state.counters["per_item"] = benchmark::Counter(state.counters["items"],
                                                    benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The heap a tree's item takes: what malloc has handed out (including its own chunk headers),
// before and after inserting the items, over their number. Read from malloc rather than from the
// process's resident pages, which count in whole pages and keep what was freed.
std::size_t HeapInUse()
{
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void BytesPerItem(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>();
        Pump();
        std::size_t before = HeapInUse();
        scene->Fill(static_cast<int>(state.range(0)));
        Pump();
        std::size_t after = HeapInUse();
        CountItems(state);
        state.counters["bytes_per_item"] = static_cast<double>(after - before) / state.counters["items"];
        scene.reset();
        state.ResumeTiming();
    }
}

void Sizes(benchmark::internal::Benchmark* b) { b->Arg(1)->Arg(kBranches / 10)->Arg(kBranches)->Unit(benchmark::kMicrosecond); }
BENCHMARK(OpenAndClose)->Apply(Sizes);
BENCHMARK(RepaintAll)->Apply(Sizes);
BENCHMARK(ScrollPage)->Apply(Sizes);
BENCHMARK(ExpandAll)->Arg(kBranches / 10)->Arg(kBranches)->Arg(kBranches * 96 / 10)->Unit(benchmark::kMillisecond);
BENCHMARK(BytesPerItem)->Arg(kBranches)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
