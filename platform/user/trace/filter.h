// Which lines of the message trace WINSYS_TRACE_FILTER keeps. Like the rest of the trace's
// vocabulary, a pure function of its arguments: the caller supplies what it knows of the
// windows.
//
// The filter is a list of terms separated by commas; a line is kept when any term matches it.
//   WM_NOTIFY, TBM_SETPOS   a message or notification code by name; the name of a message's
//                           ANSI form matches without its A (LVN_ENDLABELEDIT for
//                           LVN_ENDLABELEDITA)
//   TBM_, LVN_              every name that begins so (a term ending in '_')
//   class=msctls_trackbar32 messages to a window of the class, and notifications from one
//                           (compared without regard to case)
//   id=1001                 messages to the control of that identifier, and notifications
//                           from it
// A notification matches by the code it carries as well as by its message: WM_NOTIFY's code
// (LVN_ENDLABELEDIT), WM_COMMAND's from a control (EN_CHANGE), and WM_HSCROLL's and
// WM_VSCROLL's (TB_THUMBTRACK).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wintypes.h"

namespace trace {

// What the filter looks at in one message, all of it known before its line is written.
struct TracedMessage {
    std::string_view name;           // MessageName's
    std::string_view code;           // NotificationCode's, or ""
    std::string_view receiverClass;  // "" for a message to the thread
    std::string_view senderClass;    // the control that sent the notification, or ""
    std::optional<long long> receiverId{};  // set when the receiver is a control
    std::optional<long long> senderId{};    // set when the sender is a control
};

// The name of the notification code the message carries: WM_NOTIFY's (from its header, when
// lParam points to one), WM_COMMAND's when a control sent it, WM_HSCROLL's and WM_VSCROLL's
// (a trackbar's when `senderClass` is one). "" for other messages and unnamed codes.
std::string_view NotificationCode(UINT msg, WPARAM wParam, LPARAM lParam, std::string_view senderClass);

class Filter {
public:
    // The terms of `text`; each one that cannot be used is left out, with the reason added to
    // `rejected`. Empty terms are skipped.
    static Filter Parse(std::string_view text, std::vector<std::string>& rejected);

    // A filter with no term keeps every line.
    bool KeepsAll() const { return m_terms.empty(); }
    bool Keeps(const TracedMessage& message) const;

private:
    enum class Kind : unsigned char { Name, Prefix, Class, Id };
    struct Term {
        Kind kind = Kind::Name;
        std::string text{};
        long long id = 0;
    };
    bool Matches(const Term& term, const TracedMessage& message) const;

    std::vector<Term> m_terms;
};

}  // namespace trace
