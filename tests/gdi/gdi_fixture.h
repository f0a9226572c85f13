// A small surface with a device context over it, fresh graphics objects for every test.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "gdi/gdi_internal.h"
#include "gdi/surface.h"
#include "windows.h"

// Found by argument lookup, so gtest can compare and print rectangles.
inline bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline std::ostream& operator<<(std::ostream& os, const RECT& r)
{
    return os << '{' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << '}';
}

namespace gdi_test {

constexpr COLORREF kPaper = RGB(10, 20, 30);  // a colour nothing draws by accident

class SurfaceTest : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    void TearDown() override { gdi::DestroySurfaceDC(m_dc); }

    // Starts over: new objects, a blank surface and a new DC, for tests that run a table.
    void Fresh()
    {
        gdi::ResetObjects();
        m_surface = gdi::Surface{};
        m_surface.Resize(kWidth, kHeight, gdi::PixelFromColor(kPaper));
        m_dc = gdi::CreateSurfaceDC(&m_surface, POINT{0, 0}, gdi::Region(RECT{0, 0, kWidth, kHeight}), nullptr);
        ASSERT_NE(m_dc, nullptr);
    }

    // Makes the surface larger, for text and icons.
    void UseSurface(int width, int height)
    {
        gdi::DestroySurfaceDC(m_dc);
        m_surface = gdi::Surface{};
        m_surface.Resize(width, height, gdi::PixelFromColor(kPaper));
        m_dc = gdi::CreateSurfaceDC(&m_surface, POINT{0, 0}, gdi::Region(RECT{0, 0, width, height}), nullptr);
    }

    COLORREF At(int x, int y) const { return gdi::ColorFromPixel(m_surface.At(x, y)); }

    // The smallest rectangle holding every pixel that is not `background`.
    RECT InkBounds(COLORREF background = kPaper) const
    {
        return BoundsWhere([&](COLORREF c) { return c != background; });
    }
    // The smallest rectangle holding every pixel of `color`.
    RECT BoundsOf(COLORREF color) const
    {
        return BoundsWhere([&](COLORREF c) { return c == color; });
    }

    template <typename Pred> RECT BoundsWhere(Pred wanted) const
    {
        RECT r{m_surface.width, m_surface.height, 0, 0};
        for (int y = 0; y < m_surface.height; ++y)
            for (int x = 0; x < m_surface.width; ++x)
                if (wanted(At(x, y))) {
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    r.right = std::max<LONG>(r.right, x + 1);
                    r.bottom = std::max<LONG>(r.bottom, y + 1);
                }
        return r.right == 0 ? RECT{} : r;
    }

    int Count(COLORREF color, const RECT* area = nullptr) const
    {
        RECT a = area ? *area : RECT{0, 0, m_surface.width, m_surface.height};
        int n = 0;
        for (int y = a.top; y < a.bottom; ++y)
            for (int x = a.left; x < a.right; ++x)
                n += At(x, y) == color ? 1 : 0;
        return n;
    }

    static constexpr int kWidth = 32;
    static constexpr int kHeight = 24;
    gdi::Surface m_surface;
    HDC m_dc = nullptr;
};

}  // namespace gdi_test
