// The pixels of a top-level window or of a bitmap: 32-bit 0x00RRGGBB, rows top to bottom, or
// bottom to top in memory for a device-independent bitmap whose rows are stored that way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "wintypes.h"

namespace gdi {

struct Surface {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    bool bottomUp = false;  // row 0 is the last in memory

    void Resize(int w, int h, std::uint32_t fill = 0);
    std::size_t RowStart(int y) const { return static_cast<std::size_t>(bottomUp ? height - 1 - y : y) * width; }
    std::uint32_t* Row(int y) { return pixels.data() + RowStart(y); }
    const std::uint32_t* Row(int y) const { return pixels.data() + RowStart(y); }
    std::uint32_t At(int x, int y) const { return Row(y)[x]; }
};

inline std::uint32_t PixelFromColor(COLORREF c)
{
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (static_cast<std::uint32_t>(GetGValue(c)) << 8) |
           GetBValue(c);
}

inline COLORREF ColorFromPixel(std::uint32_t p) { return RGB((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff); }

// Writes the part `area` of the surface (the whole surface when null) as a PNG file.
bool SavePng(const Surface& surface, const RECT* area, const std::string& path);

}  // namespace gdi
