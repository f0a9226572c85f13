// The main of each program's repaint benchmark: the program's application object started on the
// headless backend as its tests start it, with its settings in a scratch file, and the
// benchmarks run at the first idle moment of its message loop; then every loop is told to end.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "afxwin.h"
#include "commctrl.h"
#include "desktop.h"
#include "program_bench.h"
#include "registry/store.h"

namespace bench {

namespace {

constexpr int kDragPixels = 15;

backend::HeadlessBackend* g_headless = nullptr;

// Rectangles presented so far in all the program's windows.
std::size_t Presented()
{
    std::size_t count = 0;
    for (backend::NativeWindow w = 1; w <= g_headless->LastCreated(); ++w)
        if (const auto* state = g_headless->State(w))
            count += state->presented.size();
    return count;
}

}  // namespace

backend::HeadlessBackend& Headless() { return *g_headless; }

HWND View()
{
    CWnd* main = AfxGetMainWnd();
    return main != nullptr ? GetDlgItem(main->m_hWnd, AFX_IDW_PANE_FIRST) : nullptr;
}

PresentCheck::PresentCheck() : m_before(Presented()) {}

void PresentCheck::Check(benchmark::State& state) const
{
    if (Presented() - m_before < static_cast<std::size_t>(state.iterations()))
        state.SkipWithError("a step drew nothing on the screen");
}

void DragThumb(benchmark::State& state, int sliderId)
{
    HWND slider = GetDlgItem(View(), sliderId);
    RECT thumb{};
    SendMessageA(slider, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    POINT at{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
    SendMessageA(slider, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    Pump();
    bool on = false;
    PresentCheck presented;
    for (auto _ : state) {
        on = !on;
        SendMessageA(slider, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x + (on ? kDragPixels : 0), at.y));
        Pump();
    }
    presented.Check(state);
    SendMessageA(slider, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    Pump();
}

namespace {

// The view and every child invalidated, then repainted and presented.
void FullRepaint(benchmark::State& state)
{
    PresentCheck presented;
    for (auto _ : state) {
        RedrawWindow(View(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        Pump();
    }
    presented.Check(state);
}
BENCHMARK(FullRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace bench

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    std::string scratch = (std::filesystem::temp_directory_path() / "program-bench-XXXXXX").string();
    if (mkdtemp(scratch.data()) == nullptr) {
        std::perror("cannot create a scratch folder");
        return 1;
    }
    winreg_internal::SetRegistryPath(scratch + "/registry.reg");

    auto owned = std::make_unique<backend::HeadlessBackend>();
    bench::g_headless = owned.get();
    winsys::Startup(std::move(owned));
    bool ran = false;
    bench::g_headless->SetIdleHook([&ran] {
        if (!ran && bench::View() != nullptr) {
            ran = true;
            benchmark::RunSpecifiedBenchmarks();
        }
        backend::Event quit;
        quit.type = backend::EventType::Quit;
        bench::g_headless->Push(quit);
        return true;
    });
    char* args[] = {argv[0], nullptr};
    int status = AfxWinMain(1, args);
    winsys::Shutdown();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    if (!ran) {
        std::fprintf(stderr, "the program ended before its view was up\n");
        return 1;
    }
    return status;
}
