// The keyboard of an X display through xkbcommon: the key symbols of each key event in the
// modifier state of its own moment, the modifier keys held in event order, and the text typed,
// dead keys and compose sequences included. The keymap is read at the first key event and the
// compose table at the first key press, so that neither delays a program's first frame; from the
// first key event on, the server tells of every new keyboard and keymap (a layout switched, a
// key bound to a new symbol for a moment by an input tool), and the keymap is read again at once.
#pragma once

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "backend/backend.h"
#include "backend/xkb/typing.h"

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace backend::x11 {

class Keyboard {
public:
    Keyboard() = default;
    ~Keyboard();
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // A key press or release as a key event and, for a press that types something, its text.
    // False when the key has no code in the window system: no key event then, though a press
    // may still type (a letter of another script, a symbol bound for a moment by an input tool).
    bool Translate(xcb_connection_t* connection, const xcb_key_press_event_t& key, bool press, Event& out,
                   std::string& text);
    // Whether `raw` is one of the keyboard extension's events; one that says the keymap changed
    // has it read again.
    bool TakeExtensionEvent(xcb_connection_t* connection, const xcb_generic_event_t& raw);
    // The modifier keys found held in `keys` (a KeymapNotify's bit per keycode, from keycode 8)
    // as key events marked heldOnFocus, for those not already held.
    std::vector<Event> HeldOnFocus(xcb_connection_t* connection, const std::uint8_t* keys, xcb_window_t window);
    // The Modifier bits of a core event's state.
    static unsigned ModifiersOf(std::uint16_t coreState);
    // The keyboard map changed: it is read again at the next key event.
    void Forget();

private:
    bool Load(xcb_connection_t* connection);
    std::string Text(std::uint32_t keycode, std::uint32_t sym);

    void Listen(xcb_connection_t* connection);

    xkb_context* m_context = nullptr;
    std::int32_t m_device = -1;      // the core keyboard's device
    std::uint8_t m_firstEvent = 0;   // the keyboard extension's event code, 0 until set up
    xkb_keymap* m_keymap = nullptr;
    xkb_state* m_state = nullptr;
    xkb::Typing m_typing;
    std::array<int, 256> m_heldKey{};  // the virtual key each keycode pressed, 0 when up
    unsigned m_locks = 0;              // CapsLock and NumLock as the last key event left them
};

}  // namespace backend::x11
