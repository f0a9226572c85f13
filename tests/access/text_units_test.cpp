// An edit field's text in the units a client of the bus asks for.
#include <gtest/gtest.h>

#include "access/text_units.h"

using a11y::TextSpan;
using a11y::TextUnit;

namespace {

TEST(TextUnits, EachUnitHoldsTheCharacterAsked)
{
    struct Case {
        const char* text;
        std::int32_t offset;
        TextUnit unit;
        const char* expected;
        std::int32_t start, end;
    };
    const Case cases[] = {
        {"fish and chips", 6, TextUnit::Char, "n", 6, 7},
        {"fish and chips", 6, TextUnit::WordStart, "and ", 5, 9},
        {"fish and chips", 6, TextUnit::WordEnd, " and", 4, 8},
        {"fish and chips", 0, TextUnit::WordStart, "fish ", 0, 5},
        {"fish and chips", 12, TextUnit::WordStart, "chips", 9, 14},
        {"one\ntwo\nthree", 5, TextUnit::LineStart, "two\n", 4, 8},
        {"one\ntwo\nthree", 5, TextUnit::LineEnd, "\ntwo", 3, 7},
        {"one\ntwo\nthree", 9, TextUnit::SentenceStart, "three", 8, 13},
        // Offsets count characters, not bytes: "é" is two bytes and one character.
        {"café au lait", 3, TextUnit::Char, "\xC3\xA9", 3, 4},
        {"café au lait", 2, TextUnit::WordStart, "caf\xC3\xA9 ", 0, 5},
        // Past the end, an empty unit at the end.
        {"abc", 9, TextUnit::Char, "", 3, 3},
        {"", 0, TextUnit::LineStart, "", 0, 0},
    };
    for (const Case& c : cases) {
        TextSpan span = a11y::UnitAt(c.text, c.offset, c.unit);
        EXPECT_EQ(span.start, c.start) << c.text << " " << c.offset;
        EXPECT_EQ(span.end, c.end) << c.text << " " << c.offset;
        EXPECT_EQ(a11y::Slice(c.text, span), c.expected) << c.text << " " << c.offset;
    }
}

TEST(TextUnits, ASliceIsClampedToTheText)
{
    EXPECT_EQ(a11y::Slice("caf\xC3\xA9", {2, 4}), "f\xC3\xA9");
    EXPECT_EQ(a11y::Slice("abc", {-5, 2}), "ab");
    EXPECT_EQ(a11y::Slice("abc", {2, 99}), "c");
    EXPECT_EQ(a11y::Slice("abc", {3, 1}), "");
}

}  // namespace
