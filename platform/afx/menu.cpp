// CMenu and its handle map.
#include <utility>

#include "afx/state.h"
#include "afxwin.h"

// Wraps menu handles with the same scheme of permanent and temporary wrappers as the graphics
// objects, but with the handle alone as the key. A wrapper that still holds a handle when
// destroyed destroys the menu too, so Detach is the way to keep the menu alive.
IMPLEMENT_DYNCREATE(CMenu, CObject)

CMenu::~CMenu() { DestroyMenu(); }

CMenu* CMenu::FromHandle(HMENU menu)
{
    if (menu == nullptr)
        return nullptr;
    auto& map = afx::TheState().menus;
    if (CMenu* wrapper = map.Permanent(menu))
        return wrapper;
    if (CMenu* wrapper = map.Temporary(menu))
        return wrapper;
    auto made = std::make_unique<CMenu>();
    made->m_hMenu = menu;
    return map.AddTemporary(menu, std::move(made));
}

void CMenu::DeleteTempMap()
{
    afx::TheState().menus.DeleteTemporaries();
}

BOOL CMenu::Attach(HMENU menu)
{
    ASSERT(m_hMenu == nullptr);
    // A failed load arrives here as null and becomes FALSE, with nothing entered in the map.
    if (menu == nullptr)
        return FALSE;
    afx::TheState().menus.SetPermanent(menu, this);
    m_hMenu = menu;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU menu = std::exchange(m_hMenu, nullptr);
    if (menu != nullptr)
        afx::TheState().menus.RemovePermanent(menu, this);
    return menu;
}

BOOL CMenu::LoadMenu(LPCSTR name) { return Attach(::LoadMenuA(AfxGetResourceHandle(), name)); }

BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == nullptr)
        return FALSE;
    return ::DestroyMenu(Detach());
}

int CMenu::GetMenuString(UINT idItem, CString& text, UINT flags) const
{
    // The first call only measures. The second gets length + 1 bytes, leaving room for the
    // terminating null.
    int length = ::GetMenuStringA(m_hMenu, idItem, nullptr, 0, flags);
    if (length <= 0) {
        text.Empty();
        return 0;
    }
    ::GetMenuStringA(m_hMenu, idItem, text.GetBuffer(length), length + 1, flags);
    text.ReleaseBuffer();
    return text.GetLength();
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect)
{
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->m_hWnd : nullptr, rect);
}
