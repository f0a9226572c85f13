// The rule by which a window on Wayland uses its two buffers: a present is drawn into a buffer the
// compositor does not hold (or into the one drawn since the last commit, not yet shown), and a
// buffer is first brought up to date with what changed while it was out of use, so that only the
// changed rectangles are copied and none is drawn twice.
#pragma once

#include <array>
#include <vector>

#include "wintypes.h"

namespace backend::wayland {

class BufferSwap {
public:
    static constexpr int kBuffers = 2;

    // Both buffers new, of `width` by `height` pixels: each must be drawn whole before it is shown.
    void Reset(int width, int height);

    // The buffer the next present goes into: the one drawn and not committed yet, else one the
    // compositor does not hold; -1 while it holds both.
    int Writable() const;
    // What must be copied into `buffer` besides a present's own rectangles: what changed while it
    // was not in use.
    const std::vector<RECT>& Stale(int buffer) const { return m_stale[static_cast<std::size_t>(buffer)]; }
    // `buffer` has been brought up to date and `rects` drawn into it.
    void Drawn(int buffer, const std::vector<RECT>& rects);

    // The drawn buffer waiting to be committed, or -1, and what changed since the last commit.
    int Ready() const { return m_drawn; }
    const std::vector<RECT>& Damage() const { return m_damage; }
    // The ready buffer is committed: the compositor holds it until it releases it.
    void Committed();
    void Released(int buffer);
    bool Held(int buffer) const { return m_held[static_cast<std::size_t>(buffer)]; }

private:
    // A list that grows past this many rectangles becomes the one rectangle around them all.
    static constexpr std::size_t kMaxRects = 16;
    static void Add(std::vector<RECT>& list, const RECT& r);

    std::array<bool, kBuffers> m_held{};
    std::array<std::vector<RECT>, kBuffers> m_stale;
    int m_drawn = -1;
    std::vector<RECT> m_damage;
};

}  // namespace backend::wayland
