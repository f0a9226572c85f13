// From SDL's view of a key to the virtual-key codes and scan codes programs of this
// window system expect.
#pragma once

#include <SDL2/SDL_keyboard.h>

#include "backend/key_identity.h"

namespace backend {

// Letters follow the active layout (as virtual keys do); the digit row, the keypad and the
// punctuation keys SDL reports no US character for are placed by their position on a US
// keyboard. The keypad gives digits with NumLock on and the navigation keys with it off.
KeyIdentity IdentifyKey(const SDL_Keysym& key);

// SDL's modifier bits as backend::Modifier bits.
unsigned ModifiersFromSdl(unsigned sdlMods);

}  // namespace backend
