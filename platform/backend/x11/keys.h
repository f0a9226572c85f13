// From an X key event (its keycode and the key symbols xkbcommon finds for it) to the
// virtual-key codes and scan codes programs of this window system expect.
#pragma once

#include <cstdint>

#include "backend/key_identity.h"

namespace backend::x11 {

// `keycode` is the X keycode (the evdev code plus 8), `baseSym` the key's symbol on the first
// shift level of the active layout, `sym` its symbol with the modifiers of the event's moment.
// Letters follow the active layout (as virtual keys do); the digit row and the punctuation keys
// for which the layout has no US character are placed by their position on a US keyboard; the
// keypad follows `sym`, which gives digits with NumLock on and the navigation keys with it off.
KeyIdentity IdentifyKey(std::uint32_t keycode, std::uint32_t baseSym, std::uint32_t sym);

// The PC make code of the key at X keycode `keycode`, 0 for a key without one.
int ScanCodeOf(std::uint32_t keycode);

}  // namespace backend::x11
