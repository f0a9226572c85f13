/*
 * Keeps native windows as records in memory, so that a program can run without a display and its
 * output can be looked at afterwards. Present copies the dirty pixels into the window's record.
 * Input comes in through Push, which adds the modifier key events that must precede it, and leaves
 * in order through PollEvent. Calls for an unknown window change no window record.
 */
#include "backend/headless/headless.h"

#include <algorithm>

#include "winuser.h"

namespace backend {

// Null for an unknown window. The pointer refers into m_windows, so it must not be used after the
// window is destroyed.
const HeadlessBackend::NativeState* HeadlessBackend::State(NativeWindow window) const
{
    auto it = m_windows.find(window);
    return it == m_windows.end() ? nullptr : &it->second;
}

NativeWindow HeadlessBackend::CreateNativeWindow(const WindowDesc& desc)
{
    NativeWindow id = m_nextId++;
    NativeState& state = m_windows[id];
    state.desc = desc;
    state.title = desc.title;
    state.shown.Resize(desc.width, desc.height);
    return id;
}

void HeadlessBackend::DestroyNativeWindow(NativeWindow window) { m_windows.erase(window); }

void HeadlessBackend::SetTitle(NativeWindow window, const std::string& utf8)
{
    if (auto it = m_windows.find(window); it != m_windows.end())
        it->second.title = utf8;
}

void HeadlessBackend::SetIcon(NativeWindow window, const std::uint32_t*, int width, int)
{
    if (auto it = m_windows.find(window); it != m_windows.end())
        it->second.iconWidth = width;
}

void HeadlessBackend::Show(NativeWindow window, bool visible)
{
    if (auto it = m_windows.find(window); it != m_windows.end())
        it->second.visible = visible;
}

void HeadlessBackend::Focus(NativeWindow window)
{
    // As the interface asks, a hidden window does not get the focus, and the count stays as it
    // was.
    if (auto it = m_windows.find(window); it != m_windows.end() && it->second.visible) {
        m_focused = window;
        ++m_focusCount;
    }
}

void HeadlessBackend::StartTextInput(NativeWindow window, const RECT& caret)
{
    m_textInput = window;
    m_textInputCaret = caret;
}

void HeadlessBackend::StopTextInput(NativeWindow window)
{
    // A stop for a window that does not have the text input is ignored and not counted.
    if (m_textInput != window)
        return;
    m_textInput = 0;
    ++m_textInputStops;
}

void HeadlessBackend::SetModal(NativeWindow window, bool modal)
{
    if (auto it = m_windows.find(window); it != m_windows.end())
        it->second.modal = modal;
}

void HeadlessBackend::SetBounds(NativeWindow window, int x, int y, int width, int height)
{
    if (auto it = m_windows.find(window); it != m_windows.end()) {
        NativeState& state = it->second;
        state.desc.x = x;
        state.desc.y = y;
        // A mere move keeps the pixels shown so far.
        if (state.desc.width != width || state.desc.height != height) {
            state.desc.width = width;
            state.desc.height = height;
            state.shown.Resize(width, height);
        }
    }
}

bool HeadlessBackend::Present(NativeWindow window, const Pixels& surface, const std::vector<RECT>& dirty)
{
    auto it = m_windows.find(window);
    if (it == m_windows.end())
        return false;
    NativeState& state = it->second;
    // The surface decides the size of the copy, even where it differs from the bounds last set.
    if (state.shown.width != surface.width || state.shown.height != surface.height)
        state.shown.Resize(surface.width, surface.height);
    for (const RECT& r : dirty) {
        // Recorded as given, before clipping, and for hidden windows too.
        state.presented.push_back(r);
        // Clipped to the surface: on one 16 wide, a rectangle from -5 to 20 copies columns 0 to
        // 15.
        int left = std::max<int>(0, r.left), right = std::min<int>(surface.width, r.right);
        int top = std::max<int>(0, r.top), bottom = std::min<int>(surface.height, r.bottom);
        for (int y = top; y < bottom; ++y)
            std::copy(surface.data + y * surface.width + left, surface.data + y * surface.width + right,
                      state.shown.Row(y) + left);
    }
    return state.visible;
}

void HeadlessBackend::Push(const Event& event)
{
    // For key, text and mouse events, Push compares event.mods with m_held and first queues the
    // key changes that lead from one to the other. A click with kModCtrl while nothing is held is
    // thus preceded by a KeyDown of VK_CONTROL.
    bool keyEvent = event.type == EventType::KeyDown || event.type == EventType::KeyUp;
    if (keyEvent || event.type == EventType::Text || event.type == EventType::MouseMove || event.type == EventType::MouseDown ||
        event.type == EventType::MouseUp || event.type == EventType::MouseWheel) {
        constexpr std::pair<unsigned, int> kModifierKeys[] = {
            {kModShift, VK_SHIFT}, {kModCtrl, VK_CONTROL}, {kModAlt, VK_MENU}};
        // Keys let go first, then those pressed, as fingers move.
        for (bool press : {false, true}) {
            for (auto [bit, vk] : kModifierKeys) {
                bool wanted = (event.mods & bit) != 0;
                // Skips keys that belong to the other pass, keys already in the wanted state, and
                // the key the event itself is about, which would otherwise be told twice.
                if (wanted != press || ((m_held & bit) != 0) == wanted || (keyEvent && event.virtualKey == vk))
                    continue;
                m_held ^= bit;
                Event key;
                key.type = press ? EventType::KeyDown : EventType::KeyUp;
                key.window = event.window;
                key.virtualKey = vk;
                // Shift, Ctrl and Alt show the state just after this one change, and the lock bits
                // come from the event. Going from Shift to Ctrl gives a KeyUp with neither, then a
                // KeyDown with Ctrl.
                key.mods = (event.mods & ~(kModShift | kModCtrl | kModAlt)) | m_held;
                m_events.push_back(key);
            }
        }
        // Takes in the event's own modifier key, which the loop left out.
        m_held = event.mods & (kModShift | kModCtrl | kModAlt);
    }
    m_events.push_back(event);
}

bool HeadlessBackend::PollEvent(Event& event)
{
    if (m_events.empty())
        return false;
    event = m_events.front();
    m_events.pop_front();
    switch (event.type) {
    case EventType::MouseMove:
    case EventType::MouseDown:
    case EventType::MouseUp:
    case EventType::MouseWheel:
        // Mouse events get the modifiers as they are at the time of polling, in place of those
        // given to Push.
        event.mods = m_mods;
        break;
    default:
        break;
    }
    return true;
}

void HeadlessBackend::WaitEvent(std::int64_t)
{
    // The wait never blocks: a watch is served only when it is ready or due already.
    if (!m_watches.Empty()) {
        std::vector<pollfd> fds;
        // A limit of 0 and the zero time-out of poll keep this from sleeping.
        m_watches.Prepare(fds, 0, m_clock.NowMs());
        poll(fds.data(), fds.size(), 0);
        m_watches.Serve(fds, m_clock.NowMs());
    }
    // The hook runs after the watches, and only if the queue is still empty.
    if (m_events.empty() && m_idleHook)
        m_idleHook();
}

}  // namespace backend
