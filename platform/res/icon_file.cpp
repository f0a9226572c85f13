/*
 * Parses an icon or cursor file held in memory and rejects it as a whole at the first
 * inconsistency. ReadIconFile checks the header, then that the directory fits, then each entry,
 * handing images without a PNG signature to CheckDib. Each size check comes before the reads that
 * depend on it, because the small readers check nothing themselves.
 */
#include "res/icon_file.h"

#include <algorithm>
#include <array>

namespace res {

namespace {

constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::array<BYTE, 8> kPngSignature{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// The caller must make sure that two bytes exist at `at`. Values are little-endian: 20 01 reads as
// 0x0120.
WORD Word(std::span<const BYTE> b, std::size_t at) { return static_cast<WORD>(b[at] | (b[at + 1] << 8)); }

DWORD Dword(std::span<const BYTE> b, std::size_t at)
{
    return static_cast<DWORD>(Word(b, at)) | (static_cast<DWORD>(Word(b, at + 2)) << 16);
}

bool CheckDib(std::span<const BYTE> image, const IconFileImage& entry, std::string& error)
{
    // Four bytes are certain here, since ReadIconFile refuses images shorter than the PNG
    // signature. The test below then makes the whole 40-byte header readable.
    const DWORD headerSize = Dword(image, 0);
    if (headerSize < kInfoHeaderSize || headerSize > image.size()) {
        error = "an image has no valid bitmap header";
        return false;
    }
    const auto width = static_cast<LONG>(Dword(image, 4));
    const auto height = static_cast<LONG>(Dword(image, 8));
    // Taken from the bitmap itself; the directory's own value is not compared, as in a cursor it
    // holds a coordinate.
    const WORD bitCount = Word(image, 14);
    // The height counts the colour bits and the mask below them.
    if (width != entry.width || height != 2 * entry.height) {
        error = "an image's bitmap header does not match its directory entry";
        return false;
    }
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32) {
        error = "an image has an unsupported number of bits per pixel";
        return false;
    }
    // Rows are padded to whole 32-bit units, so 16 pixels at 1 bit take 4 bytes.
    const auto stride = [](LONG w, int bits) { return static_cast<std::size_t>(((w * bits + 31) / 32) * 4); };
    // A colour count of 0 means the full palette, such as 16 entries at 4 bits; above 8 bits no
    // palette is counted.
    const std::size_t colors = bitCount <= 8 ? (Dword(image, 32) != 0 ? Dword(image, 32) : (1u << bitCount)) : 0;
    // A 32 by 32 image at 4 bits needs 40 + 64 + 512 + 128 = 744 bytes: header, palette, colour
    // bits and mask.
    const std::size_t needed = headerSize + colors * 4 + stride(width, bitCount) * entry.height +
                               stride(width, 1) * entry.height;
    if (needed > image.size()) {
        error = "an image is shorter than its bitmap header says";
        return false;
    }
    return true;
}

}  // namespace

std::optional<IconFileInfo> ReadIconFile(std::span<const BYTE> file, std::string& error)
{
    if (file.size() < kDirectorySize || Word(file, 0) != 0) {
        error = "no icon directory";
        return std::nullopt;
    }
    IconFileInfo info;
    info.type = Word(file, 2);
    if (info.type != kIconFileType && info.type != kCursorFileType) {
        error = "the directory is neither an icon's nor a cursor's";
        return std::nullopt;
    }
    const WORD count = Word(file, 4);
    if (count == 0) {
        error = "the directory lists no image";
        return std::nullopt;
    }
    // Two images need 6 + 32 = 38 bytes. Passing this makes the fixed-position reads in the loop
    // valid.
    if (kDirectorySize + count * kEntrySize > file.size()) {
        error = "the directory runs past the end of the file";
        return std::nullopt;
    }
    for (WORD i = 0; i < count; ++i) {
        const std::size_t at = kDirectorySize + i * kEntrySize;
        IconFileImage entry;
        entry.width = file[at] == 0 ? 256 : file[at];
        entry.height = file[at + 1] == 0 ? 256 : file[at + 1];
        entry.colorCount = file[at + 2];
        entry.planes = Word(file, at + 4);
        entry.bitCount = Word(file, at + 6);
        entry.size = Dword(file, at + 8);
        entry.offset = Dword(file, at + 12);
        // Comparing the size with what remains after the offset avoids adding two 32-bit values,
        // whose sum could wrap round and seem to fit.
        if (entry.offset > file.size() || entry.size > file.size() - entry.offset || entry.size < kPngSignature.size()) {
            error = "image " + std::to_string(i + 1) + " lies outside the file";
            return std::nullopt;
        }
        const std::span<const BYTE> image = file.subspan(entry.offset, entry.size);
        entry.png = std::equal(kPngSignature.begin(), kPngSignature.end(), image.begin());
        if (!entry.png && !CheckDib(image, entry, error)) {
            // Puts the image's number, counted from 1, before the reason CheckDib gave.
            error = "image " + std::to_string(i + 1) + ": " + error;
            return std::nullopt;
        }
        info.images.push_back(entry);
    }
    return info;
}

}  // namespace res
