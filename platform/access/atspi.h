// How the accessibility bus names what the window system describes: roles, role names and
// states as AT-SPI2 numbers them.
#pragma once

#include <array>
#include <cstdint>

#include "access/describe.h"

namespace a11y {

std::uint32_t AtspiRole(user::AccessibleRole role);
const char* AtspiRoleName(user::AccessibleRole role);

// The state set of `hwnd` described as `d`: what the control says, and what every window shows
// alike (enabled, visible, focused, active), as AT-SPI2's two words of bits.
std::array<std::uint32_t, 2> AtspiStates(HWND hwnd, const Described& d);

constexpr std::uint32_t kAtspiRoleApplication = 75;

}  // namespace a11y
