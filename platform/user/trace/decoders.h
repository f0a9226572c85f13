// Parameter decoders for the window messages whose parameters pack several values, point to
// structures, or take their meaning from the control that sent them.
#pragma once

#include <string>

#include "user/trace/format.h"
#include "user/trace/tables.h"
#include "winuser.h"

namespace trace::detail {

// Writes corners, not a size: a 100 by 50 rectangle at 10,20 reads (10,20)-(110,70).
std::string RectText(const RECT& r);
std::string PointText(const POINT& p);

void DecodeCreate(ParamList& out, const Call& call);
void DecodeActivate(ParamList& out, const Call& call);
// Serves WM_MOUSEACTIVATE as well, whose lParam has the same layout; call.msg decides the name of
// the first pair.
void DecodeSetCursor(ParamList& out, const Call& call);
void DecodeMinMaxInfo(ParamList& out, const Call& call);
void DecodeNextDialogControl(ParamList& out, const Call& call);
void DecodeWindowPos(ParamList& out, const Call& call);
void DecodeNotify(ParamList& out, const Call& call);
void DecodeStyleChange(ParamList& out, const Call& call);
void DecodeNcCalcSize(ParamList& out, const Call& call);
void DecodeGetDialogCode(ParamList& out, const Call& call);
void DecodeNcMouse(ParamList& out, const Call& call);
void DecodeKey(ParamList& out, const Call& call);
void DecodeChar(ParamList& out, const Call& call);
// The meaning of a control's code depends on call.senderClass, here and in DecodeScroll;
// DecodeNotify uses it when the code has no owner. An unknown class leaves a command code as a
// number.
void DecodeCommand(ParamList& out, const Call& call);
void DecodeSysCommand(ParamList& out, const Call& call);
void DecodeScroll(ParamList& out, const Call& call);
void DecodeMenuSelect(ParamList& out, const Call& call);
void DecodeMenuChar(ParamList& out, const Call& call);
void DecodeMouse(ParamList& out, const Call& call);
void DecodeMouseWheel(ParamList& out, const Call& call);
void DecodeParentNotify(ParamList& out, const Call& call);

}  // namespace trace::detail
