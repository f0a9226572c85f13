/*
 * Creates device contexts over a surface and serves the calls that read or change their drawing
 * state. DC handles are resolved through DCFrom, and one that resolves to nothing gives the call's
 * failure value, such as 0, FALSE, null or CLR_INVALID. Clips are held in surface coordinates, so
 * logical rectangles and regions are shifted by Origin() on the way in and GetClipBox shifts back.
 * The base clip is the widest area SelectClipRgn can bring back, while IntersectClipRect and
 * ExcludeClipRect only narrow the current clip. Save and Restore keep whole copies of the state on
 * a stack.
 */
#include "gdi/dc.h"

#include <algorithm>
#include <utility>

#include "gdi/bitmap.h"
#include "gdi/gdi_internal.h"
#include "gdi/region_object.h"

namespace gdi {

namespace {

// Falls back to a stock object when `selected` no longer names a live T. The stock lookup is
// dereferenced unchecked, so `stockIndex` must name a stock object of that same type.
template <typename T> const T& StockOr(HGDIOBJ selected, int stockIndex)
{
    if (const T* object = ObjectFrom<T>(selected))
        return *object;
    return *ObjectFrom<T>(GetStockObject(stockIndex));
}

// Without a surface the bounds are empty, so a clip built from them lets nothing through.
RECT SurfaceBounds(const Surface* surface) { return surface ? RECT{0, 0, surface->width, surface->height} : RECT{}; }

}  // namespace

RECT NormalizedRect(int left, int top, int right, int bottom)
{
    return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

DeviceContext::DeviceContext(Surface* surface, POINT origin, const Region& clip, HWND window)
    : GdiObject(kType), m_surface(surface), m_baseOrigin(origin), m_baseClip(clip), m_window(window)
{
    // Cut to the surface before the copy into m_state, so neither clip reaches past the pixels.
    m_baseClip.IntersectWith(SurfaceBounds(surface));
    m_state.clip = m_baseClip;
    m_state.pen.Reset(GetStockObject(BLACK_PEN));
    m_state.brush.Reset(GetStockObject(WHITE_BRUSH));
    m_state.font.Reset(GetStockObject(SYSTEM_FONT));
}

// From the first call on, the DC counts as a memory DC; nothing here turns m_memory off again.
HGDIOBJ DeviceContext::SelectBitmap(HGDIOBJ handle, Surface* surface)
{
    HGDIOBJ previous = m_bitmap.Get();
    m_memory = true;
    m_bitmap.Reset(handle);
    m_surface = surface;
    // Both clips are rebuilt from the new bitmap's bounds, since a clip made for the previous one
    // may not fit its size.
    m_baseClip = Region(SurfaceBounds(surface));
    m_state.clip = m_baseClip;
    return previous;
}

// The answer is the stack depth after the push, so levels count from 1 and 0 stays free for
// SaveDC's failure.
int DeviceContext::Save()
{
    m_saved.push_back(m_state);
    return static_cast<int>(m_saved.size());
}

bool DeviceContext::Restore(int level)
{
    int depth = static_cast<int>(m_saved.size());
    // Negative levels count back from the latest save: with three saved, -1 becomes 3 and -3
    // becomes 1.
    if (level < 0)
        level = depth + level + 1;
    // Level 0 is refused, and so is one too far back: -4 with three saved also comes to 0.
    if (level < 1 || level > depth)
        return false;
    m_state = m_saved[static_cast<std::size_t>(level - 1)];
    // The restored level goes too, along with those above it: restoring level 1 of three empties
    // the stack.
    m_saved.resize(static_cast<std::size_t>(level - 1));
    return true;
}

const Pen& DeviceContext::CurrentPen() const { return StockOr<Pen>(m_state.pen.Get(), BLACK_PEN); }
const Brush& DeviceContext::CurrentBrush() const { return StockOr<Brush>(m_state.brush.Get(), WHITE_BRUSH); }

// Repeats the fallback of StockOr because that one returns a const reference, while callers need a
// font they can realize.
FontObject& DeviceContext::CurrentFont() const
{
    if (FontObject* font = ObjectFrom<FontObject>(m_state.font.Get()))
        return *font;
    return *ObjectFrom<FontObject>(GetStockObject(SYSTEM_FONT));
}

DeviceContext* DCFrom(HDC dc) { return ObjectFrom<DeviceContext>(dc); }

// A null surface is refused because Target() dereferences it unchecked. The DC passes into the
// handle table's ownership, but `surface` is only borrowed and must outlive it.
HDC CreateSurfaceDC(Surface* surface, POINT origin, const Region& clip, HWND window)
{
    if (surface == nullptr)
        return nullptr;
    return AddTyped<HDC>(std::make_unique<DeviceContext>(surface, origin, clip, window));
}

// Removes the handle only if it still resolves to a DC; a stale one is ignored.
void DestroySurfaceDC(HDC dc)
{
    if (DCFrom(dc) != nullptr)
        RemoveObject(dc);
}

HWND WindowOfDC(HDC dc)
{
    DeviceContext* d = DCFrom(dc);
    return d ? d->Window() : nullptr;
}

// The pointer leads into the region object itself, so it holds only while that object lives, and a
// write through it changes the caller's region.
Region* RegionFromHandle(HRGN region)
{
    RegionObject* object = ObjectFrom<RegionObject>(region);
    return object ? &object->region : nullptr;
}

}  // namespace gdi

using gdi::DCFrom;
using gdi::DeviceContext;

int SaveDC(HDC dc)
{
    DeviceContext* d = DCFrom(dc);
    return d ? d->Save() : 0;
}

BOOL RestoreDC(HDC dc, int savedDC)
{
    DeviceContext* d = DCFrom(dc);
    return d && d->Restore(savedDC) ? TRUE : FALSE;
}

COLORREF SetTextColor(HDC dc, COLORREF color)
{
    DeviceContext* d = DCFrom(dc);
    if (!d)
        return CLR_INVALID;
    // Keeping just the low 24 bits means a stored colour can never equal CLR_INVALID.
    return std::exchange(d->State().textColor, color & 0xffffff);
}

COLORREF GetTextColor(HDC dc)
{
    DeviceContext* d = DCFrom(dc);
    return d ? d->State().textColor : CLR_INVALID;
}

COLORREF SetBkColor(HDC dc, COLORREF color)
{
    DeviceContext* d = DCFrom(dc);
    if (!d)
        return CLR_INVALID;
    return std::exchange(d->State().bkColor, color & 0xffffff);
}

COLORREF GetBkColor(HDC dc)
{
    DeviceContext* d = DCFrom(dc);
    return d ? d->State().bkColor : CLR_INVALID;
}

int SetBkMode(HDC dc, int mode)
{
    DeviceContext* d = DCFrom(dc);
    // An unknown mode leaves the old one in force. 0 is neither TRANSPARENT nor OPAQUE, so it
    // cannot be mistaken for a previous mode.
    if (!d || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    return std::exchange(d->State().bkMode, mode);
}

int GetBkMode(HDC dc)
{
    DeviceContext* d = DCFrom(dc);
    return d ? d->State().bkMode : 0;
}

UINT SetTextAlign(HDC dc, UINT align)
{
    DeviceContext* d = DCFrom(dc);
    if (!d)
        return GDI_ERROR;
    // TA_CENTER contains the TA_RIGHT bit and TA_BASELINE the TA_BOTTOM bit, so this mask keeps
    // every horizontal and vertical choice and drops other flags.
    return std::exchange(d->State().textAlign, align & (TA_UPDATECP | TA_CENTER | TA_BASELINE));
}

UINT GetTextAlign(HDC dc)
{
    DeviceContext* d = DCFrom(dc);
    return d ? d->State().textAlign : GDI_ERROR;
}

BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT old)
{
    DeviceContext* d = DCFrom(dc);
    if (!d)
        return FALSE;
    if (old)
        *old = d->State().viewportOrigin;
    // The clip stays where it is on the surface; only its logical coordinates, as GetClipBox tells
    // them, change.
    d->State().viewportOrigin = POINT{x, y};
    return TRUE;
}

BOOL GetViewportOrgEx(HDC dc, LPPOINT origin)
{
    DeviceContext* d = DCFrom(dc);
    if (!d || !origin)
        return FALSE;
    *origin = d->State().viewportOrigin;
    return TRUE;
}

BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT old)
{
    DeviceContext* d = DCFrom(dc);
    if (!d)
        return FALSE;
    POINT& origin = d->State().viewportOrigin;
    if (old)
        *old = origin;
    origin.x += dx;
    origin.y += dy;
    return TRUE;
}

int GetClipBox(HDC dc, LPRECT rect)
{
    DeviceContext* d = DCFrom(dc);
    if (!d || !rect)
        return ERROR;
    const gdi::Region& clip = d->State().clip;
    // An empty box is answered as all zeros rather than shifted. Otherwise a left edge at 30 with
    // the origin at 20 reads as 10.
    RECT box = clip.Bounds();
    POINT o = d->Origin();
    *rect = gdi::RectIsEmpty(box) ? RECT{} : RECT{box.left - o.x, box.top - o.y, box.right - o.x, box.bottom - o.y};
    return gdi::RegionComplexity(clip);
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom)
{
    DeviceContext* d = DCFrom(dc);
    if (!d)
        return ERROR;
    gdi::Region& clip = d->State().clip;
    clip.IntersectWith(d->ToSurface(gdi::NormalizedRect(left, top, right, bottom)));
    return gdi::RegionComplexity(clip);
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom)
{
    DeviceContext* d = DCFrom(dc);
    if (!d)
        return ERROR;
    gdi::Region& clip = d->State().clip;
    clip.Subtract(d->ToSurface(gdi::NormalizedRect(left, top, right, bottom)));
    return gdi::RegionComplexity(clip);
}

int SelectClipRgn(HDC dc, HRGN region)
{
    DeviceContext* d = DCFrom(dc);
    if (!d)
        return ERROR;
    // Starts from the base clip, not the current one, so earlier narrowing is forgotten and a null
    // region restores the full area.
    gdi::Region clip = d->BaseClip();
    if (region != nullptr) {
        gdi::Region* r = gdi::RegionFromHandle(region);
        if (!r)
            return ERROR;
        // A copy is shifted, so the caller's region keeps its logical coordinates and can be
        // selected again.
        gdi::Region wanted = *r;
        POINT o = d->Origin();
        wanted.Offset(o.x, o.y);
        clip.IntersectWith(wanted);
    }
    d->State().clip = std::move(clip);
    return gdi::RegionComplexity(d->State().clip);
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    DeviceContext* d = DCFrom(dc);
    gdi::GdiObject* found = gdi::FindObject(object, gdi::ObjectType::Any);
    if (!d || !found)
        return nullptr;
    gdi::DCState& state = d->State();
    gdi::SelectedObject* slot = nullptr;
    switch (found->Type()) {
    case gdi::ObjectType::Pen: slot = &state.pen; break;
    case gdi::ObjectType::Brush: slot = &state.brush; break;
    case gdi::ObjectType::Font: slot = &state.font; break;
    // A bitmap changes the DC's target and clips, not just a slot in the state, so it goes its own
    // way.
    case gdi::ObjectType::Bitmap: return gdi::SelectBitmapInto(*d, object);
    // A region is copied into the clip rather than held, so the result is its complexity cast to a
    // handle, not a previous object.
    case gdi::ObjectType::Region: {
        int complexity = SelectClipRgn(dc, static_cast<HRGN>(object));
        return reinterpret_cast<HGDIOBJ>(static_cast<std::uintptr_t>(complexity));
    }
    default: return nullptr;
    }
    HGDIOBJ previous = slot->Get();
    slot->Reset(object);
    return previous;
}

// Answers the handle in the slot, without the stock fallback that CurrentPen and CurrentBrush
// apply.
HGDIOBJ GetCurrentObject(HDC dc, UINT type)
{
    DeviceContext* d = DCFrom(dc);
    if (!d)
        return nullptr;
    switch (type) {
    case OBJ_PEN: return d->State().pen.Get();
    case OBJ_BRUSH: return d->State().brush.Get();
    case OBJ_FONT: return d->State().font.Get();
    case OBJ_BITMAP: return d->Bitmap();
    default: return nullptr;
    }
}
