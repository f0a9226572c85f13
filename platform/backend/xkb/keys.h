// From a key event of an xkbcommon keyboard (its keycode and the key symbols found for it) to the
// virtual-key codes and scan codes programs of this window system expect.
#pragma once

#include <cstdint>

#include "backend/key_identity.h"

namespace backend::xkb {

// `keycode` is xkbcommon's keycode (the evdev code plus 8, as X servers and Wayland compositors
// number keys), `baseSym` the key's symbol on the first
// shift level of the active layout, `sym` its symbol with the modifiers of the event's moment.
// Letters follow the active layout (as virtual keys do); the digit row and the punctuation keys
// for which the layout has no US character are placed by their position on a US keyboard; the
// keypad follows `sym`, which gives digits with NumLock on and the navigation keys with it off.
KeyIdentity IdentifyKey(std::uint32_t keycode, std::uint32_t baseSym, std::uint32_t sym);

// The PC make code of the key at keycode `keycode`, 0 for a key without one.
int ScanCodeOf(std::uint32_t keycode);

// The Modifier bit a Shift, Ctrl or Alt key holds; 0 for any other key.
unsigned ModifierOfKey(int virtualKey);

// The Modifier bits once a key has changed, from `before`, those of its event's moment: a Shift,
// Ctrl or Alt let go still counts while its twin on the other side is held (`twinHeld`), and a
// first press of CapsLock or NumLock turns its lock over.
unsigned ModifiersAfterKey(unsigned before, int virtualKey, bool press, bool repeat, bool twinHeld);

}  // namespace backend::xkb
