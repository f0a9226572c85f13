/*
 * Parses the comma-separated filter text into terms and tests traced messages against them. Parse
 * checks names and prefixes against the tables the trace takes its names from, so a misspelled
 * term is reported and not left to match nothing. NotificationCode names the code a message
 * carries; the caller puts that name into the TracedMessage it hands to Keeps. Terms are
 * alternatives, so one match is enough to keep a line.
 */
#include "user/trace/filter.h"

#include <charconv>
#include <strings.h>

#include "user/trace/class_trace.h"
#include "user/trace/codes.h"
#include "user/trace/format.h"
#include "user/trace/tables.h"
#include "winuser.h"

namespace trace {

namespace {

using detail::ControlClass;
using detail::NameTable;

// The result is a view into the caller's text, so it lasts no longer than that text. Blank input
// gives an empty view.
std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The sizes are compared first, and the length is passed on because a string_view need not end in
// a null character.
bool EqualNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Whether `visit` holds for any name the trace can write for a message or a code.
template <typename Visit>
bool AnyKnownName(Visit visit)
{
    auto inMessages = [&](detail::MessageTable table) {
        for (const detail::MessageInfo& info : table) {
            if (visit(std::string_view{info.name}))
                return true;
        }
        return false;
    };
    auto inNames = [&](NameTable table) {
        for (const detail::NamedValue& value : table) {
            if (visit(std::string_view{value.name}))
                return true;
        }
        return false;
    };
    if (inMessages(detail::WindowMessages()) || inMessages(detail::StandardControlMessages()))
        return true;
    // Counts from zero up to Static, so Static must stay the last ControlClass; codes of a class
    // added after it would be rejected as unknown.
    for (int c = 0; c <= static_cast<int>(ControlClass::Static); ++c) {
        if (inNames(detail::CommandCodes(static_cast<ControlClass>(c))))
            return true;
    }
    for (const detail::ClassEntry& entry : detail::ClassTraces()) {
        // Classes that share codes are chained through kin; the walk relies on the chain ending in
        // null.
        for (const ClassTrace* trace = entry.trace; trace != nullptr; trace = trace->kin) {
            if (inMessages(trace->messages) || inNames(trace->notifyCodes) || inNames(trace->scrollCodes))
                return true;
        }
    }
    return inNames(detail::ScrollCodes(false)) || inNames(detail::ScrollCodes(true));
}

// The names MessageName gives numbers nobody names: "WM_USER+0x0005", "WM_APP+0x0001", "0xC123".
bool IsNumberName(std::string_view name)
{
    // Such names stand in no table, so without this test Parse would reject them. A bare head such
    // as "0x" fails on its size.
    for (std::string_view head : {"WM_USER+0x", "WM_APP+0x", "0x"}) {
        if (name.starts_with(head) && name.size() > head.size() &&
            name.substr(head.size()).find_first_not_of("0123456789ABCDEF") == std::string_view::npos)
            return true;
    }
    return false;
}

// Works one way only: a term that ends in A does not match the name without it. Case counts here,
// unlike in class names.
bool NameMatches(std::string_view term, std::string_view name)
{
    return name == term || (name.size() == term.size() + 1 && name.starts_with(term) && name.back() == 'A');
}

}  // namespace

std::string_view NotificationCode(UINT msg, WPARAM wParam, LPARAM lParam, std::string_view senderClass)
{
    const char* name = nullptr;
    switch (msg) {
    case WM_NOTIFY:
        if (lParam != 0)
            name = detail::FindNotifyCode(static_cast<int>(reinterpret_cast<const NMHDR*>(lParam)->code));
        break;
    case WM_COMMAND:
        // A null lParam means a menu or an accelerator. Its 0 or 1 is no control's code, though 0
        // is also the value of BN_CLICKED.
        if (lParam != 0)
            name = detail::FindName(detail::CommandCodes(detail::ClassFromName(senderClass)),
                                    static_cast<SHORT>(HIWORD(wParam)));
        break;
    case WM_HSCROLL:
    case WM_VSCROLL:
        name = detail::FindName(detail::ScrollReadingOf(senderClass, msg == WM_VSCROLL).codes, LOWORD(wParam));
        break;
    default:
        break;
    }
    return name != nullptr ? std::string_view{name} : std::string_view{};
}

// A bad term does not stop the parsing. "TBM_, ,id=0x3E9" gives a prefix term, skips the blank and
// gives identifier 1001. If every term is rejected, the filter is empty and keeps all lines.
Filter Filter::Parse(std::string_view text, std::vector<std::string>& rejected)
{
    Filter filter;
    while (!text.empty()) {
        const auto comma = text.find(',');
        const std::string_view term = Trim(text.substr(0, comma));
        // The text moves past the term before anything can continue the loop; otherwise an empty
        // term would be read again forever.
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        if (term.empty())
            continue;
        const auto reject = [&](std::string_view why) {
            rejected.push_back("\"" + std::string(term) + "\": " + std::string(why));
        };
        if (term.starts_with("class=")) {
            const std::string_view cls = Trim(term.substr(6));
            if (cls.empty())
                reject("no class name after class=");
            else
                filter.m_terms.push_back({Kind::Class, std::string(cls)});
        } else if (term.starts_with("id=")) {
            const std::string_view digits = Trim(term.substr(3));
            const bool hex = digits.starts_with("0x") || digits.starts_with("0X");
            const std::string_view number = hex ? digits.substr(2) : digits;
            long long id = 0;
            const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), id, hex ? 16 : 10);
            // from_chars takes no 0x prefix, so it was cut off above. It stops quietly at the
            // first bad character, so "12ab" is caught by the end test, and it accepts a minus
            // sign, hence the test for id < 0.
            if (number.empty() || error != std::errc{} || end != number.data() + number.size() || id < 0)
                reject("id= takes a control identifier, a number such as 1001 or 0x3E9");
            else
                filter.m_terms.push_back({Kind::Id, {}, id});
        } else if (term.find('=') != std::string_view::npos) {
            reject("only class= and id= name what to match");
        } else if (term.back() == '_') {
            if (AnyKnownName([&](std::string_view name) { return name.starts_with(term); }))
                filter.m_terms.push_back({Kind::Prefix, std::string(term)});
            else
                reject("no message or notification name begins so");
        } else if (IsNumberName(term) || AnyKnownName([&](std::string_view name) { return NameMatches(term, name); })) {
            filter.m_terms.push_back({Kind::Name, std::string(term)});
        } else {
            reject("no message or notification is named so");
        }
    }
    return filter;
}

bool Filter::Matches(const Term& term, const TracedMessage& message) const
{
    switch (term.kind) {
    case Kind::Name:
        return NameMatches(term.text, message.name) || (!message.code.empty() && NameMatches(term.text, message.code));
    case Kind::Prefix:
        return message.name.starts_with(term.text) || message.code.starts_with(term.text);
    case Kind::Class:
        // Parse refuses an empty class name, so the "" of a thread message or a missing sender
        // cannot match.
        return EqualNoCase(term.text, message.receiverClass) || EqualNoCase(term.text, message.senderClass);
    case Kind::Id:
        // An unset identifier equals no number, so a window that is not a control does not match
        // even id=0.
        return message.receiverId == term.id || message.senderId == term.id;
    }
    return false;
}

bool Filter::Keeps(const TracedMessage& message) const
{
    if (m_terms.empty())
        return true;
    for (const Term& term : m_terms) {
        if (Matches(term, message))
            return true;
    }
    return false;
}

}  // namespace trace
