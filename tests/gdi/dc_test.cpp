/*
 * Checks the state a device context carries: default objects and colours, origins, clipping, and
 * the save and restore stack. Most results are observed by filling a rectangle larger than the
 * clip and counting or bounding the pixels that changed on the surface. Drawing calls and clip
 * boxes use logical coordinates, while At and InkBounds use surface coordinates, so expected
 * values differ by the DC's base origin plus its viewport origin. Some tests replace the fixture's
 * m_dc with one that has a different base origin or clip.
 */
#include "gdi/saved_dc.h"
#include "gdi_fixture.h"

namespace gdi_test {
namespace {

using DcTest = SurfaceTest;

TEST_F(DcTest, DefaultsOfANewContext)
{
    EXPECT_EQ(GetTextColor(m_dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkColor(m_dc), RGB(255, 255, 255));
    EXPECT_EQ(GetBkMode(m_dc), OPAQUE);
    EXPECT_EQ(GetTextAlign(m_dc), static_cast<UINT>(TA_LEFT | TA_TOP));
    EXPECT_EQ(GetCurrentObject(m_dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetCurrentObject(m_dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetCurrentObject(m_dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
}

TEST_F(DcTest, FillCoversRightAndBottomExclusively)
{
    RECT r{2, 3, 12, 13};
    FillRect(m_dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // Columns 2 to 11 and rows 3 to 12 make 10 by 10 pixels; column 12 and row 13 stay clear.
    EXPECT_EQ(Count(RGB(0, 0, 0)), 100);
    EXPECT_EQ(InkBounds(), r);
    // A reversed rectangle is empty.
    RECT reversed{20, 20, 15, 15};
    FillRect(m_dc, &reversed, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(Count(RGB(255, 255, 255)), 0);
}

TEST_F(DcTest, DrawingStaysInsideTheBaseClipAndOrigin)
{
    // Only the DC is replaced; the new one draws on the same m_surface.
    gdi::DestroySurfaceDC(m_dc);
    // A child window's DC: origin at its client corner, clipped to its visible part.
    m_dc = gdi::CreateSurfaceDC(&m_surface, POINT{4, 2}, gdi::Region(RECT{4, 2, 14, 10}), nullptr);
    RECT all{-100, -100, 100, 100};
    FillRect(m_dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(InkBounds(), (RECT{4, 2, 14, 10}));

    SetPixel(m_dc, 0, 0, RGB(255, 0, 0));
    EXPECT_EQ(At(4, 2), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(m_dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(SetPixel(m_dc, -1, 0, RGB(255, 0, 0)), CLR_INVALID);
    // The clip is 10 wide, so logical x = 10 maps to surface column 14, the first one outside it.
    EXPECT_EQ(GetPixel(m_dc, 10, 0), CLR_INVALID);

    RECT box;
    EXPECT_EQ(GetClipBox(m_dc, &box), SIMPLEREGION);
    // The box is reported in logical units: {4, 2, 14, 10} less the origin (4, 2).
    EXPECT_EQ(box, (RECT{0, 0, 10, 8}));
}

TEST_F(DcTest, ViewportOriginMovesLogicalZeroFromTheBase)
{
    gdi::DestroySurfaceDC(m_dc);
    m_dc = gdi::CreateSurfaceDC(&m_surface, POINT{2, 1}, gdi::Region(RECT{0, 0, kWidth, kHeight}), nullptr);
    // Starts at -1 so the zeros below must come from the call. They also show that the viewport
    // origin is reported without the base origin (2, 1).
    POINT old{-1, -1};
    SetViewportOrgEx(m_dc, 5, 6, &old);
    EXPECT_EQ(old.x, 0);
    EXPECT_EQ(old.y, 0);
    OffsetViewportOrgEx(m_dc, 1, 1, nullptr);
    POINT now;
    GetViewportOrgEx(m_dc, &now);
    EXPECT_EQ(now.x, 6);
    EXPECT_EQ(now.y, 7);
    SetPixel(m_dc, 0, 0, RGB(0, 0, 0));
    // Base, set and offset origins add up: 2 + 5 + 1 = 8 across and 1 + 6 + 1 = 8 down.
    EXPECT_EQ(At(8, 8), RGB(0, 0, 0));
    EXPECT_EQ(Count(RGB(0, 0, 0)), 1);
}

TEST_F(DcTest, ClipRectanglesAndRegionsAreLogical)
{
    SetViewportOrgEx(m_dc, 2, 2, nullptr);
    EXPECT_EQ(IntersectClipRect(m_dc, 0, 0, 10, 10), SIMPLEREGION);
    EXPECT_EQ(ExcludeClipRect(m_dc, 4, 4, 6, 6), COMPLEXREGION);
    RECT all{-50, -50, 50, 50};
    FillRect(m_dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(InkBounds(), (RECT{2, 2, 12, 12}));
    // The excluded 2 by 2 square leaves a hole of four pixels, starting at surface (6, 6).
    EXPECT_EQ(Count(RGB(0, 0, 0)), 100 - 4);
    EXPECT_EQ(At(6, 6), kPaper);

    HRGN region = CreateRectRgn(20, 0, 24, 3);
    // Selecting a region replaces the earlier clip instead of intersecting with it: this one lies
    // wholly outside the old square, yet all 4 * 3 pixels get drawn.
    EXPECT_EQ(SelectClipRgn(m_dc, region), SIMPLEREGION);
    FillRect(m_dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(Count(RGB(255, 255, 255)), 12);
    EXPECT_EQ(At(22, 2), RGB(255, 255, 255));
    // A null region takes the clip back to the DC's own.
    SelectClipRgn(m_dc, nullptr);
    RECT box;
    GetClipBox(m_dc, &box);
    // With the viewport origin at (2, 2), the surface's top left corner is logical (-2, -2).
    EXPECT_EQ(box, (RECT{-2, -2, kWidth - 2, kHeight - 2}));
    EXPECT_EQ(IntersectClipRect(m_dc, 100, 100, 110, 110), NULLREGION);
}

TEST_F(DcTest, RestoreBringsBackOriginClipObjectsAndColours)
{
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 1, 1));
    // SaveDC returns the level it stored, counting from 1, which RestoreDC accepts later.
    int first = SaveDC(m_dc);
    EXPECT_EQ(first, 1);
    SetViewportOrgEx(m_dc, 3, 3, nullptr);
    IntersectClipRect(m_dc, 0, 0, 2, 2);
    SelectObject(m_dc, pen);
    SetTextColor(m_dc, RGB(9, 9, 9));
    SetBkMode(m_dc, TRANSPARENT);
    MoveToEx(m_dc, 7, 7, nullptr);
    EXPECT_EQ(SaveDC(m_dc), 2);
    SetBkColor(m_dc, RGB(1, 2, 3));

    // -1 undoes the latest save, level 2. That was taken after the text colour changed, so only
    // the background colour goes back.
    ASSERT_TRUE(RestoreDC(m_dc, -1));
    EXPECT_EQ(GetBkColor(m_dc), RGB(255, 255, 255));
    EXPECT_EQ(GetTextColor(m_dc), RGB(9, 9, 9));

    ASSERT_TRUE(RestoreDC(m_dc, first));
    POINT origin;
    GetViewportOrgEx(m_dc, &origin);
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(GetCurrentObject(m_dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetTextColor(m_dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkMode(m_dc), OPAQUE);
    POINT cp;
    // MoveToEx reports the position it replaces, which is how the restored current position is
    // read.
    MoveToEx(m_dc, 0, 0, &cp);
    EXPECT_EQ(cp.x, 0);
    RECT box;
    GetClipBox(m_dc, &box);
    EXPECT_EQ(box, (RECT{0, 0, kWidth, kHeight}));
    // Nothing is left to restore.
    EXPECT_FALSE(RestoreDC(m_dc, -1));
    EXPECT_FALSE(RestoreDC(m_dc, 1));
    // Restoring put the stock pen back, so this pen is no longer selected and can be deleted.
    EXPECT_TRUE(DeleteObject(pen));
}

TEST_F(DcTest, SavedDcRestoresWhenItGoesOutOfScope)
{
    {
        // The inner block ends the object's life before the checks. If the one-pixel clip
        // survived, the fill below could not cover the whole surface.
        gdi::SavedDC saved(m_dc);
        SetTextColor(m_dc, RGB(5, 5, 5));
        IntersectClipRect(m_dc, 0, 0, 1, 1);
    }
    EXPECT_EQ(GetTextColor(m_dc), RGB(0, 0, 0));
    RECT all{0, 0, kWidth, kHeight};
    FillRect(m_dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(Count(RGB(0, 0, 0)), kWidth * kHeight);
}

TEST_F(DcTest, SurfaceThatShrankIsNeverWrittenPast)
{
    // The DC was made for the larger surface, so drawing has to respect the current size: 8 * 8 =
    // 64 pixels.
    m_surface.Resize(8, 8, 0);
    RECT all{0, 0, kWidth, kHeight};
    FillRect(m_dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(Count(RGB(255, 255, 255)), 64);
}

}  // namespace
}  // namespace gdi_test
