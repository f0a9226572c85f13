// Bitmaps: pixels that a memory device context draws on and that BitBlt copies from.
#pragma once

#include "gdi/objects.h"
#include "gdi/surface.h"

namespace gdi {

struct BitmapObject : GdiObject {
    static constexpr ObjectType kType = ObjectType::Bitmap;
    BitmapObject(int width, int height, bool mono) : GdiObject(kType), monochrome(mono)
    {
        surface.Resize(width, height, 0);
    }
    // A monochrome bitmap keeps black (0) and white (0xFFFFFF) pixels; whatever else is drawn
    // on it reads as white.
    bool monochrome = false;
    bool dibSection = false;  // its pixels are the bits CreateDIBSection handed out
    Surface surface;
};

// The pixels of the bitmap behind `bitmap`, or null for a stale handle.
Surface* BitmapSurface(HBITMAP bitmap);
bool IsMonochrome(HBITMAP bitmap);

class DeviceContext;
// SelectObject of a bitmap: only into a memory DC, and only into one at a time.
HGDIOBJ SelectBitmapInto(DeviceContext& dc, HGDIOBJ bitmap);
// What GetObject tells of a bitmap.
BITMAP BitmapInfo(const BitmapObject& bitmap);

}  // namespace gdi
