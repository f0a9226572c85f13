/*
 * Works out from the caller's clock when the held key repeats next: Press sets the first time,
 * TakeDue moves it on, and Limit shortens a wait to end at it.
 */
#include "backend/wayland/key_repeat.h"

#include <algorithm>

namespace backend::wayland {

void KeyRepeat::SetTiming(int rate, int delayMs)
{
    m_intervalMs = rate > 0 ? std::max(1, 1000 / rate) : 0;
    m_delayMs = std::max(0, delayMs);
    if (m_intervalMs == 0)
        m_active = false;
}

void KeyRepeat::Press(std::uint32_t keycode, std::int64_t nowMs)
{
    if (m_intervalMs == 0)
        return;
    m_active = true;
    m_key = keycode;
    m_next = nowMs + m_delayMs;
}

void KeyRepeat::Release(std::uint32_t keycode)
{
    if (keycode == m_key)
        m_active = false;
}

bool KeyRepeat::TakeDue(std::int64_t nowMs)
{
    if (!m_active || nowMs < m_next)
        return false;
    // With a 40 ms interval and a repeat due at 1000, a call at 1010 sets 1040; one at 1200 finds
    // 1040 past and sets 1240.
    m_next += m_intervalMs;
    if (m_next <= nowMs)
        m_next = nowMs + m_intervalMs;
    return true;
}

std::int64_t KeyRepeat::Limit(std::int64_t timeoutMs, std::int64_t nowMs) const
{
    if (!m_active)
        return timeoutMs;
    std::int64_t untilRepeat = std::max<std::int64_t>(0, m_next - nowMs);
    return timeoutMs < 0 ? untilRepeat : std::min(timeoutMs, untilRepeat);
}

}  // namespace backend::wayland
