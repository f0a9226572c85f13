/*
 * Builds icon files byte by byte, loads them and checks the pixels they leave on a small surface.
 * FourBitDib makes one image, IconFile puts a directory in front of several, and the fixture keeps
 * a file with a 32-pixel and a 16-pixel image that Load turns into icons of an asked size. Drawing
 * goes through the fixture's device context and is read back with At, InkBounds and BoundsOf,
 * where kPaper means untouched. The tests depend on the exact colours and clear borders of Large
 * and Small, so changing either image changes the numbers expected throughout.
 */
#include <png.h>

#include <cstring>
#include <functional>
#include <vector>

#include "gdi/icon.h"
#include "gdi_fixture.h"

namespace gdi_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as icon files and bitmaps store their numbers: 0x1234 becomes 34 12.
void Put16(Bytes& b, unsigned v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(Bytes& b, std::uint32_t v)
{
    Put16(b, v & 0xffff);
    Put16(b, v >> 16);
}

// The pictures refer to these by position: Large uses 0, 1, 2 and 15 (black, red, blue, white) and
// Small 0 and 3 (black, green), so the order matters.
constexpr COLORREF kPalette[16] = {
    RGB(0, 0, 0),     RGB(255, 0, 0),   RGB(0, 0, 255),   RGB(0, 255, 0),     RGB(128, 0, 0),     RGB(0, 128, 0),
    RGB(0, 0, 128),   RGB(128, 128, 0), RGB(128, 0, 128), RGB(0, 128, 128),   RGB(192, 192, 192), RGB(128, 128, 128),
    RGB(255, 255, 0), RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255),
};

// A 4-bit icon image: `index` picks each pixel's palette entry, `clear` its mask bit.
Bytes FourBitDib(int size, const std::function<int(int, int)>& index, const std::function<bool(int, int)>& clear)
{
    Bytes b;
    Put32(b, 40);
    Put32(b, static_cast<std::uint32_t>(size));
    // An icon's bitmap header gives twice the real height, because it counts the colour rows and
    // the mask rows together.
    Put32(b, static_cast<std::uint32_t>(size * 2));
    Put16(b, 1);
    Put16(b, 4);
    // These six zeros complete the 40-byte header. They include the compression, zero for none,
    // and the number of colours used, where zero means the full 16 of a 4-bit image.
    for (int i = 0; i < 6; ++i)
        Put32(b, 0);
    for (COLORREF c : kPalette) {
        // Palette entries are stored blue, green, red and a spare byte.
        b.push_back(GetBValue(c));
        b.push_back(GetGValue(c));
        b.push_back(GetRValue(c));
        b.push_back(0);
    }
    // Rows are padded to whole 4-byte units. For a size of 32 the colour row is 16 bytes and the
    // mask row 4; for 16 they are 8 and 4, though the mask fills only 2 of its bytes.
    int xorStride = ((size * 4 + 31) / 32) * 4, andStride = ((size + 31) / 32) * 4;
    for (int y = size - 1; y >= 0; --y) {  // bottom-up
        Bytes row(static_cast<std::size_t>(xorStride), 0);
        // Two pixels share a byte, the left one in the high half: x = 5 goes into the low half of
        // byte 2.
        for (int x = 0; x < size; ++x)
            row[static_cast<std::size_t>(x / 2)] |= static_cast<std::uint8_t>(index(x, y) << (x % 2 ? 0 : 4));
        b.insert(b.end(), row.begin(), row.end());
    }
    for (int y = size - 1; y >= 0; --y) {
        Bytes row(static_cast<std::size_t>(andStride), 0);
        // The leftmost pixel is the highest bit, and a set bit means clear: x = 10 sets 0x20 in
        // byte 1.
        for (int x = 0; x < size; ++x)
            if (clear(x, y))
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

Bytes IconFile(const std::vector<std::pair<int, Bytes>>& images)
{
    Bytes b;
    Put16(b, 0);
    Put16(b, 1);
    Put16(b, static_cast<unsigned>(images.size()));
    // The image data follows the 6-byte header and one 16-byte entry per image, so with two images
    // the first starts at 38. Large takes 744 bytes, which puts the second at 782.
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (const auto& [size, data] : images) {
        // One byte cannot hold 256, so the format writes that size as 0.
        b.push_back(static_cast<std::uint8_t>(size == 256 ? 0 : size));
        b.push_back(static_cast<std::uint8_t>(size == 256 ? 0 : size));
        // The colour count, planes and depth are the same for each entry whatever the data holds;
        // the size and offset written after them are what lead to the image.
        b.push_back(16);
        b.push_back(0);
        Put16(b, 1);
        Put16(b, 4);
        Put32(b, static_cast<std::uint32_t>(data.size()));
        Put32(b, offset);
        offset += static_cast<std::uint32_t>(data.size());
    }
    for (const auto& image : images)
        b.insert(b.end(), image.second.begin(), image.second.end());
    return b;
}

// 32 by 32: red left half, blue right half, a clear (black under the mask) border 3 pixels
// wide, except the top left corner: white under the mask, so it inverts the screen.
Bytes Large()
{
    auto clear = [](int x, int y) { return x < 3 || y < 3 || x >= 29 || y >= 29; };
    return FourBitDib(
        32, [&](int x, int y) { return x == 0 && y == 0 ? 15
                                       : clear(x, y)    ? 0
                                                        : (x < 16 ? 1 : 2); }, clear);
}

// 16 by 16: green, with the two left columns clear.
Bytes Small()
{
    return FourBitDib(
        16, [](int x, int) { return x < 2 ? 0 : 3; }, [](int x, int) { return x < 2; });
}

class IconTest : public SurfaceTest {
protected:
    void SetUp() override
    {
        SurfaceTest::SetUp();
        // Replaces the 32 by 24 surface the base class has just set up, whose device context must
        // exist to be destroyed. The new one has room for the 32-pixel icon at an offset.
        UseSurface(48, 40);
        m_file = IconFile({{32, Large()}, {16, Small()}});
    }

    HICON Load(int cx, int cy)
    {
        return CreateIconFromIconFile(m_file.data(), static_cast<DWORD>(m_file.size()), cx, cy);
    }

    Bytes m_file;
};

// The mask drops the unused top byte: kPaper, (10, 20, 30), becomes (245, 235, 225).
COLORREF Inverted(COLORREF c) { return gdi::ColorFromPixel(~gdi::PixelFromColor(c) & 0xffffff); }

TEST_F(IconTest, PicksTheImageForTheAskedSize)
{
    SIZE size;
    // No asked size gives the larger image of the file at its own size.
    ASSERT_TRUE(GetIconSize(Load(0, 0), &size));
    EXPECT_EQ(size.cx, 32);
    ASSERT_TRUE(GetIconSize(Load(16, 16), &size));
    EXPECT_EQ(size.cx, 16);
    ASSERT_TRUE(GetIconSize(Load(20, 20), &size));  // nearest is 16, resampled to the size asked
    EXPECT_EQ(size.cx, 20);
    EXPECT_EQ(size.cy, 20);

    DrawIcon(m_dc, 0, 0, Load(16, 16));
    EXPECT_EQ(At(1, 5), kPaper);
    EXPECT_EQ(At(2, 5), RGB(0, 255, 0));
    EXPECT_EQ(BoundsOf(RGB(0, 255, 0)), (RECT{2, 0, 16, 16}));
}

TEST_F(IconTest, DrawsThroughItsMask)
{
    HICON icon = Load(0, 0);
    ASSERT_TRUE(DrawIcon(m_dc, 4, 2, icon));
    EXPECT_EQ(At(4 + 10, 2 + 10), RGB(255, 0, 0));
    EXPECT_EQ(At(4 + 20, 2 + 10), RGB(0, 0, 255));
    EXPECT_EQ(At(4 + 1, 2 + 10), kPaper);
    EXPECT_EQ(At(4 + 30, 2 + 30), kPaper);
    EXPECT_EQ(At(4, 2), Inverted(kPaper));
    // The box starts at (4, 2) only because the inverted corner counts as ink; the rest of the
    // clear border does not. It ends after the image's column and row 28, the last before the
    // border.
    EXPECT_EQ(InkBounds(), (RECT{4, 2, 4 + 29, 2 + 29}));
}

TEST_F(IconTest, ShrinksWithABoxFilterThatHonoursTheMask)
{
    HICON icon = Load(0, 0);
    // Halving makes each drawn pixel the average of a 2 by 2 block.
    ASSERT_TRUE(DrawIconEx(m_dc, 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(At(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(At(10, 5), RGB(0, 0, 255));
    EXPECT_EQ(At(0, 0), kPaper);  // clear and inverting pixels average to nothing
    // Half clear, half red: half-way between the paper and red.
    COLORREF edge = At(1, 5);
    EXPECT_NEAR(GetRValue(edge), (GetRValue(kPaper) + 255) / 2, 1);
    EXPECT_NEAR(GetBValue(edge), GetBValue(kPaper) / 2, 1);
    // Column 14 covers source columns 28 and 29 and is still half covered, while 15 covers 30 and
    // 31 and is wholly clear, so the ink ends at 15.
    EXPECT_EQ(InkBounds(), (RECT{1, 1, 15, 15}));
}

TEST_F(IconTest, OnASurfaceOfScale2TheFilesLargerImageIsDrawn)
{
    // The icon taken at 16 by 16 and drawn at that size on scale 2 shows the file's 32 by 32
    // image pixel for pixel, as that image drawn at scale 1 does.
    gdi::Surface fine;
    // At scale 2 a surface of 16 by 16 holds 32 by 32 pixels, which is what lets the two pixel
    // arrays be compared directly at the end.
    fine.scale = 2;
    fine.Resize(16, 16, gdi::PixelFromColor(kPaper));
    HDC fineDc = gdi::CreateSurfaceDC(&fine, POINT{0, 0}, gdi::Region(RECT{0, 0, 16, 16}), nullptr);
    EXPECT_TRUE(DrawIconEx(fineDc, 0, 0, Load(16, 16), 16, 16, 0, nullptr, DI_NORMAL));
    gdi::DestroySurfaceDC(fineDc);
    UseSurface(32, 32);
    EXPECT_TRUE(DrawIconEx(m_dc, 0, 0, Load(32, 32), 32, 32, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(fine.pixels, m_surface.pixels);
}

TEST_F(IconTest, MaskAndImageAlone)
{
    HICON icon = Load(16, 16);
    DrawIconEx(m_dc, 0, 0, icon, 0, 0, 0, nullptr, DI_MASK);
    // The mask alone blackens the pixels the image would cover and leaves the clear columns as
    // they were.
    EXPECT_EQ(At(5, 5), RGB(0, 0, 0));
    EXPECT_EQ(At(1, 5), kPaper);
    DrawIconEx(m_dc, 20, 0, icon, 0, 0, 0, nullptr, DI_IMAGE);
    EXPECT_EQ(At(21, 5), RGB(0, 0, 0));  // the colour bits, black under the clear mask
    EXPECT_EQ(At(25, 5), RGB(0, 255, 0));
    // With neither the mask nor the image asked for there is nothing to draw, and the call reports
    // failure.
    EXPECT_FALSE(DrawIconEx(m_dc, 0, 0, icon, 0, 0, 0, nullptr, 0));
    // A flicker-free brush paints the icon's box first.
    DrawIconEx(m_dc, 0, 20, icon, 0, 0, 0, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), DI_NORMAL);
    // This is column 1, row 5 of the icon, a clear pixel, so it shows the brush and not the paper.
    EXPECT_EQ(At(1, 25), RGB(255, 255, 255));
}

TEST_F(IconTest, AlphaImagesBlendAndPngImagesLoad)
{
    // A 2 by 1 32-bit image: opaque red, then half-transparent blue.
    Bytes dib;
    Put32(dib, 40);
    Put32(dib, 2);
    // The height is again doubled: one row of colour and one of mask.
    Put32(dib, 2);
    Put16(dib, 1);
    Put16(dib, 32);
    for (int i = 0; i < 6; ++i)
        Put32(dib, 0);
    // Blue, green, red, alpha for each pixel, unlike the PNG's red-first order below.
    const std::uint8_t bits[] = {0, 0, 255, 255, 255, 0, 0, 128};
    dib.insert(dib.end(), std::begin(bits), std::end(bits));
    Put32(dib, 0);  // the mask row, ignored next to an alpha channel
    HICON icon = CreateIconFromResourceEx(dib.data(), static_cast<DWORD>(dib.size()), TRUE, 0x00030000, 0, 0, 0);
    ASSERT_NE(icon, nullptr);
    DrawIcon(m_dc, 0, 0, icon);
    EXPECT_EQ(At(0, 0), RGB(255, 0, 0));
    // Alpha 128 is about half, so the blue lies near (30 + 255) / 2 = 142, give or take the
    // rounding.
    EXPECT_NEAR(GetBValue(At(1, 0)), (GetBValue(kPaper) + 255) / 2, 1);

    // LR_DEFAULTSIZE turns the zero sizes into the system's icon size of 32; without it they mean
    // the image's own size.
    HICON sized =
        CreateIconFromResourceEx(dib.data(), static_cast<DWORD>(dib.size()), TRUE, 0x00030000, 0, 0, LR_DEFAULTSIZE);
    SIZE size;
    GetIconSize(sized, &size);
    EXPECT_EQ(size.cx, 32);
    EXPECT_EQ(CreateIconFromResourceEx(dib.data(), static_cast<DWORD>(dib.size()), TRUE, 0x00010000, 0, 0, 0), nullptr);

    // The same pixels as a PNG inside an icon file.
    png_image png;
    // libpng's simplified interface requires the structure to be zeroed before its version is set.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = 2;
    png.height = 1;
    png.format = PNG_FORMAT_RGBA;
    const std::uint8_t rgba[] = {255, 0, 0, 255, 0, 0, 255, 128};
    png_alloc_size_t pngSize = 0;
    // The first call has no buffer and only reports the size needed; the second writes the data.
    ASSERT_TRUE(png_image_write_to_memory(&png, nullptr, &pngSize, 0, rgba, 0, nullptr));
    Bytes encoded(pngSize);
    ASSERT_TRUE(png_image_write_to_memory(&png, encoded.data(), &pngSize, 0, rgba, 0, nullptr));
    // The entry says 2 by 2 at 4 bits, though the PNG is 2 by 1 with alpha, so the picture must
    // come from the PNG itself.
    Bytes file = IconFile({{2, encoded}});
    HICON fromPng = CreateIconFromIconFile(file.data(), static_cast<DWORD>(file.size()), 0, 0);
    ASSERT_NE(fromPng, nullptr);
    DrawIcon(m_dc, 10, 10, fromPng);
    EXPECT_EQ(At(10, 10), RGB(255, 0, 0));
    EXPECT_EQ(At(11, 10), At(1, 0));
}

TEST_F(IconTest, DamagedFilesAreRefused)
{
    std::vector<Bytes> bad;
    // The header and the two entries take 38 bytes, so the directory is whole and the first image
    // breaks off after 62.
    bad.push_back(Bytes(m_file.begin(), m_file.begin() + 100));  // cut short
    Bytes wrongType = m_file;
    // Byte 2 is the low byte of the file type, which is 1 for icons.
    wrongType[2] = 7;
    bad.push_back(wrongType);
    Bytes farOffset = IconFile({{32, Large()}});
    // The first entry's offset field is at 6 + 12 = 18; it now reads 65535 in a file of 766 bytes.
    farOffset[18] = 0xff;  // the image's offset, past the end
    farOffset[19] = 0xff;
    bad.push_back(farOffset);
    Bytes huge = Large();
    // Byte 5 is the second byte of the width, so 32, or 0x20, becomes 0x4020.
    huge[5] = 0x40;  // a width of 16384
    bad.push_back(IconFile({{32, huge}}));
    Bytes oddDepth = Large();
    // Byte 14 is the low byte of the bit depth, 4 before this.
    oddDepth[14] = 7;
    bad.push_back(IconFile({{32, oddDepth}}));
    for (const Bytes& b : bad)
        EXPECT_EQ(CreateIconFromIconFile(b.data(), static_cast<DWORD>(b.size()), 0, 0), nullptr);
    EXPECT_EQ(CreateIconFromIconFile(nullptr, 0, 0, 0), nullptr);

    // A damaged image gives way to a good one.
    Bytes mixed = IconFile({{32, huge}, {16, Small()}});
    SIZE size;
    ASSERT_TRUE(GetIconSize(CreateIconFromIconFile(mixed.data(), static_cast<DWORD>(mixed.size()), 0, 0), &size));
    EXPECT_EQ(size.cx, 16);
}

TEST_F(IconTest, DestroyCopyAndPixels)
{
    HICON icon = Load(16, 16);
    HICON copy = CopyIcon(icon);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(DestroyIcon(icon));
    // A second destroy of the same handle must fail, and so must drawing with it, while the copy
    // keeps working on its own.
    EXPECT_FALSE(DestroyIcon(icon));
    EXPECT_FALSE(DrawIcon(m_dc, 0, 0, icon));
    EXPECT_TRUE(DrawIcon(m_dc, 0, 0, copy));

    std::vector<std::uint32_t> argb;
    ASSERT_TRUE(gdi::IconPixels(copy, 0, 0, argb));
    ASSERT_EQ(argb.size(), 16u * 16u);
    EXPECT_EQ(argb[0], 0u);  // clear
    EXPECT_EQ(argb[5], 0xff00ff00u);
    ASSERT_TRUE(gdi::IconPixels(Load(0, 0), 16, 16, argb));
    EXPECT_EQ(argb.size(), 256u);
    // Row 5, column 5 of the halved large image comes from around (10, 10) in the source, which is
    // solid red; the top byte is the alpha.
    EXPECT_EQ(argb[5 * 16 + 5], 0xffff0000u);
    EXPECT_FALSE(gdi::IconPixels(icon, 0, 0, argb));
}

TEST_F(IconTest, SystemIconsAreBuiltInAndShared)
{
    struct Case {
        LPCSTR id;
        COLORREF mark;  // a colour the drawing is largely made of
        int pixels;     // at least this many of it
    } cases[] = {
        {IDI_APPLICATION, RGB(0, 0, 128), 100}, {IDI_HAND, RGB(255, 0, 0), 300},
        {IDI_QUESTION, RGB(0, 0, 255), 20},     {IDI_EXCLAMATION, RGB(255, 255, 0), 200},
        {IDI_ASTERISK, RGB(0, 0, 255), 300},
    };
    for (const Case& c : cases) {
        HICON icon = LoadIconA(nullptr, c.id);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(LoadIconA(nullptr, c.id), icon);
        // Destroying a shared icon reports success but leaves it in place: the same handle is
        // still measured and read below.
        EXPECT_TRUE(DestroyIcon(icon));
        SIZE size;
        ASSERT_TRUE(GetIconSize(icon, &size));
        EXPECT_EQ(size.cx, 32);
        EXPECT_EQ(size.cy, 32);
        std::vector<std::uint32_t> argb;
        gdi::IconPixels(icon, 0, 0, argb);
        int marked = 0, clear = 0;
        for (std::uint32_t p : argb) {
            // The alpha is forced on both sides, so only the colours are compared.
            marked += (p | 0xff000000u) == (0xff000000u | gdi::PixelFromColor(c.mark)) ? 1 : 0;
            clear += (p >> 24) == 0 ? 1 : 0;
        }
        EXPECT_GE(marked, c.pixels) << c.pixels;
        EXPECT_GT(clear, 20);  // drawn on a transparent ground
    }
    EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCE(1)), nullptr);
    EXPECT_EQ(LoadIconA(nullptr, "APPICON"), nullptr);
}

TEST_F(IconTest, ModuleIconsGoThroughTheLoader)
{
    // A made-up handle, which the loader below does no more than compare.
    auto module = reinterpret_cast<HINSTANCE>(0x1000);
    EXPECT_EQ(LoadIconA(module, "APPICON"), nullptr);
    HICON mine = Load(16, 16);
    // The loader holds references to this test's local variables, so it must be taken out again
    // before the test returns.
    gdi::SetIconLoader([&](HINSTANCE instance, LPCSTR name) {
        return instance == module && std::strcmp(name, "APPICON") == 0 ? mine : nullptr;
    });
    EXPECT_EQ(LoadIconA(module, "APPICON"), mine);
    EXPECT_EQ(LoadIconA(module, "OTHER"), nullptr);
    gdi::SetIconLoader(nullptr);
    EXPECT_EQ(LoadIconA(module, "APPICON"), nullptr);
}

}  // namespace
}  // namespace gdi_test
