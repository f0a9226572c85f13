// A window of another class made to pass its messages through a procedure of ours first, as the
// up-down does with its buddy and the label editor with its edit field. Two properties on the
// window keep what that procedure needs: the owner that subclassed it and the procedure the
// window had, which everything the procedure leaves alone goes on to.
//
//     LRESULT CALLBACK FieldProc(HWND, UINT, WPARAM, LPARAM);
//     constexpr PropSubclass kField{"foo.owner", "foo.proc", FieldProc};
//     kField.Hook(field, this);  ...  kField.Unhook(field, this);
//     in FieldProc: kField.Owner(field), and kField.CallOwn(field, msg, wParam, lParam)
#pragma once

#include "windows.h"

namespace comctl {

class PropSubclass {
public:
    constexpr PropSubclass(const char* ownerProp, const char* procProp, WNDPROC proc)
        : m_ownerProp(ownerProp), m_procProp(procProp), m_proc(proc)
    {
    }

    void Hook(HWND window, void* owner) const;
    // Only the owner that hooked the window unhooks it. The window gets its own procedure back
    // only while ours is the one it has: a later subclass stays in place and passes through
    // ours, which then passes everything on.
    void Unhook(HWND window, const void* owner) const;
    // Null once the window was unhooked.
    void* Owner(HWND window) const { return GetPropA(window, m_ownerProp); }
    // The window's own procedure. At WM_NCDESTROY the window gets it back first, and the
    // properties go.
    LRESULT CallOwn(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) const;

private:
    const char* m_ownerProp;
    const char* m_procProp;
    WNDPROC m_proc;
};

}  // namespace comctl
