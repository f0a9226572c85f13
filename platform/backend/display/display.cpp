#include "backend/display/display.h"

#include <dlfcn.h>

#include <cstdio>

#include "backend/display/unattended.h"
#include "backend/environment.h"
#include "backend/sdl/module.h"
#include "backend/x11/xcb_backend.h"
#include "backend/x11_common/properties.h"

namespace backend {
namespace {

// The SDL module lies beside the program in the build tree, and under lib/ where the programs
// are installed.
std::unique_ptr<Backend> LoadSdl(std::string& error)
{
    std::string exe = x11::ExecutablePath();
    std::string dir = exe.substr(0, exe.find_last_of('/') + 1);
    std::string tried;
    for (const std::string& path : {dir + kSdlModuleFile, dir + WINSYS_SDL_MODULE_FROM_BIN "/" + kSdlModuleFile}) {
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            const char* why = dlerror();
            tried += (tried.empty() ? "" : "; ") + std::string(why != nullptr ? why : path.c_str());
            continue;
        }
        auto open = reinterpret_cast<OpenSdlBackend>(dlsym(module, kSdlModuleEntry));
        if (open == nullptr) {
            tried += (tried.empty() ? "" : "; ") + path + " has no " + kSdlModuleEntry;
            continue;
        }
        return std::unique_ptr<Backend>(open(&error));
    }
    error = "cannot load the SDL backend (" + tried + ")";
    return nullptr;
}

}  // namespace

std::unique_ptr<Backend> OpenChosenBackend(std::string& error)
{
    const char* chosen = Setting("WINSYS_BACKEND");
    std::string choice = chosen != nullptr ? chosen : "";
    if (choice.empty())
        choice = IsSet("DISPLAY") ? "x11" : IsSet("WAYLAND_DISPLAY") ? "sdl" : "";
    if (choice == "x11")
        return x11::XcbBackend::Open(error);
    if (choice == "sdl")
        return LoadSdl(error);
    if (choice == "headless")
        return std::make_unique<UnattendedBackend>();
    if (chosen != nullptr)
        error = "WINSYS_BACKEND is \"" + choice + "\": it must be x11, sdl or headless";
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
