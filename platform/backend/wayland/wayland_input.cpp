// The seat: the pointer and the keyboard, the keyboard through xkbcommon with the keymap the
// compositor sends (its keycodes are X's, so keys are known as on X), repeats made here.
#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include "backend/wayland/wayland_backend.h"
#include "backend/wayland/wayland_release.h"
#include "backend/xkb/keys.h"

namespace backend::wayland {
namespace {

// Key events carry evdev codes, and the xkb keymap counts the same keys 8 higher: the A key, 30 in
// evdev, is looked up as 38.
constexpr std::uint32_t kEvdevOffset = 8;
// Axis units of one wheel click, as compositors send them for a wheel.
constexpr double kAxisPerClick = 10.0;

WaylandBackend* Self(void* data) { return static_cast<WaylandBackend*>(data); }

// Drops the fraction, towards zero: 10.75 arrives as 2752 (256ths of a unit) and gives 10.
int Pixel(wl_fixed_t value) { return wl_fixed_to_int(value); }

// The entries go by position, in the order of the protocol's events. The table must reach as far
// as the version the seat is bound at, as libwayland aborts on an event whose handler is null.
const wl_pointer_listener kPointerListener = {
    [](void* data, wl_pointer*, std::uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y) {
        Self(data)->OnPointerEnter(serial, surface, Pixel(x), Pixel(y));
    },
    [](void* data, wl_pointer*, std::uint32_t, wl_surface* surface) { Self(data)->OnPointerLeave(surface); },
    [](void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
        Self(data)->OnPointerMotion(Pixel(x), Pixel(y));
    },
    [](void* data, wl_pointer*, std::uint32_t serial, std::uint32_t, std::uint32_t button, std::uint32_t state) {
        Self(data)->OnPointerButton(serial, button, state == WL_POINTER_BUTTON_STATE_PRESSED);
    },
    [](void* data, wl_pointer*, std::uint32_t, std::uint32_t axis, wl_fixed_t value) {
        Self(data)->OnPointerAxis(axis, wl_fixed_to_double(value));
    },
    [](void*, wl_pointer*) {},
    [](void*, wl_pointer*, std::uint32_t) {},
    [](void*, wl_pointer*, std::uint32_t, std::uint32_t) {},
    [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
};

const wl_keyboard_listener kKeyboardListener = {
    [](void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd, std::uint32_t size) {
        Self(data)->OnKeymap(format, fd, size);
    },
    [](void* data, wl_keyboard*, std::uint32_t serial, wl_surface* surface, wl_array* keys) {
        // The array's size is in bytes: 8 bytes are two held keys.
        std::vector<std::uint32_t> held(static_cast<std::uint32_t*>(keys->data),
                                        static_cast<std::uint32_t*>(keys->data) + keys->size / sizeof(std::uint32_t));
        Self(data)->OnKeyboardEnter(serial, surface, held);
    },
    [](void* data, wl_keyboard*, std::uint32_t, wl_surface*) { Self(data)->OnKeyboardLeave(); },
    [](void* data, wl_keyboard*, std::uint32_t serial, std::uint32_t, std::uint32_t key, std::uint32_t state) {
        Self(data)->OnKey(serial, key, state == WL_KEYBOARD_KEY_STATE_PRESSED);
    },
    [](void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
       std::uint32_t group) { Self(data)->OnModifiers(depressed, latched, locked, group); },
    [](void* data, wl_keyboard*, std::int32_t rate, std::int32_t delay) { Self(data)->OnRepeatInfo(rate, delay); },
};

// Buttons other than these three become None, which OnPointerButton does not pass on.
MouseButton ButtonOf(std::uint32_t button)
{
    switch (button) {
    case BTN_LEFT: return MouseButton::Left;
    case BTN_RIGHT: return MouseButton::Right;
    case BTN_MIDDLE: return MouseButton::Middle;
    default: return MouseButton::None;
    }
}

}  // namespace

// Compares what the seat offers now with the objects held, so a repeated event with the same
// capabilities changes nothing.
void WaylandBackend::OnSeatCapabilities(std::uint32_t capabilities)
{
    bool pointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
    bool keyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
    if (pointer && m_pointer == nullptr) {
        m_pointer = wl_seat_get_pointer(m_seat);
        wl_pointer_add_listener(m_pointer, &kPointerListener, this);
    } else if (!pointer && m_pointer != nullptr) {
        Release(m_pointer);
        m_pointer = nullptr;
        // Once the pointer is released no leave event will come to clear this.
        m_pointerWindow = 0;
    }
    if (keyboard && m_keyboard == nullptr) {
        m_keyboard = wl_seat_get_keyboard(m_seat);
        wl_keyboard_add_listener(m_keyboard, &kKeyboardListener, this);
    } else if (!keyboard && m_keyboard != nullptr) {
        Release(m_keyboard);
        m_keyboard = nullptr;
        m_keyboardWindow = 0;
        // The release of a key still down will not be heard any more, so its repeating has to be
        // ended here.
        m_repeat.Stop();
    }
}

void WaylandBackend::OnPointerEnter(std::uint32_t serial, wl_surface* surface, int x, int y)
{
    Window* w = FindSurface(surface);
    // Stored before ApplyCursor, as Wayland takes a cursor change only with the serial of the
    // latest enter.
    m_enterSerial = serial;
    m_pointerWindow = w != nullptr ? w->id : 0;
    ApplyCursor();
    // The enter event brings a position of its own. Passing it on gives the window a MouseMove at
    // once, even if the pointer then rests.
    OnPointerMotion(x, y);
}

void WaylandBackend::OnPointerLeave(wl_surface* surface)
{
    Window* w = FindSurface(surface);
    // A leave for a surface that is not known, or not the current one, leaves the pointer's window
    // as it is.
    if (w != nullptr && w->id == m_pointerWindow)
        m_pointerWindow = 0;
}

void WaylandBackend::OnPointerMotion(int x, int y)
{
    // Kept even with no window under the pointer, since button and axis events bring no position
    // and use this one.
    m_pointerX = x;
    m_pointerY = y;
    if (m_pointerWindow == 0)
        return;
    Event e;
    e.type = EventType::MouseMove;
    e.window = m_pointerWindow;
    e.x = x;
    e.y = y;
    Queue(e);
}

void WaylandBackend::OnPointerButton(std::uint32_t serial, std::uint32_t button, bool pressed)
{
    // SetClipboardText hands this serial to the compositor to claim the selection. It is taken
    // before the checks below, so a press that queues no event counts too.
    if (pressed)
        m_inputSerial = serial;
    Event e;
    e.type = pressed ? EventType::MouseDown : EventType::MouseUp;
    e.window = m_pointerWindow;
    e.button = ButtonOf(button);
    e.x = m_pointerX;
    e.y = m_pointerY;
    if (e.window != 0 && e.button != MouseButton::None)
        Queue(e);
}

void WaylandBackend::OnPointerAxis(std::uint32_t axis, double value)
{
    if (axis != WL_POINTER_AXIS_VERTICAL_SCROLL || m_pointerWindow == 0)
        return;
    // Positive values scroll down, towards the user: the wheel's clicks are counted away from him.
    m_wheel += value;
    // Small movements add up until they make a whole click. A value of 15 gives one click and
    // leaves 5, and another 5 then completes the next. The cast cuts towards zero, so -15 likewise
    // gives -1 and leaves -5.
    int clicks = static_cast<int>(m_wheel / kAxisPerClick);
    if (clicks == 0)
        return;
    m_wheel -= clicks * kAxisPerClick;
    Event e;
    e.type = EventType::MouseWheel;
    e.window = m_pointerWindow;
    // The sign turns here: one click down, +10 from the compositor, is reported as -1.
    e.wheel = -clicks;
    e.x = m_pointerX;
    e.y = m_pointerY;
    Queue(e);
}

// The keymap is kept as the compositor sent it and compiled at the first key event that needs
// it, as compiling takes longer than all else a program does before its first frame.
void WaylandBackend::OnKeymap(std::uint32_t format, int fd, std::uint32_t size)
{
    // The descriptor belongs to the receiver, so it is closed on this path as well. The keymap in
    // use stays.
    if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 || size == 0) {
        close(fd);
        return;
    }
    // Private, as the protocol requires of newer seats, where a shared mapping may fail. The
    // mapping outlives the descriptor, which can be closed right after.
    void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    if (text == MAP_FAILED)
        return;
    // The text ends in a NUL, which is not part of it.
    m_keymapText.assign(static_cast<const char*>(text), size - 1);
    munmap(text, size);
    // With the state gone, the next LoadKeymap compiles the new text. Both calls accept null,
    // which is what they get before the first compile.
    xkb_state_unref(m_state);
    xkb_keymap_unref(m_keymap);
    m_state = nullptr;
    m_keymap = nullptr;
}

// On true both m_state and m_keymap are set, which its callers rely on when they use them without
// a check. Costs next to nothing once the keymap is compiled.
bool WaylandBackend::LoadKeymap()
{
    if (m_state != nullptr)
        return true;
    if (m_keymapText.empty())
        return false;
    if (m_xkb == nullptr)
        m_xkb = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_keymap* keymap = m_xkb == nullptr ? nullptr
                                          : xkb_keymap_new_from_buffer(m_xkb, m_keymapText.data(), m_keymapText.size(),
                                                                       XKB_KEYMAP_FORMAT_TEXT_V1,
                                                                       XKB_KEYMAP_COMPILE_NO_FLAGS);
    xkb_state* state = keymap != nullptr ? xkb_state_new(keymap) : nullptr;
    if (state == nullptr) {
        xkb_keymap_unref(keymap);
        // A text that does not compile is thrown away, so that it is not tried again at every key.
        m_keymapText.clear();
        return false;
    }
    m_keymap = keymap;
    m_state = state;
    // Modifier events that came before the compile were only noted in m_modifiers. Without this
    // the new state would start with no Shift or Caps Lock, whatever the compositor had said.
    xkb_state_update_mask(m_state, m_modifiers[0], m_modifiers[1], m_modifiers[2], 0, 0, m_modifiers[3]);
    return true;
}

void WaylandBackend::OnKeyboardEnter(std::uint32_t, wl_surface* surface, const std::vector<std::uint32_t>& keys)
{
    Window* w = FindSurface(surface);
    m_keyboardWindow = w != nullptr ? w->id : 0;
    // Keys let go while another window had the focus were not reported here, so what was noted
    // before is worthless.
    m_heldKey.fill(0);
    if (w == nullptr || keys.empty() || !LoadKeymap())
        return;
    // The modifier keys held on coming in count as held, without a press.
    unsigned mods = ModifierState() & (kModCapsLock | kModNumLock);
    for (std::uint32_t key : keys) {
        std::uint32_t keycode = key + kEvdevOffset;
        xkb_keysym_t sym = xkb_state_key_get_one_sym(m_state, keycode);
        KeyIdentity identity = xkb::IdentifyKey(keycode, sym, sym);
        unsigned bit = xkb::ModifierOfKey(identity.virtualKey);
        // Only modifiers are told. A letter held while the focus arrives is left out, and so are
        // keycodes beyond the table.
        if (bit == 0 || keycode >= m_heldKey.size())
            continue;
        m_heldKey[keycode] = identity.virtualKey;
        mods |= bit;
        Event e;
        e.type = EventType::KeyDown;
        e.window = w->id;
        e.virtualKey = identity.virtualKey;
        e.scanCode = identity.scanCode;
        // Grows from event to event: with Ctrl and Shift held, in that order, the first event
        // carries Ctrl and the second both, on top of the locks.
        e.mods = mods;
        e.heldOnFocus = true;
        Queue(e);
    }
}

// m_heldKey is left alone, as the next enter clears it.
void WaylandBackend::OnKeyboardLeave()
{
    m_keyboardWindow = 0;
    m_repeat.Stop();
}

void WaylandBackend::OnKey(std::uint32_t serial, std::uint32_t key, bool pressed)
{
    if (pressed)
        m_inputSerial = serial;
    std::uint32_t keycode = key + kEvdevOffset;
    if (!LoadKeymap())
        return;
    // A release is passed on for each key, also one that does not repeat. A press starts repeating
    // only where the keymap says the key repeats, which it normally does not for modifiers.
    if (!pressed)
        m_repeat.Release(keycode);
    else if (xkb_keymap_key_repeats(m_keymap, keycode))
        m_repeat.Press(keycode, m_clock.NowMs());
    TypeKey(keycode, pressed, false);
}

// Makes up to two events of one key: the key itself and, on a press, the text it types. Without a
// compiled keymap, a focused window or a slot in m_heldKey it does nothing.
void WaylandBackend::TypeKey(std::uint32_t keycode, bool pressed, bool repeat)
{
    if (m_state == nullptr || m_keyboardWindow == 0 || keycode >= m_heldKey.size())
        return;
    xkb_keysym_t sym = xkb_state_key_get_one_sym(m_state, keycode);
    const xkb_keysym_t* baseSyms = nullptr;
    xkb_layout_index_t layout = xkb_state_key_get_layout(m_state, keycode);
    // The symbol at the lowest level of the current layout, free of Shift: for Shift+1 on a US
    // layout sym is the exclamation mark and baseSym the digit. Where that level is empty, sym
    // stands in.
    xkb_keysym_t baseSym =
        xkb_keymap_key_get_syms_by_level(m_keymap, keycode, layout, 0, &baseSyms) > 0 ? baseSyms[0] : sym;
    KeyIdentity identity = xkb::IdentifyKey(keycode, baseSym, sym);
    std::string text = pressed ? m_typing.Text(m_xkb, m_state, keycode, sym) : std::string();
    if (identity.virtualKey != 0) {
        int& held = m_heldKey[keycode];
        Event e;
        e.type = pressed ? EventType::KeyDown : EventType::KeyUp;
        e.window = m_keyboardWindow;
        e.virtualKey = identity.virtualKey;
        e.scanCode = identity.scanCode;
        // A press of a key already noted as held is a repeat too. This has to read the slot before
        // the next line overwrites it.
        e.repeat = repeat || (pressed && held != 0);
        held = pressed ? identity.virtualKey : 0;
        // Looks for another key down with the same virtual key. The released key's own slot is
        // already 0, so a match on release means its twin is still held; on a press the key
        // matches itself.
        bool twinHeld = false;
        for (int vk : m_heldKey)
            twinHeld = twinHeld || vk == identity.virtualKey;
        // The compositor tells the modifiers after the key that changed them: the event's own
        // moment is the state before it.
        e.mods = xkb::ModifiersAfterKey(ModifierState(), identity.virtualKey, pressed, e.repeat, twinHeld);
        Queue(e);
    }
    // Queued after the key's own event, so a window sees KeyDown before the Text. A key without a
    // virtual key can still type.
    if (!text.empty()) {
        Event typed;
        typed.type = EventType::Text;
        typed.window = m_keyboardWindow;
        typed.text = std::move(text);
        Queue(std::move(typed));
    }
}

void WaylandBackend::OnModifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                                 std::uint32_t group)
{
    // Noted even with no state to update yet: LoadKeymap applies it after compiling.
    m_modifiers = {depressed, latched, locked, group};
    if (m_state != nullptr)
        xkb_state_update_mask(m_state, depressed, latched, locked, 0, 0, group);
}

// By the protocol the rate is in keys per second and the delay in milliseconds, and a rate of 0
// means no repeating.
void WaylandBackend::OnRepeatInfo(std::int32_t rate, std::int32_t delay) { m_repeat.SetTiming(rate, delay); }

// May compile the keymap on its first call. Without a usable one no modifier counts as active.
unsigned WaylandBackend::ModifierState()
{
    if (!LoadKeymap())
        return 0;
    auto active = [this](const char* name) {
        // The answer is -1 for a modifier the keymap does not have, hence the comparison with 0
        // rather than a plain truth test.
        return xkb_state_mod_name_is_active(m_state, name, XKB_STATE_MODS_EFFECTIVE) > 0;
    };
    unsigned mods = 0;
    if (active(XKB_MOD_NAME_SHIFT))
        mods |= kModShift;
    if (active(XKB_MOD_NAME_CTRL))
        mods |= kModCtrl;
    if (active(XKB_MOD_NAME_ALT))
        mods |= kModAlt;
    if (active(XKB_MOD_NAME_CAPS))
        mods |= kModCapsLock;
    if (active(XKB_MOD_NAME_NUM))
        mods |= kModNumLock;
    return mods;
}

}  // namespace backend::wayland
