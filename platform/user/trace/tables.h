// The vocabulary the message tables are written in: named values, the layout of each
// parameter, and the tables of messages below WM_USER.
#pragma once

#include <algorithm>
#include <span>
#include <string_view>

#include "wintypes.h"

// A table entry named by the platform's own macro, so that its number is written once, in the
// public header: {SYM(WM_SIZE), ...} for a message, {SYM(SIZE_MAXIMIZED)} for a value.
#define SYM(x) x, #x
// WM_NOTIFY codes are unsigned, counting down from zero; the trace reads them as the negative
// numbers they stand for.
#define NOTIFY_SYM(x) static_cast<int>(x), #x

namespace trace::detail {

struct NamedValue {
    long long value = 0;
    const char* name = nullptr;
};
using NameTable = std::span<const NamedValue>;

// How one parameter is shown.
enum class Kind : unsigned char {
    Raw,       // "wParam=0x.." or "lParam=0x..": what it means is not known here
    Unused,    // nothing; a value put there anyway is shown raw so it is not lost
    Ignored,   // never shown: an output buffer's address tells the reader nothing
    Int,       // signed 32-bit
    UInt,      // unsigned, full width
    Bool,      // 0 or 1
    Hex,       // handles, pointers, colours, masks
    HexIfSet,  // as Hex, but only when non-zero
    Text,      // const char* UTF-8, quoted
    Char,      // a code point
    Enum,      // one value of `names`, or the number
    Flags,     // bits of `names` joined by '|'
    Shorts,    // low and high signed 16-bit halves (`highName` null: only the low one)
    Words,     // low and high unsigned 16-bit halves
};

struct Field {
    Kind kind = Kind::Raw;
    const char* name = nullptr;
    const char* highName = nullptr;
    NameTable names{};
};

inline constexpr Field kNone{Kind::Unused};
inline constexpr Field kIgnored{Kind::Ignored};
constexpr Field Int(const char* name) { return {Kind::Int, name}; }
constexpr Field UInt(const char* name) { return {Kind::UInt, name}; }
constexpr Field Bool(const char* name) { return {Kind::Bool, name}; }
constexpr Field Hex(const char* name) { return {Kind::Hex, name}; }
constexpr Field HexIfSet(const char* name) { return {Kind::HexIfSet, name}; }
constexpr Field Text(const char* name) { return {Kind::Text, name}; }
constexpr Field Char(const char* name) { return {Kind::Char, name}; }
constexpr Field EnumOf(const char* name, NameTable names) { return {Kind::Enum, name, nullptr, names}; }
constexpr Field FlagsOf(const char* name, NameTable names) { return {Kind::Flags, name, nullptr, names}; }
constexpr Field Shorts(const char* low, const char* high = nullptr) { return {Kind::Shorts, low, high}; }
constexpr Field Words(const char* low, const char* high) { return {Kind::Words, low, high}; }

class ParamList;

// One message as the tracer saw it.
struct Call {
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    std::string_view className{};
    std::string_view senderClass{};
};

// Writes the parameters of a message whose layout the fields cannot express.
using Decoder = void (*)(ParamList& out, const Call& call);

struct MessageInfo {
    UINT msg = 0;
    const char* name = nullptr;
    Field wParam{};
    Field lParam{};
    Decoder decode = nullptr;
};
using MessageTable = std::span<const MessageInfo>;

// Tables are searched by halving, so they must stay in message order.
constexpr bool IsInMessageOrder(MessageTable table)
{
    return std::is_sorted(table.begin(), table.end(),
                          [](const MessageInfo& a, const MessageInfo& b) { return a.msg < b.msg; }) &&
           std::adjacent_find(table.begin(), table.end(), [](const MessageInfo& a, const MessageInfo& b) {
               return a.msg == b.msg;
           }) == table.end();
}

// The standard controls, whose notification codes the trace names itself.
enum class ControlClass : unsigned char {
    Unknown,
    Button,
    Edit,
    ListBox,
    ComboBox,
    ScrollBar,
    Static,
};

ControlClass ClassFromName(std::string_view className);

// Messages below WM_USER: the window messages, and the standard controls' messages, which the
// platform numbers apart from each other so they mean the same to every class.
MessageTable WindowMessages();
MessageTable StandardControlMessages();

const MessageInfo* FindIn(MessageTable table, UINT msg);
// What `msg` is when sent to a window of class `className`, or null when nobody names it: from
// WM_USER up, only the class's own trace (user/trace/class_trace.h) names it.
const MessageInfo* FindMessage(UINT msg, std::string_view className);

}  // namespace trace::detail
