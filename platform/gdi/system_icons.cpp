// The built-in system icons, drawn in code: shapes sampled sixteen times per pixel so their
// edges are smooth, on a transparent ground.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "gdi/icon.h"

namespace gdi {

namespace {

// The icon functions below give their coordinates in this 32 by 32 square as plain numbers, so
// changing the size does not scale the drawings.
constexpr int kSize = 32;
// Samples sit at 0.125, 0.375, 0.625 and 0.875 of a pixel each way, and coverage comes in steps of
// 1/16.
constexpr int kSamples = 4;  // per pixel, each way

using Shape = std::function<bool(double x, double y)>;

// Builds up an icon in floating point, one shape over another, and rounds to bytes once in Finish,
// so that repeated blending at the edges loses no precision. Later shapes cover earlier ones, so
// the order of the Paint calls is part of each drawing.
class IconPainter {
public:
    IconPainter() : m_r(kSize * kSize), m_g(kSize * kSize), m_b(kSize * kSize), m_a(kSize * kSize) {}

    // Paints `shape` in `rgb` over what is there.
    void Paint(const Shape& shape, std::uint32_t rgb)
    {
        double r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                int hits = 0;
                for (int sy = 0; sy < kSamples; ++sy)
                    for (int sx = 0; sx < kSamples; ++sx)
                        hits += shape(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples) ? 1 : 0;
                // Leaving untouched pixels alone changes nothing in the result, since a coverage
                // of 0 would blend them back to themselves.
                if (hits == 0)
                    continue;
                double c = hits / double(kSamples * kSamples);
                std::size_t i = static_cast<std::size_t>(y) * kSize + x;
                // The colour sums are weighted by coverage, as is the alpha. Half covering a clear
                // pixel with red 128 stores 64 and alpha 0.5; a quarter of red 255 on top gives
                // 63.75 + 48 = 111.75 and alpha 0.625, which Finish turns back into 111.75 /
                // 0.625, about 179.
                m_r[i] = r * c + m_r[i] * (1 - c);
                m_g[i] = g * c + m_g[i] * (1 - c);
                m_b[i] = b * c + m_b[i] * (1 - c);
                m_a[i] = c + m_a[i] * (1 - c);
            }
        }
    }

    IconImage Finish() const
    {
        IconImage image;
        image.Allocate(kSize, kSize);
        for (std::size_t i = 0; i < m_a.size(); ++i) {
            // A pixel that no shape touched has alpha 0 and cannot be divided by it.
            if (m_a[i] <= 0)
                continue;
            auto channel = [&](double premultiplied) {
                return static_cast<std::uint32_t>(std::clamp(std::lround(premultiplied / m_a[i]), 0L, 255L));
            };
            image.color[i] = (channel(m_r[i]) << 16) | (channel(m_g[i]) << 8) | channel(m_b[i]);
            image.alpha[i] = static_cast<std::uint8_t>(std::lround(m_a[i] * 255));
        }
        return image;
    }

private:
    std::vector<double> m_r, m_g, m_b, m_a;  // premultiplied
};

Shape Disc(double cx, double cy, double radius)
{
    return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius; };
}

Shape Ellipse(double cx, double cy, double rx, double ry)
{
    return
        [=](double x, double y) { return ((x - cx) / rx) * ((x - cx) / rx) + ((y - cy) / ry) * ((y - cy) / ry) <= 1; };
}

Shape Box(double left, double top, double right, double bottom)
{
    // Left and top belong to the box, right and bottom do not. Whole numbers fill whole pixels,
    // while an edge at 22.5 half covers row 22.
    return [=](double x, double y) { return x >= left && x < right && y >= top && y < bottom; };
}

// A stroke of half-width `half` from (x0, y0) to (x1, y1), with round ends.
Shape Segment(double x0, double y0, double x1, double y1, double half)
{
    return [=](double x, double y) {
        double dx = x1 - x0, dy = y1 - y0;
        // The nearest point on the line, as a fraction of its length; the clamp to 0 and 1 is what
        // rounds the ends. The two end points must differ, because the squared length is the
        // divisor.
        double t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        double px = x0 + t * dx - x, py = y0 + t * dy - y;
        return px * px + py * py <= half * half;
    };
}

Shape Triangle(double ax, double ay, double bx, double by, double cx, double cy)
{
    return [=](double x, double y) {
        auto side = [&](double px, double py, double qx, double qy) {
            return (qx - px) * (y - py) - (qy - py) * (x - px);
        };
        // The point is inside when it lies on the same side of the three edges. Accepting both
        // signs lets the corners be given in either turning direction.
        double s1 = side(ax, ay, bx, by), s2 = side(bx, by, cx, cy), s3 = side(cx, cy, ax, ay);
        return (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
    };
}

// A ring between `inner` and `outer` radii over the angles `from` to `to` (degrees,
// counter-clockwise from the right, with y pointing down the icon).
Shape Arc(double cx, double cy, double inner, double outer, double from, double to)
{
    return [=](double x, double y) {
        double d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        if (d2 < inner * inner || d2 > outer * outer)
            return false;
        double angle = std::atan2(cy - y, x - cx) * 180 / std::numbers::pi;
        // The computed angle lies between -180 and 180, so one below the start is moved up a full
        // turn. For an arc from -60 to 180, a point at -90 becomes 270 and is outside, while one
        // at -30 is kept.
        if (angle < from)
            angle += 360;
        return angle <= to;
    };
}

Shape Union(Shape a, Shape b)
{
    // The two shapes are captured by value, so the result stays usable after the arguments are
    // gone.
    return [=](double x, double y) { return a(x, y) || b(x, y); };
}

IconImage ApplicationIcon()
{
    IconPainter p;
    p.Paint(Box(2, 4, 30, 28), 0x000000);
    // The strip covers rows 5 to 9 and the white area starts at row 11, so row 10 of the black box
    // shows through as the dividing line.
    p.Paint(Box(3, 5, 29, 10), 0x000080);
    p.Paint(Box(3, 11, 29, 27), 0xffffff);
    p.Paint(Box(25, 6, 28, 9), 0xc0c0c0);
    return p.Finish();
}

IconImage ErrorIcon()
{
    IconPainter p;
    p.Paint(Disc(16, 16, 15), 0x800000);
    // The smaller disc leaves a darker rim 1.2 pixels wide.
    p.Paint(Disc(16, 16, 13.8), 0xff0000);
    p.Paint(Segment(10.5, 10.5, 21.5, 21.5, 2), 0xffffff);
    p.Paint(Segment(21.5, 10.5, 10.5, 21.5, 2), 0xffffff);
    return p.Finish();
}

IconImage QuestionIcon()
{
    IconPainter p;
    // Ellipse and tail are joined before painting so that the outline runs round both; with each
    // outlined in turn, a black line would cut across where they meet.
    Shape bubble = Union(Ellipse(16, 13, 14.5, 11.5), Triangle(8, 20, 15, 23, 5, 31));
    Shape inner = Union(Ellipse(16, 13, 13.3, 10.3), Triangle(9, 20.5, 14, 22.5, 6.5, 28.5));
    p.Paint(bubble, 0x000000);
    p.Paint(inner, 0xffffff);
    // The question mark: a hook over a short stem and a dot.
    p.Paint(Arc(16, 10, 2.6, 5, -60, 180), 0x0000ff);
    // Starts about 4.5 from the centre of the arc, inside its ring of 2.6 to 5, so the hook and
    // the stem join without a gap.
    p.Paint(Segment(18.3, 13.9, 16, 16, 1.2), 0x0000ff);
    p.Paint(Segment(16, 16, 16, 17.5, 1.2), 0x0000ff);
    p.Paint(Disc(16, 20.5, 1.6), 0x0000ff);
    return p.Finish();
}

IconImage WarningIcon()
{
    IconPainter p;
    p.Paint(Triangle(16, 1.5, 30.8, 29.5, 1.2, 29.5), 0x000000);
    p.Paint(Triangle(16, 4.2, 28.6, 28.2, 3.4, 28.2), 0xffff00);
    // The round end reaches down to 22.3 and the dot starts at 22.8, which keeps the two apart.
    p.Paint(Segment(16, 11, 16, 20.5, 1.8), 0x000000);
    p.Paint(Disc(16, 24.6, 1.8), 0x000000);
    return p.Finish();
}

IconImage InformationIcon()
{
    IconPainter p;
    p.Paint(Disc(16, 16, 15), 0x000080);
    p.Paint(Disc(16, 16, 13.8), 0x0000ff);
    p.Paint(Disc(16, 8.5, 2.2), 0xffffff);
    p.Paint(Segment(16, 13.5, 16, 23.5, 2.1), 0xffffff);
    p.Paint(Box(12.5, 22.5, 19.5, 25), 0xffffff);
    return p.Finish();
}

}  // namespace

// Draws the icon afresh on each call, testing 16 points in each of 1024 pixels for each shape, so
// callers that need it often should keep the result. An unknown id gives a default IconImage.
IconImage MakeSystemIcon(int id)
{
    switch (id) {
    case 32512: return ApplicationIcon();  // IDI_APPLICATION
    case 32513: return ErrorIcon();        // IDI_HAND
    case 32514: return QuestionIcon();     // IDI_QUESTION
    case 32515: return WarningIcon();      // IDI_EXCLAMATION
    case 32516: return InformationIcon();  // IDI_ASTERISK
    default: return IconImage{};
    }
}

}  // namespace gdi
