// Reading icon images: DIBs with their AND masks, PNG images, and icon-file directories.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "gdi/icon.h"
#include "gdi/png.h"

namespace gdi {

namespace {

// Icons are small; anything claiming more is refused before memory is asked for.
constexpr int kMaxIconSide = 1024;

// Assembles the value from single bytes, lowest first, so the source may sit at an odd address and
// the host's byte order doesn't matter. The caller must already know that both bytes are in range.
std::uint16_t Read16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::uint32_t Read32(const std::uint8_t* p)
{
    // Each byte is widened before its shift: a top byte of 0x80 or more shifted by 24 as a plain
    // int would run into the sign bit.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool ParsePngImage(const std::uint8_t* data, std::size_t size, IconImage& image)
{
    ArgbImage png;
    if (!DecodePng(data, size, png) || png.width > kMaxIconSide || png.height > kMaxIconSide)
        return false;
    // Allocate leaves `invert` all zero, so a PNG pixel blends by its alpha and never inverts the
    // screen.
    image.Allocate(png.width, png.height);
    for (std::size_t i = 0; i < png.pixels.size(); ++i) {
        image.color[i] = png.pixels[i] & 0xffffff;
        image.alpha[i] = static_cast<std::uint8_t>(png.pixels[i] >> 24);
    }
    return true;
}

// Checks the header and every extent against `size` before allocating, so the pixel loop can read
// without further bounds tests. A refused image leaves `image` untouched.
bool ParseDib(const std::uint8_t* data, std::size_t size, IconImage& image)
{
    if (size < 40)
        return false;
    std::uint32_t headerSize = Read32(data);
    auto width = static_cast<std::int32_t>(Read32(data + 4));
    auto doubledHeight = static_cast<std::int32_t>(Read32(data + 8));
    std::uint16_t bitCount = Read16(data + 14);
    std::uint32_t compression = Read32(data + 16);
    std::uint32_t colorsUsed = Read32(data + 32);
    if (headerSize < 40 || headerSize > size || compression != 0)
        return false;
    // The height counts the colour bits and the mask together; a negative one is top-down.
    bool bottomUp = doubledHeight > 0;
    // A 32 by 32 icon states a height of 64: 32 rows of colour followed by 32 rows of mask.
    int height = std::abs(doubledHeight) / 2;
    if (width <= 0 || height <= 0 || width > kMaxIconSide || height > kMaxIconSide)
        return false;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
        return false;

    // Palette entries take four bytes each. A count of 0 means the full palette, 16 entries at 4
    // bits, and a larger count is cut to what the depth can index.
    std::size_t paletteSize = 0;
    if (bitCount <= 8) {
        std::size_t full = std::size_t{1} << bitCount;
        paletteSize = colorsUsed == 0 ? full : std::min<std::size_t>(colorsUsed, full);
    }
    // Rows are padded to whole 32-bit words. At width 17 and 4 bits, 68 bits round up to 3 words,
    // or 12 bytes; the one-bit mask row of the same width takes 4 bytes.
    std::size_t xorStride = ((static_cast<std::size_t>(width) * bitCount + 31) / 32) * 4;
    std::size_t andStride = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
    std::size_t paletteAt = headerSize;
    std::size_t xorAt = paletteAt + paletteSize * 4;
    std::size_t andAt = xorAt + xorStride * height;
    if (andAt > size)
        return false;
    // Images with an alpha channel may leave the mask out.
    bool hasMask = andAt + andStride * height <= size;
    if (!hasMask && bitCount != 32)
        return false;

    image.Allocate(width, height);
    // Alpha bytes are gathered apart from the mask's result, because only after the last pixel is
    // it known which of the two applies.
    std::vector<std::uint8_t> channel(image.alpha.size(), 0);
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        // IconImage rows run from the top down, so in a bottom-up image of height 32, y = 0 reads
        // stored row 31.
        std::size_t row = static_cast<std::size_t>(bottomUp ? height - 1 - y : y);
        const std::uint8_t* bits = data + xorAt + row * xorStride;
        const std::uint8_t* mask = hasMask ? data + andAt + row * andStride : nullptr;
        for (int x = 0; x < width; ++x) {
            std::uint32_t rgb = 0;
            std::size_t i = image.Index(x, y);
            if (bitCount <= 8) {
                // The leftmost pixel sits in a byte's highest bits. At 4 bits and x = 5 there are
                // 2 pixels per byte, so byte 2 is read with a shift of 0, its low half.
                int perByte = 8 / bitCount;
                int shift = 8 - bitCount * (x % perByte + 1);
                std::size_t index = (bits[x / perByte] >> shift) & ((1u << bitCount) - 1);
                // With a shortened palette, an index past its end stays black instead of reading
                // colour bits as a palette entry.
                if (index < paletteSize) {
                    const std::uint8_t* q = data + paletteAt + index * 4;
                    rgb = (static_cast<std::uint32_t>(q[2]) << 16) | (q[1] << 8) | q[0];
                }
            } else {
                const std::uint8_t* p = bits + static_cast<std::size_t>(x) * (bitCount / 8);
                rgb = (static_cast<std::uint32_t>(p[2]) << 16) | (p[1] << 8) | p[0];
                if (bitCount == 32) {
                    channel[i] = p[3];
                    anyAlpha = anyAlpha || p[3] != 0;
                }
            }
            // One mask bit per pixel, highest bit first: x = 10 is byte 1 shifted by 5. Without a
            // mask every pixel counts as opaque here.
            bool transparent = mask && ((mask[x >> 3] >> (7 - (x & 7))) & 1);
            image.color[i] = rgb;
            image.alpha[i] = transparent ? 0 : 255;
            image.invert[i] = transparent && rgb != 0 ? 1 : 0;
        }
    }
    // An alpha channel, when the image has one, decides alone; a 32-bit image whose alpha
    // is all zero is an old one that relies on its mask.
    if (anyAlpha) {
        // The inversion marks came from the mask, so they are dropped together with the mask's
        // opacity.
        image.alpha.swap(channel);
        std::fill(image.invert.begin(), image.invert.end(), 0);
    }
    return true;
}

}  // namespace

// Old contents are discarded, so an image can be reused at another size. The new one starts black,
// fully transparent and with nothing inverted.
void IconImage::Allocate(int w, int h)
{
    width = w;
    height = h;
    std::size_t n = static_cast<std::size_t>(w) * h;
    color.assign(n, 0);
    alpha.assign(n, 0);
    invert.assign(n, 0);
}

// The format is told by the leading bytes, not by the directory. The size test comes first so that
// the comparison stays inside the data.
bool ParseIconImage(const std::uint8_t* data, std::size_t size, IconImage& image)
{
    if (!data)
        return false;
    if (size >= 8 && std::memcmp(data, "\x89PNG", 4) == 0)
        return ParsePngImage(data, size, image);
    return ParseDib(data, size, image);
}

namespace {

// What the directory claims about an image. It only ranks the candidates; the final size is worked
// out from the parsed image's own dimensions.
struct DirectoryEntry {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    std::size_t offset = 0;
    std::size_t size = 0;
};

// Whether `a` is a better choice than `b` for cx by cy.
bool Prefer(const DirectoryEntry& a, const DirectoryEntry& b, int cx, int cy)
{
    // With no size asked for, the largest area wins and colour depth settles ties.
    if (cx <= 0 && cy <= 0) {
        long long areaA = static_cast<long long>(a.width) * a.height,
                  areaB = static_cast<long long>(b.width) * b.height;
        if (areaA != areaB)
            return areaA > areaB;
        return a.bitCount > b.bitCount;
    }
    // The miss is the sum of both sides' differences. For 32 by 32, a 16 by 16 and a 48 by 48
    // image both miss by 32, and the area test below then picks the 48.
    int wantW = cx > 0 ? cx : cy, wantH = cy > 0 ? cy : cx;
    int missA = std::abs(a.width - wantW) + std::abs(a.height - wantH);
    int missB = std::abs(b.width - wantW) + std::abs(b.height - wantH);
    if (missA != missB)
        return missA < missB;
    // Equally far: shrinking a larger image looks better than growing a smaller one.
    if (a.width * a.height != b.width * b.height)
        return a.width * a.height > b.width * b.height;
    // Entries equal in everything compare false both ways, as the sort's ordering requires.
    return a.bitCount > b.bitCount;
}

}  // namespace

// Ranks the directory's entries with Prefer, then takes the first that parses. `image` and
// `larger` are written only once one has, so a failure leaves both as they were.
bool ParseIconFile(const std::uint8_t* data, std::size_t size, int cx, int cy, IconImage& image,
                   std::vector<IconImage>* larger)
{
    if (!data || size < 6 || Read16(data) != 0)
        return false;
    std::uint16_t type = Read16(data + 2);
    std::size_t count = Read16(data + 4);
    // The header is 6 bytes and each entry 16, so this one test covers every read in the loop
    // below.
    if ((type != 1 && type != 2) || count == 0 || 6 + count * 16 > size)
        return false;
    std::vector<DirectoryEntry> entries;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* e = data + 6 + i * 16;
        DirectoryEntry entry;
        // A side of 256 doesn't fit in a byte and is stored as 0.
        entry.width = e[0] == 0 ? 256 : e[0];
        entry.height = e[1] == 0 ? 256 : e[1];
        entry.bitCount = type == 1 ? Read16(e + 6) : 0;
        // Without a stated depth, the colour count gives one: 2 colours make 1 bit, 16 make 4,
        // more make 8. If both are 0 the depth stays 0 and loses ties.
        if (entry.bitCount == 0 && e[2] != 0)
            entry.bitCount = e[2] <= 2 ? 1 : (e[2] <= 16 ? 4 : 8);
        entry.size = Read32(e + 8);
        entry.offset = Read32(e + 12);
        // Testing the offset first keeps the subtraction from wrapping, and subtracting avoids a
        // sum that could overflow. A bad entry is dropped without failing the file.
        if (entry.offset < size && entry.size <= size - entry.offset)
            entries.push_back(entry);
    }
    // A stable sort keeps equally good entries in file order, so the choice is repeatable.
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const DirectoryEntry& a, const DirectoryEntry& b) { return Prefer(a, b, cx, cy); });
    // A damaged image gives way to the next best one.
    for (auto chosen = entries.begin(); chosen != entries.end(); ++chosen) {
        IconImage parsed;
        if (!ParseIconImage(data + chosen->offset, chosen->size, parsed))
            continue;
        // One size given alone stands for a square.
        int wantW = cx > 0 ? cx : (cy > 0 ? cy : parsed.width);
        int wantH = cy > 0 ? cy : (cx > 0 ? cx : parsed.height);
        image = wantW == parsed.width && wantH == parsed.height ? std::move(parsed) : ScaleIcon(parsed, wantW, wantH);
        // The area test uses `image` as returned, after any resampling. Entries that fail to parse
        // are skipped, and the rest keep their order of preference.
        if (larger != nullptr) {
            larger->clear();
            for (const DirectoryEntry& entry : entries) {
                IconImage other;
                if (&entry != &*chosen && ParseIconImage(data + entry.offset, entry.size, other) &&
                    other.width * other.height > image.width * image.height)
                    larger->push_back(std::move(other));
            }
        }
        return true;
    }
    return false;
}

}  // namespace gdi
