/*
 * Turns the bytes of an icon file into one square ARGB image, and writes such an image as a PNG.
 * IconAtSize has Source pick a stored image, parses it, scales it if needed and packs its separate
 * colour, opacity and inversion data into one word per pixel, the layout WritePng hands to libpng.
 */
#include "icon_png.h"

#include <png.h>

#include <algorithm>
#include <cstring>

#include "gdi/icon.h"
#include "res/icon_file.h"

namespace desktop {

namespace {

// The image to make `size` from: that size, else the smallest larger one, else the largest.
const res::IconFileImage* Source(const res::IconFileInfo& info, int size)
{
    // Images are ranked by their shorter side, and the strict comparisons keep the first of
    // equals. From 16, 32, 64 and 256, a size of 48 picks 64 and a size of 512 picks 256. The
    // result is null only for an empty list, so IconAtSize needs at least one image.
    const res::IconFileImage* larger = nullptr;
    const res::IconFileImage* largest = nullptr;
    for (const res::IconFileImage& image : info.images) {
        if (image.width == size && image.height == size)
            return &image;
        const int side = std::min(image.width, image.height);
        if (side > size && (larger == nullptr || side < std::min(larger->width, larger->height)))
            larger = &image;
        if (largest == nullptr || side > std::min(largest->width, largest->height))
            largest = &image;
    }
    return larger != nullptr ? larger : largest;
}

}  // namespace

std::optional<gdi::ArgbImage> IconAtSize(std::span<const BYTE> file, int size, std::string& error)
{
    if (size <= 0 || size > gdi::kMaxImageSide) {
        error = "the size " + std::to_string(size) + " is not a size an icon can have";
        return std::nullopt;
    }
    const std::optional<res::IconFileInfo> info = res::ReadIconFile(file, error);
    if (!info)
        return std::nullopt;
    if (info->type != res::kIconFileType) {
        error = "the file is a cursor, not an icon";
        return std::nullopt;
    }
    const res::IconFileImage& source = *Source(*info, size);
    gdi::IconImage parsed;
    if (!gdi::ParseIconImage(file.data() + source.offset, source.size, parsed)) {
        error = "the " + std::to_string(source.width) + "x" + std::to_string(source.height) +
                " image cannot be read";
        return std::nullopt;
    }
    // Tests the dimensions of the parsed image, not those listed in `source`, to decide whether
    // scaling is needed.
    const gdi::IconImage scaled =
        parsed.width == size && parsed.height == size ? std::move(parsed) : gdi::ScaleIcon(parsed, size, size);
    gdi::ArgbImage out;
    out.width = size;
    out.height = size;
    out.pixels.resize(scaled.color.size());
    // An alpha of 255 with colour 0x102030 gives 0xFF102030. The cast comes before the shift
    // because an alpha of 128 or more would reach the sign bit of an int.
    for (std::size_t i = 0; i < out.pixels.size(); ++i)
        out.pixels[i] = scaled.invert[i] ? 0 : (static_cast<std::uint32_t>(scaled.alpha[i]) << 24) | scaled.color[i];
    return out;
}

bool WritePng(const gdi::ArgbImage& image, const std::string& path)
{
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    // 0xAARRGGBB words are BGRA bytes on this little-endian layout, as gdi reads them.
    png.format = PNG_FORMAT_BGRA;
    const bool written = png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(),
                                                 static_cast<png_int_32>(image.width * 4), nullptr) != 0;
    png_image_free(&png);
    return written;
}

}  // namespace desktop
