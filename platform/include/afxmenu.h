// CMenu: the wrapper of a menu. A CMenu that creates, loads or attaches a menu destroys it with
// itself; FromHandle and GetSubMenu give temporary wrappers, freed at the next idle time.
#pragma once

#include "afx.h"

// Forwards menu operations to the system through one handle. The inline creators pass new menus to
// Attach, the item calls act on the handle held, and GetSubMenu looks up a nested menu and wraps
// it through FromHandle.
class CWnd;

class CMenu : public CObject {
    DECLARE_DYNCREATE(CMenu)
public:
    CMenu() = default;
    ~CMenu() override;

    HMENU m_hMenu{nullptr};
    operator HMENU() const { return m_hMenu; }
    HMENU GetSafeHmenu() const { return m_hMenu; }
    BOOL operator==(const CMenu& other) const { return m_hMenu == other.m_hMenu; }

    static CMenu* FromHandle(HMENU menu);
    static void DeleteTempMap();
    BOOL Attach(HMENU menu);
    // Needed when a menu passes to a new holder: one set on a window or inserted as a pop-up is
    // destroyed with that holder, so this wrapper must not destroy it too.
    HMENU Detach();

    BOOL CreateMenu() { return Attach(::CreateMenu()); }
    BOOL CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
    // From the application's resources.
    BOOL LoadMenu(LPCSTR name);
    // Packs the number into a pointer value, the form in which resource functions take numeric
    // names.
    BOOL LoadMenu(UINT id) { return LoadMenu(MAKEINTRESOURCE(id)); }
    BOOL LoadMenuIndirect(LPCMENUTEMPLATEA menuTemplate) { return Attach(::LoadMenuIndirectA(menuTemplate)); }
    BOOL DestroyMenu();

    // With MF_POPUP the identifier is a sub-menu's handle, hence UINT_PTR. The defaults let
    // AppendMenu(MF_SEPARATOR) stand alone.
    BOOL AppendMenu(UINT flags, UINT_PTR idNewItem = 0, LPCSTR newItem = nullptr)
    {
        return ::AppendMenuA(m_hMenu, flags, idNewItem, newItem);
    }
    // The position is a command identifier unless the flags include MF_BYPOSITION, which makes it
    // a zero-based index.
    BOOL InsertMenu(UINT position, UINT flags, UINT_PTR idNewItem = 0, LPCSTR newItem = nullptr)
    {
        return ::InsertMenuA(m_hMenu, position, flags, idNewItem, newItem);
    }
    BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR idNewItem = 0, LPCSTR newItem = nullptr)
    {
        return ::ModifyMenuA(m_hMenu, position, flags, idNewItem, newItem);
    }
    // Also destroys a pop-up the item opens, whereas RemoveMenu leaves that alive for reuse.
    // Either shifts later positions down by one, so loops by position should run from the last
    // item.
    BOOL DeleteMenu(UINT position, UINT flags) { return ::DeleteMenu(m_hMenu, position, flags); }
    BOOL RemoveMenu(UINT position, UINT flags) { return ::RemoveMenu(m_hMenu, position, flags); }
    // Both answer the item's previous state, or (UINT)-1 when there is no such item.
    UINT EnableMenuItem(UINT idEnableItem, UINT enable)
    {
        return static_cast<UINT>(::EnableMenuItem(m_hMenu, idEnableItem, enable));
    }
    UINT CheckMenuItem(UINT idCheckItem, UINT check) { return ::CheckMenuItem(m_hMenu, idCheckItem, check); }
    BOOL CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags)
    {
        return ::CheckMenuRadioItem(m_hMenu, first, last, item, flags);
    }
    UINT GetMenuItemCount() const { return static_cast<UINT>(::GetMenuItemCount(m_hMenu)); }
    UINT GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
    UINT GetMenuState(UINT id, UINT flags) const { return ::GetMenuState(m_hMenu, id, flags); }
    // The maximum includes the terminator: 10 leaves room for 9 characters.
    int GetMenuString(UINT idItem, LPSTR buffer, int maxCount, UINT flags) const
    {
        return ::GetMenuStringA(m_hMenu, idItem, buffer, maxCount, flags);
    }
    int GetMenuString(UINT idItem, CString& text, UINT flags) const;
    // The caller sets cbSize and fMask first. Here byPosition comes last, unlike in the API, so
    // that it can default to lookup by command.
    BOOL GetMenuItemInfo(UINT item, LPMENUITEMINFOA info, BOOL byPosition = FALSE)
    {
        return ::GetMenuItemInfoA(m_hMenu, item, byPosition, info);
    }
    BOOL SetMenuItemInfo(UINT item, LPMENUITEMINFOA info, BOOL byPosition = FALSE)
    {
        return ::SetMenuItemInfoA(m_hMenu, item, byPosition, info);
    }
    CMenu* GetSubMenu(int position) const { return FromHandle(::GetSubMenu(m_hMenu, position)); }
    // Coordinates are screen ones. With TPM_RETURNCMD the result is the chosen command's
    // identifier, 0 for none, rather than a plain success flag.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect = nullptr);
};
