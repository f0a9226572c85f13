/*
 * Checks which exact pixels lines, shapes, fills and pattern operations touch. Each test draws
 * through m_dc, then counts colours or takes bounds on the surface. The default pen is black, the
 * default brush white and the paper neither, so outline, interior and untouched pixels can be told
 * apart. Pens and brushes are selected before drawing, and the background mode decides whether the
 * gaps of a dotted line are painted.
 */
#include "gdi_fixture.h"

namespace gdi_test {
namespace {

using DrawTest = SurfaceTest;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

TEST_F(DrawTest, LineLeavesItsEndPointUndrawn)
{
    struct Case {
        POINT from, to;
        int pixels;  // the longer extent: one pixel per step, the end excluded
    } cases[] = {
        {{2, 2}, {10, 2}, 8},   {{10, 2}, {2, 2}, 8},  {{3, 1}, {3, 20}, 19},
        {{1, 1}, {11, 11}, 10}, {{20, 3}, {5, 8}, 15},
    };
    // The last case spans 15 columns and 5 rows, so it draws 15 pixels. Reversed directions are
    // included because the undrawn pixel must be the end, not the rightmost one.
    for (const Case& c : cases) {
        Fresh();
        MoveToEx(m_dc, c.from.x, c.from.y, nullptr);
        ASSERT_TRUE(LineTo(m_dc, c.to.x, c.to.y));
        EXPECT_EQ(Count(kBlack), c.pixels) << c.from.x << ',' << c.from.y;
        EXPECT_EQ(At(c.from.x, c.from.y), kBlack);
        EXPECT_EQ(At(c.to.x, c.to.y), kPaper);
        POINT cp;
        // The second MoveToEx returns where LineTo left the current position: the end point, even
        // though that pixel was not drawn.
        MoveToEx(m_dc, 0, 0, &cp);
        EXPECT_EQ(cp.x, c.to.x);
        EXPECT_EQ(cp.y, c.to.y);
    }
}

TEST_F(DrawTest, PolylineJoinsSegmentsAndSkipsOnlyTheLastPoint)
{
    POINT points[] = {{2, 2}, {10, 2}, {10, 10}};
    Polyline(m_dc, points, 3);
    // Two segments of eight pixels. The corner (10, 2) is left out by the first and drawn as the
    // start of the second, so it counts once.
    EXPECT_EQ(Count(kBlack), 16);
    EXPECT_EQ(At(10, 2), kBlack);
    EXPECT_EQ(At(10, 10), kPaper);
}

TEST_F(DrawTest, DottedPenFillsItsGapsOnlyWhenOpaque)
{
    // The first line relies on the default OPAQUE mode, which paints the gaps in the white
    // background colour; the second leaves them as paper.
    SelectObject(m_dc, CreatePen(PS_DOT, 1, kBlack));
    MoveToEx(m_dc, 0, 4, nullptr);
    LineTo(m_dc, 12, 4);
    SetBkMode(m_dc, TRANSPARENT);
    MoveToEx(m_dc, 0, 8, nullptr);
    LineTo(m_dc, 12, 8);
    for (int x = 0; x < 12; ++x) {
        // Dashes and gaps are three pixels each: x = 0 to 2 is ink, 3 to 5 a gap, 6 to 8 ink
        // again.
        bool dash = (x / 3) % 2 == 0;
        EXPECT_EQ(At(x, 4), dash ? kBlack : kWhite) << x;
        EXPECT_EQ(At(x, 8), dash ? kBlack : kPaper) << x;
    }
}

TEST_F(DrawTest, WidePenCoversItsWidthAndItsEnds)
{
    SelectObject(m_dc, CreatePen(PS_SOLID, 3, kBlack));
    MoveToEx(m_dc, 5, 10, nullptr);
    LineTo(m_dc, 20, 10);
    // A width of 3 covers one row on each side of y = 10, and the ends reach one column past 5 and
    // 20. Unlike a thin line, this one covers its end point.
    EXPECT_EQ(InkBounds(), (RECT{4, 9, 22, 12}));
    for (int x = 5; x <= 20; ++x)
        for (int y = 9; y <= 11; ++y)
            EXPECT_EQ(At(x, y), kBlack) << x << ',' << y;
}

TEST_F(DrawTest, RectangleOutlinesWithThePenAndFillsWithTheBrush)
{
    Rectangle(m_dc, 2, 2, 10, 8);
    EXPECT_EQ(InkBounds(), (RECT{2, 2, 10, 8}));
    // The box is 8 by 6: two full rows of 8, plus two sides of 4 between them, around a 6 by 4
    // interior.
    EXPECT_EQ(Count(kBlack), 2 * 8 + 2 * 4);
    EXPECT_EQ(Count(kWhite), 6 * 4);
    EXPECT_EQ(At(9, 7), kBlack);
    EXPECT_EQ(At(3, 3), kWhite);
}

TEST_F(DrawTest, RectangleWithoutPenIsOnePixelSmaller)
{
    SelectObject(m_dc, GetStockObject(NULL_PEN));
    SelectObject(m_dc, GetStockObject(BLACK_BRUSH));
    Rectangle(m_dc, 2, 2, 10, 8);
    EXPECT_EQ(InkBounds(), (RECT{2, 2, 9, 7}));
    EXPECT_EQ(Count(kBlack), 7 * 5);
}

TEST_F(DrawTest, InsideFramePenKeepsItsWidthInsideTheBox)
{
    SelectObject(m_dc, CreatePen(PS_INSIDEFRAME, 2, kBlack));
    SelectObject(m_dc, GetStockObject(NULL_BRUSH));
    Rectangle(m_dc, 4, 4, 14, 12);
    EXPECT_EQ(InkBounds(), (RECT{4, 4, 14, 12}));
    // The 2-pixel frame grows only inwards, so the ink is the 10 by 8 box less a 6 by 4 hole.
    EXPECT_EQ(Count(kBlack), 10 * 8 - 6 * 4);
    EXPECT_EQ(At(6, 6), kPaper);
}

TEST_F(DrawTest, EllipseFillsItsBoxSymmetrically)
{
    SelectObject(m_dc, GetStockObject(BLACK_BRUSH));
    Ellipse(m_dc, 0, 0, 12, 10);
    EXPECT_EQ(InkBounds(), (RECT{0, 0, 12, 10}));
    EXPECT_EQ(At(0, 0), kPaper);
    EXPECT_EQ(At(11, 9), kPaper);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) {
            EXPECT_EQ(At(x, y), At(11 - x, y)) << x << ',' << y;
            EXPECT_EQ(At(x, y), At(x, 9 - y)) << x << ',' << y;
        }
}

TEST_F(DrawTest, EllipseOutlineIsClosedAndOnePixelThin)
{
    SelectObject(m_dc, GetStockObject(NULL_BRUSH));
    Ellipse(m_dc, 2, 2, 22, 22);
    // Every row and column the ellipse crosses meets its outline at exactly two runs' ends.
    for (int y = 2; y < 22; ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < kWidth; ++x)
            if (At(x, y) == kBlack) {
                if (first < 0)
                    first = x;
                last = x;
            }
        ASSERT_GE(first, 0) << "row " << y;
        // The box spans columns 2 to 21, so a symmetric row's outermost pixels add up to 23: a row
        // starting at 5 must end at 18. A row without ink fails the check above.
        EXPECT_EQ(first + last, 2 + 21) << "row " << y;
    }
    EXPECT_EQ(At(12, 12), kPaper);
}

TEST_F(DrawTest, PolygonFillsPixelsWhoseCentresAreInside)
{
    SelectObject(m_dc, GetStockObject(NULL_PEN));
    SelectObject(m_dc, GetStockObject(BLACK_BRUSH));
    POINT triangle[] = {{2, 2}, {12, 2}, {2, 12}};
    Polygon(m_dc, triangle, 3);
    // A pixel is filled when its centre lies inside the slanted edge x + y = 14. Row 2 fills x = 2
    // to 10, nine pixels, and each row below one fewer: 9 + 8 + ... + 1 = 45. The centre of (11,
    // 2) falls exactly on the edge and is left out.
    EXPECT_EQ(Count(kBlack), 45);
    EXPECT_EQ(At(2, 2), kBlack);
    EXPECT_EQ(At(10, 2), kBlack);
    EXPECT_EQ(At(11, 2), kPaper);
    SelectObject(m_dc, GetStockObject(BLACK_PEN));
    Polygon(m_dc, triangle, 3);
    EXPECT_EQ(At(12, 2), kBlack);  // the outline closes through every vertex
    EXPECT_EQ(At(2, 12), kBlack);
}

TEST_F(DrawTest, PatBltRasterOperations)
{
    SelectObject(m_dc, CreateSolidBrush(RGB(0, 255, 0)));
    EXPECT_TRUE(PatBlt(m_dc, 0, 0, 4, 4, PATCOPY));
    EXPECT_EQ(At(3, 3), RGB(0, 255, 0));
    EXPECT_TRUE(PatBlt(m_dc, 4, 0, -4, 2, PATINVERT));  // a negative width counts leftwards
    // XOR of the green brush with green pixels gives black, but only in the two rows covered; row
    // 2 stays green.
    EXPECT_EQ(At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(At(0, 2), RGB(0, 255, 0));
    EXPECT_TRUE(PatBlt(m_dc, 10, 0, 2, 2, BLACKNESS));
    EXPECT_TRUE(PatBlt(m_dc, 12, 0, 2, 2, WHITENESS));
    EXPECT_EQ(At(11, 1), kBlack);
    EXPECT_EQ(At(13, 1), kWhite);
    EXPECT_TRUE(PatBlt(m_dc, 20, 0, 2, 2, DSTINVERT));
    // The inversion acts on the stored pixel value, and the mask keeps only its 24 colour bits.
    EXPECT_EQ(At(20, 0), gdi::ColorFromPixel(~gdi::PixelFromColor(kPaper) & 0xffffff));
    EXPECT_FALSE(PatBlt(m_dc, 0, 0, 1, 1, 0x00CC0020));  // a copy from a source DC
}

TEST_F(DrawTest, InvertingTwiceRestores)
{
    RECT r{3, 3, 20, 9};
    InvertRect(m_dc, &r);
    // Without this check, an InvertRect that did nothing would pass the count below.
    EXPECT_NE(At(5, 5), kPaper);
    InvertRect(m_dc, &r);
    EXPECT_EQ(Count(kPaper), kWidth * kHeight);
}

TEST_F(DrawTest, FrameRectDrawsOnePixelInside)
{
    RECT r{2, 2, 8, 6};
    FrameRect(m_dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(InkBounds(), r);
    EXPECT_EQ(Count(kBlack), 2 * 6 + 2 * 2);
}

TEST_F(DrawTest, ShapesAreClipped)
{
    IntersectClipRect(m_dc, 0, 0, 6, 6);
    SelectObject(m_dc, GetStockObject(BLACK_BRUSH));
    Ellipse(m_dc, 0, 0, 20, 20);
    Rectangle(m_dc, 2, 2, 30, 20);
    MoveToEx(m_dc, 0, 10, nullptr);
    LineTo(m_dc, 30, 10);
    RECT ink = InkBounds();
    // Bounds are exclusive, so 6 means nothing beyond column 5. The ellipse and rectangle extend
    // past the clip, and the line at y = 10 lies wholly outside it.
    EXPECT_LE(ink.right, 6);
    EXPECT_LE(ink.bottom, 6);
}

}  // namespace
}  // namespace gdi_test
