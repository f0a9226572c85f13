// Pen strokes and filled shapes, in surface coordinates.
#pragma once

#include <vector>

#include "gdi/objects.h"
#include "gdi/raster.h"

namespace gdi {

// A pen in use: styled pens keep their place in the dash pattern from one segment to the next.
struct Stroke {
    int style = PS_SOLID;
    int width = 1;
    std::uint32_t color = 0;
    std::uint32_t gapColor = 0;  // the background colour, for the gaps of a styled pen
    bool fillGaps = false;       // background mode OPAQUE
    int patternPos = 0;
};

Stroke StrokeFor(const Pen& pen, COLORREF bkColor, int bkMode);

// The line from `a` to `b`; the end point itself is drawn only when `includeEnd` is set.
void StrokeLine(Canvas& canvas, POINT a, POINT b, Stroke& stroke, bool includeEnd);

// A shape given as one run of pixels per row, from row `top` down.
struct RowRun {
    int x0 = 0;  // first pixel
    int x1 = 0;  // one past the last
};

// Paints the rows of a shape: a band `penWidth` pixels wide along its boundary with
// `outline`, the rest with `fill`; either may be null to leave it untouched.
void PaintShape(Canvas& canvas, int top, const std::vector<RowRun>& rows, int penWidth, const PixelOp* outline,
                const PixelOp* fill);

// The rows of the ellipse inscribed in `box`: every pixel whose centre lies inside.
std::vector<RowRun> EllipseRows(const RECT& box);

// Fills a closed polygon by the alternate rule: a pixel is inside when its centre is.
void FillPolygon(Canvas& canvas, const std::vector<POINT>& points, PixelOp op);

}  // namespace gdi
