// The backend on a Wayland compositor, straight through libwayland-client: one wl_surface per
// native window, an xdg_toplevel for a window with a caption and an xdg_popup (anchored to its
// owner, with the grab of the press that opened it) for a menu or a drop-down list; the pixels
// in two shared-memory buffers per window, drawn only once the compositor has released them
// and shown no faster than its frame callbacks come; input from the seat, the keyboard through
// xkbcommon with the keymap the compositor sends, repeats made here. The loop reads the
// connection once a turn and sleeps in one poll() on it and a wake pipe.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/backend.h"
#include "backend/focus_grace.h"
#include "backend/signals/quit_signals.h"
#include "backend/steady_clock.h"
#include "backend/watches.h"
#include "backend/wayland/buffer_swap.h"
#include "backend/wayland/key_repeat.h"
#include "backend/xkb/typing.h"

struct wl_buffer;
struct wl_callback;
struct wl_compositor;
struct wl_data_device;
struct wl_data_device_manager;
struct wl_data_offer;
struct wl_data_source;
struct wl_cursor_theme;
struct wl_display;
struct wl_keyboard;
struct wl_output;
struct wl_pointer;
struct wl_registry;
struct wl_seat;
struct wl_shm;
struct wl_surface;
struct xdg_popup;
struct xdg_surface;
struct xdg_toplevel;
struct xdg_wm_base;
struct zxdg_decoration_manager_v1;
struct zxdg_toplevel_decoration_v1;
struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace backend::wayland {

class WaylandBackend : public Backend {
public:
    // The backend on the compositor WAYLAND_DISPLAY names; null, with `error` filled, when it
    // cannot be reached or offers no shared memory or shell.
    static std::unique_ptr<Backend> Open(std::string& error);
    ~WaylandBackend() override;
    WaylandBackend(const WaylandBackend&) = delete;
    WaylandBackend& operator=(const WaylandBackend&) = delete;

    Clock& GetClock() override { return m_clock; }
    RECT ScreenRect() override;

    NativeWindow CreateNativeWindow(const WindowDesc& desc) override;
    void DestroyNativeWindow(NativeWindow window) override;
    void SetTitle(NativeWindow window, const std::string& utf8) override;
    void SetIcon(NativeWindow window, const std::uint32_t* argb, int width, int height) override;
    void Show(NativeWindow window, bool visible) override;
    void SetBounds(NativeWindow window, int x, int y, int width, int height) override;
    void Raise(NativeWindow window) override;
    void Focus(NativeWindow window) override;
    void SetModal(NativeWindow window, bool modal) override;
    void Minimize(NativeWindow window) override;
    void Maximize(NativeWindow window) override;
    void Restore(NativeWindow window) override;
    bool Present(NativeWindow window, const Pixels& surface, const std::vector<RECT>& dirty) override;

    void Pump() override;
    bool PollEvent(Event& event) override;
    void WaitEvent(std::int64_t timeoutMs) override;
    void AddWatch(Watch& watch) override { m_watches.Add(watch); }
    void RemoveWatch(Watch& watch) override { m_watches.Remove(watch); }
    unsigned ModifierState() override;
    void CaptureMouse(bool capture) override;
    void SetCursor(CursorShape shape) override;

    void SetClipboardText(const std::string& utf8) override;
    std::string GetClipboardText() override;

    void SetDisplayLostHandler(DisplayLostHandler handler) override { m_displayLost = handler; }

    // The listeners' way in: what the compositor sent, for the window or the device it concerns.
    struct Buffer {
        wl_buffer* buffer = nullptr;
        std::uint32_t* pixels = nullptr;
        std::size_t bytes = 0;
    };
    struct Window {
        WaylandBackend* backend = nullptr;
        NativeWindow id = 0;
        WindowDesc desc;
        wl_surface* surface = nullptr;
        xdg_surface* shell = nullptr;  // with a role while shown
        xdg_toplevel* toplevel = nullptr;
        xdg_popup* popup = nullptr;
        zxdg_toplevel_decoration_v1* decoration = nullptr;
        NativeWindow parent = 0;  // a pop-up's parent surface
        bool grabbed = false;     // a pop-up that took the seat's grab
        bool shown = false;       // asked to be shown
        bool configured = false;  // its role acknowledged a configure: buffers may be attached
        int x = 0, y = 0;         // where the window system has it
        int width = 1, height = 1;
        int pendingWidth = 0, pendingHeight = 0;  // of a toplevel configure not yet acknowledged
        bool pendingActivated = false, pendingMaximized = false;
        bool activated = false, maximized = false;
        std::array<Buffer, BufferSwap::kBuffers> buffers{};
        int bufferWidth = 0, bufferHeight = 0;
        BufferSwap swap;
        wl_callback* frame = nullptr;  // the compositor has not yet asked for the next frame
        bool owed = false;             // a present found no buffer free: all is shown again later
    };

    void OnGlobal(wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version);
    void OnGlobalRemoved(std::uint32_t name);
    void OnOutputMode(std::int32_t width, std::int32_t height);
    void OnPing(std::uint32_t serial);
    void OnSurfaceConfigure(Window& w, std::uint32_t serial);
    void OnToplevelConfigure(Window& w, std::int32_t width, std::int32_t height, bool activated, bool maximized);
    void OnToplevelClose(Window& w);
    void OnPopupConfigure(Window& w, std::int32_t x, std::int32_t y);
    void OnPopupDone(Window& w);
    void OnFrameDone(Window& w);
    void OnBufferRelease(wl_buffer* buffer);

    void OnSeatCapabilities(std::uint32_t capabilities);
    void OnPointerEnter(std::uint32_t serial, wl_surface* surface, int x, int y);
    void OnPointerLeave(wl_surface* surface);
    void OnPointerMotion(int x, int y);
    void OnPointerButton(std::uint32_t serial, std::uint32_t button, bool pressed);
    void OnPointerAxis(std::uint32_t axis, double value);
    void OnKeymap(std::uint32_t format, int fd, std::uint32_t size);
    void OnKeyboardEnter(std::uint32_t serial, wl_surface* surface, const std::vector<std::uint32_t>& keys);
    void OnKeyboardLeave();
    void OnKey(std::uint32_t serial, std::uint32_t key, bool pressed);
    void OnModifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked, std::uint32_t group);
    void OnRepeatInfo(std::int32_t rate, std::int32_t delay);
    void OnOfferType(wl_data_offer* offer, const char* type);
    void OnSelection(wl_data_offer* offer);
    void OnDragOffer(wl_data_offer* offer);
    void OnSend(wl_data_source* source, int fd);
    void OnCancelled(wl_data_source* source);

private:
    explicit WaylandBackend(wl_display* display);
    bool Bind(std::string& error);
    Window* Find(NativeWindow window);
    Window* FindSurface(wl_surface* surface);
    void Queue(Event event) { m_pending.push_back(std::move(event)); }
    // An event about a window as a whole: its type, and the new size or position it tells of.
    void Tell(EventType type, NativeWindow window, int x = 0, int y = 0)
    {
        Event e;
        e.type = type;
        e.window = window;
        e.x = x;
        e.y = y;
        Queue(std::move(e));
    }

    // Roles: given when a window is shown, taken back when it is hidden.
    void MakeToplevel(Window& w);
    void MakePopup(Window& w);
    void Unmap(Window& w);
    // The surface a new pop-up hangs from: the last pop-up still shown, else the owner's toplevel.
    Window* PopupParent(const Window& w);
    Window* ToplevelOf(NativeWindow window);
    void ApplySizeLimits(Window& w);

    // Presenting.
    bool EnsureBuffers(Window& w, int width, int height);
    void ReleaseBuffers(Window& w);
    void CommitReady(Window& w);

    // Input.
    bool LoadKeymap();
    void TypeKey(std::uint32_t keycode, bool pressed, bool repeat);
    void ApplyCursor();

    // The clipboard.
    void BindDataDevice(wl_registry* registry, std::uint32_t name, std::uint32_t version);
    void StartDataDevice();
    void StopDataDevice();

    // The connection: read once a turn, its loss ends the program.
    void ReadAvailable(int timeoutMs);
    // Sends what is buffered; false when the socket could not take all of it yet.
    bool Flush();
    void CheckConnection();

    SteadyClock m_clock;
    wl_display* m_display = nullptr;
    std::string m_displayName;
    std::string m_appId;
    wl_registry* m_registry = nullptr;
    wl_compositor* m_compositor = nullptr;
    wl_shm* m_shm = nullptr;
    xdg_wm_base* m_shell = nullptr;
    zxdg_decoration_manager_v1* m_decorations = nullptr;
    wl_output* m_output = nullptr;
    std::uint32_t m_outputName = 0;
    int m_outputWidth = 0, m_outputHeight = 0;
    bool m_outputAsked = false;
    wl_seat* m_seat = nullptr;
    wl_pointer* m_pointer = nullptr;
    wl_keyboard* m_keyboard = nullptr;

    std::map<NativeWindow, std::unique_ptr<Window>> m_windows;
    NativeWindow m_nextId = 1;
    std::vector<NativeWindow> m_popups;  // the pop-ups shown, parents before children

    // A present's rectangles within the surface; kept from one present to the next, so that a
    // timer's small repaint allocates nothing.
    std::vector<RECT> m_rects;

    std::deque<Event> m_pending;
    bool m_mayRead = true;
    FocusLossGrace m_focusGrace;
    Watches m_watches;

    // The pointer.
    NativeWindow m_pointerWindow = 0;
    int m_pointerX = 0, m_pointerY = 0;
    std::uint32_t m_enterSerial = 0;
    double m_wheel = 0;  // axis units not yet a whole click
    std::uint32_t m_inputSerial = 0;  // of the last press of a button or a key, for a pop-up's grab
    wl_cursor_theme* m_cursorTheme = nullptr;
    wl_surface* m_cursorSurface = nullptr;
    CursorShape m_cursor = CursorShape::Arrow;

    // The keyboard.
    NativeWindow m_keyboardWindow = 0;
    std::string m_keymapText;  // as the compositor sent it, compiled when first needed
    std::array<std::uint32_t, 4> m_modifiers{};  // depressed, latched, locked, group
    xkb_context* m_xkb = nullptr;
    xkb_keymap* m_keymap = nullptr;
    xkb_state* m_state = nullptr;
    xkb::Typing m_typing;
    std::array<int, 256> m_heldKey{};  // the virtual key each keycode pressed, 0 when up
    KeyRepeat m_repeat;

    // The clipboard: the text the program copied last, and the seat's selection.
    std::string m_clipboard;
    wl_data_device_manager* m_dataManager = nullptr;
    wl_data_device* m_dataDevice = nullptr;
    wl_data_source* m_source = nullptr;     // the program's own selection, while it holds it
    wl_data_offer* m_selection = nullptr;   // another's, or null
    std::map<wl_data_offer*, std::vector<std::string>> m_offers;  // the types each offer has

    std::optional<QuitSignals> m_quitSignals;  // caught once the connection is made
    DisplayLostHandler m_displayLost = nullptr;
    bool m_quitAfterFirstFrame = false;
    bool m_firstFramePresented = false;
    bool m_quitPending = false;
};

}  // namespace backend::wayland
