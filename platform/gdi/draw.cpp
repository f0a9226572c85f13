// Rectangles and pixels.
#include <algorithm>

#include "gdi/dc.h"
#include "gdi/raster.h"

using gdi::Canvas;
using gdi::DCFrom;
using gdi::DeviceContext;
using gdi::PixelOp;

int FillRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    DeviceContext* d = DCFrom(dc);
    const gdi::Brush* b = gdi::ResolveBrush(brush);
    if (!d || !rect || !b)
        return 0;
    // The rectangle is not put in order: a reversed one paints nothing, as on the platform.
    if (!b->hollow) {
        // A hollow brush skips the painting but still counts as success.
        Canvas canvas(*d);
        canvas.Fill(d->ToSurface(*rect), PixelOp::Set(gdi::PixelFromColor(b->color)));
    }
    return 1;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    DeviceContext* d = DCFrom(dc);
    const gdi::Brush* b = gdi::ResolveBrush(brush);
    if (!d || !rect || !b)
        return 0;
    RECT r = d->ToSurface(*rect);
    // An empty rectangle must stop here: with top equal to bottom, the strip from top to top + 1
    // would still paint a row.
    if (b->hollow || gdi::RectIsEmpty(r))
        return 1;
    Canvas canvas(*d);
    PixelOp op = PixelOp::Set(gdi::PixelFromColor(b->color));
    // The top and bottom strips take the corners and the sides run between them. For (0, 0, 4, 3)
    // these are rows 0 and 2 in full, then row 1 at x 0 and 3.
    canvas.Fill(RECT{r.left, r.top, r.right, r.top + 1}, op);
    canvas.Fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, op);
    canvas.Fill(RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, op);
    canvas.Fill(RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, op);
    return 1;
}

BOOL InvertRect(HDC dc, const RECT* rect)
{
    DeviceContext* d = DCFrom(dc);
    if (!d || !rect)
        return FALSE;
    Canvas canvas(*d);
    // Flips all 24 colour bits, so a second call brings the old pixels back.
    canvas.Fill(d->ToSurface(*rect), PixelOp::Xor(0xffffff));
    return TRUE;
}

// Also serves StretchBlt and BitBlt for the operations that need no source.
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop)
{
    DeviceContext* d = DCFrom(dc);
    if (!d)
        return FALSE;
    const gdi::Brush& brush = d->CurrentBrush();
    PixelOp op;
    switch (rop) {
    case PATCOPY:
        if (brush.hollow)
            return TRUE;
        op = PixelOp::Set(gdi::PixelFromColor(brush.color));
        break;
    case PATINVERT:
        if (brush.hollow)
            return TRUE;
        op = PixelOp::Xor(gdi::PixelFromColor(brush.color));
        break;
    case DSTINVERT: op = PixelOp::Xor(0xffffff); break;
    case BLACKNESS: op = PixelOp::Set(0); break;
    case WHITENESS: op = PixelOp::Set(0xffffff); break;
    default: return FALSE;
    }
    Canvas canvas(*d);
    // Unlike FillRect, negative extents paint: x 10 with width -4 covers pixels 6 to 9.
    canvas.Fill(d->ToSurface(gdi::NormalizedRect(x, y, x + width, y + height)), op);
    return TRUE;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color)
{
    DeviceContext* d = DCFrom(dc);
    if (!d)
        return CLR_INVALID;
    POINT p = d->ToSurface(POINT{x, y});
    Canvas canvas(*d);
    // A point outside the canvas is left alone and reported as CLR_INVALID.
    if (!canvas.Contains(p.x, p.y))
        return CLR_INVALID;
    canvas.Pixel(p.x, p.y, PixelOp::Set(gdi::PixelFromColor(color)));
    // This is the colour asked for, not one read back, so a monochrome bitmap may hold another.
    return color & 0xffffff;
}

COLORREF GetPixel(HDC dc, int x, int y)
{
    DeviceContext* d = DCFrom(dc);
    if (!d)
        return CLR_INVALID;
    POINT p = d->ToSurface(POINT{x, y});
    // Nothing is drawn; the canvas serves only to test the point, so what SetPixel cannot reach
    // cannot be read either.
    Canvas canvas(*d);
    if (!canvas.Contains(p.x, p.y))
        return CLR_INVALID;
    return gdi::ColorFromPixel(d->Target().AtPoint(p.x, p.y));
}
