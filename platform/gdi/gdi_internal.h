// What the window manager asks of the graphics layer: device contexts over a window's pixels.
#pragma once

#include "gdi/region.h"
#include "gdi/surface.h"
#include "wingdi.h"

namespace gdi {

// A device context drawing onto `surface`. Logical (0, 0) is the surface point `origin`;
// nothing is drawn outside `clip`, given in surface coordinates. `window` is what
// WindowFromDC answers.
HDC CreateSurfaceDC(Surface* surface, POINT origin, const Region& clip, HWND window);
void DestroySurfaceDC(HDC dc);
HWND WindowOfDC(HDC dc);

// The region behind a region handle, or null for a stale handle.
Region* RegionFromHandle(HRGN region);

// Every object the graphics layer created since start-up is released and every handle
// becomes stale; stock and other shared objects are made anew on demand.
void ResetObjects();

}  // namespace gdi
