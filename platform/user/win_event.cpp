// Event hooks: whoever follows the windows from outside them (the accessibility bridge) hears of
// their creation, destruction, focus and activation as each happens.
#include <algorithm>

#include "user/state.h"

using namespace user;

HWINEVENTHOOK SetWinEventHook(DWORD eventMin, DWORD eventMax, HMODULE, WINEVENTPROC proc, DWORD, DWORD, DWORD)
{
    if (!Started() || proc == nullptr || eventMin > eventMax)
        return nullptr;
    System& sys = Sys();
    UINT_PTR id = sys.nextEventHookId++;
    sys.eventHooks.push_back({id, eventMin, eventMax, proc});
    return reinterpret_cast<HWINEVENTHOOK>(id);
}

BOOL UnhookWinEvent(HWINEVENTHOOK hook)
{
    if (!Started())
        return FALSE;
    auto& hooks = Sys().eventHooks;
    auto id = reinterpret_cast<UINT_PTR>(hook);
    auto found = std::find_if(hooks.begin(), hooks.end(), [id](const System::EventHook& h) { return h.id == id; });
    if (found == hooks.end())
        return FALSE;
    hooks.erase(found);
    return TRUE;
}

void NotifyWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild)
{
    if (!Started() || Sys().eventHooks.empty())
        return;
    System& sys = Sys();
    // A hook may unhook itself or another while it is called.
    std::vector<System::EventHook> hooks = sys.eventHooks;
    auto time = static_cast<DWORD>(sys.backend->GetClock().NowMs());
    for (const System::EventHook& hook : hooks) {
        if (event < hook.eventMin || event > hook.eventMax)
            continue;
        auto still = std::find_if(sys.eventHooks.begin(), sys.eventHooks.end(),
                                  [&hook](const System::EventHook& h) { return h.id == hook.id; });
        if (still != sys.eventHooks.end())
            hook.proc(reinterpret_cast<HWINEVENTHOOK>(hook.id), event, hwnd, idObject, idChild, 0, time);
    }
}
