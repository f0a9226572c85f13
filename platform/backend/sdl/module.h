// The SDL backend is a shared module of its own, libwinsys-sdl.so, loaded only when a program
// runs on it: a program on X11 does not load SDL and the libraries SDL brings.
#pragma once

#include <string>

#include "backend/backend.h"

namespace backend {

inline constexpr const char* kSdlModuleFile = "libwinsys-sdl.so";
inline constexpr const char* kSdlModuleEntry = "winsys_open_sdl_backend";

// The module's entry: the SDL2 backend on the user's display, or null with `error` filled
// when no display can be opened. The caller owns the backend.
using OpenSdlBackend = Backend* (*)(std::string* error);

}  // namespace backend

extern "C" backend::Backend* winsys_open_sdl_backend(std::string* error);
