// Command targets: the message-map search, command dispatch and CCmdUI.
#include "afx/dispatch.h"

// Finds the handler that a target's message maps name for a command or notification, and lets
// update handlers set the state of a menu item or control. OnCmdMsg walks the chain of maps,
// AfxFindMessageEntry picks an entry in one map, and AfxDispatchCmdMsg calls the handler with the
// arguments its signature asks for. CCmdUI::DoUpdate sends itself along the same path as the extra
// argument, and the handler answers by calling Enable, SetCheck or SetText on it. The wait-cursor
// calls only pass a step to the application object.
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

// The end of the chain: it has no entries but the end mark, and its null base pointer stops the
// walk in OnCmdMsg.
const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

// The first fitting entry wins, so order within a map matters when id ranges overlap; both ends of
// a range belong to it. The loop stops only at AfxSig_end, so an entry table must close with it.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* entries, UINT message, UINT code, UINT id)
{
    for (const AFX_MSGMAP_ENTRY* e = entries; e->nSig != AfxSig_end; ++e)
        if (e->nMessage == message && e->nCode == code && id >= e->nID && id <= e->nLastID)
            return e;
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // A notification arrives with its message in the high word and its code in the low word:
    // 0x004E0005 becomes message 0x4E, code 5. The update code is kept whole because entries are
    // compared with the full value. A plain command has a zero high word and falls back to
    // WM_COMMAND.
    UINT message = 0;
    if (static_cast<UINT>(code) != CN_UPDATE_COMMAND_UI) {
        message = HIWORD(code);
        code = LOWORD(code);
    }
    if (message == 0)
        message = WM_COMMAND;
    // The walk starts at the object's own class, so a derived handler hides one in a base. It ends
    // at the first match, even when that handler returns FALSE.
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        if (const AFX_MSGMAP_ENTRY* e = AfxFindMessageEntry(map->lpEntries, message, static_cast<UINT>(code), id))
            return AfxDispatchCmdMsg(this, id, code, e->pfn, extra, e->nSig, handlerInfo);
    }
    return FALSE;
}

BOOL AfxDispatchCmdMsg(CCmdTarget* target, UINT id, int code, AFX_PMSG handler, void* extra, UINT_PTR sig,
                       AFX_CMDHANDLERINFO* handlerInfo)
{
    // With handlerInfo given, the call is only a question: the handler is reported and not run.
    if (handlerInfo != nullptr) {
        handlerInfo->pTarget = target;
        handlerInfo->pmf = handler;
        return TRUE;
    }
    // What extra points to depends on the signature, so this pointer is used only in the NMHDR
    // cases; the update case casts extra to CCmdUI instead.
    auto* notify = static_cast<AFX_NOTIFY*>(extra);
    switch (sig) {
    case AfxSig_vv:
        afx::CallHandler<void>(target, handler);
        return TRUE;
    case AfxSig_bv:
        // A handler that returns BOOL decides whether the command counts as handled, while the
        // void forms count as handled once called.
        return afx::CallHandler<BOOL>(target, handler);
    case AfxSig_vw:
        afx::CallHandler<void, UINT>(target, handler, id);
        return TRUE;
    case AfxSig_bw:
        return afx::CallHandler<BOOL, UINT>(target, handler, id);
    case AfxSig_cmdui: {
        auto* cmdUI = static_cast<CCmdUI*>(extra);
        if (cmdUI == nullptr)
            return FALSE;
        afx::CallHandler<void, CCmdUI*>(target, handler, cmdUI);
        // An update handler returns nothing, so it declines by setting m_bContinueRouting. The
        // flag is read and then cleared, or it would carry over to the next use of this object.
        BOOL handled = !cmdUI->m_bContinueRouting;
        cmdUI->m_bContinueRouting = FALSE;
        return handled;
    }
    case AfxSig_vNMHDRpl:
        if (notify == nullptr)
            return FALSE;
        afx::CallHandler<void, NMHDR*, LRESULT*>(target, handler, notify->pNMHDR, notify->pResult);
        return TRUE;
    case AfxSig_bNMHDRpl:
        if (notify == nullptr)
            return FALSE;
        return afx::CallHandler<BOOL, NMHDR*, LRESULT*>(target, handler, notify->pNMHDR, notify->pResult);
    case AfxSig_vwNMHDRpl:
        if (notify == nullptr)
            return FALSE;
        afx::CallHandler<void, UINT, NMHDR*, LRESULT*>(target, handler, id, notify->pNMHDR, notify->pResult);
        return TRUE;
    case AfxSig_bwNMHDRpl:
        if (notify == nullptr)
            return FALSE;
        return afx::CallHandler<BOOL, UINT, NMHDR*, LRESULT*>(target, handler, id, notify->pNMHDR, notify->pResult);
    default:
        TRACE("unknown command signature %u for command %u, code %d\n", static_cast<unsigned>(sig), id, code);
        return FALSE;
    }
}

// The 1 passed here is answered by the -1 of EndWaitCursor, so the two calls belong in pairs.
// Without an application object nothing happens.
void CCmdTarget::BeginWaitCursor()
{
    if (CWinApp* app = AfxGetApp())
        app->DoWaitCursor(1);
}

void CCmdTarget::EndWaitCursor()
{
    if (CWinApp* app = AfxGetApp())
        app->DoWaitCursor(-1);
}

void CCmdTarget::RestoreWaitCursor()
{
    if (CWinApp* app = AfxGetApp())
        app->DoWaitCursor(0);
}

void CCmdUI::Enable(BOOL on)
{
    if (m_pMenu != nullptr) {
        if (m_pSubMenu != nullptr)
            return;  // a pop-up's item follows its own items, not a command
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    } else if (m_pOther != nullptr) {
        // A control that goes disabled gives the focus on first.
        if (!on && ::GetFocus() == m_pOther->m_hWnd) {
            HWND parent = ::GetParent(m_pOther->m_hWnd);
            if (HWND next = ::GetNextDlgTabItem(parent, m_pOther->m_hWnd, FALSE))
                ::SetFocus(next);
        }
        m_pOther->EnableWindow(on);
    }
    // Tells DoUpdate that the handler has settled the state, which keeps its default from
    // overriding the choice.
    m_bEnableChanged = TRUE;
}

// For a menu item, nonzero means checked. A control is first asked whether it is a button, and
// then receives the number itself, so 2 can set a third state.
void CCmdUI::SetCheck(int check)
{
    if (m_pMenu != nullptr) {
        if (m_pSubMenu != nullptr)
            return;
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
    } else if (m_pOther != nullptr && (m_pOther->SendMessage(WM_GETDLGCODE) & DLGC_BUTTON)) {
        m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
    }
}

void CCmdUI::SetRadio(BOOL on) { SetCheck(on ? 1 : 0); }

void CCmdUI::SetText(LPCSTR text)
{
    if (m_pMenu != nullptr) {
        if (m_pSubMenu != nullptr)
            return;
        // ModifyMenu replaces the item's flags along with its text, so the grayed and checked bits
        // are read first and handed back.
        UINT state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
        m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | state, m_nID, text);
    } else if (m_pOther != nullptr) {
        m_pOther->SetWindowText(text);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler)
{
    if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF)
        return TRUE;  // separators and items without a command
    // Cleared before routing, so that afterwards it shows whether this round's handler called
    // Enable.
    m_bEnableChanged = FALSE;
    BOOL handled = target->OnCmdMsg(m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), this, nullptr);
    if (disableIfNoHandler && !m_bEnableChanged) {
        // No handler chose a state, so the item is enabled exactly when some target handles its
        // command. Passing info makes this a lookup; without it the command itself would run.
        AFX_CMDHANDLERINFO info;
        BOOL hasHandler = target->OnCmdMsg(m_nID, CN_COMMAND, this, &info);
        Enable(hasHandler);
    }
    return handled;
}
