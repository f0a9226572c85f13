/*
 * Turns navigation keys and scroll codes into one set of steps, and a step into a new position. A
 * control maps its input with KeyStepOf or StepOfScrollCode and passes the step to StepTarget with
 * its own sizes. Nothing here keeps state or limits the result.
 */
#include "user/controls/key_steps.h"

namespace user {

KeyStep KeyStepOf(WPARAM key)
{
    switch (key) {
    case VK_LEFT:
    case VK_UP:
        return KeyStep::LineBack;
    case VK_RIGHT:
    case VK_DOWN:
        return KeyStep::LineForward;
    case VK_PRIOR:
        return KeyStep::PageBack;
    case VK_NEXT:
        return KeyStep::PageForward;
    case VK_HOME:
        return KeyStep::First;
    case VK_END:
        return KeyStep::Last;
    default:
        return KeyStep::None;
    }
}

namespace {

// Each step and the scroll code that reports it.
constexpr struct {
    KeyStep step;
    WORD code;
} kScrollCodes[] = {
    {KeyStep::LineBack, SB_LINEUP},     {KeyStep::LineForward, SB_LINEDOWN}, {KeyStep::PageBack, SB_PAGEUP},
    {KeyStep::PageForward, SB_PAGEDOWN}, {KeyStep::First, SB_TOP},           {KeyStep::Last, SB_BOTTOM},
};

}  // namespace

// Both conversions read the same table, so a step turned into a code comes back as the same step.
WORD ScrollCodeOf(KeyStep step)
{
    for (const auto& row : kScrollCodes)
        if (row.step == step)
            return row.code;
    return SB_ENDSCROLL;
}

KeyStep StepOfScrollCode(WORD code)
{
    for (const auto& row : kScrollCodes)
        if (row.code == code)
            return row.step;
    return KeyStep::None;
}

// From 95 a page of 10 gives 105 even when the last value is 100, so the caller clamps.
long long StepTarget(KeyStep step, long long pos, const StepSizes& sizes)
{
    switch (step) {
    case KeyStep::LineBack:
        return pos - sizes.line;
    case KeyStep::LineForward:
        return pos + sizes.line;
    case KeyStep::PageBack:
        return pos - sizes.page;
    case KeyStep::PageForward:
        return pos + sizes.page;
    case KeyStep::First:
        return sizes.first;
    case KeyStep::Last:
        return sizes.last;
    // No step leaves the position as it was.
    case KeyStep::None:
        break;
    }
    return pos;
}

}  // namespace user
