// The framework's state.
#include "afx/state.h"

namespace afx {

State& TheState()
{
    static State state;
    return state;
}

}  // namespace afx
