// CFrameWnd and commands: the routing through view, document, frame and application, the
// accelerators, the menu items' command UI, and closing.
#include "afx/state.h"
#include "afxdoc.h"

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    CView* view = GetActiveView();
    if (view != nullptr && view->OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->OnCmdMsg(id, code, extra, handlerInfo);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg)
{
    if (CWnd::PreTranslateMessage(msg))
        return TRUE;
    if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST)
        return FALSE;
    // The window system turns a key into its command only while the command's menu item is
    // enabled, after the frame has updated that item.
    HACCEL accelerators = GetDefaultAccelerator();
    return accelerators != nullptr && ::TranslateAcceleratorA(m_hWnd, accelerators, msg);
}

void CFrameWnd::OnInitMenuPopup(CMenu* popup, UINT, BOOL systemMenu)
{
    if (systemMenu || popup == nullptr)
        return;
    UpdateMenuItems(popup);
}

void CFrameWnd::UpdateMenuItems(CMenu* popup)
{
    CCmdUI state;
    state.m_pMenu = popup;
    state.m_nIndexMax = popup->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = popup->GetMenuItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0)
            continue;  // a separator
        if (state.m_nID == static_cast<UINT>(-1)) {
            // A pop-up item follows the first command inside it, and is never grayed for want
            // of a handler.
            state.m_pSubMenu = popup->GetSubMenu(static_cast<int>(state.m_nIndex));
            if (state.m_pSubMenu == nullptr)
                continue;
            state.m_nID = state.m_pSubMenu->GetMenuItemID(0);
            if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1))
                continue;
            state.DoUpdate(this, FALSE);
        } else {
            // System commands are the window system's, whatever the routing says.
            state.m_pSubMenu = nullptr;
            state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
        }
        // An update that took items out (the recent-file list) moves the walk back.
        UINT count = popup->GetMenuItemCount();
        if (count < state.m_nIndexMax) {
            UINT removed = state.m_nIndexMax - count;
            state.m_nIndex = state.m_nIndex >= removed ? state.m_nIndex - removed : 0;
            while (state.m_nIndex < count && popup->GetMenuItemID(static_cast<int>(state.m_nIndex)) == state.m_nID)
                ++state.m_nIndex;
        }
        state.m_nIndexMax = count;
    }
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    // The menu bar's items show at all times what their commands can do now, not only while
    // a menu is open.
    HMENU bar = ::GetMenu(m_hWnd);
    if (bar == nullptr)
        return 0;
    int count = ::GetMenuItemCount(bar);
    for (int i = 0; i < count && m_hWnd != nullptr; ++i) {
        if (HMENU popup = ::GetSubMenu(bar, i))
            UpdateMenuItems(CMenu::FromHandle(popup));
    }
    return 0;
}

void CFrameWnd::OnClose()
{
    CDocument* document = GetActiveDocument();
    if (document != nullptr && !document->CanCloseFrame(this))
        return;
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pMainWnd == this) {
        if (document == nullptr && !app->SaveAllModified())
            return;
        app->HideApplication();
        // Closing the documents closes their frames, this one among them.
        app->CloseAllDocuments(FALSE);
        if (app->m_pMainWnd == nullptr) {
            AfxPostQuitMessage(0);
            return;
        }
        // Still here, so it showed no document.
        DestroyWindow();
        return;
    }
    if (document != nullptr && document->m_bAutoDelete) {
        bool otherFrame = false;
        for (POSITION position = document->GetFirstViewPosition(); position != nullptr;) {
            CView* view = document->GetNextView(position);
            if (view->GetParentFrame() != this)
                otherFrame = true;
        }
        if (!otherFrame) {
            document->OnCloseDocument();
            return;
        }
        document->PreCloseFrame(this);
    }
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    m_pViewActive = nullptr;
    CWnd::OnDestroy();
}

void CFrameWnd::PostNcDestroy() { delete this; }
