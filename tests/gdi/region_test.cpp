/*
 * Checks region handles by the shape they cover and by what they let through when painting. A
 * shape is judged by its complexity code and bounding box, and for the combining modes also by a
 * count of pixels, since OR and XOR have the same box. The first three tests need no DC and reset
 * the objects themselves; the last paints through the fixture's DC.
 */
#include "gdi_fixture.h"

namespace gdi_test {
namespace {

TEST(Regions, CombineInEveryMode)
{
    gdi::ResetObjects();
    // Both squares cover 100 pixels and share 25, so OR covers 100 + 100 - 25 = 175, and XOR drops
    // the shared part once more to give 150.
    struct Case {
        int mode;
        int complexity;
        RECT box;
        int area;
    } cases[] = {
        {RGN_AND, SIMPLEREGION, {5, 5, 10, 10}, 25},   {RGN_OR, COMPLEXREGION, {0, 0, 15, 15}, 175},
        {RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}, 150}, {RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}, 75},
        {RGN_COPY, SIMPLEREGION, {0, 0, 10, 10}, 100},
    };
    for (const Case& c : cases) {
        HRGN a = CreateRectRgn(0, 0, 10, 10);
        HRGN b = CreateRectRgn(5, 5, 15, 15);
        HRGN dest = CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(CombineRgn(dest, a, b, c.mode), c.complexity) << c.mode;
        RECT box;
        GetRgnBox(dest, &box);
        EXPECT_EQ(box, c.box) << c.mode;
        int area = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                area += PtInRegion(dest, x, y) ? 1 : 0;
        EXPECT_EQ(area, c.area) << c.mode;
        // The destination may be a source.
        EXPECT_EQ(CombineRgn(a, a, b, c.mode), c.complexity) << c.mode;
    }
}

TEST(Regions, AdjacentPiecesMakeASimpleRegion)
{
    gdi::ResetObjects();
    HRGN a = CreateRectRgn(0, 0, 10, 10);
    HRGN b = CreateRectRgn(10, 0, 20, 10);
    // The squares meet at x = 10, so the union must be merged into one rectangle rather than kept
    // as two.
    EXPECT_EQ(CombineRgn(a, a, b, RGN_OR), SIMPLEREGION);
    EXPECT_EQ(OffsetRgn(a, 3, 4), SIMPLEREGION);
    RECT box;
    GetRgnBox(a, &box);
    EXPECT_EQ(box, (RECT{3, 4, 23, 14}));
    // Corners given in the wrong order are swapped: 5, 5, 1, 1 becomes the box 1, 1, 5, 5.
    EXPECT_TRUE(SetRectRgn(a, 5, 5, 1, 1));
    GetRgnBox(a, &box);
    EXPECT_EQ(box, (RECT{1, 1, 5, 5}));
    EXPECT_EQ(CombineRgn(a, a, b, 42), ERROR);
}

TEST(Regions, StaleRegionsAreRefused)
{
    gdi::ResetObjects();
    HRGN r = CreateRectRgn(0, 0, 4, 4);
    ASSERT_NE(gdi::RegionFromHandle(r), nullptr);
    EXPECT_TRUE(DeleteObject(r));
    EXPECT_EQ(gdi::RegionFromHandle(r), nullptr);
    RECT box;
    EXPECT_EQ(GetRgnBox(r, &box), ERROR);
    EXPECT_EQ(OffsetRgn(r, 1, 1), ERROR);
    EXPECT_FALSE(PtInRegion(r, 1, 1));
}

using RegionPaintTest = SurfaceTest;

TEST_F(RegionPaintTest, FillAndInvertFollowTheOriginAndClip)
{
    SetViewportOrgEx(m_dc, 2, 2, nullptr);
    IntersectClipRect(m_dc, 0, 0, 6, 20);
    HRGN r = CreateRectRgn(0, 0, 10, 3);
    ASSERT_TRUE(FillRgn(m_dc, r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    // Origin (2, 2) moves the region to 2..12 by 2..5 and the clip cuts it off at x = 8, leaving 6
    // * 3 = 18 pixels for the inversion to turn white.
    EXPECT_EQ(InkBounds(), (RECT{2, 2, 8, 5}));
    ASSERT_TRUE(InvertRgn(m_dc, r));
    EXPECT_EQ(Count(RGB(255, 255, 255)), 18);
    // Selecting a region as an object clips like SelectClipRgn.
    SelectObject(m_dc, r);
    // The rectangle is larger than the region on all sides, so the clip shapes the result. A width
    // of 10 shows that the new clip replaced the one that ended at x = 8.
    RECT all{-10, -10, 40, 40};
    FillRect(m_dc, &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    EXPECT_EQ(BoundsOf(RGB(128, 128, 128)), (RECT{2, 2, 12, 5}));
}

}  // namespace
}  // namespace gdi_test
