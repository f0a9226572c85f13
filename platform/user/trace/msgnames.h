// Names and decoded parameters of window messages, for the message trace. Pure functions of
// their arguments: they know nothing of live windows, so the caller supplies the class names.
#pragma once

#include <string>
#include <string_view>

#include "wintypes.h"

namespace trace {

// The message's symbolic name. Numbers from WM_USER up mean different things to different
// classes, so `className` (of the receiving window, compared without regard to case) picks
// the control's own message set. Numbers nobody names come back as "WM_USER+0x0005",
// "WM_APP+0x0001" or "0xC123".
std::string MessageName(UINT msg, std::string_view className);

// The parameters as space-separated "name=value" pairs on one printable line, or "" for a
// message that carries none. `className` is the receiver's class; `senderClass` is the class
// of the control that sent a notification (WM_COMMAND, WM_HSCROLL, WM_NOTIFY...), which is
// what gives the notification code its name. Pointers in lParam are read only when non-null
// and only for the messages whose lParam is always a pointer of a known kind.
std::string DescribeParams(UINT msg, WPARAM wParam, LPARAM lParam, std::string_view className,
                           std::string_view senderClass = "");

}  // namespace trace
