/*
 * Region functions that work on handles. Each turns its handles into Region objects, reports
 * failure when one does not resolve, and leaves the geometry to Region. Those that return an int
 * classify the resulting region through RegionComplexity, and the painting ones go through
 * PaintRegion, which draws each rectangle on a Canvas built from the DC.
 */
#include "gdi/dc.h"
#include "gdi/gdi_internal.h"
#include "gdi/raster.h"
#include "gdi/region_object.h"

namespace gdi {

int RegionComplexity(const Region& region)
{
    if (region.IsEmpty())
        return NULLREGION;
    // The rectangles are disjoint, so they cover the bounds exactly when their areas add up.
    RECT bounds = region.Bounds();
    // Two stacked rectangles (0, 0, 10, 5) and (0, 5, 10, 10) sum to 100, the area of their
    // bounds, so they still count as SIMPLEREGION. The sums use long long because the area of
    // large coordinates can overflow an int.
    long long area = 0;
    for (const RECT& r : region.Rects())
        area += static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
    long long boundsArea = static_cast<long long>(bounds.right - bounds.left) * (bounds.bottom - bounds.top);
    return area == boundsArea ? SIMPLEREGION : COMPLEXREGION;
}

namespace {

// Paints `region` (logical coordinates) through the DC's clip.
bool PaintRegion(HDC dc, HRGN region, PixelOp op)
{
    DeviceContext* d = DCFrom(dc);
    Region* r = RegionFromHandle(region);
    if (!d || !r)
        return false;
    Canvas canvas(*d);
    for (const RECT& part : r->Rects())
        canvas.Fill(d->ToSurface(part), op);
    return true;
}

}  // namespace

}  // namespace gdi

using gdi::Region;
using gdi::RegionFromHandle;

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    auto object = std::make_unique<gdi::RegionObject>();
    // Add ignores an empty rectangle, so the object then holds an empty region.
    object->region.Add(gdi::NormalizedRect(left, top, right, bottom));
    return gdi::AddTyped<HRGN>(std::move(object));
}

HRGN CreateRectRgnIndirect(const RECT* rect)
{
    if (!rect)
        return nullptr;
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode)
{
    Region* target = RegionFromHandle(dest);
    Region* first = RegionFromHandle(a);
    if (!target || !first)
        return ERROR;
    // RGN_COPY does not look at `b`, so it need not be a valid handle.
    Region* second = mode == RGN_COPY ? nullptr : RegionFromHandle(b);
    if (mode != RGN_COPY && !second)
        return ERROR;
    // Computed aside, since the destination may be one of the sources.
    Region result = *first;
    switch (mode) {
    case RGN_COPY: break;
    case RGN_AND: result.IntersectWith(*second); break;
    case RGN_OR: result.Add(*second); break;
    case RGN_DIFF: result.Subtract(*second); break;
    // The pixels in exactly one source: with columns 0 to 10 and 5 to 15 the result is 0 to 5 and
    // 10 to 15. `other` is a copy, so the second source is not altered.
    case RGN_XOR: {
        Region other = *second;
        other.Subtract(*first);
        result.Subtract(*second);
        result.Add(other);
        break;
    }
    // Leaving here keeps the destination as it was.
    default: return ERROR;
    }
    *target = std::move(result);
    return gdi::RegionComplexity(*target);
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom)
{
    Region* r = RegionFromHandle(region);
    if (!r)
        return FALSE;
    // Without the clear, Add would join the new rectangle to the old region.
    r->Clear();
    r->Add(gdi::NormalizedRect(left, top, right, bottom));
    return TRUE;
}

int GetRgnBox(HRGN region, LPRECT rect)
{
    Region* r = RegionFromHandle(region);
    if (!r || !rect)
        return ERROR;
    *rect = r->Bounds();
    return gdi::RegionComplexity(*r);
}

BOOL PtInRegion(HRGN region, int x, int y)
{
    Region* r = RegionFromHandle(region);
    return r && r->Contains(x, y) ? TRUE : FALSE;
}

int OffsetRgn(HRGN region, int dx, int dy)
{
    Region* r = RegionFromHandle(region);
    if (!r)
        return ERROR;
    r->Offset(dx, dy);
    return gdi::RegionComplexity(*r);
}

BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush)
{
    const gdi::Brush* b = gdi::ResolveBrush(brush);
    if (!b)
        return FALSE;
    // A hollow brush paints nothing, yet both handles must still resolve for success.
    if (b->hollow)
        return gdi::DCFrom(dc) && RegionFromHandle(region) ? TRUE : FALSE;
    return gdi::PaintRegion(dc, region, gdi::PixelOp::Set(gdi::PixelFromColor(b->color))) ? TRUE : FALSE;
}

// The mask flips the three colour bytes and leaves the top one, so a second call restores the
// pixels.
BOOL InvertRgn(HDC dc, HRGN region) { return gdi::PaintRegion(dc, region, gdi::PixelOp::Xor(0xffffff)) ? TRUE : FALSE; }
