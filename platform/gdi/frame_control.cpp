// DrawFrameControl: check boxes, radio buttons, push buttons, scroll arrows, menu and caption
// glyphs, drawn from bevels and small glyph patterns in system colours.
#include <algorithm>
#include <cmath>
#include <span>

#include "gdi/dc.h"
#include "gdi/raster.h"
#include "gdi/shapes.h"
#include "gdi/style_painter.h"
#include "winuser.h"

namespace gdi {

namespace {

using Pattern = std::span<const char* const>;

// Each pattern is a list of equally long rows; '#' is a painted cell, and '.' leaves what is
// beneath untouched. PatternWidth reads only the first row, so a row of another length would spoil
// the centring.
constexpr const char* kCheck[] = {
    "......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#....",
};
constexpr const char* kClose[] = {
    "##....##", ".##..##.", "..####..", "...##...", "..####..", ".##..##.", "##....##",
};
// The five blank rows are part of the glyph's height. Without them centring would put the bar in
// the middle of the button instead of near its foot.
constexpr const char* kMinimize[] = {
    "......", "......", "......", "......", "......", "######", "######",
};
constexpr const char* kMaximize[] = {
    "#########", "#########", "#.......#", "#.......#", "#.......#", "#.......#", "#.......#", "#.......#", "#########",
};
constexpr const char* kRestore[] = {
    "..######", "..######", "..#....#", "######.#", "######.#", "#....###", "#....#..", "#....#..", "######..",
};
constexpr const char* kHelp[] = {
    ".####.", "##..##", "....##", "...##.", "..##..", "..##..", "......", "..##..", "..##..",
};

// Width in cells, before scaling; an empty pattern has no first row to read and counts as 0.
int PatternWidth(Pattern p) { return p.empty() ? 0 : static_cast<int>(std::char_traits<char>::length(p[0])); }

// Paints the '#' cells of `pattern`, each `scale` pixels square, at (x, y) in surface coordinates.
void PaintPattern(Canvas& canvas, Pattern pattern, int x, int y, int scale, PixelOp ink)
{
    // Only '#' cells are written, so the caller must have painted the background first.
    for (std::size_t row = 0; row < pattern.size(); ++row) {
        for (int col = 0; pattern[row][col] != '\0'; ++col) {
            if (pattern[row][col] == '#') {
                int px = x + col * scale, py = y + static_cast<int>(row) * scale;
                canvas.Fill(RECT{px, py, px + scale, py + scale}, ink);
            }
        }
    }
}

// A glyph centred in `r`, moved one pixel down and right when its button is pushed.
// A disabled glyph is embossed: a highlight copy below right, the shadow copy on top.
void PaintGlyph(Canvas& canvas, const RECT& r, Pattern pattern, int scale, bool pushed, bool inactive, int role)
{
    // Halving the leftover space centres the glyph: 8 cells at scale 1 in an area 14 wide start 3
    // pixels in, or 4 when pushed. A glyph larger than `r` gives a negative remainder and sticks
    // out over the edges.
    int w = PatternWidth(pattern) * scale, h = static_cast<int>(pattern.size()) * scale;
    int x = r.left + (r.right - r.left - w) / 2 + (pushed ? 1 : 0);
    int y = r.top + (r.bottom - r.top - h) / 2 + (pushed ? 1 : 0);
    // An inactive glyph ignores `role`. The highlight copy has to come first, since the shadow
    // copy covers part of it.
    if (inactive) {
        PaintPattern(canvas, pattern, x + 1, y + 1, scale,
                     PixelOp::Set(PixelFromColor(GetSysColor(COLOR_BTNHIGHLIGHT))));
        PaintPattern(canvas, pattern, x, y, scale, PixelOp::Set(PixelFromColor(GetSysColor(COLOR_BTNSHADOW))));
        return;
    }
    PaintPattern(canvas, pattern, x, y, scale, PixelOp::Set(PixelFromColor(GetSysColor(role))));
}

// Where the tip of a triangle points; Up and Down are built from rows, Left and Right from columns
// one pixel wide.
enum class Direction { Up, Down, Left, Right };

// A solid triangle pointing `dir`, `depth` rows deep (its base 2 * depth - 1 across), with
// the top left of its bounding box at (x, y).
void PaintTriangle(Canvas& canvas, int x, int y, int depth, Direction dir, PixelOp ink)
{
    // `i` counts from the tip and `reach` is the inset at both ends of the line. With depth 3 the
    // inset runs 2, 1, 0, so the lines are 1, 3 and 5 pixels long within a base of 5.
    for (int i = 0; i < depth; ++i) {
        int reach = depth - 1 - i;  // half-width of the row i steps back from the tip
        int along = i;
        switch (dir) {
        case Direction::Up: canvas.Span(y + along, x + reach, x + 2 * depth - 1 - reach, ink); break;
        // The tip lies on the last row here, so the steps are taken upwards from y + depth - 1;
        // Right does the same with columns.
        case Direction::Down: canvas.Span(y + depth - 1 - along, x + reach, x + 2 * depth - 1 - reach, ink); break;
        case Direction::Left:
            canvas.Fill(RECT{x + along, y + reach, x + along + 1, y + 2 * depth - 1 - reach}, ink);
            break;
        case Direction::Right:
            canvas.Fill(RECT{x + depth - 1 - along, y + reach, x + depth - along, y + 2 * depth - 1 - reach}, ink);
            break;
        }
    }
}

// An arrow centred in `r`, sized for a button `buttonSize` pixels across.
void PaintArrow(Canvas& canvas, const RECT& r, int buttonSize, Direction dir, bool pushed, bool inactive, int role)
{
    // A 16 pixel button gives (16 - 4) / 3 = 4, an arrow 4 deep and 7 across. Buttons under 7
    // pixels would come out at 0 or less and are held at a single pixel.
    int depth = std::max(1, (buttonSize - 4) / 3);
    bool vertical = dir == Direction::Up || dir == Direction::Down;
    // The bounding box turns with the arrow: the base of 2 * depth - 1 is its width for Up and
    // Down, its height for Left and Right.
    int w = vertical ? 2 * depth - 1 : depth, h = vertical ? depth : 2 * depth - 1;
    int x = r.left + (r.right - r.left - w) / 2 + (pushed ? 1 : 0);
    int y = r.top + (r.bottom - r.top - h) / 2 + (pushed ? 1 : 0);
    if (inactive) {
        PaintTriangle(canvas, x + 1, y + 1, depth, dir, PixelOp::Set(PixelFromColor(GetSysColor(COLOR_BTNHIGHLIGHT))));
        PaintTriangle(canvas, x, y, depth, dir, PixelOp::Set(PixelFromColor(GetSysColor(COLOR_BTNSHADOW))));
        return;
    }
    PaintTriangle(canvas, x, y, depth, dir, PixelOp::Set(PixelFromColor(GetSysColor(role))));
}

// The largest square that fits, centred along the longer side: an area 20 by 13 gives a 13 pixel
// square starting 3 pixels from the left. An empty area gives a size of 0, which DrawRadio tests
// for.
RECT CenteredSquare(const RECT& r)
{
    int size = std::min(r.right - r.left, r.bottom - r.top);
    int x = r.left + (r.right - r.left - size) / 2, y = r.top + (r.bottom - r.top - size) / 2;
    return RECT{x, y, x + size, y + size};
}

// Takes the DC's origin off surface coordinates again, for the helpers that are given the HDC and
// expect logical ones.
RECT ToLogical(const DeviceContext& d, const RECT& r)
{
    POINT o = d.Origin();
    return RECT{r.left - o.x, r.top - o.y, r.right - o.x, r.bottom - o.y};
}

// Carries the flat and mono states over to DrawEdge's own flags; other state bits have no part in
// the edge.
UINT EdgeLook(UINT state) { return ((state & DFCS_FLAT) ? BF_FLAT : 0) | ((state & DFCS_MONO) ? BF_MONO : 0); }

// `area` is in surface coordinates. The edge is drawn first, then the interior, then the tick,
// each on top of the one before.
void DrawCheckBox(HDC dc, DeviceContext& d, const RECT& area, UINT state)
{
    RECT box = CenteredSquare(area);
    RECT logical = ToLogical(d, box);
    bool plain = (state & (DFCS_FLAT | DFCS_MONO)) != 0;
    // BF_ADJUST makes DrawEdge shrink `logical` to what lies inside the border, so the fill and
    // the tick below stay clear of it.
    DrawEdge(dc, &logical, plain ? BDR_SUNKENOUTER : EDGE_SUNKEN, BF_RECT | BF_ADJUST | EdgeLook(state));
    // A three-state box shows its third state only when checked: a dithered interior with a tick
    // in shadow colour. Unchecked, it looks like an ordinary box.
    bool mixed = (state & DFCS_BUTTON3STATE) && (state & DFCS_CHECKED);
    if (mixed)
        FillDithered(dc, logical, COLOR_BTNHIGHLIGHT, COLOR_BTNFACE);
    else
        FillWithRole(dc, logical, (state & (DFCS_PUSHED | DFCS_INACTIVE)) ? COLOR_BTNFACE : COLOR_WINDOW);
    if (!(state & DFCS_CHECKED))
        return;
    Canvas canvas(d);
    // The tick is 7 cells wide, so an interior of 9 pixels takes it at scale 1 with a pixel to
    // spare on either side, and one of 18 takes scale 2.
    int scale = std::max(1, (logical.right - logical.left) / 9);
    int role = (state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : (mixed ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT);
    // Pushed and inactive are passed as false on purpose: the tick does not move with a press, and
    // a disabled one is plain grey text colour instead of embossed.
    PaintGlyph(canvas, d.ToSurface(logical), kCheck, scale, false, false, role);
}

// Decides the colour of each pixel from its distance to the centre. Pixels of the square outside
// the circle are not written and keep the background.
void DrawRadio(DeviceContext& d, const RECT& area, UINT state)
{
    RECT box = CenteredSquare(area);
    int size = box.right - box.left;
    if (size <= 0)
        return;
    Canvas canvas(d);
    double centre = size / 2.0, radius = size / 2.0;
    bool plain = (state & (DFCS_FLAT | DFCS_MONO)) != 0;
    // `outerLight` colours the upper left half of the rim and `outerDark` the lower right. For
    // flat and mono the two are equal, which leaves a ring of one colour.
    int outerLight = (state & DFCS_MONO) ? COLOR_WINDOWFRAME : COLOR_BTNSHADOW;
    int outerDark = plain ? outerLight : COLOR_BTNHIGHLIGHT;
    int inside = (state & (DFCS_PUSHED | DFCS_INACTIVE)) ? COLOR_BTNFACE : COLOR_WINDOW;
    int dotRole = (state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT;
    double dotRadius = std::max(1.0, size / 6.0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distances are taken from pixel centres, which keeps the circle symmetric: at size 13
            // the centre is 6.5, and pixel 6 lies at exactly 0.
            double dx = x + 0.5 - centre, dy = y + 0.5 - centre;
            double distance = std::sqrt(dx * dx + dy * dy);
            if (distance > radius)
                continue;
            bool topLeft = dx + dy < 0;
            int role;
            // The tests run from the rim inwards, so their order matters. At size 13 the outer
            // ring lies beyond 5.5, the inner ring beyond 4.5, and the dot within about 2.17; the
            // rest is interior.
            if (distance > radius - 1)
                role = topLeft ? outerLight : outerDark;
            else if (!plain && distance > radius - 2)
                role = topLeft ? COLOR_3DDKSHADOW : COLOR_3DLIGHT;
            else if ((state & DFCS_CHECKED) && distance < dotRadius)
                role = dotRole;
            else
                role = inside;
            canvas.Pixel(box.left + x, box.top + y, PixelOp::Set(PixelFromColor(GetSysColor(role))));
        }
    }
}

// Pushed and checked both look sunken, but only a button that is checked and not pushed gets the
// dithered face.
void DrawPushButton(HDC dc, RECT& rect, UINT state)
{
    bool down = (state & (DFCS_PUSHED | DFCS_CHECKED)) != 0;
    bool dithered = (state & DFCS_CHECKED) && !(state & DFCS_PUSHED);
    RECT r = rect;
    DrawEdge(dc, &r, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_SOFT | BF_ADJUST | EdgeLook(state));
    if (dithered)
        FillDithered(dc, r, COLOR_BTNHIGHLIGHT, COLOR_BTNFACE);
    else
        FillWithRole(dc, r, COLOR_BTNFACE);
    // The caller's rectangle changes only on request; it then becomes the area inside the edge, as
    // BF_ADJUST left it in `r`.
    if (state & DFCS_ADJUSTRECT)
        rect = r;
}

void DrawSizeGrip(HDC dc, DeviceContext& d, const RECT& rect)
{
    FillWithRole(dc, rect, COLOR_BTNFACE);
    RECT s = d.ToSurface(rect);
    int size = std::min(s.right - s.left, s.bottom - s.top);
    Canvas canvas(d);
    // Three ridges of a highlight line and two shadow lines, with a face-coloured gap each.
    static constexpr int kRoles[] = {COLOR_BTNFACE, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_BTNSHADOW};
    // `j` numbers the diagonals going away from the bottom right corner, and diagonal j has j + 1
    // pixels. The limit of 12 ends the third ridge at j = 11; a smaller `size` stops earlier, so
    // the grip stays inside the rectangle.
    for (int j = 1; j < std::min(size, 12); ++j) {
        PixelOp ink = PixelOp::Set(PixelFromColor(GetSysColor(kRoles[j % 4])));
        for (int k = 0; k <= j; ++k)
            canvas.Pixel(s.right - 1 - k, s.bottom - 1 - (j - k), ink);
    }
}

bool DrawScroll(HDC dc, DeviceContext& d, const RECT& rect, UINT state)
{
    // The low byte names the part; the higher bits hold states such as pushed, inactive or flat.
    UINT part = state & 0xff;
    if (part == DFCS_SCROLLSIZEGRIP) {
        DrawSizeGrip(dc, d, rect);
        return true;
    }
    Direction dir;
    switch (part) {
    case DFCS_SCROLLUP: dir = Direction::Up; break;
    case DFCS_SCROLLDOWN:
    case DFCS_SCROLLCOMBOBOX: dir = Direction::Down; break;
    case DFCS_SCROLLLEFT: dir = Direction::Left; break;
    case DFCS_SCROLLRIGHT: dir = Direction::Right; break;
    // An unknown part is turned down before anything is drawn, and DrawFrameControl then answers
    // FALSE.
    default: return false;
    }
    bool pushed = (state & DFCS_PUSHED) != 0;
    RECT r = rect;
    // A pushed arrow button goes flat, its glyph moved into the press.
    UINT look = (pushed || (state & DFCS_FLAT)) ? BF_FLAT : 0;
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST | look | ((state & DFCS_MONO) ? BF_MONO : 0));
    Canvas canvas(d);
    // Measured on the whole button, not on `r`, so the arrow's size does not depend on how much
    // the edge took away; only its centring does.
    int buttonSize = std::min(rect.right - rect.left, rect.bottom - rect.top);
    PaintArrow(canvas, d.ToSurface(r), buttonSize, dir, pushed, (state & DFCS_INACTIVE) != 0, COLOR_BTNTEXT);
    return true;
}

// Paints the glyph alone, in the DC's text colour and without a background, so the menu item's own
// fill shows through. State bits above the low byte have no effect.
bool DrawMenuGlyph(DeviceContext& d, const RECT& rect, UINT state)
{
    Canvas canvas(d);
    RECT s = d.ToSurface(rect);
    PixelOp ink = PixelOp::Set(PixelFromColor(d.State().textColor));
    int size = std::min(s.right - s.left, s.bottom - s.top);
    switch (state & 0xff) {
    case DFCS_MENUCHECK: {
        int scale = std::max(1, size / 13);
        int w = PatternWidth(kCheck) * scale;
        int h = static_cast<int>(std::size(kCheck)) * scale;
        PaintPattern(canvas, kCheck, s.left + (s.right - s.left - w) / 2, s.top + (s.bottom - s.top - h) / 2, scale,
                     ink);
        return true;
    }
    case DFCS_MENUARROW: {
        // A 13 pixel square gives 13 * 4 / 13 = 4, an arrow 4 wide and 7 high; the floor of 2
        // keeps a tiny one recognisable as a triangle.
        int depth = std::max(2, size * 4 / 13);
        PaintTriangle(canvas, s.left + (s.right - s.left - depth) / 2, s.top + (s.bottom - s.top - (2 * depth - 1)) / 2,
                      depth, Direction::Right, ink);
        return true;
    }
    case DFCS_MENUBULLET: {
        // Two fifths of the square: 13 pixels give 26 / 5 = 5.
        int diameter = std::max(3, size * 2 / 5);
        RECT dot{s.left + (s.right - s.left - diameter) / 2, s.top + (s.bottom - s.top - diameter) / 2, 0, 0};
        dot.right = dot.left + diameter;
        dot.bottom = dot.top + diameter;
        PaintShape(canvas, dot.top, EllipseRows(dot), 0, nullptr, &ink);
        return true;
    }
    default: return false;
    }
}

bool DrawCaptionButton(HDC dc, DeviceContext& d, const RECT& rect, UINT state)
{
    Pattern glyph;
    switch (state & 0xff) {
    case DFCS_CAPTIONCLOSE: glyph = kClose; break;
    case DFCS_CAPTIONMIN: glyph = kMinimize; break;
    case DFCS_CAPTIONMAX: glyph = kMaximize; break;
    case DFCS_CAPTIONRESTORE: glyph = kRestore; break;
    case DFCS_CAPTIONHELP: glyph = kHelp; break;
    default: return false;
    }
    bool pushed = (state & DFCS_PUSHED) != 0;
    RECT r = rect;
    DrawEdge(dc, &r, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_SOFT | BF_MIDDLE | BF_ADJUST | EdgeLook(state));
    Canvas canvas(d);
    // One step of scale for each 16 pixels of the shorter side: 18 still gives 1, 32 gives 2. As
    // with scroll arrows, the outer rectangle counts.
    int scale = std::max(1, std::min(rect.right - rect.left, rect.bottom - rect.top) / 16);
    PaintGlyph(canvas, d.ToSurface(r), glyph, scale, pushed, (state & DFCS_INACTIVE) != 0, COLOR_BTNTEXT);
    return true;
}

}  // namespace

}  // namespace gdi

// `rect` is logical; radio buttons and check boxes get it in surface coordinates, the others
// convert it themselves. Only a push button can change it.
BOOL DrawFrameControl(HDC dc, LPRECT rect, UINT type, UINT state)
{
    gdi::DeviceContext* d = gdi::DCFrom(dc);
    if (!d || !rect)
        return FALSE;
    switch (type) {
    case DFC_BUTTON:
        // Push is tested before radio, and anything else falls through to the check box, which
        // looks for the three-state bit itself.
        if (state & DFCS_BUTTONPUSH) {
            gdi::DrawPushButton(dc, *rect, state);
        } else if (state & DFCS_BUTTONRADIO) {
            gdi::DrawRadio(*d, d->ToSurface(*rect), state);
        } else {
            gdi::DrawCheckBox(dc, *d, d->ToSurface(*rect), state);
        }
        return TRUE;
    case DFC_SCROLL: return gdi::DrawScroll(dc, *d, *rect, state) ? TRUE : FALSE;
    case DFC_MENU: return gdi::DrawMenuGlyph(*d, *rect, state) ? TRUE : FALSE;
    case DFC_CAPTION: return gdi::DrawCaptionButton(dc, *d, *rect, state) ? TRUE : FALSE;
    default: return FALSE;
    }
}
