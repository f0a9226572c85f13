// From SDL's view of a key to the virtual-key codes and scan codes programs of this
// window system expect.
#pragma once

#include <SDL2/SDL_keyboard.h>

namespace backend {

struct KeyIdentity {
    int virtualKey = 0;  // VK_*, 0 for a key the window system has no code for
    int scanCode = 0;    // the PC keyboard's make code, without the 0xE0 prefix of extended keys
};

// Letters follow the active layout (as virtual keys do); the digit row, the keypad and the
// punctuation keys SDL reports no US character for are placed by their position on a US
// keyboard. The keypad gives digits with NumLock on and the navigation keys with it off.
KeyIdentity IdentifyKey(const SDL_Keysym& key);

// SDL's modifier bits as backend::Modifier bits.
unsigned ModifiersFromSdl(unsigned sdlMods);

}  // namespace backend
