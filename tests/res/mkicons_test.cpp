// mkicons draws real 16-colour icon files, the same bytes on every run.
#include <gtest/gtest.h>

#include "res/icon_file.h"
#include "res_test_support.h"

namespace {

using restest::ReadFile;
using restest::RunTool;
using restest::ScratchDir;

// Rows are red, green, blue, while the file stores blue, green, red and a reserved byte, so the
// comparisons below read offsets 2, 1 and 0.
constexpr BYTE kVgaPalette[16][3] = {
    {0x00, 0x00, 0x00}, {0x80, 0x00, 0x00}, {0x00, 0x80, 0x00}, {0x80, 0x80, 0x00},
    {0x00, 0x00, 0x80}, {0x80, 0x00, 0x80}, {0x00, 0x80, 0x80}, {0xC0, 0xC0, 0xC0},
    {0x80, 0x80, 0x80}, {0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00}, {0xFF, 0xFF, 0x00},
    {0x00, 0x00, 0xFF}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF},
};

// Reads a little-endian double word. The casts to BYTE matter where char is signed: 0x80 would
// otherwise widen to a negative number and set the higher bits. The caller keeps at + 3 inside the
// string.
DWORD Dword(const std::string& b, std::size_t at)
{
    return static_cast<DWORD>(static_cast<BYTE>(b[at]) | (static_cast<BYTE>(b[at + 1]) << 8) |
                              (static_cast<BYTE>(b[at + 2]) << 16) | (static_cast<BYTE>(b[at + 3]) << 24));
}

// The parameter is the kind of icon, handed to the tool as its first argument.
class Mkicons : public ::testing::TestWithParam<const char*> {};

TEST_P(Mkicons, WritesTheSameValidIconEveryRun)
{
    ScratchDir dir;
    const auto first = dir.Path() / "first.ico";
    const auto second = dir.Path() / "second.ico";
    ASSERT_EQ(RunTool(MKICONS_PATH, {GetParam(), first.string()}).exitCode, 0);
    ASSERT_EQ(RunTool(MKICONS_PATH, {GetParam(), second.string()}).exitCode, 0);
    const std::string file = ReadFile(first);
    EXPECT_EQ(file, ReadFile(second));

    std::string error;
    const auto info = res::ReadIconFile({reinterpret_cast<const BYTE*>(file.data()), file.size()}, error);
    ASSERT_TRUE(info.has_value()) << error;
    ASSERT_EQ(info->images.size(), 2u);
    // The expected edge starts at 32 and drops to 16 after the first pass, so the order of the
    // images is checked along with their sizes.
    int size = 32;
    for (const res::IconFileImage& image : info->images) {
        EXPECT_EQ(image.width, size);
        EXPECT_EQ(image.height, size);
        EXPECT_EQ(image.colorCount, 16);
        EXPECT_EQ(image.bitCount, 4);
        EXPECT_EQ(Dword(file, image.offset), 40u);  // BITMAPINFOHEADER
        const std::size_t palette = image.offset + 40;
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(static_cast<BYTE>(file[palette + 4 * i + 2]), kVgaPalette[i][0]) << i;
            EXPECT_EQ(static_cast<BYTE>(file[palette + 4 * i + 1]), kVgaPalette[i][1]) << i;
            EXPECT_EQ(static_cast<BYTE>(file[palette + 4 * i]), kVgaPalette[i][2]) << i;
        }
        // The picture covers part of the square: the mask has both opaque and clear bits.
        const std::size_t colorBytes = static_cast<std::size_t>(size) * size / 2;
        constexpr std::size_t kMaskStride = 4;  // 32 and 16 pixels both pad to one double word
        int transparent = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // The mask follows the 64-byte palette and the colour bits, which take 512 bytes
                // at 32 pixels and 128 at 16; at four bits a pixel those rows need no padding. Bit
                // 7 is the leftmost pixel, hence the shift by 7 - x % 8, and a set bit is
                // transparent.
                const BYTE bits = static_cast<BYTE>(file[palette + 64 + colorBytes + y * kMaskStride + x / 8]);
                transparent += (bits >> (7 - x % 8)) & 1;
            }
        }
        EXPECT_GT(transparent, 0) << size;
        // Less than half may be transparent: under 512 pixels in the large image, under 128 in the
        // small one.
        EXPECT_LT(transparent, size * size / 2) << size;
        size = 16;
    }
}

TEST_P(Mkicons, DrawsTheSmallImageForItsOwnSize)
{
    ScratchDir dir;
    const auto path = dir.Path() / "icon.ico";
    ASSERT_EQ(RunTool(MKICONS_PATH, {GetParam(), path.string()}).exitCode, 0);
    const std::string file = ReadFile(path);
    // A shrunk copy would make the 16x16 colour bits a function of the 32x32 ones; compare
    // the 16x16 image with every 2x2 sampling of the large one.
    const std::size_t large = Dword(file, 18) + 40 + 64;
    // An entry keeps its image offset 12 bytes in, so the two lie at 6 + 12 = 18 and 6 + 16 + 12 =
    // 34. Adding 40 and 64 skips the bitmap header and the palette.
    const std::size_t small = Dword(file, 34) + 40 + 64;
    // Bitmap rows run bottom up, so y = 0 is the last row stored. A byte holds two pixels, the
    // left one in the high four bits.
    const auto pixel = [&](std::size_t base, int stride, int x, int y, int size) {
        const BYTE pair = static_cast<BYTE>(file[base + (size - 1 - y) * stride + x / 2]);
        return x % 2 == 0 ? pair >> 4 : pair & 0xF;
    };
    for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
            int same = 0;
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x)
                    same += pixel(small, 8, x, y, 16) == pixel(large, 16, 2 * x + dx, 2 * y + dy, 32);
            }
            // The limit is 230 of 256, so at least 27 pixels must differ from each sampling.
            EXPECT_LT(same, 256 * 9 / 10) << dx << "," << dy;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, Mkicons, ::testing::Values("app", "document"));

TEST(MkiconsUsage, RefusesUnknownKinds)
{
    ScratchDir dir;
    const restest::ToolRun run = RunTool(MKICONS_PATH, {"cursor", (dir.Path() / "x.ico").string()});
    EXPECT_EQ(run.exitCode, 2);
    // RunTool collects both output streams, so the message is found whichever one the tool writes
    // to.
    EXPECT_NE(run.output.find("unknown icon 'cursor'"), std::string::npos);
    EXPECT_EQ(RunTool(MKICONS_PATH, {}).exitCode, 2);
}

}  // namespace
