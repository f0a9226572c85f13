// What every common control shares in the trace: the messages they all answer, and the
// notification codes any of them may send.
#include "comctl/class_traces.h"

#include "commctrl.h"

namespace comctl {

namespace {

using namespace trace::detail;

constexpr MessageInfo kCommonControlMessages[] = {
    {SYM(CCM_SETBKCOLOR), kNone, Hex("color")},          {SYM(CCM_SETCOLORSCHEME), kNone, Hex("scheme")},
    {SYM(CCM_GETCOLORSCHEME), kNone, Hex("scheme")},     {SYM(CCM_GETDROPTARGET), kNone, kIgnored},
    {SYM(CCM_SETUNICODEFORMAT), Bool("unicode"), kNone}, {SYM(CCM_GETUNICODEFORMAT), kNone, kNone},
    {SYM(CCM_SETVERSION), Int("version"), kNone},        {SYM(CCM_GETVERSION), kNone, kNone},
};
static_assert(IsInMessageOrder(kCommonControlMessages));

// What the NM_ codes carry past the header depends on the control that sends them. The
// tooltip's and the tab control's codes are here too: no class of theirs is registered, but
// their codes are named whoever sends them.
constexpr NamedValue kCommonNotifyCodes[] = {
    {NOTIFY_SYM(NM_OUTOFMEMORY)},
    {NOTIFY_SYM(NM_CLICK)},
    {NOTIFY_SYM(NM_DBLCLK)},
    {NOTIFY_SYM(NM_RETURN)},
    {NOTIFY_SYM(NM_RCLICK)},
    {NOTIFY_SYM(NM_RDBLCLK)},
    {NOTIFY_SYM(NM_SETFOCUS)},
    {NOTIFY_SYM(NM_KILLFOCUS)},
    {NOTIFY_SYM(NM_CUSTOMDRAW)},
    {NOTIFY_SYM(NM_HOVER)},
    {NOTIFY_SYM(NM_NCHITTEST)},
    {NOTIFY_SYM(NM_KEYDOWN)},
    {NOTIFY_SYM(NM_RELEASEDCAPTURE)},
    {NOTIFY_SYM(NM_SETCURSOR)},
    {NOTIFY_SYM(NM_CHAR)},
    // Tooltip
    {NOTIFY_SYM(TTN_GETDISPINFOA)},
    {NOTIFY_SYM(TTN_SHOW)},
    {NOTIFY_SYM(TTN_POP)},
    // Tab control
    {NOTIFY_SYM(TCN_KEYDOWN)},
    {NOTIFY_SYM(TCN_SELCHANGE)},
    {NOTIFY_SYM(TCN_SELCHANGING)},
};

}  // namespace

const trace::ClassTrace kCommonControlTrace{
    .messages = kCommonControlMessages,
    .notifyCodes = kCommonNotifyCodes,
};

std::string ItemTextOf(const char* text)
{
    return text == LPSTR_TEXTCALLBACKA ? std::string("LPSTR_TEXTCALLBACK") : QuotedText(text);
}

}  // namespace comctl
