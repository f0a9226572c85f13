// The desktop icons: each size taken from the icon file as it stands, made from the nearest
// larger image when the file has none of that size, grown from the largest when every image
// is smaller, and written as a PNG that reads back with the same pixels.
#include "icon_png.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gdi/icon.h"

namespace {

void Put16(std::vector<BYTE>& out, unsigned value)
{
    out.push_back(static_cast<BYTE>(value));
    out.push_back(static_cast<BYTE>(value >> 8));
}

void Put32(std::vector<BYTE>& out, std::uint32_t value)
{
    Put16(out, value & 0xffff);
    Put16(out, value >> 16);
}

// A square 32-bit image whose pixel at x, y is pixel(x, y) (0xAARRGGBB).
struct Image {
    int side;
    std::uint32_t (*pixel)(int side, int x, int y);
};

// An icon file of 32-bit DIBs with alpha (and an empty AND mask, which the alpha overrides).
std::vector<BYTE> IconFile(const std::vector<Image>& images)
{
    std::vector<std::vector<BYTE>> dibs;
    for (const Image& image : images) {
        std::vector<BYTE> dib;
        Put32(dib, 40);
        Put32(dib, static_cast<std::uint32_t>(image.side));
        Put32(dib, static_cast<std::uint32_t>(image.side * 2));
        Put16(dib, 1);
        Put16(dib, 32);
        for (int i = 0; i < 6; ++i)
            Put32(dib, 0);
        for (int row = image.side - 1; row >= 0; --row) {
            for (int x = 0; x < image.side; ++x)
                Put32(dib, image.pixel(image.side, x, row));
        }
        const std::size_t maskStride = static_cast<std::size_t>((image.side + 31) / 32) * 4;
        dib.insert(dib.end(), maskStride * image.side, 0);
        dibs.push_back(std::move(dib));
    }
    std::vector<BYTE> file;
    Put16(file, 0);
    Put16(file, 1);
    Put16(file, static_cast<unsigned>(images.size()));
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        file.push_back(static_cast<BYTE>(images[i].side));
        file.push_back(static_cast<BYTE>(images[i].side));
        file.push_back(0);
        file.push_back(0);
        Put16(file, 1);
        Put16(file, 32);
        Put32(file, static_cast<std::uint32_t>(dibs[i].size()));
        Put32(file, offset);
        offset += static_cast<std::uint32_t>(dibs[i].size());
    }
    for (const std::vector<BYTE>& dib : dibs)
        file.insert(file.end(), dib.begin(), dib.end());
    return file;
}

// Each image says which it is in its red channel; green and blue change every two pixels and
// alpha every four, so shrinking by two keeps each block's colour exactly.
std::uint32_t Pattern(int side, int x, int y)
{
    const auto alpha = static_cast<std::uint32_t>((x / 4 + y / 4) % 2 == 0 ? 255 : 128);
    return alpha << 24 | static_cast<std::uint32_t>(side) << 16 | static_cast<std::uint32_t>(x / 2 * 8) << 8 |
           static_cast<std::uint32_t>(y / 2 * 8);
}

std::vector<std::uint32_t> PatternPixels(int side, int size)
{
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x)
            pixels.push_back(Pattern(side, x * side / size, y * side / size));
    }
    return pixels;
}

// The image written as a PNG and read back through libpng.
gdi::ArgbImage RoundTrip(const gdi::ArgbImage& image, const std::string& name)
{
    const std::string path = ::testing::TempDir() + "/" + name + ".png";
    EXPECT_TRUE(desktop::WritePng(image, path)) << path;
    gdi::ArgbImage read;
    EXPECT_TRUE(gdi::LoadPng(path, read)) << path;
    std::remove(path.c_str());
    return read;
}

TEST(DesktopIcon, TakesEachSizeFromTheNearestImageNotSmallerAndReadsBackTheSame)
{
    const std::vector<BYTE> file = IconFile({{16, Pattern}, {64, Pattern}});
    struct Case {
        int size;
        int from;  // the side of the image it is made from
    };
    // 32 lies nearer 16 than 64, but is made from 64: shrinking keeps detail growing cannot.
    for (const Case c : {Case{16, 16}, Case{64, 64}, Case{32, 64}, Case{128, 64}}) {
        std::string error;
        const auto image = desktop::IconAtSize(file, c.size, error);
        ASSERT_TRUE(image) << c.size << ": " << error;
        ASSERT_EQ(image->width, c.size);
        ASSERT_EQ(image->height, c.size);
        EXPECT_EQ(image->pixels, PatternPixels(c.from, c.size)) << c.size;
        const gdi::ArgbImage read = RoundTrip(*image, "icon" + std::to_string(c.size));
        EXPECT_EQ(read.width, c.size);
        EXPECT_EQ(read.pixels, image->pixels) << c.size;
    }
}

TEST(DesktopIcon, AProgramsIconAtTheThemeSizes)
{
    std::ifstream in{PROGRAM_ICON, std::ios::binary};
    const std::vector<BYTE> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(file.empty()) << PROGRAM_ICON;
    gdi::IconImage large;
    ASSERT_TRUE(gdi::ParseIconFile(file.data(), file.size(), 32, 32, large));
    for (const int size : {16, 32, 48}) {
        std::string error;
        const auto image = desktop::IconAtSize(file, size, error);
        ASSERT_TRUE(image) << error;
        gdi::IconImage own;
        ASSERT_TRUE(gdi::ParseIconFile(file.data(), file.size(), size, size, own));
        // 16 and 32 are in the file; 48 repeats the 32-pixel image's pixels.
        const gdi::IconImage& source = size == 48 ? large : own;
        int transparent = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const std::size_t at = source.Index(x * source.width / size, y * source.height / size);
                const std::uint32_t expected =
                    source.invert[at] ? 0 : static_cast<std::uint32_t>(source.alpha[at]) << 24 | source.color[at];
                ASSERT_EQ(image->pixels[static_cast<std::size_t>(y) * size + x], expected)
                    << size << " at " << x << "," << y;
                transparent += expected >> 24 == 0;
            }
        }
        // The mask comes through: the corners show the desktop, the middle does not.
        EXPECT_GT(transparent, 0) << size;
        EXPECT_LT(transparent, size * size) << size;
        EXPECT_EQ(RoundTrip(*image, "program" + std::to_string(size)).pixels, image->pixels) << size;
    }
}

TEST(DesktopIcon, SaysWhyWhenThereIsNoImageToMake)
{
    std::vector<BYTE> cursor = IconFile({{16, Pattern}});
    cursor[2] = 2;
    const std::vector<BYTE> notIcon{'P', 'K', 3, 4, 0, 0, 0, 0};
    struct Case {
        std::vector<BYTE> file;
        int size;
        std::string error;
    };
    for (const Case& c : {Case{IconFile({{16, Pattern}}), 0, "the size 0 is not a size an icon can have"},
                          Case{notIcon, 16, "no icon directory"},
                          Case{cursor, 16, "the file is a cursor, not an icon"}}) {
        std::string error;
        EXPECT_FALSE(desktop::IconAtSize(c.file, c.size, error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
