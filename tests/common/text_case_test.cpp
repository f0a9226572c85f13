// Case across the scripts the controls fold: the letters paired with their other case, the
// characters that have none, and text compared and matched as the sorted and searched
// controls take it.
#include <gtest/gtest.h>

#include <string_view>

#include "common/text_case.h"

namespace {

TEST(TextCase, LettersPairWithTheirOtherCase)
{
    struct Pair {
        char32_t lower;
        char32_t upper;
    };
    constexpr Pair pairs[] = {
        {U'a', U'A'},     {U'z', U'Z'},     {0xE9, 0xC9},   {0xFE, 0xDE},   {0xFF, 0x178},  // Latin-1
        {0x101, 0x100},   {0x133, 0x132},   {0x142, 0x141}, {0x17E, 0x17D},                 // Latin Extended-A
        {0x3B1, 0x391},   {0x3C9, 0x3A9},                                                   // Greek
        {0x430, 0x410},   {0x44F, 0x42F},   {0x451, 0x401}, {0x45F, 0x40F},                 // Cyrillic
    };
    for (const Pair& p : pairs) {
        EXPECT_EQ(common::UpperOf(p.lower), p.upper) << std::hex << static_cast<unsigned>(p.lower);
        EXPECT_EQ(common::LowerOf(p.upper), p.lower) << std::hex << static_cast<unsigned>(p.upper);
    }
    EXPECT_EQ(common::UpperOf(0x3C2), 0x3A3u);  // the final sigma is a small sigma too

    // Digits, signs, the dotted and dotless i of Latin Extended-A, the sharp s, and what lies
    // beyond the scripts folded.
    for (char32_t c : {char32_t{U'0'}, char32_t{U'_'}, char32_t{0xD7}, char32_t{0xF7}, char32_t{0xDF},
                       char32_t{0x130}, char32_t{0x131}, char32_t{0x4E00}, char32_t{0x1F600}}) {
        EXPECT_EQ(common::UpperOf(c), c) << std::hex << static_cast<unsigned>(c);
        EXPECT_EQ(common::LowerOf(c), c) << std::hex << static_cast<unsigned>(c);
    }
}

TEST(TextCase, TextComparesAndMatchesWithoutRegardToCase)
{
    struct Case {
        std::string_view a;
        std::string_view b;
        int order;
    };
    constexpr Case cases[] = {
        {"apple", "APPLE", 0},
        {"apple", "Banana", -1},
        {"Zebra", "_zebra", 1},  // folded to small letters, which sort after the underscore
        {"ab", "ABc", -1},
        {"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89", 0},              // été
        {"\xD0\xAF\xD0\xB1", "\xD1\x8F\xD0\x91", 0},                // Яб, яБ
        {"\xCE\xB1", "\xCE\x92", -1},                              // α before Β
        {"a\xC3\xA9", "ab", 1},                                    // é after every ASCII letter
    };
    for (const Case& c : cases) {
        EXPECT_EQ(common::CompareText(c.a, c.b), c.order) << c.a << " / " << c.b;
        EXPECT_EQ(common::CompareText(c.b, c.a), -c.order) << c.b << " / " << c.a;
    }

    EXPECT_TRUE(common::StartsWithText("\xC3\x84rger", "\xC3\xA4R"));  // Ärger, äR
    EXPECT_TRUE(common::StartsWithText("anything", ""));
    EXPECT_TRUE(common::StartsWithText("Same", "sAME"));
    EXPECT_FALSE(common::StartsWithText("ab", "abc"));
    EXPECT_FALSE(common::StartsWithText("\xC3\xA9t\xC3\xA9", "e"));
}

}  // namespace
