#include <vector>

#include "comctl_fixture.h"
#include "gdi/gdi_internal.h"
#include "gdi/icon.h"
#include "testing/harness.h"

namespace comctltest {
namespace {

constexpr std::uint32_t kPurple = 0x800080;
constexpr std::uint32_t kGrey = 0x808080;
constexpr COLORREF kPaper = RGB(10, 20, 30);

// A `size` by `size` icon: grey, with its left column of 2 by 2 blocks `letter`, its top
// left block off the standard colours, and (when `clearCorner`) its bottom right block clear.
HICON TestIcon(int size, std::uint32_t letter, bool clearCorner = false)
{
    gdi::IconImage image;
    image.Allocate(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            std::size_t i = image.Index(x, y);
            image.color[i] = x < 2 ? letter : kGrey;
            image.alpha[i] = 255;
            if (clearCorner && x >= size - 2 && y >= size - 2) {
                image.color[i] = 0;
                image.alpha[i] = 0;
            }
        }
    image.color[image.Index(2, 0)] = 0x82007E;  // near purple
    return gdi::CreateIconFromImage(image);
}

class ImageListTest : public CommonControlTest {
protected:
    ImageListTest()
    {
        m_dc = CreateCompatibleDC(nullptr);
        m_bitmap = CreateBitmap(64, 64, 1, 32, nullptr);
        SelectObject(m_dc, m_bitmap);
        HBRUSH paper = CreateSolidBrush(kPaper);
        RECT all{0, 0, 64, 64};
        FillRect(m_dc, &all, paper);
        DeleteObject(paper);
    }
    ~ImageListTest() override
    {
        DeleteDC(m_dc);
        DeleteObject(m_bitmap);
    }
    COLORREF At(int x, int y) const { return GetPixel(m_dc, x, y); }

    HDC m_dc{nullptr};
    HBITMAP m_bitmap{nullptr};
};

TEST_F(ImageListTest, IconsAppendedWithMinusOneAreNumberedInTheOrderAdded)
{
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR4, 1, 0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    const std::uint32_t letters[] = {kPurple, 0x00FF00, 0x0000FF, 0xFF0000, 0xFFFF00, 0x00FFFF};
    for (int i = 0; i < 6; ++i)  // past the initial size: the list grows
        EXPECT_EQ(ImageList_ReplaceIcon(list, -1, TestIcon(32, letters[i])), i);
    EXPECT_EQ(ImageList_GetImageCount(list), 6);
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(ImageList_Draw(list, i, m_dc, i * 10, 0, ILD_NORMAL));
        EXPECT_EQ(gdi::PixelFromColor(At(i * 10, 5)), letters[i]) << i;
    }
    // Replacing keeps the count; an index past the end is refused.
    EXPECT_EQ(ImageList_ReplaceIcon(list, 0, TestIcon(32, 0x0000FF)), 0);
    EXPECT_EQ(ImageList_ReplaceIcon(list, 6, TestIcon(32, 0x0000FF)), -1);
    EXPECT_EQ(ImageList_GetImageCount(list), 6);
    EXPECT_FALSE(ImageList_Draw(list, 6, m_dc, 0, 0, ILD_NORMAL));

    EXPECT_TRUE(ImageList_Remove(list, 0));
    EXPECT_EQ(ImageList_GetImageCount(list), 5);
    ImageList_Draw(list, 0, m_dc, 0, 20, ILD_NORMAL);
    EXPECT_EQ(gdi::PixelFromColor(At(0, 25)), 0x00FF00u);

    EXPECT_TRUE(ImageList_Destroy(list));
    EXPECT_FALSE(ImageList_Destroy(list));
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    EXPECT_FALSE(ImageList_Draw(list, 0, m_dc, 0, 0, ILD_NORMAL));
}

TEST_F(ImageListTest, A32PixelIconIsDrawnAtTheListsSizeInSixteenColours)
{
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR4, 1, 0);
    ImageList_ReplaceIcon(list, -1, TestIcon(32, kPurple));
    int cx = 0, cy = 0;
    ASSERT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
    EXPECT_EQ(cx, 16);
    ImageList_Draw(list, 0, m_dc, 4, 4, ILD_NORMAL);
    // Each pixel takes one source pixel: the two purple columns become one.
    EXPECT_EQ(gdi::PixelFromColor(At(4, 10)), kPurple);
    EXPECT_EQ(gdi::PixelFromColor(At(5, 10)), kGrey);
    EXPECT_EQ(gdi::PixelFromColor(At(19, 19)), kGrey);
    EXPECT_EQ(At(20, 20), kPaper);
    // A colour off the sixteen comes out as the nearest of them.
    EXPECT_EQ(gdi::PixelFromColor(At(5, 4)), kPurple);

    // A 32-bit list keeps it.
    HIMAGELIST deep = ImageList_Create(32, 32, ILC_COLOR32, 1, 0);
    ImageList_ReplaceIcon(deep, -1, TestIcon(32, kPurple));
    ImageList_Draw(deep, 0, m_dc, 30, 30, ILD_NORMAL);
    EXPECT_EQ(gdi::PixelFromColor(At(32, 30)), 0x82007Eu);
    ImageList_Destroy(list);
    ImageList_Destroy(deep);
}

TEST_F(ImageListTest, MaskedListsLetTheBackgroundThroughUnmaskedOnesDoNot)
{
    HICON icon = TestIcon(16, kPurple, true);
    HIMAGELIST masked = ImageList_Create(16, 16, ILC_COLOR4 | ILC_MASK, 1, 0);
    HIMAGELIST plain = ImageList_Create(16, 16, ILC_COLOR4, 1, 0);
    ImageList_ReplaceIcon(masked, -1, icon);
    ImageList_ReplaceIcon(plain, -1, icon);

    ImageList_Draw(masked, 0, m_dc, 0, 0, ILD_TRANSPARENT);
    EXPECT_EQ(At(15, 15), kPaper);
    EXPECT_EQ(gdi::PixelFromColor(At(13, 13)), kGrey);
    ImageList_Draw(plain, 0, m_dc, 20, 0, ILD_NORMAL);
    EXPECT_EQ(At(35, 15), RGB(0, 0, 0));  // no mask: the clear corner was drawn over black

    // ILD_MASK draws the mask: black where the image is.
    ImageList_Draw(masked, 0, m_dc, 40, 0, ILD_MASK);
    EXPECT_EQ(At(40, 0), RGB(0, 0, 0));
    EXPECT_EQ(At(55, 15), RGB(255, 255, 255));

    // A background colour fills the clear parts unless the drawing is transparent.
    EXPECT_EQ(ImageList_SetBkColor(masked, RGB(0, 0, 255)), CLR_NONE);
    ImageList_Draw(masked, 0, m_dc, 0, 20, ILD_NORMAL);
    EXPECT_EQ(At(15, 35), RGB(0, 0, 255));

    // Selected images are tinted with the highlight colour, clear parts left alone.
    ImageList_SetBkColor(masked, CLR_NONE);
    ImageList_Draw(masked, 0, m_dc, 20, 20, ILD_SELECTED);
    EXPECT_NE(gdi::PixelFromColor(At(28, 28)), kGrey);
    EXPECT_EQ(At(35, 35), kPaper);
    ImageList_Destroy(masked);
    ImageList_Destroy(plain);
}

TEST_F(ImageListTest, BitmapStripsAddOneImagePerWidth)
{
    HIMAGELIST list = ImageList_Create(4, 4, ILC_COLOR32 | ILC_MASK, 1, 0);
    HDC strip = CreateCompatibleDC(nullptr);
    HBITMAP image = CreateBitmap(8, 4, 1, 32, nullptr);
    HBITMAP mask = CreateBitmap(8, 4, 1, 1, nullptr);
    SelectObject(strip, image);
    PatBlt(strip, 0, 0, 4, 4, WHITENESS);
    PatBlt(strip, 4, 0, 4, 4, BLACKNESS);
    SelectObject(strip, mask);
    PatBlt(strip, 0, 0, 8, 4, BLACKNESS);
    PatBlt(strip, 0, 0, 1, 1, WHITENESS);  // the first image's corner is clear
    SelectObject(strip, CreateBitmap(1, 1, 1, 1, nullptr));
    EXPECT_EQ(ImageList_Add(list, image, mask), 0);
    EXPECT_EQ(ImageList_GetImageCount(list), 2);
    ImageList_Draw(list, 0, m_dc, 0, 0, ILD_TRANSPARENT);
    ImageList_Draw(list, 1, m_dc, 4, 0, ILD_TRANSPARENT);
    EXPECT_EQ(At(0, 0), kPaper);
    EXPECT_EQ(At(1, 1), RGB(255, 255, 255));
    EXPECT_EQ(At(5, 1), RGB(0, 0, 0));
    DeleteDC(strip);
    ImageList_Destroy(list);
}

// At scale 2 an icon put in a 16 by 16 list is drawn, on a surface of that scale, from its own
// 32 by 32 image pixel for pixel, and stays with its image when an earlier one is removed; an
// image from a bitmap is the list's own, doubled.
TEST(ImageListAtScale2, IconsAreDrawnFromTheirFinerImage)
{
    wintest::Harness h(2);
    auto checkers = [](std::uint32_t ink) {
        gdi::IconImage image;
        image.Allocate(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                image.color[image.Index(x, y)] = ((x + y) & 1) ? ink : kGrey;
                image.alpha[image.Index(x, y)] = 255;
            }
        return image;
    };
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 4, 0);
    ASSERT_EQ(ImageList_ReplaceIcon(list, -1, gdi::CreateIconFromImage(checkers(0xFF0000))), 0);
    ASSERT_EQ(ImageList_ReplaceIcon(list, -1, gdi::CreateIconFromImage(checkers(0x0000FF))), 1);
    HBITMAP strip = CreateBitmap(16, 16, 1, 32, nullptr);
    ASSERT_EQ(ImageList_Add(list, strip, nullptr), 2);

    gdi::Surface fine;
    fine.scale = 2;
    fine.Resize(48, 16, gdi::PixelFromColor(kPaper));
    HDC dc = gdi::CreateSurfaceDC(&fine, POINT{0, 0}, gdi::Region(RECT{0, 0, 48, 16}), nullptr);
    auto drawnAsChecked = [&](int at, std::uint32_t ink) {
        int wrong = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                wrong += fine.At(at * 2 + x, y) != (((x + y) & 1) ? ink : kGrey);
        return wrong;
    };
    ASSERT_TRUE(ImageList_Draw(list, 0, dc, 0, 0, ILD_NORMAL));
    EXPECT_EQ(drawnAsChecked(0, 0xFF0000), 0);
    EXPECT_TRUE(ImageList_Remove(list, 0));
    ASSERT_TRUE(ImageList_Draw(list, 0, dc, 16, 0, ILD_NORMAL));
    EXPECT_EQ(drawnAsChecked(16, 0x0000FF), 0);
    ASSERT_TRUE(ImageList_Draw(list, 1, dc, 32, 0, ILD_NORMAL));
    int notBlack = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 64; x < 96; ++x)
            notBlack += fine.At(x, y) != 0;
    EXPECT_EQ(notBlack, 0);
    gdi::DestroySurfaceDC(dc);
    DeleteObject(strip);
    ImageList_Destroy(list);
}

// A list is made of the window system's bitmaps and device contexts, which end with its start:
// a handle kept past that start names nothing, then or in any later start.
TEST(ImageListStarts, AListKeptAcrossARestartIsRefused)
{
    HIMAGELIST kept = nullptr;
    {
        wintest::Harness first;
        kept = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
        ASSERT_NE(kept, nullptr);
        ASSERT_EQ(ImageList_ReplaceIcon(kept, -1, TestIcon(16, kPurple)), 0);
        ASSERT_EQ(ImageList_GetImageCount(kept), 1);
    }
    EXPECT_EQ(ImageList_GetImageCount(kept), 0) << "between two starts";

    wintest::Harness second;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(16, 16, 1, 32, nullptr);
    SelectObject(dc, bitmap);
    EXPECT_EQ(ImageList_GetImageCount(kept), 0);
    EXPECT_EQ(ImageList_ReplaceIcon(kept, -1, TestIcon(16, kPurple)), -1);
    EXPECT_FALSE(ImageList_Draw(kept, 0, dc, 0, 0, ILD_NORMAL));
    EXPECT_FALSE(ImageList_Destroy(kept));

    HIMAGELIST fresh = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, kept);
    EXPECT_EQ(ImageList_ReplaceIcon(fresh, -1, TestIcon(16, kPurple)), 0);
    EXPECT_TRUE(ImageList_Draw(fresh, 0, dc, 0, 0, ILD_NORMAL));
    EXPECT_EQ(ImageList_GetImageCount(kept), 0) << "the new list is not the kept one";
    EXPECT_TRUE(ImageList_Destroy(fresh));
    DeleteDC(dc);
    DeleteObject(bitmap);
}

}  // namespace
}  // namespace comctltest
