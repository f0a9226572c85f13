// From SDL's events to the backend's.
#pragma once

#include <SDL2/SDL_events.h>

#include "backend/backend.h"

namespace backend {

// Converts `in` into `out`; false for an event the window system has no use for. Only key
// events carry modifiers: SDL gives each the state of its own moment, while the state SDL
// reports for any other event is that of the moment it is read, which for queued input is
// later than the event; the window system keeps the key state of the others itself.
bool TranslateSdlEvent(const SDL_Event& in, Event& out);

}  // namespace backend
