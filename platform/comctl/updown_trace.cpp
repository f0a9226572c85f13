// The up-down control's messages in the trace, and the step UDN_DELTAPOS proposes.
#include "comctl/class_traces.h"

#include "commctrl.h"

namespace comctl {

namespace {

using namespace trace::detail;

// Gives the message trace what it needs to show an up-down control: a table naming each message
// with the way its two parameters are written out, the one notification code, and a decoder for
// that notification's contents. All of it is gathered in kUpDownTrace at the end.
constexpr MessageInfo kUpDownMessages[] = {
    {SYM(UDM_SETRANGE), kNone, Shorts("upper", "lower")},
    {SYM(UDM_GETRANGE), kNone, kNone},
    {SYM(UDM_SETPOS), kNone, Shorts("pos")},
    {SYM(UDM_GETPOS), kNone, kNone},
    {SYM(UDM_SETBUDDY), Hex("buddy"), kNone},
    {SYM(UDM_GETBUDDY), kNone, kNone},
    {SYM(UDM_SETACCEL), UInt("count"), Hex("accels")},
    {SYM(UDM_GETACCEL), UInt("count"), Hex("accels")},
    {SYM(UDM_SETBASE), UInt("base"), kNone},
    {SYM(UDM_GETBASE), kNone, kNone},
    {SYM(UDM_SETRANGE32), Int("lower"), Int("upper")},
    {SYM(UDM_GETRANGE32)},
    {SYM(UDM_SETPOS32), kNone, Int("pos")},
    {SYM(UDM_GETPOS32)},
};
static_assert(IsInMessageOrder(kUpDownMessages));

constexpr NamedValue kNotifyCodes[] = {{NOTIFY_SYM(UDN_DELTAPOS)}};

void DecodeNotify(ParamList& out, const NMHDR& header)
{
    if (header.code != UDN_DELTAPOS)
        return;
    // NMUPDOWN begins with its NMHDR, so the header's address is also that of the whole structure.
    // This holds only for UDN_DELTAPOS, so the check above must come first.
    const auto& change = reinterpret_cast<const NMUPDOWN&>(header);
    out.AddInt("pos", change.iPos);
    out.AddInt("delta", change.iDelta);
}

}  // namespace

const trace::ClassTrace kUpDownTrace{
    .messages = kUpDownMessages,
    .kin = &kCommonControlTrace,
    .notifyCodes = kNotifyCodes,
    .notify = DecodeNotify,
};

}  // namespace comctl
