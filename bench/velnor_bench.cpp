// Velnor's view on the headless backend: a move of the range slider's thumb.
#include "program_bench.h"

namespace {

constexpr int kSliderId = 101;

using bench::DragThumb;
BENCHMARK_CAPTURE(DragThumb, SliderMove, kSliderId)->Unit(benchmark::kMicrosecond);

}  // namespace
