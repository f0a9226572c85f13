/*
 * Checks DrawText's measuring, wrapping, alignment, ellipses, prefixes, clipping and tabs.
 * Expected positions are computed from the selected font's own metrics and text widths, so the
 * tests do not depend on particular glyph sizes. Calc covers the measuring path; drawing is
 * checked through ink bounds, the painted background cell, or by comparing whole-surface
 * snapshots. Restart must run between two drawings that are compared, since each snapshot should
 * hold only one of them.
 */
#include <algorithm>
#include <cstring>
#include <vector>

#include "gdi_fixture.h"

namespace gdi_test {
namespace {

constexpr COLORREF kInk = RGB(0, 0, 160);

class DrawTextTest : public SurfaceTest {
protected:
    void SetUp() override { Restart(); }

    void Restart()
    {
        Fresh();
        UseSurface(200, 80);
        SelectObject(m_dc, GetStockObject(DEFAULT_GUI_FONT));
        SetTextColor(m_dc, kInk);
        SetBkMode(m_dc, TRANSPARENT);
        // Read last, because the metrics describe whichever font is selected at the time.
        GetTextMetricsA(m_dc, &m_tm);
    }

    // Measures the characters as they stand, so an ampersand counts as a visible character here,
    // unlike in DrawText without DT_NOPREFIX.
    int Width(const char* text)
    {
        SIZE size;
        GetTextExtentPoint32A(m_dc, text, static_cast<int>(std::strlen(text)), &size);
        return size.cx;
    }

    // The rectangle is taken by value, so DT_CALCRECT's changes reach the caller only through the
    // result. Each call also checks that the returned height matches the measured rectangle.
    RECT Calc(const char* text, UINT format, RECT r = RECT{10, 10, 110, 70})
    {
        int height = DrawTextA(m_dc, text, -1, &r, format | DT_CALCRECT);
        EXPECT_EQ(height, r.bottom - r.top) << text;
        return r;
    }

    // Returns a copy, so it survives a later Restart.
    std::vector<std::uint32_t> Snapshot() const { return m_surface.pixels; }

    TEXTMETRICA m_tm;
};

TEST_F(DrawTextTest, CalcRectMeasuresWithoutDrawing)
{
    EXPECT_EQ(Calc("Hello", DT_SINGLELINE), (RECT{10, 10, 10 + Width("Hello"), 10 + m_tm.tmHeight}));
    // A carriage return and line feed count as one break, giving three lines, and the widest line
    // sets the width.
    EXPECT_EQ(Calc("a\nbb\r\nccc", 0), (RECT{10, 10, 10 + Width("ccc"), 10 + 3 * m_tm.tmHeight}));
    // A trailing line break does not add an empty line to the height.
    EXPECT_EQ(Calc("one\n", 0), (RECT{10, 10, 10 + Width("one"), 10 + m_tm.tmHeight}));
    // Centring does not move the left edge: only right and bottom change.
    EXPECT_EQ(Calc("Hello", DT_SINGLELINE | DT_CENTER).left, 10);
    EXPECT_EQ(Count(kPaper), 200 * 80);
}

TEST_F(DrawTextTest, WordBreakWrapsAtSpacesWithinTheWidth)
{
    const char* text = "alpha beta gamma delta epsilon";
    // Wide enough for either word pair with one pixel to spare, so the five words wrap into three
    // lines.
    RECT narrow{0, 0, std::max(Width("alpha beta"), Width("gamma delta")) + 1, 80};
    RECT measured = Calc(text, DT_WORDBREAK, narrow);
    EXPECT_EQ(measured.bottom, 3 * m_tm.tmHeight);  // "alpha beta" / "gamma delta" / "epsilon"
    EXPECT_LE(measured.right, narrow.right);
    DrawTextA(m_dc, text, -1, &narrow, DT_WORDBREAK);
    RECT ink = InkBounds();
    EXPECT_LE(ink.right, narrow.right);
    // Ink below the second line proves the third was really drawn, not just measured.
    EXPECT_GT(ink.bottom, 2 * m_tm.tmHeight);
    // Without the flag the line stays whole.
    EXPECT_EQ(Calc(text, 0, narrow).bottom, m_tm.tmHeight);
    // A word wider than the line stays whole unless an edit control breaks it.
    RECT tiny{0, 0, 10, 80};
    EXPECT_EQ(Calc("abcdefgh", DT_WORDBREAK, tiny).bottom, m_tm.tmHeight);
    EXPECT_GT(Calc("abcdefgh", DT_WORDBREAK | DT_EDITCONTROL, tiny).bottom, m_tm.tmHeight);
}

TEST_F(DrawTextTest, AlignmentInTheRectangle)
{
    RECT r{20, 10, 180, 70};
    int w = Width("Mid");
    // The answer is the distance from the rectangle's top to the bottom of the text. The rectangle
    // is 60 tall, so bottom alignment answers 60, and vertical centring answers the gap above the
    // text plus its height.
    struct Case {
        UINT format;
        int left, top;  // where the text cell starts
        int height;     // what DrawText answers
    } cases[] = {
        {DT_SINGLELINE, 20, 10, m_tm.tmHeight},
        {DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, 180 - w, 70 - m_tm.tmHeight, 60},
        {DT_SINGLELINE | DT_CENTER | DT_VCENTER, 20 + (160 - w) / 2, 10 + (60 - m_tm.tmHeight) / 2,
         (60 - m_tm.tmHeight) / 2 + m_tm.tmHeight},
        {DT_CENTER | DT_VCENTER, 20 + (160 - w) / 2, 10, m_tm.tmHeight},  // VCENTER needs SINGLELINE
    };
    for (const Case& c : cases) {
        Restart();
        // An opaque background paints the whole text cell, so its bounds give the cell exactly,
        // where glyph ink could start further in.
        SetBkMode(m_dc, OPAQUE);
        SetBkColor(m_dc, RGB(255, 255, 255));
        RECT rect = r;
        EXPECT_EQ(DrawTextA(m_dc, "Mid", -1, &rect, c.format), c.height) << c.format;
        EXPECT_EQ(BoundsOf(RGB(255, 255, 255)), (RECT{c.left, c.top, c.left + w, c.top + m_tm.tmHeight})) << c.format;
    }
}

TEST_F(DrawTextTest, EndEllipsisShortensToFit)
{
    const char* text = "A rather long caption for a small space";
    RECT r{0, 0, 60, 20};
    RECT measured = Calc(text, DT_SINGLELINE | DT_END_ELLIPSIS, r);
    EXPECT_LE(measured.right, 60);
    // Guards against cutting too much: the unused space must be less than a "W" and the dots
    // together.
    EXPECT_GT(measured.right, 60 - Width("W") - Width("..."));
    DrawTextA(m_dc, text, -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS);
    std::vector<std::uint32_t> drawn = Snapshot();
    // The same as drawing the kept start with three dots after it.
    Restart();
    std::string kept;
    // Extends the kept text one character at a time while it and the dots still fit in 60 pixels,
    // which gives the longest start that fits.
    for (const char* p = text; *p && Width((kept + *p + "...").c_str()) <= 60; ++p)
        kept += *p;
    kept += "...";
    DrawTextA(m_dc, kept.c_str(), -1, &r, DT_SINGLELINE);
    EXPECT_EQ(Snapshot(), drawn);
    // Short text is left alone.
    EXPECT_EQ(Calc("Hi", DT_SINGLELINE | DT_END_ELLIPSIS, r).right, Width("Hi"));
}

TEST_F(DrawTextTest, PathEllipsisKeepsTheFileName)
{
    const char* path = "C:\\Program Files\\Some Folder\\file.txt";
    RECT r{0, 0, Width("C:\\Pro...\\file.txt"), 20};
    RECT measured = Calc(path, DT_SINGLELINE | DT_PATH_ELLIPSIS, r);
    EXPECT_LE(measured.right, r.right);
    // However much of the folder part is dropped, the dots and the whole file name must remain.
    EXPECT_GE(measured.right, Width("...\\file.txt"));
}

TEST_F(DrawTextTest, PrefixUnderlinesTheMarkedCharacter)
{
    RECT r{10, 10, 150, 40};
    DrawTextA(m_dc, "&File", -1, &r, DT_SINGLELINE);
    std::vector<std::uint32_t> marked = Snapshot();
    EXPECT_EQ(Calc("&File", DT_SINGLELINE).right, 10 + Width("File"));

    Restart();
    DrawTextA(m_dc, "File", -1, &r, DT_SINGLELINE);
    std::vector<std::uint32_t> plain = Snapshot();
    // If both drawings were equal, the loop below would find nothing to check and pass.
    ASSERT_NE(marked, plain);
    // Every difference is below the baseline and under the "F".
    for (int y = 0; y < m_surface.height; ++y)
        for (int x = 0; x < m_surface.width; ++x) {
            std::size_t i = static_cast<std::size_t>(y) * m_surface.width + x;
            if (marked[i] != plain[i]) {
                // The text starts at y = 10, so its baseline lies tmAscent below that.
                EXPECT_GE(y, 10 + m_tm.tmAscent) << x << ',' << y;
                EXPECT_LT(x, 10 + Width("F")) << x << ',' << y;
            }
        }

    Restart();
    DrawTextA(m_dc, "&File", -1, &r, DT_SINGLELINE | DT_HIDEPREFIX);
    // The ampersand is still consumed; only the underline is missing, so the pixels match plain
    // "File".
    EXPECT_EQ(Snapshot(), plain);

    Restart();
    DrawTextA(m_dc, "&File", -1, &r, DT_SINGLELINE | DT_PREFIXONLY);
    // DT_PREFIXONLY draws no letters, so the ink bounds are those of the underline alone.
    RECT underline = InkBounds();
    EXPECT_EQ(underline.left, 10);
    EXPECT_EQ(underline.right, 10 + Width("F"));
    EXPECT_GE(underline.top, 10 + m_tm.tmAscent);

    EXPECT_EQ(Calc("&File", DT_SINGLELINE | DT_NOPREFIX).right, 10 + Width("&File"));
    EXPECT_EQ(Calc("Fish && Chips", DT_SINGLELINE).right, 10 + Width("Fish & Chips"));
}

TEST_F(DrawTextTest, ClipsToTheRectangleUnlessNoClip)
{
    RECT r{10, 10, 30, 20};
    DrawTextA(m_dc, "Much too long for this", -1, &r, DT_SINGLELINE);
    RECT ink = InkBounds();
    EXPECT_LE(ink.right, 30);
    EXPECT_LE(ink.bottom, 20);
    Restart();
    DrawTextA(m_dc, "Much too long for this", -1, &r, DT_SINGLELINE | DT_NOCLIP);
    // The same text passes the edge without clipping, which shows that it was long enough to test
    // the clip.
    EXPECT_GT(InkBounds().right, 30);
}

TEST_F(DrawTextTest, TabsExpandToEightAverageCharacters)
{
    int stop = 8 * m_tm.tmAveCharWidth;
    // The stop is measured from the line's left edge, not from the end of "a", so "b" starts at 10
    // + stop.
    EXPECT_EQ(Calc("a\tb", DT_SINGLELINE | DT_EXPANDTABS).right, 10 + stop + Width("b"));
    // Without DT_EXPANDTABS the tab adds no width.
    EXPECT_EQ(Calc("a\tb", DT_SINGLELINE).right, 10 + Width("a") + Width("b"));
    // DT_TABSTOP puts the tab size in the second byte, in place of the flags kept there
    // (DT_CALCRECT among them), as on the platform.
    SetBkMode(m_dc, OPAQUE);
    SetBkColor(m_dc, RGB(255, 255, 255));
    RECT r{10, 10, 190, 70};
    // 4 << 8 is 0x400, the same bit as DT_CALCRECT. Text appears only if DT_TABSTOP makes that
    // byte a tab size, so this case checks drawn pixels and does not use Calc.
    DrawTextA(m_dc, "a\tb", -1, &r, DT_SINGLELINE | DT_EXPANDTABS | DT_TABSTOP | (4 << 8));
    EXPECT_EQ(BoundsOf(RGB(255, 255, 255)).right, 10 + 4 * m_tm.tmAveCharWidth + Width("b"));
}

TEST_F(DrawTextTest, EmptyAndBadArguments)
{
    RECT r{10, 10, 50, 50};
    EXPECT_EQ(Calc("", 0), (RECT{10, 10, 10, 10}));
    EXPECT_EQ(DrawTextA(m_dc, nullptr, 3, &r, 0), 0);
    EXPECT_EQ(DrawTextA(m_dc, "x", 1, nullptr, 0), 0);
    EXPECT_EQ(DrawTextA(nullptr, "x", 1, &r, 0), 0);
    // The count of 1 limits the text to "x", though the string goes on.
    EXPECT_EQ(DrawTextA(m_dc, "xyz", 1, &r, DT_CALCRECT), m_tm.tmHeight);
    EXPECT_EQ(r.right, 10 + Width("x"));
}

}  // namespace
}  // namespace gdi_test
