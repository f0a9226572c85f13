/*
 * Maps navigation keys to steps, and steps to scroll codes or target positions, without keeping
 * any state; a control passes what KeyStepOf returns to either of the other two functions.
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
        // Other keys give None, which callers can test to leave the key alone.
        return KeyStep::None;
    }
}

WORD ScrollCodeOf(KeyStep step)
{
    switch (step) {
    case KeyStep::LineBack:
        return SB_LINEUP;
    case KeyStep::LineForward:
        return SB_LINEDOWN;
    case KeyStep::PageBack:
        return SB_PAGEUP;
    case KeyStep::PageForward:
        return SB_PAGEDOWN;
    case KeyStep::First:
        return SB_TOP;
    case KeyStep::Last:
        return SB_BOTTOM;
    case KeyStep::None:
        break;
    }
    return SB_ENDSCROLL;
}

long long StepTarget(KeyStep step, long long pos, const StepSizes& sizes)
{
    switch (step) {
    case KeyStep::LineBack:
        // No clamping here: from position 3 a page of 10 back gives -7, and the caller has to
        // bring that into its range.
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
    case KeyStep::None:
        break;
    }
    return pos;
}

}  // namespace user
