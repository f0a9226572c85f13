// WINSYS_TRACE_FILTER's terms against the messages the programs' controls send, post and
// notify: by name, by prefix, by notification code, by class and by control identifier; and
// the terms it cannot use, each said why and left out.
#include "user/trace/filter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commctrl.h"
#include "user/trace/msgnames.h"
#include "winuser.h"

namespace {

// One message as the tracer sees it, with the names it gives.
struct Message {
    // One character that stands for the message in the expected results, so that a whole selection
    // can be written as a short string.
    char label;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    std::string receiverClass;
    // Empty for a window that has no control identifier, so that no id= term can match it.
    std::optional<long long> receiverId;
    std::string senderClass = "";
    std::optional<long long> senderId = std::nullopt;

    bool KeptBy(const trace::Filter& filter) const
    {
        // The name depends on the receiver's class, since control messages are numbered per class,
        // while the notification code depends on the sender's class, since the receiver is merely
        // the parent being told.
        const std::string name = trace::MessageName(msg, receiverClass);
        return filter.Keeps({name, trace::NotificationCode(msg, wParam, lParam, senderClass), receiverClass,
                             senderClass, receiverId, senderId});
    }
};

// Turns a number into a handle value that refers to no window; the tests just carry it in message
// parameters.
HWND FakeHandle(std::uintptr_t value) { return reinterpret_cast<HWND>(value); }

// Which of the messages the filter keeps, by their labels.
std::string Kept(std::string_view filterText, const std::vector<Message>& messages,
                 std::vector<std::string>* rejected = nullptr)
{
    std::vector<std::string> reasons;
    const trace::Filter filter = trace::Filter::Parse(filterText, reasons);
    // A caller that does not ask for the rejected terms expects none. The streamed text is
    // evaluated only when the check fails, so front() is never called on an empty list.
    if (rejected != nullptr)
        *rejected = reasons;
    else
        EXPECT_TRUE(reasons.empty()) << filterText << ": " << reasons.front();
    std::string kept;
    // Labels come out in the order of the messages, not of the filter's terms: "WM_PAINT,WM_TIMER"
    // would give "EF".
    for (const Message& m : messages) {
        if (m.KeptBy(filter))
            kept += m.label;
    }
    return kept;
}

class TraceFilter : public ::testing::Test {
protected:
    // A member and not a local of SetUp, because message C carries its address in lParam and the
    // tests read through it after SetUp has returned.
    NMLVDISPINFOA endEdit{};
    std::vector<Message> messages;

    void SetUp() override
    {
        endEdit.hdr = {FakeHandle(0x52), 1002, static_cast<UINT>(LVN_ENDLABELEDITA)};
        const auto edit = reinterpret_cast<LPARAM>(FakeHandle(0x53));
        const auto slider = reinterpret_cast<LPARAM>(FakeHandle(0x51));
        // A goes to the trackbar itself, while B, C and D go to the parent and name the control as
        // sender. E and G have neither a sender nor an identifier.
        messages = {
            {'A', TBM_SETPOS, TRUE, 7, TRACKBAR_CLASSA, 1001},
            {'B', WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, 7), slider, "AfxFrameOrView", 59648, TRACKBAR_CLASSA, 1001},
            {'C', WM_NOTIFY, 1002, reinterpret_cast<LPARAM>(&endEdit), "AfxFrameOrView", 59648, WC_LISTVIEWA, 1002},
            {'D', WM_COMMAND, MAKEWPARAM(1003, EN_CHANGE), edit, "AfxFrameOrView", 59648, "Edit", 1003},
            {'E', WM_TIMER, 1, 0, "AfxFrameOrView", std::nullopt},
            {'F', WM_PAINT, 0, 0, PROGRESS_CLASSA, 1004},
            {'G', WM_USER + 5, 0, 0, "Traced", std::nullopt},
        };
    }
};

TEST_F(TraceFilter, KeepsTheMessagesAnyTermMatches)
{
    struct Case {
        std::string_view filter;
        std::string_view kept;
    };
    // A term ending in an underscore is a prefix, so "TB_" finds TB_THUMBTRACK but not TBM_SETPOS.
    // The class= and id= terms look at receiver and sender alike, and class names ignore case.
    // Since 0x3EC is 1004, it finds F. Spaces and empty terms are skipped. An empty filter keeps
    // everything, but a known name that no message bears, such as WM_SETTEXT, keeps nothing.
    for (const Case& c : {
             Case{"", "ABCDEFG"},
             Case{"WM_NOTIFY", "C"},
             Case{"LVN_ENDLABELEDIT", "C"},  // the code's ANSI form, without its A
             Case{"LVN_ENDLABELEDITA", "C"},
             Case{"LVN_", "C"},
             Case{"TBM_", "A"},
             Case{"TB_THUMBTRACK", "B"},
             Case{"TB_", "B"},
             Case{"EN_CHANGE", "D"},
             Case{"WM_", "BCDEFG"},
             Case{"WM_USER+0x0005", "G"},
             Case{"class=msctls_trackbar32", "AB"},  // the control itself, and its notification
             Case{"class=MSCTLS_TRACKBAR32", "AB"},
             Case{"class=afxframeorview", "BCDE"},
             Case{"id=1001", "AB"},
             Case{"id=0x3EC", "F"},
             Case{"WM_TIMER,EN_CHANGE", "DE"},
             Case{" WM_PAINT , , id=1003 ", "DF"},
             Case{"WM_SETTEXT", ""},
         }) {
        EXPECT_EQ(Kept(c.filter, messages), c.kept) << '"' << c.filter << '"';
    }
}

TEST_F(TraceFilter, LeavesOutTheTermsItCannotUseAndSaysWhy)
{
    struct Case {
        std::string_view filter;
        std::string_view kept;
        std::vector<std::string> rejected;
    };
    const std::string noName = "no message or notification is named so";
    const std::string noId = "id= takes a control identifier, a number such as 1001 or 0x3E9";
    // Unusable terms are reported in the order written, and the remaining ones still work. Message
    // names, unlike class names, are case-sensitive, which is why "wm_timer" is refused.
    for (const Case& c : {
             Case{"WM_PAIN,WM_TIMER", "E", {"\"WM_PAIN\": " + noName}},
             Case{"wm_timer,id=1004", "F", {"\"wm_timer\": " + noName}},
             Case{"XYZ_,TBM_", "A", {"\"XYZ_\": no message or notification name begins so"}},
             Case{"id=abc,id=,id=-1,id=12x,id=1001",
                  "AB",
                  {"\"id=abc\": " + noId, "\"id=\": " + noId, "\"id=-1\": " + noId, "\"id=12x\": " + noId}},
             Case{"class=,class=Edit", "D", {"\"class=\": no class name after class="}},
             Case{"name=WM_PAINT,WM_PAINT", "F", {"\"name=WM_PAINT\": only class= and id= name what to match"}},
             // Nothing left to match by: the trace stays whole.
             Case{"WM_PAIN", "ABCDEFG", {"\"WM_PAIN\": " + noName}},
         }) {
        std::vector<std::string> rejected;
        EXPECT_EQ(Kept(c.filter, messages, &rejected), c.kept) << c.filter;
        EXPECT_EQ(rejected, c.rejected) << c.filter;
    }
}

TEST(NotificationCode, NamesTheCodeTheControlSentWithItsMessage)
{
    NMHDR click{FakeHandle(0x52), 1002, static_cast<UINT>(NM_CLICK)};
    // A code with no known name must give empty text, not a number or a neighbouring name.
    NMHDR unnamed{FakeHandle(0x52), 1002, static_cast<UINT>(-9999)};
    const auto from = reinterpret_cast<LPARAM>(FakeHandle(0x53));
    struct Case {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
        std::string_view senderClass;
        std::string_view code;
    };
    // WM_COMMAND has its code in the high word and the scroll messages have theirs in the low
    // word. BN_CLICKED is 0, the same high word a menu command has, so only the sender tells the
    // two apart. A WM_NOTIFY with a null lParam has no header to read and must give empty text.
    for (const Case& c : {
             Case{WM_NOTIFY, 1002, reinterpret_cast<LPARAM>(&click), WC_LISTVIEWA, "NM_CLICK"},
             Case{WM_NOTIFY, 1002, reinterpret_cast<LPARAM>(&unnamed), WC_LISTVIEWA, ""},
             Case{WM_NOTIFY, 1002, 0, "", ""},
             Case{WM_COMMAND, MAKEWPARAM(1, BN_CLICKED), from, "Button", "BN_CLICKED"},
             Case{WM_COMMAND, MAKEWPARAM(57600, 0), 0, "", ""},  // a menu's command carries no code
             Case{WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), from, TRACKBAR_CLASSA, "TB_ENDTRACK"},
             Case{WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0, "", "SB_LINEDOWN"},
             Case{WM_PAINT, 0, 0, "", ""},
         }) {
        EXPECT_EQ(trace::NotificationCode(c.msg, c.wParam, c.lParam, c.senderClass), c.code) << c.code;
    }
}

}  // namespace
