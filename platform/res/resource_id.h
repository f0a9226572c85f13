// The name of a resource, of a resource type, or of a control's text: a number or a string.
#pragma once

#include <compare>
#include <string>
#include <string_view>

#include "wintypes.h"

namespace res {

// Numbers and names never equal each other; names compare without regard to (ASCII) case,
// because the platform folds resource names to upper case before looking them up.
class ResourceId {
public:
    ResourceId() = default;
    // What callers pass to the platform's lookups: MAKEINTRESOURCE(n), a name, or "#n",
    // which names the number n.
    ResourceId(LPCSTR pointer);
    ResourceId(int number) : m_number{static_cast<WORD>(number)} {}

    static ResourceId Number(WORD number);
    static ResourceId Name(std::string name);

    bool IsNumber() const { return m_isNumber; }
    WORD Number() const { return m_number; }
    // The name as it was written; empty for a number.
    const std::string& Name() const { return m_name; }

    bool operator==(const ResourceId& other) const;
    std::strong_ordering operator<=>(const ResourceId& other) const;

private:
    bool m_isNumber{true};
    WORD m_number{0};
    std::string m_name{};
};

// For messages: "128" or "NAME".
std::string ToString(const ResourceId& id);

// Compares as the platform compares resource names and keywords: ASCII letters without
// regard to case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace res
