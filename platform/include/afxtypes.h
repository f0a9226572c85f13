// CPoint, CSize and CRect: the platform's POINT, SIZE and RECT with their arithmetic. A CRect
// keeps the platform's convention: right and bottom are exclusive.
#pragma once

#include <utility>

#include "windows.h"

// Geometry values that work wherever the platform's C structures are expected: each class derives
// from one and adds functions but no data or virtuals, so its address can go straight to a
// platform call. Sizes and points convert into each other implicitly, and rectangles are built
// from and moved by both. Edge arithmetic is done here, while tests and set operations on
// rectangles go to the platform's functions. Constructors and setters keep rectangle edges as
// given, so a reversed rectangle stays reversed until NormalizeRect is called.
class CPoint;
class CRect;

class CSize : public SIZE {
public:
    CSize() = default;
    CSize(int x, int y)
    {
        cx = x;
        cy = y;
    }
    CSize(SIZE size) : SIZE(size) {}
    CSize(POINT point)
    {
        cx = point.x;
        cy = point.y;
    }
    // The packed form of a message's lParam: low word x, high word y, each signed.
    explicit CSize(DWORD packed)
    {
        // The cast to short restores the sign: 0xFFF60014 gives cx = 20 and cy = -10, where the
        // bare high word would read 65526. The constructor is explicit so that a plain number
        // doesn't silently become a size.
        cx = static_cast<short>(LOWORD(packed));
        cy = static_cast<short>(HIWORD(packed));
    }

    bool operator==(SIZE size) const { return cx == size.cx && cy == size.cy; }
    // Compound assignment returns nothing here and in the classes below, so it can't be chained
    // inside a larger expression.
    void operator+=(SIZE size)
    {
        cx += size.cx;
        cy += size.cy;
    }
    void operator-=(SIZE size)
    {
        cx -= size.cx;
        cy -= size.cy;
    }
    CSize operator+(SIZE size) const { return CSize(cx + size.cx, cy + size.cy); }
    CSize operator-(SIZE size) const { return CSize(cx - size.cx, cy - size.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
};

class CPoint : public POINT {
public:
    CPoint() = default;
    CPoint(int initX, int initY)
    {
        x = initX;
        y = initY;
    }
    CPoint(POINT point) : POINT(point) {}
    CPoint(SIZE size)
    {
        x = size.cx;
        y = size.cy;
    }
    explicit CPoint(DWORD packed)
    {
        // Signed as in CSize, since coordinates left of or above the origin are negative.
        x = static_cast<short>(LOWORD(packed));
        y = static_cast<short>(HIWORD(packed));
    }

    void Offset(int dx, int dy)
    {
        x += dx;
        y += dy;
    }
    void Offset(POINT point) { Offset(point.x, point.y); }
    void Offset(SIZE size) { Offset(size.cx, size.cy); }
    bool operator==(POINT point) const { return x == point.x && y == point.y; }
    void operator+=(SIZE size) { Offset(size); }
    void operator-=(SIZE size) { Offset(-size.cx, -size.cy); }
    void operator+=(POINT point) { Offset(point); }
    void operator-=(POINT point) { Offset(-point.x, -point.y); }
    CPoint operator+(SIZE size) const { return CPoint(x + size.cx, y + size.cy); }
    CPoint operator-(SIZE size) const { return CPoint(x - size.cx, y - size.cy); }
    CPoint operator+(POINT point) const { return CPoint(x + point.x, y + point.y); }
    // The distance between two points is a size, not a point: (30, 50) - (10, 20) is 20 by 30.
    // Subtracting a SIZE instead moves the point and stays a CPoint.
    CSize operator-(POINT point) const { return CSize(x - point.x, y - point.y); }
    CPoint operator-() const { return CPoint(-x, -y); }
};

class CRect : public RECT {
public:
    CRect() = default;
    CRect(int l, int t, int r, int b) { SetRect(l, t, r, b); }
    CRect(const RECT& rect) : RECT(rect) {}
    // Reads through the pointer at once, so it must not be null.
    CRect(LPCRECT rect) { CopyRect(rect); }
    CRect(POINT topLeft, SIZE size) { SetRect(topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy); }
    CRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }

    // Negative when the edges are reversed: left 50 and right 10 give -40.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // Integer division drops the half toward zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    // Hands out the object itself, so a platform call that fills a RECT writes directly into this
    // rectangle.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    // Empty: no area (right <= left or bottom <= top); null: all four edges zero.
    BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
    // Stricter than empty: (5, 5, 5, 5) has no area but is not null.
    BOOL IsRectNull() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
    // Right and bottom are outside the rectangle.
    BOOL PtInRect(POINT point) const { return ::PtInRect(this, point); }
    BOOL EqualRect(LPCRECT rect) const { return ::EqualRect(this, rect); }

    void SetRect(int l, int t, int r, int b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    void SetRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void CopyRect(LPCRECT rect) { SetRect(rect->left, rect->top, rect->right, rect->bottom); }
    void SwapLeftRight() { std::swap(left, right); }
    // Puts left above right and top above bottom.
    void NormalizeRect()
    {
        // Each axis is handled on its own: (50, 10, 20, 40) becomes (20, 10, 50, 40). Until then
        // such a rectangle counts as empty, even though it spans 30 by 30.
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
    }

    // Moves both opposite edges, so the width grows by twice x: 100 wide inflated by 5 is 110.
    void InflateRect(int x, int y) { InflateRect(x, y, x, y); }
    void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
    // The argument is read as four margins, one for each edge, not as an area.
    void InflateRect(LPCRECT rect) { InflateRect(rect->left, rect->top, rect->right, rect->bottom); }
    void InflateRect(int l, int t, int r, int b)
    {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    // Nothing stops the edges from crossing: left 0 and right 10 deflated by 8 become 8 and 2, a
    // width of -6.
    void DeflateRect(int x, int y) { InflateRect(-x, -y); }
    void DeflateRect(SIZE size) { InflateRect(-size.cx, -size.cy); }
    void DeflateRect(LPCRECT rect) { DeflateRect(rect->left, rect->top, rect->right, rect->bottom); }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
    // The leading :: is needed here and in the similar wrappers, because the member of the same
    // name hides the platform's function.
    void OffsetRect(int x, int y) { ::OffsetRect(this, x, y); }
    void OffsetRect(POINT point) { OffsetRect(point.x, point.y); }
    void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }
    // Each answers whether the result has an area; an empty result is all zeros.
    BOOL IntersectRect(LPCRECT a, LPCRECT b) { return ::IntersectRect(this, a, b); }
    BOOL UnionRect(LPCRECT a, LPCRECT b) { return ::UnionRect(this, a, b); }
    // The result is one rectangle, so `what` is cut away only where it spans `from` completely in
    // one direction; otherwise `from` comes back whole.
    BOOL SubtractRect(LPCRECT from, LPCRECT what) { return ::SubtractRect(this, from, what); }

    CRect& operator=(const RECT& rect)
    {
        CopyRect(&rect);
        return *this;
    }
    bool operator==(const RECT& rect) const { return EqualRect(&rect) != FALSE; }
    void operator+=(POINT point) { OffsetRect(point); }
    void operator+=(SIZE size) { OffsetRect(size); }
    // Unlike the point and size forms, which move the rectangle, this one grows it by the margins
    // in `rect`.
    void operator+=(LPCRECT rect) { InflateRect(rect); }
    void operator-=(POINT point) { OffsetRect(-point.x, -point.y); }
    void operator-=(SIZE size) { OffsetRect(-size.cx, -size.cy); }
    void operator-=(LPCRECT rect) { DeflateRect(rect); }
    // This rectangle is both source and destination: (0, 0, 10, 10) &= (5, 5, 20, 20) leaves (5,
    // 5, 10, 10). The answer is dropped, so test IsRectEmpty to learn whether they overlapped.
    void operator&=(const RECT& rect) { IntersectRect(this, &rect); }
    // An empty operand adds nothing, so a bounding box can be gathered starting from an empty
    // rectangle.
    void operator|=(const RECT& rect) { UnionRect(this, &rect); }
    CRect operator+(POINT point) const { return Offset(point.x, point.y); }
    CRect operator+(SIZE size) const { return Offset(size.cx, size.cy); }
    CRect operator-(POINT point) const { return Offset(-point.x, -point.y); }
    CRect operator-(SIZE size) const { return Offset(-size.cx, -size.cy); }
    CRect operator&(const RECT& rect) const
    {
        CRect result;
        result.IntersectRect(this, &rect);
        return result;
    }
    CRect operator|(const RECT& rect) const
    {
        CRect result;
        result.UnionRect(this, &rect);
        return result;
    }

private:
    // Works on a copy and leaves this rectangle alone, unlike CPoint::Offset, which changes its
    // object. The binary + and - rely on that.
    CRect Offset(int dx, int dy) const
    {
        CRect result(*this);
        result.OffsetRect(dx, dy);
        return result;
    }
};
