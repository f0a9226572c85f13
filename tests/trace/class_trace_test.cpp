// A class's own trace description: handed over under the class's name, it names the class's
// messages from WM_USER up and reads its notifications; a class without one is shown raw.
#include "user/trace/class_trace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "user/trace/filter.h"
#include "user/trace/msgnames.h"

namespace {

using namespace trace::detail;

// Numbers from WM_USER up mean something different to each window class, so a name for them can
// only be found together with the class.
constexpr UINT kSetLevel = WM_USER + 1;
constexpr UINT kShared = WM_USER + 2;
// Notification codes are negative here, but the code field of NMHDR is unsigned, which is why the
// tests cast them to UINT.
constexpr int kFull = -5001;
constexpr int kPoked = -5002;

constexpr MessageInfo kFamilyMessages[] = {{kShared, "FAM_SHARED", Int("value"), kNone}};
constexpr NamedValue kFamilyCodes[] = {{kPoked, "FAMN_POKED"}};
// Has names for its codes but no function to read the data behind the header.
const trace::ClassTrace kFamily{.messages = kFamilyMessages, .notifyCodes = kFamilyCodes};

// The header has to stay the first member: the decoder receives a reference to it and casts that
// back to the whole structure.
struct GaugeNotify {
    NMHDR hdr;
    int level;
};

// Only valid for a header that starts a GaugeNotify; with a bare NMHDR it would read past the end.
void DecodeGaugeNotify(ParamList& out, const NMHDR& header)
{
    out.AddInt("level", reinterpret_cast<const GaugeNotify&>(header).level);
}

constexpr MessageInfo kGaugeMessages[] = {{kSetLevel, "TGM_SETLEVEL", Int("level"), kNone}};
constexpr NamedValue kGaugeCodes[] = {{kFull, "TGN_FULL"}};
// kin links to the family's description, through which the gauge gets names it does not list
// itself, such as FAM_SHARED.
const trace::ClassTrace kGauge{
    .messages = kGaugeMessages, .kin = &kFamily, .notifyCodes = kGaugeCodes, .notify = DecodeGaugeNotify};

class ClassTraceTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite; every test here depends on it.
    static void SetUpTestSuite() { trace::AddClassTrace("TestGauge", kGauge); }
};

TEST_F(ClassTraceTest, NamesTheMessagesOfItsOwnClassAndFamilyOnly)
{
    // The name is spelled in lower case on purpose: class names are matched regardless of case.
    EXPECT_EQ(trace::MessageName(kSetLevel, "testgauge"), "TGM_SETLEVEL");
    EXPECT_EQ(trace::DescribeParams(kSetLevel, 3, 0, "TestGauge"), "level=3");
    EXPECT_EQ(trace::MessageName(kShared, "TestGauge"), "FAM_SHARED");
    EXPECT_EQ(trace::MessageName(kSetLevel, "OtherGauge"), "WM_USER+0x0001");
    EXPECT_EQ(trace::DescribeParams(kSetLevel, 3, 0, "OtherGauge"), "wParam=0x3 lParam=0x0");
}

// Its own code is read by it whoever sends it; a code of its family only when it sent it.
TEST_F(ClassTraceTest, ReadsItsNotificationsPastTheHeader)
{
    HWND from = reinterpret_cast<HWND>(0x42);
    GaugeNotify full{{from, 7, static_cast<UINT>(kFull)}, 90};
    GaugeNotify poked{{from, 7, static_cast<UINT>(kPoked)}, 40};
    // The message goes to the parent, "Frame", so the class that describes it must come from the
    // sender argument.
    auto describe = [](const GaugeNotify& nm, const char* sender) {
        return trace::DescribeParams(WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&nm), "Frame", sender);
    };
    EXPECT_EQ(describe(full, "TestGauge"), "id=7 code=TGN_FULL from=0x42 level=90");
    EXPECT_EQ(describe(full, ""), "id=7 code=TGN_FULL from=0x42 level=90");
    EXPECT_EQ(describe(poked, "TestGauge"), "id=7 code=FAMN_POKED from=0x42 level=40");
    // The family's code still gets its name, but without the gauge as sender the level is not
    // read.
    EXPECT_EQ(describe(poked, "OtherGauge"), "id=7 code=FAMN_POKED from=0x42");
    EXPECT_EQ(trace::NotificationCode(WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&full), ""), "TGN_FULL");
}

TEST_F(ClassTraceTest, TheFilterKnowsItsNames)
{
    std::vector<std::string> rejected;
    // "TGN_" is no complete name, yet it is accepted as the start of one; only TGM_NONE matches
    // nothing.
    trace::Filter::Parse("TGM_SETLEVEL,TGN_,FAM_SHARED,TGM_NONE", rejected);
    EXPECT_EQ(rejected, std::vector<std::string>{"\"TGM_NONE\": no message or notification is named so"});
}

}  // namespace
