/*
 * Draws bevels, plain and checkered fills and the dotted focus rectangle onto the surface behind a
 * device context. Each public call finds the context from its handle, moves the rectangle into
 * surface coordinates and paints through a Canvas made for that call. A straight bevel is built
 * from the outside in: outer line, inner line, then middle, with the rectangle shrunk after each
 * line so that the next step starts where the last one ended. Colours are picked in two stages,
 * first a COLOR_* role from the flags, then the pixel for that role at the moment of painting.
 */
#include "gdi/style_painter.h"

#include <algorithm>

#include "gdi/dc.h"
#include "gdi/raster.h"
#include "gdi/shapes.h"
#include "winuser.h"

namespace gdi {

namespace {

// A COLORREF keeps red in its low byte and a surface pixel keeps blue there, so the value must be
// converted: RGB(0, 0, 128) is 0x800000 as a COLORREF and 0x000080 as a pixel.
PixelOp RoleInk(int role) { return PixelOp::Set(PixelFromColor(GetSysColor(role))); }

struct EdgeRoles {
    int topLeft = COLOR_BTNFACE;
    int bottomRight = COLOR_BTNFACE;
};

// The two lines of a bevel: the outer one is the silhouette, the inner one the slope.
EdgeRoles OuterRoles(bool raised, UINT flags)
{
    // BF_MONO is tested before BF_FLAT and wins when both are set; with either one the raised
    // state no longer matters.
    if (flags & BF_MONO)
        return {COLOR_WINDOWFRAME, COLOR_WINDOWFRAME};
    if (flags & BF_FLAT)
        return {COLOR_BTNSHADOW, COLOR_BTNSHADOW};
    // BF_SOFT trades the top left roles of the outer and inner lines and leaves the bottom right
    // ones alone, so a change here needs its counterpart in InnerRoles.
    bool soft = (flags & BF_SOFT) != 0;
    if (raised)
        return {soft ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT, COLOR_3DDKSHADOW};
    return {soft ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT};
}

EdgeRoles InnerRoles(bool raised, UINT flags)
{
    if (flags & BF_MONO)
        return {COLOR_WINDOW, COLOR_WINDOW};
    if (flags & BF_FLAT)
        return {COLOR_BTNFACE, COLOR_BTNFACE};
    bool soft = (flags & BF_SOFT) != 0;
    if (raised)
        return {soft ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW};
    return {soft ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW, COLOR_3DLIGHT};
}

int MiddleRole(UINT flags) { return (flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE; }

// One line of a bevel round `r` (surface coordinates). The bottom and right sides take the
// corners they share with the top and left, as on the platform.
void PaintEdgeLine(Canvas& canvas, const RECT& r, UINT flags, const EdgeRoles& roles)
{
    if (RectIsEmpty(r))
        return;
    PixelOp light = RoleInk(roles.topLeft);
    PixelOp dark = RoleInk(roles.bottomRight);
    // The light sides stop one pixel short where a dark side takes the corner. With four sides on
    // a rectangle from 0 to 10, the top covers x 0 to 8 and the right side has x 9; without
    // BF_RIGHT the top runs on to x 9.
    LONG topEnd = (flags & BF_RIGHT) ? r.right - 1 : r.right;
    LONG leftEnd = (flags & BF_BOTTOM) ? r.bottom - 1 : r.bottom;
    if (flags & BF_TOP)
        canvas.Fill(RECT{r.left, r.top, topEnd, r.top + 1}, light);
    if (flags & BF_LEFT)
        canvas.Fill(RECT{r.left, r.top, r.left + 1, leftEnd}, light);
    if (flags & BF_BOTTOM)
        canvas.Fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, dark);
    if (flags & BF_RIGHT)
        canvas.Fill(RECT{r.right - 1, r.top, r.right, r.bottom}, dark);
}

// Moves in just the sides that the flags name, so a side without a line keeps its place. A thin
// rectangle can have nothing left afterwards, which is why later steps test for empty again.
void Deflate(RECT& r, UINT flags)
{
    if (flags & BF_LEFT)
        ++r.left;
    if (flags & BF_TOP)
        ++r.top;
    if (flags & BF_RIGHT)
        --r.right;
    if (flags & BF_BOTTOM)
        --r.bottom;
}

// A diagonal bevel across `r`: "/" lines (ending top right or bottom left) face the shadow,
// "\" lines face the light; each further line lies one pixel nearer the lower corner that
// BF_MIDDLE fills.
void PaintDiagonal(Canvas& canvas, const RECT& r, UINT edge, UINT flags)
{
    if (RectIsEmpty(r))
        return;
    bool rising = ((flags & BF_TOP) && (flags & BF_RIGHT)) || ((flags & BF_BOTTOM) && (flags & BF_LEFT));
    POINT from = rising ? POINT{r.left, r.bottom - 1} : POINT{r.left, r.top};
    POINT to = rising ? POINT{r.right - 1, r.top} : POINT{r.right - 1, r.bottom - 1};
    if (flags & BF_MIDDLE) {
        POINT corner = rising ? POINT{r.right, r.bottom} : POINT{r.left, r.bottom};
        // Filled before the lines are drawn, so that they stay visible on top of it.
        FillPolygon(canvas, {from, POINT{to.x + 1, to.y}, corner}, RoleInk(MiddleRole(flags)));
    }
    // Counts the lines drawn so far, so an inner line on its own lies on the diagonal itself. In a
    // 10 by 10 box a rising bevel runs first from (0, 9) to (9, 0), then from (1, 9) to (9, 1).
    int shift = 0;
    auto line = [&](const EdgeRoles& roles) {
        Stroke stroke;
        stroke.color = PixelFromColor(GetSysColor(rising ? roles.bottomRight : roles.topLeft));
        POINT a{from.x, from.y}, b{to.x, to.y};
        if (rising) {
            a.x += shift;
            b.y += shift;
        } else {
            a.y += shift;
            b.x -= shift;
        }
        StrokeLine(canvas, a, b, stroke, true);
        ++shift;
    };
    if (edge & BDR_OUTER)
        line(OuterRoles((edge & BDR_RAISEDOUTER) != 0, flags));
    if (edge & BDR_INNER)
        line(InnerRoles((edge & BDR_RAISEDINNER) != 0, flags));
}

}  // namespace

void FillWithRole(HDC dc, const RECT& rect, int role)
{
    DeviceContext* d = DCFrom(dc);
    if (!d)
        return;
    Canvas canvas(*d);
    canvas.Fill(d->ToSurface(rect), RoleInk(role));
}

void FillDithered(HDC dc, const RECT& rect, int roleA, int roleB)
{
    DeviceContext* d = DCFrom(dc);
    if (!d)
        return;
    Canvas canvas(*d);
    std::uint32_t a = PixelFromColor(GetSysColor(roleA));
    std::uint32_t b = PixelFromColor(GetSysColor(roleB));
    // An even x + y takes role A and an odd one role B: (4, 4) is A, (5, 4) is B and (5, 5) is A
    // again.
    canvas.ForEachPixel(d->ToSurface(rect), [&](int x, int y, std::uint32_t& pixel) { pixel = ((x + y) & 1) ? b : a; });
}

}  // namespace gdi

BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags)
{
    gdi::DeviceContext* d = gdi::DCFrom(dc);
    if (!d || !rect)
        return FALSE;
    gdi::Canvas canvas(*d);
    RECT r = d->ToSurface(*rect);
    if (flags & BF_DIAGONAL) {
        gdi::PaintDiagonal(canvas, r, edge, flags);
        return TRUE;
    }
    // When both the raised and the sunken bit of a line are given, raised wins.
    if (edge & BDR_OUTER) {
        gdi::PaintEdgeLine(canvas, r, flags, gdi::OuterRoles((edge & BDR_RAISEDOUTER) != 0, flags));
        gdi::Deflate(r, flags);
    }
    if (edge & BDR_INNER) {
        gdi::PaintEdgeLine(canvas, r, flags, gdi::InnerRoles((edge & BDR_RAISEDINNER) != 0, flags));
        gdi::Deflate(r, flags);
    }
    if ((flags & BF_MIDDLE) && !gdi::RectIsEmpty(r))
        canvas.Fill(r, gdi::RoleInk(gdi::MiddleRole(flags)));
    // Hands back the area inside the lines, in the caller's coordinates. A raised outer and inner
    // line on four sides turn (0, 0, 20, 20) into (2, 2, 18, 18).
    if (flags & BF_ADJUST) {
        POINT o = d->Origin();
        *rect = RECT{r.left - o.x, r.top - o.y, r.right - o.x, r.bottom - o.y};
    }
    return TRUE;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect)
{
    gdi::DeviceContext* d = gdi::DCFrom(dc);
    if (!d || !rect)
        return FALSE;
    RECT r = d->ToSurface(*rect);
    if (gdi::RectIsEmpty(r))
        return TRUE;
    gdi::Canvas canvas(*d);
    gdi::PixelOp flip = gdi::PixelOp::Xor(0xffffff);
    // Every other pixel of the border, each visited once, so a second call undoes the first.
    auto dot = [&](LONG x, LONG y) {
        // Counting from the rectangle's own corner means the top left pixel is always a dot,
        // wherever the rectangle lies.
        if (((x - r.left) + (y - r.top)) % 2 == 0)
            canvas.Pixel(x, y, flip);
    };
    for (LONG x = r.left; x < r.right; ++x) {
        dot(x, r.top);
        // In a rectangle one row high the top and bottom are the same row, and flipping a dot
        // twice would erase it. The side loop has the same guard for a single column, and skips
        // the first and last rows because the corners are done here.
        if (r.bottom - 1 > r.top)
            dot(x, r.bottom - 1);
    }
    for (LONG y = r.top + 1; y < r.bottom - 1; ++y) {
        dot(r.left, y);
        if (r.right - 1 > r.left)
            dot(r.right - 1, y);
    }
    return TRUE;
}
