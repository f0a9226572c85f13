// Which static control names a control without a caption: the label created before it that
// stands nearest above it or to its left, as Tavrin's and Tavrin2's forms lay them out.
#include <gtest/gtest.h>

#include <vector>

#include "access/label_rule.h"

using a11y::LabelOf;
using a11y::Sibling;

namespace {

Sibling Label(const char* text, RECT r) { return {true, text, r}; }
Sibling Control(RECT r) { return {false, {}, r}; }

TEST(LabelRule, TavrinsLabelsNameTheControlsUnderThem)
{
    // Every label first, then the large readout, then the controls: the readout stands right
    // of the slider and below the bar, so it names neither.
    std::vector<Sibling> view = {
        Label("PROGRESS BAR", {20, 20, 180, 40}), Label("SLIDER", {20, 100, 180, 120}),
        Label("SPINNER", {20, 180, 180, 200}),    Label("0", {330, 120, 400, 160}),
        Control({20, 40, 360, 80}),               Control({20, 120, 320, 160}),
        Control({20, 200, 102, 240}),             Control({102, 200, 120, 240}),
    };
    EXPECT_EQ(LabelOf(view, 4), 0);  // the progress bar
    EXPECT_EQ(LabelOf(view, 5), 1);  // the slider
    EXPECT_EQ(LabelOf(view, 6), 2);  // the edit field
    EXPECT_EQ(LabelOf(view, 7), 2);  // the spinner beside it
}

TEST(LabelRule, OnlyALabelBeforeItAboveOrLeftOfItWithText)
{
    struct Case {
        const char* what;
        std::vector<Sibling> siblings;
        int expected;  // of the last sibling
    };
    const Case cases[] = {
        {"a label to the left, overlapping it down", {Label("Name:", {0, 5, 40, 25}), Control({50, 0, 200, 30})}, 0},
        {"a label above, not overlapping it across", {Label("Far", {300, 0, 400, 20}), Control({0, 30, 100, 60})}, -1},
        {"a label below", {Label("Under", {0, 70, 100, 90}), Control({0, 30, 100, 60})}, -1},
        {"a label made after it", {Control({0, 30, 100, 60}), Label("Late", {0, 0, 100, 20})}, -1},
        {"a label with no text", {Label("", {0, 0, 100, 20}), Control({0, 30, 100, 60})}, -1},
        {"the nearer of two above",
         {Label("First", {0, 0, 100, 20}), Label("Second", {0, 25, 100, 28}), Control({0, 30, 100, 60})}, 1},
        {"the later of two as near",
         {Label("Left", {0, 30, 40, 60}), Label("Above", {50, 0, 100, 20}), Control({50, 30, 100, 60})}, 1},
        {"another control in between changes nothing",
         {Label("Label", {0, 0, 100, 20}), Control({0, 20, 100, 25}), Control({0, 30, 100, 60})}, 0},
        {"nothing before it", {Control({0, 30, 100, 60})}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LabelOf(c.siblings, c.siblings.size() - 1), c.expected) << c.what;
}

}  // namespace
