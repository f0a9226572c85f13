// The up-down control's rules without a window: where a step ends at and past the limits, the
// direction of the arrows, the acceleration, and the buddy's number written and read back.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "comctl/updown_values.h"

using namespace comctl::updown;

namespace {

TEST(UpDownValues, AStepStopsAtALimitOrGoesRoundWithWrap)
{
    struct Case {
        int lower, upper, pos, delta;
        bool wrap;
        int target;
    };
    const Case cases[] = {
        {1, 10, 5, 1, false, 6},     {1, 10, 10, 1, false, 10}, {1, 10, 10, 1, true, 1},
        {1, 10, 1, -1, false, 1},    {1, 10, 1, -1, true, 10},  {1, 10, 5, 20, false, 10},
        {10, 1, 5, -1, false, 4},    {10, 1, 1, -1, true, 10},  // a range the other way round
        {INT_MIN, INT_MAX, INT_MAX, 1, false, INT_MAX},         // no overflow at the ends
    };
    for (const Case& c : cases) {
        Values v;
        v.SetRange(c.lower, c.upper);
        v.SetPos(c.pos);
        EXPECT_EQ(v.Target(c.delta, c.wrap), c.target) << c.lower << ".." << c.upper << " at " << c.pos;
    }
}

TEST(UpDownValues, TheUpArrowGoesTowardsTheUpperLimitWhicheverWayTheRangeRuns)
{
    Values v;  // the platform's own range, 100 down to 0
    EXPECT_EQ(v.DeltaOf(Arrow::Up, 1), -1);
    v.SetRange(1, 10);
    EXPECT_EQ(v.DeltaOf(Arrow::Up, 5), 5);
    EXPECT_EQ(v.DeltaOf(Arrow::Down, 5), -5);
    EXPECT_EQ(v.SetPos(50), 1);  // the previous position, which the new range brought up to 1
    EXPECT_EQ(v.Pos(), 10);
}

TEST(UpDownValues, StepsGrowWithTheTimeHeld)
{
    const std::vector<UDACCEL> defaults(std::begin(kDefaultAccels), std::end(kDefaultAccels));
    const std::pair<DWORD, int> cases[] = {{0, 1}, {1999, 1}, {2000, 5}, {4999, 5}, {5000, 20}, {60000, 20}};
    for (auto [held, increment] : cases)
        EXPECT_EQ(IncrementAfter(defaults, held), increment) << held;
    EXPECT_EQ(IncrementAfter({}, 9000), 1);
}

TEST(UpDownValues, TheBuddysNumberIsWrittenAndReadBack)
{
    struct Written {
        int pos, base;
        bool thousands;
        const char* text;
    };
    const Written written[] = {
        {5, 10, true, "5"},           {999, 10, true, "999"},
        {1234, 10, true, "1,234"},    {1234, 10, false, "1234"},
        {-1234567, 10, true, "-1,234,567"}, {INT_MIN, 10, true, "-2,147,483,648"},
        {255, 16, true, "0x00FF"},
    };
    for (const Written& w : written) {
        EXPECT_EQ(NumberText(w.pos, w.base, w.thousands), w.text);
        int back = 0;
        EXPECT_TRUE(ParseNumber(w.text, w.base, back)) << w.text;
        EXPECT_EQ(back, w.pos) << w.text;
    }
    struct Read {
        const char* text;
        int base;
        bool ok;
        int value;
    };
    const Read read[] = {
        {" 12 ", 10, true, 12}, {"ff", 16, true, 255},  {"", 10, false, 0},    {"abc", 10, false, 0},
        {"12a", 10, false, 0},  {",5", 10, false, 0},    {"-", 10, false, 0},   {"99999999999", 10, false, 0},
        {"2147483648", 10, false, 0}, {"0x", 16, false, 0}, {"1 2", 10, false, 0},
    };
    for (const Read& r : read) {
        int value = 0;
        EXPECT_EQ(ParseNumber(r.text, r.base, value), r.ok) << '"' << r.text << '"';
        EXPECT_EQ(value, r.value) << r.text;  // a text that holds no number leaves it alone
    }
}

}  // namespace
