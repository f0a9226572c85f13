/*
 * Draws fills, single pixels and blended blocks onto a surface, cutting everything to a list of
 * clip rectangles. The constructor and Restrict prepare that list in the window system's pixels,
 * each of which is a square of `scale` by `scale` surface pixels. Fill, Span and Pixel take
 * coordinates in the window system's pixels, while Blend and BlendColour take the surface's own,
 * so glyphs and images can use the full resolution.
 */
#include "gdi/raster.h"

#include <algorithm>

#include "gdi/dc.h"

namespace gdi {

Canvas::Canvas(const DeviceContext& dc) : Canvas(dc.Target(), dc.State().clip) {}

Canvas::Canvas(Surface& surface, const Region& clip) : m_surface(surface)
{
    // The surface may have shrunk since the clip was set, so its bounds always apply.
    RECT bounds{0, 0, surface.width, surface.height};
    m_rects.reserve(clip.Rects().size());
    for (const RECT& r : clip.Rects()) {
        RECT part = RectIntersection(r, bounds);
        if (!RectIsEmpty(part)) {
            m_rects.push_back(part);
            m_bounds = RectUnion(m_bounds, part);
        }
    }
}

// This can only narrow the clip, as dropped rectangles are not kept anywhere. When nothing is left
// the bounds are all zero and Contains is false everywhere.
void Canvas::Restrict(const RECT& rect)
{
    std::vector<RECT> kept;
    RECT bounds{};
    for (const RECT& r : m_rects) {
        RECT part = RectIntersection(r, rect);
        if (!RectIsEmpty(part)) {
            kept.push_back(part);
            bounds = RectUnion(bounds, part);
        }
    }
    m_rects.swap(kept);
    m_bounds = bounds;
}

bool Canvas::Contains(int x, int y) const
{
    // The bounding box rejects most distant points without a walk through the list. Right and
    // bottom edges are outside, as in all rectangles here.
    if (x < m_bounds.left || x >= m_bounds.right || y < m_bounds.top || y >= m_bounds.bottom)
        return false;
    return std::any_of(m_rects.begin(), m_rects.end(),
                       [&](const RECT& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; });
}

void Canvas::Fill(const RECT& rect, PixelOp op)
{
    ForEachPixelPart(rect, [&](const RECT& part) {
        int width = part.right - part.left;
        for (int y = part.top; y < part.bottom; ++y) {
            std::uint32_t* row = m_surface.Row(y) + part.left;
            if (op.kind == PixelOp::Kind::Set) {
                std::fill_n(row, width, op.value);
            } else {
                // A second XOR restores the pixel, so this depends on the parts not overlapping.
                for (int i = 0; i < width; ++i)
                    row[i] ^= op.value;
            }
        }
    });
}

void Canvas::Span(int y, int x0, int x1, PixelOp op)
{
    if (x1 > x0)
        Fill(RECT{x0, y, x1, y + 1}, op);
}

void Canvas::Pixel(int x, int y, PixelOp op)
{
    if (!Contains(x, y))
        return;
    // At scale 2 the pixel (3, 5) covers columns 6 and 7 of rows 10 and 11.
    const int s = m_surface.scale;
    for (int k = 0; k < s; ++k) {
        std::uint32_t* row = m_surface.Row(y * s + k) + x * s;
        for (int j = 0; j < s; ++j)
            op.Apply(row[j]);
    }
}

template <typename Fn> void Canvas::ForEachBlockSpan(int x, int y, int width, int height, Fn&& fn)
{
    const int s = m_surface.scale;
    RECT block{x, y, x + width, y + height};
    // The window system's pixels that the block touches, then the block's part of each.
    RECT touched{FloorDiv(block.left, s), FloorDiv(block.top, s), CeilDiv(block.right, s), CeilDiv(block.bottom, s)};
    ForEachPixelPart(touched, [&](const RECT& pixels) {
        RECT part = RectIntersection(pixels, block);
        if (RectIsEmpty(part))
            return;
        // Row and column are passed relative to the block, so the callback finds its source data
        // even when clipping removed the top or left.
        for (int py = part.top; py < part.bottom; ++py)
            fn(py - y, part.left - x, m_surface.Row(py) + part.left, part.right - part.left);
    });
}

void Canvas::Blend(int x, int y, int width, int height, const std::uint8_t* coverage, int stride, std::uint32_t color)
{
    ForEachBlockSpan(x, y, width, height, [&](int row, int column, std::uint32_t* dst, int count) {
        const std::uint8_t* src = coverage + static_cast<std::ptrdiff_t>(row) * stride + column;
        for (int i = 0; i < count; ++i)
            if (src[i] != 0)
                dst[i] = BlendPixel(dst[i], color, src[i]);
    });
}

void Canvas::BlendColour(int x, int y, int width, int height, const std::uint32_t* pixels, int stride)
{
    ForEachBlockSpan(x, y, width, height, [&](int row, int column, std::uint32_t* dst, int count) {
        const std::uint32_t* src = pixels + static_cast<std::ptrdiff_t>(row) * stride + column;
        for (int i = 0; i < count; ++i) {
            // The source colour is added as it stands, so it must already be multiplied by its
            // alpha. White at alpha 128 is 128 per channel; over 255 it gives 128 + (255 * 127 +
            // 127) / 255 = 255.
            unsigned keep = 255 - (src[i] >> 24);
            if (keep == 255)
                continue;
            std::uint32_t out = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
                unsigned v = ((src[i] >> shift) & 0xff) + (((dst[i] >> shift) & 0xff) * keep + 127) / 255;
                // The cap stops a channel brighter than its alpha from spilling into the next one.
                out |= std::min(v, 255u) << shift;
            }
            dst[i] = out;
        }
    });
}

}  // namespace gdi
