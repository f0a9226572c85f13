// A window manager may take the focus away for a moment while it settles which window has it,
// as openbox does when an owned window closes, and give it straight back: a loss is told only
// once the focus has stayed away for a while, so that an edit field in the window does not lose
// its keyboard in between. Both backends on a real display pass their events through this.
#pragma once

#include <algorithm>
#include <optional>
#include <utility>

#include "backend/backend.h"

namespace backend {

class FocusLossGrace {
public:
    // How long the focus may be away before the window system hears that it went.
    static constexpr std::int64_t kGraceMs = 150;

    // Takes the next event in order; false when it is held back. A second loss while one is
    // held gives out the first, and a gain forgets the held one.
    bool Pass(Event& event, std::int64_t nowMs)
    {
        if (event.type == EventType::FocusLost) {
            std::optional<Event> earlier = std::exchange(m_held, event);
            m_until = nowMs + kGraceMs;
            if (!earlier)
                return false;
            event = *earlier;
        } else if (event.type == EventType::FocusGained) {
            m_held.reset();
        }
        return true;
    }

    // The held loss, once its time has come.
    bool TakeDue(Event& event, std::int64_t nowMs)
    {
        if (!m_held || nowMs < m_until)
            return false;
        event = *m_held;
        m_held.reset();
        return true;
    }

    // A wait's time-out, shortened so that the wait ends when the held loss is due.
    std::int64_t Limit(std::int64_t timeoutMs, std::int64_t nowMs) const
    {
        if (!m_held)
            return timeoutMs;
        std::int64_t untilLoss = std::max<std::int64_t>(0, m_until - nowMs);
        return timeoutMs < 0 ? untilLoss : std::min(timeoutMs, untilLoss);
    }

private:
    std::optional<Event> m_held;
    std::int64_t m_until = 0;
};

}  // namespace backend
