// What the scroll code of a WM_HSCROLL or WM_VSCROLL asks of a control that scrolls itself: a
// step as the navigation keys take it (key_steps.h), or the thumb dragged or dropped.
// An open header (platform/open_headers.cmake): the layers above the standard controls include it.
#pragma once

#include <optional>

#include "user/controls/key_steps.h"
#include "windows.h"

namespace user {

// Where `code` moves the position `pos`: SB_LINEUP to SB_BOTTOM as StepTarget steps, and
// SB_THUMBTRACK and SB_THUMBPOSITION to `track`, the thumb's full position (the message holds
// only 16 bits of it). None for a code that moves nothing, SB_ENDSCROLL among them, and for
// the thumb without a track position.
std::optional<long long> ScrollTarget(WORD code, long long pos, const StepSizes& sizes,
                                      std::optional<long long> track);

}  // namespace user
