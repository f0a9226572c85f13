// A backend with no native windows: input and time come from its caller.
#pragma once

#include <deque>
#include <functional>
#include <map>

#include "backend/backend.h"
#include "backend/watches.h"
#include "gdi/surface.h"

namespace backend {

class ManualClock : public Clock {
public:
    std::int64_t NowMs() const override { return m_now; }
    void Advance(std::int64_t ms) { m_now += ms; }

private:
    std::int64_t m_now = 1000;
};

class HeadlessBackend : public Backend {
public:
    struct NativeState {
        WindowDesc desc;
        bool visible = false;
        bool modal = false;
        std::string title;
        int iconWidth = 0;
        std::vector<RECT> presented;  // every rectangle presented, in order
        gdi::Surface shown;           // what a screen would show
    };

    ManualClock& Time() { return m_clock; }
    // Queues input as a keyboard and a mouse deliver it. `event.mods` names the modifier keys
    // held at that moment: where they differ from those held so far, their presses and
    // releases are queued first, each a key event of its own. A pointer event is stamped, when
    // it is taken, with the modifier state of that moment, as a device's state would be read;
    // input queued in one go thus shows the state at the end of the batch.
    void Push(const Event& event);
    bool HasEvents() const { return !m_events.empty(); }
    // Called when a loop waits with nothing to do: it may push input or advance time. The
    // wait never blocks, so the hook is what decides when a loop has waited in vain.
    void SetIdleHook(std::function<bool()> hook) { m_idleHook = std::move(hook); }
    const NativeState* State(NativeWindow window) const;
    NativeWindow LastCreated() const { return m_nextId - 1; }
    // The native window given the keyboard focus last, and how many times one was.
    NativeWindow Focused() const { return m_focused; }
    int FocusCount() const { return m_focusCount; }
    DisplayLostHandler DisplayLost() const { return m_displayLost; }

    Clock& GetClock() override { return m_clock; }
    // The work area: all of a 1280 x 1024 screen, unless a test gives it panels.
    RECT ScreenRect() override { return m_workArea; }
    void SetWorkArea(RECT area) { m_workArea = area; }
    NativeWindow CreateNativeWindow(const WindowDesc& desc) override;
    void DestroyNativeWindow(NativeWindow window) override;
    void SetTitle(NativeWindow window, const std::string& utf8) override;
    void SetIcon(NativeWindow window, const std::uint32_t* argb, int width, int height) override;
    void Show(NativeWindow window, bool visible) override;
    void SetBounds(NativeWindow window, int x, int y, int width, int height) override;
    void Raise(NativeWindow) override {}
    void Focus(NativeWindow window) override;
    void SetModal(NativeWindow window, bool modal) override;
    void Minimize(NativeWindow) override {}
    void Maximize(NativeWindow) override {}
    void Restore(NativeWindow) override {}
    bool Present(NativeWindow window, const Pixels& surface, const std::vector<RECT>& dirty) override;
    void Pump() override {}
    bool PollEvent(Event& event) override;
    void WaitEvent(std::int64_t timeoutMs) override;
    void AddWatch(Watch& watch) override { m_watches.Add(watch); }
    void RemoveWatch(Watch& watch) override { m_watches.Remove(watch); }
    unsigned ModifierState() override { return m_mods; }
    void SetModifierState(unsigned mods) { m_mods = mods; }
    void CaptureMouse(bool) override {}
    void SetCursor(CursorShape shape) override { m_cursor = shape; }
    CursorShape Cursor() const { return m_cursor; }
    // An input method for tests: its compositions and commits are pushed as events; it keeps
    // what the window system told it, the window typed into (0 for none) and its caret.
    void StartTextInput(NativeWindow window, const RECT& caret) override;
    void StopTextInput(NativeWindow window) override;
    NativeWindow TextInputWindow() const { return m_textInput; }
    RECT TextInputCaret() const { return m_textInputCaret; }
    int TextInputStops() const { return m_textInputStops; }

    void SetClipboardText(const std::string& utf8) override { m_clipboard = utf8; }
    std::string GetClipboardText() override { return m_clipboard; }
    void SetDisplayLostHandler(DisplayLostHandler handler) override { m_displayLost = handler; }

protected:
    Watches m_watches;

private:
    ManualClock m_clock;
    RECT m_workArea{0, 0, 1280, 1024};
    std::deque<Event> m_events;
    std::function<bool()> m_idleHook;

protected:
    std::map<NativeWindow, NativeState> m_windows;
    NativeWindow m_nextId = 1;
    unsigned m_mods = 0;
    unsigned m_held = 0;  // the modifier keys whose presses were queued last
    CursorShape m_cursor = CursorShape::Arrow;
    std::string m_clipboard;
    NativeWindow m_focused = 0;
    NativeWindow m_textInput = 0;
    RECT m_textInputCaret{};
    int m_textInputStops = 0;
    int m_focusCount = 0;
    DisplayLostHandler m_displayLost = nullptr;
};

}  // namespace backend
