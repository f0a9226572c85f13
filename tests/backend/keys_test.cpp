/*
 * Checks how an X key event becomes a Windows key, and what modifier state it leaves behind. The
 * first test feeds a keycode and two keysyms to IdentifyKey and compares the virtual key and scan
 * code; the second feeds an old modifier mask and a key to ModifiersAfterKey and compares the new
 * mask. Both run over tables of plain values, so no display or keyboard is needed, and no case
 * depends on the one before it.
 */
#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include "backend/backend.h"
#include "backend/xkb/keys.h"
#include "winuser.h"

namespace {

// A row pairs the three inputs of IdentifyKey with its two results. The scan code follows the
// place of the key: 38 - 8 = 30 = 0x1E for a letter. Keys such as the arrows differ, since 113 - 8
// = 105 but the left arrow's scan code is 0x4B.
struct KeyCase {
    const char* what;
    std::uint32_t keycode;
    // The symbol without modifiers. A Latin letter here decides the virtual key wherever it sits,
    // so keycode 24 with 'a' is 'A' but keeps scan code 0x10. A symbol such as a Cyrillic letter
    // falls back to the key's position.
    std::uint32_t baseSym;
    // The symbol with modifiers applied. It matters on the keypad, where the same key is
    // VK_NUMPAD1 or VK_END depending on NumLock.
    std::uint32_t sym;
    int virtualKey;
    int scanCode;
};

// Keycodes are those of X servers on evdev: the evdev code plus 8.
const KeyCase kKeyCases[] = {
    {"a letter", 38, XKB_KEY_a, XKB_KEY_a, 'A', 0x1E},
    {"the same letter with Shift", 38, XKB_KEY_a, XKB_KEY_A, 'A', 0x1E},
    {"a letter where a French layout puts it", 24, XKB_KEY_a, XKB_KEY_a, 'A', 0x10},
    {"a French digit-row key, by position", 10, XKB_KEY_ampersand, XKB_KEY_ampersand, '1', 0x02},
    {"a Cyrillic letter, by position", 38, XKB_KEY_Cyrillic_ef, XKB_KEY_Cyrillic_ef, 'A', 0x1E},
    {"a German sharp s, by position", 20, XKB_KEY_ssharp, XKB_KEY_ssharp, VK_OEM_MINUS, 0x0C},
    {"the key beside the left Shift", 94, XKB_KEY_less, XKB_KEY_less, VK_OEM_102, 0x56},
    {"US punctuation", 61, XKB_KEY_slash, XKB_KEY_question, VK_OEM_2, 0x35},
    {"keypad 1 with NumLock on", 87, XKB_KEY_KP_End, XKB_KEY_KP_1, VK_NUMPAD1, 0x4F},
    {"keypad 1 with NumLock off", 87, XKB_KEY_KP_End, XKB_KEY_KP_End, VK_END, 0x4F},
    {"keypad Enter", 104, XKB_KEY_KP_Enter, XKB_KEY_KP_Enter, VK_RETURN, 0x1C},
    {"the right Ctrl", 105, XKB_KEY_Control_R, XKB_KEY_Control_R, VK_CONTROL, 0x1D},
    {"the left Alt", 64, XKB_KEY_Alt_L, XKB_KEY_Meta_L, VK_MENU, 0x38},
    {"AltGr", 108, XKB_KEY_ISO_Level3_Shift, XKB_KEY_ISO_Level3_Shift, VK_MENU, 0x38},
    {"the left arrow", 113, XKB_KEY_Left, XKB_KEY_Left, VK_LEFT, 0x4B},
    {"Delete", 119, XKB_KEY_Delete, XKB_KEY_Delete, VK_DELETE, 0x53},
    {"F1", 67, XKB_KEY_F1, XKB_KEY_F1, VK_F1, 0x3B},
    {"F12", 96, XKB_KEY_F12, XKB_KEY_F12, VK_F12, 0x58},
    {"Shift-Tab", 23, XKB_KEY_Tab, XKB_KEY_ISO_Left_Tab, VK_TAB, 0x0F},
    {"the left Super key", 133, XKB_KEY_Super_L, XKB_KEY_Super_L, VK_LWIN, 0x5B},
    {"a key with no symbol and no place", 255, XKB_KEY_NoSymbol, XKB_KEY_NoSymbol, 0, 0},
};

TEST(X11Keys, KeysHaveTheirVirtualKeyAndScanCode)
{
    for (const KeyCase& c : kKeyCases) {
        backend::KeyIdentity key = backend::xkb::IdentifyKey(c.keycode, c.baseSym, c.sym);
        EXPECT_EQ(key.virtualKey, c.virtualKey) << c.what;
        EXPECT_EQ(key.scanCode, c.scanCode) << c.what;
    }
}

// The modifiers a key event carries, once the key has changed them.
TEST(XkbKeys, ModifiersAfterAKey)
{
    struct Case {
        const char* what;
        unsigned before;
        int virtualKey;
        // A repeat matters for CapsLock, which toggles on a press and would otherwise flip while
        // held down. twinHeld says that the other key of the same modifier is still down, so
        // letting one go must not clear the bit.
        bool press, repeat, twinHeld;
        unsigned after;
    };
    using backend::kModCapsLock, backend::kModCtrl, backend::kModShift;
    const Case cases[] = {
        {"Shift pressed", 0, VK_SHIFT, true, false, false, kModShift},
        {"Shift let go", kModShift, VK_SHIFT, false, false, false, 0},
        {"one Shift let go while the other is held", kModShift, VK_SHIFT, false, false, true, kModShift},
        {"Ctrl pressed with Shift held", kModShift, VK_CONTROL, true, false, false, kModShift | kModCtrl},
        {"CapsLock turned on", 0, VK_CAPITAL, true, false, false, kModCapsLock},
        {"CapsLock turned off", kModCapsLock, VK_CAPITAL, true, false, false, 0},
        {"CapsLock repeating turns nothing", kModCapsLock, VK_CAPITAL, true, true, false, kModCapsLock},
        {"CapsLock let go", kModCapsLock, VK_CAPITAL, false, false, false, kModCapsLock},
        {"a letter", kModShift, 'A', true, false, false, kModShift},
    };
    for (const Case& c : cases)
        EXPECT_EQ(backend::xkb::ModifiersAfterKey(c.before, c.virtualKey, c.press, c.repeat, c.twinHeld), c.after)
            << c.what;
}

}  // namespace
