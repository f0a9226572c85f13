#include "access/sd_bus_api.h"

#include <dlfcn.h>

namespace a11y {

namespace {

SdBus g_calls;
bool g_loaded = false;

}  // namespace

bool LoadSdBus()
{
    if (g_loaded)
        return true;
    // Kept loaded for the rest of the process: the bridge may start again in a later start of
    // the window system.
    void* library = dlopen("libsystemd.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        return false;
    SdBus calls;
    bool complete = true;
#define A11Y_SD_BUS_RESOLVE(name)                                                                                     \
    calls.name = reinterpret_cast<decltype(calls.name)>(dlsym(library, #name));                                       \
    complete = complete && calls.name != nullptr;
    A11Y_SD_BUS_CALLS(A11Y_SD_BUS_RESOLVE)
#undef A11Y_SD_BUS_RESOLVE
    if (!complete) {
        dlclose(library);
        return false;
    }
    g_calls = calls;
    g_loaded = true;
    return true;
}

const SdBus& Sd() { return g_calls; }

}  // namespace a11y
