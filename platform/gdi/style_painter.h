// The style painter: every three-dimensional bevel and standard control part is drawn here,
// in system colours chosen by role, so controls hold no colours of their own.
#pragma once

#include "wingdi.h"

namespace gdi {

// Fills `rect` (logical coordinates) with the system colour `role` (COLOR_*).
void FillWithRole(HDC dc, const RECT& rect, int role);
// Fills `rect` with the checkered mix of two roles, as scroll bar tracks and checked push
// buttons show. The checks line up with the surface, so neighbouring fills join seamlessly.
void FillDithered(HDC dc, const RECT& rect, int roleA, int roleB);

}  // namespace gdi
