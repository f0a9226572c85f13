// The progress bar's and the up-down control's messages: their parameters as the views send them,
// and the step an up-down proposes.
#include <gtest/gtest.h>

#include <string_view>

#include "commctrl.h"
#include "user/trace/msgnames.h"

namespace {

TEST(GaugesTrace, ShowsWhatTavrinsViewSends)
{
    struct Case {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
        const char* className;
        std::string_view expected;
    };
    // The 16-bit ranges pack two values into lParam, in opposite orders. For the progress bar
    // 0x00640001 has the minimum 1 in the low word and the maximum 0x64 = 100 in the high word;
    // for the up-down 0x0001000A has the upper limit 10 low and the lower limit 1 high. The 32-bit
    // forms use one parameter for each. Negative values are cast to the unsigned WPARAM and must
    // come back signed.
    const Case cases[] = {
        {PBM_SETRANGE, 0, 0x00640001, PROGRESS_CLASSA, "min=1 max=100"},
        {PBM_SETSTEP, 10, 0, PROGRESS_CLASSA, "step=10"},
        {PBM_SETPOS, 50, 0, PROGRESS_CLASSA, "pos=50"},
        {PBM_STEPIT, 0, 0, PROGRESS_CLASSA, ""},
        {PBM_DELTAPOS, static_cast<WPARAM>(-5), 0, PROGRESS_CLASSA, "delta=-5"},
        {PBM_SETRANGE32, static_cast<WPARAM>(-10), 10, PROGRESS_CLASSA, "min=-10 max=10"},
        {UDM_SETBUDDY, 0x66, 0, UPDOWN_CLASSA, "buddy=0x66"},
        {UDM_SETRANGE, 0, 0x0001000A, UPDOWN_CLASSA, "upper=10 lower=1"},
        {UDM_SETPOS, 0, 5, UPDOWN_CLASSA, "pos=5"},
        {UDM_SETRANGE32, 1, 10, UPDOWN_CLASSA, "lower=1 upper=10"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(trace::DescribeParams(c.msg, c.wParam, c.lParam, c.className), c.expected) << c.msg;
}

TEST(GaugesTrace, ShowsTheStepAnUpDownProposes)
{
    NMUPDOWN change;
    change.hdr.hwndFrom = reinterpret_cast<HWND>(0x42);
    change.hdr.idFrom = 104;
    change.hdr.code = UDN_DELTAPOS;
    change.iPos = 10;
    change.iDelta = 1;
    // The first class is the receiver's, the last the sender's. The sender is what lets the trace
    // read iPos and iDelta behind the header.
    EXPECT_EQ(trace::DescribeParams(WM_NOTIFY, 104, reinterpret_cast<LPARAM>(&change), "AfxFrameOrView",
                                    UPDOWN_CLASSA),
              "id=104 code=UDN_DELTAPOS from=0x42 pos=10 delta=1");
}

}  // namespace
