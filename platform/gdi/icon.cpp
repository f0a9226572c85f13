/*
 * Creates, draws, copies and destroys icons, each an IconObject in the shared handle table with
 * one main image and possibly larger ones. The creation calls turn resource bytes, file bytes or a
 * pair of bitmaps into an IconImage and pass it to CreateIconFromImage, which answers the handle.
 * Drawing runs from DrawIconEx through DrawIconObject to AtScale, which finds or resamples an
 * image with one pixel for each surface pixel, and PaintIcon then puts it through the clip.
 * Resampled images are cached in the icon; system icons are cached in the state and marked shared,
 * so DestroyIcon leaves them alive.
 */
#include "gdi/icon.h"

#include <algorithm>

#include "gdi/bitmap.h"
#include "gdi/dc.h"
#include "gdi/raster.h"
#include "gdi/state.h"

namespace gdi {

namespace {

constexpr int kSystemIconSize = 32;  // SM_CXICON

// Built on first use, so SetIconLoader may run while other globals are still being constructed.
// Until a loader is set the function is empty, which LoadIconA tests before calling it.
IconLoader& Loader()
{
    static IconLoader loader;
    return loader;
}

// Paints `image` over the rectangle `area` (surface coordinates), whose every pixel of the
// surface's own it has.
void PaintIcon(Canvas& canvas, const IconImage& image, const RECT& area, UINT flags)
{
    bool mask = (flags & DI_MASK) != 0, colour = (flags & DI_IMAGE) != 0;
    // The area counts the window system's pixels but the parts count the surface's own, so the
    // origin is scaled to match. At scale 2 an area with left 10 gives x = 20, and pixel 21 reads
    // image column 1. Index checks no bounds, so the image must be at least the area's size times
    // the scale.
    const int x = area.left * canvas.Scale(), y = area.top * canvas.Scale();
    canvas.ForEachPixelPart(area, [&](const RECT& part) {
        for (int py = part.top; py < part.bottom; ++py) {
            std::uint32_t* row = canvas.Target().Row(py);
            for (int px = part.left; px < part.right; ++px) {
                std::size_t i = image.Index(px - x, py - y);
                std::uint32_t& dst = row[px];
                if (mask && colour) {
                    // Inversion is tested before blending because such a pixel can have alpha 0,
                    // as those from CreateIconIndirect do, and a blend would not invert the
                    // screen. A colour of 0xffffff turns 0x102030 into 0xefdfcf.
                    if (image.invert[i])
                        dst ^= image.color[i];
                    else
                        dst = BlendPixel(dst, image.color[i], image.alpha[i]);
                } else if (mask) {
                    // The AND mask alone: black where the icon is opaque.
                    if (image.alpha[i] >= 128)
                        dst = 0;
                } else {
                    // The colour image alone overwrites every pixel, clear ones included, because
                    // alpha plays no part without the mask.
                    dst = image.color[i];
                }
            }
        }
    });
}

}  // namespace

// The reference points into this icon, at its main image or at a map entry, which std::map does
// not move when others are added. It lasts until the icon is destroyed, and so does each cached
// size.
const IconImage& IconObject::AtSize(int width, int height)
{
    if (width == m_image.width && height == m_image.height)
        return m_image;
    auto key = std::make_pair(width, height);
    auto it = m_scaled.find(key);
    if (it == m_scaled.end())
        it = m_scaled.emplace(key, ScaleIcon(m_image, width, height)).first;
    return it->second;
}

const IconImage& IconObject::AtScale(int width, int height, int scale)
{
    if (scale <= 1)
        return AtSize(width, height);
    int w = width * scale, h = height * scale;
    auto covers = [&](const IconImage& image) { return image.width >= w && image.height >= h; };
    auto area = [](const IconImage& image) { return static_cast<long long>(image.width) * image.height; };
    // The main image is replaced only by a strictly better one. An image covering the target beats
    // one that does not; among covering images the smallest area wins, among the rest the largest.
    // For 32 by 32 at scale 2 the target is 64 by 64: out of 32, 48 and 128 the 128 is shrunk, out
    // of 32 and 48 the 48 is grown.
    const IconImage* source = &m_image;
    for (const IconImage& image : m_larger) {
        if (image.width == w && image.height == h)
            return image;
        bool better = covers(image) == covers(*source) ? (covers(image) ? area(image) < area(*source)
                                                                        : area(image) > area(*source))
                                                       : covers(image);
        if (better)
            source = &image;
    }
    if (source == &m_image)
        return AtSize(w, h);
    // This cache is separate from m_scaled because the same size can come from a different source
    // here. With one map, a 64 by 64 made by AtSize from the main image could be returned in place
    // of one made from a larger image.
    auto key = std::make_pair(w, h);
    auto it = m_fine.find(key);
    if (it == m_fine.end())
        it = m_fine.emplace(key, ScaleIcon(*source, w, h)).first;
    return it->second;
}

IconImage ScaleIcon(const IconImage& source, int width, int height)
{
    IconImage out;
    if (width <= 0 || height <= 0 || source.width <= 0 || source.height <= 0)
        return out;
    out.Allocate(width, height);
    for (int y = 0; y < height; ++y) {
        // Shrinking 48 rows to 32, row 0 takes source row 0 and row 1 takes rows 1 and 2. Growing
        // 16 to 32, row 0 would end at 1 * 16 / 32 = 0, an empty box, so the end is raised to 1.
        // The products are 64-bit so that large sizes do not overflow.
        int sy0 = static_cast<int>(static_cast<long long>(y) * source.height / height);
        int sy1 = std::max(sy0 + 1, static_cast<int>(static_cast<long long>(y + 1) * source.height / height));
        for (int x = 0; x < width; ++x) {
            int sx0 = static_cast<int>(static_cast<long long>(x) * source.width / width);
            int sx1 = std::max(sx0 + 1, static_cast<int>(static_cast<long long>(x + 1) * source.width / width));
            std::size_t o = out.Index(x, y);
            // A box of one pixel is copied whole, which is how inverting pixels survive growing.
            // The averaging below never sets the invert flag.
            if (sx1 - sx0 == 1 && sy1 - sy0 == 1) {
                std::size_t s = source.Index(sx0, sy0);
                out.color[o] = source.color[s];
                out.alpha[o] = source.alpha[s];
                out.invert[o] = source.invert[s];
                continue;
            }
            // Inverting pixels have no colour of their own to average, so they count as clear.
            unsigned long long sumA = 0, sumR = 0, sumG = 0, sumB = 0;
            int samples = 0;
            for (int sy = sy0; sy < sy1; ++sy) {
                for (int sx = sx0; sx < sx1; ++sx) {
                    std::size_t s = source.Index(sx, sy);
                    ++samples;
                    if (source.invert[s])
                        continue;
                    unsigned a = source.alpha[s];
                    std::uint32_t c = source.color[s];
                    sumA += a;
                    sumR += a * ((c >> 16) & 0xff);
                    sumG += a * ((c >> 8) & 0xff);
                    sumB += a * (c & 0xff);
                }
            }
            // Every sample counts in the divisor, clear and inverting ones too. A box with alphas
            // 255, 255, 0 and 0 gives (510 + 2) / 4 = 128, which still counts as opaque at the
            // threshold of 128 used for masks.
            out.alpha[o] = static_cast<std::uint8_t>((sumA + samples / 2) / samples);
            // Colour is divided by the summed alpha, so clear pixels do not darken an edge: red
            // 255 at alpha 255 beside a clear pixel gives (65025 + 127) / 255 = 255. When nothing
            // in the box is opaque that divisor would be 0, so the colour is left as allocated.
            if (sumA > 0) {
                auto channel = [&](unsigned long long sum) {
                    return static_cast<std::uint32_t>((sum + sumA / 2) / sumA);
                };
                out.color[o] = (channel(sumR) << 16) | (channel(sumG) << 8) | channel(sumB);
            }
        }
    }
    return out;
}

// An empty image gives a null handle here, so callers can pass on a ScaleIcon result without
// testing it.
HICON CreateIconFromImage(IconImage image, std::vector<IconImage> larger)
{
    if (image.width <= 0 || image.height <= 0)
        return nullptr;
    return AddTyped<HICON>(std::make_unique<IconObject>(std::move(image), std::move(larger)));
}

bool DrawIconObject(HDC dc, IconObject& icon, int x, int y, int width, int height, UINT flags)
{
    DeviceContext* d = DCFrom(dc);
    if (!d)
        return false;
    Canvas canvas(*d);
    RECT area = d->ToSurface(RECT{x, y, x + width, y + height});
    // PaintIcon reads the image one to one without stretching, so the size and scale asked for
    // here must be those of the area it paints.
    PaintIcon(canvas, icon.AtScale(width, height, canvas.Scale()), area, flags);
    return true;
}

void SetIconLoader(IconLoader loader) { Loader() = std::move(loader); }

// Looking up an unknown resource inserts a null entry, which the caller fills through the
// reference. State::Reset erases the entries, so the reference must not be kept across it.
HICON& ResourceIcon(const void* resource) { return TheState().resourceIcons[resource]; }

bool IconPixels(HICON icon, int width, int height, std::vector<std::uint32_t>& argb)
{
    IconObject* object = ObjectFrom<IconObject>(icon);
    if (!object)
        return false;
    // One missing side drops the other as well: 16 by 0 gives the icon's own size, not a 16-wide
    // image.
    if (width <= 0 || height <= 0) {
        width = object->Image().width;
        height = object->Image().height;
    }
    const IconImage& image = object->AtSize(width, height);
    argb.resize(image.color.size());
    for (std::size_t i = 0; i < argb.size(); ++i)
        argb[i] = image.invert[i] ? 0 : (static_cast<std::uint32_t>(image.alpha[i]) << 24) | image.color[i];
    return true;
}

}  // namespace gdi

using gdi::IconObject;
using gdi::ObjectFrom;

HICON CreateIconFromResourceEx(const BYTE* data, DWORD size, BOOL icon, DWORD version, int cx, int cy, UINT flags)
{
    if (!data || (version != 0x00020000 && version != 0x00030000))
        return nullptr;
    // A cursor's image starts with its hot spot.
    if (!icon) {
        // This test must come before the subtraction, because the size is unsigned and would wrap
        // to a huge length.
        if (size < 4)
            return nullptr;
        data += 4;
        size -= 4;
    }
    gdi::IconImage image;
    if (!gdi::ParseIconImage(data, size, image))
        return nullptr;
    // The default size applies only when both sides are 0. Otherwise each side falls back
    // separately, so 0 by 48 keeps the image's width and resamples its height to 48.
    if (cx == 0 && cy == 0 && (flags & LR_DEFAULTSIZE))
        cx = cy = gdi::kSystemIconSize;
    int width = cx > 0 ? cx : image.width, height = cy > 0 ? cy : image.height;
    if (width != image.width || height != image.height)
        image = gdi::ScaleIcon(image, width, height);
    return gdi::CreateIconFromImage(std::move(image));
}

HICON CreateIconFromIconFile(const BYTE* data, DWORD size, int cx, int cy)
{
    gdi::IconImage image;
    std::vector<gdi::IconImage> larger;
    if (!gdi::ParseIconFile(data, size, cx, cy, image, &larger))
        return nullptr;
    return gdi::CreateIconFromImage(std::move(image), std::move(larger));
}

// Both the main and the larger images are copied into a new object with empty caches. It is not
// shared even when the original is, so the copy of a system icon can really be destroyed.
HICON CopyIcon(HICON icon)
{
    IconObject* object = ObjectFrom<IconObject>(icon);
    return object ? gdi::CreateIconFromImage(object->Image(), object->Larger()) : nullptr;
}

BOOL DestroyIcon(HICON icon)
{
    IconObject* object = ObjectFrom<IconObject>(icon);
    if (!object)
        return FALSE;
    // A shared icon reports success but stays, because the handle cached for LoadIconA must remain
    // valid for its other users.
    if (!object->IsShared())
        gdi::RemoveObject(icon);
    return TRUE;
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT, HBRUSH flickerFree, UINT flags)
{
    gdi::DeviceContext* d = gdi::DCFrom(dc);
    IconObject* object = ObjectFrom<IconObject>(icon);
    if (!d || !object || !(flags & DI_NORMAL))
        return FALSE;
    // The step picks a frame of an animated cursor; icons have one frame.
    int width = cx, height = cy;
    if (width <= 0)
        width = (flags & DI_DEFAULTSIZE) ? gdi::kSystemIconSize : object->Image().width;
    if (height <= 0)
        height = (flags & DI_DEFAULTSIZE) ? gdi::kSystemIconSize : object->Image().height;
    // The background has to be filled before the icon is drawn, or it would cover it.
    if (flickerFree) {
        RECT area{x, y, x + width, y + height};
        if (!FillRect(dc, &area, flickerFree))
            return FALSE;
    }
    return gdi::DrawIconObject(dc, *object, x, y, width, height, flags) ? TRUE : FALSE;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) { return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL); }

BOOL GetIconSize(HICON icon, SIZE* size)
{
    IconObject* object = ObjectFrom<IconObject>(icon);
    if (!object || !size)
        return FALSE;
    size->cx = object->Image().width;
    size->cy = object->Image().height;
    return TRUE;
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name)
{
    if (instance) {
        gdi::IconLoader& loader = gdi::Loader();
        return loader ? loader(instance, name) : nullptr;
    }
    // Without a module the name must be a number carried in the pointer; a real string has nothing
    // to be looked up in.
    if (!name || !IS_INTRESOURCE(name))
        return nullptr;
    int id = static_cast<int>(reinterpret_cast<ULONG_PTR>(name));
    if (id < gdi::kFirstSystemIcon || id > gdi::kLastSystemIcon)
        return nullptr;
    HICON& cached = gdi::TheState().systemIcons[static_cast<std::size_t>(id - gdi::kFirstSystemIcon)];
    if (cached == nullptr) {
        auto object = std::make_unique<IconObject>(gdi::MakeSystemIcon(id));
        // The mark is set before the object is moved into the table, after which this pointer is
        // empty.
        object->MarkShared();
        cached = gdi::AddTyped<HICON>(std::move(object));
    }
    return cached;
}

HICON CreateIconIndirect(const ICONINFO* info)
{
    if (info == nullptr)
        return nullptr;
    const gdi::Surface* mask = gdi::BitmapSurface(info->hbmMask);
    const gdi::Surface* colour = gdi::BitmapSurface(info->hbmColor);
    // Without a colour image the mask is twice as high: the AND mask above the XOR image.
    int width = mask ? mask->width : 0, height = mask ? mask->height : 0;
    if (mask != nullptr && colour == nullptr) {
        // A colour handle that is not a live bitmap is an error, and must not be taken for a
        // mask-only icon whose height is halved.
        if (info->hbmColor != nullptr)
            return nullptr;
        height /= 2;
    }
    if (mask == nullptr || height <= 0 || (colour && (colour->width < width || colour->height < height)))
        return nullptr;
    gdi::IconImage image;
    image.Allocate(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::size_t i = image.Index(x, y);
            bool through = mask->At(x, y) != 0;
            // For a mask 32 wide and 64 high the icon is 32 by 32, and the XOR bit of row 5 is
            // read from row 37.
            std::uint32_t c = colour ? colour->At(x, y) : (mask->At(x, y + height) != 0 ? 0xffffff : 0);
            image.color[i] = c;
            image.alpha[i] = through ? 0 : 255;
            // Mask bit 1 with black shows the screen, and with any other colour inverts it; mask
            // bit 0 shows the colour.
            image.invert[i] = through && c != 0;
        }
    }
    return gdi::CreateIconFromImage(std::move(image));
}

BOOL GetIconInfo(HICON icon, ICONINFO* info)
{
    IconObject* object = ObjectFrom<IconObject>(icon);
    if (!object || !info)
        return FALSE;
    const gdi::IconImage& image = object->Image();
    HBITMAP mask = CreateBitmap(image.width, image.height, 1, 1, nullptr);
    HBITMAP colour = CreateBitmap(image.width, image.height, 1, 32, nullptr);
    gdi::Surface* maskPixels = gdi::BitmapSurface(mask);
    gdi::Surface* colourPixels = gdi::BitmapSurface(colour);
    if (!maskPixels || !colourPixels) {
        DeleteObject(mask);
        DeleteObject(colour);
        return FALSE;
    }
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            std::size_t i = image.Index(x, y);
            bool through = image.alpha[i] < 128;
            maskPixels->Row(y)[x] = through ? 0xffffff : 0;
            // Inverting pixels keep their colour under a white mask, so CreateIconIndirect
            // recognises them again. Partial alpha is reduced to the mask's yes or no, split at
            // 128.
            colourPixels->Row(y)[x] = through && !image.invert[i] ? 0 : image.color[i];
        }
    }
    *info = ICONINFO{};
    // The caller owns both bitmaps from here on and has to delete them.
    info->hbmMask = mask;
    info->hbmColor = colour;
    return TRUE;
}
