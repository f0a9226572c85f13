// From SDL's events to the backend's.
#pragma once

#include <SDL2/SDL_events.h>

#include "backend/backend.h"

namespace backend {

// Converts `in` into `out`; false for an event the window system has no use for.
// `heldMods` (SDL modifier bits) stands in for the modifiers of events that carry none.
bool TranslateSdlEvent(const SDL_Event& in, unsigned heldMods, Event& out);

}  // namespace backend
