#include "gdi/shaping.h"

#include <string>

#include "common/utf8.h"
#include "gdi/dc.h"
#include "gdi/font.h"
#include "gdi_fixture.h"

namespace gdi_test {
namespace {

class ShapingTest : public SurfaceTest {
protected:
    void SetUp() override
    {
        Fresh();
        UseSurface(200, 48);
        SelectObject(m_dc, GetStockObject(DEFAULT_GUI_FONT));
        SetTextColor(m_dc, RGB(0, 0, 0));
        SetBkMode(m_dc, TRANSPARENT);
    }

    gdi::RealizedFont& Font() { return gdi::DCFrom(m_dc)->CurrentFont().Realized(); }

    gdi::ShapedLine Shape(std::u32string_view text, bool rightToLeft = false)
    {
        gdi::ShapedLine line;
        EXPECT_TRUE(gdi::ShapeLine(Font(), text, rightToLeft, line));
        return line;
    }

    static std::string Utf8(std::u32string_view text)
    {
        std::string out;
        for (char32_t c : text)
            utf8::Append(out, c);
        return out;
    }

    // Draws `text` on a fresh surface and counts the pixels whose colour `is`.
    template <typename Is> int Drawn(std::u32string_view text, Is is)
    {
        SetUp();
        std::string bytes = Utf8(text);
        TextOutA(m_dc, 4, 4, bytes.c_str(), static_cast<int>(bytes.size()));
        int count = 0;
        for (int y = 0; y < m_surface.height; ++y)
            for (int x = 0; x < m_surface.width; ++x) {
                COLORREF c = At(x, y);
                count += is(GetRValue(c), GetGValue(c), GetBValue(c)) ? 1 : 0;
            }
        return count;
    }

    int Extent(std::u32string_view text)
    {
        std::string bytes = Utf8(text);
        SIZE size{};
        GetTextExtentPoint32A(m_dc, bytes.c_str(), static_cast<int>(bytes.size()), &size);
        return size.cx;
    }
};

// "bayt": beh, yeh, teh, each joined to the next.
constexpr std::u32string_view kArabic = U"\u0628\u064A\u062A";

TEST_F(ShapingTest, ArabicJoinsAndReadsFromTheRight)
{
    gdi::ShapedLine word = Shape(kArabic);
    ASSERT_FALSE(word.glyphs.empty());
    // Every letter of the word takes a joining form, unlike the letter alone.
    ASSERT_EQ(word.glyphs.size(), kArabic.size());
    for (std::size_t i = 0; i < kArabic.size(); ++i) {
        gdi::ShapedLine alone = Shape(kArabic.substr(i, 1));
        // Glyphs run left to right, so the first letter is the last glyph.
        EXPECT_NE(word.glyphs[kArabic.size() - 1 - i].index, alone.glyphs.front().index) << i;
    }
    EXPECT_GT(word.left[0], word.left[1]);
    EXPECT_GT(word.left[1], word.left[2]);
    for (std::size_t i = 0; i < kArabic.size(); ++i)
        EXPECT_TRUE(word.rightToLeft[i]);
    // The extent is the shaped width, and the caret before the first letter is at the right.
    EXPECT_EQ(Extent(kArabic), word.width);
    EXPECT_EQ(word.CaretX(0), word.width);
    EXPECT_EQ(word.CaretX(kArabic.size()), 0);
}

TEST_F(ShapingTest, MixedDirectionsKeepTheirOwnOrderWithinTheLine)
{
    std::u32string text = U"ab " + std::u32string(kArabic) + U" cd";
    gdi::ShapedLine line = Shape(text);
    // Left to right from the first strong letter: "ab" left, "cd" right, the Arabic between
    // them from its own right.
    EXPECT_EQ(line.left[0], 0);
    EXPECT_GT(line.left[3], line.left[5]);
    EXPECT_GT(line.left[7], line.left[3]);
    // The same in a right-to-left paragraph puts "cd" at the left.
    gdi::ShapedLine rtl = Shape(text, true);
    EXPECT_LT(rtl.left[7], rtl.left[0]);
    EXPECT_EQ(rtl.width, line.width);
    // Brackets take their mirrored glyph where they read right to left.
    gdi::ShapedLine inside = Shape(U"(" + std::u32string(kArabic) + U")", true);
    gdi::ShapedLine open = Shape(U"(");
    gdi::ShapedLine close = Shape(U")");
    EXPECT_EQ(inside.glyphs.front().index, open.glyphs.front().index);
    EXPECT_EQ(inside.glyphs.back().index, close.glyphs.front().index);
}

TEST_F(ShapingTest, ConjunctsAndMarksMakeFewerGlyphsThanCharacters)
{
    // ksha with the vowel sign i: one cluster, its conjunct a single glyph before the sign.
    constexpr std::u32string_view kKshi = U"\u0915\u094D\u0937\u093F";
    gdi::ShapedLine kshi = Shape(kKshi);
    EXPECT_LT(kshi.glyphs.size(), kKshi.size());
    EXPECT_EQ(kshi.advances[0], kshi.width);
    // An acute on x, which has no letter of its own: drawn over the x, adding nothing to the
    // width.
    gdi::ShapedLine accented = Shape(U"x\u0301");
    ASSERT_EQ(accented.glyphs.size(), 2u);
    EXPECT_EQ(accented.advances[1], 0);
    EXPECT_EQ(accented.width, Font().Advance(U'x'));
    EXPECT_GE(accented.glyphs[1].x, 0);
    EXPECT_LT(accented.glyphs[1].x, accented.width);
}

TEST_F(ShapingTest, AFamilyIsOneColourGlyph)
{
    constexpr std::u32string_view kFamily = U"\U0001F468\u200D\U0001F469\u200D\U0001F467";
    gdi::ShapedLine family = Shape(kFamily);
    ASSERT_EQ(family.glyphs.size(), 1u);
    EXPECT_EQ(family.glyphs[0].face, Font().EmojiFace());
    EXPECT_EQ(family.advances[0], family.width);
    // About as wide as the font is high, not three faces side by side.
    EXPECT_LT(family.width, 2 * Font().Metrics().height);

    // Its pixels are the bitmap's own, not the text colour: the tile is light under black ink.
    EXPECT_GT(Drawn(kFamily, [](int r, int g, int b) { return r > 180 && g > 180 && b > 180; }), 20);
    // A face in colour, not grey.
    EXPECT_GT(Drawn(U"\U0001F600", [](int r, int g, int b) { return r - b > 80 && g - b > 40; }), 20);
}

TEST_F(ShapingTest, ExtentsAtEachCharacterFollowTheClusters)
{
    // e, a combining acute, then x: the acute ends where its e does, each of its bytes too.
    const char* const text = "e\xCC\x81x";
    int dx[4] = {};
    int fit = -1;
    SIZE size{};
    int e = Font().Advance(U'e');
    ASSERT_TRUE(GetTextExtentExPointA(m_dc, text, 4, e, &fit, dx, &size));
    EXPECT_EQ(fit, 3);  // e and its acute, not the x
    EXPECT_EQ(dx[0], e);
    EXPECT_EQ(dx[1], e);
    EXPECT_EQ(dx[2], e);
    EXPECT_EQ(dx[3], size.cx);
    EXPECT_EQ(size.cx, Extent(U"e\u0301x"));
}

TEST_F(ShapingTest, APrefixUnderlinesItsLetterWhereItShows)
{
    // The middle letter of the Arabic word is the mnemonic: its underline lies under its
    // cluster, right to left from the word's start.
    gdi::ShapedLine word = Shape(kArabic);
    std::string text = Utf8(kArabic.substr(0, 1)) + "&" + Utf8(kArabic.substr(1));
    RECT box{10, 0, 190, 40};
    SetTextColor(m_dc, RGB(255, 255, 255));
    DrawTextA(m_dc, text.c_str(), static_cast<int>(text.size()), &box, DT_SINGLELINE | DT_PREFIXONLY);
    RECT underline = BoundsOf(RGB(255, 255, 255));
    EXPECT_EQ(underline.left, 10 + word.left[1]);
    EXPECT_EQ(underline.right, 10 + word.left[1] + word.advances[1]);
}

TEST_F(ShapingTest, SpacingTheCallerGivesMovesWholeClusters)
{
    // A tab expanded in a line that needs shaping: what follows it starts at the tab stop.
    TEXTMETRICA tm{};
    GetTextMetricsA(m_dc, &tm);
    int stop = 8 * tm.tmAveCharWidth;
    const char* const text = "x\xCC\x81\tx";
    RECT box{0, 0, 200, 40};
    DrawTextA(m_dc, text, -1, &box, DT_SINGLELINE | DT_EXPANDTABS);
    RECT after{stop, 0, 200, 40};
    EXPECT_GT(200 * 40 - Count(kPaper, &after), 3);
    RECT between{Font().Advance(U'x') + 1, 0, stop, 40};
    EXPECT_EQ(Count(kPaper, &between), (stop - between.left) * 40);

    // Per-byte spacing: each Arabic letter (two bytes) 12 pixels on, in display order, so the
    // line is 36 pixels wide and its first letter in the rightmost 12.
    SetUp();
    std::string word = Utf8(kArabic);
    INT dx[6] = {6, 6, 6, 6, 6, 6};
    ExtTextOutA(m_dc, 10, 4, 0, nullptr, word.c_str(), static_cast<UINT>(word.size()), dx);
    RECT ink = InkBounds();
    EXPECT_GE(ink.left, 10);
    EXPECT_GT(ink.right, 10 + 24);
    EXPECT_LE(ink.right, 10 + 36 + 2);
}

TEST_F(ShapingTest, ShapedTextIsDrawnWhereItIsMeasured)
{
    for (std::u32string_view text : {kArabic, std::u32string_view(U"\u0915\u094D\u0937\u093F")}) {
        SetUp();
        std::string bytes = Utf8(text);
        TextOutA(m_dc, 10, 4, bytes.c_str(), static_cast<int>(bytes.size()));
        RECT ink = InkBounds();
        int width = Extent(text);
        EXPECT_GE(ink.left, 8);
        EXPECT_LE(ink.right, 10 + width + 2);
        EXPECT_GT(ink.right - ink.left, width / 2);
    }
}

}  // namespace
}  // namespace gdi_test

namespace gdi_test {
namespace {

// The width of what `text` inks on a surface of `scale`, in that surface's own pixels, and how
// many of them are in colour.
struct Inked {
    int width = 0;
    int coloured = 0;
};

Inked InkAtScale(std::u32string_view text, int scale)
{
    gdi::ResetObjects();
    gdi::Surface surface;
    surface.scale = scale;
    surface.Resize(120, 40, gdi::PixelFromColor(kPaper));
    HDC dc = gdi::CreateSurfaceDC(&surface, POINT{0, 0}, gdi::Region(RECT{0, 0, 120, 40}), nullptr);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    std::string bytes;
    for (char32_t c : text)
        utf8::Append(bytes, c);
    TextOutA(dc, 4, 4, bytes.c_str(), static_cast<int>(bytes.size()));
    gdi::DestroySurfaceDC(dc);
    Inked out;
    int left = surface.PixelWidth(), right = 0;
    for (int y = 0; y < surface.PixelHeight(); ++y)
        for (int x = 0; x < surface.PixelWidth(); ++x) {
            std::uint32_t p = surface.At(x, y);
            if (p == gdi::PixelFromColor(kPaper))
                continue;
            left = std::min(left, x);
            right = std::max(right, x + 1);
            int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            out.coloured += r - b > 80 && g - b > 40;
        }
    out.width = right - left;
    return out;
}

TEST(ShapingAtScale2, ShapedTextAndColourGlyphsHaveTheFinerPixels)
{
    for (std::u32string_view text : {std::u32string_view(U"\u0628\u064A\u062A"), std::u32string_view(U"\U0001F600")}) {
        Inked coarse = InkAtScale(text, 1), fine = InkAtScale(text, 2);
        EXPECT_GT(coarse.width, 0);
        EXPECT_NEAR(fine.width, 2 * coarse.width, 3);
        EXPECT_GE(fine.coloured, 3 * coarse.coloured);
    }
}

}  // namespace
}  // namespace gdi_test
