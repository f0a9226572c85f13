// The repaint benchmarks of a program's view: program_main.cpp starts the program's own
// application object on the headless backend and runs the benchmarks once its main window and
// view are up, inside its message loop; it measures the view's full repaint for each program.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>

#include "backend/headless/headless.h"
#include "windows.h"

namespace bench {

backend::HeadlessBackend& Headless();

// The program's view, which fills its main frame.
HWND View();

// Fails the benchmark unless each of its iterations presented something to the screen: counts
// what was presented between its making and Check.
class PresentCheck {
public:
    PresentCheck();
    void Check(benchmark::State& state) const;

private:
    std::size_t m_before;
};

// A press held on the centre of the thumb of the view's slider `sliderId`, and each iteration
// a drag of it 15 pixels on or back, in turn, with what changed repainted. Every program's full
// repaint is measured without its asking.
void DragThumb(benchmark::State& state, int sliderId);

}  // namespace bench
