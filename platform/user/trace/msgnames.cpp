/*
 * Turns a message number and its two parameters into printable text by looking the number up in
 * sorted tables. Both entry points go through FindMessage, so a message's name and its parameters
 * come from the same entry. That entry's two Field descriptions then steer AddField, unless it has
 * a decoder, which replaces both. A number found in no table still yields text, with the raw
 * numbers in hex, and nothing is remembered between calls.
 */
#include "user/trace/msgnames.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "user/trace/class_trace.h"
#include "user/trace/format.h"
#include "user/trace/tables.h"
#include "winuser.h"

namespace trace {

namespace detail {

namespace {

// RegisterWindowMessage hands out numbers from here up, so an offset from WM_APP would mean
// nothing for them.
constexpr UINT kFirstRegisteredMessage = 0xC000;

// Most counts, indexes and positions are ints that travel widened; reading the low 32 bits
// signed shows -1 as -1 whether it was widened from an int or an unsigned.
long long LowInt(ULONG_PTR value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

// Raw and Unused print under rawName, the caller's label, since such a field has no name of its
// own; the kinds that interpret the value print under field.name.
void AddField(ParamList& out, const Field& field, ULONG_PTR value, std::string_view rawName)
{
    switch (field.kind) {
    case Kind::Raw:
        out.AddHex(rawName, value);
        break;
    case Kind::Unused:
        if (value != 0)
            out.AddHex(rawName, value);
        break;
    case Kind::Ignored:
        break;
    case Kind::Int:
        out.AddInt(field.name, LowInt(value));
        break;
    case Kind::UInt:
        out.AddUInt(field.name, value);
        break;
    case Kind::Bool:
        out.AddInt(field.name, value != 0);
        break;
    case Kind::Hex:
        out.AddHex(field.name, value);
        break;
    case Kind::HexIfSet:
        if (value != 0)
            out.AddHex(field.name, value);
        break;
    case Kind::Text:
        out.Add(field.name, QuotedText(reinterpret_cast<const char*>(value)));
        break;
    case Kind::Char:
        out.Add(field.name, CharText(value));
        break;
    case Kind::Enum:
        out.Add(field.name, EnumText(field.names, LowInt(value)));
        break;
    case Kind::Flags:
        out.Add(field.name, FlagsText(field.names, value));
        break;
    case Kind::Shorts:
        // The SHORT cast keeps the sign: a low half of 0xFFFF is shown as -1, while Words shows it
        // as 65535.
        out.AddInt(field.name, static_cast<SHORT>(LOWORD(value)));
        if (field.highName != nullptr)
            out.AddInt(field.highName, static_cast<SHORT>(HIWORD(value)));
        break;
    case Kind::Words:
        out.AddUInt(field.name, LOWORD(value));
        out.AddUInt(field.highName, HIWORD(value));
        break;
    }
}

}  // namespace

// The table must be sorted by msg. lower_bound stops at the first entry not below msg, which may
// be a larger number or the end, hence the second test. The result points into the table.
const MessageInfo* FindIn(MessageTable table, UINT msg)
{
    auto it = std::lower_bound(table.begin(), table.end(), msg,
                               [](const MessageInfo& entry, UINT wanted) { return entry.msg < wanted; });
    return it != table.end() && it->msg == msg ? &*it : nullptr;
}

const MessageInfo* FindMessage(UINT msg, std::string_view className)
{
    // Below WM_USER the class name plays no part, and the window messages are tried before the
    // controls' own.
    if (msg < WM_USER) {
        if (const MessageInfo* info = FindIn(WindowMessages(), msg))
            return info;
        return FindIn(StandardControlMessages(), msg);
    }
    // Starts at the class's own trace and follows kin; the first table that lists the number wins.
    for (const ClassTrace* trace = FindClassTrace(className); trace != nullptr; trace = trace->kin) {
        if (const MessageInfo* info = FindIn(trace->messages, msg))
            return info;
    }
    return nullptr;
}

}  // namespace detail

std::string MessageName(UINT msg, std::string_view className)
{
    using namespace detail;
    if (const MessageInfo* info = FindMessage(msg, className))
        return info->name;
    // With WM_USER at 0x0400, 0x0405 becomes WM_USER+0x0005; an unnamed number below WM_USER is
    // printed plain.
    char buffer[32];
    if (msg >= WM_USER && msg < WM_APP)
        std::snprintf(buffer, sizeof buffer, "WM_USER+0x%04X", msg - WM_USER);
    else if (msg >= WM_APP && msg < kFirstRegisteredMessage)
        std::snprintf(buffer, sizeof buffer, "WM_APP+0x%04X", msg - WM_APP);
    else
        std::snprintf(buffer, sizeof buffer, "0x%04X", msg);
    return buffer;
}

std::string DescribeParams(UINT msg, WPARAM wParam, LPARAM lParam, std::string_view className,
                           std::string_view senderClass)
{
    using namespace detail;
    ParamList out;
    const MessageInfo* info = FindMessage(msg, className);
    auto lParamBits = static_cast<ULONG_PTR>(lParam);
    if (info == nullptr) {
        out.AddHex("wParam", wParam);
        out.AddHex("lParam", lParamBits);
    } else if (info->decode != nullptr) {
        info->decode(out, Call{msg, wParam, lParam, className, senderClass});
    } else {
        AddField(out, info->wParam, wParam, "wParam");
        AddField(out, info->lParam, lParamBits, "lParam");
    }
    return out.Take();
}

}  // namespace trace
