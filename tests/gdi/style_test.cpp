/*
 * Checks the classic 3D drawing calls pixel by pixel. Expected colours are looked up with
 * GetSysColor when a test runs, and what a call should leave alone must still be kPaper. Sample
 * points fix which line gets which role, while InkBounds and Count catch ink in the wrong place.
 * Some roles share a colour, so counts are limited to the inside of a part where its edge would be
 * counted too.
 */
#include "gdi/style_painter.h"
#include "gdi_fixture.h"

namespace gdi_test {
namespace {

using StyleTest = SurfaceTest;

COLORREF Role(int role) { return GetSysColor(role); }

TEST_F(StyleTest, DrawEdgeColoursEachLineByRole)
{
    // Light means the top and left lines, dark the bottom and right ones, whatever colour they
    // get: on a sunken edge the outer light is the darker of the two.
    struct Case {
        const char* name;
        UINT edge, flags;
        int outerLight, outerDark, innerLight, innerDark;
    } cases[] = {
        {"raised", EDGE_RAISED, 0, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW},
        {"sunken", EDGE_SUNKEN, 0, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW, COLOR_3DLIGHT},
        {"etched", EDGE_ETCHED, 0, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW},
        {"bump", EDGE_BUMP, 0, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_3DDKSHADOW, COLOR_3DLIGHT},
        {"soft raised", EDGE_RAISED, BF_SOFT, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW, COLOR_3DLIGHT, COLOR_BTNSHADOW},
        {"soft sunken", EDGE_SUNKEN, BF_SOFT, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_3DLIGHT},
        {"flat", EDGE_RAISED, BF_FLAT, COLOR_BTNSHADOW, COLOR_BTNSHADOW, COLOR_BTNFACE, COLOR_BTNFACE},
        {"mono", EDGE_SUNKEN, BF_MONO, COLOR_WINDOWFRAME, COLOR_WINDOWFRAME, COLOR_WINDOW, COLOR_WINDOW},
    };
    for (const Case& c : cases) {
        // Without fresh paper, pixels left by the last edge could pass for those of this one.
        Fresh();
        // Right and bottom are exclusive: the outer ring lies on columns 2 and 11 and rows 2 and
        // 9, the inner one a pixel further in.
        RECT r{2, 2, 12, 10};
        ASSERT_TRUE(DrawEdge(m_dc, &r, c.edge, BF_RECT | c.flags));
        SCOPED_TRACE(c.name);
        EXPECT_EQ(At(5, 2), Role(c.outerLight));  // outer top
        EXPECT_EQ(At(2, 5), Role(c.outerLight));  // outer left
        EXPECT_EQ(At(5, 9), Role(c.outerDark));   // outer bottom
        EXPECT_EQ(At(11, 5), Role(c.outerDark));  // outer right
        EXPECT_EQ(At(2, 9), Role(c.outerDark));   // the bottom takes the lower left corner
        EXPECT_EQ(At(11, 2), Role(c.outerDark));  // the right takes the upper right corner
        EXPECT_EQ(At(5, 3), Role(c.innerLight));  // inner top
        EXPECT_EQ(At(3, 5), Role(c.innerLight));  // inner left
        EXPECT_EQ(At(5, 8), Role(c.innerDark));   // inner bottom
        EXPECT_EQ(At(10, 5), Role(c.innerDark));  // inner right
        EXPECT_EQ(At(5, 5), kPaper);              // no middle unless asked
        EXPECT_EQ(InkBounds(), (RECT{2, 2, 12, 10}));
    }
}

TEST_F(StyleTest, DrawEdgeAdjustsAndFillsTheMiddle)
{
    RECT r{2, 2, 12, 10};
    DrawEdge(m_dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST | BF_MIDDLE);
    // Two rings take 2 pixels off each side, which leaves 6 by 4. The count below uses this shrunk
    // rectangle.
    EXPECT_EQ(r, (RECT{4, 4, 10, 8}));
    EXPECT_EQ(Count(Role(COLOR_BTNFACE), &r), 6 * 4);

    RECT one{2, 12, 12, 20};
    DrawEdge(m_dc, &one, BDR_RAISEDOUTER, BF_LEFT | BF_ADJUST);
    EXPECT_EQ(one, (RECT{3, 12, 12, 20}));
}

TEST_F(StyleTest, DrawEdgeDrawsOnlyTheSidesAsked)
{
    RECT r{2, 2, 12, 10};
    DrawEdge(m_dc, &r, BDR_RAISEDOUTER, BF_TOP);
    EXPECT_EQ(InkBounds(), (RECT{2, 2, 12, 3}));
    EXPECT_EQ(Count(Role(COLOR_3DLIGHT)), 10);
}

TEST_F(StyleTest, DrawEdgeFollowsTheViewportOrigin)
{
    SetViewportOrgEx(m_dc, 10, 5, nullptr);
    RECT r{0, 0, 6, 6};
    DrawEdge(m_dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    EXPECT_EQ(InkBounds(), (RECT{10, 5, 16, 11}));
    // The drawn pixels move with the origin, but the adjusted rectangle stays in logical
    // coordinates.
    EXPECT_EQ(r, (RECT{2, 2, 4, 4}));
}

TEST_F(StyleTest, FocusRectIsDottedAndUndoesItself)
{
    RECT r{2, 2, 12, 9};
    DrawFocusRect(m_dc, &r);
    COLORREF inverted = gdi::ColorFromPixel(~gdi::PixelFromColor(kPaper) & 0xffffff);
    // On the border, dots fall where x + y is even: (2, 2) and (4, 2) are inverted, (3, 2) and (2,
    // 3) are not.
    EXPECT_EQ(At(2, 2), inverted);
    EXPECT_EQ(At(3, 2), kPaper);
    EXPECT_EQ(At(4, 2), inverted);
    EXPECT_EQ(At(2, 3), kPaper);
    EXPECT_EQ(At(5, 5), kPaper);
    EXPECT_EQ(InkBounds(), r);
    DrawFocusRect(m_dc, &r);
    EXPECT_EQ(Count(kPaper), kWidth * kHeight);
    // A rectangle one pixel high touches each pixel once as well.
    RECT thin{2, 15, 12, 16};
    DrawFocusRect(m_dc, &thin);
    DrawFocusRect(m_dc, &thin);
    EXPECT_EQ(Count(kPaper), kWidth * kHeight);
}

TEST_F(StyleTest, DitherAlternatesTwoRoles)
{
    RECT r{0, 0, 4, 4};
    gdi::FillDithered(m_dc, r, COLOR_BTNHIGHLIGHT, COLOR_BTNFACE);
    // The first role takes the pixels where x + y is even, so each role gets half of 4 * 4.
    EXPECT_EQ(At(0, 0), Role(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(At(1, 0), Role(COLOR_BTNFACE));
    EXPECT_EQ(At(1, 1), Role(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(Count(Role(COLOR_BTNFACE)), 8);
}

TEST_F(StyleTest, CheckBoxShowsItsMarkOnlyWhenChecked)
{
    RECT box{2, 2, 15, 15};
    // A 2 pixel edge around 13 by 13 leaves 9 * 9 = 81. The edge has to stay out of the counts, as
    // COLOR_BTNSHADOW and COLOR_GRAYTEXT are the same grey.
    RECT inside{4, 4, 13, 13};
    DrawFrameControl(m_dc, &box, DFC_BUTTON, DFCS_BUTTONCHECK);
    EXPECT_EQ(At(2, 2), Role(COLOR_BTNSHADOW));
    EXPECT_EQ(Count(Role(COLOR_WINDOW), &inside), 81);

    DrawFrameControl(m_dc, &box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
    int marked = Count(Role(COLOR_WINDOWTEXT), &inside);
    EXPECT_GT(marked, 10);
    EXPECT_EQ(marked + Count(Role(COLOR_WINDOW), &inside), 81);

    // The box is drawn over the last one without clearing. The same number of marked pixels, now
    // grey on the button face, shows that the inside is repainted in full.
    DrawFrameControl(m_dc, &box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE);
    EXPECT_EQ(Count(Role(COLOR_GRAYTEXT), &inside), marked);
    EXPECT_EQ(Count(Role(COLOR_BTNFACE), &inside), 81 - marked);
}

TEST_F(StyleTest, RadioButtonDotMarksTheCheckedState)
{
    RECT box{4, 4, 16, 16};
    DrawFrameControl(m_dc, &box, DFC_BUTTON, DFCS_BUTTONRADIO);
    EXPECT_EQ(At(10, 10), Role(COLOR_WINDOW));
    EXPECT_EQ(At(4, 4), kPaper);  // a circle leaves its corners alone
    EXPECT_EQ(At(5, 7), Role(COLOR_BTNSHADOW));
    EXPECT_EQ(At(14, 12), Role(COLOR_BTNHIGHLIGHT));
    DrawFrameControl(m_dc, &box, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED);
    EXPECT_EQ(At(10, 10), Role(COLOR_WINDOWTEXT));
}

TEST_F(StyleTest, PushButtonRaisesSinksAndAdjusts)
{
    RECT r{0, 0, 20, 12};
    DrawFrameControl(m_dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH);
    // A raised button has the soft edge: the highlight is on the outer line, where plain
    // EDGE_RAISED has COLOR_3DLIGHT.
    EXPECT_EQ(At(0, 0), Role(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(At(19, 11), Role(COLOR_3DDKSHADOW));
    EXPECT_EQ(At(10, 6), Role(COLOR_BTNFACE));
    EXPECT_EQ(r, (RECT{0, 0, 20, 12}));

    // Pushing swaps the outer colours, and DFCS_ADJUSTRECT makes the call shrink the rectangle by
    // 2 on each side, which the call above left alone.
    DrawFrameControl(m_dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED | DFCS_ADJUSTRECT);
    EXPECT_EQ(At(0, 0), Role(COLOR_3DDKSHADOW));
    EXPECT_EQ(At(19, 11), Role(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(r, (RECT{2, 2, 18, 10}));
}

TEST_F(StyleTest, DisabledScrollArrowIsEmbossed)
{
    RECT r{0, 0, 16, 16};
    DrawFrameControl(m_dc, &r, DFC_SCROLL, DFCS_SCROLLUP);
    RECT inside{2, 2, 14, 14};
    int arrow = Count(Role(COLOR_BTNTEXT), &inside);
    EXPECT_EQ(arrow, 7 + 5 + 3 + 1);
    DrawFrameControl(m_dc, &r, DFC_SCROLL, DFCS_SCROLLUP | DFCS_INACTIVE);
    EXPECT_EQ(Count(Role(COLOR_BTNTEXT), &inside), 0);
    // The shadow arrow has to be whole, so highlight that falls under it is hidden; the highlight
    // is therefore only required to be more than 0.
    EXPECT_EQ(Count(Role(COLOR_BTNSHADOW), &inside), arrow);
    EXPECT_GT(Count(Role(COLOR_BTNHIGHLIGHT), &inside), 0);
}

TEST_F(StyleTest, MenuGlyphsUseTheTextColourAndNothingElse)
{
    for (UINT glyph : {DFCS_MENUCHECK, DFCS_MENUARROW, DFCS_MENUBULLET}) {
        Fresh();
        SetTextColor(m_dc, RGB(200, 0, 0));
        RECT r{2, 2, 15, 15};
        ASSERT_TRUE(DrawFrameControl(m_dc, &r, DFC_MENU, glyph));
        int ink = Count(RGB(200, 0, 0));
        EXPECT_GT(ink, 3) << glyph;
        // Ink and paper add up to the whole surface, so the glyph paints no background and no
        // second colour.
        EXPECT_EQ(ink + Count(kPaper), kWidth * kHeight) << glyph;
    }
}

TEST_F(StyleTest, UnknownPartsAreRefused)
{
    RECT r{0, 0, 10, 10};
    EXPECT_FALSE(DrawFrameControl(m_dc, &r, 99, 0));
    // Here the part is known and only its state is not.
    EXPECT_FALSE(DrawFrameControl(m_dc, &r, DFC_SCROLL, 0x77));
    EXPECT_FALSE(DrawFrameControl(m_dc, &r, DFC_MENU, 0x55));
}

}  // namespace
}  // namespace gdi_test
