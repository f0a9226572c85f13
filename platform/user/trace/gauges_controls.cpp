// The progress bar's and the up-down control's messages, and the up-down's UDN_DELTAPOS.
#include "commctrl.h"
#include "user/trace/decoders.h"

// A message's number from the public header, and its name spelt as the header spells it.
#define NAMED(message) message, #message

namespace trace::detail {

namespace {

// PBM_SETRANGE packs both limits into lParam as unsigned 16-bit words, low word first, so
// 0x00640000 shows min=0 and max=100. PBM_SETRANGE32 has a whole parameter for each limit, which
// is why the two rows use different field kinds.
constexpr MessageInfo kProgressMessages[] = {
    {NAMED(PBM_SETRANGE), kNone, Words("min", "max")},
    {NAMED(PBM_SETPOS), Int("pos"), kNone},
    {NAMED(PBM_DELTAPOS), Int("delta"), kNone},
    {NAMED(PBM_SETSTEP), Int("step"), kNone},
    {NAMED(PBM_STEPIT), kNone, kNone},
    {NAMED(PBM_SETRANGE32), Int("min"), Int("max")},
    {NAMED(PBM_GETRANGE), Bool("low"), Hex("range")},
    {NAMED(PBM_GETPOS), kNone, kNone},
    {NAMED(PBM_SETBARCOLOR), kNone, Hex("color")},
};
static_assert(IsInMessageOrder(kProgressMessages));

// The packed range is signed and has its upper limit in the low word: an lParam of 0xFFF60064
// shows upper=100 and lower=-10. UDM_SETRANGE32 runs the other way round, with the lower limit in
// wParam.
constexpr MessageInfo kUpDownMessages[] = {
    {NAMED(UDM_SETRANGE), kNone, Shorts("upper", "lower")},
    {NAMED(UDM_GETRANGE), kNone, kNone},
    {NAMED(UDM_SETPOS), kNone, Shorts("pos")},
    {NAMED(UDM_GETPOS), kNone, kNone},
    {NAMED(UDM_SETBUDDY), Hex("buddy"), kNone},
    {NAMED(UDM_GETBUDDY), kNone, kNone},
    {NAMED(UDM_SETACCEL), UInt("count"), Hex("accels")},
    {NAMED(UDM_GETACCEL), UInt("count"), Hex("accels")},
    {NAMED(UDM_SETBASE), UInt("base"), kNone},
    {NAMED(UDM_GETBASE), kNone, kNone},
    {NAMED(UDM_SETRANGE32), Int("lower"), Int("upper")},
    {NAMED(UDM_GETRANGE32)},
    {NAMED(UDM_SETPOS32), kNone, Int("pos")},
    {NAMED(UDM_GETPOS32)},
};
static_assert(IsInMessageOrder(kUpDownMessages));

}  // namespace

MessageTable ProgressMessages() { return kProgressMessages; }
MessageTable UpDownMessages() { return kUpDownMessages; }

// The caller must already know that the code is UDN_DELTAPOS, because nothing here checks it.
void DecodeUpDownNotify(ParamList& out, const NMHDR& header)
{
    // NMUPDOWN begins with its NMHDR, so both share one address and the cast reaches the fields
    // after the header.
    const auto& change = reinterpret_cast<const NMUPDOWN&>(header);
    out.AddInt("pos", change.iPos);
    out.AddInt("delta", change.iDelta);
}

}  // namespace trace::detail
