// The framework's state and the start of the window system it belongs to.
#include "afx/state.h"

#include <memory>

#include "winsys.h"

namespace afx {

namespace {

std::unique_ptr<State> g_state;
unsigned g_stateStart = 0;

}  // namespace

State& TheState()
{
    unsigned start = winsys::StartNumber();
    if (g_state == nullptr || g_stateStart != start) {
        // The old state goes first; its temporary wrappers let go of their handles unused.
        g_state.reset();
        g_state = std::make_unique<State>();
        g_stateStart = start;
    }
    return *g_state;
}

}  // namespace afx
