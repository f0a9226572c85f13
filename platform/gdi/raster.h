// Pixel writing through a clip: every drawing call ends here.
#pragma once

#include <cstdint>
#include <vector>

#include "gdi/region.h"
#include "gdi/surface.h"

namespace gdi {

class DeviceContext;

struct PixelOp {
    enum class Kind : std::uint8_t { Set, Xor };
    Kind kind = Kind::Set;
    std::uint32_t value = 0;

    static PixelOp Set(std::uint32_t pixel) { return PixelOp{Kind::Set, pixel}; }
    static PixelOp Xor(std::uint32_t mask) { return PixelOp{Kind::Xor, mask}; }
    void Apply(std::uint32_t& pixel) const { pixel = kind == Kind::Set ? value : (pixel ^ value); }
};

// `src` over `dst` with opacity `alpha` (0..255), channel by channel.
inline std::uint32_t BlendPixel(std::uint32_t dst, std::uint32_t src, unsigned alpha)
{
    if (alpha >= 255)
        return src;
    if (alpha == 0)
        return dst;
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        int d = static_cast<int>((dst >> shift) & 0xff);
        int s = static_cast<int>((src >> shift) & 0xff);
        int v = d + ((s - d) * static_cast<int>(alpha) + (s > d ? 127 : -127)) / 255;
        out |= static_cast<std::uint32_t>(v) << shift;
    }
    return out;
}

// The visible part of a surface (a DC's clip within the surface's bounds). Coordinates are the
// window system's pixels; on a surface at a scale above 1 each of them is a block of the
// surface's own pixels, and only what draws at that resolution (text, icons) speaks of those.
class Canvas {
public:
    explicit Canvas(const DeviceContext& dc);
    Canvas(Surface& surface, const Region& clip);

    Surface& Target() { return m_surface; }
    int Scale() const { return m_surface.scale; }
    // Further limits drawing to `rect` (surface coordinates).
    void Restrict(const RECT& rect);
    bool IsEmpty() const { return m_rects.empty(); }
    const RECT& Bounds() const { return m_bounds; }
    bool Contains(int x, int y) const;

    void Fill(const RECT& rect, PixelOp op);
    void Span(int y, int x0, int x1, PixelOp op);  // pixels x0 .. x1 - 1 of row y
    void Pixel(int x, int y, PixelOp op);
    // Blends `color` over the block at (x, y) of the surface's own pixels, each pixel by its
    // byte of `coverage`.
    void Blend(int x, int y, int width, int height, const std::uint8_t* coverage, int stride, std::uint32_t color);
    // Lays the block of premultiplied 0xAARRGGBB `pixels` over the surface's own at (x, y).
    void BlendColour(int x, int y, int width, int height, const std::uint32_t* pixels, int stride);

    template <typename Fn> void ForEachPart(const RECT& rect, Fn&& fn) const
    {
        if (rect.right <= m_bounds.left || rect.left >= m_bounds.right || rect.bottom <= m_bounds.top ||
            rect.top >= m_bounds.bottom)
            return;
        for (const RECT& clip : m_rects) {
            RECT part = RectIntersection(rect, clip);
            if (!RectIsEmpty(part))
                fn(part);
        }
    }
    // The same, each visible part of `rect` given in the surface's own pixels.
    template <typename Fn> void ForEachPixelPart(const RECT& rect, Fn&& fn) const
    {
        ForEachPart(rect, [&](const RECT& part) { fn(ScaledRect(part, m_surface.scale)); });
    }
    // Calls fn(x, y, pixel) for each visible pixel of `rect`, (x, y) in the window system's
    // pixels: at a scale above 1, once for each pixel of its block.
    template <typename Fn> void ForEachPixel(const RECT& rect, Fn&& fn)
    {
        const int s = m_surface.scale;
        ForEachPart(rect, [&](const RECT& part) {
            for (int y = part.top; y < part.bottom; ++y) {
                for (int k = 0; k < s; ++k) {
                    std::uint32_t* row = m_surface.Row(y * s + k);
                    for (int x = part.left; x < part.right; ++x)
                        for (int j = 0; j < s; ++j)
                            fn(x, y, row[x * s + j]);
                }
            }
        });
    }

private:
    // Calls fn(row, column, pixels, count) for each visible span of the block at (x, y) of the
    // surface's own pixels: `count` pixels from `pixels`, at `row` and `column` of the block.
    template <typename Fn> void ForEachBlockSpan(int x, int y, int width, int height, Fn&& fn);

    Surface& m_surface;
    std::vector<RECT> m_rects;
    RECT m_bounds{};
};

}  // namespace gdi
