// What the navigation keys ask of a control that moves along a row of values: a scroll bar, a
// trackbar, a list box. Left and Up step back, Right and Down forward, Page Up and Page Down go
// a page, Home and End to the ends; each control says how long a line and a page are.
// An open header (platform/open_headers.cmake): the layers above the standard controls include it.
#pragma once

#include "windows.h"

namespace user {

enum class KeyStep { None, LineBack, LineForward, PageBack, PageForward, First, Last };

KeyStep KeyStepOf(WPARAM key);

// The scroll code that reports `step` (SB_LINEUP to SB_BOTTOM, which the trackbar's TB_ codes
// share); SB_ENDSCROLL for none.
WORD ScrollCodeOf(KeyStep step);
// The step a scroll code from SB_LINEUP to SB_BOTTOM reports; None for any other code.
KeyStep StepOfScrollCode(WORD code);

struct StepSizes {
    long long line{1};
    long long page{1};
    long long first{0};
    long long last{0};
};

// Where `step` goes from `pos`. A line or a page may go past an end: the control holds it there.
long long StepTarget(KeyStep step, long long pos, const StepSizes& sizes);

}  // namespace user
