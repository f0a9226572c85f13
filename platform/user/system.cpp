// Start-up and shut-down of the window system, and the calls that reach every window.
#include <algorithm>
#include <cstdio>

#include "gdi/gdi_internal.h"
#include "user/scaled_backend.h"
#include "user/state.h"
#include "user/system_classes.h"
#include "winsys.h"

namespace user {

namespace {
std::unique_ptr<System> g_system;
}

// Needs a started system: the pointer is dereferenced unchecked, so code that may run before
// Startup or after Shutdown asks Started() first.
System& Sys() { return *g_system; }
bool Started() { return g_system != nullptr; }

Window* FromHandle(HWND hwnd)
{
    if (!g_system || hwnd == nullptr)
        return nullptr;
    return g_system->windows.Find(reinterpret_cast<std::uintptr_t>(hwnd));
}

Window* TopOf(Window* w)
{
    while (w != nullptr && w->parent != nullptr)
        w = w->parent;
    return w;
}

bool IsTopLevel(const Window* w) { return w->parent == nullptr; }


}  // namespace user

namespace winsys {

namespace {

unsigned g_starts = 0;  // the starts so far, for StartNumber

}  // namespace

void Startup(std::unique_ptr<backend::Backend> backend, int scale)
{
    if (user::Started())
        Shutdown();
    if (scale <= 0)
        scale = user::ChooseScale(*backend);
    scale = std::clamp(scale, 1, user::kMaxScale);
    // At scale 1 the window system talks to the backend directly.
    if (scale > 1)
        backend = std::make_unique<user::ScaledBackend>(std::move(backend), scale);
    // A start's graphics objects are its own, as its windows are: none made before it is kept.
    gdi::ResetObjects();
    user::g_system = std::make_unique<user::System>();
    user::g_system->backend = std::move(backend);
    user::g_system->scale = scale;
    user::g_system->startNumber = ++g_starts;
    user::OpenTraceFromEnvironment();
    user::RegisterSystemClasses();
}

void Shutdown()
{
    if (!user::Started())
        return;
    user::System& sys = user::Sys();
    // Each pass takes the front afresh, as destroying a window changes the list. The trace is
    // still open here, so messages sent during destruction can be recorded.
    while (!sys.topLevels.empty())
        DestroyWindow(sys.topLevels.front()->handle);
    sys.graveyard.clear();
    sys.classes.clear();
    // When the trace goes to stderr it is not owned, and the stream stays open.
    if (sys.traceOwned)
        std::fclose(sys.trace);
    gdi::ResetObjects();
    user::g_system.reset();
}

void SetDisplayLostHandler(void (*handler)())
{
    if (user::Started())
        user::Sys().backend->SetDisplayLostHandler(handler);
}

bool IsStarted() { return user::Started(); }

unsigned StartNumber() { return user::Started() ? user::Sys().startNumber : 0; }

backend::Backend& Backend() { return *user::Sys().backend; }

int Scale() { return user::Started() ? user::Sys().scale : 1; }

bool SaveWindowPng(HWND hwnd, const std::string& path)
{
    user::Window* w = user::FromHandle(hwnd);
    if (w == nullptr)
        return false;
    // The pixels come from the top-level window's surface, cropped to the rectangle of w, so a
    // child is saved as it appears inside its top-level window.
    user::Window* top = user::TopOf(w);
    RECT area = user::WindowRectOnSurface(w);
    return gdi::SavePng(top->top->surface, &area, path);
}

}  // namespace winsys
