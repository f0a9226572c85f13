/*
 * Turns one SDL event at a time into the backend's own Event and tells by its result whether there
 * is anything to deliver. The entry point clears the output, hands window and key events to
 * helpers and fills in the rest itself. On false the output may be partly filled and must not be
 * used. Nothing is remembered between calls: SdlBackend::PollEvent skips the false results and
 * adds what depends on earlier events, such as making a Commit of the Text that ends a
 * composition.
 */
#include "backend/sdl/sdl_events.h"

#include "backend/sdl/key_map.h"

namespace backend {
namespace {

MouseButton ButtonFromSdl(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    default: return MouseButton::None;
    }
}

bool TranslateWindowEvent(const SDL_WindowEvent& in, Event& out)
{
    // SDL's window ID serves as the NativeWindow, as CreateNativeWindow returns it.
    out.window = in.windowID;
    switch (in.event) {
    case SDL_WINDOWEVENT_CLOSE: out.type = EventType::CloseRequest; return true;
    // SDL sends this for size changes made by the program too, unlike SDL_WINDOWEVENT_RESIZED; x
    // and y carry the new width and height.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        out.type = EventType::Resized;
        out.x = in.data1;
        out.y = in.data2;
        return true;
    case SDL_WINDOWEVENT_MOVED:
        out.type = EventType::Moved;
        out.x = in.data1;
        out.y = in.data2;
        return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED: out.type = EventType::FocusGained; return true;
    case SDL_WINDOWEVENT_FOCUS_LOST: out.type = EventType::FocusLost; return true;
    case SDL_WINDOWEVENT_EXPOSED: out.type = EventType::Exposed; return true;
    case SDL_WINDOWEVENT_MINIMIZED: out.type = EventType::Minimized; return true;
    case SDL_WINDOWEVENT_MAXIMIZED: out.type = EventType::Maximized; return true;
    case SDL_WINDOWEVENT_RESTORED: out.type = EventType::Restored; return true;
    default: return false;
    }
}

bool TranslateKeyEvent(const SDL_KeyboardEvent& in, Event& out)
{
    KeyIdentity key = IdentifyKey(in.keysym);
    if (key.virtualKey == 0)
        return false;
    out.type = in.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
    out.window = in.windowID;
    out.virtualKey = key.virtualKey;
    out.scanCode = key.scanCode;
    out.repeat = in.repeat != 0;
    // The modifiers come from the event, so they are those of the keystroke, not of the moment it
    // is polled.
    out.mods = ModifiersFromSdl(in.keysym.mod);
    return true;
}

}  // namespace

bool TranslateSdlEvent(const SDL_Event& in, Event& out)
{
    out = Event{};
    switch (in.type) {
    case SDL_QUIT: out.type = EventType::Quit; return true;
    case SDL_WINDOWEVENT: return TranslateWindowEvent(in.window, out);
    case SDL_KEYDOWN:
    case SDL_KEYUP: return TranslateKeyEvent(in.key, out);
    case SDL_TEXTINPUT:
        out.type = EventType::Text;
        out.window = in.text.windowID;
        out.text = in.text.text;
        return !out.text.empty();
    // The input method's composition so far, its cursor in characters; empty once it ends.
    case SDL_TEXTEDITING:
        out.type = EventType::Preedit;
        out.window = in.edit.windowID;
        out.text = in.edit.text;
        out.x = in.edit.start;
        // Passed on even when empty, since PollEvent ends its composing state on an empty text.
        return true;
    case SDL_MOUSEMOTION:
        out.type = EventType::MouseMove;
        out.window = in.motion.windowID;
        out.x = in.motion.x;
        out.y = in.motion.y;
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        out.type = in.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseDown : EventType::MouseUp;
        out.window = in.button.windowID;
        out.button = ButtonFromSdl(in.button.button);
        out.x = in.button.x;
        out.y = in.button.y;
        return out.button != MouseButton::None;
    case SDL_MOUSEWHEEL:
        out.type = EventType::MouseWheel;
        out.window = in.wheel.windowID;
        // A flipped wheel reports its values negated: y = -1 becomes 1 here.
        out.wheel = in.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -in.wheel.y : in.wheel.y;
        out.x = in.wheel.mouseX;
        out.y = in.wheel.mouseY;
        // Purely horizontal scrolling has y = 0 and is dropped.
        return out.wheel != 0;
    default: return false;
    }
}

}  // namespace backend
