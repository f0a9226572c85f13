/*
 * Measures and draws single lines of UTF-8 text. Text is decoded into characters that remember
 * their byte offsets, and LineAdvances gives each a width in pixels, from shaping where the line
 * needs it and from the font otherwise. The measuring calls add these widths up, while ExtTextOutA
 * collects them in a TextLine, works out the alignment and hands the line to PaintLine. PaintLine
 * shapes the line again to get its glyphs, then moves the clusters to match the widths in the
 * TextLine. Byte offsets go in and out at the interface; character indexes are used inside.
 */
#include "gdi/text.h"

#include <cmath>
#include <cstring>

#include "gdi/dc.h"
#include "gdi/font.h"
#include "gdi/raster.h"
#include "gdi/shapes.h"
#include "gdi/shaping.h"

namespace gdi {

namespace {

// Gives one code point per decoded character, so an index into the result is also an index into
// `chars`.
std::u32string CodePoints(const std::vector<DecodedChar>& chars)
{
    std::u32string out;
    out.reserve(chars.size());
    for (const DecodedChar& c : chars)
        out += c.codePoint;
    return out;
}

// Gives one boundary more than there are characters, starting with 0, 0, so the result is never
// empty. A first character of two bytes and width 7 adds the boundary 2, 7. The x values add up in
// logical order, so in reordered text they are widths so far and not places on the screen.
std::vector<CharBoundary> BoundariesIn(RealizedFont& font, std::string_view text)
{
    std::vector<DecodedChar> chars = DecodeUtf8(text);
    std::vector<int> advances = LineAdvances(font, CodePoints(chars));
    std::vector<CharBoundary> out;
    out.push_back(CharBoundary{0, 0});
    int x = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        x += advances[i];
        out.push_back(CharBoundary{chars[i].offset + chars[i].length, x});
    }
    return out;
}

// `p` is the glyph's origin on the baseline, in the surface's own pixels; `top` counts upwards
// from it. A glyph with its own colours ignores `color`, and one with neither bitmap, such as a
// blank, draws nothing.
void PaintGlyph(Canvas& canvas, const Glyph& g, POINT p, std::uint32_t color)
{
    if (!g.colour.empty())
        canvas.BlendColour(p.x + g.left, p.y - g.top, g.width, g.height, g.colour.data(), g.width);
    else if (!g.coverage.empty())
        canvas.Blend(p.x + g.left, p.y - g.top, g.width, g.height, g.coverage.data(), g.width, color);
}

// How far each character's cluster of `shaped` moves when its characters have `advances` (the caller's
// spacing, or tabs expanded) in place of the shaped ones, the clusters kept in display order.
std::vector<int> ClusterShifts(const ShapedLine& shaped, const std::vector<int>& advances)
{
    // Equal advances mean the shaped positions already hold, and no cluster moves.
    std::vector<int> moved(advances.size(), 0);
    if (advances == shaped.advances)
        return moved;
    // Marks the first character of each cluster. The extra mark at the end stops the inner loop
    // below at the last character.
    std::vector<bool> starts(advances.size() + 1, false);
    starts.back() = true;
    for (const ShapedGlyph& g : shaped.glyphs)
        starts[g.cluster] = true;
    int pen = 0;
    std::size_t previous = advances.size();
    for (const ShapedGlyph& g : shaped.glyphs) {
        // The glyphs of a cluster are consecutive, so only the first of them is handled.
        // `previous` starts at a value no cluster has.
        if (g.cluster == previous)
            continue;
        previous = g.cluster;
        // Clusters 10 and 5 wide stand at 0 and 10. If the caller gives them 12 and 5, the first
        // shifts by 0 and the second by 12 - 10 = 2.
        int shift = pen - shaped.left[g.cluster];
        // The first test lets the loop past the cluster's own mark; it then runs to the next one.
        for (std::size_t k = g.cluster; k == g.cluster || !starts[k]; ++k) {
            moved[k] = shift;
            pen += advances[k];
        }
    }
    return moved;
}

}  // namespace

// In shaped text a cluster's width is on its first character and the others have 0. When shaping
// is not needed or fails, each character gets its own advance and `rightToLeft` has no effect.
std::vector<int> LineAdvances(RealizedFont& font, std::u32string_view chars, bool rightToLeft)
{
    ShapedLine shaped;
    if (NeedsShaping(chars) && ShapeLine(font, chars, rightToLeft, shaped))
        return shaped.advances;
    std::vector<int> out;
    out.reserve(chars.size());
    for (char32_t c : chars)
        out.push_back(font.Advance(c));
    return out;
}

// A handle that is not a font falls back to the system font.
std::vector<CharBoundary> CharBoundaries(HFONT font, std::string_view text)
{
    FontObject* f = ObjectFrom<FontObject>(font);
    if (!f)
        f = ObjectFrom<FontObject>(GetStockObject(SYSTEM_FONT));
    return BoundariesIn(f->Realized(), text);
}

std::vector<CharBoundary> CharBoundaries(HDC dc, std::string_view text)
{
    DeviceContext* d = DCFrom(dc);
    // One boundary rather than none, because TextWidth takes the last element without a test.
    if (!d)
        return {CharBoundary{}};
    return BoundariesIn(d->CurrentFont().Realized(), text);
}

int TextWidth(HDC dc, std::string_view text) { return CharBoundaries(dc, text).back().x; }

// For text that needs no shaping, or when shaping fails, the result comes back with its arrays
// unfilled, so test `shaped` before reading them. Otherwise `caret` has one entry more than there
// are characters, while `left` and `width` have one for each.
VisualLine LayOutLine(HFONT font, std::string_view text)
{
    FontObject* f = ObjectFrom<FontObject>(font);
    if (!f)
        f = ObjectFrom<FontObject>(GetStockObject(SYSTEM_FONT));
    std::u32string chars = CodePoints(DecodeUtf8(text));
    VisualLine out;
    ShapedLine shaped;
    if (!NeedsShaping(chars) || !ShapeLine(f->Realized(), chars, false, shaped))
        return out;
    out.shaped = true;
    for (std::size_t i = 0; i <= chars.size(); ++i)
        out.caret.push_back(shaped.CaretX(i));
    out.left = shaped.left;
    // Each character of a cluster has the cluster's width: the advance of its first.
    for (std::size_t i = 0; i < chars.size(); ++i)
        out.width.push_back(i > 0 && shaped.advances[i] == 0 && shaped.left[i] == shaped.left[i - 1]
                                ? out.width.back()
                                : shaped.advances[i]);
    return out;
}

// Removes the & marks and reports the byte offset, in the result, of the first marked character.
// "E&xit" gives "Exit" and 1; "A&&B" gives "A&B" and npos, as a doubled mark is a literal one.
std::string StripPrefix(std::string_view text, std::size_t* underlined)
{
    std::string out;
    out.reserve(text.size());
    std::size_t first = std::string::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        if (i + 1 >= text.size())
            break;  // a lone prefix at the end marks nothing
        if (text[i + 1] != '&' && first == std::string::npos)
            first = out.size();
        // Copies the byte after the mark unexamined, so the second & of a pair is not taken for a
        // new mark. The remaining bytes of a multi-byte character follow through the loop, since
        // none of them can equal &.
        out += text[++i];
    }
    if (underlined)
        *underlined = first;
    return out;
}

// Returns 0 when nothing is marked. Only A to Z are lowered, so "&File" gives f and a letter
// outside ASCII comes back as it is.
char32_t MnemonicOf(std::string_view text)
{
    std::size_t at = std::string::npos;
    std::string plain = StripPrefix(text, &at);
    if (at == std::string::npos)
        return 0;
    // The offset counts bytes, so decoding starts there to get the whole character.
    std::vector<DecodedChar> chars = DecodeUtf8(std::string_view(plain).substr(at));
    char32_t c = chars.empty() ? 0 : chars.front().codePoint;
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

// `reference` is the surface point that the line is aligned to and turns about; `u` and `v` place
// the line's top left from it, along and down from the baseline direction.
void PaintLine(Canvas& canvas, FontObject& fontObject, const DCState& state, POINT reference, int u, int v,
               const TextLine& line, const LinePaint& how)
{
    RealizedFont& font = fontObject.Realized();
    const int scale = canvas.Scale();
    // Layout uses the font at scale 1, so widths are the same at any scale; only the glyph images
    // come from the font realized at the canvas's scale.
    RealizedFont& glyphs = fontObject.Realized(scale);
    const FontMetrics& m = font.Metrics();
    double c = std::cos(font.Escapement()), s = std::sin(font.Escapement());
    // Local (along the baseline, down from it) to the surface's own pixels, `by` of them to
    // each of the window system's.
    auto at = [&](double lu, double lv, int by = 1) {
        // Surface y grows downwards, so a positive angle turns the line counterclockwise: at a
        // quarter turn the point 10 along lands 10 above the reference. Scaling comes before
        // rounding, which keeps half steps: 3.3 at scale 2 becomes 7, not 6.
        return POINT{static_cast<LONG>(std::lround(by * (reference.x + lu * c + lv * s))),
                     static_cast<LONG>(std::lround(by * (reference.y - lu * s + lv * c)))};
    };
    auto fillLocal = [&](int u0, int v0, int u1, int v1, PixelOp op) {
        // An upright line is filled as an exact rectangle; a turned one needs a polygon through
        // its four corners.
        if (!font.Rotated()) {
            canvas.Fill(RECT{reference.x + u0, reference.y + v0, reference.x + u1, reference.y + v1}, op);
            return;
        }
        FillPolygon(canvas, {at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)}, op);
    };
    // The box goes down before the glyphs, which it would otherwise cover.
    if (how.opaqueBox)
        fillLocal(u, v, u + line.width, v + m.height, PixelOp::Set(PixelFromColor(state.bkColor)));
    std::uint32_t color = PixelFromColor(state.textColor);
    PixelOp ink = PixelOp::Set(color);
    int baseline = v + m.ascent;
    int underlineTop = baseline + m.underlineOffset;
    std::u32string_view chars(line.chars.data(), line.chars.size());
    ShapedLine shaped;
    const bool isShaped =
        (how.glyphs || how.underlines) && NeedsShaping(chars) && ShapeLine(font, chars, line.rightToLeft, shaped);
    // Left empty for an unshaped line, so it may be indexed only when `isShaped`.
    std::vector<int> moved = isShaped ? ClusterShifts(shaped, line.advances) : std::vector<int>{};
    if (how.glyphs) {
        if (isShaped) {
            for (const ShapedGlyph& sg : shaped.glyphs) {
                // The shaped glyphs point to faces of the scale 1 font. At a higher scale the
                // matching face of the larger font is needed, and a glyph without one is left out.
                FontFace* face = scale > 1 ? glyphs.FaceLike(*sg.face) : sg.face;
                if (face)
                    PaintGlyph(canvas, glyphs.GlyphAt(*face, sg.index),
                               at(u + sg.x + moved[sg.cluster], baseline - sg.up, scale), color);
            }
        } else {
            // Without shaping, logical order is display order and each character is one glyph.
            double pen = u;
            for (std::size_t i = 0; i < line.chars.size(); ++i) {
                PaintGlyph(canvas, glyphs.GlyphFor(line.chars[i]), at(pen, baseline, scale), color);
                pen += line.advances[i];
            }
        }
        if (m.underline)
            fillLocal(u, underlineTop, u + line.width, underlineTop + m.underlineThickness, ink);
        if (m.strikeOut)
            fillLocal(u, baseline - m.strikeOffset, u + line.width, baseline - m.strikeOffset + m.underlineThickness,
                      ink);
    }
    if (how.underlines) {
        // A shaped character's underline is under its cluster, wherever display order put it.
        int pen = u;
        for (std::size_t i = 0; i < line.chars.size(); ++i) {
            int left = isShaped ? u + shaped.left[i] + moved[i] : pen;
            if (line.underlined[i])
                fillLocal(left, underlineTop, left + line.advances[i], underlineTop + m.underlineThickness, ink);
            // The pen moves past characters without an underline too, so that later ones stay in
            // place.
            pen += line.advances[i];
        }
    }
}

}  // namespace gdi

using gdi::DCFrom;
using gdi::DeviceContext;

// Text may be null only with length 0; such a call can still fill `rect`. Background, clipping and
// the current position are handled here, the line itself in PaintLine.
BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length, const INT* dx)
{
    DeviceContext* d = DCFrom(dc);
    if (!d || (length > 0 && !text))
        return FALSE;
    gdi::DCState& state = d->State();
    gdi::FontObject& fontObject = d->CurrentFont();
    gdi::RealizedFont& font = fontObject.Realized();
    const gdi::FontMetrics& m = font.Metrics();

    // An advance for each character; a per-character dx has one entry per byte, as for
    // multi-byte text on the platform, and a character moves by the sum of its bytes'.
    std::vector<gdi::DecodedChar> chars = gdi::DecodeUtf8(std::string_view(text ? text : "", length));
    bool rightToLeft = (options & ETO_RTLREADING) != 0;
    std::vector<int> advances;
    if (!dx)
        advances = gdi::LineAdvances(font, gdi::CodePoints(chars), rightToLeft);
    gdi::TextLine line;
    line.rightToLeft = rightToLeft;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        int advance = 0;
        if (dx) {
            // A two-byte character whose entries are 6 and 0 moves the pen by 6.
            for (std::uint32_t k = 0; k < chars[i].length; ++k)
                advance += dx[chars[i].offset + k];
        } else {
            advance = advances[i];
        }
        line.Push(chars[i].codePoint, advance);
    }

    // With TA_UPDATECP the text starts at the current position, and `x` and `y` are ignored.
    bool updateCp = (state.textAlign & TA_UPDATECP) != 0;
    POINT anchor = updateCp ? state.current : POINT{x, y};
    int u = 0;
    // TA_CENTER has the bits of both horizontal settings, TA_RIGHT among them, so it serves as the
    // mask. Testing the TA_RIGHT bit alone would also match centred text.
    switch (state.textAlign & TA_CENTER) {
    case TA_RIGHT: u = -line.width; break;
    // Division truncates towards zero: a width of 7 starts 3 pixels left of the anchor.
    case TA_CENTER: u = -line.width / 2; break;
    default: break;
    }
    int v = 0;
    // TA_BASELINE likewise covers TA_BOTTOM's bit. `v` is the top of the line measured from the
    // anchor, so -ascent puts the baseline on it.
    switch (state.textAlign & TA_BASELINE) {
    case TA_BASELINE: v = -m.ascent; break;
    case TA_BOTTOM: v = -m.height; break;
    default: break;
    }

    gdi::Canvas canvas(*d);
    // Fills the caller's rectangle whatever the background mode is; the box behind the text itself
    // depends on bkMode below.
    if (rect && (options & ETO_OPAQUE))
        canvas.Fill(d->ToSurface(*rect), gdi::PixelOp::Set(gdi::PixelFromColor(state.bkColor)));
    // The limit is on this call's own canvas and ends with it.
    if (rect && (options & ETO_CLIPPED))
        canvas.Restrict(d->ToSurface(*rect));
    gdi::LinePaint how;
    how.opaqueBox = state.bkMode == OPAQUE;
    how.underlines = false;
    if (!line.chars.empty())
        gdi::PaintLine(canvas, fontObject, state, d->ToSurface(anchor), u, v, line, how);

    if (updateCp) {
        // The position moves to the far end of the text: forward by the width when left-aligned,
        // back by it when right-aligned, and not at all when centred.
        int along = 0;
        switch (state.textAlign & TA_CENTER) {
        case TA_RIGHT: along = -line.width; break;
        case TA_CENTER: break;
        default: along = line.width; break;
        }
        double angle = font.Escapement();
        state.current.x += static_cast<LONG>(std::lround(along * std::cos(angle)));
        // Subtracted because y grows downwards: text 20 wide at a quarter turn moves the position
        // up by 20.
        state.current.y -= static_cast<LONG>(std::lround(along * std::sin(angle)));
    }
    return TRUE;
}

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int length)
{
    // The cast below would turn a negative length into a huge one.
    if (length < 0)
        return FALSE;
    return ExtTextOutA(dc, x, y, 0, nullptr, text, static_cast<UINT>(length), nullptr);
}

// `fit` and `dx` count in bytes. Characters of 1 and 2 bytes with widths 8 and 10 fill `dx` with
// 8, 18, 18, and a maxExtent of 17 gives a fit of 1. `dx` needs room for `length` entries.
BOOL GetTextExtentExPointA(HDC dc, LPCSTR text, int length, int maxExtent, INT* fit, INT* dx, SIZE* size)
{
    DeviceContext* d = DCFrom(dc);
    if (!d || !size || length < 0 || (length > 0 && !text))
        return FALSE;
    gdi::RealizedFont& font = d->CurrentFont().Realized();
    std::vector<gdi::DecodedChar> chars =
        gdi::DecodeUtf8(std::string_view(text ? text : "", static_cast<std::size_t>(length)));
    std::vector<int> advances = gdi::LineAdvances(font, gdi::CodePoints(chars));
    int width = 0, fitting = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        width += advances[i];
        // Only whole characters count. The later characters of a cluster add 0, so they fit
        // whenever its first does.
        if (width <= maxExtent)
            fitting = static_cast<int>(chars[i].offset + chars[i].length);
        if (dx)
            for (std::uint32_t k = 0; k < chars[i].length; ++k)
                dx[chars[i].offset + k] = width;
    }
    if (fit)
        *fit = fitting;
    // The size covers the whole text, not just the part that fits.
    size->cx = width;
    size->cy = font.Metrics().height;
    return TRUE;
}

BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, SIZE* size)
{
    // The extent of 0 affects only the fit, which is not asked for here.
    return GetTextExtentExPointA(dc, text, length, 0, nullptr, nullptr, size);
}
