#include "backend/sdl/x11_window.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <csignal>
#include <cstring>
#include <vector>

#include "backend/display_lost.h"
#include "backend/x11_common/properties.h"

namespace backend::x11 {
namespace {

struct Native {
    Display* display = nullptr;
    ::Window window = 0;
};

// The X11 side of an SDL window; no display when SDL runs on another display server.
Native NativeOf(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return {};
    return Native{info.info.x11.display, info.info.x11.window};
}

Atom AtomNamed(Display* display, const char* name) { return XInternAtom(display, name, False); }

// _NET_WM_STATE's client message actions.
constexpr long kStateRemove = 0, kStateAdd = 1;
constexpr long kSourceApplication = 1;

DisplayLostHandler g_displayLost = nullptr;

// Xlib calls this for a request the server refused; its own handler would end the program. The
// requests made through SDL only concern the program's own windows, and a refusal means one was
// gone by the time the request arrived: SDL wakes its event wait with a message sent on a second
// connection, which the server may take after the window's destruction sent on the first.
int OnRequestRefused(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow)
        return 0;
    char text[128] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "the display refused a request (%s; request %d.%d)\n", text, error->request_code,
                 error->minor_code);
    return 0;
}

// Xlib calls this once a request or a read finds the connection gone. Returning would let Xlib
// call exit(), whose exit handlers would destroy windows on the dead connection and spin or
// crash there; so the process ends here, without them.
int OnConnectionLost(Display* display)
{
    EndOnDisplayLost(g_displayLost, display != nullptr ? XDisplayString(display) : nullptr);
}

}  // namespace

void MarkAsDialog(SDL_Window* window)
{
    Native n = NativeOf(window);
    if (n.display == nullptr)
        return;
    Atom dialog = AtomNamed(n.display, "_NET_WM_WINDOW_TYPE_DIALOG");
    XChangeProperty(n.display, n.window, AtomNamed(n.display, "_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&dialog), 1);
}

void SetFunctions(SDL_Window* window, bool resizable, bool minimizeBox, bool maximizeBox)
{
    Native n = NativeOf(window);
    if (n.display == nullptr)
        return;
    // Xlib takes the items of a format-32 property as longs.
    std::array<long, 5> hints{};
    std::array<std::uint32_t, 5> items = MotifWmHints(true, resizable, minimizeBox, maximizeBox);
    std::copy(items.begin(), items.end(), hints.begin());
    Atom motif = AtomNamed(n.display, "_MOTIF_WM_HINTS");
    XChangeProperty(n.display, n.window, motif, motif, 32, PropModeReplace, reinterpret_cast<unsigned char*>(hints.data()),
                    static_cast<int>(hints.size()));
}

void SetClass(SDL_Window* window, const std::string& wmClass)
{
    Native n = NativeOf(window);
    if (n.display == nullptr)
        return;
    XChangeProperty(n.display, n.window, XA_WM_CLASS, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(wmClass.data()), static_cast<int>(wmClass.size()));
}

void Focus(SDL_Window* window)
{
    Native n = NativeOf(window);
    if (n.display == nullptr)
        return;
    // Only a window on screen can take the focus: not while the window manager has yet to map
    // its frame, or has minimised it.
    XWindowAttributes attributes;
    if (XGetWindowAttributes(n.display, n.window, &attributes) == 0 || attributes.map_state != IsViewable)
        return;
    XSetInputFocus(n.display, n.window, RevertToParent, CurrentTime);
    XFlush(n.display);
}

void SetModal(SDL_Window* window, bool modal)
{
    Native n = NativeOf(window);
    if (n.display == nullptr)
        return;
    Atom state = AtomNamed(n.display, "_NET_WM_STATE");
    Atom modalAtom = AtomNamed(n.display, "_NET_WM_STATE_MODAL");
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) != 0) {
        // A mapped window's state belongs to the window manager: it is asked to change it.
        XEvent event;
        std::memset(&event, 0, sizeof event);
        event.xclient.type = ClientMessage;
        event.xclient.window = n.window;
        event.xclient.message_type = state;
        event.xclient.format = 32;
        event.xclient.data.l[0] = modal ? kStateAdd : kStateRemove;
        event.xclient.data.l[1] = static_cast<long>(modalAtom);
        event.xclient.data.l[3] = kSourceApplication;
        XSendEvent(n.display, DefaultRootWindow(n.display), False, SubstructureNotifyMask | SubstructureRedirectMask,
                   &event);
        XFlush(n.display);
        return;
    }
    // Before mapping, the window's own property says it; the other states SDL put there stay.
    std::vector<Atom> states;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(n.display, n.window, state, 0, 64, False, XA_ATOM, &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr) {
        if (type == XA_ATOM && format == 32) {
            const Atom* atoms = reinterpret_cast<const Atom*>(data);
            for (unsigned long i = 0; i < count; ++i)
                if (atoms[i] != modalAtom)
                    states.push_back(atoms[i]);
        }
        XFree(data);
    }
    if (modal)
        states.push_back(modalAtom);
    XChangeProperty(n.display, n.window, state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(states.data()), static_cast<int>(states.size()));
}

int ScaleFromXftDpi()
{
    // The resources are the root window's property, read on a connection of its own: SDL's
    // is only reachable through a window.
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return 1;
    const char* resources = XResourceManagerString(display);
    int scale = resources != nullptr ? ScaleFromResources(resources) : 1;
    XCloseDisplay(display);
    return scale;
}

void HandleErrors()
{
    XSetErrorHandler(OnRequestRefused);
    XSetIOErrorHandler(OnConnectionLost);
    // A write to the connection after the server has gone would otherwise end the process by
    // SIGPIPE before the loss reaches the handler, and the recent-file list would go unwritten.
    std::signal(SIGPIPE, SIG_IGN);
}

void SetDisplayLostHandler(DisplayLostHandler handler) { g_displayLost = handler; }

}  // namespace backend::x11
