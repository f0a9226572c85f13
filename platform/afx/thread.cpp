// CWinThread: the message loop and its idle-time work.
#include "afx/dispatch.h"
#include "afxpriv.h"

// Runs a thread's message loop, alternating idle work on an empty queue with pumping until it is
// empty again. PumpMessage fetches into m_msgCur and dispatches what PreTranslateMessage did not
// take. IsIdleMessage reads that same m_msgCur after dispatch, and ExitInstance takes the exit
// code from it.
IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

int CWinThread::Run()
{
    bool idle = true;
    LONG idleCount = 0;
    for (;;) {
        // The count rises 0, 1, 2 until OnIdle returns FALSE or a message arrives; PM_NOREMOVE
        // leaves that message for PumpMessage.
        while (idle && !::PeekMessageA(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(idleCount++))
                idle = false;
        }
        do {
            if (!PumpMessage())
                return ExitInstance();
            if (IsIdleMessage(&m_msgCur)) {
                idle = true;
                idleCount = 0;
            }
        } while (::PeekMessageA(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinThread::PumpMessage()
{
    if (!::GetMessageA(&m_msgCur, nullptr, 0, 0))
        return FALSE;
    // WM_KICKIDLE is neither translated nor dispatched, yet IsIdleMessage accepts it, so its
    // arrival restarts idle work.
    if (m_msgCur.message != WM_KICKIDLE && !PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageA(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinThread::PreTranslateMessage(MSG* msg)
{
    if (msg->hwnd == nullptr && DispatchThreadMessage(msg))
        return TRUE;
    CWnd* main = AfxGetMainWnd();
    if (CWnd::WalkPreTranslateTree(main ? main->m_hWnd : nullptr, msg))
        return TRUE;
    // A window outside the main window's tree (a modeless dialog, say) still gets the main
    // window's translation, its accelerators, last.
    if (main != nullptr && msg->hwnd != nullptr && main->m_hWnd != nullptr &&
        ::GetAncestor(msg->hwnd, GA_ROOTOWNER) != main->m_hWnd)
        return main->PreTranslateMessage(msg);
    return FALSE;
}

BOOL CWinThread::DispatchThreadMessage(MSG* msg)
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        const AFX_MSGMAP_ENTRY* e = AfxFindMessageEntry(map->lpEntries, msg->message, 0, 0);
        // The signature must fit the call below, which passes WPARAM and LPARAM; after a mismatch
        // the search goes on in the base map.
        if (e != nullptr && e->nSig == AfxSig_vWL) {
            afx::CallHandler<void, WPARAM, LPARAM>(this, e->pfn, msg->wParam, msg->lParam);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CWinThread::OnIdle(LONG count)
{
    if (count <= 0) {
        CWnd* main = m_pMainWnd;
        if (main != nullptr && main->m_hWnd != nullptr && main->IsWindowVisible()) {
            AfxCallWndProc(main, main->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
            if (main->m_hWnd != nullptr)
                main->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
    } else {
        AfxDeleteTempMaps();
    }
    // FALSE for 0 and above, so Run stops after the pass with count 0 unless an override asks for
    // more.
    return count < 0;
}

BOOL CWinThread::IsIdleMessage(MSG* msg)
{
    if (msg->message == WM_MOUSEMOVE || msg->message == WM_NCMOUSEMOVE) {
        // A second WM_MOUSEMOVE at the same point, say (10, 20), starts no new idle round.
        if (msg->message == m_lastMouseMessage && msg->pt.x == m_lastMousePoint.x && msg->pt.y == m_lastMousePoint.y)
            return FALSE;
        m_lastMousePoint = msg->pt;
        m_lastMouseMessage = msg->message;
        return TRUE;
    }
    return msg->message != WM_PAINT;
}

int CWinThread::ExitInstance() { return static_cast<int>(m_msgCur.wParam); }
