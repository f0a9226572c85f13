// Drawing on a surface of scale 2, beside the same drawing at scale 1: what is not text or an
// icon's larger image is each pixel doubled exactly, text and icons have the finer pixels, and
// every measurement is the same.
#include <functional>
#include <string>
#include <vector>

#include "gdi/style_painter.h"
#include "gdi_fixture.h"

namespace {

using Drawing = std::function<void(HDC)>;

constexpr int kWidth = 48;
constexpr int kHeight = 36;

// A surface of `scale` with a DC over all of it, painted kPaper.
struct ScaledSurface {
    gdi::Surface surface;
    HDC dc = nullptr;

    explicit ScaledSurface(int scale, int width = kWidth, int height = kHeight)
    {
        // The scale is in place before Resize runs. Width, height and the clip region are logical
        // units at either scale, so both surfaces are set up with the same numbers.
        surface.scale = scale;
        surface.Resize(width, height, gdi::PixelFromColor(gdi_test::kPaper));
        dc = gdi::CreateSurfaceDC(&surface, POINT{0, 0}, gdi::Region(RECT{0, 0, width, height}), nullptr);
    }
    ~ScaledSurface() { gdi::DestroySurfaceDC(dc); }
    // A copy would share the DC and destroy it twice, while the DC would go on drawing on the
    // first surface.
    ScaledSurface(const ScaledSurface&) = delete;
    ScaledSurface& operator=(const ScaledSurface&) = delete;
};

// How many of the fine surface's pixels differ from the coarse pixel they double.
int PixelsNotDoubled(const gdi::Surface& coarse, const gdi::Surface& fine, const RECT* outside = nullptr)
{
    int wrong = 0;
    for (int y = 0; y < fine.PixelHeight(); ++y)
        for (int x = 0; x < fine.PixelWidth(); ++x) {
            // Division rounds down, so at scale 2 the fine columns 6 and 7 both map to coarse
            // column 3.
            int cx = x / fine.scale, cy = y / fine.scale;
            if (outside && cx >= outside->left && cx < outside->right && cy >= outside->top && cy < outside->bottom)
                continue;
            wrong += fine.At(x, y) != coarse.At(cx, cy);
        }
    return wrong;
}

// Makes a bitmap of cells two pixels wide and one high: (0, 0) and (1, 0) are light, (2, 0) and
// (0, 1) black. Blue in the light cells changes by 20 a column, so in the colour version a
// mirrored or misplaced column can be seen. The caller owns the bitmap, which is deselected first
// because a selected object cannot be deleted.
HBITMAP Checkers(int width, int height, bool mono)
{
    HBITMAP bitmap = CreateBitmap(width, height, 1, mono ? 1 : 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            SetPixel(dc, x, y, ((x / 2 + y) & 1) ? RGB(0, 0, 0) : RGB(255, 255, 255 - 20 * x));
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}

// Copies `bitmap` onto `dc` with `rop`, through a memory DC.
void Blit(HDC dc, HBITMAP bitmap, RECT to, RECT from, DWORD rop)
{
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, bitmap);
    // Both rectangles hold x, y, width and height, not edges, so a negative width in `to` mirrors
    // the copy.
    StretchBlt(dc, to.left, to.top, to.right, to.bottom, source, from.left, from.top, from.right, from.bottom, rop);
    SelectObject(source, old);
    DeleteDC(source);
}

struct Case {
    const char* name;
    Drawing draw;
};

// Built on the first call and kept. The drawings fetch stock objects and create their own while
// they run, because a handle stored in the table would go stale at the next gdi::ResetObjects.
const std::vector<Case>& NonTextCases()
{
    static const std::vector<Case> cases = {
        {"fills, frames and inversions",
         [](HDC dc) {
             RECT a{2, 3, 30, 20}, b{10, 8, 44, 33}, c{-5, 30, 12, 40};
             FillRect(dc, &a, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
             FrameRect(dc, &b, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
             InvertRect(dc, &c);
             SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
             PatBlt(dc, 5, 5, 20, 20, PATINVERT);
             SetPixel(dc, 47, 35, RGB(1, 2, 3));
         }},
        {"lines and shapes",
         [](HDC dc) {
             HPEN wide = CreatePen(PS_SOLID, 3, RGB(200, 0, 0));
             MoveToEx(dc, 1, 1, nullptr);
             LineTo(dc, 40, 29);
             SelectObject(dc, wide);
             LineTo(dc, 3, 33);
             SelectObject(dc, GetStockObject(BLACK_PEN));
             SelectObject(dc, GetStockObject(WHITE_BRUSH));
             Ellipse(dc, 20, 2, 45, 20);
             Rectangle(dc, 4, 20, 15, 31);
             // The outline crosses itself, which brings the polygon fill rule into the comparison.
             POINT star[] = {{30, 20}, {46, 34}, {24, 30}, {44, 22}, {32, 35}};
             Polygon(dc, star, 5);
             DeleteObject(wide);
         }},
        {"bevels, frame controls and the dithered track",
         [](HDC dc) {
             RECT edge{1, 1, 24, 16}, box{26, 2, 39, 15}, arrow{2, 18, 18, 34}, track{20, 18, 46, 34};
             DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT | BF_MIDDLE);
             DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
             DrawFrameControl(dc, &arrow, DFC_SCROLL, DFCS_SCROLLDOWN);
             // The pattern must alternate by logical pixel. If it alternated by fine pixel, blocks
             // of mixed colours would count as not doubled. The same holds for the dots of the
             // focus rectangle.
             gdi::FillDithered(dc, track, COLOR_BTNFACE, COLOR_BTNHIGHLIGHT);
             DrawFocusRect(dc, &track);
         }},
        {"copies from bitmaps, stretched, mirrored and by every operation",
         [](HDC dc) {
             HBITMAP colour = Checkers(11, 7, false), mono = Checkers(9, 9, true);
             Blit(dc, colour, RECT{1, 1, 11, 7}, RECT{0, 0, 11, 7}, SRCCOPY);
             // 11 by 7 becomes 30 by 15, no whole multiple, so both scales have to pick the same
             // source pixel for each logical pixel to match.
             Blit(dc, colour, RECT{14, 1, 30, 15}, RECT{0, 0, 11, 7}, SRCCOPY);   // enlarged
             Blit(dc, colour, RECT{1, 10, 5, 4}, RECT{0, 0, 11, 7}, SRCCOPY);     // shrunk
             Blit(dc, colour, RECT{40, 1, -8, 7}, RECT{0, 0, 11, 7}, SRCCOPY);    // mirrored
             // A monochrome source takes its colours from the destination DC: text colour for
             // black, background colour for white.
             SetTextColor(dc, RGB(0, 128, 0));
             SetBkColor(dc, RGB(250, 250, 0));
             Blit(dc, mono, RECT{30, 18, 9, 9}, RECT{0, 0, 9, 9}, SRCCOPY);       // monochrome
             // The remainder only spreads the copies out: x lies between 2 and 20 and is the same
             // at both scales. SRCAND leaves 1 and lands at x = 5.
             for (DWORD rop : {SRCAND, SRCPAINT, SRCINVERT, SRCERASE, NOTSRCCOPY})
                 Blit(dc, colour, RECT{2 + static_cast<int>(rop % 7) * 3, 18, 11, 7}, RECT{0, 0, 11, 7}, rop);
             DeleteObject(colour);
             DeleteObject(mono);
         }},
        {"copies within the surface and through a bitmap of it",
         [](HDC dc) {
             RECT a{0, 0, 20, 12};
             FillRect(dc, &a, static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH)));
             SetPixel(dc, 3, 4, RGB(255, 0, 0));
             BitBlt(dc, 5, 3, 20, 12, dc, 0, 0, SRCCOPY);  // overlapping
             StretchBlt(dc, 26, 14, 20, 20, dc, 0, 0, 10, 10, SRCCOPY);
             HBITMAP kept = CreateCompatibleBitmap(dc, 12, 12);
             HDC memory = CreateCompatibleDC(dc);
             HGDIOBJ old = SelectObject(memory, kept);
             BitBlt(memory, 0, 0, 12, 12, dc, 2, 2, SRCCOPY);
             BitBlt(dc, 30, 2, 12, 12, memory, 0, 0, SRCINVERT);
             SelectObject(memory, old);
             DeleteDC(memory);
             DeleteObject(kept);
         }},
        {"clipping and origins",
         [](HDC dc) {
             HRGN region = CreateRectRgn(4, 4, 30, 30);
             SelectClipRgn(dc, region);
             // The hole makes the clip more than one rectangle. The rectangle filled below is
             // larger than the surface, so the clip alone shapes the ink.
             ExcludeClipRect(dc, 10, 10, 20, 20);
             SetViewportOrgEx(dc, 3, 2, nullptr);
             RECT all{-10, -10, 60, 60};
             FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
             SelectClipRgn(dc, nullptr);
             DeleteObject(region);
         }},
        // At sizes its image divides into; at others the enlargement is made afresh from the
        // image at the finer size, not doubled.
        {"an icon with no larger image",
         [](HDC dc) {
             HBITMAP colour = Checkers(16, 16, false), mask = Checkers(16, 16, true);
             ICONINFO info{TRUE, 0, 0, mask, colour};
             HICON icon = CreateIconIndirect(&info);
             DrawIconEx(dc, 3, 3, icon, 16, 16, 0, nullptr, DI_NORMAL);
             DrawIconEx(dc, 14, 2, icon, 32, 32, 0, nullptr, DI_NORMAL);
             DestroyIcon(icon);
             DeleteObject(colour);
             DeleteObject(mask);
         }},
    };
    return cases;
}

TEST(AtScale2, WhatIsNotTextOrIconIsEachPixelDoubledAndReadsBackAsAtScale1)
{
    for (const Case& c : NonTextCases()) {
        // The reset comes before the surfaces are made, as it would make their DCs stale.
        gdi::ResetObjects();
        ScaledSurface one(1), two(2);
        c.draw(one.dc);
        c.draw(two.dc);
        EXPECT_EQ(PixelsNotDoubled(one.surface, two.surface), 0) << c.name;
        // GetPixel takes logical coordinates and must answer alike for a doubled block and a
        // single pixel. The clipping case leaves an origin of (3, 2) behind, so its last reads
        // fall off the surface, and these have to agree as well.
        int readsDiffer = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                readsDiffer += GetPixel(one.dc, x, y) != GetPixel(two.dc, x, y);
        EXPECT_EQ(readsDiffer, 0) << c.name;
    }
}

struct FontCase {
    const char* name;
    LOGFONTA font;
};

// A height of 0 asks for the default size, a negative one for a character height and a positive
// one for a cell height. The escapement is in tenths of a degree, so 900 is a quarter turn.
LOGFONTA Font(int height, const char* face, int weight = FW_NORMAL, BYTE italic = FALSE, int escapement = 0)
{
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfEscapement = escapement;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", face);
    return lf;
}

TEST(AtScale2, EveryMeasurementIsThatOfScale1)
{
    const FontCase fonts[] = {{"the default cell", Font(0, "MS Sans Serif")},
                              {"a character height", Font(-11, "Arial")},
                              {"a cell height, bold italic", Font(19, "Times New Roman", FW_BOLD, TRUE)},
                              {"rotated", Font(-13, "Arial", FW_NORMAL, FALSE, 900)}};
    const std::string text = "Mixed width, tabs\tand Ünïcode — 0123";
    for (const FontCase& f : fonts) {
        gdi::ResetObjects();
        ScaledSurface one(1), two(2);
        HFONT font = CreateFontIndirectA(&f.font);
        // Element 0 is measured at scale 1 and element 1 at scale 2. `wrapped` starts 60 wide and
        // 0 high, and DT_CALCRECT sizes it to the broken lines without drawing them.
        struct Measured {
            SIZE extent{};
            TEXTMETRICA metrics{};
            RECT wrapped{0, 0, 60, 0};
            POINT after{};
        } m[2];
        HDC dcs[2] = {one.dc, two.dc};
        for (int i = 0; i < 2; ++i) {
            SelectObject(dcs[i], font);
            GetTextExtentPoint32A(dcs[i], text.c_str(), static_cast<int>(text.size()), &m[i].extent);
            GetTextMetricsA(dcs[i], &m[i].metrics);
            DrawTextA(dcs[i], text.c_str(), -1, &m[i].wrapped, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
            // With TA_UPDATECP, TextOutA ignores its own (0, 0), starts at the current position
            // (5, 20) and moves it along. The second MoveToEx then hands that end position back
            // through `after`.
            SetTextAlign(dcs[i], TA_UPDATECP);
            MoveToEx(dcs[i], 5, 20, nullptr);
            TextOutA(dcs[i], 0, 0, text.c_str(), static_cast<int>(text.size()));
            MoveToEx(dcs[i], 0, 0, &m[i].after);
        }
        EXPECT_EQ(m[1].extent.cx, m[0].extent.cx) << f.name;
        EXPECT_EQ(m[1].extent.cy, m[0].extent.cy) << f.name;
        EXPECT_EQ(m[1].metrics.tmHeight, m[0].metrics.tmHeight) << f.name;
        EXPECT_EQ(m[1].metrics.tmAscent, m[0].metrics.tmAscent) << f.name;
        EXPECT_EQ(m[1].metrics.tmAveCharWidth, m[0].metrics.tmAveCharWidth) << f.name;
        EXPECT_EQ(m[1].metrics.tmMaxCharWidth, m[0].metrics.tmMaxCharWidth) << f.name;
        EXPECT_EQ(m[1].wrapped, m[0].wrapped) << f.name;
        EXPECT_EQ(m[1].after.x, m[0].after.x) << f.name;
        EXPECT_EQ(m[1].after.y, m[0].after.y) << f.name;
        DeleteObject(font);
    }
}

TEST(AtScale2, TextHasTheFinerPixelsInsideItsCellAndNothingOutside)
{
    gdi::ResetObjects();
    ScaledSurface one(1, 80, 30), two(2, 80, 30);
    LOGFONTA lf = Font(-13, "Arial");
    HFONT font = CreateFontIndirectA(&lf);
    // The & is not drawn; it underlines the y, so a line that is not a glyph is compared too.
    const char* text = "Hig&y";
    RECT cell{};
    for (HDC dc : {one.dc, two.dc}) {
        SelectObject(dc, font);
        SetBkColor(dc, RGB(255, 255, 255));
        RECT box{4, 5, 80, 30};
        DrawTextA(dc, text, -1, &box, DT_LEFT | DT_TOP | DT_SINGLELINE);
        // The measuring call shrinks the cell to the text, from the same corner as the box. The
        // second DC sets the final value, which serves for both because they measure alike.
        cell = box;
        DrawTextA(dc, text, -1, &cell, DT_CALCRECT | DT_SINGLELINE);
    }
    // Outside the cell the two agree pixel for pixel, underline and background included.
    EXPECT_EQ(PixelsNotDoubled(one.surface, two.surface, &cell), 0);
    // Inside it some block has pixels of more than one shade: the glyphs are finer than the grid.
    int split = 0;
    // A block of four fine pixels counts once if one of the other three differs from the first.
    // Text that was merely doubled would give 0.
    for (int y = cell.top; y < cell.bottom; ++y)
        for (int x = cell.left; x < cell.right; ++x) {
            std::uint32_t first = two.surface.AtPoint(x, y);
            split += two.surface.At(2 * x + 1, 2 * y) != first || two.surface.At(2 * x, 2 * y + 1) != first ||
                     two.surface.At(2 * x + 1, 2 * y + 1) != first;
        }
    EXPECT_GT(split, 20);
    DeleteObject(font);
}

TEST(AtScale2, ACopyWithinTheSurfaceKeepsTheFinerPixels)
{
    gdi::ResetObjects();
    ScaledSurface two(2, 60, 40);
    LOGFONTA lf = Font(-12, "Arial");
    HFONT font = CreateFontIndirectA(&lf);
    SelectObject(two.dc, font);
    TextOutA(two.dc, 1, 1, "Ag", 2);
    // The source is 25 by 18 from (0, 0) and the target starts at (30, 20), so they do not overlap
    // and the source is still intact for comparing.
    BitBlt(two.dc, 30, 20, 25, 18, two.dc, 0, 0, SRCCOPY);
    int wrong = 0;
    // In fine pixels the copy is 50 by 36, moved by (60, 40). A copy through logical pixels would
    // double each block and lose the shades inside it.
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 50; ++x)
            wrong += two.surface.At(60 + x, 40 + y) != two.surface.At(x, y);
    EXPECT_EQ(wrong, 0);
    DeleteObject(font);
}

}  // namespace
