// The range-marking rule alone, as the gestures a user makes: each press and release with or
// without Shift, the thumb's position before the press and at the release.
#include <gtest/gtest.h>

#include <vector>

#include "rangeslider/range_selection.h"

namespace {

struct Gesture {
    bool shiftAtPress;
    int before;  // the thumb's position when the button goes down
    bool shiftAtRelease;
    int after;   // where the drag or the paging left it at the release
};

struct Outcome {
    bool reported;
    int start;
    int end;
    int length;
};

struct Shown {
    int start = -1;
    int end = -1;
};

// Plays the gestures on a fresh rule and takes the flag once after each release, as the parent
// does at the notifications of that release.
std::vector<Outcome> Play(const std::vector<Gesture>& gestures, Shown& shown)
{
    RangeSelection rule;
    std::vector<Outcome> outcomes;
    for (const Gesture& g : gestures) {
        rule.Press(g.shiftAtPress ? MK_LBUTTON | MK_SHIFT : MK_LBUTTON, [&] { return g.before; });
        rule.Release(g.shiftAtRelease ? MK_SHIFT : 0, [&] { return g.after; }, [&](int start, int end) {
            shown.start = start;
            shown.end = end;
        });
        bool reported = rule.TakeSelChanged() != FALSE;
        outcomes.push_back(Outcome{reported, rule.m_nSelStart, rule.m_nSelEnd, rule.m_nSelLength});
        EXPECT_FALSE(rule.TakeSelChanged());  // a range is reported once
    }
    return outcomes;
}

TEST(RangeSelection, EachGestureGivesTheRangeItShould)
{
    struct Case {
        const char* what;
        std::vector<Gesture> gestures;
        Outcome last;
        Shown shown;
    };
    const Case cases[] = {
        {"shift drag up", {{true, 30, true, 70}}, {true, 30, 70, 40}, {30, 70}},
        {"shift drag down", {{true, 70, true, 30}}, {true, 30, 70, 40}, {30, 70}},
        {"shift click in place", {{true, 50, true, 50}}, {true, 50, 50, 0}, {50, 50}},
        {"first gesture plain press, shift release", {{false, 10, true, 80}}, {true, 0, 80, 80}, {0, 80}},
        {"after 30-70, plain press, shift release below", {{true, 30, true, 70}, {false, 60, true, 20}},
         {true, 20, 30, 10}, {20, 30}},
        {"after 30-70, plain press, shift release inside", {{true, 30, true, 70}, {false, 60, true, 50}},
         {true, 30, 50, 20}, {30, 50}},
        {"shift press, plain release: nothing reported, anchor kept",
         {{true, 30, true, 70}, {true, 40, false, 90}}, {false, 40, 70, 0}, {30, 70}},
        {"then plain press, shift release at 60", {{true, 40, false, 90}, {false, 90, true, 60}},
         {true, 40, 60, 20}, {40, 60}},
        {"paging during a shift press anchors where the thumb was", {{true, 20, true, 30}}, {true, 20, 30, 10},
         {20, 30}},
        {"plain gestures report nothing", {{false, 20, false, 90}, {false, 90, false, 5}}, {false, 0, 0, 0},
         {-1, -1}},
        {"negative positions compare as signed", {{true, -5, true, -20}}, {true, -20, -5, 15}, {-20, -5}},
    };
    for (const Case& c : cases) {
        Shown shown;
        std::vector<Outcome> outcomes = Play(c.gestures, shown);
        const Outcome& o = outcomes.back();
        EXPECT_EQ(o.reported, c.last.reported) << c.what;
        EXPECT_EQ(o.start, c.last.start) << c.what;
        EXPECT_EQ(o.end, c.last.end) << c.what;
        EXPECT_EQ(o.length, c.last.length) << c.what;
        EXPECT_EQ(shown.start, c.shown.start) << c.what;
        EXPECT_EQ(shown.end, c.shown.end) << c.what;
    }
}

TEST(RangeSelection, APendingRangeIsClearedByTheNextPress)
{
    RangeSelection rule;
    rule.Press(MK_SHIFT, [] { return 10; });
    rule.Release(MK_SHIFT, [] { return 40; }, [](int, int) {});
    // No notification took it; the next press clears it before anything else.
    rule.Press(0, [] { return 40; });
    EXPECT_FALSE(rule.TakeSelChanged());
    // A pending range is taken by whichever notification comes first, a key's for one.
    rule.Release(MK_SHIFT, [] { return 50; }, [](int, int) {});
    EXPECT_TRUE(rule.TakeSelChanged());
    EXPECT_EQ(rule.m_nSelStart, 10);
    EXPECT_EQ(rule.m_nSelEnd, 50);
}

TEST(RangeSelection, OnlyShiftCountsAmongTheKeys)
{
    RangeSelection rule;
    rule.Press(MK_SHIFT | MK_CONTROL, [] { return 30; });
    rule.Release(MK_CONTROL, [] { return 60; }, [](int, int) {});  // Ctrl alone is no Shift
    EXPECT_FALSE(rule.TakeSelChanged());
    rule.Press(MK_CONTROL, [] { return 60; });
    rule.Release(MK_SHIFT | MK_CONTROL | MK_RBUTTON, [] { return 60; }, [](int, int) {});
    EXPECT_TRUE(rule.TakeSelChanged());
    EXPECT_EQ(rule.m_nSelStart, 30);
    EXPECT_EQ(rule.m_nSelEnd, 60);
    EXPECT_EQ(rule.m_nSelLength, 30);
}

TEST(RangeSelection, ThePositionIsReadBeforeThePressOnlyWithShift)
{
    RangeSelection rule;
    int reads = 0;
    rule.Press(MK_LBUTTON, [&] { return ++reads; });
    EXPECT_EQ(reads, 0);
    rule.Press(MK_LBUTTON | MK_SHIFT, [&] { return ++reads; });
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(rule.m_nSelStart, 1);
}

}  // namespace
