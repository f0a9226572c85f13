/*
 * Turns X keycodes and keysyms into the scan codes and virtual keys of the Win32 keyboard model,
 * and works out the modifier state after a key event. IdentifyKey is the centre: it takes the scan
 * code from ScanCodeOf, then tries the digit row, the keypad, the symbol and finally the key's
 * position, and the first match wins. The virtual key it yields is of the kind ModifiersAfterKey
 * expects. Nothing is stored here; the caller passes in the modifiers held before and keeps the
 * result.
 */
#include "backend/xkb/keys.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <iterator>

#include "backend/backend.h"
#include "winuser.h"

namespace backend::xkb {
namespace {

// X keycodes are the kernel's evdev codes plus 8, since the protocol reserves the values below 8.
constexpr std::uint32_t kEvdevOffset = 8;

// The evdev codes from 1 to 88 are the PC make codes themselves; these are the others.
struct ExtendedKey {
    std::uint32_t evdev;
    // Carries no mark for an extended key: evdev 96 gives 0x1C, the same as evdev 28, so the scan
    // code alone does not tell the two Enter keys apart.
    int scanCode;
};
constexpr ExtendedKey kExtendedKeys[] = {
    {96, 0x1C},  {97, 0x1D},  {98, 0x35},  {99, 0x37},  {100, 0x38}, {102, 0x47}, {103, 0x48},
    {104, 0x49}, {105, 0x4B}, {106, 0x4D}, {107, 0x4F}, {108, 0x50}, {109, 0x51}, {110, 0x52},
    {111, 0x53}, {119, 0x45}, {125, 0x5B}, {126, 0x5C}, {127, 0x5D}, {183, 0x64}, {184, 0x65},
    {185, 0x66}, {186, 0x67}, {187, 0x68}, {188, 0x69}, {189, 0x6A}, {190, 0x6B}, {191, 0x6C},
    {192, 0x6D}, {193, 0x6E}, {194, 0x76},
};

// Several symbols may share one virtual key, as the left and right Shift do, so the table cannot
// be read backwards to a single symbol.
struct SymKey {
    std::uint32_t sym;
    int virtualKey;
};

// Keys known by their symbol whatever the layout.
constexpr SymKey kKeysBySym[] = {
    {XKB_KEY_Return, VK_RETURN},      {XKB_KEY_KP_Enter, VK_RETURN},   {XKB_KEY_Escape, VK_ESCAPE},
    {XKB_KEY_BackSpace, VK_BACK},     {XKB_KEY_Tab, VK_TAB},           {XKB_KEY_ISO_Left_Tab, VK_TAB},
    {XKB_KEY_space, VK_SPACE},        {XKB_KEY_Caps_Lock, VK_CAPITAL}, {XKB_KEY_Num_Lock, VK_NUMLOCK},
    {XKB_KEY_Scroll_Lock, VK_SCROLL}, {XKB_KEY_Pause, VK_PAUSE},       {XKB_KEY_Break, VK_PAUSE},
    {XKB_KEY_Print, VK_SNAPSHOT},     {XKB_KEY_Sys_Req, VK_SNAPSHOT},  {XKB_KEY_Insert, VK_INSERT},
    {XKB_KEY_Delete, VK_DELETE},      {XKB_KEY_Home, VK_HOME},         {XKB_KEY_End, VK_END},
    {XKB_KEY_Prior, VK_PRIOR},        {XKB_KEY_Next, VK_NEXT},         {XKB_KEY_Left, VK_LEFT},
    {XKB_KEY_Right, VK_RIGHT},        {XKB_KEY_Up, VK_UP},             {XKB_KEY_Down, VK_DOWN},
    {XKB_KEY_Shift_L, VK_SHIFT},      {XKB_KEY_Shift_R, VK_SHIFT},     {XKB_KEY_Control_L, VK_CONTROL},
    {XKB_KEY_Control_R, VK_CONTROL},  {XKB_KEY_Alt_L, VK_MENU},        {XKB_KEY_Alt_R, VK_MENU},
    {XKB_KEY_Meta_L, VK_MENU},        {XKB_KEY_Meta_R, VK_MENU},       {XKB_KEY_ISO_Level3_Shift, VK_MENU},
    {XKB_KEY_Super_L, VK_LWIN},       {XKB_KEY_Super_R, VK_RWIN},      {XKB_KEY_Menu, VK_APPS},
    {XKB_KEY_KP_Divide, VK_DIVIDE},   {XKB_KEY_KP_Multiply, VK_MULTIPLY}, {XKB_KEY_KP_Subtract, VK_SUBTRACT},
    {XKB_KEY_KP_Add, VK_ADD},
    // The keypad with NumLock on, and with it off.
    {XKB_KEY_KP_0, VK_NUMPAD0},       {XKB_KEY_KP_1, VK_NUMPAD1},      {XKB_KEY_KP_2, VK_NUMPAD2},
    {XKB_KEY_KP_3, VK_NUMPAD3},       {XKB_KEY_KP_4, VK_NUMPAD4},      {XKB_KEY_KP_5, VK_NUMPAD5},
    {XKB_KEY_KP_6, VK_NUMPAD6},       {XKB_KEY_KP_7, VK_NUMPAD7},      {XKB_KEY_KP_8, VK_NUMPAD8},
    {XKB_KEY_KP_9, VK_NUMPAD9},       {XKB_KEY_KP_Decimal, VK_DECIMAL}, {XKB_KEY_KP_Separator, VK_DECIMAL},
    {XKB_KEY_KP_Insert, VK_INSERT},   {XKB_KEY_KP_End, VK_END},        {XKB_KEY_KP_Down, VK_DOWN},
    {XKB_KEY_KP_Next, VK_NEXT},       {XKB_KEY_KP_Left, VK_LEFT},      {XKB_KEY_KP_Begin, VK_CLEAR},
    {XKB_KEY_KP_Right, VK_RIGHT},     {XKB_KEY_KP_Home, VK_HOME},      {XKB_KEY_KP_Up, VK_UP},
    {XKB_KEY_KP_Prior, VK_PRIOR},     {XKB_KEY_KP_Delete, VK_DELETE},
    // The US punctuation characters.
    {XKB_KEY_semicolon, VK_OEM_1},    {XKB_KEY_equal, VK_OEM_PLUS},    {XKB_KEY_comma, VK_OEM_COMMA},
    {XKB_KEY_minus, VK_OEM_MINUS},    {XKB_KEY_period, VK_OEM_PERIOD}, {XKB_KEY_slash, VK_OEM_2},
    {XKB_KEY_grave, VK_OEM_3},        {XKB_KEY_bracketleft, VK_OEM_4}, {XKB_KEY_backslash, VK_OEM_5},
    {XKB_KEY_bracketright, VK_OEM_6}, {XKB_KEY_apostrophe, VK_OEM_7},
};

// The keys of the main block by their position on a US keyboard (evdev codes), for symbols a
// layout puts there that have no virtual key of their own.
constexpr int kKeysByPosition[] = {
    0,        VK_ESCAPE, '1',       '2',       '3',         '4',       '5',          '6',
    '7',      '8',       '9',       '0',       VK_OEM_MINUS, VK_OEM_PLUS, VK_BACK,   VK_TAB,
    'Q',      'W',       'E',       'R',       'T',         'Y',       'U',          'I',
    'O',      'P',       VK_OEM_4,  VK_OEM_6,  VK_RETURN,   VK_CONTROL, 'A',         'S',
    'D',      'F',       'G',       'H',       'J',         'K',       'L',          VK_OEM_1,
    VK_OEM_7, VK_OEM_3,  VK_SHIFT,  VK_OEM_5,  'Z',         'X',       'C',          'V',
    'B',      'N',       'M',       VK_OEM_COMMA, VK_OEM_PERIOD, VK_OEM_2, VK_SHIFT, VK_MULTIPLY,
    VK_MENU,  VK_SPACE,  VK_CAPITAL, VK_F1,    VK_F2,       VK_F3,     VK_F4,        VK_F5,
    VK_F6,    VK_F7,     VK_F8,     VK_F9,     VK_F10,      VK_NUMLOCK, VK_SCROLL,
};
// Both ends are included and index kKeysByPosition directly, where 2 holds '1' and 11 holds '0'.
constexpr std::uint32_t kDigitRowFirst = 2, kDigitRowLast = 11;
// The extra key beside the left Shift on ISO keyboards. It lies past the end of kKeysByPosition,
// whose last index is 70, and so needs a test of its own.
constexpr std::uint32_t kIso102 = 86;

bool IsKeypadSym(std::uint32_t sym) { return sym >= XKB_KEY_KP_Space && sym <= XKB_KEY_KP_9; }

// Letters of either case give the capital's code, which is also the virtual key, and the F keys
// rely on both sets of constants being consecutive. Zero means the symbol is not known here; that
// includes the plain digits, which IdentifyKey settles by position.
int VirtualKeyOfSym(std::uint32_t sym)
{
    if (sym >= XKB_KEY_a && sym <= XKB_KEY_z)
        return 'A' + static_cast<int>(sym - XKB_KEY_a);
    if (sym >= XKB_KEY_A && sym <= XKB_KEY_Z)
        return 'A' + static_cast<int>(sym - XKB_KEY_A);
    if (sym >= XKB_KEY_F1 && sym <= XKB_KEY_F24)
        return VK_F1 + static_cast<int>(sym - XKB_KEY_F1);
    for (const SymKey& k : kKeysBySym)
        if (k.sym == sym)
            return k.virtualKey;
    return 0;
}

}  // namespace

int ScanCodeOf(std::uint32_t keycode)
{
    // The subtraction below is unsigned and would wrap to a huge number for a smaller keycode.
    if (keycode < kEvdevOffset)
        return 0;
    std::uint32_t evdev = keycode - kEvdevOffset;
    // Keycode 38 is evdev 30 and gives 0x1E directly, while keycode 111 is evdev 103 and finds
    // 0x48 in the table. Evdev 0 matches neither and gives 0.
    if (evdev >= 1 && evdev <= 88)
        return static_cast<int>(evdev);
    for (const ExtendedKey& k : kExtendedKeys)
        if (k.evdev == evdev)
            return k.scanCode;
    return 0;
}

KeyIdentity IdentifyKey(std::uint32_t keycode, std::uint32_t baseSym, std::uint32_t sym)
{
    int scanCode = ScanCodeOf(keycode);
    // Zero stands for a keycode out of range; it leads to the first entry of kKeysByPosition,
    // which is no key, unless a symbol identifies the key first.
    std::uint32_t evdev = keycode >= kEvdevOffset ? keycode - kEvdevOffset : 0;
    // The digit row gives digits whatever the layout prints on it, as on the classic platform.
    if (evdev >= kDigitRowFirst && evdev <= kDigitRowLast)
        return KeyIdentity{kKeysByPosition[evdev], scanCode};
    // Here sym goes before baseSym, because NumLock changes the meaning of the key: with sym KP_7
    // and baseSym KP_Home the result is VK_NUMPAD7, where baseSym would give VK_HOME. If sym has
    // no virtual key, the steps below still apply.
    if (IsKeypadSym(sym) || IsKeypadSym(baseSym)) {
        if (int vk = VirtualKeyOfSym(sym); vk != 0)
            return KeyIdentity{vk, scanCode};
    }
    // The symbol goes before the position, so evdev 16 with baseSym a, as on a French layout, is
    // 'A' and not 'Q'.
    if (int vk = VirtualKeyOfSym(baseSym); vk != 0)
        return KeyIdentity{vk, scanCode};
    // Reached when the symbol is unknown, as "less" is; a layout with a backslash on this key has
    // already got VK_OEM_5.
    if (evdev == kIso102)
        return KeyIdentity{VK_OEM_102, scanCode};
    // A Cyrillic letter on evdev 16 ends up here and gives 'Q', so shortcuts keep their US places.
    if (evdev < std::size(kKeysByPosition))
        return KeyIdentity{kKeysByPosition[evdev], scanCode};
    // The scan code is still passed on when no virtual key is found.
    return KeyIdentity{0, scanCode};
}

// Covers the modifiers that act while held. The lock keys give 0, which is what lets
// ModifiersAfterKey treat them as toggles.
unsigned ModifierOfKey(int virtualKey)
{
    switch (virtualKey) {
    case VK_SHIFT: return kModShift;
    case VK_CONTROL: return kModCtrl;
    case VK_MENU: return kModAlt;
    default: return 0;
    }
}

unsigned ModifiersAfterKey(unsigned before, int virtualKey, bool press, bool repeat, bool twinHeld)
{
    // Left and right keys share one bit, so releasing one Shift while its twin is held must leave
    // the bit set.
    if (unsigned bit = ModifierOfKey(virtualKey); bit != 0)
        return press || twinHeld ? before | bit : before & ~bit;
    // Locks flip on the first press; a repeat would flip them back and forth while the key is
    // held, and the release changes nothing.
    if (press && !repeat && virtualKey == VK_CAPITAL)
        return before ^ kModCapsLock;
    if (press && !repeat && virtualKey == VK_NUMLOCK)
        return before ^ kModNumLock;
    return before;
}

}  // namespace backend::xkb
