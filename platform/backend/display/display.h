// Where a program's window system runs, chosen where the program starts: WINSYS_BACKEND=x11,
// wayland, sdl or headless; unset, X11 where DISPLAY is set, else Wayland where WAYLAND_DISPLAY
// is set.
#pragma once

#include <memory>
#include <string>

#include "backend/backend.h"

namespace backend {

// The chosen backend; null, with `error` filled, when it cannot be opened.
std::unique_ptr<Backend> OpenChosenBackend(std::string& error);
// The same, saying in one line on stderr why there is none.
std::unique_ptr<Backend> OpenDisplay();

}  // namespace backend
