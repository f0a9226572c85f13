/*
 * Finds the Wayland display behind an SDL window and asks libwayland whether it has met a fatal
 * error.
 */
#include "backend/sdl/wayland_connection.h"

#include <SDL2/SDL_syswm.h>
#include <wayland-client-core.h>

namespace backend::wayland {

wl_display* ConnectionOf(SDL_Window* window)
{
    SDL_SysWMinfo info;
    // SDL reads this version before filling the structure, so it must be set first.
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WAYLAND)
        return nullptr;
    return info.info.wl.display;
}

bool Broken(wl_display* display) { return display != nullptr && wl_display_get_error(display) != 0; }

}  // namespace backend::wayland
