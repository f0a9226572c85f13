// The directory of an icon (.ico) or cursor (.cur) file, read and checked.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "wintypes.h"

namespace res {

inline constexpr WORD kIconFileType = 1;
inline constexpr WORD kCursorFileType = 2;

struct IconFileImage {
    int width = 0;  // a directory byte of 0 means 256
    int height = 0;
    int colorCount = 0;
    int planes = 0;    // the hot spot's x in a cursor file
    int bitCount = 0;  // the hot spot's y in a cursor file
    DWORD offset = 0;
    DWORD size = 0;
    bool png = false;  // the image is PNG data rather than a DIB
};

struct IconFileInfo {
    WORD type = kIconFileType;
    std::vector<IconFileImage> images;
};

// Reads the directory and checks that each image lies within the file and starts with a
// BITMAPINFOHEADER (whose height covers the colour bits and the mask) or a PNG signature.
// On failure, says why in `error`.
std::optional<IconFileInfo> ReadIconFile(std::span<const BYTE> file, std::string& error);

}  // namespace res
