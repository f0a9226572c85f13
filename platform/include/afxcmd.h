// Command targets and command routing: CCmdTarget, the root of every class with a message map,
// and CCmdUI, through which a target says whether a command's menu item is enabled or checked.
#pragma once

#include "afx.h"
#include "afxmsg.h"

class CCmdTarget;
class CMenu;
class CWnd;

// What OnCmdMsg answers about the handler it found, instead of calling it.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget{nullptr};
    AFX_PMSG pmf{nullptr};
};

// The extra data of a WM_NOTIFY routed through OnCmdMsg.
struct AFX_NOTIFY {
    LRESULT* pResult{nullptr};
    NMHDR* pNMHDR{nullptr};
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

    // Looks the command up in this object's map and its bases' maps and calls the handler;
    // TRUE when one handled it. `code` is a command code (CN_COMMAND, CN_UPDATE_COMMAND_UI) or
    // MAKELONG(notification code, WM_COMMAND or WM_NOTIFY or their reflected forms). With
    // `handlerInfo` the handler is only reported, not called.
    virtual BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo);

    // The wait cursor, shown for as long as the calls are nested.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

// Calls the handler of a map entry found for a command or notification.
BOOL AfxDispatchCmdMsg(CCmdTarget* target, UINT id, int code, AFX_PMSG handler, void* extra, UINT_PTR sig,
                       AFX_CMDHANDLERINFO* handlerInfo);
// The entry of `entries` for `message` with `code` whose identifier range holds `id`.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* entries, UINT message, UINT code, UINT id);

// One user-interface item of a command: a menu item (m_pMenu, m_nIndex) or a control (m_pOther).
class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL on = TRUE);
    virtual void SetCheck(int check = 1);  // 0 unchecked, 1 checked, 2 indeterminate
    virtual void SetRadio(BOOL on = TRUE);
    virtual void SetText(LPCSTR text);
    // Lets the command's update go on to the next target in the routing.
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks `target` (and what it routes to) to update the item; with `disableIfNoHandler`, an
    // item no update handler answered is enabled exactly when some target handles the command.
    BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);

    UINT m_nID{0};
    UINT m_nIndex{0};
    CMenu* m_pMenu{nullptr};     // the menu holding the item, or null for a control
    CMenu* m_pSubMenu{nullptr};  // the pop-up the item opens, if it opens one
    CMenu* m_pParentMenu{nullptr};
    CWnd* m_pOther{nullptr};  // the control, when the item is not a menu item
    UINT m_nIndexMax{0};
    BOOL m_bEnableChanged{FALSE};
    BOOL m_bContinueRouting{FALSE};
};
