// The backend on a real display, through SDL2: one SDL window per native window, drawn
// through SDL's window surface (no GPU), events from SDL's queue.
#pragma once

#include <SDL2/SDL.h>
#include <signal.h>

struct wl_display;

#include <array>
#include <map>

#include "backend/backend.h"
#include "backend/focus_grace.h"
#include "backend/steady_clock.h"
#include "backend/watches.h"

namespace backend {

class SdlBackend : public Backend {
public:
    // SDL's video subsystem must be initialised; the backend quits it when destroyed.
    SdlBackend();
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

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

    // SDL reads keys through the input method from the start; a window asking for text input
    // only tells it where the caret is.
    void StartTextInput(NativeWindow window, const RECT& caret) override;
    void StopTextInput(NativeWindow window) override;

    void SetClipboardText(const std::string& utf8) override;
    std::string GetClipboardText() override;

    void SetDisplayLostHandler(DisplayLostHandler handler) override;

private:
    // WaitEvent while watches are kept.
    void WaitWatching(std::int64_t timeoutMs);
    struct NativeInfo {
        SDL_Window* window = nullptr;
        bool popup = false;
    };

    SDL_Window* Find(NativeWindow window) const;
    // Ends the program when SDL's Wayland connection has broken: a compositor that refuses a
    // request closes it, and SDL goes on as if nothing had happened.
    void CheckWaylandConnection();

    SteadyClock m_clock;
    std::string m_wmClass;
    std::map<NativeWindow, NativeInfo> m_windows;
    std::array<SDL_Cursor*, static_cast<std::size_t>(CursorShape::Hand) + 1> m_cursors{};
    CursorShape m_cursor{CursorShape::Arrow};
    // Start-up measurements end the program once its first frame is on screen.
    bool m_quitAfterFirstFrame{false};
    bool m_firstFrameShown{false};
    bool m_quitPending{false};
    // The window an input method is composing in: the text that comes next is what it composed.
    NativeWindow m_composing{0};
    NativeWindow m_justFocused{0};  // the window whose focus gain came last, while nothing else has
    FocusLossGrace m_focusGrace;
    Watches m_watches;
    std::int64_t m_watchServedAt = -1;  // when a watch was last served
    bool m_onWayland{false};
    wl_display* m_wayland{nullptr};  // SDL's connection, when it runs on Wayland
    DisplayLostHandler m_displayLost{nullptr};
    bool m_hangupCaught{false};
    struct sigaction m_hangupBefore {};  // given back to SIGHUP when the backend goes
};

}  // namespace backend
