/*
 * Checks that gdi::Surface pixels survive a trip through a PNG file, that bad input is refused,
 * and that resizing keeps the shared corner. Files go to the test temp directory, and the test
 * that writes them removes them.
 */
#include <unistd.h>

#include <cstdio>
#include <string>

#include "gdi/png.h"
#include "gdi_fixture.h"

namespace gdi_test {
namespace {

// The process id keeps test runs side by side from overwriting each other's files.
std::string TempPath(const char* name)
{
    return ::testing::TempDir() + "gdi_png_" + std::to_string(::getpid()) + "_" + name + ".png";
}

TEST(Png, WrittenFilesReadBackPixelForPixel)
{
    gdi::Surface surface;
    surface.Resize(7, 5);
    // Each channel has its own slope and stays below 256 (at most 216, 200 and 90), so swapped
    // channels, rows or columns would show.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            surface.Row(y)[x] = static_cast<std::uint32_t>((x * 36) << 16 | (y * 50) << 8 | (x + y) * 9);
    std::string path = TempPath("whole");
    ASSERT_TRUE(gdi::SavePng(surface, nullptr, path));
    gdi::Surface back;
    ASSERT_TRUE(gdi::LoadPng(path, back));
    EXPECT_EQ(back.width, 7);
    EXPECT_EQ(back.height, 5);
    EXPECT_EQ(back.pixels, surface.pixels);

    // Edges 2 to 5 and 1 to 4 give 3 by 3 pixels, so (2, 2) in the file is (4, 3) on the surface.
    RECT part{2, 1, 5, 4};
    std::string partPath = TempPath("part");
    ASSERT_TRUE(gdi::SavePng(surface, &part, partPath));
    ASSERT_TRUE(gdi::LoadPng(partPath, back));
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.At(0, 0), surface.At(2, 1));
    EXPECT_EQ(back.At(2, 2), surface.At(4, 3));

    RECT outside{10, 10, 20, 20};
    EXPECT_FALSE(gdi::SavePng(surface, &outside, TempPath("none")));
    EXPECT_FALSE(gdi::LoadPng(TempPath("missing"), back));
    std::remove(path.c_str());
    std::remove(partPath.c_str());
}

TEST(Png, DecodingRefusesWhatIsNotAPng)
{
    // The signature bytes are right but no valid chunk follows; the second call cuts even the
    // signature short.
    const std::uint8_t junk[] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 1, 2, 3};
    gdi::ArgbImage image;
    EXPECT_FALSE(gdi::DecodePng(junk, sizeof junk, image));
    EXPECT_FALSE(gdi::DecodePng(junk, 4, image));
}

TEST(Surface, ResizeKeepsWhatBothSizesShare)
{
    gdi::Surface s;
    s.Resize(2, 2, 0x111111);
    s.Row(1)[1] = 0xabcdef;
    s.Resize(3, 3, 0x222222);
    EXPECT_EQ(s.At(1, 1), 0xabcdefu);
    EXPECT_EQ(s.At(0, 0), 0x111111u);
    EXPECT_EQ(s.At(2, 2), 0x222222u);
    s.Resize(1, 1);
    EXPECT_EQ(s.pixels.size(), 1u);
    // A negative width counts as zero, which leaves no pixels.
    s.Resize(-4, 3);
    EXPECT_EQ(s.width, 0);
    EXPECT_TRUE(s.pixels.empty());
}

}  // namespace
}  // namespace gdi_test
