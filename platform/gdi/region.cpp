/*
 * Rectangle arithmetic and the set operations of Region. Rectangles are half-open: right and
 * bottom lie just outside. AppendDifference splits a rectangle around a cut, and both Add and
 * Subtract rest on it, while intersection collects pairwise overlaps. The operations keep the
 * stored rectangles non-empty and disjoint, so an empty list means an empty region and areas can
 * be summed without counting a pixel twice.
 */
#include "gdi/region.h"

#include <algorithm>

namespace gdi {

bool RectIsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT RectIntersection(const RECT& a, const RECT& b)
{
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    // Rectangles that do not meet give the zero RECT, so callers do not see inverted edges.
    if (RectIsEmpty(r))
        return RECT{};
    return r;
}

RECT RectUnion(const RECT& a, const RECT& b)
{
    // Ignoring an empty operand lets a zero RECT start an accumulation without pulling the point
    // (0, 0) into the bounds.
    if (RectIsEmpty(a))
        return b;
    if (RectIsEmpty(b))
        return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

namespace {

// Appends the parts of `r` that lie outside `cut` (at most four rectangles).
void AppendDifference(const RECT& r, const RECT& cut, std::vector<RECT>& out)
{
    RECT overlap = RectIntersection(r, cut);
    if (RectIsEmpty(overlap)) {
        out.push_back(r);
        return;
    }
    // The strips above and below take the full width, those at the sides just the overlap's
    // height, so the pieces are disjoint. Cutting (3, 3, 6, 6) from (0, 0, 10, 10) leaves areas
    // 30, 40, 9 and 12, together 91.
    if (r.top < overlap.top)
        out.push_back(RECT{r.left, r.top, r.right, overlap.top});
    if (overlap.bottom < r.bottom)
        out.push_back(RECT{r.left, overlap.bottom, r.right, r.bottom});
    if (r.left < overlap.left)
        out.push_back(RECT{r.left, overlap.top, overlap.left, overlap.bottom});
    if (overlap.right < r.right)
        out.push_back(RECT{overlap.right, overlap.top, r.right, overlap.bottom});
}

}  // namespace

RECT Region::Bounds() const
{
    RECT b{};
    for (const RECT& r : m_rects)
        b = RectUnion(b, r);
    return b;
}

bool Region::Contains(int x, int y) const
{
    return std::any_of(m_rects.begin(), m_rects.end(),
                       [&](const RECT& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; });
}

bool Region::Intersects(const RECT& rect) const
{
    return std::any_of(m_rects.begin(), m_rects.end(),
                       [&](const RECT& r) { return !RectIsEmpty(RectIntersection(r, rect)); });
}

void Region::Add(const RECT& rect)
{
    if (RectIsEmpty(rect))
        return;
    // Only the part not yet covered is added, so the rectangles stay disjoint.
    std::vector<RECT> pieces{rect};
    for (const RECT& existing : m_rects) {
        std::vector<RECT> next;
        for (const RECT& piece : pieces)
            AppendDifference(piece, existing, next);
        // What survives one rectangle is cut by the next; nothing left means `rect` was already
        // covered.
        pieces.swap(next);
        if (pieces.empty())
            return;
    }
    m_rects.insert(m_rects.end(), pieces.begin(), pieces.end());
}

void Region::Add(const Region& other)
{
    for (const RECT& r : other.m_rects)
        Add(r);
}

void Region::Subtract(const RECT& rect)
{
    if (RectIsEmpty(rect))
        return;
    std::vector<RECT> next;
    for (const RECT& r : m_rects)
        AppendDifference(r, rect, next);
    m_rects.swap(next);
}

void Region::Subtract(const Region& other)
{
    for (const RECT& r : other.m_rects)
        Subtract(r);
}

void Region::IntersectWith(const RECT& rect)
{
    std::vector<RECT> next;
    for (const RECT& r : m_rects) {
        RECT i = RectIntersection(r, rect);
        if (!RectIsEmpty(i))
            next.push_back(i);
    }
    m_rects.swap(next);
}

void Region::IntersectWith(const Region& other)
{
    std::vector<RECT> next;
    // Overlaps of pairs from two disjoint lists are themselves disjoint, so they can be appended
    // without going through Add.
    for (const RECT& a : m_rects)
        for (const RECT& b : other.m_rects) {
            RECT i = RectIntersection(a, b);
            if (!RectIsEmpty(i))
                next.push_back(i);
        }
    m_rects.swap(next);
}

void Region::Offset(int dx, int dy)
{
    for (RECT& r : m_rects) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
}

bool Region::operator==(const Region& other) const
{
    // Same pixels, whatever the split into rectangles.
    Region a = *this;
    // The regions are equal when neither has a pixel the other lacks. Working on copies leaves
    // both operands unchanged.
    a.Subtract(other);
    Region b = other;
    b.Subtract(*this);
    return a.IsEmpty() && b.IsEmpty();
}

}  // namespace gdi
