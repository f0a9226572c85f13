/*
 * Holds the class descriptions in one process-wide vector that AddClassTrace fills and the lookups
 * scan from the front. Class names match without regard to case, and a name has at most one entry,
 * so the first match settles a search by name. A span from ClassTraces refers to the vector
 * itself, so it is to be taken anew after an AddClassTrace that appends.
 */
#include "user/trace/class_trace.h"

#include <algorithm>
#include <vector>

#include "user/trace/codes.h"
#include "user/trace/format.h"

namespace trace {

namespace detail {

namespace {

std::vector<ClassEntry>& Entries()
{
    // Built at the first call, so a class can be added even while other globals are still being
    // initialized.
    static std::vector<ClassEntry> entries;
    return entries;
}

}  // namespace

std::span<const ClassEntry> ClassTraces() { return Entries(); }

const ClassTrace* FindClassTrace(std::string_view className)
{
    for (const ClassEntry& entry : Entries()) {
        if (EqualIgnoringCase(entry.name, className))
            return entry.trace;
    }
    return nullptr;
}

ScrollReading ScrollReadingOf(std::string_view senderClass, bool vertical)
{
    const ClassTrace* sender = FindClassTrace(senderClass);
    if (sender != nullptr && !sender->scrollCodes.empty())
        return {sender->scrollCodes, true};
    return {ScrollCodes(vertical), false};
}

const char* FindNotifyCode(long long code, const ClassTrace** owner)
{
    if (owner != nullptr)
        *owner = nullptr;
    for (const ClassEntry& entry : Entries()) {
        if (const char* name = FindName(entry.trace->notifyCodes, code)) {
            if (owner != nullptr)
                *owner = entry.trace;
            return name;
        }
    }
    // Family codes come second, so a class's own name for a code wins; `owner` stays null here.
    for (const ClassEntry& entry : Entries()) {
        for (const ClassTrace* kin = entry.trace->kin; kin != nullptr; kin = kin->kin) {
            if (const char* name = FindName(kin->notifyCodes, code))
                return name;
        }
    }
    return nullptr;
}

}  // namespace detail

void AddClassTrace(std::string_view className, const ClassTrace& trace)
{
    std::vector<detail::ClassEntry>& entries = detail::Entries();
    auto same = std::find_if(entries.begin(), entries.end(), [&](const detail::ClassEntry& entry) {
        return detail::EqualIgnoringCase(entry.name, className);
    });
    // Replacing keeps the entry's place and the spelling of its first name.
    if (same != entries.end())
        same->trace = &trace;
    else
        entries.push_back({std::string(className), &trace});
}

}  // namespace trace
