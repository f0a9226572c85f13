#include "comctl/prop_subclass.h"

namespace comctl {

void PropSubclass::Hook(HWND window, void* owner) const
{
    SetPropA(window, m_ownerProp, owner);
    SetPropA(window, m_procProp, reinterpret_cast<void*>(GetWindowLongPtrA(window, GWLP_WNDPROC)));
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_proc));
}

void PropSubclass::Unhook(HWND window, const void* owner) const
{
    if (!IsWindow(window) || Owner(window) != owner)
        return;
    RemovePropA(window, m_ownerProp);
    if (GetWindowLongPtrA(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(m_proc)) {
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GetPropA(window, m_procProp)));
        RemovePropA(window, m_procProp);
    }
}

LRESULT PropSubclass::CallOwn(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) const
{
    auto own = reinterpret_cast<WNDPROC>(GetPropA(window, m_procProp));
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
        RemovePropA(window, m_procProp);
        RemovePropA(window, m_ownerProp);
    }
    return CallWindowProcA(own, window, msg, wParam, lParam);
}

}  // namespace comctl
