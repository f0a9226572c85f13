/*
 * Runs the window system's windows on a Wayland compositor. Open connects and Bind collects the
 * globals; a window gets its surface when created but a role only when shown. Listeners run while
 * the connection is dispatched, mainly in ReadAvailable, and tell what happened by queueing
 * events, which PollEvent hands out. Present copies pixels into one of a window's two
 * shared-memory buffers, and CommitReady sends it once no frame callback is outstanding. A
 * window's listeners hold a plain pointer to its entry in m_windows, so its protocol objects must
 * be destroyed before that entry is erased.
 */
#include "backend/wayland/wayland_backend.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <wayland-cursor.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

#include "backend/display_lost.h"
#include "backend/environment.h"
#include "backend/wayland/module.h"
#include "backend/wayland/popup_placement.h"
#include "backend/wayland/wayland_release.h"
#include "backend/x11_common/properties.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace backend::wayland {
namespace {

using Window = WaylandBackend::Window;

// The versions the backend speaks; a compositor that offers less is taken at its own.
constexpr std::uint32_t kCompositorVersion = 4;  // wl_surface.damage_buffer
// A bound version also fixes which events may arrive. The toplevel and pop-up listeners below have
// two entries each, all that version 2 sends, and the output listener four, all that version 3
// sends. Binding higher needs the further entries too, since libwayland aborts on an event whose
// handler is null.
constexpr std::uint32_t kShellVersion = 2;
constexpr std::uint32_t kSeatVersion = 5;
constexpr std::uint32_t kOutputVersion = 3;  // wl_output.release

// A pop-up ended by the compositor (a click outside it, another program taking the seat) is
// told as a click far outside every window: the menu ends as it does on such a click.
constexpr int kFarAway = -100000;

// The data pointer is the backend for objects of the whole connection and for buffers, and the
// Window for its surface's role objects and frame callbacks. The casts check nothing, so each
// listener must be added with the pointer its table expects.
WaylandBackend* Self(void* data) { return static_cast<WaylandBackend*>(data); }
Window& Win(void* data) { return *static_cast<Window*>(data); }

const wl_registry_listener kRegistryListener = {
    [](void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version) {
        Self(data)->OnGlobal(registry, name, interface, version);
    },
    [](void* data, wl_registry*, std::uint32_t name) { Self(data)->OnGlobalRemoved(name); },
};

const xdg_wm_base_listener kShellListener = {
    [](void* data, xdg_wm_base*, std::uint32_t serial) { Self(data)->OnPing(serial); },
};

const wl_output_listener kOutputListener = {
    [](void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, const char*,
       const char*, std::int32_t) {},
    [](void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height, std::int32_t) {
        // An output may announce modes it is not using; only the current one gives the screen's
        // size.
        if (flags & WL_OUTPUT_MODE_CURRENT)
            Self(data)->OnOutputMode(width, height);
    },
    [](void*, wl_output*) {},
    [](void*, wl_output*, std::int32_t) {},
};

const xdg_surface_listener kSurfaceListener = {
    [](void* data, xdg_surface*, std::uint32_t serial) { Win(data).backend->OnSurfaceConfigure(Win(data), serial); },
};

const xdg_toplevel_listener kToplevelListener = {
    [](void* data, xdg_toplevel*, std::int32_t width, std::int32_t height, wl_array* states) {
        bool activated = false, maximized = false;
        // The array's size counts bytes, so its end is found through char pointers: two states
        // make 8 bytes and two turns. An empty array leaves both flags false, for a window neither
        // active nor maximized.
        for (auto* state = static_cast<std::uint32_t*>(states->data);
             reinterpret_cast<char*>(state) < static_cast<char*>(states->data) + states->size; ++state) {
            activated = activated || *state == XDG_TOPLEVEL_STATE_ACTIVATED;
            maximized = maximized || *state == XDG_TOPLEVEL_STATE_MAXIMIZED;
        }
        Win(data).backend->OnToplevelConfigure(Win(data), width, height, activated, maximized);
    },
    [](void* data, xdg_toplevel*) { Win(data).backend->OnToplevelClose(Win(data)); },
};

const xdg_popup_listener kPopupListener = {
    [](void* data, xdg_popup*, std::int32_t x, std::int32_t y, std::int32_t, std::int32_t) {
        Win(data).backend->OnPopupConfigure(Win(data), x, y);
    },
    [](void* data, xdg_popup*) { Win(data).backend->OnPopupDone(Win(data)); },
};

const wl_callback_listener kFrameListener = {
    [](void* data, wl_callback*, std::uint32_t) { Win(data).backend->OnFrameDone(Win(data)); },
};

const wl_buffer_listener kBufferListener = {
    [](void* data, wl_buffer* buffer) { Self(data)->OnBufferRelease(buffer); },
};

const char* CursorName(CursorShape shape)
{
    switch (shape) {
    case CursorShape::Arrow: return "left_ptr";
    case CursorShape::IBeam: return "xterm";
    case CursorShape::Wait: return "watch";
    case CursorShape::Cross: return "crosshair";
    case CursorShape::SizeWE: return "sb_h_double_arrow";
    case CursorShape::SizeNS: return "sb_v_double_arrow";
    case CursorShape::Hand: return "hand2";
    }
    // Reached only by a value that is none of the enumerators; the switch has no default, so a
    // compiler can warn of a shape added without a name.
    return "left_ptr";
}

}  // namespace

std::unique_ptr<Backend> WaylandBackend::Open(std::string& error)
{
    const char* name = Setting("WAYLAND_DISPLAY");
    if (name == nullptr) {
        error = "cannot open a Wayland display: WAYLAND_DISPLAY is not set";
        return nullptr;
    }
    // Given null, libwayland reads WAYLAND_DISPLAY itself; the name fetched above serves the check
    // and the messages.
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        error = std::string("cannot open the Wayland display ") + name + ": " + std::strerror(errno);
        return nullptr;
    }
    // From here the backend owns the connection, so a failed Bind closes it through the
    // destructor, which must therefore cope with globals that are still null.
    std::unique_ptr<WaylandBackend> backend(new WaylandBackend(display));
    backend->m_displayName = name;
    if (!backend->Bind(error))
        return nullptr;
    return backend;
}

WaylandBackend::WaylandBackend(wl_display* display)
    : m_display(display), m_appId(x11::ProgramClass(x11::ExecutablePath())),
      m_quitAfterFirstFrame(ExitAfterFirstFrame())
{
    // A write to a compositor that has gone would otherwise end the process by SIGPIPE before
    // the loss is seen, and the recent-file list would go unwritten.
    std::signal(SIGPIPE, SIG_IGN);
    m_quitSignals.emplace();
}

WaylandBackend::~WaylandBackend()
{
    // Windows go before the globals they were made from: destroying the shell while one of its
    // surfaces lives is a protocol error. Each pass looks at the map's end afresh, because
    // DestroyNativeWindow erases the entry.
    while (!m_windows.empty())
        DestroyNativeWindow(m_windows.rbegin()->first);
    StopDataDevice();
    if (m_cursorSurface != nullptr)
        wl_surface_destroy(m_cursorSurface);
    if (m_cursorTheme != nullptr)
        wl_cursor_theme_destroy(m_cursorTheme);
    if (m_pointer != nullptr)
        Release(m_pointer);
    if (m_keyboard != nullptr)
        Release(m_keyboard);
    if (m_seat != nullptr)
        Release(m_seat);
    if (m_output != nullptr)
        Release(m_output);
    if (m_decorations != nullptr)
        zxdg_decoration_manager_v1_destroy(m_decorations);
    if (m_shell != nullptr)
        xdg_wm_base_destroy(m_shell);
    if (m_shm != nullptr)
        wl_shm_destroy(m_shm);
    if (m_compositor != nullptr)
        wl_compositor_destroy(m_compositor);
    if (m_registry != nullptr)
        wl_registry_destroy(m_registry);
    // The xkb calls accept null, so these need no check.
    xkb_state_unref(m_state);
    xkb_keymap_unref(m_keymap);
    xkb_context_unref(m_xkb);
    m_quitSignals.reset();
    // What is still in the connection's buffer (the last frame of a program that exits right
    // after drawing it) goes out before the connection closes.
    if (wl_display_get_error(m_display) == 0)
        wl_display_flush(m_display);
    wl_display_disconnect(m_display);
}

bool WaylandBackend::Bind(std::string& error)
{
    m_registry = wl_display_get_registry(m_display);
    wl_registry_add_listener(m_registry, &kRegistryListener, this);
    // The one round trip of starting: the globals the compositor offers.
    if (wl_display_roundtrip(m_display) < 0) {
        error = "lost the connection to the Wayland display " + m_displayName + " while starting";
        return false;
    }
    // OnGlobal has run for each announced global by the time the round trip returns, so one that
    // is null now was not offered. A wl_compositor older than kCompositorVersion counts as not
    // offered, because OnGlobal passes it over. The message names the first one missing, in the
    // order of this test.
    if (m_compositor == nullptr || m_shm == nullptr || m_shell == nullptr) {
        error = "the Wayland display " + m_displayName + " offers no " +
                (m_compositor == nullptr ? "wl_compositor" : m_shm == nullptr ? "wl_shm" : "xdg_wm_base") +
                ", which this program needs";
        return false;
    }
    // Called only after the whole announcement, because the order in which the globals come is the
    // compositor's choice.
    StartDataDevice();
    return true;
}

void WaylandBackend::OnGlobal(wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version)
{
    auto bind = [&](const wl_interface* type, std::uint32_t wanted) {
        // Binding above the offered version is a protocol error, which ends the connection, hence
        // the lesser of the two: a shell offered at 6 is bound at 2, one offered at 1 stays at 1.
        return wl_registry_bind(registry, name, type, std::min(version, wanted));
    };
    if (std::strcmp(interface, wl_compositor_interface.name) == 0 && version >= kCompositorVersion) {
        m_compositor = static_cast<wl_compositor*>(bind(&wl_compositor_interface, kCompositorVersion));
    } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
        m_shm = static_cast<wl_shm*>(bind(&wl_shm_interface, 1));
    } else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0) {
        m_shell = static_cast<xdg_wm_base*>(bind(&xdg_wm_base_interface, kShellVersion));
        xdg_wm_base_add_listener(m_shell, &kShellListener, this);
    } else if (std::strcmp(interface, zxdg_decoration_manager_v1_interface.name) == 0) {
        m_decorations = static_cast<zxdg_decoration_manager_v1*>(bind(&zxdg_decoration_manager_v1_interface, 1));
    } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && m_seat == nullptr) {
        m_seat = static_cast<wl_seat*>(bind(&wl_seat_interface, kSeatVersion));
        static const wl_seat_listener seatListener = {
            [](void* data, wl_seat*, std::uint32_t capabilities) { Self(data)->OnSeatCapabilities(capabilities); },
            [](void*, wl_seat*, const char*) {},
        };
        wl_seat_add_listener(m_seat, &seatListener, this);
    } else if (std::strcmp(interface, wl_data_device_manager_interface.name) == 0 && m_dataManager == nullptr) {
        BindDataDevice(registry, name, version);
    } else if (std::strcmp(interface, wl_output_interface.name) == 0 && m_output == nullptr) {
        // A removal gives only this number, so it is kept to recognise the output by. While one
        // output is bound, others are passed over; one announced after it has been removed takes
        // its place.
        m_outputName = name;
        m_output = static_cast<wl_output*>(bind(&wl_output_interface, kOutputVersion));
        wl_output_add_listener(m_output, &kOutputListener, this);
    }
}

void WaylandBackend::OnGlobalRemoved(std::uint32_t name)
{
    if (m_output != nullptr && name == m_outputName) {
        Release(m_output);
        m_output = nullptr;
        // With the size at 0, ScreenRect answers with its fallback until another output tells its
        // mode.
        m_outputWidth = m_outputHeight = 0;
    }
}

void WaylandBackend::OnOutputMode(std::int32_t width, std::int32_t height)
{
    m_outputWidth = width;
    m_outputHeight = height;
}

// A compositor may take a client that leaves pings unanswered for hung. The answer is made while
// events are dispatched, so a program that stops pumping stops answering.
void WaylandBackend::OnPing(std::uint32_t serial) { xdg_wm_base_pong(m_shell, serial); }

RECT WaylandBackend::ScreenRect()
{
    // The output's mode comes once it is bound: asked for the first time it is needed.
    if (m_outputWidth == 0 && m_output != nullptr && !m_outputAsked) {
        // Set first, so that a compositor that tells no mode costs one round trip and not one at
        // each call. The round trip dispatches whatever else has come, so other listeners may run,
        // and queue events, inside this call.
        m_outputAsked = true;
        if (wl_display_roundtrip(m_display) < 0)
            CheckConnection();
    }
    // A compositor without an output (or that has not told its mode) leaves the placing of
    // windows to the window system: a common screen's size serves.
    if (m_outputWidth <= 0 || m_outputHeight <= 0)
        return RECT{0, 0, 1024, 768};
    return RECT{0, 0, m_outputWidth, m_outputHeight};
}

WaylandBackend::Window* WaylandBackend::Find(NativeWindow window)
{
    auto it = m_windows.find(window);
    return it == m_windows.end() ? nullptr : it->second.get();
}

// Knows only the surfaces of windows: the cursor's is not in the map and gives null, as a null
// surface does.
WaylandBackend::Window* WaylandBackend::FindSurface(wl_surface* surface)
{
    if (surface == nullptr)
        return nullptr;
    for (auto& [id, w] : m_windows)
        if (w->surface == surface)
            return w.get();
    return nullptr;
}

WaylandBackend::Window* WaylandBackend::ToplevelOf(NativeWindow window)
{
    // Climbs the owner links to the first window that is not a pop-up: from a submenu owned by a
    // menu owned by a frame it reaches the frame, and from the frame it stops at once. An owner
    // that is not in the map ends the climb with null.
    for (Window* w = Find(window); w != nullptr; w = Find(w->desc.owner))
        if (!w->desc.popup)
            return w;
    return nullptr;
}

NativeWindow WaylandBackend::CreateNativeWindow(const WindowDesc& desc)
{
    auto w = std::make_unique<Window>();
    w->backend = this;
    w->id = m_nextId++;
    w->desc = desc;
    w->x = desc.x;
    w->y = desc.y;
    w->width = std::max(1, desc.width);
    w->height = std::max(1, desc.height);
    // The surface has no role until Show gives it one, and hiding takes only the role away. The
    // window enters the map once the surface exists, so a failure leaves the map as it was and
    // answers 0.
    w->surface = wl_compositor_create_surface(m_compositor);
    if (w->surface == nullptr)
        return 0;
    NativeWindow id = w->id;
    m_windows[id] = std::move(w);
    return id;
}

void WaylandBackend::DestroyNativeWindow(NativeWindow window)
{
    Window* w = Find(window);
    if (w == nullptr)
        return;
    // The order matters: the protocol wants a role destroyed before its surface, and the role
    // objects and frame callback, whose listeners point at this Window, must be gone before the
    // erase frees it.
    Unmap(*w);
    ReleaseBuffers(*w);
    wl_surface_destroy(w->surface);
    // The focus kept here is dropped by hand, so that no id of a destroyed window stays behind and
    // a held key stops repeating into it.
    if (m_pointerWindow == window)
        m_pointerWindow = 0;
    if (m_keyboardWindow == window) {
        m_keyboardWindow = 0;
        m_repeat.Stop();
    }
    m_windows.erase(window);
}

void WaylandBackend::SetTitle(NativeWindow window, const std::string& utf8)
{
    Window* w = Find(window);
    if (w == nullptr)
        return;
    w->desc.title = utf8;
    if (w->toplevel != nullptr)
        xdg_toplevel_set_title(w->toplevel, utf8.c_str());
}

// The compositor takes a window's icon from the desktop file its app id names.
void WaylandBackend::SetIcon(NativeWindow, const std::uint32_t*, int, int) {}

void WaylandBackend::Show(NativeWindow window, bool visible)
{
    Window* w = Find(window);
    if (w == nullptr || w->shown == visible)
        return;
    w->shown = visible;
    if (!visible) {
        Unmap(*w);
        return;
    }
    // An xdg_popup needs something shown to hang from, so a pop-up that has no such parent is made
    // a toplevel instead.
    if (w->desc.popup && PopupParent(*w) != nullptr)
        MakePopup(*w);
    else
        MakeToplevel(*w);
    // This commit carries no buffer. It asks the compositor for the first configure, on which
    // OnSurfaceConfigure queues Exposed and from which on Present may attach pixels.
    wl_surface_commit(w->surface);
}

void WaylandBackend::ApplySizeLimits(Window& w)
{
    if (w.toplevel == nullptr)
        return;
    // A window the user may not resize keeps its size; one that may has no limit the
    // compositor needs to know (the window system keeps its own).
    int width = w.desc.resizable ? 0 : w.width, height = w.desc.resizable ? 0 : w.height;
    // In xdg_toplevel 0 means no limit. A fixed window of 300 by 200 sends that size as both least
    // and greatest, so SetBounds has to come through here again when it changes the size. The
    // limits take effect with the surface's next commit.
    xdg_toplevel_set_min_size(w.toplevel, width, height);
    xdg_toplevel_set_max_size(w.toplevel, width, height);
}

void WaylandBackend::MakeToplevel(Window& w)
{
    w.shell = xdg_wm_base_get_xdg_surface(m_shell, w.surface);
    xdg_surface_add_listener(w.shell, &kSurfaceListener, &w);
    w.toplevel = xdg_surface_get_toplevel(w.shell);
    xdg_toplevel_add_listener(w.toplevel, &kToplevelListener, &w);
    xdg_toplevel_set_title(w.toplevel, w.desc.title.c_str());
    xdg_toplevel_set_app_id(w.toplevel, m_appId.c_str());
    // A dialog or a message box stays with the window it belongs to.
    if (Window* owner = ToplevelOf(w.desc.owner); owner != nullptr && owner->toplevel != nullptr)
        xdg_toplevel_set_parent(w.toplevel, owner->toplevel);
    ApplySizeLimits(w);
    if (m_decorations != nullptr && !w.desc.popup) {
        w.decoration = zxdg_decoration_manager_v1_get_toplevel_decoration(m_decorations, w.toplevel);
        zxdg_toplevel_decoration_v1_set_mode(w.decoration, w.desc.decorated
                                                               ? ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE
                                                               : ZXDG_TOPLEVEL_DECORATION_V1_MODE_CLIENT_SIDE);
    }
    // The flag is set here when Maximize was called on a hidden window, or when the window was
    // maximized as it was hidden; either way the state is asked for before Show's first commit.
    if (w.maximized)
        xdg_toplevel_set_maximized(w.toplevel);
}

WaylandBackend::Window* WaylandBackend::PopupParent(const Window& w)
{
    // The pop-up shown last is the parent, even when w names the frame as its owner, because a
    // grabbing pop-up must hang from the topmost one. With none shown it is the toplevel above w,
    // and null when that one is hidden.
    for (auto it = m_popups.rbegin(); it != m_popups.rend(); ++it)
        if (Window* shown = Find(*it); shown != nullptr && shown->popup != nullptr && shown->id != w.id)
            return shown;
    Window* owner = ToplevelOf(w.desc.owner);
    return owner != nullptr && owner->toplevel != nullptr ? owner : nullptr;
}

void WaylandBackend::MakePopup(Window& w)
{
    // Show calls this only after PopupParent has found a window, so the result is not checked
    // again; any other caller must do the same.
    Window* parent = PopupParent(w);
    PopupAnchor anchor = AnchorPopup(POINT{parent->x, parent->y}, RECT{w.x, w.y, w.x + w.width, w.y + w.height});
    xdg_positioner* positioner = xdg_wm_base_create_positioner(m_shell);
    xdg_positioner_set_size(positioner, anchor.popupWidth, anchor.popupHeight);
    xdg_positioner_set_anchor_rect(positioner, anchor.x, anchor.y, anchor.width, anchor.height);
    xdg_positioner_set_anchor(positioner, XDG_POSITIONER_ANCHOR_TOP_LEFT);
    xdg_positioner_set_gravity(positioner, XDG_POSITIONER_GRAVITY_BOTTOM_RIGHT);
    xdg_positioner_set_constraint_adjustment(positioner, XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_SLIDE_X |
                                                             XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_SLIDE_Y |
                                                             XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_FLIP_Y);
    w.shell = xdg_wm_base_get_xdg_surface(m_shell, w.surface);
    xdg_surface_add_listener(w.shell, &kSurfaceListener, &w);
    w.popup = xdg_surface_get_popup(w.shell, parent->shell, positioner);
    xdg_positioner_destroy(positioner);
    xdg_popup_add_listener(w.popup, &kPopupListener, &w);
    w.parent = parent->id;
    // A menu takes the seat's grab with the press that opened it, so that a click anywhere else
    // ends it; a pop-up over one that took none may take none either.
    bool parentGrabs = parent->popup == nullptr || parent->grabbed;
    // A grab must carry the serial of some user input, so before any input the pop-up is shown
    // without one. It must also be asked for before the pop-up is mapped, which is why it stands
    // here, ahead of Show's commit.
    if (m_seat != nullptr && m_inputSerial != 0 && parentGrabs) {
        xdg_popup_grab(w.popup, m_seat, m_inputSerial);
        w.grabbed = true;
    }
    m_popups.push_back(w.id);
}

void WaylandBackend::Unmap(Window& w)
{
    // Pop-ups go children first, as the shell requires. Those shown are one chain, from the
    // first, which hangs from a toplevel, to the last: what goes with `w` is what follows it in
    // the chain, or all of it for the toplevel it hangs from.
    std::size_t keep = m_popups.size();
    if (w.popup != nullptr)
        keep = static_cast<std::size_t>(std::find(m_popups.begin(), m_popups.end(), w.id) - m_popups.begin());
    else if (Window* first = m_popups.empty() ? nullptr : Find(m_popups.front()); first && first->parent == w.id)
        keep = 0;
    // With pop-ups A, B and C shown, unmapping B keeps 1: C is popped and unmapped, then B is
    // popped and left to the lines below. In the call for C, already off the list, the search ends
    // at the list's size and pops nothing more.
    while (m_popups.size() > keep) {
        NativeWindow last = m_popups.back();
        m_popups.pop_back();
        if (Window* popup = Find(last); popup != nullptr && popup != &w)
            Unmap(*popup);
    }
    // Without this the callback could still run OnFrameDone for a hidden window. A null frame also
    // lets the first present after the next Show be committed at once.
    if (w.frame != nullptr) {
        wl_callback_destroy(w.frame);
        w.frame = nullptr;
    }
    // The decoration goes before its toplevel, and the role before the xdg_surface it was made
    // from; any other order is a protocol error.
    if (w.decoration != nullptr)
        zxdg_toplevel_decoration_v1_destroy(w.decoration);
    if (w.toplevel != nullptr)
        xdg_toplevel_destroy(w.toplevel);
    if (w.popup != nullptr)
        xdg_popup_destroy(w.popup);
    if (w.shell != nullptr)
        xdg_surface_destroy(w.shell);
    bool hadRole = w.shell != nullptr;
    w.decoration = nullptr;
    w.toplevel = nullptr;
    w.popup = nullptr;
    w.shell = nullptr;
    w.grabbed = false;
    w.configured = false;
    w.activated = false;
    if (hadRole) {
        // An xdg_surface may only be made for a surface that has no buffer, so the content is
        // taken off here for a later Show to work. A window without a role has had nothing
        // attached since it was made or last hidden.
        wl_surface_attach(w.surface, nullptr, 0, 0);
        wl_surface_commit(w.surface);
    }
    // What the compositor held is its own no more once the surface has no buffer; a buffer it
    // still reads is released later, and the pixels are drawn whole when the window comes back.
    w.swap.Reset(w.bufferWidth, w.bufferHeight);
}

void WaylandBackend::OnSurfaceConfigure(Window& w, std::uint32_t serial)
{
    // This event closes a configure sequence: OnToplevelConfigure has only stored its values, and
    // they are applied here together. The ack has to go out before the commit that answers it,
    // which comes with a later present.
    xdg_surface_ack_configure(w.shell, serial);
    bool first = !w.configured;
    w.configured = true;
    if (w.toplevel != nullptr) {
        // A width or height of 0 leaves the size to the client, so the window keeps its own. A
        // window of 640 by 480 told 800 by 600 takes it and queues Resized; told 640 by 480 it
        // queues nothing.
        if (w.pendingWidth > 0 && w.pendingHeight > 0 && (w.pendingWidth != w.width || w.pendingHeight != w.height)) {
            w.width = w.pendingWidth;
            w.height = w.pendingHeight;
            Tell(EventType::Resized, w.id, w.width, w.height);
        }
        if (w.pendingMaximized != w.maximized) {
            w.maximized = w.pendingMaximized;
            Tell(w.maximized ? EventType::Maximized : EventType::Restored, w.id);
        }
        if (w.pendingActivated != w.activated) {
            w.activated = w.pendingActivated;
            Tell(w.activated ? EventType::FocusGained : EventType::FocusLost, w.id);
        }
    }
    // Whatever was presented before the role was ready is shown now, whole.
    if (first || w.owed) {
        w.owed = false;
        Tell(EventType::Exposed, w.id);
    }
}

void WaylandBackend::OnToplevelConfigure(Window& w, std::int32_t width, std::int32_t height, bool activated,
                                         bool maximized)
{
    w.pendingWidth = width;
    w.pendingHeight = height;
    w.pendingActivated = activated;
    w.pendingMaximized = maximized;
}

void WaylandBackend::OnToplevelClose(Window& w) { Tell(EventType::CloseRequest, w.id); }

void WaylandBackend::OnPopupConfigure(Window& w, std::int32_t x, std::int32_t y)
{
    // The compositor may have slid or flipped the pop-up to keep it on the output: the window
    // system hears where it is, so that the pointer's positions on it mean what they show.
    Window* parent = Find(w.parent);
    // The position is relative to the parent: with the parent at (100, 50), a pop-up flipped to
    // (20, -30) is now at (120, 20). Storing it also gives a submenu opened later the right origin
    // to be anchored from.
    if (parent == nullptr || (parent->x + x == w.x && parent->y + y == w.y))
        return;
    w.x = parent->x + x;
    w.y = parent->y + y;
    Tell(EventType::Moved, w.id, w.x, w.y);
}

void WaylandBackend::OnPopupDone(Window& w)
{
    // Nothing is unmapped here: the click is only queued, and the role stays until the window is
    // hidden or destroyed, or goes with a window it hangs from.
    for (EventType type : {EventType::MouseDown, EventType::MouseUp}) {
        Event e;
        e.type = type;
        e.window = w.id;
        e.button = MouseButton::Left;
        e.x = kFarAway;
        e.y = kFarAway;
        Queue(e);
    }
}

void WaylandBackend::SetBounds(NativeWindow window, int x, int y, int width, int height)
{
    Window* w = Find(window);
    if (w == nullptr)
        return;
    // The position goes nowhere but into these fields, from which pop-ups are placed. The size on
    // the screen becomes that of the next buffer presented; only the limits are sent now.
    w->x = x;
    w->y = y;
    w->width = std::max(1, width);
    w->height = std::max(1, height);
    ApplySizeLimits(*w);
}

// A client cannot raise itself or take the keyboard on Wayland: the compositor does, on the
// user's click.
void WaylandBackend::Raise(NativeWindow) {}
void WaylandBackend::Focus(NativeWindow) {}
// The owner is set as the dialog's parent when it is shown; the window system disables the
// owner itself.
void WaylandBackend::SetModal(NativeWindow, bool) {}

void WaylandBackend::Minimize(NativeWindow window)
{
    if (Window* w = Find(window); w != nullptr && w->toplevel != nullptr)
        xdg_toplevel_set_minimized(w->toplevel);
}

void WaylandBackend::Maximize(NativeWindow window)
{
    Window* w = Find(window);
    if (w == nullptr)
        return;
    // For a shown window only the request goes out; the flag changes, and Maximized is queued,
    // when the compositor's configure says so. A hidden window has no toplevel to ask, so the flag
    // itself is set for MakeToplevel to act on. Restore works the same way.
    if (w->toplevel != nullptr)
        xdg_toplevel_set_maximized(w->toplevel);
    else
        w->maximized = true;
}

void WaylandBackend::Restore(NativeWindow window)
{
    Window* w = Find(window);
    if (w == nullptr)
        return;
    if (w->toplevel != nullptr)
        xdg_toplevel_unset_maximized(w->toplevel);
    else
        w->maximized = false;
}

// ---- presenting ----

bool WaylandBackend::EnsureBuffers(Window& w, int width, int height)
{
    // Both buffers exist or neither does, so the first one stands for the pair.
    if (w.bufferWidth == width && w.bufferHeight == height && w.buffers[0].buffer != nullptr)
        return true;
    ReleaseBuffers(w);
    // Four bytes a pixel: at 800 by 600 a row takes 3200 bytes and each buffer 1920000.
    auto stride = static_cast<std::size_t>(width) * 4;
    std::size_t bytes = stride * static_cast<std::size_t>(height);
    for (Buffer& b : w.buffers) {
        int fd = memfd_create("winsys-wayland-buffer", MFD_CLOEXEC);
        if (fd < 0 || ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
            if (fd >= 0)
                close(fd);
            // Also frees the first buffer when it is the second that failed, which keeps the pair
            // whole or absent.
            ReleaseBuffers(w);
            return false;
        }
        void* pixels = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (pixels == MAP_FAILED) {
            close(fd);
            ReleaseBuffers(w);
            return false;
        }
        wl_shm_pool* pool = wl_shm_create_pool(m_shm, fd, static_cast<std::int32_t>(bytes));
        b.buffer = wl_shm_pool_create_buffer(pool, 0, width, height, static_cast<std::int32_t>(stride),
                                             WL_SHM_FORMAT_XRGB8888);
        // The buffer keeps the pool's memory alive at the compositor, and the mapping outlives the
        // descriptor, of which libwayland sends a duplicate; so both can go at once.
        wl_shm_pool_destroy(pool);
        close(fd);
        b.pixels = static_cast<std::uint32_t*>(pixels);
        b.bytes = bytes;
        wl_buffer_add_listener(b.buffer, &kBufferListener, this);
    }
    w.bufferWidth = width;
    w.bufferHeight = height;
    // Marks both new buffers wholly stale, so the first present into each copies the entire
    // surface, whatever its dirty rectangles.
    w.swap.Reset(width, height);
    return true;
}

void WaylandBackend::ReleaseBuffers(Window& w)
{
    for (Buffer& b : w.buffers) {
        if (b.buffer != nullptr)
            wl_buffer_destroy(b.buffer);
        // This ends only the program's own mapping; a compositor still reading the buffer has one
        // of its own.
        if (b.pixels != nullptr)
            munmap(b.pixels, b.bytes);
        b = Buffer{};
    }
    w.bufferWidth = w.bufferHeight = 0;
}

void WaylandBackend::OnBufferRelease(wl_buffer* buffer)
{
    for (auto& [id, w] : m_windows)
        for (int i = 0; i < BufferSwap::kBuffers; ++i)
            if (w->buffers[static_cast<std::size_t>(i)].buffer == buffer) {
                w->swap.Released(i);
                // Present left owed set when it found both buffers held; with one free again,
                // Exposed asks for the drawing it skipped. A window not configured keeps the debt
                // for OnSurfaceConfigure.
                if (w->owed && w->configured) {
                    w->owed = false;
                    Tell(EventType::Exposed, w->id);
                }
                return;
            }
}

bool WaylandBackend::Present(NativeWindow window, const Pixels& surface, const std::vector<RECT>& dirty)
{
    Window* w = Find(window);
    if (w == nullptr || surface.data == nullptr || surface.width <= 0 || surface.height <= 0)
        return false;
    // Before the compositor has configured the role nothing may be attached: the first
    // configure asks for everything again.
    if (!w->configured || !EnsureBuffers(*w, surface.width, surface.height))
        return false;
    // The buffer drawn but not yet committed comes first, so presents made while a frame callback
    // is outstanding gather in it and are shown together.
    int target = w->swap.Writable();
    if (target < 0) {
        w->owed = true;  // drawn again once the compositor gives a buffer back
        return true;
    }
    std::vector<RECT>& rects = m_rects;
    rects.clear();
    for (const RECT& d : dirty) {
        // Clipped to the surface, since the copy below checks no bounds: on a surface of 100 by
        // 50, {-5, 10, 120, 60} becomes {0, 10, 100, 50}. A rectangle wholly outside comes out
        // empty and is dropped.
        RECT r{std::max<LONG>(0, d.left), std::max<LONG>(0, d.top), std::min<LONG>(surface.width, d.right),
               std::min<LONG>(surface.height, d.bottom)};
        if (r.left < r.right && r.top < r.bottom)
            rects.push_back(r);
    }
    if (rects.empty())
        return true;
    std::uint32_t* pixels = w->buffers[static_cast<std::size_t>(target)].pixels;
    auto copy = [&](const RECT& r) {
        auto width = static_cast<std::size_t>(r.right - r.left) * 4;
        for (LONG y = r.top; y < r.bottom; ++y) {
            // EnsureBuffers gave the buffer the surface's own size, so one offset serves both: at
            // a width of 100, the pixel at (3, 2) is number 203.
            std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(surface.width) +
                             static_cast<std::size_t>(r.left);
            std::memcpy(pixels + at, surface.data + at, width);
        }
    };
    // These need no clipping: they come from a Reset at this size or from earlier clipped
    // presents, and a new size starts over. The pixels are taken from the surface as it is now, so
    // one copy makes up for however many presents the buffer missed.
    for (const RECT& r : w->swap.Stale(target))
        copy(r);
    for (const RECT& r : rects)
        copy(r);
    w->swap.Drawn(target, rects);
    // Shown when the compositor next asks for a frame; at once when it is waiting for one.
    if (w->frame == nullptr)
        CommitReady(*w);
    return true;
}

void WaylandBackend::CommitReady(Window& w)
{
    int ready = w.swap.Ready();
    if (ready < 0 || !w.configured)
        return;
    wl_surface_attach(w.surface, w.buffers[static_cast<std::size_t>(ready)].buffer, 0, 0);
    for (const RECT& r : w.swap.Damage())
        wl_surface_damage_buffer(w.surface, r.left, r.top, r.right - r.left, r.bottom - r.top);
    // The callback belongs to the commit that follows, so it must be requested before it. While it
    // is outstanding Present only draws, which holds a window to one commit for each frame the
    // compositor asks for.
    w.frame = wl_surface_frame(w.surface);
    wl_callback_add_listener(w.frame, &kFrameListener, &w);
    wl_surface_commit(w.surface);
    w.swap.Committed();
}

void WaylandBackend::OnFrameDone(Window& w)
{
    wl_callback_destroy(w.frame);
    // Cleared before CommitReady, which sets it again if something was drawn meanwhile. If nothing
    // was, it stays null and the next present is committed at once.
    w.frame = nullptr;
    // The first frame the compositor has shown ends a start-up measurement.
    if (m_quitAfterFirstFrame && !m_firstFramePresented) {
        m_firstFramePresented = true;
        m_quitPending = true;
    }
    CommitReady(w);
}

// ---- the loop ----

void WaylandBackend::CheckConnection()
{
    // An error stays recorded on the display once it has happened, so it can be asked for after
    // any call.
    if (wl_display_get_error(m_display) != 0)
        EndOnDisplayLost(m_displayLost, m_displayName.c_str());
}

bool WaylandBackend::Flush()
{
    if (wl_display_flush(m_display) >= 0)
        return true;
    // EAGAIN only means that the socket is full: the rest stays buffered, and the false returned
    // makes ReadAvailable poll for room as well. Any other error is a lost connection.
    if (errno != EAGAIN)
        EndOnDisplayLost(m_displayLost, m_displayName.c_str());
    return false;
}

// Reads what the compositor has sent, waiting up to `timeoutMs` (< 0: no limit) for it or for
// the wake pipe, and runs the listeners on it.
void WaylandBackend::ReadAvailable(int timeoutMs)
{
    // The preparation fails while events are still queued, so they are dispatched until it
    // succeeds. From then on exactly one read or cancel must follow, which the two branches after
    // the poll see to.
    while (wl_display_prepare_read(m_display) != 0)
        if (wl_display_dispatch_pending(m_display) < 0)
            CheckConnection();
    // What the listeners made of the queue before the read does not wait behind it; requests the
    // socket could not take yet are sent as soon as it can.
    bool sent = Flush();
    // The dispatch just done may have queued events; sleeping now would hold them back until
    // something else arrived.
    if (!m_pending.empty())
        timeoutMs = 0;
    std::vector<pollfd> fds = {{wl_display_get_fd(m_display), static_cast<short>(POLLIN | (sent ? 0 : POLLOUT)), 0},
                               {m_quitSignals ? m_quitSignals->WakeFd() : -1, POLLIN, 0}};
    // The watches are appended after the two descriptors above, so index 0 stays the connection.
    // The limit that comes back may be shorter than the one given, and is cut to what poll's int
    // can hold.
    std::int64_t limit = m_watches.Prepare(fds, timeoutMs, m_clock.NowMs());
    int result = poll(fds.data(), fds.size(), limit < 0 ? -1 : static_cast<int>(std::min<std::int64_t>(limit, INT_MAX)));
    if (result > 0 && (fds[0].revents & POLLOUT) != 0)
        Flush();
    // A hang-up or an error goes to the read too, which then fails and tells of the loss. A
    // time-out, a wake by another descriptor or a poll interrupted by a signal leaves nothing to
    // read, and the preparation is cancelled.
    if (result > 0 && (fds[0].revents & (POLLIN | POLLERR | POLLHUP)) != 0) {
        if (wl_display_read_events(m_display) < 0)
            EndOnDisplayLost(m_displayLost, m_displayName.c_str());
    } else {
        wl_display_cancel_read(m_display);
    }
    if (wl_display_dispatch_pending(m_display) < 0)
        CheckConnection();
    CheckConnection();
    // The clock is read anew, so that the time spent waiting and dispatching counts towards the
    // watches' timeouts.
    m_watches.Serve(fds, m_clock.NowMs());
}

// Allows PollEvent one read of the socket. Without that limit, a loop polling until nothing is
// left could be kept going by a compositor that sends steadily.
void WaylandBackend::Pump() { m_mayRead = true; }

bool WaylandBackend::PollEvent(Event& event)
{
    // A quit goes ahead of queued events. One already pending is handed out first, and a signal
    // that came as well is left for the next call, which gives a quit of its own.
    if (!m_quitPending && m_quitSignals && m_quitSignals->Take())
        m_quitPending = true;
    if (m_quitPending) {
        m_quitPending = false;
        event = Event{};
        event.type = EventType::Quit;
        return true;
    }
    // A repeat is made only when the queue is empty, so events already read go before it.
    if (m_pending.empty() && m_repeat.TakeDue(m_clock.NowMs()))
        TypeKey(m_repeat.Key(), true, true);
    if (m_pending.empty() && m_mayRead) {
        m_mayRead = false;
        ReadAvailable(0);
    }
    while (!m_pending.empty()) {
        event = std::move(m_pending.front());
        m_pending.pop_front();
        // Events still queued for a window that is gone have no one to go to.
        if (m_windows.count(event.window) == 0)
            continue;
        // An event that Pass turns down is not handed out now, and the loop goes on to the next.
        if (m_focusGrace.Pass(event, m_clock.NowMs()))
            return true;
    }
    // With the queue used up, m_focusGrace may fill in an event of its own; its window is looked
    // up here too, as it may have been destroyed in the meantime.
    return m_focusGrace.TakeDue(event, m_clock.NowMs()) && m_windows.count(event.window) != 0;
}

void WaylandBackend::WaitEvent(std::int64_t timeoutMs)
{
    // Anything PollEvent could hand out at once forbids sleeping. A signal that lands after this
    // check still ends the wait, through the byte in its pipe.
    if (m_quitPending || QuitSignals::Pending() || !m_pending.empty())
        return;
    std::int64_t now = m_clock.NowMs();
    // A negative value means no limit: when m_focusGrace.Limit gives -1 and a key is due to repeat
    // in 30 ms, the wait lasts at most 30 ms, and the next PollEvent makes the repeat.
    timeoutMs = m_repeat.Limit(m_focusGrace.Limit(timeoutMs, now), now);
    ReadAvailable(timeoutMs < 0 ? -1 : static_cast<int>(std::min<std::int64_t>(timeoutMs, INT_MAX)));
    // The wait has just read the socket, so PollEvent does not read it again until the next Pump.
    m_mayRead = false;
}

// Wayland has no request for this; while a button is held, the compositor itself keeps sending the
// pointer to the surface it was pressed on.
void WaylandBackend::CaptureMouse(bool) {}

void WaylandBackend::SetCursor(CursorShape shape)
{
    if (shape == m_cursor)
        return;
    m_cursor = shape;
    ApplyCursor();
}

void WaylandBackend::ApplyCursor()
{
    // The request must carry the serial of the pointer's entry. Until there is one the shape only
    // stays in m_cursor, to be applied by a later call.
    if (m_pointer == nullptr || m_enterSerial == 0)
        return;
    // The theme is loaded at the first use and kept. An XCURSOR_SIZE that is unset, not a number
    // or not above 0 gives 24 pixels.
    if (m_cursorTheme == nullptr) {
        const char* size = Setting("XCURSOR_SIZE");
        int pixels = size != nullptr ? std::atoi(size) : 0;
        m_cursorTheme = wl_cursor_theme_load(Setting("XCURSOR_THEME"), pixels > 0 ? pixels : 24, m_shm);
        if (m_cursorTheme == nullptr)
            return;
        m_cursorSurface = wl_compositor_create_surface(m_compositor);
    }
    wl_cursor* cursor = wl_cursor_theme_get_cursor(m_cursorTheme, CursorName(m_cursor));
    if (cursor == nullptr)
        cursor = wl_cursor_theme_get_cursor(m_cursorTheme, "left_ptr");
    if (cursor == nullptr || cursor->image_count == 0)
        return;
    // Only the first image is used, so an animated cursor stands still. Its buffer belongs to the
    // theme and must not be destroyed here.
    wl_cursor_image* image = cursor->images[0];
    wl_buffer* buffer = wl_cursor_image_get_buffer(image);
    if (buffer == nullptr)
        return;
    wl_pointer_set_cursor(m_pointer, m_enterSerial, m_cursorSurface, static_cast<std::int32_t>(image->hotspot_x),
                          static_cast<std::int32_t>(image->hotspot_y));
    wl_surface_attach(m_cursorSurface, buffer, 0, 0);
    wl_surface_damage_buffer(m_cursorSurface, 0, 0, static_cast<std::int32_t>(image->width),
                             static_cast<std::int32_t>(image->height));
    wl_surface_commit(m_cursorSurface);
}

namespace {

Backend* OpenWayland(std::string& error)
{
    std::unique_ptr<Backend> backend = WaylandBackend::Open(error);
    // Ownership passes to the caller as a plain pointer, null when Open failed and filled `error`.
    return backend.release();
}

}  // namespace
}  // namespace backend::wayland

// `error` must point to a string, since it becomes the reference that Open writes its reason into.
backend::Backend* winsys_open_wayland_backend(std::string* error) { return backend::wayland::OpenWayland(*error); }
