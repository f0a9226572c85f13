/*
 * Keeps which buffers the compositor holds and which rectangles each has missed. A present asks
 * Writable for a buffer, copies what Stale lists and its own rectangles, and reports them to
 * Drawn, which adds them to the other buffer's list and to the damage. Committed then hands the
 * buffer over until Released.
 */
#include "backend/wayland/buffer_swap.h"

#include <algorithm>

namespace backend::wayland {

void BufferSwap::Reset(int width, int height)
{
    m_held.fill(false);
    for (std::vector<RECT>& stale : m_stale)
        stale.assign(1, RECT{0, 0, width, height});
    m_drawn = -1;
    m_damage.clear();
}

int BufferSwap::Writable() const
{
    if (m_drawn >= 0)
        return m_drawn;
    for (int i = 0; i < kBuffers; ++i)
        if (!m_held[static_cast<std::size_t>(i)])
            return i;
    return -1;
}

void BufferSwap::Add(std::vector<RECT>& list, const RECT& r)
{
    if (r.left >= r.right || r.top >= r.bottom)
        return;
    list.push_back(r);
    if (list.size() <= kMaxRects)
        return;
    // The seventeenth rectangle folds the list into one: {0,0,2,2} and {8,8,9,9} alone would need
    // {0,0,9,9}, more to copy than changed, but the list stays short.
    RECT around = list.front();
    for (const RECT& each : list)
        around = RECT{std::min(around.left, each.left), std::min(around.top, each.top),
                      std::max(around.right, each.right), std::max(around.bottom, each.bottom)};
    list.assign(1, around);
}

void BufferSwap::Drawn(int buffer, const std::vector<RECT>& rects)
{
    m_drawn = buffer;
    m_stale[static_cast<std::size_t>(buffer)].clear();
    for (const RECT& r : rects) {
        Add(m_damage, r);
        for (int other = 0; other < kBuffers; ++other)
            if (other != buffer)
                Add(m_stale[static_cast<std::size_t>(other)], r);
    }
}

void BufferSwap::Committed()
{
    if (m_drawn < 0)
        return;
    m_held[static_cast<std::size_t>(m_drawn)] = true;
    m_drawn = -1;
    m_damage.clear();
}

void BufferSwap::Released(int buffer) { m_held[static_cast<std::size_t>(buffer)] = false; }

}  // namespace backend::wayland
