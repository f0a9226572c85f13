// The scroll codes of WM_HSCROLL and WM_VSCROLL, decoded to where they move a position.
#include <gtest/gtest.h>

#include <optional>

#include "user/controls/scroll_codes.h"

namespace {

TEST(ScrollCodes, EachCodeMovesAsItsKeyStepOrToTheThumb)
{
    const user::StepSizes sizes{.line = 1, .page = 4, .first = 0, .last = 20};
    struct Case {
        WORD code;
        std::optional<long long> track;
        std::optional<long long> target;
    };
    const Case cases[] = {
        {SB_LINEUP, 7, 9},          {SB_LINEDOWN, 7, 11},    {SB_PAGEUP, 7, 6},
        {SB_PAGEDOWN, 7, 14},       {SB_TOP, 7, 0},          {SB_BOTTOM, 7, 20},
        {SB_THUMBTRACK, 7, 7},      {SB_THUMBPOSITION, 70000, 70000},  // past the message's 16 bits
        {SB_THUMBTRACK, std::nullopt, std::nullopt},  // no track position to go to
        {SB_ENDSCROLL, 7, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(user::ScrollTarget(c.code, 10, sizes, c.track), c.target) << "code " << c.code;
}

}  // namespace
