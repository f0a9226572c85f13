/*
 * Draws short strings on a 160 by 48 surface and judges the result by its pixels: the bounds of
 * the ink, the bounds of the background colour and counts of either. The fixture puts surface,
 * font, colours and cached metrics in a known state before each test, and a test that checks
 * separate drawings restarts in between so that earlier pixels don't count. The UTF-8 and
 * ampersand prefix tests need no surface and run through tables of cases.
 */
#include <cstring>
#include <string>

#include "gdi/text.h"
#include "gdi_fixture.h"
#include "common/utf8.h"

namespace gdi_test {
namespace {

constexpr COLORREF kInk = RGB(200, 0, 0);
constexpr COLORREF kBack = RGB(255, 255, 0);

class TextTest : public SurfaceTest {
protected:
    void SetUp() override { Restart(); }

    // The font has to be selected before the metrics are read, since GetTextMetricsA describes the
    // selected font and several tests take their expected heights from m_tm.
    void Restart()
    {
        Fresh();
        UseSurface(160, 48);
        SelectObject(m_dc, GetStockObject(DEFAULT_GUI_FONT));
        SetTextColor(m_dc, kInk);
        SetBkColor(m_dc, kBack);
        GetTextMetricsA(m_dc, &m_tm);
    }

    SIZE Extent(const char* text)
    {
        SIZE size;
        GetTextExtentPoint32A(m_dc, text, static_cast<int>(std::strlen(text)), &size);
        return size;
    }

    TEXTMETRICA m_tm;
};

TEST_F(TextTest, GlyphsUseTheTextColourAndStayInTheClip)
{
    SetBkMode(m_dc, TRANSPARENT);
    IntersectClipRect(m_dc, 0, 0, 30, 48);
    TextOutA(m_dc, 4, 4, "Hello world", 11);
    EXPECT_GT(Count(kInk), 5);
    RECT ink = InkBounds();
    EXPECT_LE(ink.right, 30);
    EXPECT_GE(ink.left, 4);
    // Anti-aliased edges mix the text colour into the paper, and nothing else: going from
    // paper to ink, red rises while green and blue fall.
    for (int y = 0; y < m_surface.height; ++y)
        for (int x = 0; x < m_surface.width; ++x) {
            COLORREF c = At(x, y);
            EXPECT_GE(GetRValue(c), GetRValue(kPaper));
            EXPECT_LE(GetGValue(c), GetGValue(kPaper));
            EXPECT_LE(GetBValue(c), GetBValue(kPaper));
        }
}

TEST_F(TextTest, OpaqueModeFillsTheCellBoxOnly)
{
    TextOutA(m_dc, 5, 6, "Hi", 2);
    SIZE size = Extent("Hi");
    RECT box{5, 6, 5 + size.cx, 6 + size.cy};
    EXPECT_EQ(InkBounds(), box);  // "H" and "i" keep inside their cells
    EXPECT_EQ(Count(kPaper, &box), 0);
    EXPECT_GT(Count(kBack, &box), 0);
}

TEST_F(TextTest, AlignmentPlacesTheCellAroundTheReferencePoint)
{
    // For the centred case the left edge is 80 - cx / 2 in integer division, and the full width is
    // added to that, so an odd width isn't cut: cx = 25 gives 68 to 93.
    SIZE size = Extent("Text");
    struct Case {
        UINT align;
        RECT box;  // the cell for the reference point (80, 30)
    } cases[] = {
        {TA_LEFT | TA_TOP, {80, 30, 80 + size.cx, 30 + size.cy}},
        {TA_RIGHT | TA_TOP, {80 - size.cx, 30, 80, 30 + size.cy}},
        {TA_CENTER | TA_TOP, {80 - size.cx / 2, 30, 80 - size.cx / 2 + size.cx, 30 + size.cy}},
        {TA_LEFT | TA_BOTTOM, {80, 30 - size.cy, 80 + size.cx, 30}},
        {TA_LEFT | TA_BASELINE, {80, 30 - m_tm.tmAscent, 80 + size.cx, 30 + m_tm.tmDescent}},
    };
    for (const Case& c : cases) {
        Restart();
        SetTextAlign(m_dc, c.align);
        TextOutA(m_dc, 80, 30, "Text", 4);
        EXPECT_EQ(BoundsOf(kBack), c.box) << "align " << c.align;
    }
}

TEST_F(TextTest, UpdateCpContinuesWhereTheLastTextEnded)
{
    SetTextAlign(m_dc, TA_UPDATECP);
    MoveToEx(m_dc, 3, 2, nullptr);
    TextOutA(m_dc, 100, 100, "ab", 2);  // the position given is ignored
    TextOutA(m_dc, 100, 100, "cd", 2);
    POINT cp;
    // MoveToEx hands back the old position in cp, which is the point where "cd" ended.
    MoveToEx(m_dc, 0, 0, &cp);
    EXPECT_EQ(cp.x, 3 + Extent("abcd").cx);
    EXPECT_EQ(cp.y, 2);
    // The strip starts at the x = 3 set above and is as wide as "abcd" measured in one piece, so
    // the two calls may neither add nor lose a pixel where they meet.
    EXPECT_EQ(BoundsOf(kBack), (RECT{3, 2, 3 + Extent("abcd").cx, 2 + m_tm.tmHeight}));
}

TEST_F(TextTest, ExtTextOutOpaqueClippedAndSpaced)
{
    SetBkMode(m_dc, TRANSPARENT);
    RECT r{10, 10, 40, 30};
    ExtTextOutA(m_dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    EXPECT_EQ(InkBounds(), r);
    EXPECT_EQ(Count(kBack), 30 * 20);

    Restart();
    RECT clip{20, 0, 30, 48};
    // The text starts at x = 0 and its background covers one line height, so the clip cuts the
    // columns to 20 to 29 while the height stays the text's, not the clip's 48.
    ExtTextOutA(m_dc, 0, 0, ETO_CLIPPED, &clip, "Wide text here", 14, nullptr);
    EXPECT_EQ(InkBounds(), (RECT{20, 0, 30, m_tm.tmHeight}));

    Restart();
    // One advance per byte: the two-byte "é" moves by both of its entries.
    const INT dx[] = {10, 10, 6, 10};
    // The literal is split because a hex escape takes every hex digit that follows: "\xA9b" would
    // be read as one escape. The advances add up to 10 + (10 + 6) + 10 = 36.
    ExtTextOutA(m_dc, 0, 0, 0, nullptr,
                "a\xC3\xA9"
                "b",
                4, dx);
    EXPECT_EQ(BoundsOf(kBack), (RECT{0, 0, 36, m_tm.tmHeight}));
}

TEST_F(TextTest, MultiByteAndInvalidUtf8)
{
    // "é" is one character of two bytes; an invalid byte reads as U+FFFD.
    std::vector<gdi::CharBoundary> bounds = gdi::CharBoundaries(m_dc, "a\xC3\xA9z");
    ASSERT_EQ(bounds.size(), 4u);
    EXPECT_EQ(bounds[1].offset, 1u);
    EXPECT_EQ(bounds[2].offset, 3u);
    EXPECT_EQ(bounds[3].offset, 4u);
    EXPECT_EQ(bounds[3].x, Extent("a\xC3\xA9z").cx);
    EXPECT_EQ(bounds[2].x - bounds[1].x, Extent("\xC3\xA9").cx);

    EXPECT_EQ(Extent("\xFF").cx, Extent("\xEF\xBF\xBD").cx);
    EXPECT_GT(Extent("\xFF").cx, 0);
    EXPECT_EQ(Extent("a\xC3").cx, Extent("a\xEF\xBF\xBD").cx);
    SetBkMode(m_dc, TRANSPARENT);
    // Only 0x28, "(", is well formed among these bytes: 0xFF never starts a character, 0xC3 lacks
    // its continuation byte and 0xE2 0x82 is cut short. Drawing must still succeed.
    EXPECT_TRUE(TextOutA(m_dc, 0, 0, "\xFF\xC3\x28\xE2\x82", 5));
    EXPECT_GT(Count(kInk), 0);
}

TEST(Utf8, DecodesWellFormedAndReplacesEachBadByte)
{
    struct Case {
        const char* bytes;
        std::u32string expected;
    } cases[] = {
        {"A\xC3\xA9", U"A\u00E9"},
        {"\xE2\x82\xAC", U"\u20AC"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},                      // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // a surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
        {"\xE2\x82", U"\uFFFD\uFFFD"},                      // cut short
        {"\x80z", U"\uFFFDz"},
    };
    for (const Case& c : cases) {
        std::u32string got;
        for (const gdi::DecodedChar& d : gdi::DecodeUtf8(c.bytes))
            got += d.codePoint;
        EXPECT_EQ(got, c.expected) << c.bytes;
        std::string round;
        for (char32_t cp : c.expected)
            utf8::Append(round, cp);
        std::u32string again;
        for (const gdi::DecodedChar& d : gdi::DecodeUtf8(round))
            again += d.codePoint;
        EXPECT_EQ(again, c.expected);
    }
}

TEST(Prefix, StripsAmpersandsAndFindsTheMnemonic)
{
    struct Case {
        const char* text;
        const char* plain;
        // The position in the stripped text, not in the source: in "A&&&B" the pair becomes one
        // "&" at 1 and the third marks the "B" at 2.
        std::size_t underlined;
        char32_t mnemonic;
    } cases[] = {
        {"&File", "File", 0, U'f'},
        {"Save &As...", "Save As...", 5, U'a'},
        {"Fish && Chips", "Fish & Chips", std::string::npos, 0},
        {"A&&&B", "A&B", 2, U'b'},
        {"Trailing&", "Trailing", std::string::npos, 0},
        {"&\xC3\x89t\xC3\xA9", "\xC3\x89t\xC3\xA9", 0, U'\u00C9'},
    };
    for (const Case& c : cases) {
        // A value no case expects, so a StripPrefix that left it unset for the npos rows would be
        // caught.
        std::size_t at = 99;
        EXPECT_EQ(gdi::StripPrefix(c.text, &at), c.plain) << c.text;
        EXPECT_EQ(at, c.underlined) << c.text;
        EXPECT_EQ(gdi::MnemonicOf(c.text), c.mnemonic) << c.text;
    }
}

TEST_F(TextTest, EscapementTurnsTheBaseline)
{
    LOGFONTA lf;
    lf.lfHeight = -14;
    // Tenths of a degree, counterclockwise: 900 is a quarter turn, so the text climbs from y = 45
    // and its cell, otherwise below the reference point, extends to the right of x = 20.
    lf.lfEscapement = 900;
    std::strcpy(lf.lfFaceName, "Arial");
    SelectObject(m_dc, CreateFontIndirectA(&lf));
    SetBkMode(m_dc, TRANSPARENT);
    TextOutA(m_dc, 20, 45, "Upwards", 7);
    RECT ink = InkBounds();
    EXPECT_GT(ink.bottom - ink.top, 2 * (ink.right - ink.left));
    EXPECT_LE(ink.bottom, 46);
    EXPECT_GE(ink.left, 20);
}

}  // namespace
}  // namespace gdi_test
