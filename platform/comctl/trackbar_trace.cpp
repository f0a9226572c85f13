// The trackbar's messages in the trace, and the scroll codes it sends its parent.
#include "comctl/class_traces.h"

#include "commctrl.h"

namespace comctl {

namespace {

using namespace trace::detail;

// Names for the wParam of TBM_SETTIPSIDE, which the message table below shows through EnumOf.
constexpr NamedValue kTipSides[] = {{SYM(TBTS_TOP)}, {SYM(TBTS_LEFT)}, {SYM(TBTS_BOTTOM)}, {SYM(TBTS_RIGHT)}};

// Each row gives a message, then how its wParam and its lParam read; kNone marks a parameter that
// carries nothing. Shorts splits an lParam holding two 16-bit values, so TBM_SETRANGE with
// MAKELPARAM(0, 100) reads as min 0 and max 100, while TBM_SETRANGEMIN has the whole lParam for
// one number.
constexpr MessageInfo kTrackbarMessages[] = {
    {SYM(TBM_GETPOS), kNone, kNone},
    {SYM(TBM_GETRANGEMIN), kNone, kNone},
    {SYM(TBM_GETRANGEMAX), kNone, kNone},
    {SYM(TBM_GETTIC), Int("index"), kNone},
    {SYM(TBM_SETTIC), kNone, Int("pos")},
    {SYM(TBM_SETPOS), Bool("redraw"), Int("pos")},
    {SYM(TBM_SETRANGE), Bool("redraw"), Shorts("min", "max")},
    {SYM(TBM_SETRANGEMIN), Bool("redraw"), Int("min")},
    {SYM(TBM_SETRANGEMAX), Bool("redraw"), Int("max")},
    {SYM(TBM_CLEARTICS), Bool("redraw"), kNone},
    {SYM(TBM_SETSEL), Bool("redraw"), Shorts("start", "end")},
    {SYM(TBM_SETSELSTART), Bool("redraw"), Int("start")},
    {SYM(TBM_SETSELEND), Bool("redraw"), Int("end")},
    {SYM(TBM_GETPTICS), kNone, kNone},
    {SYM(TBM_GETTICPOS), Int("index"), kNone},
    {SYM(TBM_GETNUMTICS), kNone, kNone},
    {SYM(TBM_GETSELSTART), kNone, kNone},
    {SYM(TBM_GETSELEND), kNone, kNone},
    {SYM(TBM_CLEARSEL), Bool("redraw"), kNone},
    {SYM(TBM_SETTICFREQ), Int("freq"), kNone},
    {SYM(TBM_SETPAGESIZE), kNone, Int("size")},
    {SYM(TBM_GETPAGESIZE), kNone, kNone},
    {SYM(TBM_SETLINESIZE), kNone, Int("size")},
    {SYM(TBM_GETLINESIZE), kNone, kNone},
    {SYM(TBM_GETTHUMBRECT), kNone, Hex("rect")},
    {SYM(TBM_GETCHANNELRECT), kNone, Hex("rect")},
    {SYM(TBM_SETTHUMBLENGTH), Int("length"), kNone},
    {SYM(TBM_GETTHUMBLENGTH), kNone, kNone},
    {SYM(TBM_SETTOOLTIPS), Hex("tooltips"), kNone},
    {SYM(TBM_GETTOOLTIPS), kNone, kNone},
    {SYM(TBM_SETTIPSIDE), EnumOf("side", kTipSides), kNone},
    {SYM(TBM_SETBUDDY), Bool("left"), Hex("buddy")},
    {SYM(TBM_GETBUDDY), Bool("left"), kNone},
};
// A new row has to go in at its place in the order, or the build stops here.
static_assert(IsInMessageOrder(kTrackbarMessages));

// These travel in the low word of the wParam of WM_HSCROLL and WM_VSCROLL, which is why they stand
// apart from the messages.
constexpr NamedValue kScrollCodes[] = {
    {SYM(TB_LINEUP)},     {SYM(TB_LINEDOWN)}, {SYM(TB_PAGEUP)}, {SYM(TB_PAGEDOWN)}, {SYM(TB_THUMBPOSITION)},
    {SYM(TB_THUMBTRACK)}, {SYM(TB_TOP)},      {SYM(TB_BOTTOM)}, {SYM(TB_ENDTRACK)},
};

// Sent by WM_NOTIFY, unlike the scroll codes above.
constexpr NamedValue kNotifyCodes[] = {{NOTIFY_SYM(TRBN_THUMBPOSCHANGING)}};

}  // namespace

const trace::ClassTrace kTrackbarTrace{
    .messages = kTrackbarMessages,
    .kin = &kCommonControlTrace,
    .notifyCodes = kNotifyCodes,
    .scrollCodes = kScrollCodes,
};

}  // namespace comctl
