// A program's icon as the PNG images a desktop's icon theme holds: one square image of each
// size, made from the program's own icon file.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "gdi/png.h"
#include "wintypes.h"

namespace desktop {

// The icon file's image at `size` by `size` pixels. An image of that size is taken as it
// stands; otherwise the nearest larger one is shrunk (each pixel the opacity-weighted average
// of the box it covers), and when every image is smaller the largest is grown (pixels
// repeated). Pixels that the icon draws by inverting the screen come out transparent, as they
// do on a native window's icon. On failure, says why in `error`.
std::optional<gdi::ArgbImage> IconAtSize(std::span<const BYTE> file, int size, std::string& error);

// Writes the image as an 8-bit RGBA PNG file; false when the file cannot be written.
bool WritePng(const gdi::ArgbImage& image, const std::string& path);

}  // namespace desktop
