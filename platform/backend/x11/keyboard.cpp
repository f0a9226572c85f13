#include "backend/x11/keyboard.h"

// The extension's header names a member "explicit", a word C++ keeps for itself.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include "backend/xkb/keys.h"
#include "winuser.h"

namespace backend::x11 {
namespace {

// Bits of a core event's state, with Mod1 taken as Alt and Mod2 as NumLock, the usual X mapping.
constexpr std::uint16_t kShiftMask = 1, kLockMask = 2, kControlMask = 4, kMod1Mask = 8, kMod2Mask = 16;

}  // namespace

Keyboard::~Keyboard()
{
    Forget();
    xkb_context_unref(m_context);
}

// The pointers must become null: Load takes a non-null keymap as ready, and the destructor
// releases both again.
void Keyboard::Forget()
{
    xkb_state_unref(m_state);
    xkb_keymap_unref(m_keymap);
    m_state = nullptr;
    m_keymap = nullptr;
}

unsigned Keyboard::ModifiersOf(std::uint16_t coreState)
{
    unsigned mods = 0;
    if (coreState & kShiftMask)
        mods |= kModShift;
    if (coreState & kControlMask)
        mods |= kModCtrl;
    if (coreState & kMod1Mask)
        mods |= kModAlt;
    if (coreState & kLockMask)
        mods |= kModCapsLock;
    if (coreState & kMod2Mask)
        mods |= kModNumLock;
    return mods;
}

bool Keyboard::Load(xcb_connection_t* connection)
{
    if (m_keymap != nullptr)
        return true;
    if (m_context == nullptr) {
        std::uint8_t firstEvent = 0;
        if (!xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                         XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &firstEvent, nullptr))
            return false;
        m_context = xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES);
        if (m_context == nullptr)
            return false;
        m_device = xkb_x11_get_core_keyboard_device_id(connection);
        if (m_device < 0)
            return false;
        m_firstEvent = firstEvent;
        Listen(connection);
    }
    m_keymap = xkb_x11_keymap_new_from_device(m_context, connection, m_device, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (m_keymap == nullptr)
        return false;
    m_state = xkb_state_new(m_keymap);
    if (m_state == nullptr) {
        Forget();
        return false;
    }
    return true;
}

// A keyboard swapped for another and a keymap changed in any part are told; the group and the
// modifiers each key event carries itself, so the state's own changes are not asked for.
void Keyboard::Listen(xcb_connection_t* connection)
{
    constexpr std::uint16_t kEvents = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY;
    constexpr std::uint16_t kMapParts =
        XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS | XCB_XKB_MAP_PART_MODIFIER_MAP |
        XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS | XCB_XKB_MAP_PART_KEY_ACTIONS | XCB_XKB_MAP_PART_KEY_BEHAVIORS |
        XCB_XKB_MAP_PART_VIRTUAL_MODS | XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
    constexpr std::uint16_t kNewKeyboardParts =
        XCB_XKB_NKN_DETAIL_KEYCODES | XCB_XKB_NKN_DETAIL_GEOMETRY | XCB_XKB_NKN_DETAIL_DEVICE_ID;
    xcb_xkb_select_events_details_t details{};
    details.affectNewKeyboard = kNewKeyboardParts;
    details.newKeyboardDetails = kNewKeyboardParts;
    xcb_xkb_select_events_aux(connection, static_cast<xcb_xkb_device_spec_t>(m_device), kEvents, 0, 0, kMapParts,
                              kMapParts, &details);
}

bool Keyboard::TakeExtensionEvent(xcb_connection_t* connection, const xcb_generic_event_t& raw)
{
    if (m_firstEvent == 0 || (raw.response_type & 0x7f) != m_firstEvent)
        return false;
    // Every event of the extension has the same code; the kind follows it.
    auto kind = reinterpret_cast<const std::uint8_t*>(&raw)[1];
    if (kind == XCB_XKB_NEW_KEYBOARD_NOTIFY || kind == XCB_XKB_MAP_NOTIFY) {
        // Read now, in the order of the events: a key bound to a symbol for a moment is pressed
        // right after, and bound back soon.
        Forget();
        Load(connection);
    }
    return true;
}

std::string Keyboard::Text(std::uint32_t keycode, std::uint32_t sym)
{
    return m_typing.Text(m_context, m_state, keycode, sym);
}

bool Keyboard::Translate(xcb_connection_t* connection, const xcb_key_press_event_t& key, bool press, Event& out,
                         std::string& text)
{
    if (!Load(connection))
        return false;
    // The state the event carries is that of its own moment, before this key changed it.
    std::uint32_t group = (key.state >> 13) & 3u;
    xkb_state_update_mask(m_state, key.state & 0xff, 0, 0, 0, 0, group);
    xkb_keycode_t keycode = key.detail;
    xkb_keysym_t sym = xkb_state_key_get_one_sym(m_state, keycode);
    const xkb_keysym_t* baseSyms = nullptr;
    xkb_layout_index_t layout = xkb_state_key_get_layout(m_state, keycode);
    xkb_keysym_t baseSym = xkb_keymap_key_get_syms_by_level(m_keymap, keycode, layout, 0, &baseSyms) > 0
                               ? baseSyms[0]
                               : sym;
    KeyIdentity identity = xkb::IdentifyKey(keycode, baseSym, sym);
    if (identity.virtualKey == 0) {
        text = press ? Text(keycode, sym) : std::string();
        return false;
    }

    int& held = m_heldKey[keycode & 0xff];
    out = Event{};
    out.type = press ? EventType::KeyDown : EventType::KeyUp;
    out.window = key.event;
    out.virtualKey = identity.virtualKey;
    out.scanCode = identity.scanCode;
    out.repeat = press && held != 0;
    held = press ? identity.virtualKey : 0;

    // The modifiers once this key has changed: a Shift, Ctrl or Alt let go still counts while
    // its twin on the other side is held.
    bool twinHeld = false;
    for (int vk : m_heldKey)
        twinHeld = twinHeld || vk == identity.virtualKey;
    unsigned mods = xkb::ModifiersAfterKey(ModifiersOf(key.state), identity.virtualKey, press, out.repeat, twinHeld);
    out.mods = mods;
    m_locks = mods & (kModCapsLock | kModNumLock);
    text = press ? Text(keycode, sym) : std::string();
    return true;
}

std::vector<Event> Keyboard::HeldOnFocus(xcb_connection_t* connection, const std::uint8_t* keys, xcb_window_t window)
{
    std::vector<Event> held;
    bool any = false;
    for (int i = 0; i < 31; ++i)
        any = any || keys[i] != 0;
    if (!any) {
        m_heldKey.fill(0);
        return held;
    }
    if (!Load(connection))
        return held;
    xkb_state_update_mask(m_state, 0, 0, 0, 0, 0, 0);
    unsigned mods = m_locks;
    for (std::uint32_t keycode = 8; keycode < 256; ++keycode) {
        bool down = (keys[(keycode - 8) / 8] >> ((keycode - 8) % 8)) & 1u;
        int& heldKey = m_heldKey[keycode];
        if (!down) {
            heldKey = 0;
            continue;
        }
        xkb_keysym_t sym = xkb_state_key_get_one_sym(m_state, keycode);
        KeyIdentity identity = xkb::IdentifyKey(keycode, sym, sym);
        unsigned bit = xkb::ModifierOfKey(identity.virtualKey);
        if (bit == 0 || heldKey != 0)
            continue;
        heldKey = identity.virtualKey;
        mods |= bit;
        Event e;
        e.type = EventType::KeyDown;
        e.window = window;
        e.virtualKey = identity.virtualKey;
        e.scanCode = identity.scanCode;
        e.mods = mods;
        e.heldOnFocus = true;
        held.push_back(e);
    }
    return held;
}

}  // namespace backend::x11
