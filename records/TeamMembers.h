// The six team members that Tavrin2 shows in its list and its tree, in display order.
#pragma once

#include <array>

struct TeamMember {
    const char* name;
    const char* idNumber;  // six decimal digits
    const char* age;       // years, without leading zeros
    const char* gender;    // "M" or "F"
};

inline constexpr std::array<TeamMember, 6> g_teamMembers{{
    {"John", "176498", "46", "M"},
    {"Marie", "984732", "24", "F"},
    {"Beth", "452879", "33", "F"},
    {"Gregory", "487655", "19", "M"},
    {"Willy", "285943", "56", "M"},
    {"Sandra", "768506", "17", "F"},
}};
