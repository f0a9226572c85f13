/*
 * Checks how text is split into clusters that read as one character, and which characters may be
 * drawn without shaping. Positions are indexes into UTF-32 text, so each code point counts as one.
 * The same table drives the walk forwards and the walk back, which must agree on every start.
 */
#include "common/graphemes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Collects cluster starts by following NextCluster until it reaches the text's length. Each call
// must move forward, or the loop would not end.
std::vector<std::size_t> Starts(std::u32string_view text)
{
    std::vector<std::size_t> out;
    for (std::size_t at = 0; at < text.size(); at = common::NextCluster(text, at))
        out.push_back(at);
    return out;
}

TEST(Graphemes, ClustersHoldWhatReadsAsOneCharacter)
{
    struct Case {
        const char* what;
        std::u32string text;
        std::vector<std::size_t> starts;
    };
    // In the Devanagari case the first four code points form one cluster, so the next starts at 4.
    const Case cases[] = {
        {"plain letters", U"abc", {0, 1, 2}},
        {"a combining acute on its base", U"e\u0301x", {0, 2}},
        {"two marks on one base", U"a\u0308\u0301", {0}},
        {"a Devanagari conjunct with its vowel sign", U"\u0915\u094D\u0937\u093F\u0928", {0, 4}},
        {"an Arabic letter with its vowel mark", U"\u0628\u064E\u0627", {0, 2}},
        {"a family joined by ZWJ", U"\U0001F468\u200D\U0001F469\u200D\U0001F467!", {0, 5}},
        {"a heart in emoji presentation", U"\u2764\uFE0F", {0}},
        {"a thumb with its skin tone", U"\U0001F44D\U0001F3FD", {0}},
        {"flags pair their regional indicators", U"\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA", {0, 2}},
        {"CR LF is one", U"a\r\nb", {0, 1, 3}},
        {"a mark after a line break stands alone", U"\n\u0301", {0, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Starts(c.text), c.starts) << c.what;
        // Stepping back lands on the same starts, from the end and from inside a cluster.
        std::size_t at = c.text.size();
        for (std::size_t i = c.starts.size(); i-- > 0;) {
            at = common::PreviousCluster(c.text, at);
            EXPECT_EQ(at, c.starts[i]) << c.what;
        }
    }
    // Index 1 lies between the letter and its mark, inside the first cluster, so stepping back
    // gives 0.
    EXPECT_EQ(common::PreviousCluster(U"e\u0301x", 1), 0u);
}

TEST(Graphemes, OnlyScriptsWithoutShapingAreDrawnAlone)
{
    for (char32_t c : {U'A', U'\u00E9', U'\u03A9', U'\u0416', U'\u2026', U'\u4E2D', U'\uAC00', U'\uFFFD'})
        EXPECT_TRUE(common::DrawnAlone(c)) << std::hex << static_cast<unsigned>(c);
    for (char32_t c : {U'\u0301', U'\u05D0', U'\u0627', U'\u0915', U'\u0E01', U'\u200D', U'\u202E',
                       U'\U0001F600'})
        EXPECT_FALSE(common::DrawnAlone(c)) << std::hex << static_cast<unsigned>(c);
}

}  // namespace
