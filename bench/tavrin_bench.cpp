// Tavrin's view on the headless backend: a step of the progress bar on its 250 ms timer, and a
// move of the slider's thumb with the readout beside it following.
#include "commctrl.h"
#include "desktop.h"
#include "program_bench.h"

namespace {

constexpr int kSliderId = 102;
constexpr int kStepMs = 250;

// A click on the view starts the stepping and another stops it.
void ClickView()
{
    SendMessageA(bench::View(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(450, 300));
    SendMessageA(bench::View(), WM_LBUTTONUP, 0, MAKELPARAM(450, 300));
    bench::Pump();
}

void ProgressStep(benchmark::State& state)
{
    ClickView();
    bench::PresentCheck presented;
    for (auto _ : state) {
        bench::Headless().Time().Advance(kStepMs);
        bench::Pump();
    }
    presented.Check(state);
    ClickView();
}
BENCHMARK(ProgressStep)->Unit(benchmark::kMicrosecond);

using bench::DragThumb;
BENCHMARK_CAPTURE(DragThumb, SliderMove, kSliderId)->Unit(benchmark::kMicrosecond);

}  // namespace
