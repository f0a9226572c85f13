// Device contexts: drawing state over a surface.
#pragma once

#include <vector>

#include "gdi/font.h"
#include "gdi/objects.h"
#include "gdi/region.h"
#include "gdi/surface.h"

namespace gdi {

// Everything SaveDC keeps and RestoreDC brings back.
struct DCState {
    POINT viewportOrigin;  // relative to the DC's base origin
    Region clip;           // surface coordinates
    SelectedObject pen;
    SelectedObject brush;
    SelectedObject font;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP | TA_NOUPDATECP;
    POINT current;  // logical
};

class DeviceContext : public GdiObject {
public:
    static constexpr ObjectType kType = ObjectType::DC;
    DeviceContext(Surface* surface, POINT origin, const Region& clip, HWND window);

    Surface& Target() const { return *m_surface; }
    // A memory DC draws on the bitmap selected into it, not on a window.
    bool IsMemory() const { return m_memory; }
    HGDIOBJ Bitmap() const { return m_bitmap.Get(); }
    // Makes the bitmap `handle`, whose pixels are `surface`, the memory DC's target: its
    // bounds become the base clip and the clip. Answers the bitmap selected before.
    HGDIOBJ SelectBitmap(HGDIOBJ handle, Surface* surface);
    HWND Window() const { return m_window; }
    const Region& BaseClip() const { return m_baseClip; }
    DCState& State() { return m_state; }
    const DCState& State() const { return m_state; }

    // Where logical (0, 0) is on the surface.
    POINT Origin() const
    {
        return POINT{m_baseOrigin.x + m_state.viewportOrigin.x, m_baseOrigin.y + m_state.viewportOrigin.y};
    }
    POINT ToSurface(POINT p) const
    {
        POINT o = Origin();
        return POINT{p.x + o.x, p.y + o.y};
    }
    RECT ToSurface(const RECT& r) const
    {
        POINT o = Origin();
        return RECT{r.left + o.x, r.top + o.y, r.right + o.x, r.bottom + o.y};
    }

    int Save();
    bool Restore(int level);

    // The objects in use; a selection that has become stale reads as the default object.
    const Pen& CurrentPen() const;
    const Brush& CurrentBrush() const;
    FontObject& CurrentFont() const;

private:
    Surface* m_surface{nullptr};
    POINT m_baseOrigin;
    Region m_baseClip;
    HWND m_window{nullptr};
    bool m_memory{false};
    SelectedObject m_bitmap;
    DCState m_state;
    std::vector<DCState> m_saved;
};

DeviceContext* DCFrom(HDC dc);

// A rectangle with its corners put in order, so right >= left and bottom >= top.
RECT NormalizedRect(int left, int top, int right, int bottom);

}  // namespace gdi
