// Window timers. A timer is not a queued message: WM_TIMER is made when the queue has nothing
// else and the timer is due, so a busy or blocked program never finds ticks piled up.
#include <algorithm>
#include <limits>

#include "user/state.h"

namespace user {

namespace {

constexpr UINT kMinimumInterval = 10;

std::int64_t Now() { return Sys().backend->GetClock().NowMs(); }

}  // namespace

bool TakeDueTimer(HWND filter, MSG& msg, bool remove)
{
    System& sys = Sys();
    std::int64_t now = Now();
    Timer* due = nullptr;
    for (Timer& t : sys.timers) {
        if (t.due > now)
            continue;
        if (filter != nullptr && t.hwnd != filter && !IsChild(filter, t.hwnd))
            continue;
        if (due == nullptr || t.due < due->due)
            due = &t;
    }
    if (due == nullptr)
        return false;
    msg = MSG{};
    msg.hwnd = due->hwnd;
    msg.message = WM_TIMER;
    msg.wParam = due->id;
    msg.lParam = reinterpret_cast<LPARAM>(due->proc);
    if (remove)
        due->due = now + due->interval;  // late ticks are not made up
    return true;
}

std::int64_t NextTimerDelay()
{
    System& sys = Sys();
    if (sys.timers.empty())
        return -1;
    std::int64_t next = std::numeric_limits<std::int64_t>::max();
    for (const Timer& t : sys.timers)
        next = std::min(next, t.due);
    return std::max<std::int64_t>(0, next - Now());
}

void RemoveTimersOf(HWND hwnd)
{
    auto& timers = Sys().timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(), [hwnd](const Timer& t) { return t.hwnd == hwnd; }),
                 timers.end());
}

}  // namespace user

using namespace user;

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc)
{
    if (!Started())
        return 0;
    System& sys = Sys();
    if (hwnd != nullptr && FromHandle(hwnd) == nullptr)
        return 0;
    UINT interval = std::max(elapseMs, kMinimumInterval);
    if (hwnd == nullptr) {
        // A timer of no window is known by the identifier the system gives it.
        auto existing = std::find_if(sys.timers.begin(), sys.timers.end(),
                                     [id](const Timer& t) { return t.hwnd == nullptr && t.id == id; });
        if (id == 0 || existing == sys.timers.end())
            id = sys.nextTimerId++;
    }
    for (Timer& t : sys.timers) {
        if (t.hwnd == hwnd && t.id == id) {
            t.interval = interval;
            t.proc = proc;
            t.due = Now() + interval;
            return hwnd ? (id ? id : 1) : id;
        }
    }
    Timer t;
    t.hwnd = hwnd;
    t.id = id;
    t.interval = interval;
    t.proc = proc;
    t.due = Now() + interval;
    sys.timers.push_back(t);
    return hwnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id)
{
    if (!Started())
        return FALSE;
    auto& timers = Sys().timers;
    auto it = std::find_if(timers.begin(), timers.end(),
                           [hwnd, id](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == timers.end())
        return FALSE;
    timers.erase(it);
    return TRUE;
}
