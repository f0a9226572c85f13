/*
 * Checks how a font request becomes a real font, by selecting it into the device context of a
 * small in-memory surface and asking that context for metrics, face name and text extents, or by
 * counting drawn pixels. The helpers share the fixture's m_dc, so Face and Width answer for
 * whichever font was selected last, and a measurement needed later must be taken before the next
 * Select. The expectations name kinds of face and relations between sizes more often than exact
 * fonts, since the faces found depend on what is installed.
 */
#include <cstring>
#include <string>

#include "gdi_fixture.h"

namespace gdi_test {
namespace {

class FontTest : public SurfaceTest {
protected:
    // Selects a new font made from `lf`; the test's DC keeps it for the rest of the test.
    TEXTMETRICA Select(const LOGFONTA& lf)
    {
        SelectObject(m_dc, CreateFontIndirectA(&lf));
        TEXTMETRICA tm;
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that has a result.
        EXPECT_TRUE(GetTextMetricsA(m_dc, &tm));
        return tm;
    }

    TEXTMETRICA Select(const char* face, int height, int weight = FW_NORMAL, BYTE pitchAndFamily = 0)
    {
        LOGFONTA lf;
        lf.lfHeight = height;
        lf.lfWeight = weight;
        lf.lfPitchAndFamily = pitchAndFamily;
        std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
        return Select(lf);
    }

    std::string Face()
    {
        char name[LF_FACESIZE];
        EXPECT_GT(GetTextFaceA(m_dc, LF_FACESIZE, name), 0);
        return name;
    }

    int Width(const char* text)
    {
        SIZE size;
        EXPECT_TRUE(GetTextExtentPoint32A(m_dc, text, static_cast<int>(std::strlen(text)), &size));
        return size.cx;
    }
};

bool HasWord(const std::string& family, const char* word) { return family.find(word) != std::string::npos; }

TEST_F(FontTest, TimesNewRomanFindsASerifOfTheExactCellHeight)
{
    TEXTMETRICA tm = Select("Times New Roman", 36);
    std::string face = Face();
    EXPECT_TRUE(HasWord(face, "Serif") || face == "Liberation Serif" || face == "Times" || face == "Nimbus Roman")
        << face;
    // Needed beside the check above, because a name such as "MS Sans Serif" contains "Serif" too.
    EXPECT_FALSE(HasWord(face, "Sans")) << face;
    EXPECT_EQ(tm.tmHeight, 36);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, 36);
    // The high four bits of the field hold the family and the low four the pitch flags, hence the
    // mask.
    EXPECT_EQ(tm.tmPitchAndFamily & 0xf0, FF_ROMAN);
}

TEST_F(FontTest, PositiveHeightIsTheCellNegativeTheCharacter)
{
    TEXTMETRICA cell = Select("Arial", 20);
    EXPECT_EQ(cell.tmHeight, 20);
    EXPECT_GT(cell.tmInternalLeading, 0);
    TEXTMETRICA character = Select("Arial", -20);
    // The character height is the cell less its internal leading, so a request of -20 gives a cell
    // taller than 20, while +20 above gives a cell of exactly 20.
    EXPECT_EQ(character.tmHeight - character.tmInternalLeading, 20);
    EXPECT_GT(character.tmHeight, 20);
    TEXTMETRICA fallback = Select("Arial", 0);
    EXPECT_GT(fallback.tmHeight, 8);
}

TEST_F(FontTest, FaceNamesMapToTheirKind)
{
    struct Case {
        const char* face;
        const char* word;  // what the family actually used must contain
    } cases[] = {
        {"Arial", "Sans"},
        {"MS Sans Serif", "Sans"},
        {"MS Shell Dlg", "Sans"},
        {"Courier New", "Mono"},
    };
    for (const Case& c : cases) {
        Select(c.face, -12);
        EXPECT_TRUE(HasWord(Face(), c.word)) << c.face << " gave " << Face();
    }
}

TEST_F(FontTest, UnknownFaceFollowsThePitchAndFamilyHint)
{
    // The name matches nothing, so the hint alone must lead to a serif face here and to a
    // fixed-pitch one below.
    Select("No Such Face 123", -12, FW_NORMAL, VARIABLE_PITCH | FF_ROMAN);
    std::string serif = Face();
    EXPECT_FALSE(HasWord(serif, "Sans")) << serif;
    TEXTMETRICA mono = Select("No Such Face 123", -12, FW_NORMAL, FIXED_PITCH | FF_MODERN);
    EXPECT_EQ(mono.tmPitchAndFamily & TMPF_FIXED_PITCH, 0);  // the bit is set for variable pitch
    // Narrow and wide letters take the same room only in a fixed-pitch face.
    EXPECT_EQ(Width("iiii"), Width("MMMM"));
}

TEST_F(FontTest, StockFonts)
{
    SelectObject(m_dc, GetStockObject(SYSTEM_FONT));
    TEXTMETRICA tm;
    GetTextMetricsA(m_dc, &tm);
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
    EXPECT_TRUE(HasWord(Face(), "Sans")) << Face();
    // About as narrow as the platform's System face: "Large View" fits beside the 13-pixel
    // circle of a 90-pixel radio button, which the wider sans-serif default did not.
    EXPECT_LE(Width("Large View"), 90 - 13) << Face();

    for (int index : {DEFAULT_GUI_FONT, ANSI_VAR_FONT}) {
        SelectObject(m_dc, GetStockObject(index));
        GetTextMetricsA(m_dc, &tm);
        // A cell of 13 with a character height of 11 leaves 2 pixels of internal leading.
        EXPECT_EQ(tm.tmHeight, 13) << index;
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 11) << index;
        EXPECT_EQ(tm.tmWeight, FW_NORMAL) << index;
    }

    for (int index : {ANSI_FIXED_FONT, OEM_FIXED_FONT, SYSTEM_FIXED_FONT}) {
        SelectObject(m_dc, GetStockObject(index));
        GetTextMetricsA(m_dc, &tm);
        EXPECT_EQ(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, 0) << index;
        EXPECT_EQ(Width("il"), Width("WM")) << index;
    }
}

TEST_F(FontTest, WidthWeightAndStyleAreHonoured)
{
    TEXTMETRICA normal = Select("Arial", -16);
    // Measured while the normal font is still selected; the later widths are compared with it.
    int plain = Width("Sample text");

    LOGFONTA wide;
    wide.lfHeight = -16;
    wide.lfWidth = normal.tmAveCharWidth * 2;
    std::strcpy(wide.lfFaceName, "Arial");
    TEXTMETRICA stretched = Select(wide);
    EXPECT_EQ(stretched.tmAveCharWidth, normal.tmAveCharWidth * 2);
    // The tolerance is a tenth of the expected width: if the plain text were 80 pixels wide,
    // anything from 144 to 176 would pass.
    EXPECT_NEAR(Width("Sample text"), plain * 2, plain / 5);
    EXPECT_EQ(stretched.tmHeight, normal.tmHeight);

    TEXTMETRICA bold = Select("Arial", -16, FW_BOLD);
    EXPECT_EQ(bold.tmWeight, FW_BOLD);
    EXPECT_GT(Width("Sample text"), plain);

    LOGFONTA styled;
    styled.lfHeight = -16;
    styled.lfItalic = 1;
    styled.lfUnderline = 1;
    styled.lfStrikeOut = 1;
    std::strcpy(styled.lfFaceName, "Arial");
    TEXTMETRICA tm = Select(styled);
    EXPECT_EQ(tm.tmItalic, 1);
    EXPECT_EQ(tm.tmUnderlined, 1);
    EXPECT_EQ(tm.tmStruckOut, 1);
}

TEST_F(FontTest, UnderlineAndStrikeOutRunTheWholeText)
{
    // This makes a new device context, so it has to come before the font is selected.
    UseSurface(120, 40);
    LOGFONTA lf;
    lf.lfHeight = -16;
    lf.lfUnderline = 1;
    lf.lfStrikeOut = 1;
    std::strcpy(lf.lfFaceName, "Arial");
    TEXTMETRICA tm = Select(lf);
    // With an opaque background the gap between the letters would be painted over; transparent
    // leaves it to the two lines alone.
    SetBkMode(m_dc, TRANSPARENT);
    TextOutA(m_dc, 10, 5, "I I", 3);
    int width = Width("I I");
    int fullRows = 0;
    for (int y = 5; y < 5 + tm.tmHeight; ++y) {
        RECT row{10, y, 10 + width, y + 1};
        // One pixel row is counted at a time, from the text's left edge to its full extent. The
        // space in "I I" breaks each row of the letters, so only a line drawn across the whole
        // width gives a count equal to it.
        if (Count(RGB(0, 0, 0), &row) == width)
            ++fullRows;
    }
    EXPECT_GE(fullRows, 2);  // the gap between the letters is crossed twice
}

TEST_F(FontTest, TextFaceQueriesAndTruncates)
{
    Select("Liberation Serif", -12);
    // With no buffer the call returns the size needed, terminator included: 16 characters and 1
    // make 17.
    int needed = GetTextFaceA(m_dc, 0, nullptr);
    EXPECT_EQ(needed, static_cast<int>(std::strlen("Liberation Serif")) + 1);
    char shortName[5];
    // Five bytes hold four characters and the terminator, and the result counts both.
    EXPECT_EQ(GetTextFaceA(m_dc, sizeof shortName, shortName), 5);
    EXPECT_STREQ(shortName, "Libe");
}

TEST_F(FontTest, ExtentsAddUpAndRefuseNegativeLengths)
{
    TEXTMETRICA tm = Select("Arial", -13);
    SIZE size;
    ASSERT_TRUE(GetTextExtentPoint32A(m_dc, "Hello", 5, &size));
    EXPECT_EQ(size.cy, tm.tmHeight);
    // Widths must add up wherever the text is split, so no kerning or rounding may depend on the
    // neighbouring letter.
    EXPECT_EQ(size.cx, Width("He") + Width("llo"));
    EXPECT_FALSE(GetTextExtentPoint32A(m_dc, "Hello", -1, &size));
    ASSERT_TRUE(GetTextExtentPoint32A(m_dc, "", 0, &size));
    EXPECT_EQ(size.cx, 0);
    EXPECT_FALSE(TextOutA(m_dc, 0, 0, "Hello", -1));
}

}  // namespace
}  // namespace gdi_test
