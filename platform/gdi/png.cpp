/*
 * Moves PNG data in and out of pixel buffers through libpng's simplified png_image interface. The
 * readers for memory and for files only begin the read, then hand the open png_image to
 * FinishRead, which checks the size, decodes and fills the result. Loading into a Surface goes
 * through the ArgbImage loader first. SavePng runs the other way, packing surface words into RGB
 * bytes.
 */
#include "gdi/png.h"

#include <png.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "gdi/region.h"

namespace gdi {

namespace {

// Finishes a read begun on `image`, into 0xAARRGGBB words (BGRA bytes on this
// little-endian layout).
bool FinishRead(png_image& png, ArgbImage& out)
{
    // Checked before the buffer is sized, so at most 8192 x 8192 words (256 MiB) are allocated. A
    // begun read holds libpng memory, hence the free on leaving early.
    if (png.width == 0 || png.height == 0 || png.width > kMaxImageSide || png.height > kMaxImageSide) {
        png_image_free(&png);
        return false;
    }
    png.format = PNG_FORMAT_BGRA;
    // Decoding into a local buffer leaves `out` untouched when the read fails.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(png.width) * png.height);
    if (!png_image_finish_read(&png, nullptr, pixels.data(), static_cast<png_int_32>(png.width * 4), nullptr)) {
        png_image_free(&png);
        return false;
    }
    out.width = static_cast<int>(png.width);
    out.height = static_cast<int>(png.height);
    out.pixels.swap(pixels);
    return true;
}

}  // namespace

static_assert(std::endian::native == std::endian::little, "BGRA bytes are read as 0xAARRGGBB words");

bool DecodePng(const std::uint8_t* data, std::size_t size, ArgbImage& image)
{
    // The size test must come first, since png_sig_cmp reads eight bytes.
    if (data == nullptr || size < 8 || png_sig_cmp(data, 0, 8) != 0)
        return false;
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, size))
        return false;
    return FinishRead(png, image);
}

bool LoadPng(const std::string& path, ArgbImage& image)
{
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return false;
    return FinishRead(png, image);
}

bool LoadPng(const std::string& path, Surface& surface)
{
    ArgbImage image;
    if (!LoadPng(path, image))
        return false;
    surface.width = image.width;
    surface.height = image.height;
    surface.pixels.resize(image.pixels.size());
    // Alpha is masked off, not blended: 0x80112233 becomes 0x00112233. The surface's scale stays
    // as it was.
    std::transform(image.pixels.begin(), image.pixels.end(), surface.pixels.begin(),
                   [](std::uint32_t p) { return p & 0xffffff; });
    return true;
}

bool SavePng(const Surface& surface, const RECT* area, const std::string& path)
{
    RECT r{0, 0, surface.width, surface.height};
    // `area` is clipped in unscaled coordinates and only then scaled: at scale 2, columns 10 to 20
    // become 20 to 40.
    if (area)
        r = RectIntersection(*area, r);
    r = ScaledRect(r, surface.scale);
    int width = r.right - r.left;
    int height = r.bottom - r.top;
    if (width <= 0 || height <= 0)
        return false;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    std::uint8_t* out = rgb.data();
    for (int y = r.top; y < r.bottom; ++y) {
        const std::uint32_t* row = surface.Row(y);
        for (int x = r.left; x < r.right; ++x) {
            std::uint32_t p = row[x];
            *out++ = static_cast<std::uint8_t>(p >> 16);
            *out++ = static_cast<std::uint8_t>(p >> 8);
            *out++ = static_cast<std::uint8_t>(p);
        }
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width);
    png.height = static_cast<png_uint_32>(height);
    png.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&png, path.c_str(), 0, rgb.data(), width * 3, nullptr) != 0;
}

}  // namespace gdi
