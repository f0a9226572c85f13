// Parameter decoders for the window messages whose parameters pack several values, point to
// structures, or take their meaning from the control that sent them.
#pragma once

#include <string>

#include "user/trace/format.h"
#include "user/trace/tables.h"
#include "winuser.h"

struct NMHDR;

namespace trace::detail {

std::string RectText(const RECT& r);
std::string PointText(const POINT& p);
// An item's text as a common control's caller gives it: quoted, or LPSTR_TEXTCALLBACK when the
// control is to ask for it.
std::string ItemTextOf(const char* text);

void DecodeCreate(ParamList& out, const Call& call);
void DecodeActivate(ParamList& out, const Call& call);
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
void DecodeCommand(ParamList& out, const Call& call);
void DecodeSysCommand(ParamList& out, const Call& call);
void DecodeScroll(ParamList& out, const Call& call);
void DecodeMenuSelect(ParamList& out, const Call& call);
void DecodeMenuChar(ParamList& out, const Call& call);
void DecodeMouse(ParamList& out, const Call& call);
void DecodeMouseWheel(ParamList& out, const Call& call);
void DecodeParentNotify(ParamList& out, const Call& call);

// The fields a notification carries after its header, by its code (gauges_controls.cpp).
void DecodeUpDownNotify(ParamList& out, const NMHDR& header);
// The tree view's structures (tree_view.cpp).
void DecodeTreeInsert(ParamList& out, const Call& call);
void DecodeTreeItem(ParamList& out, const Call& call);
// The fields after the header of a tree view notification; false for a code of another control.
bool DecodeTreeNotification(ParamList& out, const NMHDR& header);
// The fields after the header of a list view or header notification; NM_CLICK and its kin only
// when `sender` is a list view. False for a code of another control.
bool DecodeListViewNotification(ParamList& out, const NMHDR& header, ControlClass sender);

}  // namespace trace::detail
