// Lines, rectangles, ellipses and polygons.
#include "gdi/shapes.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "gdi/dc.h"

namespace gdi {

namespace {

// On and off run lengths of the styled one-pixel pens.
std::span<const int> PatternOf(int style)
{
    // Runs alternate between on and off, starting with on. The arrays are static because the
    // returned span only points at them.
    static constexpr int kDash[] = {18, 6};
    static constexpr int kDot[] = {3, 3};
    static constexpr int kDashDot[] = {9, 6, 3, 6};
    static constexpr int kDashDotDot[] = {9, 3, 3, 3, 3, 3};
    switch (style) {
    case PS_DASH: return kDash;
    case PS_DOT: return kDot;
    case PS_DASHDOT: return kDashDot;
    case PS_DASHDOTDOT: return kDashDotDot;
    // An empty span stands for a solid line. StrokeLine tests for it before calling PatternOn,
    // which would otherwise divide by a zero period.
    default: return {};
    }
}

// Whether the pattern position falls on a dash (true) or a gap.
bool PatternOn(std::span<const int> pattern, int pos)
{
    int period = 0;
    for (int run : pattern)
        period += run;
    // For the dash-dot pattern, whose period is 24, position 40 wraps to 16; taking off 9 and 6
    // leaves 1, inside the third run, which is on.
    pos %= period;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pos < pattern[i])
            return i % 2 == 0;
        pos -= pattern[i];
    }
    return true;
}

// The pen tip of a wide pen: a disc `width` pixels across.
std::vector<RowRun> PenTip(int width)
{
    std::vector<RowRun> rows(static_cast<std::size_t>(width));
    double centre = (width - 1) / 2.0;
    double radius = width / 2.0;
    // Each row is the disc's chord at that height. Width 4 gives the runs 1 to 3, 0 to 4, 0 to 4
    // and 1 to 3, ends excluded. The 1e-9 keeps a pixel whose centre falls on the edge from being
    // lost to rounding.
    for (int i = 0; i < width; ++i) {
        double dy = i - centre;
        double half = std::sqrt(std::max(0.0, radius * radius - dy * dy));
        rows[static_cast<std::size_t>(i)] = RowRun{static_cast<int>(std::ceil(centre - half - 1e-9)),
                                                   static_cast<int>(std::floor(centre + half + 1e-9)) + 1};
    }
    return rows;
}

}  // namespace

Stroke StrokeFor(const Pen& pen, COLORREF bkColor, int bkMode)
{
    Stroke s;
    s.style = pen.style;
    s.width = pen.width;
    // Only one-pixel pens are styled; wider ones draw solid, as on the platform.
    if (s.width > 1 && s.style != PS_NULL)
        s.style = PS_SOLID;
    s.color = PixelFromColor(pen.color);
    s.gapColor = PixelFromColor(bkColor);
    s.fillGaps = bkMode == OPAQUE;
    return s;
}

// `stroke` is taken by reference because its patternPos moves on with each plotted point. Passing
// the same Stroke to connected segments carries the dashes round the corners. Without `includeEnd`
// the last point is left out, so a one-pixel pen plots a shared vertex once, as the start of the
// next segment.
void StrokeLine(Canvas& canvas, POINT a, POINT b, Stroke& stroke, bool includeEnd)
{
    if (stroke.style == PS_NULL)
        return;
    std::span<const int> pattern = PatternOf(stroke.style);
    std::vector<RowRun> tip;
    int tipOffset = 0;
    if (stroke.width > 1) {
        tip = PenTip(stroke.width);
        // Centres the tip on the point. With an even width the extra pixel goes right and down:
        // width 4 has offset 1 and covers x - 1 to x + 2.
        tipOffset = (stroke.width - 1) / 2;
        includeEnd = true;  // a wide pen's round end covers its end point
    }
    PixelOp on = PixelOp::Set(stroke.color);
    PixelOp gap = PixelOp::Set(stroke.gapColor);
    auto plot = [&](int x, int y) {
        if (!tip.empty()) {
            for (std::size_t i = 0; i < tip.size(); ++i)
                canvas.Span(y + static_cast<int>(i) - tipOffset, x + tip[i].x0 - tipOffset, x + tip[i].x1 - tipOffset,
                            on);
            return;
        }
        if (pattern.empty() || PatternOn(pattern, stroke.patternPos))
            canvas.Pixel(x, y, on);
        else if (stroke.fillGaps)
            canvas.Pixel(x, y, gap);
        // Advances for gaps and for clipped pixels too, so the dashes stay in place whatever part
        // of the line is visible.
        ++stroke.patternPos;
    };
    int dx = std::abs(b.x - a.x), sx = a.x < b.x ? 1 : -1;
    int dy = -std::abs(b.y - a.y), sy = a.y < b.y ? 1 : -1;
    // Bresenham's algorithm with `dy` held negative, so one error term serves all directions. From
    // (0, 0) to (3, 1) it starts at 2 and plots (0, 0), (1, 0) and (2, 1), then stops at the end
    // point. Equal points skip the loop, leaving just the optional end plot.
    int err = dx + dy;
    int x = a.x, y = a.y;
    while (x != b.x || y != b.y) {
        plot(x, y);
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    if (includeEnd)
        plot(x, y);
}

// rows[k] is the run of row top + k. Each row is split into outline, inside and outline, so fill
// and outline do not paint the same pixel. A null `outline` or `fill` leaves that part undrawn.
void PaintShape(Canvas& canvas, int top, const std::vector<RowRun>& rows, int penWidth, const PixelOp* outline,
                const PixelOp* fill)
{
    int count = static_cast<int>(rows.size());
    // A pen width of 0 still gives a one-pixel outline; without an outline nothing is eroded and
    // the fill takes the whole row.
    int w = outline ? std::max(1, penWidth) : 0;
    for (int k = 0; k < count; ++k) {
        const RowRun& row = rows[static_cast<std::size_t>(k)];
        if (row.x1 <= row.x0)
            continue;
        // The inside is what stays after taking away every pixel within `w` steps (up, down,
        // left, right) of the outside: a diamond erosion, which keeps one-pixel outlines thin.
        int in0 = row.x0 + w, in1 = row.x1 - w;
        for (int d = 1; d <= w && in0 < in1; ++d) {
            for (int k2 : {k - d, k + d}) {
                // A row beyond the shape is all outside, so this row has no inside. The break
                // leaves just the inner loop; in0 < in1 then fails and ends the outer one.
                if (k2 < 0 || k2 >= count) {
                    in1 = in0;
                    break;
                }
                const RowRun& other = rows[static_cast<std::size_t>(k2)];
                // Moving `d` rows uses up `d` of the `w` steps, so only w - d remain sideways. For
                // a rectangle with w = 1, the first and last rows are all outline and the others
                // lose one pixel at each end.
                in0 = std::max(in0, other.x0 + (w - d));
                in1 = std::min(in1, other.x1 - (w - d));
            }
        }
        int y = top + k;
        if (in0 >= in1) {
            if (outline)
                canvas.Span(y, row.x0, row.x1, *outline);
            continue;
        }
        if (outline) {
            canvas.Span(y, row.x0, in0, *outline);
            canvas.Span(y, in1, row.x1, *outline);
        }
        if (fill)
            canvas.Span(y, in0, in1, *fill);
    }
}

std::vector<RowRun> EllipseRows(const RECT& box)
{
    std::vector<RowRun> rows;
    if (RectIsEmpty(box))
        return rows;
    double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
    double rx = (box.right - box.left) / 2.0, ry = (box.bottom - box.top) / 2.0;
    rows.reserve(static_cast<std::size_t>(box.bottom - box.top));
    // Each row is measured at its middle, and a pixel belongs to it when its centre lies within
    // the chord. A 4 x 4 box at the origin gives 1 to 3, 0 to 4, 0 to 4 and 1 to 3.
    for (int y = box.top; y < box.bottom; ++y) {
        double t = (y + 0.5 - cy) / ry;
        double half = rx * std::sqrt(std::max(0.0, 1.0 - t * t));
        int x0 = static_cast<int>(std::ceil(cx - half - 0.5));
        int x1 = static_cast<int>(std::floor(cx + half - 0.5)) + 1;
        rows.push_back(RowRun{std::max(x0, static_cast<int>(box.left)), std::min(x1, static_cast<int>(box.right))});
    }
    return rows;
}

namespace {

// The pixels a pen of `width` covers around the edges of `r`, centred on them unless the
// pen keeps inside the frame.
RECT OutlineBox(RECT r, const Pen& pen)
{
    if (pen.style == PS_INSIDEFRAME || pen.width <= 1)
        return r;
    int w = pen.width;
    // The edge pixels of a box are left and right - 1, so the two sides grow differently. Width 3
    // turns columns 10 to 20 into 9 to 21, which puts the outline over 9 to 11 and 18 to 20,
    // centred on 10 and 19.
    return RECT{r.left - w / 2, r.top - w / 2, r.right + (w - 1) - w / 2, r.bottom + (w - 1) - w / 2};
}

bool DrawsPen(const Pen& pen) { return pen.style != PS_NULL; }

// Rectangle and Ellipse: pen outline and brush inside, on the shape `rowsOf` gives for a box.
template <typename RowsOf> BOOL PaintFigure(HDC dc, int left, int top, int right, int bottom, RowsOf rowsOf)
{
    DeviceContext* d = DCFrom(dc);
    if (!d)
        return FALSE;
    const Pen& pen = d->CurrentPen();
    const Brush& brush = d->CurrentBrush();
    RECT box = d->ToSurface(NormalizedRect(left, top, right, bottom));
    Canvas canvas(*d);
    PixelOp fill = PixelOp::Set(PixelFromColor(brush.color));
    const PixelOp* fillOp = brush.hollow ? nullptr : &fill;
    if (!DrawsPen(pen)) {
        // Without a pen the figure is one pixel smaller each way, as on the platform.
        RECT inner{box.left, box.top, box.right - 1, box.bottom - 1};
        // A box one pixel wide or high becomes empty here; its rows are then missing or empty, and
        // PaintShape draws nothing.
        PaintShape(canvas, inner.top, rowsOf(inner), 0, nullptr, fillOp);
        return TRUE;
    }
    PixelOp outline = PixelOp::Set(PixelFromColor(pen.color));
    RECT outer = OutlineBox(box, pen);
    PaintShape(canvas, outer.top, rowsOf(outer), pen.width, &outline, fillOp);
    return TRUE;
}

std::vector<RowRun> RectRows(const RECT& r)
{
    // The height is clamped because a negative one, cast to size_t, would ask for a huge vector.
    return std::vector<RowRun>(static_cast<std::size_t>(std::max(0, static_cast<int>(r.bottom - r.top))),
                               RowRun{r.left, r.right});
}

}  // namespace

void FillPolygon(Canvas& canvas, const std::vector<POINT>& points, PixelOp op)
{
    if (points.size() < 3)
        return;
    int minY = points[0].y, maxY = points[0].y;
    for (const POINT& p : points) {
        minY = std::min<int>(minY, p.y);
        maxY = std::max<int>(maxY, p.y);
    }
    // Limits the scan to rows the clip can show, so a very tall polygon costs no more than the
    // visible height.
    minY = std::max(minY, static_cast<int>(canvas.Bounds().top));
    maxY = std::min(maxY, static_cast<int>(canvas.Bounds().bottom));
    std::vector<double> crossings;
    for (int y = minY; y < maxY; ++y) {
        // Vertices have whole coordinates, so a line at half height cannot pass through one. Each
        // row therefore has an even number of crossings.
        double yc = y + 0.5;
        crossings.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const POINT& p = points[i];
            const POINT& q = points[(i + 1) % points.size()];
            // A horizontal edge has no crossing, and it would divide by zero below.
            if (p.y == q.y)
                continue;
            double y0 = std::min(p.y, q.y), y1 = std::max(p.y, q.y);
            if (yc < y0 || yc >= y1)
                continue;
            crossings.push_back(p.x + (yc - p.y) * (q.x - p.x) / static_cast<double>(q.y - p.y));
        }
        std::sort(crossings.begin(), crossings.end());
        // Filling between alternate pairs is the even-odd rule: areas that the outline encloses
        // twice stay unfilled.
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // A pixel is filled when its centre lies at or after the first crossing and before the
            // second: 2.5 and 6.0 fill columns 2 to 5. Polygons that share an edge thus neither
            // overlap nor leave a gap.
            int x0 = static_cast<int>(std::ceil(crossings[i] - 0.5));
            int x1 = static_cast<int>(std::ceil(crossings[i + 1] - 0.5));
            canvas.Span(y, x0, x1, op);
        }
    }
}

}  // namespace gdi

using gdi::Canvas;
using gdi::DCFrom;
using gdi::DeviceContext;

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT old)
{
    DeviceContext* d = DCFrom(dc);
    if (!d)
        return FALSE;
    // The old position must be read before it is overwritten below.
    if (old)
        *old = d->State().current;
    d->State().current = POINT{x, y};
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y)
{
    DeviceContext* d = DCFrom(dc);
    if (!d)
        return FALSE;
    gdi::DCState& state = d->State();
    // A new Stroke for each call, so the dash position does not carry over from one LineTo to the
    // next as it does within a Polyline.
    gdi::Stroke stroke = gdi::StrokeFor(d->CurrentPen(), state.bkColor, state.bkMode);
    Canvas canvas(*d);
    gdi::StrokeLine(canvas, d->ToSurface(state.current), d->ToSurface(POINT{x, y}), stroke, false);
    // Kept in logical coordinates and converted at drawing time, so it is stored unconverted.
    state.current = POINT{x, y};
    return TRUE;
}

BOOL Polyline(HDC dc, const POINT* points, int count)
{
    DeviceContext* d = DCFrom(dc);
    if (!d || !points || count < 2)
        return FALSE;
    const gdi::DCState& state = d->State();
    gdi::Stroke stroke = gdi::StrokeFor(d->CurrentPen(), state.bkColor, state.bkMode);
    Canvas canvas(*d);
    // One Stroke serves all the segments. The DC's current position is neither used nor moved.
    for (int i = 0; i + 1 < count; ++i)
        gdi::StrokeLine(canvas, d->ToSurface(points[i]), d->ToSurface(points[i + 1]), stroke, false);
    return TRUE;
}

BOOL Polygon(HDC dc, const POINT* points, int count)
{
    DeviceContext* d = DCFrom(dc);
    if (!d || !points || count < 2)
        return FALSE;
    const gdi::DCState& state = d->State();
    std::vector<POINT> onSurface;
    onSurface.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        onSurface.push_back(d->ToSurface(points[i]));
    Canvas canvas(*d);
    const gdi::Brush& brush = d->CurrentBrush();
    // The fill comes first so that the outline covers the edge pixels. With two points FillPolygon
    // returns at once and only the outline is drawn.
    if (!brush.hollow)
        gdi::FillPolygon(canvas, onSurface, gdi::PixelOp::Set(gdi::PixelFromColor(brush.color)));
    gdi::Stroke stroke = gdi::StrokeFor(d->CurrentPen(), state.bkColor, state.bkMode);
    // The modulo joins the last point back to the first, and each vertex is plotted as the start
    // of its own edge.
    for (std::size_t i = 0; i < onSurface.size(); ++i)
        gdi::StrokeLine(canvas, onSurface[i], onSurface[(i + 1) % onSurface.size()], stroke, false);
    return TRUE;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom)
{
    DeviceContext* d = DCFrom(dc);
    if (!d)
        return FALSE;
    const gdi::Pen& pen = d->CurrentPen();
    // PaintShape draws outlines in one unbroken colour, so dashed pens are traced with StrokeLine
    // instead.
    if (pen.width == 1 && pen.style != PS_SOLID && pen.style != PS_INSIDEFRAME && pen.style != PS_NULL) {
        // A styled outline follows its dash pattern round the corners.
        RECT r = gdi::NormalizedRect(left, top, right, bottom);
        if (gdi::RectIsEmpty(r))
            return TRUE;
        const gdi::Brush& brush = d->CurrentBrush();
        Canvas canvas(*d);
        RECT s = d->ToSurface(r);
        // Inset by one pixel so the brush does not show through the gaps of the outline. For a box
        // under three pixels wide or high this rectangle is empty and Fill does nothing.
        if (!brush.hollow)
            canvas.Fill(RECT{s.left + 1, s.top + 1, s.right - 1, s.bottom - 1},
                        gdi::PixelOp::Set(gdi::PixelFromColor(brush.color)));
        const gdi::DCState& state = d->State();
        gdi::Stroke stroke = gdi::StrokeFor(pen, state.bkColor, state.bkMode);
        // Right and bottom are exclusive, so the last pixels drawn on are one less.
        POINT corners[] = {{s.left, s.top}, {s.right - 1, s.top}, {s.right - 1, s.bottom - 1}, {s.left, s.bottom - 1}};
        for (int i = 0; i < 4; ++i)
            gdi::StrokeLine(canvas, corners[i], corners[(i + 1) % 4], stroke, false);
        return TRUE;
    }
    return gdi::PaintFigure(dc, left, top, right, bottom, gdi::RectRows);
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom)
{
    return gdi::PaintFigure(dc, left, top, right, bottom, gdi::EllipseRows);
}
