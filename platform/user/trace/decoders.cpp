/*
 * Turns the wParam and lParam of a window message into name=value pairs appended to a ParamList. A
 * decoder splits packed words or follows lParam to a structure, looks values up in the tables of
 * codes.h through EnumText and FlagsText, and appends the pairs in the order they will be read.
 * Structure pointers are tested for null but otherwise followed as they stand, so a decoder must
 * run while the message's pointers still hold. No state is kept here between calls; for controls,
 * the sender's class in the Call picks the tables.
 */
#include "user/trace/decoders.h"

#include <cstdio>

#include "user/trace/class_trace.h"
#include "user/trace/codes.h"
#include "user/trace/msgnames.h"
#include "winuser.h"

namespace trace::detail {

namespace {

// These are 64-bit values on purpose: bit 31 as a plain int would be negative, widen to
// 0xffffffff80000000 in FlagsText, and match no key message.
constexpr NamedValue kKeyFlags[] = {
    {1LL << 24, "extended"},
    {1LL << 29, "alt"},
    {1LL << 30, "previous-down"},
    {1LL << 31, "up"},
};

constexpr WORD kMenuClosed = 0xFFFF;  // WM_MENUSELECT flags when the menu goes away

template <typename T>
const T* PointerIn(LPARAM lParam)
{
    return reinterpret_cast<const T*>(lParam);
}

std::string SizeText(const POINT& p) { return Decimal(p.x) + "x" + Decimal(p.y); }

// CW_USEDEFAULT is the lowest 32-bit integer, so as a plain number it would read like a broken
// coordinate.
std::string CoordinateText(int value) { return value == CW_USEDEFAULT ? "CW_USEDEFAULT" : Decimal(value); }

// The halves are taken as signed 16-bit values, since points left of or above the primary monitor
// are negative: a low word of 0xFFFF gives x=-1, not 65535.
void AddPoint(ParamList& out, LPARAM lParam)
{
    out.AddInt("x", GET_X_LPARAM(lParam));
    out.AddInt("y", GET_Y_LPARAM(lParam));
}

// Splits the lParam layout shared by key and character messages: repeat count in bits 0-15, scan
// code in 16-23, flags above. 0xC14B0001 becomes repeat=1 scan=0x4b
// flags=extended|previous-down|up.
void AddKeyData(ParamList& out, LPARAM lParam)
{
    auto data = static_cast<DWORD>(lParam);
    out.AddUInt("repeat", LOWORD(data));
    char scan[8];
    std::snprintf(scan, sizeof scan, "0x%02x", (data >> 16) & 0xFF);
    out.Add("scan", scan);
    // The mask keeps the repeat count and scan code out of the flags; FlagsText would otherwise
    // append them as leftover hex.
    out.Add("flags", FlagsText(kKeyFlags, data & 0xFF000000u));
}

}  // namespace

std::string RectText(const RECT& r)
{
    return "(" + Decimal(r.left) + "," + Decimal(r.top) + ")-(" + Decimal(r.right) + "," + Decimal(r.bottom) + ")";
}

std::string PointText(const POINT& p) { return Decimal(p.x) + "," + Decimal(p.y); }

void DecodeCreate(ParamList& out, const Call& call)
{
    const auto* cs = PointerIn<CREATESTRUCTA>(call.lParam);
    if (cs == nullptr) {
        out.Add("createstruct", "null");
        return;
    }
    // Both strings may be small integers in place of pointers, a class atom for instance, so they
    // must not be read as text before TextOrAtom has checked.
    out.Add("class", TextOrAtom(cs->lpszClass));
    out.Add("text", TextOrAtom(cs->lpszName));
    // The style field is signed. Going through DWORD stops WS_POPUP, the top bit, from being
    // sign-extended into eight leading f digits.
    out.AddHex("style", static_cast<DWORD>(cs->style));
    if (cs->dwExStyle != 0)
        out.AddHex("exstyle", cs->dwExStyle);
    out.Add("x", CoordinateText(cs->x));
    out.Add("y", CoordinateText(cs->y));
    out.Add("cx", CoordinateText(cs->cx));
    out.Add("cy", CoordinateText(cs->cy));
}

void DecodeActivate(ParamList& out, const Call& call)
{
    out.Add("state", EnumText(ActivateStates(), LOWORD(call.wParam)));
    out.AddInt("minimized", HIWORD(call.wParam) != 0);
    out.AddHex("other", static_cast<ULONG_PTR>(call.lParam));
}

void DecodeSetCursor(ParamList& out, const Call& call)
{
    // WM_MOUSEACTIVATE names the top-level window being activated; WM_SETCURSOR the one under
    // the mouse.
    out.AddHex(call.msg == WM_MOUSEACTIVATE ? "top" : "hwnd", call.wParam);
    // Hit-test codes can be negative: 0xFFFF has to become -1 to be found as HTTRANSPARENT, hence
    // the signed cast.
    out.Add("hit", EnumText(HitTestCodes(), static_cast<SHORT>(LOWORD(call.lParam))));
    out.Add("mouse", MessageName(HIWORD(call.lParam), ""));
}

void DecodeMinMaxInfo(ParamList& out, const Call& call)
{
    const auto* info = PointerIn<MINMAXINFO>(call.lParam);
    if (info == nullptr) {
        out.Add("minmaxinfo", "null");
        return;
    }
    out.Add("maxsize", SizeText(info->ptMaxSize));
    out.Add("maxpos", PointText(info->ptMaxPosition));
    out.Add("mintrack", SizeText(info->ptMinTrackSize));
    out.Add("maxtrack", SizeText(info->ptMaxTrackSize));
}

void DecodeNextDialogControl(ParamList& out, const Call& call)
{
    // The low word of lParam tells how to read wParam: nonzero makes it the handle of the control
    // to focus, zero makes it a direction.
    if (LOWORD(call.lParam) != 0)
        out.AddHex("control", call.wParam);
    else
        out.Add("direction", call.wParam == 0 ? "next" : "previous");
}

void DecodeWindowPos(ParamList& out, const Call& call)
{
    const auto* pos = PointerIn<WINDOWPOS>(call.lParam);
    if (pos == nullptr) {
        out.Add("windowpos", "null");
        return;
    }
    out.AddInt("x", pos->x);
    out.AddInt("y", pos->y);
    out.AddInt("cx", pos->cx);
    out.AddInt("cy", pos->cy);
    out.Add("flags", FlagsText(WindowPosFlags(), pos->flags));
}

void DecodeNotify(ParamList& out, const Call& call)
{
    const auto* header = PointerIn<NMHDR>(call.lParam);
    if (header == nullptr) {
        out.AddUInt("id", call.wParam);
        out.Add("nmhdr", "null");
        return;
    }
    // Codes count down from zero: they read as the negative numbers they stand for.
    auto code = static_cast<int>(header->code);
    const ClassTrace* owner = nullptr;
    const char* name = FindNotifyCode(code, &owner);
    out.AddUInt("id", header->idFrom);
    out.Add("code", name != nullptr ? std::string(name) : Decimal(code));
    out.AddHandle("from", header->hwndFrom);
    // A class's own code is read by that class, whoever sent it; one its family shares, by the
    // control that sent it.
    const ClassTrace* reader = owner != nullptr ? owner : FindClassTrace(call.senderClass);
    // The header's pairs are already written, so a class with no notify reader still leaves id,
    // code and from in the line.
    if (reader != nullptr && reader->notify != nullptr)
        reader->notify(out, *header);
}

void DecodeStyleChange(ParamList& out, const Call& call)
{
    // The indexes are negative (GWL_STYLE is -16). Narrowing to int gives the same number whether
    // or not the caller sign-extended it to 64 bits.
    out.Add("which", EnumText(StyleIndexes(), static_cast<int>(call.wParam)));
    const auto* styles = PointerIn<STYLESTRUCT>(call.lParam);
    if (styles == nullptr) {
        out.Add("stylestruct", "null");
        return;
    }
    out.AddHex("old", styles->styleOld);
    out.AddHex("new", styles->styleNew);
}

// The type behind lParam depends on wParam: an NCCALCSIZE_PARAMS when it is nonzero, whose first
// rectangle is the proposed one, else a bare RECT. A null pointer of either type leaves rect null
// and is written so.
void DecodeNcCalcSize(ParamList& out, const Call& call)
{
    bool valid = call.wParam != 0;
    out.AddInt("valid", valid);
    const RECT* rect = nullptr;
    if (valid) {
        if (const auto* params = PointerIn<NCCALCSIZE_PARAMS>(call.lParam))
            rect = &params->rgrc[0];
    } else {
        rect = PointerIn<RECT>(call.lParam);
    }
    out.Add("rect", rect ? RectText(*rect) : "null");
}

void DecodeGetDialogCode(ParamList& out, const Call& call)
{
    // A plain query carries no key and no message, so it adds no pairs at all.
    if (call.wParam == 0 && call.lParam == 0)
        return;
    out.Add("vk", VirtualKeyText(call.wParam));
    if (const auto* msg = PointerIn<MSG>(call.lParam))
        out.Add("msg", MessageName(msg->message, ""));
}

void DecodeNcMouse(ParamList& out, const Call& call)
{
    out.Add("hit", EnumText(HitTestCodes(), static_cast<SHORT>(LOWORD(call.wParam))));
    AddPoint(out, call.lParam);
    if (HIWORD(call.wParam) != 0)
        out.AddUInt("button", HIWORD(call.wParam));
}

void DecodeKey(ParamList& out, const Call& call)
{
    out.Add("vk", VirtualKeyText(call.wParam));
    AddKeyData(out, call.lParam);
}

void DecodeChar(ParamList& out, const Call& call)
{
    if (call.msg == WM_UNICHAR && call.wParam == UNICODE_NOCHAR)
        out.Add("char", "UNICODE_NOCHAR");
    else
        out.Add("char", CharText(call.wParam));
    AddKeyData(out, call.lParam);
}

void DecodeCommand(ParamList& out, const Call& call)
{
    WORD code = HIWORD(call.wParam);
    out.AddUInt("id", LOWORD(call.wParam));
    // Without a control handle, 0 and 1 tell a menu from an accelerator. With one, the same
    // numbers are the control's own codes, so lParam must be tested too.
    if (call.lParam == 0 && code <= 1) {
        out.Add("source", code == 0 ? "menu" : "accelerator");
        return;
    }
    // NotificationCode in filter.cpp looks the code up in the same table with the same signed
    // cast. Keep the two alike, or a filter would match names the trace does not print.
    out.Add("code", EnumText(CommandCodes(ClassFromName(call.senderClass)), static_cast<SHORT>(code)));
    out.AddHex("from", static_cast<ULONG_PTR>(call.lParam));
}

void DecodeSysCommand(ParamList& out, const Call& call)
{
    // Below SC_SIZE the command is an item the program added to the system menu; above it the
    // low four bits are the system's own and not part of the command.
    if (call.wParam < SC_SIZE) {
        out.AddUInt("cmd", call.wParam);
        return;
    }
    unsigned long long command = call.wParam & ~0xFULL;
    const char* name = FindName(SysCommands(), static_cast<long long>(command));
    // 0xF012 is looked up as 0xF010, the value of SC_MOVE. When no name is found the whole wParam
    // is written, low bits included.
    out.Add("cmd", name ? std::string(name) : Hex(call.wParam));
    if (call.lParam == 0)
        return;
    // A menu opened from the keyboard passes the character typed in lParam; for other commands it
    // is read as a mouse position.
    if (command == SC_KEYMENU)
        out.Add("key", CharText(static_cast<ULONG_PTR>(call.lParam)));
    else
        AddPoint(out, call.lParam);
}

void DecodeScroll(ParamList& out, const Call& call)
{
    const ScrollReading reading = ScrollReadingOf(call.senderClass, call.msg == WM_VSCROLL);
    out.Add("code", EnumText(reading.codes, LOWORD(call.wParam)));
    // A control with codes of its own (a trackbar) has a range that may go below zero, a scroll
    // bar's may pass 32767: each is read the way its own programs read it.
    WORD pos = HIWORD(call.wParam);
    // A high word of 0xFFF6 reads as -10 when signed and as 65526 when not.
    if (reading.signedPos)
        out.AddInt("pos", static_cast<SHORT>(pos));
    else
        out.AddUInt("pos", pos);
    out.AddHex("from", static_cast<ULONG_PTR>(call.lParam));
}

void DecodeMenuSelect(ParamList& out, const Call& call)
{
    WORD flags = HIWORD(call.wParam);
    // Both tests are needed: all flag bits set together with a real menu handle is decoded as an
    // ordinary selection.
    if (flags == kMenuClosed && call.lParam == 0) {
        out.Add("closed", "1");
        return;
    }
    out.AddUInt("item", LOWORD(call.wParam));
    out.Add("flags", FlagsText(MenuFlags(), flags));
    out.AddHex("menu", static_cast<ULONG_PTR>(call.lParam));
}

void DecodeMenuChar(ParamList& out, const Call& call)
{
    out.Add("char", CharText(LOWORD(call.wParam)));
    out.Add("flags", FlagsText(MenuFlags(), HIWORD(call.wParam)));
    out.AddHex("menu", static_cast<ULONG_PTR>(call.lParam));
}

void DecodeMouse(ParamList& out, const Call& call)
{
    AddPoint(out, call.lParam);
    // GET_KEYSTATE_WPARAM takes the low word alone, so an X button number in the high word does
    // not show up among the keys.
    out.Add("keys", FlagsText(MouseKeyFlags(), GET_KEYSTATE_WPARAM(call.wParam)));
    if (HIWORD(call.wParam) != 0)
        out.AddUInt("button", HIWORD(call.wParam));
}

void DecodeMouseWheel(ParamList& out, const Call& call)
{
    // The delta is signed: one notch toward the user arrives as 0xFF88 and reads -120.
    out.AddInt("delta", GET_WHEEL_DELTA_WPARAM(call.wParam));
    out.Add("keys", FlagsText(MouseKeyFlags(), GET_KEYSTATE_WPARAM(call.wParam)));
    AddPoint(out, call.lParam);
}

void DecodeParentNotify(ParamList& out, const Call& call)
{
    UINT event = LOWORD(call.wParam);
    out.Add("event", MessageName(event, ""));
    if (event == WM_CREATE || event == WM_DESTROY) {
        out.AddHex("child", static_cast<ULONG_PTR>(call.lParam));
        out.AddUInt("id", HIWORD(call.wParam));
        return;
    }
    // For a button going down the child is not named: lParam is where, in the parent.
    AddPoint(out, call.lParam);
    if (HIWORD(call.wParam) != 0)
        out.AddUInt("button", HIWORD(call.wParam));
}

}  // namespace trace::detail
