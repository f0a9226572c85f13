// Key repeat on Wayland, which sends no repeats: the backend repeats the last key pressed that
// repeats, after the compositor's delay and at its rate, from the loop's own waits. A loop that
// was held up gets one repeat, not all it missed.
#pragma once

#include <cstdint>

namespace backend::wayland {

class KeyRepeat {
public:
    // `rate` repeats a second after `delayMs`; a rate of 0 repeats nothing.
    void SetTiming(int rate, int delayMs);
    void Press(std::uint32_t keycode, std::int64_t nowMs);
    // Ends the repeat when `keycode` is the repeating key.
    void Release(std::uint32_t keycode);
    void Stop() { m_active = false; }

    // Whether a repeat of Key() is due by `nowMs`; it is taken.
    bool TakeDue(std::int64_t nowMs);
    std::uint32_t Key() const { return m_key; }
    // A wait's time-out, shortened so that the wait ends when the next repeat is due.
    std::int64_t Limit(std::int64_t timeoutMs, std::int64_t nowMs) const;

private:
    int m_intervalMs = 40;
    int m_delayMs = 600;
    bool m_active = false;
    std::uint32_t m_key = 0;
    std::int64_t m_next = 0;
};

}  // namespace backend::wayland
