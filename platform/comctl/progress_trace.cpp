// The progress bar's messages in the trace.
#include "comctl/class_traces.h"

#include "commctrl.h"

namespace comctl {

namespace {

using namespace trace::detail;

constexpr MessageInfo kProgressMessages[] = {
    {SYM(PBM_SETRANGE), kNone, Words("min", "max")},
    {SYM(PBM_SETPOS), Int("pos"), kNone},
    {SYM(PBM_DELTAPOS), Int("delta"), kNone},
    {SYM(PBM_SETSTEP), Int("step"), kNone},
    {SYM(PBM_STEPIT), kNone, kNone},
    {SYM(PBM_SETRANGE32), Int("min"), Int("max")},
    {SYM(PBM_GETRANGE), Bool("low"), Hex("range")},
    {SYM(PBM_GETPOS), kNone, kNone},
    {SYM(PBM_SETBARCOLOR), kNone, Hex("color")},
};
static_assert(IsInMessageOrder(kProgressMessages));

}  // namespace

const trace::ClassTrace kProgressTrace{.messages = kProgressMessages, .kin = &kCommonControlTrace};

}  // namespace comctl
