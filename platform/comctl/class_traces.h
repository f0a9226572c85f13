// What the common controls tell the message trace: each class's messages from WM_USER up and
// what its notifications carry, handed over with the class's row (init.cpp), built from the
// public header's macros.
#pragma once

#include <string>

#include "user/trace/class_trace.h"

namespace comctl {

// What every common control shares: the CCM_ messages and the NM_ notification codes.
extern const trace::ClassTrace kCommonControlTrace;

extern const trace::ClassTrace kTrackbarTrace;
extern const trace::ClassTrace kProgressTrace;
extern const trace::ClassTrace kUpDownTrace;
extern const trace::ClassTrace kListViewTrace;
extern const trace::ClassTrace kHeaderTrace;
extern const trace::ClassTrace kTreeViewTrace;

// An item's text as a common control's caller gives it: quoted, or LPSTR_TEXTCALLBACK when the
// control is to ask for it.
std::string ItemTextOf(const char* text);

// Hands every common control's description to the trace, under its class name, whether or not
// the class is registered.
void AddClassTraces();

}  // namespace comctl
