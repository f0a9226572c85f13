// Sending, posting and retrieving messages; the message loop's sources in their order:
// posted messages, input, paint, timers.
#include <chrono>
#include <thread>

#include "user/state.h"
#include "winsys.h"

namespace user {

namespace {

// Finds the next message for a program and hands messages to window procedures. GetMessageA,
// PeekMessageA, WaitMessage and WaitBusy share FindMessage, which looks through posted messages,
// input, quit, paint and timers in that order. Its filters go through Matches for queued messages:
// a filter window also admits its children, and a range of 0 to 0 admits every message. Calls into
// procedures raise sendDepth or dispatchDepth, and the graveyard is emptied only when both are
// zero.
bool Matches(const MSG& m, HWND filter, UINT min, UINT max)
{
    if (filter != nullptr && m.hwnd != filter && !IsChild(filter, m.hwnd))
        return false;
    if (min == 0 && max == 0)
        return true;
    return m.message >= min && m.message <= max;
}

// A procedure still running further up the stack may belong to a destroyed window that its callers
// point to. A message loop nested in a handler therefore sees a dispatchDepth of at least 1 and
// leaves the graveyard alone.
void FreeDestroyedWindows()
{
    System& sys = Sys();
    if (sys.sendDepth == 0 && sys.dispatchDepth == 0)
        sys.graveyard.clear();
}

DWORD Now() { return static_cast<DWORD>(Sys().backend->GetClock().NowMs()); }

// One pass over the sources. Returns true with `msg` filled when a message was found.
bool FindMessage(MSG& msg, HWND filter, UINT min, UINT max, bool remove)
{
    System& sys = Sys();
    FreeDestroyedWindows();
    sys.backend->Pump();
    // Both queues are searched again after each backend event, since handling one may add messages
    // to either. Messages the filter rejects stay queued in their order, and the loop ends once
    // the backend has no more events.
    for (;;) {
        for (auto it = sys.posted.begin(); it != sys.posted.end(); ++it) {
            if (Matches(*it, filter, min, max)) {
                msg = *it;
                if (remove)
                    sys.posted.erase(it);
                return true;
            }
        }
        for (auto it = sys.input.begin(); it != sys.input.end(); ++it) {
            if (Matches(*it, filter, min, max)) {
                msg = *it;
                if (remove)
                    sys.input.erase(it);
                return true;
            }
        }
        // Input is turned into messages one event at a time, so that what a handler does with
        // one (take the capture, move the focus) decides where the next one goes.
        backend::Event event;
        if (!sys.backend->PollEvent(event))
            break;
        HandleBackendEvent(event);
    }
    // Quit is a flag rather than a queued message, so it waits until no posted or input message
    // matches. It ignores the message range, so callers that ask for one kind of message must
    // still expect WM_QUIT.
    if (sys.quitPosted && filter == nullptr) {
        msg = MSG{};
        msg.message = WM_QUIT;
        msg.wParam = static_cast<WPARAM>(sys.quitCode);
        msg.time = Now();
        if (remove)
            sys.quitPosted = false;
        return true;
    }
    bool wantPaint = (min == 0 && max == 0) || (WM_PAINT >= min && WM_PAINT <= max);
    if (wantPaint) {
        // WM_PAINT is made from the window's state, not taken from a queue. Nothing here marks the
        // window as painted, whatever `remove` says; that is left to the handler.
        while (Window* w = NextWindowToPaint(filter)) {
            if (w->framePending) {
                // The handler of WM_NCPAINT may destroy the window, so it is found again by handle
                // afterwards. The flag is cleared before sending, so that a nested loop in that
                // handler does not send the message again.
                HWND h = w->handle;
                w->framePending = false;
                Send(w, WM_NCPAINT, 1, 0);
                if ((w = FromHandle(h)) == nullptr)
                    continue;
                // Only the frame needed drawing, so this window gets no WM_PAINT and the search
                // goes on to the next.
                if (w->update.IsEmpty() && !w->internalPaint)
                    continue;
            }
            msg = MSG{};
            msg.hwnd = w->handle;
            msg.message = WM_PAINT;
            msg.time = Now();
            msg.pt = sys.cursorPos;
            return true;
        }
    }
    bool wantTimer = (min == 0 && max == 0) || (WM_TIMER >= min && WM_TIMER <= max);
    if (wantTimer && TakeDueTimer(filter, msg, remove)) {
        msg.time = Now();
        msg.pt = sys.cursorPos;
        return true;
    }
    return false;
}

}  // namespace

LRESULT CallProc(WNDPROC proc, Window* w, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (proc == nullptr)
        return 0;
    System& sys = Sys();
    // The handle is copied and `w` is not touched after the call, since the procedure may destroy
    // its own window.
    HWND hwnd = w->handle;
    if (sys.trace)
        TraceMessage('S', hwnd, msg, wParam, lParam);
    ++sys.sendDepth;
    LRESULT result = proc(hwnd, msg, wParam, lParam);
    --sys.sendDepth;
    return result;
}

}  // namespace user

using namespace user;

LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Window* w = FromHandle(hwnd);
    if (w == nullptr)
        return 0;
    return Send(w, msg, wParam, lParam);
}

// Calls the procedure given, not the window's current one, which lets a replacement procedure pass
// a message on to the one it replaced. It counts as a send, so the graveyard is kept meanwhile.
LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (proc == nullptr)
        return 0;
    Window* w = FromHandle(hwnd);
    if (w == nullptr)
        return 0;
    System& sys = Sys();
    ++sys.sendDepth;
    LRESULT result = proc(hwnd, msg, wParam, lParam);
    --sys.sendDepth;
    return result;
}

BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!Started())
        return FALSE;
    if (hwnd != nullptr && FromHandle(hwnd) == nullptr)
        return FALSE;
    System& sys = Sys();
    // A full queue refuses the message instead of dropping an older one, so the caller has to
    // check for FALSE.
    if (sys.posted.size() >= sys.postedLimit)
        return FALSE;
    MSG m;
    m.hwnd = hwnd;
    m.message = msg;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = static_cast<DWORD>(sys.backend->GetClock().NowMs());
    m.pt = sys.cursorPos;
    if (sys.trace)
        TraceMessage('P', hwnd, msg, wParam, lParam);
    sys.posted.push_back(m);
    return TRUE;
}

void PostQuitMessage(int exitCode)
{
    if (!Started())
        return;
    // Messages already posted still come out before the quit. A second call before it is retrieved
    // only replaces the exit code.
    Sys().quitPosted = true;
    Sys().quitCode = exitCode;
}

BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    // An error answers -1, which is distinct from the FALSE that stands for WM_QUIT but is also
    // nonzero, so a loop testing only for nonzero goes on.
    if (!Started() || msg == nullptr)
        return -1;
    if (hwnd != nullptr && FromHandle(hwnd) == nullptr)
        return -1;
    System& sys = Sys();
    for (;;) {
        if (FindMessage(*msg, hwnd, filterMin, filterMax, true)) {
            sys.lastMessage = *msg;
            return msg->message == WM_QUIT ? FALSE : TRUE;
        }
        // What the handlers drew is presented before the loop sleeps. The wait is bounded by the
        // next timer, and the filter window is checked afterwards because a pass can run handlers
        // that destroy it.
        PresentAll();
        sys.backend->WaitEvent(NextTimerDelay());
        if (hwnd != nullptr && FromHandle(hwnd) == nullptr)
            return -1;
    }
}

BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    if (!Started() || msg == nullptr)
        return FALSE;
    // Only a message that is removed becomes lastMessage, so merely looking does not change what
    // GetMessageTime and GetMessagePos answer.
    if (FindMessage(*msg, hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0)) {
        if (removeFlags & PM_REMOVE)
            Sys().lastMessage = *msg;
        return TRUE;
    }
    PresentAll();
    return FALSE;
}

BOOL WaitMessage()
{
    if (!Started())
        return FALSE;
    System& sys = Sys();
    MSG m;
    // Looks without removing, so the message is still there for the caller's next retrieval.
    // Otherwise it waits once, and TRUE does not promise a message: the wait may have ended for a
    // timer's delay.
    if (FindMessage(m, nullptr, 0, 0, false))
        return TRUE;
    PresentAll();
    sys.backend->WaitEvent(NextTimerDelay());
    return TRUE;
}

LRESULT DispatchMessageA(const MSG* msg)
{
    if (!Started() || msg == nullptr)
        return 0;
    System& sys = Sys();
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        // A timer with a callback calls it, whether or not it has a window.
        if (msg->hwnd != nullptr && FromHandle(msg->hwnd) == nullptr)
            return 0;
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        ++sys.dispatchDepth;
        proc(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        --sys.dispatchDepth;
        return 0;
    }
    Window* w = FromHandle(msg->hwnd);
    if (w == nullptr)
        return 0;
    if (sys.trace)
        TraceMessage('D', msg->hwnd, msg->message, msg->wParam, msg->lParam);
    ++sys.dispatchDepth;
    // This raises dispatchDepth and not sendDepth, so InSendMessage answers FALSE in a handler
    // reached from the loop unless a send is also in progress.
    LRESULT result = w->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    --sys.dispatchDepth;
    return result;
}

namespace winsys {

// Waits for the given time while windows keep painting; posted messages of other kinds, input
// messages and timers are left for the outer loop. Answers false as soon as a quit is found, which
// retrieval has cleared and which must therefore be posted again.
bool WaitBusy(int timeoutMs)
{
    if (!Started()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
        return true;
    }
    System& sys = Sys();
    const std::int64_t end = sys.backend->GetClock().NowMs() + timeoutMs;
    for (;;) {
        MSG msg;
        while (FindMessage(msg, nullptr, WM_PAINT, WM_PAINT, true)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));  // for the loop outside
                return false;
            }
            DispatchMessageA(&msg);
        }
        PresentAll();
        // The wait may end early for an event, so the remainder is worked out from the fixed
        // deadline each time: of 100 ms, 30 spent painting leave 70.
        std::int64_t left = end - sys.backend->GetClock().NowMs();
        if (left <= 0)
            return true;
        sys.backend->WaitEvent(left);
    }
}

bool SessionEnding() { return Started() && Sys().sessionEnding; }

}  // namespace winsys

BOOL InSendMessage() { return Started() && Sys().sendDepth > 0 ? TRUE : FALSE; }

DWORD GetMessageTime() { return Started() ? Sys().lastMessage.time : 0; }

DWORD GetMessagePos()
{
    if (!Started())
        return 0;
    const POINT& p = Sys().lastMessage.pt;
    // x goes in the low word and y in the high one, so (300, 200) gives 200 * 65536 + 300 =
    // 13107500. Coordinates left of or above the origin come back right only if each half is read
    // as signed.
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
}

// The count wraps after 2^32 ms, about 49.7 days. Unsigned subtraction of two readings still gives
// the right interval across the wrap.
DWORD GetTickCount() { return Started() ? static_cast<DWORD>(Sys().backend->GetClock().NowMs()) : 0; }
