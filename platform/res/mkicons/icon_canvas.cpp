/*
 * Draws small square pictures in memory and serialises a set of them as one icon file. Drawing
 * ends in Plot, which alone writes the two parallel arrays of colour and opacity and drops points
 * outside the square, so the shape methods need no clipping of their own. WriteIconFile builds
 * each picture's body with ImageBytes first, because the directory that precedes the bodies must
 * state their sizes and offsets.
 */
#include "res/mkicons/icon_canvas.h"

#include <array>
#include <cstdlib>

namespace mkicons {

namespace {

struct PaletteEntry {
    BYTE red;
    BYTE green;
    BYTE blue;
};

// A Color's value is the index into this table and also the pixel value stored in the file, so the
// order must match the enum: Color::Red is 9, and entry 9 is FF 00 00.
constexpr std::array<PaletteEntry, 16> kPalette{{
    {0x00, 0x00, 0x00},
    {0x80, 0x00, 0x00},
    {0x00, 0x80, 0x00},
    {0x80, 0x80, 0x00},
    {0x00, 0x00, 0x80},
    {0x80, 0x00, 0x80},
    {0x00, 0x80, 0x80},
    {0xC0, 0xC0, 0xC0},
    {0x80, 0x80, 0x80},
    {0xFF, 0x00, 0x00},
    {0x00, 0xFF, 0x00},
    {0xFF, 0xFF, 0x00},
    {0x00, 0x00, 0xFF},
    {0xFF, 0x00, 0xFF},
    {0x00, 0xFF, 0xFF},
    {0xFF, 0xFF, 0xFF},
}};

constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr int kBitsPerPixel = 4;

// Low byte first, as the format wants; bits above the low 16 are dropped.
void PutWord(std::vector<BYTE>& out, DWORD value)
{
    out.push_back(static_cast<BYTE>(value));
    out.push_back(static_cast<BYTE>(value >> 8));
}

void PutDword(std::vector<BYTE>& out, DWORD value)
{
    PutWord(out, value & 0xFFFF);
    PutWord(out, value >> 16);
}

// Rows of a DIB are padded to whole double words.
std::size_t Stride(int width, int bits) { return static_cast<std::size_t>((width * bits + 31) / 32) * 4; }

std::vector<BYTE> ImageBytes(const IconImage& image)
{
    const int size = image.Size();
    // A 16-pixel row takes 64 colour bits, so 8 bytes, and 16 mask bits, padded to 4 bytes. The
    // whole body is then 40 + 64 + (8 + 4) * 16 = 296 bytes.
    const std::size_t colorStride = Stride(size, kBitsPerPixel);
    const std::size_t maskStride = Stride(size, 1);
    std::vector<BYTE> out;
    PutDword(out, kInfoHeaderSize);
    PutDword(out, size);
    PutDword(out, 2 * size);  // the colour bits and the mask
    PutWord(out, 1);
    PutWord(out, kBitsPerPixel);
    PutDword(out, 0);  // BI_RGB
    PutDword(out, static_cast<DWORD>((colorStride + maskStride) * size));
    PutDword(out, 0);
    PutDword(out, 0);
    PutDword(out, 0);
    PutDword(out, 0);
    for (const PaletteEntry& entry : kPalette) {
        // Palette entries are stored blue first, with a zero fourth byte.
        out.push_back(entry.blue);
        out.push_back(entry.green);
        out.push_back(entry.red);
        out.push_back(0);
    }
    for (int y = size - 1; y >= 0; --y) {
        std::vector<BYTE> row(colorStride, 0);
        for (int x = 0; x < size; ++x) {
            // Drawing an icon combines the colour bits with the background by XOR where the mask
            // is set, so anything but black there would tint the transparent area.
            const auto index = image.IsOpaque(x, y) ? static_cast<BYTE>(image.At(x, y)) : BYTE{0};
            // Two pixels share a byte, the left one in the high half: colours 9 and 12 give 0x9C.
            row[x / 2] |= (x % 2 == 0) ? static_cast<BYTE>(index << 4) : index;
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    for (int y = size - 1; y >= 0; --y) {
        std::vector<BYTE> row(maskStride, 0);
        for (int x = 0; x < size; ++x) {
            // The leftmost pixel is the top bit, so x = 10 sets 0x20 in byte 1.
            if (!image.IsOpaque(x, y))
                row[x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

}  // namespace

IconImage::IconImage(int size)
    : m_size{size},
      m_colors(static_cast<std::size_t>(size) * size, Color::Black),
      m_opaque(static_cast<std::size_t>(size) * size, false)
{
}

// The bounds test must come first, since it guards the index. Outside the picture a pixel reads as
// transparent, and At answers black.
bool IconImage::IsOpaque(int x, int y) const { return Inside(x, y) && m_opaque[Index(x, y)]; }

Color IconImage::At(int x, int y) const { return Inside(x, y) ? m_colors[Index(x, y)] : Color::Black; }

void IconImage::Plot(int x, int y, Color color)
{
    if (!Inside(x, y))
        return;
    m_colors[Index(x, y)] = color;
    m_opaque[Index(x, y)] = true;
}

void IconImage::FillRect(const RECT& rect, Color color)
{
    for (LONG y = rect.top; y < rect.bottom; ++y) {
        for (LONG x = rect.left; x < rect.right; ++x)
            Plot(x, y, color);
    }
}

void IconImage::FrameRect(const RECT& rect, Color color)
{
    // Line draws at least one pixel, so an empty or inverted rectangle has to be turned away here
    // to leave no mark.
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    // The - 1 turns the exclusive right and bottom edges into the inclusive end points Line takes.
    Line(rect.left, rect.top, rect.right - 1, rect.top, color);
    Line(rect.left, rect.bottom - 1, rect.right - 1, rect.bottom - 1, color);
    Line(rect.left, rect.top, rect.left, rect.bottom - 1, color);
    Line(rect.right - 1, rect.top, rect.right - 1, rect.bottom - 1, color);
}

// Bresenham's algorithm in integers, for every direction: dy is kept negative and `error` tracks
// the drift from the ideal line. From (0,0) to (3,1) it starts at 3 - 1 = 2 and plots (0,0),
// (1,0), (2,1), (3,1).
void IconImage::Line(int x0, int y0, int x1, int y1, Color color)
{
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int stepX = x0 < x1 ? 1 : -1;
    const int stepY = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        Plot(x0, y0, color);
        if (x0 == x1 && y0 == y1)
            return;
        // Taken once, before either step changes `error`, so both tests judge the same point; when
        // both pass, the step is diagonal.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y0 += stepY;
        }
    }
}

// Uses its own stack instead of recursion. Only the four direct neighbours are followed, so a
// diagonal outline holds the fill in, while a gap lets it spread outside.
void IconImage::FloodFill(int x, int y, Color color)
{
    std::vector<POINT> pending{{x, y}};
    while (!pending.empty()) {
        const POINT p = pending.back();
        pending.pop_back();
        // Opacity doubles as the visited mark: Plot sets it, so a pixel queued twice is painted
        // once and the loop ends. Starting on an opaque pixel does nothing.
        if (!Inside(p.x, p.y) || m_opaque[Index(p.x, p.y)])
            continue;
        Plot(p.x, p.y, color);
        pending.push_back({p.x + 1, p.y});
        pending.push_back({p.x - 1, p.y});
        pending.push_back({p.x, p.y + 1});
        pending.push_back({p.x, p.y - 1});
    }
}

std::vector<BYTE> WriteIconFile(const std::vector<IconImage>& images)
{
    std::vector<std::vector<BYTE>> bodies;
    for (const IconImage& image : images)
        bodies.push_back(ImageBytes(image));
    std::vector<BYTE> out;
    PutWord(out, 0);
    PutWord(out, 1);  // an icon, not a cursor
    PutWord(out, static_cast<DWORD>(images.size()));
    // Offsets count from the start of the file. With two images the first body begins at 6 + 2 *
    // 16 = 38, and each later one where the previous body ends.
    DWORD offset = static_cast<DWORD>(kDirectorySize + kEntrySize * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int size = images[i].Size();
        // The field is one byte wide, so 256 is written as 0.
        out.push_back(static_cast<BYTE>(size == 256 ? 0 : size));
        out.push_back(static_cast<BYTE>(size == 256 ? 0 : size));
        out.push_back(static_cast<BYTE>(kPalette.size()));
        out.push_back(0);
        PutWord(out, 1);
        PutWord(out, kBitsPerPixel);
        PutDword(out, static_cast<DWORD>(bodies[i].size()));
        PutDword(out, offset);
        offset += static_cast<DWORD>(bodies[i].size());
    }
    for (const std::vector<BYTE>& body : bodies)
        out.insert(out.end(), body.begin(), body.end());
    return out;
}

}  // namespace mkicons
