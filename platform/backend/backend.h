// The backend: native top-level windows, their pixels on screen, input and time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "wintypes.h"

namespace backend {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds of a monotonic clock.
    virtual std::int64_t NowMs() const = 0;
};

using NativeWindow = std::uint32_t;  // 0 is no window

// A window's pixels as the window system drew them: 0x00RRGGBB, rows top to bottom, each
// `width` pixels long.
struct Pixels {
    const std::uint32_t* data = nullptr;
    int width = 0;
    int height = 0;
};

enum Modifier : unsigned {
    kModShift = 1u << 0,
    kModCtrl = 1u << 1,
    kModAlt = 1u << 2,
    kModCapsLock = 1u << 3,
    kModNumLock = 1u << 4,
};

enum class MouseButton { None, Left, Right, Middle };

enum class EventType {
    MouseMove,
    MouseDown,
    MouseUp,
    MouseWheel,
    KeyDown,
    KeyUp,
    Text,         // text typed, UTF-8
    // An input method's composition: `text` is the string composed so far (UTF-8) and `x` its
    // cursor, in code points from its start; an empty `text` ends the composition.
    Preedit,
    Commit,       // text an input method has composed, UTF-8: it ends any composition
    CloseRequest, // the user asked the native window to close
    Resized,      // the native window's content has a new size
    Moved,        // the native window's content has a new screen position
    FocusGained,
    FocusLost,
    Exposed,      // the native window's pixels must be shown again
    Minimized,
    Maximized,
    Restored,
    Quit,         // the session is ending
};

struct Event {
    EventType type = EventType::MouseMove;
    NativeWindow window = 0;
    int x = 0;  // pointer position in the native window's content, or its new size/position
    int y = 0;
    MouseButton button = MouseButton::None;
    int wheel = 0;         // wheel clicks, positive away from the user
    unsigned mods = 0;     // of a key event: the Modifier bits held once the key has changed
    int virtualKey = 0;    // VK_* code of a key event
    int scanCode = 0;
    bool repeat = false;   // an automatic repeat of a held key
    // A key found held when the window gained the focus, not a press: it goes into the key
    // state without a message, as keys held on coming back to a program do on the platform.
    bool heldOnFocus = false;
    std::string text;      // for Text, Preedit and Commit
};

struct WindowDesc {
    std::string title;
    int x = 0;  // screen position of the content's top left
    int y = 0;
    int width = 1;
    int height = 1;
    bool decorated = true;   // native caption and border
    bool resizable = false;
    bool popup = false;      // a menu or other transient pop-up: no decorations, no taskbar entry
    // An owned window with a caption (a dialog, a message box): the window manager keeps it
    // above its owner and treats it as part of it.
    bool dialog = false;
    bool minimizeBox = false;  // the caption offers to minimise the window
    bool maximizeBox = false;  // and to maximise it
    NativeWindow owner = 0;
};

// Called once the connection to the display is lost. It may write what must not be lost (no
// window or other call into the backend will work); the backend ends the process when it returns.
using DisplayLostHandler = void (*)();

enum class CursorShape { Arrow, IBeam, Wait, Cross, SizeWE, SizeNS, Hand };

// A connection of the window system's own besides the display (a message bus), served from the
// loop's wait: the wait also ends when its descriptor is ready or its timeout has passed, and
// then calls Serve. Asked afresh before each wait, since what it waits for changes as it works.
class Watch {
public:
    // The descriptor to watch, or < 0 for a timeout alone.
    virtual int Descriptor() = 0;
    // The poll() events to wait for on it.
    virtual short Events() = 0;
    // How long the wait may last before Serve must run (< 0: no limit).
    virtual std::int64_t TimeoutMs() = 0;
    // Called at the end of a wait that the descriptor or the timeout ended; it may add and remove
    // watches, itself among them.
    virtual void Serve() = 0;

protected:
    ~Watch() = default;
};

class Backend {
public:
    virtual ~Backend() = default;

    virtual Clock& GetClock() = 0;
    virtual RECT ScreenRect() = 0;
    // How many screen pixels along each axis the desktop wants for one of the window system's
    // (from its DPI setting, 96 per inch being 1).
    virtual int PreferredScale() { return 1; }

    virtual NativeWindow CreateNativeWindow(const WindowDesc& desc) = 0;
    virtual void DestroyNativeWindow(NativeWindow window) = 0;
    virtual void SetTitle(NativeWindow window, const std::string& utf8) = 0;
    // Pixels 0xAARRGGBB, rows top to bottom.
    virtual void SetIcon(NativeWindow window, const std::uint32_t* argb, int width, int height) = 0;
    virtual void Show(NativeWindow window, bool visible) = 0;
    virtual void SetBounds(NativeWindow window, int x, int y, int width, int height) = 0;
    virtual void Raise(NativeWindow window) = 0;
    // Gives the native window the keyboard focus (a shown window only).
    virtual void Focus(NativeWindow window) = 0;
    // Marks a dialog as modal for its owner, or no longer modal.
    virtual void SetModal(NativeWindow window, bool modal) = 0;
    virtual void Minimize(NativeWindow window) = 0;
    virtual void Maximize(NativeWindow window) = 0;
    virtual void Restore(NativeWindow window) = 0;
    // Shows the rectangles `dirty` (surface coordinates) of the window's pixels. False when they
    // did not reach the screen (a window not shown yet asks for all of them again once it is).
    virtual bool Present(NativeWindow window, const Pixels& surface, const std::vector<RECT>& dirty) = 0;

    // Starts a turn of a message loop: the display may be read once more for new events. The
    // loop calls it once before it takes events, so that an idle loop reads the display once a
    // turn, not once for every message it retrieves.
    virtual void Pump() = 0;
    // Takes the next event, without waiting: one that has come in since the last Pump (the
    // display is read at most once after each Pump or WaitEvent).
    virtual bool PollEvent(Event& event) = 0;
    // Waits until an event is available or `timeoutMs` has passed (< 0: no limit).
    virtual void WaitEvent(std::int64_t timeoutMs) = 0;
    // Watches `watch` in every wait from now on, until it is removed; the caller keeps it alive.
    virtual void AddWatch(Watch& watch) = 0;
    virtual void RemoveWatch(Watch& watch) = 0;
    // The modifier keys held now.
    virtual unsigned ModifierState() = 0;
    // Keeps pointer events coming while a button is held outside the window.
    virtual void CaptureMouse(bool capture) = 0;
    virtual void SetCursor(CursorShape shape) = 0;

    // Keys typed into `window` go through the user's input method, if one runs, which places
    // its candidates by `caret` (content coordinates); called again as the caret moves. Until
    // then, and after StopTextInput, keys reach the program as they are.
    virtual void StartTextInput(NativeWindow window, const RECT& caret)
    {
        static_cast<void>(window);
        static_cast<void>(caret);
    }
    // Ends the text input of `window`: a composition under way is dropped.
    virtual void StopTextInput(NativeWindow window) { static_cast<void>(window); }

    virtual void SetClipboardText(const std::string& utf8) = 0;
    virtual std::string GetClipboardText() = 0;

    // Runs `handler` (or nothing, when null) if the display goes away; either way the process
    // then ends at once with a status other than 0 and one line on stderr, so that nothing
    // touches the lost connection again.
    virtual void SetDisplayLostHandler(DisplayLostHandler handler) = 0;
};

}  // namespace backend
