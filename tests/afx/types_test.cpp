// CRect, CPoint and CSize, with the platform's exclusive right and bottom edges.
#include "afx_test.h"

namespace {

TEST(Rects, EdgesRightAndBottomAreOutside)
{
    CRect r(0, 0, 10, 10);
    EXPECT_EQ(r.Width(), 10);
    EXPECT_EQ(r.Height(), 10);
    EXPECT_TRUE(r.PtInRect(CPoint(0, 0)));
    EXPECT_TRUE(r.PtInRect(CPoint(9, 9)));
    EXPECT_FALSE(r.PtInRect(CPoint(10, 5)));
    EXPECT_FALSE(r.PtInRect(CPoint(5, 10)));
    EXPECT_FALSE(r.PtInRect(CPoint(-1, 5)));
    EXPECT_FALSE(r.IsRectEmpty());
    EXPECT_TRUE(CRect(5, 5, 5, 20).IsRectEmpty());
    // A right edge left of the left edge counts as empty too, not only a width of zero.
    EXPECT_TRUE(CRect(5, 5, 4, 20).IsRectEmpty());
    EXPECT_TRUE(CRect().IsRectNull());
    // Null means all four edges are zero; this one is empty, yet not null.
    EXPECT_FALSE(CRect(1, 0, 1, 0).IsRectNull());
}

TEST(Rects, MovingAndResizing)
{
    CRect r(10, 20, 30, 60);
    EXPECT_EQ(r.TopLeft(), CPoint(10, 20));
    EXPECT_EQ(r.BottomRight(), CPoint(30, 60));
    EXPECT_EQ(r.CenterPoint(), CPoint(20, 40));
    EXPECT_EQ(r.Size(), CSize(20, 40));

    CRect moved = r;
    moved.OffsetRect(5, -5);
    EXPECT_EQ(moved, CRect(15, 15, 35, 55));
    EXPECT_EQ(r + CPoint(1, 2), CRect(11, 22, 31, 62));
    EXPECT_EQ(r - CSize(10, 20), CRect(0, 0, 20, 40));

    CRect grown = r;
    grown.InflateRect(2, 3);
    EXPECT_EQ(grown, CRect(8, 17, 32, 63));
    grown.DeflateRect(2, 3);
    EXPECT_EQ(grown, r);
    // The four amounts move left, top, right and bottom outwards separately: 10 - 1, 20 - 2, 30 +
    // 3, 60 + 4. A CRect passed to DeflateRect below is read as the same four margins, not as a
    // position.
    grown.InflateRect(1, 2, 3, 4);
    EXPECT_EQ(grown, CRect(9, 18, 33, 64));
    grown.DeflateRect(CRect(1, 2, 3, 4));
    EXPECT_EQ(grown, r);

    CRect inverted(30, 60, 10, 20);
    // Swaps the edges that are the wrong way round: 30 and 10 across, 60 and 20 down.
    inverted.NormalizeRect();
    EXPECT_EQ(inverted, r);
}

TEST(Rects, IntersectionAndUnion)
{
    CRect a(0, 0, 10, 10);
    CRect b(5, 5, 15, 15);
    CRect c;
    EXPECT_TRUE(c.IntersectRect(&a, &b));
    EXPECT_EQ(c, CRect(5, 5, 10, 10));
    EXPECT_EQ(a & b, CRect(5, 5, 10, 10));
    EXPECT_EQ(a | b, CRect(0, 0, 15, 15));
    // Rectangles that only touch share no pixel.
    EXPECT_FALSE(c.IntersectRect(&a, CRect(10, 0, 20, 10)));
    // The failed intersection overwrote c, which held 5, 5, 10, 10 before.
    EXPECT_TRUE(c.IsRectEmpty());
    CRect d = a;
    d &= CRect(2, 2, 4, 4);
    EXPECT_EQ(d, CRect(2, 2, 4, 4));
    // A CRect converts to a pointer to its own edges, so it can be passed where the platform wants
    // a RECT.
    LPRECT raw = d;
    EXPECT_EQ(raw->left, 2);
}

TEST(Points, ArithmeticAndPackedForms)
{
    CPoint p(3, 4);
    EXPECT_EQ(p + CSize(1, 1), CPoint(4, 5));
    EXPECT_EQ(p - CPoint(1, 1), CSize(2, 3));
    EXPECT_EQ(p - CSize(3, 4), CPoint(0, 0));
    EXPECT_EQ(-p, CPoint(-3, -4));
    p.Offset(10, 20);
    EXPECT_EQ(p, CPoint(13, 24));
    p += CSize(-13, -24);
    EXPECT_EQ(p, CPoint(0, 0));
    // A mouse message's lParam: signed 16-bit halves.
    EXPECT_EQ(CPoint(static_cast<DWORD>(MAKELPARAM(-5, 7))), CPoint(-5, 7));
    EXPECT_EQ(CSize(2, 3) + CSize(1, 1), CSize(3, 4));
    EXPECT_EQ(-CSize(2, 3), CSize(-2, -3));
}

}  // namespace
