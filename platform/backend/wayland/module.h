// The Wayland backend is a shared module of its own, libwinsys-wayland.so, loaded only when a
// program runs on it: a program on X11 does not load libwayland-client.
#pragma once

#include <string>

#include "backend/backend.h"

namespace backend {

inline constexpr const char* kWaylandModuleFile = "libwinsys-wayland.so";
inline constexpr const char* kWaylandModuleEntry = "winsys_open_wayland_backend";

// The module's entry: the backend on the compositor WAYLAND_DISPLAY names, or null with `error`
// filled when it cannot be reached or lacks what the backend needs. The caller owns it.
using OpenWaylandBackend = Backend* (*)(std::string* error);

}  // namespace backend

extern "C" backend::Backend* winsys_open_wayland_backend(std::string* error);
