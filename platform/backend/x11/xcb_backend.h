// The backend on an X display, straight through XCB: one X window per native window, shown from
// the window system's own surface (through MIT-SHM where the server shares memory with the
// program, else in plain PutImage requests), the keyboard through xkbcommon, and the window
// manager told what it needs in ICCCM and EWMH properties. The loop reads the connection once a
// turn and sleeps in poll() on it; no present waits for the server.
#pragma once

#include <xcb/xcb.h>

#include <array>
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
#include "backend/x11/input_method.h"
#include "backend/x11/keyboard.h"

namespace backend::x11 {

class XcbBackend : public Backend {
public:
    // The backend on the display named by DISPLAY; null, with `error` filled, when it cannot
    // be opened or shows pixels in a form the backend does not write.
    static std::unique_ptr<Backend> Open(std::string& error);
    ~XcbBackend() override;
    XcbBackend(const XcbBackend&) = delete;
    XcbBackend& operator=(const XcbBackend&) = delete;

    Clock& GetClock() override { return m_clock; }
    RECT ScreenRect() override;
    int PreferredScale() override;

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

    // The user's input method is looked for, and connected to, the first time a window asks.
    void StartTextInput(NativeWindow window, const RECT& caret) override;
    void StopTextInput(NativeWindow window) override;

    void SetClipboardText(const std::string& utf8) override;
    std::string GetClipboardText() override;

    void SetDisplayLostHandler(DisplayLostHandler handler) override { m_displayLost = handler; }

    // How the last present reached the server, for tests: through shared memory or not.
    bool LastPresentShared() const { return m_lastPresentShared; }

private:
    enum Atom : std::size_t {
        kWmProtocols, kWmDeleteWindow, kWmState, kWmChangeState, kUtf8String, kNetWmName, kNetWmIcon,
        kNetWmWindowType, kNetWmWindowTypeNormal, kNetWmWindowTypeDialog, kNetWmWindowTypePopupMenu,
        kNetWmState, kNetWmStateModal, kNetWmStateMaximizedVert, kNetWmStateMaximizedHorz,
        kNetWmStateSkipTaskbar, kNetActiveWindow, kNetWorkarea, kNetCurrentDesktop, kMotifWmHints, kClipboard,
        kTargets, kSelectionProperty, kNetWmPid, kAtomCount
    };

    struct NativeInfo {
        WindowDesc desc;
        bool mapped = false;    // asked to be shown
        bool viewable = false;  // on screen, as the server last said
        bool minimized = false;
        bool maximized = false;
        bool startIconic = false;  // asked to be minimised before it was first shown
        std::int64_t mapRetryAt = 0;  // when to ask again to show it, 0 for never
        int mapRetries = 0;
        xcb_window_t parent = 0;  // the window manager's frame, or the root
        int x = 0, y = 0, width = 1, height = 1;
        std::vector<xcb_atom_t> states;  // _NET_WM_STATE as set before the window is first mapped
    };

    XcbBackend(xcb_connection_t* connection, xcb_screen_t* screen);
    // Sends SIGTERM, SIGINT and SIGHUP (unless it is ignored) to the loop as a quit, waking it
    // through `wakeFd`; -1 gives them back their default.
    bool InternAtoms();
    NativeInfo* Find(NativeWindow window);
    xcb_atom_t A(Atom atom) const { return m_atoms[atom]; }

    void SetProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, std::uint8_t format,
                     std::uint32_t count, const void* data);
    // A client message for the window manager, about `window`.
    void SendToWindowManager(xcb_window_t window, xcb_atom_t type, std::array<std::uint32_t, 5> data);
    void SendNetWmState(xcb_window_t window, bool add, xcb_atom_t first, xcb_atom_t second);
    void ChangeState(xcb_window_t window, NativeInfo& info, bool add, xcb_atom_t first, xcb_atom_t second);
    void ActivateByWindowManager(xcb_window_t window);
    xcb_cursor_t CursorFor(CursorShape shape);
    // Asks again to show the windows due for it; how long until the next is due, -1 for none.
    std::int64_t RetryMaps(std::int64_t nowMs);

    // Events: what the server sent, read once a turn, translated into the backend's.
    xcb_generic_event_t* NextRaw();
    void Stash(xcb_generic_event_t* raw);
    void Translate(const xcb_generic_event_t* raw);
    void TranslateKey(const xcb_key_press_event_t& key, bool press);
    void TranslateConfigure(const xcb_configure_notify_event_t& configure, bool synthetic);
    void TranslateProperty(const xcb_property_notify_event_t& property);
    void TranslateFocus(const xcb_focus_in_event_t& focus, bool gained);
    void AnswerSelectionRequest(const xcb_selection_request_event_t& request);
    void ClipboardCleared(const xcb_selection_clear_event_t& clear);
    void Queue(Event event) { m_pending.push_back(std::move(event)); }
    // Ends the program when the connection has broken.
    void CheckConnection();

    // Presenting.
    bool PresentShared(xcb_window_t window, const Pixels& surface, const std::vector<RECT>& rects,
                       std::size_t bytes);
    void PresentPlain(xcb_window_t window, const Pixels& surface, const RECT& r);
    bool EnsureSegment(std::size_t bytes);
    void ReleaseSegment();
    void WaitForSegment();

    xcb_window_t ClipboardWindow();

    SteadyClock m_clock;
    xcb_connection_t* m_connection = nullptr;
    xcb_screen_t* m_screen = nullptr;
    std::string m_displayName;
    std::string m_wmClass;
    std::string m_hostName;
    std::array<xcb_atom_t, kAtomCount> m_atoms{};
    std::map<NativeWindow, NativeInfo> m_windows;
    xcb_gcontext_t m_gc = 0;
    Keyboard m_keyboard;
    int m_screenNumber = 0;
    bool m_inputMethodSought = false;
    std::unique_ptr<InputMethod> m_inputMethod;  // while the user runs one

    std::deque<xcb_generic_event_t*> m_raw;  // read while waiting for something else
    std::deque<Event> m_pending;             // translated, not yet taken
    bool m_mayRead = true;                   // the connection has not been read this turn
    bool m_quietAfterWait = false;           // the last wait ended with nothing to read
    std::int64_t m_quietSince = 0;
    FocusLossGrace m_focusGrace;
    Watches m_watches;
    xcb_timestamp_t m_lastTime = XCB_CURRENT_TIME;
    xcb_timestamp_t m_inputTime = XCB_CURRENT_TIME;  // of the last key or button event
    NativeWindow m_pointerWindow = 0;  // where the pointer's last event went
    NativeWindow m_focusWanted = 0;    // to be given the focus once the server shows it
    NativeWindow m_focusWindow = 0;    // the window the server last gave the focus
    bool m_grabbed = false;

    // MIT-SHM: one segment, as large as the largest present that went through it.
    bool m_shmTried = false;
    bool m_shmUsable = false;
    std::uint8_t m_shmCompletion = 0;  // the completion event's type
    int m_shmId = -1;
    void* m_shmAddress = nullptr;
    std::size_t m_shmSize = 0;
    std::uint32_t m_shmSegment = 0;
    bool m_shmBusy = false;  // the server may still be reading the segment
    bool m_lastPresentShared = false;
    int m_largePresents = 0;
    std::size_t m_maxRequestBytes = 0;
    // Rows of a rectangle narrower than its surface, gathered for one request; kept from one
    // present to the next, so that a timer's small repaint allocates and clears nothing.
    std::vector<std::uint32_t> m_rows;

    std::uint32_t m_cursorFont = 0;
    std::array<xcb_cursor_t, static_cast<std::size_t>(CursorShape::Hand) + 1> m_cursors{};
    CursorShape m_cursor = CursorShape::Arrow;

    xcb_window_t m_clipboardWindow = 0;
    std::string m_clipboardText;
    bool m_clipboardOwned = false;
    xcb_timestamp_t m_clipboardSince = XCB_CURRENT_TIME;  // when it was taken last

    std::optional<QuitSignals> m_quitSignals;  // caught once the connection is made
    DisplayLostHandler m_displayLost = nullptr;
    bool m_quitAfterFirstFrame = false;
    bool m_firstFrameShown = false;
    bool m_quitPending = false;
};

}  // namespace backend::x11
