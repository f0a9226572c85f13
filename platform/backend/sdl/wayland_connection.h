// What the SDL backend needs to know of SDL's Wayland connection: SDL reads and writes it, but
// a compositor that refuses a request closes it, and SDL does not tell.
#pragma once

#include <SDL2/SDL.h>

struct wl_display;

namespace backend::wayland {

// SDL's connection to the compositor, when `window` is on Wayland; null otherwise.
wl_display* ConnectionOf(SDL_Window* window);
// Whether the connection has broken: an error, of the protocol or of the socket, ended it.
bool Broken(wl_display* display);

}  // namespace backend::wayland
