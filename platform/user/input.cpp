// Input: turning the backend's events into messages for the right window, capture, focus,
// activation, key state and double-clicks.
#include <algorithm>
#include <cstdlib>

#include "gdi/text.h"
#include "user/geometry.h"
#include "user/state.h"

namespace user {

namespace {

// The limit is inclusive: a second press 500 ms after the first still makes a double-click, one at
// 501 ms does not.
constexpr UINT kDoubleClickMs = 500;
constexpr LRESULT kActivate = 1, kActivateAndEat = 2, kNoActivateAndEat = 4;  // WM_MOUSEACTIVATE answers

std::int64_t Now() { return Sys().backend->GetClock().NowMs(); }

// The time and cursor position are stamped here, when the event is handled, so a message taken
// later still tells where the pointer was at that moment.
void Queue(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    System& sys = Sys();
    MSG m;
    m.hwnd = hwnd;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = static_cast<DWORD>(Now());
    m.pt = sys.cursorPos;
    sys.input.push_back(m);
}

// A window counts as disabled when it or a window above it in the parent chain is. Null gives
// true, so callers test for null themselves.
bool Enabled(const Window* w)
{
    for (; w != nullptr; w = w->parent)
        if (w->style & WS_DISABLED)
            return false;
    return true;
}

// The enabled pop-up that a disabled window is waiting for, if any.
Window* ModalPopupOf(Window* top)
{
    // ActivateWindow moves a window to the front of this list, so among several pop-ups of one
    // owner the one activated later tends to be found first.
    for (Window* t : Sys().topLevels)
        if (t->owner == top && IsVisibleOnScreen(t) && (t->style & WS_DISABLED) == 0)
            return t;
    return nullptr;
}

void SetButton(int vk, bool down)
{
    BYTE& s = Sys().keyState[static_cast<std::size_t>(vk)];
    // Just the down bit changes; the toggle bit in the low position is kept.
    s = down ? static_cast<BYTE>(s | 0x80) : static_cast<BYTE>(s & ~0x80);
}

UINT ButtonMessage(backend::MouseButton button, bool down)
{
    switch (button) {
    case backend::MouseButton::Right:
        return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case backend::MouseButton::Middle:
        return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    default:
        return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    }
}

int ButtonKey(backend::MouseButton button)
{
    switch (button) {
    case backend::MouseButton::Right:
        return VK_RBUTTON;
    case backend::MouseButton::Middle:
        return VK_MBUTTON;
    default:
        return VK_LBUTTON;
    }
}

// Finds the window for a pointer event, lets it set the cursor and accept activation through sent
// messages, then queues the mouse message itself. The sent messages run handlers at once; the
// queued one waits until it is fetched.
void HandleMouse(const backend::Event& e, Window* top)
{
    System& sys = Sys();
    // Event positions count from the top-level window's corner: (10, 20) in a window at (100, 50)
    // is (110, 70) on the screen.
    POINT screen{top->rect.left + e.x, top->rect.top + e.y};
    sys.cursorPos = screen;
    bool down = e.type == backend::EventType::MouseDown;
    bool up = e.type == backend::EventType::MouseUp;
    // Done before the message is built, so a press carries its own button in the MK_ flags and a
    // release no longer does.
    if (down || up)
        SetButton(ButtonKey(e.button), down);

    UINT message = WM_MOUSEMOVE;
    if (down || up)
        message = ButtonMessage(e.button, down);

    // A captured pointer skips the hit test, the cursor and the activation: the capture window
    // gets the event as a client message wherever the pointer is.
    Window* target = FromHandle(sys.capture);
    int hit = HTCLIENT;
    if (target == nullptr) {
        // A press on an owner disabled by its dialog brings the dialog forward; moves and releases
        // over it are dropped.
        if (!Enabled(top)) {
            if (down)
                if (Window* popup = ModalPopupOf(top))
                    ActivateWindow(popup, WA_ACTIVE);
            return;
        }
        target = HitTest(top, screen, hit);
        if (target == nullptr || !Enabled(target))
            return;
        // Each message sent from here on may destroy the target, so the handle is kept and looked
        // up again after every send.
        HWND th = target->handle;
        Send(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(th), MAKELPARAM(static_cast<WORD>(hit), message));
        if ((target = FromHandle(th)) == nullptr)
            return;
        if (down && sys.active != top->handle) {
            LRESULT how = Send(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top->handle),
                               MAKELPARAM(static_cast<WORD>(hit), message));
            if ((target = FromHandle(th)) == nullptr || FromHandle(top->handle) == nullptr)
                return;
            // Zero, from a handler that gave no real answer, activates as well. The remaining
            // answer, 3, passes the click on without activating.
            if (how == kActivate || how == kActivateAndEat || how == 0)
                ActivateWindow(top, WA_CLICKACTIVE);
            // An eaten press goes no further: it is neither queued nor remembered as the first
            // half of a double-click.
            if (how == kActivateAndEat || how == kNoActivateAndEat)
                return;
            if ((target = FromHandle(th)) == nullptr)
                return;
        }
    }

    if (down) {
        std::int64_t now = Now();
        auto& last = sys.lastClick;
        int dx = std::abs(static_cast<int>(screen.x - last.pt.x));
        int dy = std::abs(static_cast<int>(screen.y - last.pt.y));
        // The second press must hit the same window's client area with the same button, in time
        // and near the first. Half the metric is allowed on each side: a width of 4 accepts up to
        // 2 pixels left or right.
        bool doubled = (target->cls->style & CS_DBLCLKS) && hit == HTCLIENT && last.hwnd == target->handle &&
                       last.message == message && now - last.time <= static_cast<std::int64_t>(kDoubleClickMs) &&
                       dx <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 && dy <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
        if (doubled) {
            // The down and double-click messages lie the same distance apart for each button:
            // WM_RBUTTONDOWN, 0x204, plus 2 is WM_RBUTTONDBLCLK, 0x206.
            message += WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
            // Forgetting the window makes a third quick press a plain one again, which can then
            // start a new pair.
            last.hwnd = nullptr;
        } else {
            last.hwnd = target->handle;
            last.message = message;
            last.time = now;
            last.pt = screen;
        }
    }

    if (hit == HTCLIENT) {
        RECT client = ClientRectOnScreen(target);
        // Under capture the position may be left of or above the client area. It is stored as 16
        // bits, so -5 becomes 0xFFFB and the receiver has to read each half as signed.
        Queue(target->handle, message, MouseKeyState(),
              MAKELPARAM(static_cast<WORD>(screen.x - client.left), static_cast<WORD>(screen.y - client.top)));
    } else {
        // The non-client messages run parallel to the client ones: WM_LBUTTONDOWN, 0x201, less
        // 0x200 plus 0xA0 gives WM_NCLBUTTONDOWN, 0xA1. They carry the hit code and screen
        // coordinates.
        Queue(target->handle, message - WM_MOUSEMOVE + WM_NCMOUSEMOVE, static_cast<WPARAM>(hit),
              MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
    }
}

// The wheel goes to the focused window, or the active one if none has the focus, not to the window
// under the pointer.
void HandleWheel(const backend::Event& e, Window* top)
{
    System& sys = Sys();
    sys.cursorPos = POINT{top->rect.left + e.x, top->rect.top + e.y};
    Window* target = FromHandle(sys.focus);
    if (target == nullptr)
        target = FromHandle(sys.active);
    if (target == nullptr || !Enabled(target))
        return;
    // The amount is signed in the high word: one step of -1 is -120, stored as 0xFF88.
    WPARAM wp = MAKEWPARAM(MouseKeyState(), static_cast<WORD>(static_cast<short>(e.wheel * WHEEL_DELTA)));
    Queue(target->handle, WM_MOUSEWHEEL, wp,
          MAKELPARAM(static_cast<WORD>(sys.cursorPos.x), static_cast<WORD>(sys.cursorPos.y)));
}

bool IsExtendedKey(int vk)
{
    switch (vk) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_INSERT:
    case VK_DELETE:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_DIVIDE:
    case VK_RCONTROL:
    case VK_RMENU:
        return true;
    default:
        return false;
    }
}

// Zero for an ordinary key, so HandleKey's test on release passes and the key always comes up.
unsigned ModifierOf(int vk)
{
    switch (vk) {
    case VK_SHIFT: return backend::kModShift;
    case VK_CONTROL: return backend::kModCtrl;
    case VK_MENU: return backend::kModAlt;
    default: return 0;
    }
}

// The key state is the state of the messages made so far, updated here in the order the keys
// came: pointer messages are stamped from it, never from what the device reports when they are
// taken from its queue.
void HandleKey(const backend::Event& e)
{
    System& sys = Sys();
    bool down = e.type == backend::EventType::KeyDown;
    int vk = e.virtualKey & 0xff;
    BYTE& state = sys.keyState[static_cast<std::size_t>(vk)];
    // Read before SyncModifiers, which already applies this key's own change; read after it, a
    // first press of Shift would look like a repeat.
    bool wasDown = (state & 0x80) != 0;
    // A key event's modifiers are those of its own moment, this key's change included.
    SyncModifiers(e.mods);
    if (down) {
        // The toggle bit flips on the press itself, not on the repeats while the key stays down.
        if (!wasDown)
            state ^= 0x01;
        state |= 0x80;
    } else if ((e.mods & ModifierOf(vk)) == 0) {  // the other Shift, Ctrl or Alt may still be held
        state &= static_cast<BYTE>(~0x80);
    }
    // Such a key updates the state but makes no message.
    if (e.heldOnFocus)
        return;
    Window* target = FromHandle(sys.focus);
    bool noFocus = target == nullptr;
    if (noFocus)
        target = FromHandle(sys.active);
    if (target == nullptr || !Enabled(target))
        return;
    bool alt = (e.mods & backend::kModAlt) != 0;
    bool ctrl = (e.mods & backend::kModCtrl) != 0;
    // Alt makes a system key, but Ctrl with Alt does not, since that pair is used to type
    // characters. With no focused window, each key goes to the active window as a system key.
    bool system = (alt && !ctrl) || vk == VK_F10 || vk == VK_MENU || noFocus;
    UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    // Bit 0 is a repeat count of 1 and bits 16 to 23 the scan code. A first press of Left with
    // scan code 0x4B gives 0x014B0001, and its release 0xC14B0001.
    LPARAM lp = 1 | (static_cast<LPARAM>(e.scanCode & 0xff) << 16);
    if (IsExtendedKey(vk))
        lp |= 1L << 24;
    if (alt)
        lp |= 1L << 29;
    // A release always reports the key as down before; a press does so when it is a repeat.
    if (down ? (wasDown || e.repeat) : true)
        lp |= 1L << 30;
    if (!down)
        lp |= static_cast<LPARAM>(1UL << 31);
    // Passing through DWORD keeps bit 31 from spreading into the upper half where LPARAM is wider
    // than 32 bits.
    Queue(target->handle, message, static_cast<WPARAM>(vk), static_cast<LPARAM>(static_cast<DWORD>(lp)));
}

void HandleText(const backend::Event& e)
{
    System& sys = Sys();
    bool alt = (sys.keyState[VK_MENU] & 0x80) != 0, ctrl = (sys.keyState[VK_CONTROL] & 0x80) != 0;
    if (alt && !ctrl)
        return;  // Alt with a key is a menu's, as WM_SYSCHAR
    if (FromHandle(sys.focus) != nullptr)
        QueueTypedText(sys.focus, e.text);
}

// The flag is up just for this call and marks the geometry as the backend's own. The callers pass
// zeros for the pair that SWP_NOMOVE or SWP_NOSIZE makes unused.
void ApplyNativeGeometry(Window* top, int x, int y, int width, int height, UINT flags)
{
    System& sys = Sys();
    sys.applyingNative = true;
    SetWindowPos(top->handle, nullptr, x, y, width, height, flags | SWP_NOZORDER | SWP_NOACTIVATE);
    sys.applyingNative = false;
}

}  // namespace

void QueueTypedText(HWND hwnd, std::string_view utf8)
{
    Window* target = FromHandle(hwnd);
    if (target == nullptr || !Enabled(target))
        return;
    // One WM_CHAR a code point; a malformed byte stands for itself as U+FFFD.
    for (const gdi::DecodedChar& c : gdi::DecodeUtf8(utf8)) {
        char32_t cp = c.codePoint;
        // Control characters are left out here because TranslateMessage makes Backspace, Tab,
        // Enter and Escape from the key messages; letting them through could deliver them twice.
        if (cp >= 0x20 && cp != 0x7F)
            Queue(hwnd, WM_CHAR, static_cast<WPARAM>(cp), 1);
    }
}

// Sets and clears alike, so a modifier released while another window had the focus does not stay
// down. Shift, Ctrl and Alt change the down bit, the two locks the toggle bit.
void SyncModifiers(unsigned mods)
{
    System& sys = Sys();
    auto set = [&sys](int vk, bool down) {
        BYTE& s = sys.keyState[static_cast<std::size_t>(vk)];
        s = down ? static_cast<BYTE>(s | 0x80) : static_cast<BYTE>(s & ~0x80);
    };
    set(VK_SHIFT, mods & backend::kModShift);
    set(VK_CONTROL, mods & backend::kModCtrl);
    set(VK_MENU, mods & backend::kModAlt);
    auto toggle = [&sys](int vk, bool on) {
        BYTE& s = sys.keyState[static_cast<std::size_t>(vk)];
        s = on ? static_cast<BYTE>(s | 0x01) : static_cast<BYTE>(s & ~0x01);
    };
    toggle(VK_CAPITAL, mods & backend::kModCapsLock);
    toggle(VK_NUMLOCK, mods & backend::kModNumLock);
}

WORD MouseKeyState()
{
    const auto& k = Sys().keyState;
    WORD keys = 0;
    if (k[VK_LBUTTON] & 0x80)
        keys |= MK_LBUTTON;
    if (k[VK_RBUTTON] & 0x80)
        keys |= MK_RBUTTON;
    if (k[VK_MBUTTON] & 0x80)
        keys |= MK_MBUTTON;
    if (k[VK_SHIFT] & 0x80)
        keys |= MK_SHIFT;
    if (k[VK_CONTROL] & 0x80)
        keys |= MK_CONTROL;
    return keys;
}

// Tells the old window, takes the focus from it, then moves the new one to the front and tells it.
// Handlers run at each step, so handles are looked up again between sends. A null window
// deactivates; naming the active window again does nothing.
void ActivateWindow(Window* w, UINT how, bool raise)
{
    System& sys = Sys();
    HWND newH = w ? w->handle : nullptr;
    HWND oldH = sys.active;
    if (newH == oldH)
        return;
    // Recorded before any message, so handlers already see the new window as active, and a nested
    // activation shows up in the comparison below.
    sys.active = newH;
    if (Window* old = FromHandle(oldH)) {
        Send(old, WM_NCACTIVATE, FALSE, reinterpret_cast<LPARAM>(newH));
        if ((old = FromHandle(oldH)) != nullptr)
            Send(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(newH));
        // The focus may not stay inside a window that is no longer active. SetFocus(nullptr)
        // activates nothing, so this does not come back here by itself.
        if (sys.focus != nullptr && (sys.focus == oldH || IsChild(oldH, sys.focus)))
            SetFocus(nullptr);
    }
    if (sys.active != newH)
        return;  // a handler activated something else meanwhile
    // Sent when no window was active before; moving between two windows of the program sends no
    // WM_ACTIVATEAPP. Its FALSE counterpart goes out below when none becomes active.
    if (oldH == nullptr && newH != nullptr)
        if (Window* nw = FromHandle(newH))
            Send(nw, WM_ACTIVATEAPP, TRUE, 0);
    if (Window* nw = FromHandle(newH)) {
        auto& list = sys.topLevels;
        // Removed before it is inserted, so the window stays in the list once.
        list.erase(std::remove(list.begin(), list.end(), nw), list.end());
        list.insert(list.begin(), nw);
        // The caller passes false when the backend itself reported the focus, as asking for it
        // again would be needless.
        if (raise && nw->top->native != 0) {
            sys.backend->Raise(nw->top->native);
            sys.backend->Focus(nw->top->native);
        }
        Send(nw, WM_NCACTIVATE, TRUE, reinterpret_cast<LPARAM>(oldH));
        if ((nw = FromHandle(newH)) != nullptr)
            Send(nw, WM_ACTIVATE, MAKEWPARAM(how, nw->top->minimized ? 1 : 0), reinterpret_cast<LPARAM>(oldH));
    } else if (Window* old = FromHandle(oldH)) {
        Send(old, WM_ACTIVATEAPP, FALSE, 0);
    }
    // Announced last, and not at all if a handler has moved the activation on.
    if (sys.active == newH)
        NotifyWinEvent(EVENT_SYSTEM_FOREGROUND, newH, OBJID_WINDOW, CHILDID_SELF);
}

// Clears the fields directly instead of calling ReleaseCapture or SetFocus, which would send
// messages to the window that is going away.
void OnWindowDestroyed(Window* w)
{
    System& sys = Sys();
    HWND h = w->handle;
    if (sys.capture == h) {
        sys.capture = nullptr;
        sys.backend->CaptureMouse(false);
    }
    ForgetTextInput(h);
    if (sys.focus == h)
        sys.focus = nullptr;
    if (sys.active == h)
        sys.active = nullptr;
    if (sys.lastClick.hwnd == h)
        sys.lastClick.hwnd = nullptr;
    // Both queues are purged, so no message already waiting for this window is handed out later.
    // The others keep their order.
    auto drop = [h](std::deque<MSG>& q) {
        q.erase(std::remove_if(q.begin(), q.end(), [h](const MSG& m) { return m.hwnd == h; }), q.end());
    };
    drop(sys.input);
    drop(sys.posted);
}

void HandleBackendEvent(const backend::Event& e)
{
    System& sys = Sys();
    // Handled before the window lookup, since ending the session concerns no single window.
    if (e.type == backend::EventType::Quit) {
        sys.sessionEnding = true;
        PostQuitMessage(0);
        return;
    }
    auto it = sys.byNative.find(e.window);
    // Null for a native window not in the map. Pointer and window events are then dropped, while
    // keys and text go by the focus and do not need it.
    Window* top = it == sys.byNative.end() ? nullptr : it->second;
    switch (e.type) {
    case backend::EventType::MouseMove:
    case backend::EventType::MouseDown:
    case backend::EventType::MouseUp:
        if (top != nullptr)
            HandleMouse(e, top);
        break;
    case backend::EventType::MouseWheel:
        if (top != nullptr)
            HandleWheel(e, top);
        break;
    case backend::EventType::KeyDown:
    case backend::EventType::KeyUp:
        HandleKey(e);
        break;
    case backend::EventType::Text:
        HandleText(e);
        break;
    case backend::EventType::Preedit:
    case backend::EventType::Commit:
        HandleInputMethodEvent(e);
        break;
    case backend::EventType::CloseRequest:
        // Queued as a system command, not closed here, so the window decides when it is handled.
        // An owner disabled by its dialog ignores the request.
        if (top != nullptr && Enabled(top))
            Queue(top->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case backend::EventType::Resized:
        if (top != nullptr)
            ApplyNativeGeometry(top, 0, 0, e.x, e.y, SWP_NOMOVE);
        break;
    case backend::EventType::Moved:
        if (top != nullptr)
            ApplyNativeGeometry(top, e.x, e.y, 0, 0, SWP_NOSIZE);
        break;
    case backend::EventType::FocusGained:
        // A window that never takes activation (a menu) may still get the native focus where
        // focus follows the pointer.
        if (top != nullptr && (top->exStyle & WS_EX_NOACTIVATE) == 0) {
            if (!Enabled(top)) {
                // The native focus landed on the owner, so the dialog has to be raised and given
                // it; an enabled window already has it.
                if (Window* popup = ModalPopupOf(top))
                    ActivateWindow(popup, WA_ACTIVE, true);
            } else {
                ActivateWindow(top, WA_ACTIVE, false);
            }
        }
        break;
    case backend::EventType::FocusLost:
        // While the mouse is captured (a menu open, a drag) the pointer may carry the native
        // focus elsewhere without the user leaving the window.
        if (top != nullptr && sys.active == top->handle && sys.capture == nullptr)
            ActivateWindow(nullptr, WA_INACTIVE, false);
        break;
    case backend::EventType::Exposed:
        // What was exposed is not tracked, so the whole surface is marked for redrawing.
        if (top != nullptr)
            top->top->dirty.Add(RECT{0, 0, top->top->surface.width, top->top->surface.height});
        break;
    case backend::EventType::Minimized:
        if (top != nullptr) {
            top->top->minimized = true;
            Send(top, WM_SIZE, SIZE_MINIMIZED, 0);
        }
        break;
    case backend::EventType::Maximized:
    case backend::EventType::Restored:
        if (top != nullptr) {
            top->top->minimized = false;
            // Restored clears both flags, Maximized just the minimized one.
            top->top->maximized = e.type == backend::EventType::Maximized;
            InvalidateAll(top, true);
        }
        break;
    case backend::EventType::Quit:
        break;
    }
}

}  // namespace user

using namespace user;

// Turns some key presses into character messages, posted for later. Plain letters and digits post
// nothing, as their text comes from the backend's own text events through HandleText.
BOOL TranslateMessage(const MSG* msg)
{
    if (!Started() || msg == nullptr)
        return FALSE;
    // A key release returns TRUE although it posts nothing.
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)
        return msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP;
    int vk = static_cast<int>(msg->wParam);
    bool ctrl = GetKeyState(VK_CONTROL) < 0, alt = GetKeyState(VK_MENU) < 0;
    char32_t ch = 0;
    switch (vk) {
    case VK_BACK:
        ch = 8;
        break;
    case VK_TAB:
        ch = 9;
        break;
    case VK_RETURN:
        ch = 13;
        break;
    case VK_ESCAPE:
        ch = 27;
        break;
    default:
        if (vk >= 'A' && vk <= 'Z') {
            // Ctrl+C gives 67 - 65 + 1 = 3, and Alt+F gives a lowercase f. With both held, or
            // neither, a letter makes no character here.
            if (ctrl && !alt)
                ch = static_cast<char32_t>(vk - 'A' + 1);
            else if (alt && !ctrl)
                ch = static_cast<char32_t>(vk - 'A' + 'a');
        } else if (vk >= '0' && vk <= '9' && alt && !ctrl) {
            ch = static_cast<char32_t>(vk);
        }
        break;
    }
    if (ch == 0)
        return TRUE;
    UINT charMessage = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    PostMessageA(msg->hwnd, charMessage, static_cast<WPARAM>(ch), msg->lParam);
    return TRUE;
}

// The new owner is recorded before the old one is told, so GetCapture in the old one's handler
// names the new window. Capturing again for the same window sends nothing.
HWND SetCapture(HWND hwnd)
{
    Window* w = FromHandle(hwnd);
    if (w == nullptr)
        return nullptr;
    System& sys = Sys();
    HWND old = sys.capture;
    sys.capture = hwnd;
    sys.backend->CaptureMouse(true);
    if (old != nullptr && old != hwnd)
        if (Window* ow = FromHandle(old))
            Send(ow, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return FromHandle(old) ? old : nullptr;
}

BOOL ReleaseCapture()
{
    if (!Started())
        return FALSE;
    System& sys = Sys();
    HWND old = sys.capture;
    if (old == nullptr)
        return TRUE;
    // Cleared before the message, so a handler that calls ReleaseCapture again finds nothing to
    // release.
    sys.capture = nullptr;
    sys.backend->CaptureMouse(false);
    if (Window* ow = FromHandle(old))
        Send(ow, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() { return Started() && FromHandle(Sys().capture) ? Sys().capture : nullptr; }

// Activates the window's top-level window first, then moves the focus. Null takes the focus away.
// A null return can mean either refusal or that nothing had the focus before.
HWND SetFocus(HWND hwnd)
{
    if (!Started())
        return nullptr;
    System& sys = Sys();
    Window* w = nullptr;
    if (hwnd != nullptr) {
        w = FromHandle(hwnd);
        if (w == nullptr || !Enabled(w))
            return nullptr;
        Window* top = TopOf(w);
        if (sys.active != top->handle) {
            ActivateWindow(top, WA_ACTIVE);
            // Activation runs handlers that may destroy the window or move the focus, which is why
            // the old focus is read after it.
            if ((w = FromHandle(hwnd)) == nullptr)
                return nullptr;
        }
    }
    HWND old = FromHandle(sys.focus) ? sys.focus : nullptr;
    if (old == hwnd)
        return old;
    // Comes before WM_KILLFOCUS, so the old window gets the end of its composition while it can
    // still act on it.
    LeaveTextInput(old);
    if (Window* ow = FromHandle(old))
        Send(ow, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (hwnd != nullptr && (w = FromHandle(hwnd)) == nullptr)
        return old;
    // Changed between the two messages: during WM_KILLFOCUS, GetFocus still names the old window,
    // and during WM_SETFOCUS the new one.
    sys.focus = hwnd;
    if (w != nullptr)
        Send(w, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    // If the WM_SETFOCUS handler passed the focus on, the nested call has already announced the
    // final window.
    if (hwnd != nullptr && sys.focus == hwnd)
        NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd, OBJID_CLIENT, CHILDID_SELF);
    return old;
}

HWND GetFocus() { return Started() && FromHandle(Sys().focus) ? Sys().focus : nullptr; }

HWND SetActiveWindow(HWND hwnd)
{
    Window* w = FromHandle(hwnd);
    if (w == nullptr)
        return nullptr;
    HWND old = Sys().active;
    // A child window activates the top-level window it lies in.
    ActivateWindow(TopOf(w), WA_ACTIVE);
    return old;
}

HWND GetActiveWindow() { return Started() && FromHandle(Sys().active) ? Sys().active : nullptr; }
HWND GetForegroundWindow() { return GetActiveWindow(); }
// The second test is needed because SetActiveWindow also returns null on success when no window
// was active before.
BOOL SetForegroundWindow(HWND hwnd) { return SetActiveWindow(hwnd) != nullptr || GetActiveWindow() == hwnd; }

SHORT GetKeyState(int virtualKey)
{
    if (!Started() || virtualKey < 0 || virtualKey > 255)
        return 0;
    BYTE s = Sys().keyState[static_cast<std::size_t>(virtualKey)];
    // The down bit makes the result negative, which TranslateMessage tests for; the toggle is bit
    // 0. A lock key held down and switched on gives 0xFF81.
    SHORT result = (s & 0x80) ? static_cast<SHORT>(0xFF80) : 0;
    if (s & 0x01)
        result = static_cast<SHORT>(result | 1);
    return result;
}

SHORT GetAsyncKeyState(int virtualKey)
{
    if (!Started() || virtualKey < 0 || virtualKey > 255)
        return 0;
    // Shift, Ctrl and Alt are asked of the backend now, so they can be ahead of GetKeyState while
    // events still wait. Other keys come from the tracked state.
    unsigned mods = Sys().backend->ModifierState();
    switch (virtualKey) {
    case VK_SHIFT:
        return (mods & backend::kModShift) ? static_cast<SHORT>(0x8000) : 0;
    case VK_CONTROL:
        return (mods & backend::kModCtrl) ? static_cast<SHORT>(0x8000) : 0;
    case VK_MENU:
        return (mods & backend::kModAlt) ? static_cast<SHORT>(0x8000) : 0;
    default:
        return (Sys().keyState[static_cast<std::size_t>(virtualKey)] & 0x80) ? static_cast<SHORT>(0x8000) : 0;
    }
}

// Gives the position of the last pointer or wheel event handled, without asking the backend.
BOOL GetCursorPos(LPPOINT point)
{
    if (!Started() || point == nullptr)
        return FALSE;
    *point = Sys().cursorPos;
    return TRUE;
}

UINT GetDoubleClickTime() { return kDoubleClickMs; }
