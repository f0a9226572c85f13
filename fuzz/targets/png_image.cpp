// PNG images, as icons embed them and LoadPng reads them.
#include <cstdint>
#include <cstdlib>

#include "gdi/png.h"

namespace {

// Decodes the bytes and aborts if a decoded image has a side below 1 or above gdi::kMaxImageSide,
// or a pixel count other than width times height.
constexpr std::size_t kMaxInput = 256 * 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kMaxInput)
        return 0;
    gdi::ArgbImage image;
    // The sides are checked before the product, so the casts never see a negative one.
    if (gdi::DecodePng(data, size, image) &&
        (image.width <= 0 || image.height <= 0 || image.width > gdi::kMaxImageSide ||
         image.height > gdi::kMaxImageSide ||
         image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)))
        std::abort();
    return 0;
}
