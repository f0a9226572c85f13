#include "backend/sdl/sdl_backend.h"

#include <signal.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "backend/display_lost.h"
#include "backend/environment.h"
#include "backend/sdl/module.h"
#include "backend/sdl/key_map.h"
#include "backend/sdl/sdl_events.h"
#include "backend/sdl/wayland_connection.h"
#include "winuser.h"
#include "backend/sdl/x11_window.h"
#include "backend/x11_common/properties.h"

namespace backend {
namespace {

// SDL's messages end up on one line of the user's terminal.
std::string OneLine(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

void SetHints()
{
    // The click that activates a window is also a click into it.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // A desktop program is composited like any other window.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Programs decide when they end: closing the last window is only a close request.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // Pointer events outside a window come only while the program captures the mouse.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
}

// SDL makes SIGTERM and SIGINT a quit event, but leaves SIGHUP (the terminal closed, the user
// logged out) to end the program at once, its settings unwritten. A hangup is passed on as
// SIGTERM, so that it takes the same way out.
void OnHangup(int) { raise(SIGTERM); }

SDL_SystemCursor SystemCursorFor(CursorShape shape)
{
    switch (shape) {
    case CursorShape::Arrow: return SDL_SYSTEM_CURSOR_ARROW;
    case CursorShape::IBeam: return SDL_SYSTEM_CURSOR_IBEAM;
    case CursorShape::Wait: return SDL_SYSTEM_CURSOR_WAIT;
    case CursorShape::Cross: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case CursorShape::SizeWE: return SDL_SYSTEM_CURSOR_SIZEWE;
    case CursorShape::SizeNS: return SDL_SYSTEM_CURSOR_SIZENS;
    case CursorShape::Hand: return SDL_SYSTEM_CURSOR_HAND;
    }
    return SDL_SYSTEM_CURSOR_ARROW;
}

Uint32 WindowFlagsFor(const WindowDesc& desc, bool onWayland)
{
    Uint32 flags = SDL_WINDOW_HIDDEN;
    // SDL 2.26's Wayland pop-ups are refused by the compositor (weston closes the connection
    // over the pop-up's placement, and SDL then spins waiting for the window to be shown): on
    // Wayland a menu is a window without decorations of its own, placed by the compositor.
    if (desc.popup)
        return flags | SDL_WINDOW_BORDERLESS | (onWayland ? 0 : SDL_WINDOW_POPUP_MENU) | SDL_WINDOW_SKIP_TASKBAR |
               SDL_WINDOW_ALWAYS_ON_TOP;
    if (!desc.decorated)
        flags |= SDL_WINDOW_BORDERLESS;
    if (desc.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    return flags;
}

}  // namespace

SdlBackend::SdlBackend()
    : m_wmClass(x11::WmClass(x11::ExecutablePath())), m_quitAfterFirstFrame(ExitAfterFirstFrame()),
      m_onWayland(SDL_GetCurrentVideoDriver() != nullptr && std::strcmp(SDL_GetCurrentVideoDriver(), "wayland") == 0)
{
    SDL_StartTextInput();
    // A program started under nohup finds SIGHUP ignored: it is meant to outlive its terminal.
    struct sigaction hangup {};
    hangup.sa_handler = OnHangup;
    sigemptyset(&hangup.sa_mask);
    m_hangupCaught = sigaction(SIGHUP, nullptr, &m_hangupBefore) == 0 && m_hangupBefore.sa_handler != SIG_IGN &&
                     sigaction(SIGHUP, &hangup, nullptr) == 0;
}

SdlBackend::~SdlBackend()
{
    for (auto& [id, info] : m_windows)
        SDL_DestroyWindow(info.window);
    m_windows.clear();
    for (SDL_Cursor*& cursor : m_cursors) {
        if (cursor != nullptr)
            SDL_FreeCursor(cursor);
        cursor = nullptr;
    }
    SDL_Quit();
    if (m_hangupCaught)
        sigaction(SIGHUP, &m_hangupBefore, nullptr);
}

RECT SdlBackend::ScreenRect()
{
    SDL_Rect bounds{};
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0 && SDL_GetDisplayBounds(0, &bounds) != 0)
        return RECT{0, 0, 0, 0};
    return RECT{bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
}

int SdlBackend::PreferredScale()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::strcmp(driver, "x11") == 0 ? x11::ScaleFromXftDpi() : 1;
}

SDL_Window* SdlBackend::Find(NativeWindow window) const
{
    auto it = m_windows.find(window);
    return it == m_windows.end() ? nullptr : it->second.window;
}

NativeWindow SdlBackend::CreateNativeWindow(const WindowDesc& desc)
{
    SDL_Window* window = SDL_CreateWindow(desc.title.c_str(), desc.x, desc.y, std::max(1, desc.width),
                                          std::max(1, desc.height), WindowFlagsFor(desc, m_onWayland));
    if (window == nullptr)
        return 0;
    NativeWindow id = SDL_GetWindowID(window);
    m_windows[id] = NativeInfo{window, desc.popup};
    if (m_wayland == nullptr)
        m_wayland = wayland::ConnectionOf(window);
    // Lets the window manager keep dialogs and menus above the window they belong to.
    if (SDL_Window* owner = Find(desc.owner); owner != nullptr)
        SDL_SetWindowModalFor(window, owner);
    // What the window manager reads when the window is first shown.
    if (desc.dialog)
        x11::MarkAsDialog(window);
    if (desc.decorated && !desc.popup)
        x11::SetFunctions(window, desc.resizable, desc.minimizeBox, desc.maximizeBox);
    // SDL names both halves of WM_CLASS alike; the desktop files know the program as
    // "velnor", "Velnor".
    x11::SetClass(window, m_wmClass);
    return id;
}

void SdlBackend::DestroyNativeWindow(NativeWindow window)
{
    auto it = m_windows.find(window);
    if (it == m_windows.end())
        return;
    SDL_DestroyWindow(it->second.window);
    m_windows.erase(it);
}

void SdlBackend::SetTitle(NativeWindow window, const std::string& utf8)
{
    if (SDL_Window* w = Find(window))
        SDL_SetWindowTitle(w, utf8.c_str());
}

void SdlBackend::SetIcon(NativeWindow window, const std::uint32_t* argb, int width, int height)
{
    SDL_Window* w = Find(window);
    if (w == nullptr || argb == nullptr || width <= 0 || height <= 0)
        return;
    // SDL copies the pixels into the window's icon before returning, so they are only read.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(argb), width, height, 32,
                                                           width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (icon == nullptr)
        return;
    SDL_SetWindowIcon(w, icon);
    SDL_FreeSurface(icon);
}

void SdlBackend::Show(NativeWindow window, bool visible)
{
    auto it = m_windows.find(window);
    if (it == m_windows.end())
        return;
    SDL_Window* w = it->second.window;
    if (!visible) {
        SDL_HideWindow(w);
        return;
    }
    SDL_ShowWindow(w);
    // A menu must not take the keyboard from the window it belongs to.
    if (!it->second.popup)
        SDL_RaiseWindow(w);
}

void SdlBackend::SetBounds(NativeWindow window, int x, int y, int width, int height)
{
    SDL_Window* w = Find(window);
    if (w == nullptr)
        return;
    SDL_SetWindowPosition(w, x, y);
    SDL_SetWindowSize(w, std::max(1, width), std::max(1, height));
}

void SdlBackend::Raise(NativeWindow window)
{
    if (SDL_Window* w = Find(window))
        SDL_RaiseWindow(w);
}

void SdlBackend::Focus(NativeWindow window)
{
    if (SDL_Window* w = Find(window); w != nullptr && (SDL_GetWindowFlags(w) & SDL_WINDOW_SHOWN) != 0)
        x11::Focus(w);
}

void SdlBackend::SetModal(NativeWindow window, bool modal)
{
    if (SDL_Window* w = Find(window))
        x11::SetModal(w, modal);
}

void SdlBackend::Minimize(NativeWindow window)
{
    if (SDL_Window* w = Find(window))
        SDL_MinimizeWindow(w);
}

void SdlBackend::Maximize(NativeWindow window)
{
    if (SDL_Window* w = Find(window))
        SDL_MaximizeWindow(w);
}

void SdlBackend::Restore(NativeWindow window)
{
    if (SDL_Window* w = Find(window))
        SDL_RestoreWindow(w);
}

bool SdlBackend::Present(NativeWindow window, const Pixels& surface, const std::vector<RECT>& dirty)
{
    SDL_Window* w = Find(window);
    if (w == nullptr || surface.width <= 0 || surface.height <= 0 || dirty.empty())
        return false;
    // Fetched every time: SDL replaces the window surface when the window is resized.
    SDL_Surface* target = SDL_GetWindowSurface(w);
    if (target == nullptr)
        return false;
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(surface.data),
                                                             surface.width, surface.height, 32, surface.width * 4,
                                                             SDL_PIXELFORMAT_RGB888);
    if (source == nullptr)
        return false;
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);

    // While a resize is in flight the two sizes differ; what fits in both is shown now and
    // the rest with the repaint that follows the resize.
    int width = std::min(surface.width, target->w);
    int height = std::min(surface.height, target->h);
    std::vector<SDL_Rect> shown;
    shown.reserve(dirty.size());
    for (const RECT& r : dirty) {
        int left = std::max<int>(0, r.left), right = std::min<int>(width, r.right);
        int top = std::max<int>(0, r.top), bottom = std::min<int>(height, r.bottom);
        if (left >= right || top >= bottom)
            continue;
        SDL_Rect area{left, top, right - left, bottom - top};
        SDL_Rect at = area;
        if (SDL_BlitSurface(source, &area, target, &at) == 0)
            shown.push_back(area);
    }
    SDL_FreeSurface(source);
    if (shown.empty())
        return false;
    SDL_UpdateWindowSurfaceRects(w, shown.data(), static_cast<int>(shown.size()));

    if (m_quitAfterFirstFrame && !m_firstFrameShown && (SDL_GetWindowFlags(w) & SDL_WINDOW_SHOWN) != 0) {
        m_firstFrameShown = true;
        m_quitPending = true;
    }
    return (SDL_GetWindowFlags(w) & SDL_WINDOW_SHOWN) != 0;
}

void SdlBackend::CheckWaylandConnection()
{
    if (m_wayland != nullptr && wayland::Broken(m_wayland))
        EndOnDisplayLost(m_displayLost, std::getenv("WAYLAND_DISPLAY"));
}

void SdlBackend::Pump()
{
    SDL_PumpEvents();
    CheckWaylandConnection();
}

bool SdlBackend::PollEvent(Event& event)
{
    if (m_quitPending) {
        m_quitPending = false;
        event = Event{};
        event.type = EventType::Quit;
        return true;
    }
    SDL_Event sdlEvent;
    while (SDL_PeepEvents(&sdlEvent, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        if (!TranslateSdlEvent(sdlEvent, event))
            continue;
        if (event.type == EventType::Preedit) {
            m_composing = event.text.empty() ? 0 : event.window;
        } else if (event.type == EventType::Text && m_composing == event.window) {
            event.type = EventType::Commit;
            m_composing = 0;
        }
        // On gaining the focus SDL reports the modifiers that are held as fresh presses (and it
        // gives the focus to every window it shows where no window manager does, menus too).
        bool modifier = event.virtualKey == VK_SHIFT || event.virtualKey == VK_CONTROL || event.virtualKey == VK_MENU;
        if (event.type == EventType::FocusGained)
            m_justFocused = event.window;
        else if (event.type == EventType::KeyDown && modifier && event.window == m_justFocused)
            event.heldOnFocus = true;
        else
            m_justFocused = 0;
        // Events still queued for a window that is gone have no one to go to.
        if (event.type != EventType::Quit && m_windows.count(event.window) == 0)
            continue;
        if (m_focusGrace.Pass(event, m_clock.NowMs()))
            return true;
    }
    return m_focusGrace.TakeDue(event, m_clock.NowMs()) && m_windows.count(event.window) != 0;
}

void SdlBackend::StartTextInput(NativeWindow window, const RECT& caret)
{
    if (Find(window) == nullptr)
        return;
    SDL_Rect rect{caret.left, caret.top, caret.right - caret.left, caret.bottom - caret.top};
    SDL_SetTextInputRect(&rect);
}

void SdlBackend::StopTextInput(NativeWindow window)
{
    if (m_composing != window)
        return;
    m_composing = 0;
    SDL_ClearComposition();
}

void SdlBackend::WaitEvent(std::int64_t timeoutMs)
{
    if (m_quitPending)
        return;
    timeoutMs = m_focusGrace.Limit(timeoutMs, m_clock.NowMs());
    if (!m_watches.Empty()) {
        WaitWatching(timeoutMs);
        return;
    }
    if (timeoutMs < 0)
        SDL_WaitEvent(nullptr);
    else
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<std::int64_t>(timeoutMs, INT_MAX)));
}

void SdlBackend::WaitWatching(std::int64_t timeoutMs)
{
    // SDL's wait takes no descriptor of ours, so it is cut into slices with a look at the
    // watches between them: short ones while a watch is busy (an assistive technology asking
    // question after question waits on each answer), longer ones once it has been quiet a while.
    constexpr std::int64_t kBusySliceMs = 1;
    constexpr std::int64_t kQuietSliceMs = 20;
    constexpr std::int64_t kBusyForMs = 500;
    const std::int64_t start = m_clock.NowMs();
    for (;;) {
        std::int64_t now = m_clock.NowMs();
        std::vector<pollfd> fds;
        std::int64_t left = timeoutMs < 0 ? -1 : std::max<std::int64_t>(0, start + timeoutMs - now);
        std::int64_t limit = m_watches.Prepare(fds, left, now);
        poll(fds.data(), fds.size(), 0);
        if (m_watches.Serve(fds, m_clock.NowMs())) {
            m_watchServedAt = m_clock.NowMs();
            return;
        }
        if (left == 0)
            return;
        bool busy = m_watchServedAt >= 0 && now - m_watchServedAt < kBusyForMs;
        std::int64_t slice = busy ? kBusySliceMs : kQuietSliceMs;
        if (limit >= 0)
            slice = std::min(slice, limit);
        if (SDL_WaitEventTimeout(nullptr, static_cast<int>(slice)) != 0)
            return;
    }
}

unsigned SdlBackend::ModifierState() { return ModifiersFromSdl(static_cast<unsigned>(SDL_GetModState())); }

void SdlBackend::CaptureMouse(bool capture) { SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE); }

void SdlBackend::SetCursor(CursorShape shape)
{
    if (shape == m_cursor)
        return;
    SDL_Cursor*& cursor = m_cursors[static_cast<std::size_t>(shape)];
    if (cursor == nullptr)
        cursor = SDL_CreateSystemCursor(SystemCursorFor(shape));
    if (cursor == nullptr)
        return;
    SDL_SetCursor(cursor);
    m_cursor = shape;
}

void SdlBackend::SetClipboardText(const std::string& utf8) { SDL_SetClipboardText(utf8.c_str()); }

std::string SdlBackend::GetClipboardText()
{
    char* text = SDL_GetClipboardText();
    if (text == nullptr)
        return {};
    std::string result = text;
    SDL_free(text);
    return result;
}

void SdlBackend::SetDisplayLostHandler(DisplayLostHandler handler)
{
    m_displayLost = handler;
    x11::SetDisplayLostHandler(handler);
}

namespace {

Backend* OpenSdl(std::string& error)
{
    if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
        error = "cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set";
        return nullptr;
    }
    SetHints();
    // Only the drivers of a real display: when it cannot be reached SDL would otherwise
    // fall back to its off-screen driver and the program would run where no one sees it.
    // SDL_VIDEODRIVER in the environment still has the last word.
    std::string drivers, displays;
    for (const auto& [variable, driver] : {std::pair{"DISPLAY", "x11"}, std::pair{"WAYLAND_DISPLAY", "wayland"}}) {
        if (!IsSet(variable))
            continue;
        drivers += (drivers.empty() ? "" : ",") + std::string(driver);
        displays += (displays.empty() ? "" : " ") + std::string(variable) + "=" + std::getenv(variable);
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    if (IsSet("DISPLAY"))
        x11::HandleErrors();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = OneLine("cannot open a display (" + displays + "): " + SDL_GetError());
        return nullptr;
    }
    // On X11 the plain framebuffer shows the first frame in about 20 ms; a software OpenGL
    // context would take 100-200 ms before anything is on screen. Wayland has no plain
    // framebuffer: there SDL presents through a texture of its own choosing.
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return new SdlBackend();
}

}  // namespace
}  // namespace backend

backend::Backend* winsys_open_sdl_backend(std::string* error) { return backend::OpenSdl(*error); }
