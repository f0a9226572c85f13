/*
 * Draws into bitmaps through memory DCs and checks what reaches the window surface by block
 * copies, raster operations, stretching and icon drawing. A typical test prepares source pixels in
 * a memory DC, blits them to the fixture's m_dc, and reads the result with At, Count, InkBounds or
 * BoundsOf. Order matters during cleanup: a bitmap cannot be deleted or selected elsewhere while a
 * DC holds it, so the DC goes first. Loops that draw repeatedly call Fresh so that one round's
 * pixels do not affect the next.
 */
#include <vector>

#include "gdi_fixture.h"

namespace gdi_test {
namespace {

class BitmapTest : public SurfaceTest {
protected:
    // A memory DC holding a new colour bitmap of w by h filled with `fill`.
    HDC ColourDC(int w, int h, COLORREF fill, HBITMAP* bitmap = nullptr)
    {
        HDC mem = CreateCompatibleDC(m_dc);
        // Made compatible with m_dc rather than mem: a fresh memory DC holds a monochrome bitmap,
        // so asking mem would give one bit per pixel.
        HBITMAP made = CreateCompatibleBitmap(m_dc, w, h);
        SelectObject(mem, made);
        Fill(mem, RECT{0, 0, w, h}, fill);
        // The caller deletes the returned DC. That releases the bitmap without destroying it, so a
        // test that needs the bitmap afterwards must ask for its handle here.
        if (bitmap)
            *bitmap = made;
        return mem;
    }
    static void Fill(HDC dc, const RECT& r, COLORREF c)
    {
        HBRUSH brush = CreateSolidBrush(c);
        FillRect(dc, &r, brush);
        // The brush was passed to FillRect and not selected into the DC, so it can be deleted at
        // once.
        DeleteObject(brush);
    }
};

TEST_F(BitmapTest, MemoryDcDrawsOnTheSelectedBitmapAndBitBltCopiesIt)
{
    HBITMAP bitmap = nullptr;
    HDC mem = ColourDC(8, 6, RGB(200, 0, 0), &bitmap);
    SetPixel(mem, 2, 3, RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(mem, 2, 3), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(mem, 8, 0), CLR_INVALID);  // the bitmap's bounds clip

    ASSERT_TRUE(BitBlt(m_dc, 10, 10, 8, 6, mem, 0, 0, SRCCOPY));
    // Right and bottom are exclusive: 10 + 8 = 18 and 10 + 6 = 16. The blue pixel at (2, 3) in the
    // bitmap therefore lands at (12, 13).
    EXPECT_EQ(InkBounds(), (RECT{10, 10, 18, 16}));
    EXPECT_EQ(At(12, 13), RGB(0, 0, 255));
    EXPECT_EQ(At(10, 10), RGB(200, 0, 0));

    BITMAP info;
    // On success GetObject returns the number of bytes it stored, here the whole structure.
    ASSERT_EQ(GetObject(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 8);
    EXPECT_EQ(info.bmHeight, 6);
    EXPECT_EQ(info.bmBitsPixel, 32);
    EXPECT_EQ(GetObjectType(mem), static_cast<DWORD>(OBJ_MEMDC));
    EXPECT_EQ(GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP));
    EXPECT_EQ(GetCurrentObject(mem, OBJ_BITMAP), bitmap);

    // Selected bitmaps stay: DeleteObject refuses one until its DC lets it go, and a second
    // memory DC cannot take it.
    EXPECT_FALSE(DeleteObject(bitmap));
    HDC other = CreateCompatibleDC(m_dc);
    EXPECT_EQ(SelectObject(other, bitmap), nullptr);
    DeleteDC(other);
    EXPECT_TRUE(DeleteDC(mem));
    // The same call failed above; it succeeds now because deleting mem released the bitmap.
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_FALSE(DeleteDC(m_dc));  // a window's DC is not a memory DC
}

TEST_F(BitmapTest, RasterOperationsCombineSourceAndDestination)
{
    // The channels have mixed bits so that each operation gives a distinct result. For red, AND
    // gives F0 & 3C = 30, OR gives FC and XOR gives CC. SRCERASE keeps source bits where the
    // destination is clear: 3C & ~F0 = 0C.
    const COLORREF dst = RGB(0xF0, 0x0F, 0x33), src = RGB(0x3C, 0xFF, 0x05);
    struct Case {
        DWORD rop;
        COLORREF expected;
    } cases[] = {
        {SRCCOPY, src},
        {SRCAND, RGB(0x30, 0x0F, 0x01)},
        {SRCPAINT, RGB(0xFC, 0xFF, 0x37)},
        {SRCINVERT, RGB(0xCC, 0xF0, 0x36)},
        {SRCERASE, RGB(0x0C, 0xF0, 0x04)},
        {NOTSRCCOPY, RGB(0xC3, 0x00, 0xFA)},
        {BLACKNESS, RGB(0, 0, 0)},
        {WHITENESS, RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rop);
        Fresh();
        Fill(m_dc, RECT{0, 0, 4, 4}, dst);
        HDC mem = ColourDC(4, 4, src);
        ASSERT_TRUE(BitBlt(m_dc, 0, 0, 4, 4, mem, 0, 0, c.rop));
        EXPECT_EQ(At(1, 1), c.expected);
        // (4, 4) is the first pixel diagonally outside the 4 by 4 copy and must stay untouched.
        EXPECT_EQ(At(4, 4), kPaper);
        DeleteDC(mem);
    }
    HDC mem = ColourDC(2, 2, src);
    EXPECT_FALSE(BitBlt(m_dc, 0, 0, 2, 2, mem, 0, 0, 0x00BB0226));  // MERGEPAINT is not offered
    DeleteDC(mem);
}

TEST_F(BitmapTest, MonochromeMeetsColourThroughTheTextAndBackgroundColours)
{
    // A fresh memory DC holds a monochrome bitmap, so its compatible bitmaps are monochrome.
    HDC monoDC = CreateCompatibleDC(m_dc);
    HBITMAP mono = CreateCompatibleBitmap(monoDC, 4, 1);
    BITMAP info;
    GetObject(mono, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 1);
    SelectObject(monoDC, mono);

    // Colour to monochrome: the source's background colour becomes white, all else black.
    HDC colourDC = ColourDC(4, 1, RGB(9, 9, 9));
    SetPixel(colourDC, 1, 0, RGB(0, 255, 0));
    SetPixel(colourDC, 3, 0, RGB(0, 255, 0));
    // The conversion reads this colour from the source DC, so it must be set before the blit.
    // Pixels 1 and 3 match it and turn white; pixels 0 and 2 turn black.
    SetBkColor(colourDC, RGB(0, 255, 0));
    BitBlt(monoDC, 0, 0, 4, 1, colourDC, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(monoDC, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(monoDC, 1, 0), RGB(255, 255, 255));

    // Monochrome to colour: black takes the text colour, white the background colour.
    SetTextColor(m_dc, RGB(1, 2, 3));
    // In this direction the destination DC's colours are the ones used.
    SetBkColor(m_dc, RGB(4, 5, 6));
    BitBlt(m_dc, 0, 0, 4, 1, monoDC, 0, 0, SRCCOPY);
    EXPECT_EQ(At(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(At(1, 0), RGB(4, 5, 6));
    EXPECT_EQ(At(2, 0), RGB(1, 2, 3));
    DeleteDC(colourDC);
    DeleteDC(monoDC);

    // CreateBitmap's monochrome bits: rows of whole 16-bit words, the high bit leftmost.
    const BYTE bits[] = {0xA0, 0x00, 0x40, 0x00};
    // 0xA0 is 1010 0000, so row 0 reads white, black, white. Each three-pixel row still takes two
    // bytes, so row 1 starts at the third byte, 0x40, which sets only its middle pixel.
    HBITMAP pattern = CreateBitmap(3, 2, 1, 1, bits);
    HDC patternDC = CreateCompatibleDC(m_dc);
    SelectObject(patternDC, pattern);
    EXPECT_EQ(GetPixel(patternDC, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(patternDC, 1, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(patternDC, 2, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(patternDC, 1, 1), RGB(255, 255, 255));
    DeleteDC(patternDC);
}

TEST_F(BitmapTest, MaskAndImageMakeATransparentSprite)
{
    // The classic pair: AND a mask (black where the sprite is), then OR the image (black
    // around it).
    HDC maskDC = CreateCompatibleDC(m_dc);
    SelectObject(maskDC, CreateBitmap(4, 4, 1, 1, nullptr));
    // The mask bitmap was created without initial bits, so every pixel is set before it is read.
    PatBlt(maskDC, 0, 0, 4, 4, WHITENESS);
    PatBlt(maskDC, 1, 1, 2, 2, BLACKNESS);
    HDC imageDC = ColourDC(4, 4, RGB(0, 0, 0));
    Fill(imageDC, RECT{1, 1, 3, 3}, RGB(255, 0, 0));
    // These colours expand the mask to all-zero and all-one pixels. ANDing with white keeps the
    // paper and with black clears a 2 by 2 hole; ORing the image then fills the hole, while its
    // black border changes nothing.
    SetTextColor(m_dc, RGB(0, 0, 0));
    SetBkColor(m_dc, RGB(255, 255, 255));
    BitBlt(m_dc, 0, 0, 4, 4, maskDC, 0, 0, SRCAND);
    BitBlt(m_dc, 0, 0, 4, 4, imageDC, 0, 0, SRCPAINT);
    EXPECT_EQ(At(0, 0), kPaper);
    EXPECT_EQ(At(1, 1), RGB(255, 0, 0));
    EXPECT_EQ(Count(RGB(255, 0, 0)), 4);
    DeleteDC(maskDC);
    DeleteDC(imageDC);
}

TEST_F(BitmapTest, StretchBltSamplesAndMirrors)
{
    HDC mem = ColourDC(2, 1, RGB(255, 0, 0));
    SetPixel(mem, 1, 0, RGB(0, 0, 255));
    // Two source pixels spread over eight columns, so each covers a 4 by 4 block.
    ASSERT_TRUE(StretchBlt(m_dc, 0, 0, 8, 4, mem, 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(BoundsOf(RGB(255, 0, 0)), (RECT{0, 0, 4, 4}));
    EXPECT_EQ(BoundsOf(RGB(0, 0, 255)), (RECT{4, 0, 8, 4}));

    Fresh();
    mem = ColourDC(2, 1, RGB(255, 0, 0));
    SetPixel(mem, 1, 0, RGB(0, 0, 255));
    // A negative destination width puts the source's right pixel on the left.
    ASSERT_TRUE(StretchBlt(m_dc, 4, 0, -4, 2, mem, 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(BoundsOf(RGB(0, 0, 255)), (RECT{0, 0, 2, 2}));
    EXPECT_EQ(BoundsOf(RGB(255, 0, 0)), (RECT{2, 0, 4, 2}));
    DeleteDC(mem);
}

TEST_F(BitmapTest, OverlappingCopyWithinOneSurfaceReadsThePixelsAsTheyWere)
{
    for (int x = 0; x < 8; ++x)
        SetPixel(m_dc, x, 0, RGB(x * 10, 0, 0));
    // Source columns 0 to 5 overlap destination columns 2 to 7. A plain left-to-right copy would
    // overwrite column 2 before reading it for column 4, giving 0 there instead of 20.
    BitBlt(m_dc, 2, 0, 6, 1, m_dc, 0, 0, SRCCOPY);
    for (int x = 2; x < 8; ++x)
        EXPECT_EQ(At(x, 0), RGB((x - 2) * 10, 0, 0)) << x;
}

TEST_F(BitmapTest, DibSectionBitsAreThePixelsInTheirRowOrder)
{
    // A positive height stores the bottom row first and a negative one the top row, so words[0]
    // belongs to y = 2 or y = 0.
    for (LONG height : {3L, -3L}) {
        SCOPED_TRACE(height);
        Fresh();
        BITMAPINFO bmi{};
        bmi.bmiHeader.biWidth = 2;
        bmi.bmiHeader.biHeight = height;
        bmi.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        HBITMAP dib = CreateDIBSection(m_dc, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_NE(dib, nullptr);
        ASSERT_NE(bits, nullptr);
        auto* words = static_cast<std::uint32_t*>(bits);
        words[0] = 0x00FF0000;  // the first row in memory: the bottom row when positive
        HDC mem = CreateCompatibleDC(m_dc);
        SelectObject(mem, dib);
        int firstRow = height > 0 ? 2 : 0;
        EXPECT_EQ(GetPixel(mem, 0, firstRow), RGB(255, 0, 0));
        SetPixel(mem, 1, firstRow, RGB(0, 0, 255));
        // Drawing through the DC shows up directly in the section's memory. Blue is the low byte
        // of the word, whereas COLORREF keeps red there.
        EXPECT_EQ(words[1], 0x000000FFu);
        DeleteDC(mem);
        DeleteObject(dib);
    }
    BITMAPINFO eight{};
    eight.bmiHeader.biWidth = 2;
    eight.bmiHeader.biHeight = 2;
    eight.bmiHeader.biBitCount = 8;
    // Starts non-null so that the check below proves the failed call cleared it.
    void* bits = &eight;
    EXPECT_EQ(CreateDIBSection(m_dc, &eight, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
}

TEST_F(BitmapTest, IconFromMaskAndColourBitmapsDrawsThroughItsMask)
{
    HBITMAP mask = CreateBitmap(4, 4, 1, 1, nullptr);
    HDC maskDC = CreateCompatibleDC(m_dc);
    SelectObject(maskDC, mask);
    PatBlt(maskDC, 0, 0, 4, 4, WHITENESS);
    PatBlt(maskDC, 0, 0, 2, 4, BLACKNESS);  // the left half is opaque
    HBITMAP colour = nullptr;
    HDC colourDC = ColourDC(4, 4, RGB(0, 200, 0), &colour);
    // The colour bitmap is black where the mask is white, so combining it there leaves the paper
    // unchanged.
    Fill(colourDC, RECT{2, 0, 4, 4}, RGB(0, 0, 0));
    // Both bitmaps must leave their DCs before they can be selected or used elsewhere.
    DeleteDC(maskDC);
    DeleteDC(colourDC);

    ICONINFO info;
    info.hbmMask = mask;
    info.hbmColor = colour;
    HICON icon = CreateIconIndirect(&info);
    ASSERT_NE(icon, nullptr);
    // Zero width and height without DI_DEFAULTSIZE draw the icon at its own size, 4 by 4.
    DrawIconEx(m_dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(BoundsOf(RGB(0, 200, 0)), (RECT{0, 0, 2, 4}));
    EXPECT_EQ(At(3, 3), kPaper);

    ICONINFO back;
    ASSERT_TRUE(GetIconInfo(icon, &back));
    HDC check = CreateCompatibleDC(m_dc);
    SelectObject(check, back.hbmMask);
    EXPECT_EQ(GetPixel(check, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(check, 3, 0), RGB(255, 255, 255));
    SelectObject(check, back.hbmColor);
    EXPECT_EQ(GetPixel(check, 1, 1), RGB(0, 200, 0));
    DeleteDC(check);
    DestroyIcon(icon);
}

}  // namespace
}  // namespace gdi_test
