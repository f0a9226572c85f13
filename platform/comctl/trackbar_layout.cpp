#include "comctl/trackbar_layout.h"

#include <algorithm>

#include "commctrl.h"

namespace comctl::trackbar {

namespace {

constexpr int kTickGap = 2;            // between the thumb's band and a tick row
constexpr int kEdgeMargin = 2;         // across: room for the focus rectangle round the client area
constexpr int kEndMargin = 3;          // along: between the thumb at either end and the client's edge
constexpr int kChannelThickness = 4;   // a sunken groove with no inside

}  // namespace

RECT Layout::Make(int alongFrom, int alongTo, int acrossFrom, int acrossTo) const
{
    if (vertical)
        return RECT{acrossFrom, alongFrom, acrossTo, alongTo};
    return RECT{alongFrom, acrossFrom, alongTo, acrossTo};
}

int Layout::PixelOf(const Values& values, int pos) const
{
    long long span = values.Span();
    if (span <= 0)
        return first;
    long long offset = static_cast<long long>(values.Clamp(pos)) - values.Min();
    return first + static_cast<int>((offset * (last - first) + span / 2) / span);
}

int Layout::PositionAt(const Values& values, int pixel) const
{
    int travel = last - first;
    if (travel <= 0)
        return values.Min();
    long long offset = std::clamp(pixel, first, last) - first;
    return values.Clamp(values.Min() + (offset * values.Span() + travel / 2) / travel);
}

RECT Layout::ThumbAt(int pixel) const { return Make(pixel - halfWidth, pixel + halfWidth + 1, bandStart, bandEnd); }

RECT Layout::FarRow() const
{
    if (!farTicks)
        return RECT{};
    return Make(first - kTickLength, last + kTickLength + 1, farRow, farRow + kTickLength);
}

RECT Layout::NearRow() const
{
    if (!nearTicks)
        return RECT{};
    return Make(first - kTickLength, last + kTickLength + 1, nearRow, nearRow + kTickLength);
}

Layout Measure(const RECT& client, DWORD style, int fixedThumbLength)
{
    Layout l;
    l.vertical = (style & TBS_VERT) != 0;
    l.client = client;
    int alongFrom = l.vertical ? client.top : client.left;
    int alongTo = l.vertical ? client.bottom : client.right;
    int acrossFrom = l.vertical ? client.left : client.top;
    int breadth = l.vertical ? client.right - client.left : client.bottom - client.top;

    bool both = (style & TBS_BOTH) != 0;
    bool nearSide = (style & TBS_TOP) != 0;
    l.point = both ? Point::None : nearSide ? Point::Near : Point::Far;
    l.farTicks = both || !nearSide;
    l.nearTicks = both || nearSide;
    int rowSpace = kTickGap + kTickLength;
    int rowsSpace = rowSpace * ((l.farTicks ? 1 : 0) + (l.nearTicks ? 1 : 0));

    if (style & TBS_FIXEDLENGTH)
        l.thumbLength = std::max(fixedThumbLength, kMinThumbLength);
    else
        l.thumbLength = std::clamp(breadth - rowsSpace - 2 * kEdgeMargin, kMinThumbLength, kDefaultThumbLength);
    // The platform's proportions: a thumb about half as wide as it is long, of odd width so
    // that its middle, and a point, stand on one pixel.
    l.halfWidth = l.thumbLength / 4;

    int start = acrossFrom + (breadth - (l.thumbLength + rowsSpace)) / 2;
    l.nearRow = start;
    l.bandStart = start + (l.nearTicks ? rowSpace : 0);
    l.bandEnd = l.bandStart + l.thumbLength;
    l.farRow = l.bandEnd + kTickGap;

    // The channel runs through the middle of the thumb's body, the part that is not its point.
    int bodyStart = l.bandStart + (l.point == Point::Near ? l.halfWidth + 1 : 0);
    int bodyEnd = l.bandEnd - (l.point == Point::Far ? l.halfWidth + 1 : 0);
    int body = bodyEnd - bodyStart;
    // A selection needs a channel with an inside to show in.
    int thickness = (style & TBS_ENABLESELRANGE) ? std::max(kChannelThickness, body / 2 - 2) : kChannelThickness;
    int channelFrom = bodyStart + (body - thickness) / 2;

    l.first = alongFrom + l.halfWidth + kEndMargin;
    l.last = std::max(l.first, alongTo - 1 - l.halfWidth - kEndMargin);
    l.channel = l.Make(l.first, l.last + 1, channelFrom, channelFrom + thickness);
    return l;
}

}  // namespace comctl::trackbar
