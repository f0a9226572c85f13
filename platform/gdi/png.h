// PNG files and images through libpng.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gdi/surface.h"

namespace gdi {

// An image with straight (not premultiplied) alpha: 0xAARRGGBB, rows top to bottom.
struct ArgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// Decodes a PNG held in memory; false when it is not a PNG or is damaged.
bool DecodePng(const std::uint8_t* data, std::size_t size, ArgbImage& image);
bool LoadPng(const std::string& path, ArgbImage& image);
// Reads a PNG file into `surface` (alpha dropped).
bool LoadPng(const std::string& path, Surface& surface);

// Pixels larger than this on either side are refused, so a hostile file cannot ask for
// gigabytes.
constexpr int kMaxImageSide = 8192;

}  // namespace gdi
