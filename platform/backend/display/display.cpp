/*
 * Turns the environment's choice into an open backend, or into an error text. X11 and headless are
 * created directly, while SDL and Wayland come from modules loaded at run time, so the program can
 * start without those files. Failures travel as a null pointer with the reason in `error`, which
 * OpenDisplay prints.
 */
#include "backend/display/display.h"

#include <dlfcn.h>

#include <cstdio>

#include "backend/display/unattended.h"
#include "backend/environment.h"
#include "backend/sdl/module.h"
#include "backend/wayland/module.h"
#include "backend/x11/xcb_backend.h"
#include "backend/x11_common/properties.h"

namespace backend {
namespace {

// A backend's module lies beside the program in the build tree, and under lib/ where the
// programs are installed. `Entry` is the type of its entry point, named `entry`.
template <typename Entry>
std::unique_ptr<Backend> LoadModule(const char* file, const char* entry, const char* what, std::string& error)
{
    std::string exe = x11::ExecutablePath();
    // "/opt/bin/app" gives "/opt/bin/". Without a slash, npos + 1 wraps to 0 and the directory is
    // empty.
    std::string dir = exe.substr(0, exe.find_last_of('/') + 1);
    std::string tried;
    for (const std::string& path : {dir + file, dir + WINSYS_MODULES_FROM_BIN "/" + file}) {
        // RTLD_NOW makes an unresolved symbol fail here, where the next path can still be tried,
        // not at some later call.
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            const char* why = dlerror();
            tried += (tried.empty() ? "" : "; ") + std::string(why != nullptr ? why : path.c_str());
            continue;
        }
        auto open = reinterpret_cast<Entry>(dlsym(module, entry));
        if (open == nullptr) {
            tried += (tried.empty() ? "" : "; ") + path + " has no " + entry;
            continue;
        }
        // Once an entry point is found its answer is final: a null result comes with what the
        // module wrote to `error`, and no other path is tried.
        return std::unique_ptr<Backend>(open(&error));
    }
    error = std::string("cannot load the ") + what + " backend (" + tried + ")";
    return nullptr;
}

}  // namespace

std::unique_ptr<Backend> OpenChosenBackend(std::string& error)
{
    const char* chosen = Setting("WINSYS_BACKEND");
    std::string choice = chosen != nullptr ? chosen : "";
    // Reached for an unset or empty setting; DISPLAY wins when both variables are set.
    if (choice.empty())
        choice = IsSet("DISPLAY") ? "x11" : IsSet("WAYLAND_DISPLAY") ? "wayland" : "";
    if (choice == "x11")
        return x11::XcbBackend::Open(error);
    if (choice == "sdl")
        return LoadModule<OpenSdlBackend>(kSdlModuleFile, kSdlModuleEntry, "SDL", error);
    if (choice == "wayland")
        return LoadModule<OpenWaylandBackend>(kWaylandModuleFile, kWaylandModuleEntry, "Wayland", error);
    if (choice == "headless")
        return std::make_unique<UnattendedBackend>();
    if (chosen != nullptr)
        error = "WINSYS_BACKEND is \"" + choice + "\": it must be x11, wayland, sdl or headless";
    else
        error = "cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return nullptr;
}

std::unique_ptr<Backend> OpenDisplay()
{
    std::string error;
    std::unique_ptr<Backend> display = OpenChosenBackend(error);
    if (!display)
        std::fprintf(stderr, "%s\n", error.c_str());
    return display;
}

}  // namespace backend
