// Window geometry helpers shared inside the window manager.
#pragma once

#include "user/state.h"

namespace user {

// The client area's top left in the parent's client coordinates (screen for top-level windows).
POINT ClientOriginInParent(const Window* w);
// The widths of the non-client edges that a window's styles ask for.
RECT NonClientInsets(const Window* w);
// The deepest enabled, visible window under a screen point, starting below `top`, and the
// hit-test code it gave.
Window* HitTest(Window* top, POINT screen, int& hit);

inline RECT Offset(RECT r, int dx, int dy)
{
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
    return r;
}

inline bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace user
