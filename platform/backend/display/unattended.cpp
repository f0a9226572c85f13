/*
 * Adds real time and an optional early end to the headless backend. Present arms a pending quit,
 * PollEvent hands it out, and WaitEvent does not sleep while it is pending.
 */
#include "backend/display/unattended.h"

#include <poll.h>

#include <algorithm>
#include <climits>

#include "backend/environment.h"

namespace backend {

UnattendedBackend::UnattendedBackend() : m_quitAfterFirstFrame(ExitAfterFirstFrame()) {}

bool UnattendedBackend::Present(NativeWindow window, const Pixels& surface, const std::vector<RECT>& dirty)
{
    bool shown = HeadlessBackend::Present(window, surface, dirty);
    const NativeState* state = State(window);
    if (m_quitAfterFirstFrame && state != nullptr && state->visible) {
        // Cleared so that the quit is sent once; frames of a hidden window do not count.
        m_quitAfterFirstFrame = false;
        m_quitPending = true;
    }
    return shown;
}

bool UnattendedBackend::PollEvent(Event& event)
{
    // The quit goes ahead of events already queued.
    if (m_quitPending) {
        m_quitPending = false;
        event = Event{};
        event.type = EventType::Quit;
        return true;
    }
    return HeadlessBackend::PollEvent(event);
}

void UnattendedBackend::WaitEvent(std::int64_t timeoutMs)
{
    // No input comes: the wait lasts until the next timer is due.
    if (m_quitPending || HasEvents())
        return;
    std::vector<pollfd> fds;
    timeoutMs = m_watches.Prepare(fds, timeoutMs, m_clock.NowMs());
    // poll takes an int, so a longer wait is cut to INT_MAX.
    poll(fds.data(), fds.size(), timeoutMs < 0 ? -1 : static_cast<int>(std::min<std::int64_t>(timeoutMs, INT_MAX)));
    m_watches.Serve(fds, m_clock.NowMs());
}

}  // namespace backend
