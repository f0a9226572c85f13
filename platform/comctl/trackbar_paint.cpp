// The trackbar's looks: ticks, the selection's end marks, the channel with the selection in
// it, the thumb and the focus rectangle, all in system colours by role.
#include <algorithm>

#include "comctl/trackbar_layout.h"
#include "commctrl.h"
#include "gdi/style_painter.h"

namespace comctl::trackbar {

namespace {

void PaintTickRow(HDC dc, const Layout& l, const Values& values, int row)
{
    auto tick = [&](int pos) {
        int p = l.PixelOf(values, pos);
        gdi::FillWithRole(dc, l.Make(p, p + 1, row, row + kTickLength), COLOR_BTNTEXT);
    };
    tick(values.Min());
    for (LONG pos : values.Tics())
        tick(pos);
    tick(values.Max());
}

// Small right-angled triangles in a tick row, upright at the selection's ends and pointing
// away from it, widest next to the thumb's band.
void PaintSelectionMarks(HDC dc, const Layout& l, const Values& values, int row, bool farRow)
{
    int start = l.PixelOf(values, values.SelStart());
    int end = l.PixelOf(values, values.SelEnd());
    for (int r = 0; r < kTickLength; ++r) {
        int across = farRow ? row + r : row + kTickLength - 1 - r;
        int width = kTickLength - r;
        gdi::FillWithRole(dc, l.Make(start - width + 1, start + 1, across, across + 1), COLOR_BTNTEXT);
        gdi::FillWithRole(dc, l.Make(end, end + width, across, across + 1), COLOR_BTNTEXT);
    }
}

void PaintChannel(HDC dc, const Layout& l, const Values& values, bool showSelection)
{
    RECT inside = l.channel;
    DrawEdge(dc, &inside, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    if (IsRectEmpty(&inside))
        return;
    gdi::FillWithRole(dc, inside, COLOR_BTNHIGHLIGHT);
    if (!showSelection || values.SelStart() >= values.SelEnd())
        return;
    RECT span = l.Make(l.PixelOf(values, values.SelStart()), l.PixelOf(values, values.SelEnd()) + 1,
                       l.vertical ? inside.left : inside.top, l.vertical ? inside.right : inside.bottom);
    RECT selected;
    if (IntersectRect(&selected, &span, &inside))
        gdi::FillWithRole(dc, selected, COLOR_HIGHLIGHT);
}

void PaintFace(HDC dc, const RECT& r, bool dithered)
{
    if (IsRectEmpty(&r))
        return;
    if (dithered)
        gdi::FillDithered(dc, r, COLOR_BTNFACE, COLOR_BTNHIGHLIGHT);
    else
        gdi::FillWithRole(dc, r, COLOR_BTNFACE);
}

// One line of a point's bevel.
struct Slant {
    bool falling{false};   // "\" rather than "/"
    bool outer{false};     // the outer line rather than the one a pixel inside it
    bool mirrored{false};  // the point is up or to the left
};

// One line of the point's bevel along the diagonal of `r`, a square. DrawEdge's diagonals take
// the light for "\" and the shadow for "/", which is right for a point down or to the right;
// a point up or to the left has its slants the other way round and takes the sunken lines,
// whose roles are the raised ones mirrored, so every thumb is lit from the top left.
void PaintSlant(HDC dc, RECT r, const Slant& slant)
{
    UINT edge = slant.mirrored ? (slant.outer ? BDR_SUNKENINNER : BDR_SUNKENOUTER)
                               : (slant.outer ? BDR_RAISEDOUTER : BDR_RAISEDINNER);
    DrawEdge(dc, &r, edge, slant.falling ? BF_DIAGONAL_ENDBOTTOMRIGHT : BF_DIAGONAL_ENDTOPRIGHT);
}

void PaintPointedThumb(HDC dc, const Layout& l, int c, bool dithered)
{
    const int k = l.halfWidth;
    const bool far = l.point == Point::Far;
    int bodyStart = far ? l.bandStart : l.bandStart + k + 1;
    int bodyEnd = far ? l.bandEnd - (k + 1) : l.bandEnd;
    UINT open = far ? (l.vertical ? BF_RIGHT : BF_BOTTOM) : (l.vertical ? BF_LEFT : BF_TOP);
    RECT body = l.Make(c - k, c + k + 1, bodyStart, bodyEnd);
    DrawEdge(dc, &body, EDGE_RAISED, (BF_RECT & ~open) | BF_ADJUST);
    PaintFace(dc, body, dithered);

    // Row j of the point, counted from the body, narrows by a pixel on each side.
    for (int j = 0; j <= k; ++j) {
        int across = far ? bodyEnd + j : bodyStart - 1 - j;
        PaintFace(dc, l.Make(c - k + j + 2, c + k - j - 1, across, across + 1), dithered);
    }
    // Across, the point covers k + 1 rows; the inner lines, a pixel inside the outer ones, one
    // row fewer, on the body's side.
    int pointFrom = far ? bodyEnd : bodyStart - 1 - k;
    int pointTo = pointFrom + k + 1;
    int innerFrom = far ? pointFrom : pointFrom + 1;
    int innerTo = far ? pointTo - 1 : pointTo;
    bool mirrored = !far;
    PaintSlant(dc, l.Make(c - k, c + 1, pointFrom, pointTo), {.falling = far, .outer = true, .mirrored = mirrored});
    PaintSlant(dc, l.Make(c - k + 1, c + 1, innerFrom, innerTo), {.falling = far, .mirrored = mirrored});
    PaintSlant(dc, l.Make(c, c + k + 1, pointFrom, pointTo), {.falling = !far, .outer = true, .mirrored = mirrored});
    PaintSlant(dc, l.Make(c, c + k, innerFrom, innerTo), {.falling = !far, .mirrored = mirrored});
}

void PaintThumb(HDC dc, const Layout& l, const Values& values, const Look& look)
{
    int c = l.PixelOf(values, values.Pos());
    bool dithered = look.thumbHeld || !look.enabled;
    if (l.point == Point::None) {
        RECT r = l.ThumbAt(c);
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        PaintFace(dc, r, dithered);
        return;
    }
    PaintPointedThumb(dc, l, c, dithered);
}

}  // namespace

void Paint(HDC dc, const Layout& l, const Values& values, DWORD style, const Look& look)
{
    if (look.background != nullptr)
        FillRect(dc, &l.client, look.background);
    else
        gdi::FillWithRole(dc, l.client, COLOR_BTNFACE);
    if ((style & TBS_NOTICKS) == 0) {
        if (l.farTicks)
            PaintTickRow(dc, l, values, l.farRow);
        if (l.nearTicks)
            PaintTickRow(dc, l, values, l.nearRow);
    }
    bool showSelection = (style & TBS_ENABLESELRANGE) != 0 && values.HasSelection();
    if (showSelection && values.SelStart() <= values.SelEnd()) {
        if (l.farTicks)
            PaintSelectionMarks(dc, l, values, l.farRow, true);
        if (l.nearTicks)
            PaintSelectionMarks(dc, l, values, l.nearRow, false);
    }
    PaintChannel(dc, l, values, showSelection);
    if ((style & TBS_NOTHUMB) == 0)
        PaintThumb(dc, l, values, look);
    if (look.focused)
        DrawFocusRect(dc, &l.client);
}

}  // namespace comctl::trackbar
