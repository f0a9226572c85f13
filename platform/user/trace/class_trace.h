// What the trace knows of a class registered above it. The trace itself names the window
// messages, the standard controls' (numbered below WM_USER apart from them, so they mean the
// same to every class) and the header every notification begins with; what a class means from
// WM_USER up, and what its notifications carry past the header, the class says in a ClassTrace
// that it hands over with its registration row (user::ClassRow::trace). The trace finds it by
// the class name of the window a message goes to, and, for a notification, of the control that
// sent it.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "user/trace/format.h"
#include "user/trace/tables.h"
#include "winuser.h"

namespace trace {

// Writes the fields a notification carries after its header, for the codes it reads.
using NotifyDecoder = void (*)(detail::ParamList& out, const NMHDR& header);

struct ClassTrace {
    // Its own messages, from WM_USER up, in message order.
    detail::MessageTable messages{};
    // What it shares with the classes of its family, looked in after its own: the messages they
    // all answer and the notification codes any of them may send.
    const ClassTrace* kin = nullptr;
    // The WM_NOTIFY codes it sends. A class's own are numbered apart from every other class's,
    // so they are named, and read by that class's `notify`, whoever sends them; a code its family
    // shares is read by the `notify` of the control that sent it.
    detail::NameTable notifyCodes{};
    NotifyDecoder notify = nullptr;
    // The codes of the WM_HSCROLL and WM_VSCROLL it sends, when they are not a scroll bar's; its
    // position then reads signed, as a range that may go below zero.
    detail::NameTable scrollCodes{};
};

// Hands `trace` over for the windows of class `className` (compared without regard to case),
// in place of any the name had. The description is kept by address for the rest of the process,
// across starts of the window system, so it is constant data of the class's own.
void AddClassTrace(std::string_view className, const ClassTrace& trace);

namespace detail {

struct ClassEntry {
    std::string name;
    const ClassTrace* trace = nullptr;
};

// Every description handed over, one for each class name.
std::span<const ClassEntry> ClassTraces();
// The description of `className`, or null when none was handed over.
const ClassTrace* FindClassTrace(std::string_view className);

// How a WM_HSCROLL or WM_VSCROLL from a control of `senderClass` reads: by the control's own
// codes with a signed position when its description has them, else as a scroll bar's.
struct ScrollReading {
    NameTable codes{};
    bool signedPos = false;
};
ScrollReading ScrollReadingOf(std::string_view senderClass, bool vertical);

// The name of a WM_NOTIFY code, whichever class sent it, or null. `owner` is set to the class
// whose own code it is, or null for a code a family shares (or nobody names).
const char* FindNotifyCode(long long code, const ClassTrace** owner = nullptr);

}  // namespace detail

}  // namespace trace
