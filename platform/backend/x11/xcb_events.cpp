// The loop's side of the X11 backend: reading the connection once a turn, sleeping in poll() on
// it, and turning the server's events into the backend's.
#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <climits>
#include <cstdio>
#include <algorithm>
#include <cstdlib>

#include "backend/x11/xcb_backend.h"

namespace backend::x11 {
namespace {

constexpr std::uint8_t kEventMask = 0x7F;  // the type of an event, without the synthetic bit
constexpr std::uint8_t kWheelUp = 4, kWheelDown = 5;
constexpr std::uint32_t kIconicState = 3;
// How long a loop that has not waited may go on without reading after a wait that found nothing.
constexpr std::int64_t kQuietReadMs = 10;

MouseButton ButtonOf(std::uint8_t button)
{
    switch (button) {
    case 1: return MouseButton::Left;
    case 2: return MouseButton::Middle;
    case 3: return MouseButton::Right;
    default: return MouseButton::None;
    }
}

}  // namespace

// A wait that ended with nothing to read leaves nothing to read for the turns that follow it at
// once (the timer's message, the paints it brings); the connection is read again after the next
// wait, or once the loop has gone on for a while without waiting.
void XcbBackend::Pump()
{
    m_mayRead = !m_quietAfterWait || m_clock.NowMs() - m_quietSince >= kQuietReadMs;
}

// What was stashed while waiting for something else comes first, then what the connection has
// queued; the connection itself is read once a turn, when both are empty.
xcb_generic_event_t* XcbBackend::NextRaw()
{
    if (!m_raw.empty()) {
        xcb_generic_event_t* raw = m_raw.front();
        m_raw.pop_front();
        return raw;
    }
    if (xcb_generic_event_t* raw = xcb_poll_for_queued_event(m_connection))
        return raw;
    if (!m_mayRead)
        return nullptr;
    m_mayRead = false;
    m_quietAfterWait = false;
    xcb_generic_event_t* raw = xcb_poll_for_event(m_connection);
    if (raw == nullptr)
        CheckConnection();
    return raw;
}

void XcbBackend::Stash(xcb_generic_event_t* raw)
{
    if (m_shmUsable && (raw->response_type & kEventMask) == m_shmCompletion) {
        m_shmBusy = false;
        std::free(raw);
        return;
    }
    m_raw.push_back(raw);
}

bool XcbBackend::PollEvent(Event& event)
{
    if (!m_quitPending && m_quitSignals && m_quitSignals->Take())
        m_quitPending = true;
    if (m_quitPending) {
        m_quitPending = false;
        event = Event{};
        event.type = EventType::Quit;
        return true;
    }
    for (;;) {
        while (!m_pending.empty()) {
            event = std::move(m_pending.front());
            m_pending.pop_front();
            // Events still queued for a window that is gone have no one to go to.
            if (m_windows.count(event.window) == 0)
                continue;
            if (m_focusGrace.Pass(event, m_clock.NowMs()))
                return true;
        }
        xcb_generic_event_t* raw = NextRaw();
        if (raw == nullptr)
            break;
        if (m_inputMethod == nullptr || !m_inputMethod->Filter(raw))
            Translate(raw);
        std::free(raw);
    }
    return m_focusGrace.TakeDue(event, m_clock.NowMs()) && m_windows.count(event.window) != 0;
}

void XcbBackend::WaitEvent(std::int64_t timeoutMs)
{
    if (m_quitPending || QuitSignals::Pending() || !m_pending.empty() || !m_raw.empty())
        return;
    std::int64_t now = m_clock.NowMs();
    if (std::int64_t retry = RetryMaps(now); retry >= 0)
        timeoutMs = timeoutMs < 0 ? retry : std::min(timeoutMs, retry);
    // Sending reads too: what the server sent meanwhile goes into the connection's queue and is
    // no longer on the socket, so the queue is looked at only once all is sent, and a wait on the
    // socket begins only when it is empty.
    if (xcb_flush(m_connection) <= 0)
        CheckConnection();
    if (xcb_generic_event_t* raw = xcb_poll_for_queued_event(m_connection)) {
        Stash(raw);
        return;
    }
    timeoutMs = m_focusGrace.Limit(timeoutMs, now);
    std::vector<pollfd> fds = {{xcb_get_file_descriptor(m_connection), POLLIN, 0}, {m_quitSignals ? m_quitSignals->WakeFd() : -1, POLLIN, 0}};
    timeoutMs = m_watches.Prepare(fds, timeoutMs, now);
    int result = poll(fds.data(), fds.size(),
                      timeoutMs < 0 ? -1 : static_cast<int>(std::min<std::int64_t>(timeoutMs, INT_MAX)));
    if (result > 0 && (fds[0].revents & (POLLERR | POLLHUP)) != 0) {
        // Reading what the server sent before it went shows the loss to the connection.
        xcb_generic_event_t* raw = xcb_poll_for_event(m_connection);
        if (raw != nullptr)
            Stash(raw);
        CheckConnection();
    }
    m_mayRead = true;
    m_quietAfterWait = result == 0;
    m_quietSince = m_clock.NowMs();
    m_watches.Serve(fds, m_quietSince);
}

void XcbBackend::Translate(const xcb_generic_event_t* raw)
{
    std::uint8_t type = raw->response_type & kEventMask;
    if (type == 0) {
        const auto* error = reinterpret_cast<const xcb_generic_error_t*>(raw);
        // A window gone before a request reached it, or a focus given as the window manager hid
        // the window, is no reason to say anything.
        if (error->error_code == XCB_WINDOW || error->major_code == XCB_SET_INPUT_FOCUS)
            return;
        std::fprintf(stderr, "the display refused a request (error %d; request %d.%d)\n", error->error_code,
                     error->major_code, error->minor_code);
        return;
    }
    if (m_shmUsable && type == m_shmCompletion) {
        m_shmBusy = false;
        return;
    }
    Event e;
    switch (type) {
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE: {
        const auto& key = *reinterpret_cast<const xcb_key_press_event_t*>(raw);
        m_lastTime = m_inputTime = key.time;
        // Keys the input method does not use come back to TranslateKey through it, in order.
        if (m_inputMethod == nullptr || !m_inputMethod->Forward(key))
            TranslateKey(key, type == XCB_KEY_PRESS);
        return;
    }
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE: {
        const auto& button = *reinterpret_cast<const xcb_button_press_event_t*>(raw);
        m_lastTime = m_inputTime = button.time;
        m_pointerWindow = button.event;
        e.window = button.event;
        e.x = button.event_x;
        e.y = button.event_y;
        if (button.detail == kWheelUp || button.detail == kWheelDown) {
            if (type == XCB_BUTTON_PRESS) {
                e.type = EventType::MouseWheel;
                e.wheel = button.detail == kWheelUp ? 1 : -1;
                Queue(e);
            }
            return;
        }
        e.type = type == XCB_BUTTON_PRESS ? EventType::MouseDown : EventType::MouseUp;
        e.button = ButtonOf(button.detail);
        if (e.button != MouseButton::None)
            Queue(e);
        return;
    }
    case XCB_MOTION_NOTIFY: {
        const auto& motion = *reinterpret_cast<const xcb_motion_notify_event_t*>(raw);
        m_pointerWindow = motion.event;
        e.type = EventType::MouseMove;
        e.window = motion.event;
        e.x = motion.event_x;
        e.y = motion.event_y;
        Queue(e);
        return;
    }
    case XCB_EXPOSE: {
        const auto& expose = *reinterpret_cast<const xcb_expose_event_t*>(raw);
        if (expose.count == 0) {
            e.type = EventType::Exposed;
            e.window = expose.window;
            Queue(e);
        }
        return;
    }
    case XCB_CONFIGURE_NOTIFY:
        TranslateConfigure(*reinterpret_cast<const xcb_configure_notify_event_t*>(raw), (raw->response_type & 0x80) != 0);
        return;
    case XCB_REPARENT_NOTIFY: {
        const auto& reparent = *reinterpret_cast<const xcb_reparent_notify_event_t*>(raw);
        if (NativeInfo* info = Find(reparent.window))
            info->parent = reparent.parent;
        return;
    }
    case XCB_MAP_NOTIFY: {
        const auto& map = *reinterpret_cast<const xcb_map_notify_event_t*>(raw);
        NativeInfo* info = Find(map.window);
        if (info == nullptr)
            return;
        info->viewable = true;
        info->mapRetryAt = 0;
        if (m_focusWanted == map.window && info->mapped) {
            m_focusWanted = 0;
            xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_PARENT, map.window, XCB_CURRENT_TIME);
        }
        return;
    }
    case XCB_UNMAP_NOTIFY: {
        const auto& unmap = *reinterpret_cast<const xcb_unmap_notify_event_t*>(raw);
        if (NativeInfo* info = Find(unmap.window))
            info->viewable = false;
        return;
    }
    case XCB_FOCUS_IN:
    case XCB_FOCUS_OUT:
        TranslateFocus(*reinterpret_cast<const xcb_focus_in_event_t*>(raw), type == XCB_FOCUS_IN);
        return;
    case XCB_KEYMAP_NOTIFY: {
        const auto& keymap = *reinterpret_cast<const xcb_keymap_notify_event_t*>(raw);
        // Comes right after the focus arrived, for the window that has it.
        if (m_focusWindow == 0)
            return;
        for (Event& held : m_keyboard.HeldOnFocus(m_connection, keymap.keys, m_focusWindow))
            Queue(std::move(held));
        return;
    }
    case XCB_CLIENT_MESSAGE: {
        const auto& message = *reinterpret_cast<const xcb_client_message_event_t*>(raw);
        if (message.type == A(kWmProtocols) && message.format == 32 && message.data.data32[0] == A(kWmDeleteWindow)) {
            e.type = EventType::CloseRequest;
            e.window = message.window;
            Queue(e);
        }
        return;
    }
    case XCB_PROPERTY_NOTIFY:
        TranslateProperty(*reinterpret_cast<const xcb_property_notify_event_t*>(raw));
        return;
    case XCB_SELECTION_REQUEST:
        AnswerSelectionRequest(*reinterpret_cast<const xcb_selection_request_event_t*>(raw));
        return;
    case XCB_SELECTION_CLEAR:
        ClipboardCleared(*reinterpret_cast<const xcb_selection_clear_event_t*>(raw));
        return;
    case XCB_MAPPING_NOTIFY: {
        const auto& mapping = *reinterpret_cast<const xcb_mapping_notify_event_t*>(raw);
        if (mapping.request != XCB_MAPPING_POINTER)
            m_keyboard.Forget();
        return;
    }
    default:
        m_keyboard.TakeExtensionEvent(m_connection, *raw);
        return;
    }
}

void XcbBackend::TranslateKey(const xcb_key_press_event_t& key, bool press)
{
    Event e;
    std::string text;
    if (m_keyboard.Translate(m_connection, key, press, e, text))
        Queue(e);
    if (!text.empty()) {
        Event typed;
        typed.type = EventType::Text;
        typed.window = key.event;
        typed.text = std::move(text);
        Queue(std::move(typed));
    }
}

void XcbBackend::TranslateConfigure(const xcb_configure_notify_event_t& configure, bool synthetic)
{
    NativeInfo* info = Find(configure.window);
    if (info == nullptr)
        return;
    int x = configure.x, y = configure.y;
    // A window manager's frame places the window within it; the screen position is asked for.
    // Its own (synthetic) notices and those of a window without a frame are already on the screen.
    if (!synthetic && info->parent != m_screen->root) {
        auto cookie = xcb_translate_coordinates(m_connection, configure.window, m_screen->root, 0, 0);
        xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(m_connection, cookie, nullptr);
        CheckConnection();
        if (reply == nullptr)
            return;
        x = reply->dst_x;
        y = reply->dst_y;
        std::free(reply);
    }
    if (configure.width != info->width || configure.height != info->height) {
        info->width = configure.width;
        info->height = configure.height;
        Event e;
        e.type = EventType::Resized;
        e.window = configure.window;
        e.x = info->width;
        e.y = info->height;
        Queue(e);
    }
    if (x != info->x || y != info->y) {
        info->x = x;
        info->y = y;
        Event e;
        e.type = EventType::Moved;
        e.window = configure.window;
        e.x = x;
        e.y = y;
        Queue(e);
    }
}

void XcbBackend::TranslateProperty(const xcb_property_notify_event_t& property)
{
    m_lastTime = property.time;
    NativeInfo* info = Find(property.window);
    if (info == nullptr || property.state != XCB_PROPERTY_NEW_VALUE)
        return;
    bool minimized = info->minimized, maximized = info->maximized;
    if (property.atom == A(kWmState)) {
        auto cookie = xcb_get_property(m_connection, 0, property.window, A(kWmState), A(kWmState), 0, 2);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(m_connection, cookie, nullptr);
        CheckConnection();
        if (reply == nullptr)
            return;
        if (reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
            minimized = *static_cast<const std::uint32_t*>(xcb_get_property_value(reply)) == kIconicState;
        std::free(reply);
    } else if (property.atom == A(kNetWmState)) {
        auto cookie = xcb_get_property(m_connection, 0, property.window, A(kNetWmState), XCB_ATOM_ATOM, 0, 64);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(m_connection, cookie, nullptr);
        CheckConnection();
        if (reply == nullptr)
            return;
        bool vertical = false, horizontal = false;
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        int count = reply->format == 32 ? xcb_get_property_value_length(reply) / 4 : 0;
        for (int i = 0; i < count; ++i) {
            vertical = vertical || atoms[i] == A(kNetWmStateMaximizedVert);
            horizontal = horizontal || atoms[i] == A(kNetWmStateMaximizedHorz);
        }
        maximized = vertical && horizontal;
        std::free(reply);
    } else {
        return;
    }
    Event e;
    e.window = property.window;
    if (minimized && !info->minimized) {
        e.type = EventType::Minimized;
    } else if (!minimized && maximized && (info->minimized || !info->maximized)) {
        e.type = EventType::Maximized;
    } else if (!minimized && !maximized && (info->minimized || info->maximized)) {
        e.type = EventType::Restored;
    } else {
        return;
    }
    info->minimized = minimized;
    info->maximized = maximized;
    Queue(e);
}

void XcbBackend::TranslateFocus(const xcb_focus_in_event_t& focus, bool gained)
{
    // A grab (a global hot key, the window manager's own keys) moves no focus, nor does a change
    // between the window and its own children or the window under the pointer.
    if (focus.mode == XCB_NOTIFY_MODE_GRAB || focus.mode == XCB_NOTIFY_MODE_UNGRAB ||
        focus.detail == XCB_NOTIFY_DETAIL_INFERIOR || focus.detail == XCB_NOTIFY_DETAIL_POINTER)
        return;
    m_focusWindow = gained ? focus.event : 0;
    Event e;
    e.type = gained ? EventType::FocusGained : EventType::FocusLost;
    e.window = focus.event;
    Queue(e);
}

}  // namespace backend::x11
