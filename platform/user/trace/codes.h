// Named values that messages carry in their parameters: keys, hit-test codes, flags, and the
// notification codes the standard controls send to their parents.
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
// WM_COMMAND notification codes of the control class that sends them (empty when unknown).
NameTable CommandCodes(ControlClass sender);
// The scroll codes of WM_HSCROLL and WM_VSCROLL from a scroll bar, worded for the direction.
NameTable ScrollCodes(bool vertical);

}  // namespace trace::detail
