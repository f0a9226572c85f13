// The framework's window classes. Each run of the window system starts with none, so every use
// registers what is not there yet.
#include <cstdio>
#include <set>
#include <string>

#include "afxwin.h"

BOOL AfxRegisterClass(WNDCLASSA* wndClass)
{
    WNDCLASSEXA existing;
    if (::GetClassInfoExA(wndClass->hInstance, wndClass->lpszClassName, &existing))
        return TRUE;
    return ::RegisterClassA(wndClass) != 0;
}

BOOL AfxDeferRegisterClass(LONG classes)
{
    BOOL ok = TRUE;
    WNDCLASSA wc;
    wc.lpfnWndProc = AfxWndProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    if (classes & AFX_WND_REG) {
        wc.style = CS_DBLCLKS;
        wc.lpszClassName = AFX_WND_CLASS;
        ok = AfxRegisterClass(&wc) && ok;
    }
    if (classes & AFX_WNDFRAMEORVIEW_REG) {
        wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
        // A class brush of a system colour is the colour's index plus one.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_WINDOW + 1));
        wc.lpszClassName = AFX_WNDFRAMEORVIEW_CLASS;
        ok = AfxRegisterClass(&wc) && ok;
    }
    return ok;
}

LPCSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon)
{
    char name[128];
    std::snprintf(name, sizeof name, "Afx:%p:%x:%p:%p:%p", static_cast<void*>(AfxGetInstanceHandle()), classStyle,
                  static_cast<void*>(cursor), static_cast<void*>(background), static_cast<void*>(icon));
    // The names stay valid for as long as the program runs.
    static std::set<std::string> names;
    const std::string& kept = *names.insert(name).first;
    WNDCLASSA wc;
    wc.style = classStyle;
    wc.lpfnWndProc = AfxWndProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hIcon = icon;
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.lpszClassName = kept.c_str();
    if (!AfxRegisterClass(&wc))
        return nullptr;
    return kept.c_str();
}
