// A region: a set of pixels kept as disjoint rectangles.
#pragma once

#include <vector>

#include "wintypes.h"

namespace gdi {

class Region {
public:
    Region() = default;
    explicit Region(const RECT& rect) { Add(rect); }

    bool IsEmpty() const { return m_rects.empty(); }
    const std::vector<RECT>& Rects() const { return m_rects; }
    RECT Bounds() const;
    bool Contains(int x, int y) const;
    bool Intersects(const RECT& rect) const;

    void Clear() { m_rects.clear(); }
    void Add(const RECT& rect);
    void Add(const Region& other);
    void Subtract(const RECT& rect);
    void Subtract(const Region& other);
    void IntersectWith(const RECT& rect);
    void IntersectWith(const Region& other);
    void Offset(int dx, int dy);

    bool operator==(const Region& other) const;

private:
    std::vector<RECT> m_rects;  // disjoint, none empty
};

bool RectIsEmpty(const RECT& r);
RECT RectIntersection(const RECT& a, const RECT& b);
RECT RectUnion(const RECT& a, const RECT& b);
// `r` with every coordinate times `scale`.
inline RECT ScaledRect(const RECT& r, int scale)
{
    return RECT{r.left * scale, r.top * scale, r.right * scale, r.bottom * scale};
}
// Division rounding towards minus infinity, and towards plus infinity.
inline int FloorDiv(int value, int by) { return value >= 0 ? value / by : -((-value + by - 1) / by); }
inline int CeilDiv(int value, int by) { return -FloorDiv(-value, by); }

}  // namespace gdi
