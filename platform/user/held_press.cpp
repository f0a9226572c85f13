/*
 * Keeps the capture and the repeat timer in step; End clears the held flag before releasing, so
 * LostTo is false during the WM_CAPTURECHANGED that follows.
 */
#include "user/held_press.h"

namespace user {

void HeldPress::Capture()
{
    m_held = true;
    m_repeats = false;
    SetCapture(m_host);
}

void HeldPress::Repeat()
{
    m_repeats = true;
    m_repeat.Start(m_host);
}

bool HeldPress::Tick()
{
    if (!m_repeats) {
        m_repeat.Stop();
        return false;
    }
    m_repeat.Tick();
    return true;
}

void HeldPress::End()
{
    m_held = false;
    m_repeats = false;
    m_repeat.Stop();
    if (GetCapture() == m_host)
        ReleaseCapture();
}

}  // namespace user
