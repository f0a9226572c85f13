/*
 * Turns SDL's description of a key into a virtual key and a scan code. IdentifyKey tries the
 * keypad first, then the digit row, then the letter or punctuation character the active layout
 * gives, and falls back on the key's place on a US keyboard. The scan code comes from the position
 * in every case, while the virtual key may follow the layout. Modifier bits are translated
 * separately.
 */
#include "backend/sdl/key_map.h"

#include <array>

#include "backend/backend.h"
#include "winuser.h"

namespace backend {
namespace {

// Several keys may share one identity: Return and keypad Enter both give VK_RETURN with 0x1C. The
// two Shift keys differ only in scan code, 0x2A and 0x36.
struct KeyEntry {
    SDL_Scancode scancode;
    int virtualKey;
    int scanCode;
};

// Every key by its position on a US keyboard.
constexpr KeyEntry kKeysByPosition[] = {
    {SDL_SCANCODE_A, 'A', 0x1E}, {SDL_SCANCODE_B, 'B', 0x30}, {SDL_SCANCODE_C, 'C', 0x2E},
    {SDL_SCANCODE_D, 'D', 0x20}, {SDL_SCANCODE_E, 'E', 0x12}, {SDL_SCANCODE_F, 'F', 0x21},
    {SDL_SCANCODE_G, 'G', 0x22}, {SDL_SCANCODE_H, 'H', 0x23}, {SDL_SCANCODE_I, 'I', 0x17},
    {SDL_SCANCODE_J, 'J', 0x24}, {SDL_SCANCODE_K, 'K', 0x25}, {SDL_SCANCODE_L, 'L', 0x26},
    {SDL_SCANCODE_M, 'M', 0x32}, {SDL_SCANCODE_N, 'N', 0x31}, {SDL_SCANCODE_O, 'O', 0x18},
    {SDL_SCANCODE_P, 'P', 0x19}, {SDL_SCANCODE_Q, 'Q', 0x10}, {SDL_SCANCODE_R, 'R', 0x13},
    {SDL_SCANCODE_S, 'S', 0x1F}, {SDL_SCANCODE_T, 'T', 0x14}, {SDL_SCANCODE_U, 'U', 0x16},
    {SDL_SCANCODE_V, 'V', 0x2F}, {SDL_SCANCODE_W, 'W', 0x11}, {SDL_SCANCODE_X, 'X', 0x2D},
    {SDL_SCANCODE_Y, 'Y', 0x15}, {SDL_SCANCODE_Z, 'Z', 0x2C},

    {SDL_SCANCODE_1, '1', 0x02}, {SDL_SCANCODE_2, '2', 0x03}, {SDL_SCANCODE_3, '3', 0x04},
    {SDL_SCANCODE_4, '4', 0x05}, {SDL_SCANCODE_5, '5', 0x06}, {SDL_SCANCODE_6, '6', 0x07},
    {SDL_SCANCODE_7, '7', 0x08}, {SDL_SCANCODE_8, '8', 0x09}, {SDL_SCANCODE_9, '9', 0x0A},
    {SDL_SCANCODE_0, '0', 0x0B},

    {SDL_SCANCODE_RETURN, VK_RETURN, 0x1C}, {SDL_SCANCODE_ESCAPE, VK_ESCAPE, 0x01},
    {SDL_SCANCODE_BACKSPACE, VK_BACK, 0x0E}, {SDL_SCANCODE_TAB, VK_TAB, 0x0F},
    {SDL_SCANCODE_SPACE, VK_SPACE, 0x39},

    {SDL_SCANCODE_MINUS, VK_OEM_MINUS, 0x0C}, {SDL_SCANCODE_EQUALS, VK_OEM_PLUS, 0x0D},
    {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4, 0x1A}, {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6, 0x1B},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5, 0x2B}, {SDL_SCANCODE_NONUSHASH, VK_OEM_5, 0x2B},
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1, 0x27}, {SDL_SCANCODE_APOSTROPHE, VK_OEM_7, 0x28},
    {SDL_SCANCODE_GRAVE, VK_OEM_3, 0x29}, {SDL_SCANCODE_COMMA, VK_OEM_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD, 0x34}, {SDL_SCANCODE_SLASH, VK_OEM_2, 0x35},
    {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102, 0x56},

    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL, 0x3A}, {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK, 0x45},
    {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL, 0x46}, {SDL_SCANCODE_PAUSE, VK_PAUSE, 0x45},
    {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT, 0x37},

    {SDL_SCANCODE_F1, VK_F1, 0x3B}, {SDL_SCANCODE_F2, VK_F2, 0x3C}, {SDL_SCANCODE_F3, VK_F3, 0x3D},
    {SDL_SCANCODE_F4, VK_F4, 0x3E}, {SDL_SCANCODE_F5, VK_F5, 0x3F}, {SDL_SCANCODE_F6, VK_F6, 0x40},
    {SDL_SCANCODE_F7, VK_F7, 0x41}, {SDL_SCANCODE_F8, VK_F8, 0x42}, {SDL_SCANCODE_F9, VK_F9, 0x43},
    {SDL_SCANCODE_F10, VK_F10, 0x44}, {SDL_SCANCODE_F11, VK_F11, 0x57}, {SDL_SCANCODE_F12, VK_F12, 0x58},
    {SDL_SCANCODE_F13, VK_F13, 0x64}, {SDL_SCANCODE_F14, VK_F14, 0x65},
    {SDL_SCANCODE_F15, VK_F15, 0x66}, {SDL_SCANCODE_F16, VK_F16, 0x67},
    {SDL_SCANCODE_F17, VK_F17, 0x68}, {SDL_SCANCODE_F18, VK_F18, 0x69},
    {SDL_SCANCODE_F19, VK_F19, 0x6A}, {SDL_SCANCODE_F20, VK_F20, 0x6B},
    {SDL_SCANCODE_F21, VK_F21, 0x6C}, {SDL_SCANCODE_F22, VK_F22, 0x6D},
    {SDL_SCANCODE_F23, VK_F23, 0x6E}, {SDL_SCANCODE_F24, VK_F24, 0x76},

    {SDL_SCANCODE_INSERT, VK_INSERT, 0x52}, {SDL_SCANCODE_DELETE, VK_DELETE, 0x53},
    {SDL_SCANCODE_HOME, VK_HOME, 0x47}, {SDL_SCANCODE_END, VK_END, 0x4F},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR, 0x49}, {SDL_SCANCODE_PAGEDOWN, VK_NEXT, 0x51},
    {SDL_SCANCODE_LEFT, VK_LEFT, 0x4B}, {SDL_SCANCODE_RIGHT, VK_RIGHT, 0x4D},
    {SDL_SCANCODE_UP, VK_UP, 0x48}, {SDL_SCANCODE_DOWN, VK_DOWN, 0x50},

    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE, 0x35}, {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY, 0x37},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT, 0x4A}, {SDL_SCANCODE_KP_PLUS, VK_ADD, 0x4E},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN, 0x1C},

    {SDL_SCANCODE_LSHIFT, VK_SHIFT, 0x2A}, {SDL_SCANCODE_RSHIFT, VK_SHIFT, 0x36},
    {SDL_SCANCODE_LCTRL, VK_CONTROL, 0x1D}, {SDL_SCANCODE_RCTRL, VK_CONTROL, 0x1D},
    {SDL_SCANCODE_LALT, VK_MENU, 0x38}, {SDL_SCANCODE_RALT, VK_MENU, 0x38},
    {SDL_SCANCODE_LGUI, VK_LWIN, 0x5B}, {SDL_SCANCODE_RGUI, VK_RWIN, 0x5C},
    {SDL_SCANCODE_APPLICATION, VK_APPS, 0x5D}, {SDL_SCANCODE_MENU, VK_APPS, 0x5D},
};

// These keys have two virtual keys but one scan code; the keypad's operators and Enter, which
// NumLock does not change, are in the table above.
struct KeypadEntry {
    SDL_Scancode scancode;
    int digitKey;       // with NumLock on
    int navigationKey;  // with NumLock off
    int scanCode;
};

constexpr KeypadEntry kKeypad[] = {
    {SDL_SCANCODE_KP_0, VK_NUMPAD0, VK_INSERT, 0x52}, {SDL_SCANCODE_KP_1, VK_NUMPAD1, VK_END, 0x4F},
    {SDL_SCANCODE_KP_2, VK_NUMPAD2, VK_DOWN, 0x50},   {SDL_SCANCODE_KP_3, VK_NUMPAD3, VK_NEXT, 0x51},
    {SDL_SCANCODE_KP_4, VK_NUMPAD4, VK_LEFT, 0x4B},   {SDL_SCANCODE_KP_5, VK_NUMPAD5, VK_CLEAR, 0x4C},
    {SDL_SCANCODE_KP_6, VK_NUMPAD6, VK_RIGHT, 0x4D},  {SDL_SCANCODE_KP_7, VK_NUMPAD7, VK_HOME, 0x47},
    {SDL_SCANCODE_KP_8, VK_NUMPAD8, VK_UP, 0x48},     {SDL_SCANCODE_KP_9, VK_NUMPAD9, VK_PRIOR, 0x49},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL, VK_DELETE, 0x53},
};

const std::array<KeyIdentity, SDL_NUM_SCANCODES>& KeysByScancode()
{
    // Built on the first call. Scancodes that are not listed keep the zero identity, and of two
    // entries for one scancode the later would win.
    static const std::array<KeyIdentity, SDL_NUM_SCANCODES> table = [] {
        std::array<KeyIdentity, SDL_NUM_SCANCODES> keys{};
        for (const KeyEntry& e : kKeysByPosition)
            keys[e.scancode] = KeyIdentity{e.virtualKey, e.scanCode};
        return keys;
    }();
    return table;
}

// The virtual key of a US punctuation character, or 0.
int PunctuationKey(SDL_Keycode keycode)
{
    // SDL names a key by its unshifted character, so the key that types = and, with Shift, +
    // arrives as SDLK_EQUALS either way.
    switch (keycode) {
    case SDLK_SEMICOLON: return VK_OEM_1;
    case SDLK_EQUALS: return VK_OEM_PLUS;
    case SDLK_COMMA: return VK_OEM_COMMA;
    case SDLK_MINUS: return VK_OEM_MINUS;
    case SDLK_PERIOD: return VK_OEM_PERIOD;
    case SDLK_SLASH: return VK_OEM_2;
    case SDLK_BACKQUOTE: return VK_OEM_3;
    case SDLK_LEFTBRACKET: return VK_OEM_4;
    case SDLK_BACKSLASH: return VK_OEM_5;
    case SDLK_RIGHTBRACKET: return VK_OEM_6;
    case SDLK_QUOTE: return VK_OEM_7;
    default: return 0;
    }
}

// SDL numbers the row from 1 to 9 and then 0, so 0 is the upper end of the range.
bool IsDigitRow(SDL_Scancode scancode) { return scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0; }

}  // namespace

KeyIdentity IdentifyKey(const SDL_Keysym& key)
{
    // Comes first because the position table lacks these keys. Keypad 7 gives VK_NUMPAD7 with
    // NumLock on and VK_HOME with it off, 0x47 both times; the NumLock state is the one stored in
    // the event.
    for (const KeypadEntry& e : kKeypad)
        if (e.scancode == key.scancode)
            return KeyIdentity{(key.mod & KMOD_NUM) != 0 ? e.digitKey : e.navigationKey, e.scanCode};

    // Both codes stay 0 for a scancode that is out of range or not listed.
    KeyIdentity byPosition{};
    if (key.scancode >= 0 && key.scancode < SDL_NUM_SCANCODES)
        byPosition = KeysByScancode()[key.scancode];
    // The digit row gives digits whatever the layout prints on it, as on the classic platform.
    if (IsDigitRow(key.scancode))
        return byPosition;
    // On a German layout the key at the US Y position gives SDLK_z: 'A' + 25 is 'Z', with the
    // position's scan code 0x15.
    if (key.sym >= SDLK_a && key.sym <= SDLK_z)
        return KeyIdentity{'A' + (key.sym - SDLK_a), byPosition.scanCode};
    // The digit row has to be settled before this test: the 6 key of a French layout gives a minus
    // sign and would become VK_OEM_MINUS here. The French comma, at the US M position, gives
    // VK_OEM_COMMA with 0x32.
    if (int punctuation = PunctuationKey(key.sym); punctuation != 0)
        return KeyIdentity{punctuation, byPosition.scanCode};
    // Reached by arrows and function keys, and by letters outside A to Z: a German ö at the US
    // semicolon position becomes VK_OEM_1.
    return byPosition;
}

unsigned ModifiersFromSdl(unsigned sdlMods)
{
    unsigned mods = 0;
    // The Shift, Ctrl and Alt masks each cover the left and the right key, so either one sets the
    // bit.
    if (sdlMods & KMOD_SHIFT)
        mods |= kModShift;
    if (sdlMods & KMOD_CTRL)
        mods |= kModCtrl;
    if (sdlMods & KMOD_ALT)
        mods |= kModAlt;
    // The lock bits tell that a lock is on, not that its key is down. SDL bits not tested here,
    // such as those of the GUI keys, are dropped.
    if (sdlMods & KMOD_CAPS)
        mods |= kModCapsLock;
    if (sdlMods & KMOD_NUM)
        mods |= kModNumLock;
    return mods;
}

}  // namespace backend
