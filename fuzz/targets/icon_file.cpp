// Icon and cursor files: the directory as the resource layer checks it, and the images as the
// graphics layer decodes them, at their own size and resampled.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "gdi/icon.h"
#include "res/icon_file.h"

namespace {

constexpr std::size_t kMaxInput = 512 * 1024;

void CheckImage(const gdi::IconImage& image)
{
    const std::size_t pixels = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    if (image.width <= 0 || image.height <= 0 || image.color.size() != pixels || image.alpha.size() != pixels)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kMaxInput)
        return 0;
    std::string error;
    if (const auto info = res::ReadIconFile(std::span<const BYTE>{data, size}, error)) {
        for (const res::IconFileImage& entry : info->images)
            if (entry.offset > size || entry.size > size - entry.offset)
                std::abort();
    }
    gdi::IconImage largest;
    if (gdi::ParseIconFile(data, size, 0, 0, largest))
        CheckImage(largest);
    gdi::IconImage resampled;
    if (gdi::ParseIconFile(data, size, 32, 32, resampled)) {
        CheckImage(resampled);
        if (resampled.width != 32 || resampled.height != 32)
            std::abort();
    }
    return 0;
}
