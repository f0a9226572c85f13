// Named values that messages carry in their parameters: keys, hit-test codes, flags, and the
// notification codes controls send to their parents.
#pragma once

#include <string>

#include "user/trace/tables.h"

namespace trace::detail {

// "VK_LEFT", "'A'" for letters and digits, or the number in hex.
std::string VirtualKeyText(unsigned long long vk);

NameTable HitTestCodes();
NameTable MouseKeyFlags();
NameTable WindowPosFlags();
NameTable SysCommands();
NameTable MenuFlags();
NameTable ActivateStates();
NameTable StyleIndexes();
// WM_NOTIFY codes; the ranges of the common controls do not overlap, so one table serves all.
NameTable NotifyCodes();
// WM_COMMAND notification codes of the control class that sends them (empty when unknown).
NameTable CommandCodes(ControlClass sender);
// The scroll codes of WM_HSCROLL and WM_VSCROLL, worded for the direction, or the trackbar's.
NameTable ScrollCodes(bool vertical, bool fromTrackbar);

}  // namespace trace::detail
