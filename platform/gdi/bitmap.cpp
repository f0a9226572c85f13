// Bitmaps and the memory device contexts that draw on them.
#include "gdi/bitmap.h"

#include <cstring>

#include "gdi/dc.h"
#include "gdi/gdi_internal.h"
#include "gdi/state.h"

namespace gdi {

namespace {

// Makes bitmaps and memory device contexts and ties the two together. Each creation call checks
// its arguments, builds an object and hands it to the object table, which gives back the handle. A
// memory DC is given the shared default bitmap before its handle exists, and SelectBitmapInto
// later swaps in another. Pixels are 32 bits wide even in a monochrome bitmap, so packed 1-bit
// rows matter only when bits are read in or the layout is reported.
constexpr int kMaxBitmapSide = 16384;

bool SizeIsValid(int width, int height)
{
    return width > 0 && height > 0 && width <= kMaxBitmapSide && height <= kMaxBitmapSide;
}

// The 1 by 1 monochrome bitmap every memory DC starts with, shared by all of them.
HGDIOBJ DefaultBitmap()
{
    // A reference into the shared state, so the assignment below fills the slot that later calls
    // find.
    HGDIOBJ& cached = TheState().defaultBitmap;
    if (cached == nullptr) {
        auto made = std::make_unique<BitmapObject>(1, 1, true);
        made->surface.pixels[0] = 0;
        // Without this mark SelectBitmapInto would refuse the default bitmap to one DC while
        // another has it selected.
        made->MarkShared();
        cached = reinterpret_cast<HGDIOBJ>(AddObject(std::move(made)));
    }
    return cached;
}

HBITMAP MakeBitmap(int width, int height, bool mono)
{
    if (!SizeIsValid(width, height))
        return nullptr;
    return AddTyped<HBITMAP>(std::make_unique<BitmapObject>(width, height, mono));
}

}  // namespace

Surface* BitmapSurface(HBITMAP bitmap)
{
    BitmapObject* object = ObjectFrom<BitmapObject>(bitmap);
    return object ? &object->surface : nullptr;
}

bool IsMonochrome(HBITMAP bitmap)
{
    BitmapObject* object = ObjectFrom<BitmapObject>(bitmap);
    return object != nullptr && object->monochrome;
}

HGDIOBJ SelectBitmapInto(DeviceContext& dc, HGDIOBJ bitmap)
{
    BitmapObject* object = ObjectFrom<BitmapObject>(bitmap);
    // A bitmap is in one memory DC at a time; the shared default one may be in any number.
    if (!dc.IsMemory() || object == nullptr)
        return nullptr;
    // Tested before the selection count, since a bitmap already in this very DC would otherwise be
    // refused as in use.
    if (bitmap == dc.Bitmap())
        return bitmap;
    if (object->Selections() > 0 && !object->IsShared())
        return nullptr;
    return dc.SelectBitmap(bitmap, &object->surface);
}

BITMAP BitmapInfo(const BitmapObject& bitmap)
{
    BITMAP info;
    info.bmWidth = bitmap.surface.width;
    info.bmHeight = bitmap.surface.height;
    info.bmBitsPixel = bitmap.monochrome ? 1 : 32;
    // Monochrome rows are reported as packed bits rounded up to 16-bit words: a width of 17 gives
    // (17 + 15) / 16 * 2 = 4 bytes.
    info.bmWidthBytes = bitmap.monochrome ? (bitmap.surface.width + 15) / 16 * 2 : bitmap.surface.width * 4;
    if (bitmap.dibSection)
        info.bmBits = const_cast<std::uint32_t*>(bitmap.surface.pixels.data());
    return info;
}

}  // namespace gdi

using gdi::BitmapObject;
using gdi::DCFrom;
using gdi::DeviceContext;

HDC CreateCompatibleDC(HDC)
{
    auto made = std::make_unique<DeviceContext>(nullptr, POINT{0, 0}, gdi::Region(), nullptr);
    HGDIOBJ initial = gdi::DefaultBitmap();
    // Target() dereferences the surface, which is still null here, so a bitmap has to be selected
    // before the DC can be drawn on.
    made->SelectBitmap(initial, gdi::BitmapSurface(static_cast<HBITMAP>(initial)));
    return gdi::AddTyped<HDC>(std::move(made));
}

BOOL DeleteDC(HDC dc)
{
    DeviceContext* d = DCFrom(dc);
    if (d == nullptr || !d->IsMemory())
        return FALSE;
    gdi::RemoveObject(dc);
    return TRUE;
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32))
        return nullptr;
    bool mono = bitsPerPixel == 1;
    HBITMAP made = gdi::MakeBitmap(width, height, mono);
    gdi::Surface* surface = gdi::BitmapSurface(made);
    // A failed creation returns its null handle here; without bits the bitmap keeps the zero
    // pixels its constructor set.
    if (surface == nullptr || bits == nullptr)
        return made;
    const auto* bytes = static_cast<const std::uint8_t*>(bits);
    if (mono) {
        std::size_t stride = static_cast<std::size_t>(width + 15) / 16 * 2;
        for (int y = 0; y < height; ++y) {
            // The leftmost pixel is a byte's top bit: x = 10 tests row[1] against 0x20.
            const std::uint8_t* row = bytes + stride * static_cast<std::size_t>(y);
            for (int x = 0; x < width; ++x)
                surface->Row(y)[x] = (row[x / 8] & (0x80 >> (x % 8))) ? 0xffffff : 0;
        }
    } else {
        for (int y = 0; y < height; ++y) {
            std::memcpy(surface->Row(y), bytes + static_cast<std::size_t>(y) * width * 4,
                        static_cast<std::size_t>(width) * 4);
            // The fourth byte is cleared because pixels are compared and combined as 24-bit values
            // such as 0xffffff.
            for (int x = 0; x < width; ++x)
                surface->Row(y)[x] &= 0xffffff;
        }
    }
    return made;
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height)
{
    DeviceContext* d = DCFrom(dc);
    if (d == nullptr)
        return nullptr;
    // A new memory DC holds the monochrome default bitmap, so asking with it gives a monochrome
    // bitmap until a colour one is selected.
    bool mono = d->IsMemory() && gdi::IsMonochrome(static_cast<HBITMAP>(d->Bitmap()));
    return gdi::MakeBitmap(width, height, mono);
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD)
{
    // Cleared first, so that every failure below leaves the caller a null pointer.
    if (bits != nullptr)
        *bits = nullptr;
    if (info == nullptr || usage != DIB_RGB_COLORS || section != nullptr)
        return nullptr;
    const BITMAPINFOHEADER& header = info->bmiHeader;
    if (header.biBitCount != 32 || header.biCompression != BI_RGB || header.biPlanes != 1)
        return nullptr;
    int width = header.biWidth;
    int height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    if (!gdi::SizeIsValid(width, height))
        return nullptr;
    auto made = std::make_unique<BitmapObject>(width, height, false);
    made->dibSection = true;
    made->surface.bottomUp = header.biHeight > 0;
    // Taken before the move; only ownership of the object passes on, and its pixel buffer stays
    // where it is.
    void* pixels = made->surface.pixels.data();
    HBITMAP handle = gdi::AddTyped<HBITMAP>(std::move(made));
    if (handle != nullptr && bits != nullptr)
        *bits = pixels;
    return handle;
}
