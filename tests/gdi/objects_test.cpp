/*
 * Pins down when a GDI handle is valid. The fixture's m_dc draws on m_surface, and a refused call
 * shows by its failure value or by pixels that stay kPaper. Tests spoil a handle by deletion, a
 * wrong cast or gdi::ResetObjects and then use it again, often beside a live one so that only the
 * bad handle can explain the failure. The colour table test has no fixture and resets the objects
 * itself.
 */
#include <cstdio>

#include "gdi_fixture.h"

namespace gdi_test {
namespace {

using ObjectsTest = SurfaceTest;

TEST_F(ObjectsTest, DeletedHandleIsRefusedEverywhere)
{
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(4, 5, 6));
    ASSERT_TRUE(DeleteObject(brush));
    ASSERT_TRUE(DeleteObject(pen));

    RECT r{0, 0, 4, 4};
    EXPECT_EQ(FillRect(m_dc, &r, brush), 0);
    EXPECT_EQ(SelectObject(m_dc, brush), nullptr);
    EXPECT_EQ(SelectObject(m_dc, pen), nullptr);
    LOGBRUSH lb;
    EXPECT_EQ(GetObjectA(brush, sizeof lb, &lb), 0);
    EXPECT_FALSE(DeleteObject(brush));
    // The refused fill of 4 by 4 pixels must leave no trace: the whole surface is still paper.
    EXPECT_EQ(Count(kPaper), kWidth * kHeight);

    // A new object may take the freed slot; the old handle still names nothing.
    HBRUSH again = CreateSolidBrush(RGB(7, 8, 9));
    // Handles are compared by value: if a reused slot gave back the old value, the deleted brush
    // would silently name this one.
    EXPECT_NE(again, brush);
    EXPECT_EQ(FillRect(m_dc, &r, brush), 0);
    EXPECT_EQ(FillRect(m_dc, &r, again), 1);
}

TEST_F(ObjectsTest, NullAndForgedHandlesAreRefused)
{
    RECT r{0, 0, 4, 4};
    EXPECT_EQ(FillRect(m_dc, &r, nullptr), 0);
    EXPECT_EQ(FillRect(nullptr, &r, GetSysColorBrush(COLOR_WINDOW)), 0);
    EXPECT_EQ(GetTextColor(nullptr), CLR_INVALID);
    EXPECT_EQ(GetPixel(reinterpret_cast<HDC>(0x12345678), 0, 0), CLR_INVALID);
    EXPECT_FALSE(DeleteObject(reinterpret_cast<HGDIOBJ>(0xdeadbeef)));
    // A handle of the wrong kind is no better than a stale one.
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    EXPECT_EQ(FillRect(m_dc, &r, reinterpret_cast<HBRUSH>(pen)), 0);
    EXPECT_EQ(SetTextColor(reinterpret_cast<HDC>(pen), 0), CLR_INVALID);
}

TEST_F(ObjectsTest, ResetMakesEveryHandleStale)
{
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HGDIOBJ stock = GetStockObject(BLACK_BRUSH);
    HBRUSH system = GetSysColorBrush(COLOR_BTNFACE);
    HDC oldDc = m_dc;
    gdi::ResetObjects();

    RECT r{0, 0, 4, 4};
    EXPECT_EQ(GetTextColor(oldDc), CLR_INVALID);
    // The reset made the DC stale but left m_surface alone, so a new DC over the same pixels is
    // enough to go on. With a live DC, the three refusals below can only come from the brushes.
    m_dc = gdi::CreateSurfaceDC(&m_surface, POINT{0, 0}, gdi::Region(RECT{0, 0, kWidth, kHeight}), nullptr);
    EXPECT_EQ(FillRect(m_dc, &r, brush), 0);
    EXPECT_EQ(FillRect(m_dc, &r, static_cast<HBRUSH>(stock)), 0);
    EXPECT_EQ(FillRect(m_dc, &r, system), 0);
    // Stock and system objects come back, as new handles.
    EXPECT_NE(GetStockObject(BLACK_BRUSH), nullptr);
    EXPECT_NE(GetStockObject(BLACK_BRUSH), stock);
    EXPECT_EQ(FillRect(m_dc, &r, GetSysColorBrush(COLOR_BTNFACE)), 1);
    EXPECT_EQ(At(0, 0), RGB(192, 192, 192));
}

TEST_F(ObjectsTest, SharedObjectsSurviveDeleteObject)
{
    HGDIOBJ stock = GetStockObject(GRAY_BRUSH);
    HBRUSH system = GetSysColorBrush(COLOR_HIGHLIGHT);
    // The results are not checked; the rule tested is that both handles stay valid and unchanged
    // afterwards.
    DeleteObject(stock);
    DeleteObject(system);
    EXPECT_EQ(GetStockObject(GRAY_BRUSH), stock);
    EXPECT_EQ(GetSysColorBrush(COLOR_HIGHLIGHT), system);
    RECT r{0, 0, 2, 2};
    EXPECT_EQ(FillRect(m_dc, &r, system), 1);
    EXPECT_EQ(At(1, 1), RGB(0, 0, 128));
}

TEST_F(ObjectsTest, SelectedObjectCannotBeDeletedUntilDeselected)
{
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(m_dc, pen);
    EXPECT_EQ(old, GetStockObject(BLACK_PEN));
    EXPECT_FALSE(DeleteObject(pen));
    // A saved state holds it too.
    int saved = SaveDC(m_dc);
    // The pen leaves the current state, yet the level pushed by SaveDC still refers to it and
    // RestoreDC would select it again, so deletion has to fail.
    SelectObject(m_dc, old);
    EXPECT_FALSE(DeleteObject(pen));
    RestoreDC(m_dc, saved);
    EXPECT_EQ(GetCurrentObject(m_dc, OBJ_PEN), pen);
    // RestoreDC has used up the saved level, so the current state is the last holder and
    // deselecting frees the pen for deletion.
    SelectObject(m_dc, old);
    EXPECT_TRUE(DeleteObject(pen));
}

TEST_F(ObjectsTest, GetObjectDescribesBrushesPensAndFonts)
{
    LOGBRUSH lb;
    // GetObjectA returns a number of bytes, so success is the size of the structure and failure is
    // 0.
    EXPECT_EQ(GetObjectA(CreateSolidBrush(RGB(1, 2, 3)), sizeof lb, &lb), static_cast<int>(sizeof lb));
    EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_SOLID));
    EXPECT_EQ(lb.lbColor, RGB(1, 2, 3));
    EXPECT_EQ(GetObjectA(GetStockObject(NULL_BRUSH), sizeof lb, &lb), static_cast<int>(sizeof lb));
    EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_NULL));

    LOGPEN lp;
    GetObjectA(CreatePen(PS_DOT, 0, RGB(9, 9, 9)), sizeof lp, &lp);
    EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_DOT));
    // A pen asked for with width 0 is reported with width 1.
    EXPECT_EQ(lp.lopnWidth.x, 1);

    LOGFONTA in;
    in.lfHeight = -20;
    in.lfItalic = 1;
    std::snprintf(in.lfFaceName, LF_FACESIZE, "Arial");
    LOGFONTA out;
    HFONT font = CreateFontIndirectA(&in);
    // Without a buffer the call reports the size needed. With a buffer one byte short the result
    // is 0, not the size of a shortened copy.
    EXPECT_EQ(GetObjectA(font, 0, nullptr), static_cast<int>(sizeof(LOGFONTA)));
    EXPECT_EQ(GetObjectA(font, sizeof out - 1, &out), 0);
    ASSERT_EQ(GetObjectA(font, sizeof out, &out), static_cast<int>(sizeof out));
    EXPECT_EQ(out.lfHeight, -20);
    EXPECT_EQ(out.lfItalic, 1);
    EXPECT_STREQ(out.lfFaceName, "Arial");
    EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
    EXPECT_EQ(GetObjectType(m_dc), static_cast<DWORD>(OBJ_DC));
}

TEST_F(ObjectsTest, CreatePenRefusesUnknownStyles)
{
    EXPECT_EQ(CreatePen(42, 1, 0), nullptr);
    LOGBRUSH hatched{7, 0, 0};
    EXPECT_EQ(CreateBrushIndirect(&hatched), nullptr);
}

TEST_F(ObjectsTest, FillRectTakesSystemColourIndexPlusOne)
{
    RECT r{0, 0, kWidth, kHeight};
    // The index is passed in place of a handle, plus one so that index 0 does not look like a null
    // brush.
    EXPECT_EQ(FillRect(m_dc, &r, reinterpret_cast<HBRUSH>(COLOR_BTNSHADOW + 1)), 1);
    EXPECT_EQ(Count(RGB(128, 128, 128)), kWidth * kHeight);
}

TEST(SysColors, ClassicGreyScheme)
{
    struct Case {
        int index;
        COLORREF color;
    } cases[] = {
        {COLOR_BTNFACE, RGB(192, 192, 192)},       {COLOR_BTNSHADOW, RGB(128, 128, 128)},
        {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)},  {COLOR_3DDKSHADOW, RGB(0, 0, 0)},
        {COLOR_3DLIGHT, RGB(223, 223, 223)},       {COLOR_WINDOW, RGB(255, 255, 255)},
        {COLOR_WINDOWTEXT, RGB(0, 0, 0)},          {COLOR_HIGHLIGHT, RGB(0, 0, 128)},
        {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)}, {COLOR_GRAYTEXT, RGB(128, 128, 128)},
        {COLOR_MENU, RGB(192, 192, 192)},          {COLOR_ACTIVECAPTION, RGB(0, 0, 128)},
        {COLOR_CAPTIONTEXT, RGB(255, 255, 255)},   {COLOR_INFOBK, RGB(255, 255, 225)},
    };
    gdi::ResetObjects();
    for (const Case& c : cases) {
        EXPECT_EQ(GetSysColor(c.index), c.color) << "index " << c.index;
        LOGBRUSH lb;
        ASSERT_TRUE(GetObjectA(GetSysColorBrush(c.index), sizeof lb, &lb)) << "index " << c.index;
        EXPECT_EQ(lb.lbColor, c.color) << "index " << c.index;
    }
    // Index 25 is passed over and nothing is required of it; the other indexes up to the last must
    // have a brush.
    for (int index = 0; index <= COLOR_GRADIENTINACTIVECAPTION; ++index) {
        if (index != 25) {
            EXPECT_NE(GetSysColorBrush(index), nullptr) << "index " << index;
        }
    }
    EXPECT_EQ(GetSysColorBrush(-1), nullptr);
    EXPECT_EQ(GetSysColorBrush(200), nullptr);
}

}  // namespace
}  // namespace gdi_test
