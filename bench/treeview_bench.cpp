// The tree view with many items, on the headless backend: inserting 100,000 items three levels
// deep (100 branches of 100 members of 10 lines), and what opening, painting and scrolling cost
// with 1,000, 10,000 and 100,000 items: the same at each, as only what is in sight is drawn.
#include <benchmark/benchmark.h>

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
    for (HTREEITEM b = reinterpret_cast<HTREEITEM>(SendMessageA(scene.tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
         b != nullptr;
         b = reinterpret_cast<HTREEITEM>(SendMessageA(scene.tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(b)))) {
        scene.Expand(b, TVE_EXPAND);
        for (HTREEITEM m = reinterpret_cast<HTREEITEM>(SendMessageA(scene.tree, TVM_GETNEXTITEM, TVGN_CHILD,
                                                                    reinterpret_cast<LPARAM>(b)));
             m != nullptr; m = reinterpret_cast<HTREEITEM>(
                               SendMessageA(scene.tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(m))))
            scene.Expand(m, TVE_EXPAND);
    }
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

void Sizes(benchmark::internal::Benchmark* b) { b->Arg(1)->Arg(kBranches / 10)->Arg(kBranches)->Unit(benchmark::kMicrosecond); }
BENCHMARK(OpenAndClose)->Apply(Sizes);
BENCHMARK(RepaintAll)->Apply(Sizes);
BENCHMARK(ScrollPage)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
