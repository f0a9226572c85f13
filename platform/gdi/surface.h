// The pixels of a top-level window or of a bitmap: 32-bit 0x00RRGGBB, rows top to bottom, or
// bottom to top in memory for a device-independent bitmap whose rows are stored that way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "wintypes.h"

namespace gdi {

// `width` and `height` are in the window system's pixels. A top-level window's surface on a
// screen of more pixels has `scale` (above 1) of its own pixels along each axis for each of
// those, so that text and icons are drawn at the screen's resolution; `pixels`, `Row` and `At`
// are in its own pixels. Bitmaps are always at scale 1.
struct Surface {
    int width = 0;
    int height = 0;
    int scale = 1;
    std::vector<std::uint32_t> pixels;
    bool bottomUp = false;  // row 0 is the last in memory

    void Resize(int w, int h, std::uint32_t fill = 0);
    int PixelWidth() const { return width * scale; }
    int PixelHeight() const { return height * scale; }
    std::size_t RowStart(int y) const
    {
        return static_cast<std::size_t>(bottomUp ? PixelHeight() - 1 - y : y) * PixelWidth();
    }
    std::uint32_t* Row(int y) { return pixels.data() + RowStart(y); }
    const std::uint32_t* Row(int y) const { return pixels.data() + RowStart(y); }
    std::uint32_t At(int x, int y) const { return Row(y)[x]; }
    // The pixel at the window system's point (x, y): the top left of its block.
    std::uint32_t AtPoint(int x, int y) const { return At(x * scale, y * scale); }
};

inline std::uint32_t PixelFromColor(COLORREF c)
{
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (static_cast<std::uint32_t>(GetGValue(c)) << 8) |
           GetBValue(c);
}

inline COLORREF ColorFromPixel(std::uint32_t p) { return RGB((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff); }

// Writes the part `area` of the surface (the whole surface when null) as a PNG file, at the
// surface's own resolution.
bool SavePng(const Surface& surface, const RECT* area, const std::string& path);

}  // namespace gdi
