/*
 * Drives a held press with one timer id: Start arms the first delay, and the first Tick replaces
 * it with the repeat interval.
 */
#include "user/press_repeat.h"

namespace user {

void PressRepeat::Start(HWND host)
{
    m_host = host;
    m_repeating = false;
    SetTimer(host, m_timer, m_delays.firstMs, nullptr);
}

void PressRepeat::Tick()
{
    if (m_repeating || m_host == nullptr)
        return;
    m_repeating = true;
    SetTimer(m_host, m_timer, m_delays.repeatMs, nullptr);
}

void PressRepeat::Stop()
{
    if (m_host != nullptr)
        KillTimer(m_host, m_timer);
}

}  // namespace user
