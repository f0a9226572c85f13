// Where the parts of a trackbar lie, and how it paints them. Measured along the channel
// (x for a horizontal trackbar, y for a vertical one) and across it, so both orientations
// share one layout.
#pragma once

#include "comctl/trackbar_values.h"
#include "windows.h"

namespace comctl::trackbar {

constexpr int kDefaultThumbLength = 21;  // across the channel, as on the platform
constexpr int kMinThumbLength = 8;
constexpr int kTickLength = 3;  // across: a tick, and the selection's end marks beside it

// Which way a thumb without TBS_BOTH points: away from the channel's start across (down or
// right, the default) or towards it (up or left, TBS_TOP / TBS_LEFT).
enum class Point { None, Far, Near };

struct Layout {
    bool vertical{false};
    RECT client{};
    RECT channel{};
    int first{0};        // along: where the thumb's middle stands at the minimum
    int last{0};         // and at the maximum
    int thumbLength{0};  // across
    int halfWidth{0};    // along, the thumb is 2 * halfWidth + 1 pixels wide
    int bandStart{0};    // across: the thumb's band
    int bandEnd{0};
    Point point{Point::None};
    bool farTicks{false};   // a tick row beyond the band (below or right)
    bool nearTicks{false};  // a tick row before it (above or left)
    int farRow{0};          // across: where each row starts
    int nearRow{0};

    int Along(POINT p) const { return vertical ? p.y : p.x; }
    // A rectangle given along and across, right and bottom exclusive.
    RECT Make(int alongFrom, int alongTo, int acrossFrom, int acrossTo) const;
    int PixelOf(const Values& values, int pos) const;
    int PositionAt(const Values& values, int pixel) const;
    RECT ThumbAt(int pixel) const;
    RECT Thumb(const Values& values) const { return ThumbAt(PixelOf(values, values.Pos())); }
    // The tick rows, where the ticks and the selection's end marks are drawn.
    RECT FarRow() const;
    RECT NearRow() const;
};

// `fixedThumbLength` is used with TBS_FIXEDLENGTH; otherwise the thumb fits the client area.
Layout Measure(const RECT& client, DWORD style, int fixedThumbLength);

struct Look {
    HBRUSH background{nullptr};
    bool focused{false};
    bool thumbHeld{false};  // being dragged
    bool enabled{true};
};

void Paint(HDC dc, const Layout& layout, const Values& values, DWORD style, const Look& look);

}  // namespace comctl::trackbar
