// BitBlt and StretchBlt: source pixels combined with the destination by a raster operation.
#include <vector>

#include "gdi/bitmap.h"
#include "gdi/dc.h"
#include "gdi/raster.h"

namespace gdi {

namespace {

enum class SourceOp { Copy, And, Paint, Invert, Erase, NotCopy };

bool SourceOpOf(DWORD rop, SourceOp& op)
{
    switch (rop) {
    case SRCCOPY: op = SourceOp::Copy; return true;
    case SRCAND: op = SourceOp::And; return true;
    case SRCPAINT: op = SourceOp::Paint; return true;
    case SRCINVERT: op = SourceOp::Invert; return true;
    case SRCERASE: op = SourceOp::Erase; return true;
    case NOTSRCCOPY: op = SourceOp::NotCopy; return true;
    default: return false;
    }
}

bool IsPatternOp(DWORD rop)
{
    return rop == PATCOPY || rop == PATINVERT || rop == DSTINVERT || rop == BLACKNESS || rop == WHITENESS;
}

std::uint32_t Combine(SourceOp op, std::uint32_t dst, std::uint32_t src)
{
    switch (op) {
    case SourceOp::Copy: return src;
    case SourceOp::And: return dst & src;
    case SourceOp::Paint: return dst | src;
    case SourceOp::Invert: return dst ^ src;
    case SourceOp::Erase: return src & (~dst & 0xffffff);
    case SourceOp::NotCopy: return ~src & 0xffffff;
    }
    return src;
}

bool DrawsOnMonochrome(const DeviceContext& dc)
{
    return dc.IsMemory() && IsMonochrome(static_cast<HBITMAP>(dc.Bitmap()));
}

// How a source pixel reads on the destination: monochrome and colour meet through the two
// DCs' text and background colours.
struct Conversion {
    bool fromMono = false;
    bool toMono = false;
    std::uint32_t black = 0;  // a monochrome source's black, on a colour destination
    std::uint32_t white = 0;  // its white
    std::uint32_t sourceBk = 0;

    Conversion(const DeviceContext& dest, const DeviceContext& src)
        : fromMono(DrawsOnMonochrome(src)), toMono(DrawsOnMonochrome(dest)),
          black(PixelFromColor(dest.State().textColor)), white(PixelFromColor(dest.State().bkColor)),
          sourceBk(PixelFromColor(src.State().bkColor))
    {
    }

    std::uint32_t operator()(std::uint32_t p) const
    {
        if (fromMono && !toMono)
            return p != 0 ? white : black;
        if (toMono && !fromMono)
            return p == sourceBk ? 0xffffff : 0;
        return p;
    }
};

// One axis of a stretch: which source coordinate each destination pixel takes.
struct Axis {
    int destStart = 0;
    int destLength = 0;
    int srcStart = 0;
    int srcLength = 0;
    bool mirrored = false;

    Axis(int dest, int destExtent, int src, int srcExtent)
    {
        mirrored = (destExtent < 0) != (srcExtent < 0);
        destStart = destExtent < 0 ? dest + destExtent : dest;
        destLength = destExtent < 0 ? -destExtent : destExtent;
        srcStart = srcExtent < 0 ? src + srcExtent : src;
        srcLength = srcExtent < 0 ? -srcExtent : srcExtent;
    }
    int SourceOf(int i) const
    {
        int k = mirrored ? destLength - 1 - i : i;
        return srcStart + static_cast<int>(static_cast<long long>(k) * srcLength / destLength);
    }
    // For each of the destination's own pixels along the axis (`destScale` of them to each of
    // the window system's), the source's own pixel it takes, `srcOrigin` being the source
    // DC's origin. Between surfaces of one scale a copy that does not stretch takes pixel for
    // pixel, so text and icons keep their resolution; otherwise each destination pixel takes
    // the top left of its source pixel's block, as the same copy at scale 1 would.
    std::vector<int> SourcePixels(int srcOrigin, int destScale, int srcScale) const
    {
        std::vector<int> out(static_cast<std::size_t>(destLength) * destScale);
        if (destScale == srcScale && destLength == srcLength) {
            int first = (srcStart + srcOrigin) * srcScale;
            int last = first + destLength * srcScale - 1;
            for (std::size_t i = 0; i < out.size(); ++i)
                out[i] = mirrored ? last - static_cast<int>(i) : first + static_cast<int>(i);
            return out;
        }
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = (SourceOf(static_cast<int>(i) / destScale) + srcOrigin) * srcScale;
        return out;
    }
};

}  // namespace

}  // namespace gdi

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, DWORD rop)
{
    gdi::DeviceContext* d = gdi::DCFrom(dest);
    if (d == nullptr)
        return FALSE;
    if (gdi::IsPatternOp(rop))
        return PatBlt(dest, x, y, width, height, rop);
    gdi::SourceOp op;
    gdi::DeviceContext* s = gdi::DCFrom(src);
    if (s == nullptr || !gdi::SourceOpOf(rop, op))
        return FALSE;
    if (width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0)
        return TRUE;
    gdi::Axis across(x, width, srcX, srcWidth), down(y, height, srcY, srcHeight);
    POINT destOrigin = d->ToSurface(POINT{across.destStart, down.destStart});
    POINT srcOrigin = s->Origin();
    const gdi::Surface& from = s->Target();
    const int destScale = d->Target().scale;
    std::vector<int> columns = across.SourcePixels(srcOrigin.x, destScale, from.scale);
    std::vector<int> rows = down.SourcePixels(srcOrigin.y, destScale, from.scale);
    gdi::Conversion convert(*d, *s);

    // The source is read whole before anything is written, so a copy within one bitmap or
    // window reads pixels as they were.
    const std::size_t stride = columns.size();
    std::vector<std::uint32_t> pixels(stride * rows.size());
    std::vector<std::uint8_t> present(pixels.size(), 0);
    for (std::size_t j = 0; j < rows.size(); ++j) {
        int sy = rows[j];
        if (sy < 0 || sy >= from.PixelHeight())
            continue;
        const std::uint32_t* row = from.Row(sy);
        for (std::size_t i = 0; i < stride; ++i) {
            int sx = columns[i];
            if (sx < 0 || sx >= from.PixelWidth())
                continue;
            pixels[j * stride + i] = convert(row[sx]);
            present[j * stride + i] = 1;
        }
    }
    gdi::Canvas canvas(*d);
    RECT area{destOrigin.x, destOrigin.y, destOrigin.x + across.destLength, destOrigin.y + down.destLength};
    POINT first{destOrigin.x * destScale, destOrigin.y * destScale};
    canvas.ForEachPixelPart(area, [&](const RECT& part) {
        for (int py = part.top; py < part.bottom; ++py) {
            std::uint32_t* row = canvas.Target().Row(py);
            std::size_t line = static_cast<std::size_t>(py - first.y) * stride;
            for (int px = part.left; px < part.right; ++px) {
                std::size_t k = line + static_cast<std::size_t>(px - first.x);
                if (present[k])
                    row[px] = gdi::Combine(op, row[px], pixels[k]);
            }
        }
    });
    return TRUE;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop)
{
    return StretchBlt(dest, x, y, width, height, src, srcX, srcY, width, height, rop);
}
