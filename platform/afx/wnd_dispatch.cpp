// CWnd's message dispatch: the map's window-message entries, commands and notifications,
// colour queries, and reflection of notifications to the control that sent them.
#include "afx/dispatch.h"
#include "afx/state.h"

namespace {

// The colour query as the map's WM_CTLCOLOR entries take it.
struct ColorQuery {
    HWND hWnd;
    HDC hDC;
    // The message less WM_CTLCOLORMSGBOX, so from 0 for a message box to 6 for a static control.
    UINT nCtlType;
};

// Records whether a command is enabled, so that a command that became disabled is not executed.
class CommandState : public CCmdUI {
public:
    // Called by an update handler through CCmdUI; OnCommand reads m_enabled once the handlers have
    // run.
    void Enable(BOOL on) override
    {
        m_enabled = on;
        m_bEnableChanged = TRUE;
    }
    // Nothing is being drawn for the command here, so its check mark and text are dropped.
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCSTR) override {}
    // Starts TRUE, so a command for which no update handler runs counts as enabled.
    BOOL m_enabled{TRUE};
};

// The control a notification came from, for the messages that are offered back to it.
HWND NotifyingControl(UINT message, WPARAM, LPARAM lParam)
{
    switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
        // Null for a window's own standard scroll bars, which leaves the message to the window's
        // own map.
        return reinterpret_cast<HWND>(lParam);
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // For a menu item hwndItem holds a menu handle, not a window, so it must not be looked up
        // as a control.
        return item != nullptr && item->CtlType != ODT_MENU ? item->hwndItem : nullptr;
    }
    default:
        return nullptr;
    }
}

// Offers a notification to the control that sent it; TRUE when the control's map took it.
BOOL ReflectToSender(HWND control, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Only a control with a permanent CWnd can take its notification back; for any other the
    // answer is FALSE and the receiving window handles it.
    CWnd* sender = CWnd::FromHandlePermanent(control);
    return sender != nullptr && sender->OnChildNotify(message, wParam, lParam, result);
}

}  // namespace

// Searches from the most derived class's map towards the base maps, so an entry in a derived class
// hides one for the same message in its base. A map without pfnGetBaseMap ends the chain.
const AFX_MSGMAP_ENTRY* CWnd::FindWindowMessageEntry(UINT message) const
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        if (const AFX_MSGMAP_ENTRY* e = AfxFindMessageEntry(map->lpEntries, message, 0, 0))
            return e;
    }
    return nullptr;
}

// Sorts the message into one of four paths: command, notification, colour query or plain window
// message. The last two, like the handlers for commands and notifications, offer the message to
// the sending control before this window's own map. FALSE means nobody took it.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    LRESULT answer = 0;
    BOOL handled = FALSE;
    if (message == WM_COMMAND) {
        handled = OnCommand(wParam, lParam);
        answer = handled ? 1 : 0;
    } else if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        // OnNotify reads the header without checking it, so a null header or sender has to be
        // stopped here.
        handled = header != nullptr && header->hwndFrom != nullptr && OnNotify(wParam, lParam, &answer);
    } else if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        handled = OnColorQuery(message, wParam, lParam, answer);
    } else {
        HWND control = NotifyingControl(message, wParam, lParam);
        // The comparison with m_hWnd keeps a window from reflecting a message to itself.
        if (control != nullptr && control != m_hWnd && ReflectToSender(control, message, wParam, lParam, &answer))
            handled = TRUE;
        else
            handled = DispatchWindowMessage(message, wParam, lParam, answer);
    }
    // The caller's result is written only for a handled message; otherwise it keeps the value it
    // had.
    if (handled && result != nullptr)
        *result = answer;
    return handled;
}

// Tries three takers in turn: the control itself, an entry for the exact WM_CTLCOLOR* message,
// then the general WM_CTLCOLOR entry. That last entry is called here and not through
// DispatchWindowMessage, because its handler takes a CDC, a CWnd and a type that have to be built
// from the message.
BOOL CWnd::OnColorQuery(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    auto control = reinterpret_cast<HWND>(lParam);
    if (control != nullptr && control != m_hWnd && ReflectToSender(control, message, wParam, lParam, &result))
        return TRUE;
    if (DispatchWindowMessage(message, wParam, lParam, result))
        return TRUE;
    const AFX_MSGMAP_ENTRY* entry = FindWindowMessageEntry(WM_CTLCOLOR);
    if (entry == nullptr)
        return FALSE;
    CDC dc;
    dc.m_hDC = reinterpret_cast<HDC>(wParam);
    // The type is the distance from the first colour message: WM_CTLCOLOREDIT (0x0133) less
    // WM_CTLCOLORMSGBOX (0x0132) gives 1, which is CTLCOLOR_EDIT.
    HBRUSH brush = afx::CallHandler<HBRUSH, CDC*, CWnd*, UINT>(this, entry->pfn, &dc, FromHandle(control),
                                                               message - WM_CTLCOLORMSGBOX);
    // The DC belongs to whoever sent the query, so the wrapper lets go of it before it is
    // destroyed.
    dc.m_hDC = nullptr;
    result = reinterpret_cast<LRESULT>(brush);
    return TRUE;
}

// Finds the entry for the message and calls its handler with the argument types its nSig names.
// The signature must match the handler's real type, since pfn is cast on the strength of it alone.
// A new signature needs a case here, or its messages count as unhandled.
BOOL CWnd::DispatchWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    const AFX_MSGMAP_ENTRY* entry = FindWindowMessageEntry(message);
    if (entry == nullptr)
        return FALSE;
    AFX_PMSG pfn = entry->pfn;
    // The parts of the parameters that the signatures take.
    auto point = CPoint(static_cast<DWORD>(lParam));
    auto lowW = static_cast<UINT>(LOWORD(wParam));
    auto highW = static_cast<UINT>(HIWORD(wParam));
    // These halves are unsigned: a coordinate of -5 would read as 65531. Handlers that take
    // positions therefore get them from point.
    auto lowL = static_cast<UINT>(LOWORD(lParam));
    auto highL = static_cast<UINT>(HIWORD(lParam));
    auto wordW = static_cast<UINT>(wParam);
    auto windowW = reinterpret_cast<HWND>(wParam);
    auto windowL = reinterpret_cast<HWND>(lParam);
    // Handlers that return nothing leave this 0 as the answer to the message.
    result = 0;
    switch (entry->nSig) {
    case AfxSig_vv:
        afx::CallHandler<void>(this, pfn);
        break;
    case AfxSig_is:
        result = afx::CallHandler<int, LPCREATESTRUCT>(this, pfn, reinterpret_cast<LPCREATESTRUCT>(lParam));
        break;
    case AfxSig_bs:
        result = afx::CallHandler<BOOL, LPCREATESTRUCT>(this, pfn, reinterpret_cast<LPCREATESTRUCT>(lParam));
        break;
    case AfxSig_vt:
        afx::CallHandler<void, UINT_PTR>(this, pfn, static_cast<UINT_PTR>(wParam));
        break;
    // The scroll position is widened through short to keep its sign: 0xFFFF becomes -1 and reaches
    // the handler as 0xFFFFFFFF, which turns back into -1 when cast to int.
    case AfxSig_vwwx:
        afx::CallHandler<void, UINT, UINT, CScrollBar*>(this, pfn, lowW, static_cast<UINT>(static_cast<short>(highW)),
                                                        afx::ScrollBarFromHandle(windowL));
        break;
    case AfxSig_vww:
        afx::CallHandler<void, UINT, UINT>(this, pfn, lowW, static_cast<UINT>(static_cast<short>(highW)));
        break;
    // Fit only for the reflected colour message, since lParam is read as a pointer to a
    // ColorQuery. ReflectChildNotify keeps that struct on its stack, so it is valid only during
    // this call.
    case AfxSig_hDw: {
        // A reflected colour query: lParam is the parent's ColorQuery.
        auto* query = reinterpret_cast<const ColorQuery*>(lParam);
        CDC dc;
        dc.m_hDC = query->hDC;
        HBRUSH brush = afx::CallHandler<HBRUSH, CDC*, UINT>(this, pfn, &dc, query->nCtlType);
        dc.m_hDC = nullptr;
        result = reinterpret_cast<LRESULT>(brush);
        break;
    }
    case AfxSig_vwp:
        afx::CallHandler<void, UINT, CPoint>(this, pfn, wordW, point);
        break;
    // The high word is a signed amount: 0xFF88 arrives as -120, one wheel notch towards the user.
    case AfxSig_bwsp:
        result = afx::CallHandler<BOOL, UINT, short, CPoint>(this, pfn, lowW, static_cast<short>(highW), point);
        break;
    // The client size comes in the halves of lParam: 0x00C80140 gives a width of 320 and a height
    // of 200.
    case AfxSig_vwii:
        afx::CallHandler<void, UINT, int, int>(this, pfn, wordW, static_cast<int>(lowL), static_cast<int>(highL));
        break;
    case AfxSig_vii:
        afx::CallHandler<void, int, int>(this, pfn, point.x, point.y);
        break;
    case AfxSig_bD:
        result = afx::CallHandler<BOOL, CDC*>(this, pfn, CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        break;
    // WM_CAPTURECHANGED carries its window in lParam and the focus messages carry theirs in
    // wParam, so this case has to look at the message as well as the signature.
    case AfxSig_vW:
        // The other window: the one gaining the capture, or the one losing or gaining the focus.
        afx::CallHandler<void, CWnd*>(this, pfn, FromHandle(message == WM_CAPTURECHANGED ? windowL : windowW));
        break;
    // For a key message the halves of lParam are the repeat count and the flags: 0x001E0001 gives
    // 1 and 0x1E.
    case AfxSig_vwww:
        afx::CallHandler<void, UINT, UINT, UINT>(this, pfn, wordW, lowL, highL);
        break;
    case AfxSig_bWww:
        result = afx::CallHandler<BOOL, CWnd*, UINT, UINT>(this, pfn, FromHandle(windowW), lowL, highL);
        break;
    case AfxSig_iWww:
        result = afx::CallHandler<int, CWnd*, UINT, UINT>(this, pfn, FromHandle(windowW), lowL, highL);
        break;
    case AfxSig_vbw:
        afx::CallHandler<void, BOOL, UINT>(this, pfn, static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
        break;
    case AfxSig_vwWb:
        afx::CallHandler<void, UINT, CWnd*, BOOL>(this, pfn, lowW, FromHandle(windowL), static_cast<BOOL>(highW));
        break;
    case AfxSig_vbh:
        afx::CallHandler<void, BOOL, DWORD>(this, pfn, static_cast<BOOL>(wParam), static_cast<DWORD>(lParam));
        break;
    case AfxSig_vMwb:
        afx::CallHandler<void, CMenu*, UINT, BOOL>(this, pfn, CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)), lowL,
                                                   static_cast<BOOL>(highL));
        break;
    case AfxSig_vM:
        afx::CallHandler<void, CMenu*>(this, pfn, CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)));
        break;
    case AfxSig_vwwh:
        afx::CallHandler<void, UINT, UINT, HMENU>(this, pfn, lowW, highW, reinterpret_cast<HMENU>(lParam));
        break;
    case AfxSig_vwW:
        afx::CallHandler<void, UINT, CWnd*>(this, pfn, wordW, FromHandle(windowL));
        break;
    case AfxSig_vwl:
        afx::CallHandler<void, UINT, LPARAM>(this, pfn, wordW, lParam);
        break;
    case AfxSig_vWp:
        afx::CallHandler<void, CWnd*, CPoint>(this, pfn, FromHandle(windowW), point);
        break;
    case AfxSig_vMinMax:
        afx::CallHandler<void, MINMAXINFO*>(this, pfn, reinterpret_cast<MINMAXINFO*>(lParam));
        break;
    case AfxSig_vPos:
        afx::CallHandler<void, WINDOWPOS*>(this, pfn, reinterpret_cast<WINDOWPOS*>(lParam));
        break;
    case AfxSig_vOWNER:
        afx::CallHandler<void, int, LPDRAWITEMSTRUCT>(this, pfn, static_cast<int>(wParam),
                                                      reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        // The handler returns nothing, but a WM_DRAWITEM that was processed is answered with TRUE.
        result = TRUE;
        break;
    case AfxSig_bb:
        result = afx::CallHandler<BOOL, BOOL>(this, pfn, static_cast<BOOL>(wParam));
        break;
    case AfxSig_vb:
        afx::CallHandler<void, BOOL>(this, pfn, static_cast<BOOL>(wParam));
        break;
    case AfxSig_wv:
        result = afx::CallHandler<UINT>(this, pfn);
        break;
    case AfxSig_lp:
        result = afx::CallHandler<LRESULT, CPoint>(this, pfn, point);
        break;
    // The handler gets both parameters whole and its return value is the answer, which suits
    // messages a program defines for itself.
    case AfxSig_lwl:
        result = afx::CallHandler<LRESULT, WPARAM, LPARAM>(this, pfn, wParam, lParam);
        break;
    default:
        TRACE("message %#x has an entry of unknown signature %u\n", message, static_cast<unsigned>(entry->nSig));
        // The message then counts as unhandled, so OnWndMsg leaves the caller's result alone.
        return FALSE;
    }
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT id = LOWORD(wParam);
    auto control = reinterpret_cast<HWND>(lParam);
    int code = HIWORD(wParam);
    if (control == nullptr) {
        // A menu item or an accelerator: not executed when its command has become disabled.
        if (id == 0)
            return FALSE;
        CommandState state;
        state.m_nID = id;
        OnCmdMsg(id, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr);
        if (!state.m_enabled) {
            TRACE("command %u is disabled: not executed\n", id);
            return TRUE;
        }
        code = CN_COMMAND;
    } else {
        if (afx::TheState().lockoutNotifyWindow == m_hWnd)
            return TRUE;
        if (ReflectToSender(control, WM_COMMAND, wParam, lParam, nullptr))
            return TRUE;
        if (id == 0)
            return FALSE;
    }
    return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    HWND control = header->hwndFrom;
    if (afx::TheState().lockoutNotifyWindow == m_hWnd)
        return TRUE;
    if (ReflectToSender(control, WM_NOTIFY, wParam, lParam, result))
        return TRUE;
    AFX_NOTIFY notify;
    notify.pResult = result;
    notify.pNMHDR = header;
    UINT id = static_cast<UINT>(::GetDlgCtrlID(control));
    return OnCmdMsg(id, MAKELONG(header->code, WM_NOTIFY), &notify, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return ReflectChildNotify(message, wParam, lParam, result);
}

// Runs on the control's object and looks for the message moved up by WM_REFLECT_BASE, so a
// reflected entry is never confused with the same message sent to the control as a parent. FALSE
// hands the message back to the parent.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Straight to this control's own map: reflected messages are dispatched, never routed.
    switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_DRAWITEM:
        return CWnd::OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, result);
    case WM_COMMAND:
        // Reflected entries are stored under id 0. The call names CCmdTarget, which bypasses any
        // routing in an overriding OnCmdMsg.
        if (CCmdTarget::OnCmdMsg(0, MAKELONG(HIWORD(wParam), WM_REFLECT_BASE + WM_COMMAND), nullptr, nullptr)) {
            if (result != nullptr)
                *result = 1;
            return TRUE;
        }
        return FALSE;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        AFX_NOTIFY notify;
        LRESULT ignored = 0;
        // A handler may write through pResult, so it gets a place to write even when the caller
        // wants no answer.
        notify.pResult = result != nullptr ? result : &ignored;
        notify.pNMHDR = header;
        return CCmdTarget::OnCmdMsg(0, MAKELONG(header->code, WM_REFLECT_BASE + WM_NOTIFY), &notify, nullptr);
    }
    default:
        break;
    }
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        ColorQuery query{reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam), message - WM_CTLCOLORMSGBOX};
        LRESULT brush = 0;
        // A reflected handler that gives no brush leaves the query to the parent.
        if (CWnd::OnWndMsg(WM_REFLECT_BASE + WM_CTLCOLOR, 0, reinterpret_cast<LPARAM>(&query), &brush) && brush != 0) {
            if (result != nullptr)
                *result = brush;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* result)
{
    const MSG& current = afx::TheState().currentMessage;
    return OnChildNotify(current.message, current.wParam, current.lParam, result);
}

BOOL CWnd::ReflectLastMsg(HWND child, LRESULT* result)
{
    CWnd* wnd = FromHandlePermanent(child);
    return wnd != nullptr && wnd->SendChildNotifyLastMsg(result);
}

// The arguments other than the scroll bar go unused, because the reflection reads the current
// message again. A null scroll bar means the window's own, which goes to Default.
void CWnd::OnHScroll(UINT, UINT, CScrollBar* scrollBar)
{
    if (scrollBar != nullptr && scrollBar->m_hWnd != m_hWnd && scrollBar->SendChildNotifyLastMsg())
        return;
    Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar* scrollBar)
{
    if (scrollBar != nullptr && scrollBar->m_hWnd != m_hWnd && scrollBar->SendChildNotifyLastMsg())
        return;
    Default();
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* wnd, UINT)
{
    LRESULT brush = 0;
    if (wnd != nullptr && wnd->m_hWnd != m_hWnd && wnd->SendChildNotifyLastMsg(&brush))
        return reinterpret_cast<HBRUSH>(brush);
    return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT drawItem)
{
    if (drawItem != nullptr && drawItem->CtlType != ODT_MENU && ReflectLastMsg(drawItem->hwndItem))
        return;
    Default();
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// Offers the message to the target window first, then to each parent up to and including stop. A
// window without a permanent CWnd is passed over but the climb goes on. If stop is not on the way,
// the climb ends where there is no parent.
BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* msg)
{
    for (HWND hwnd = msg->hwnd; hwnd != nullptr; hwnd = ::GetParent(hwnd)) {
        if (CWnd* wnd = FromHandlePermanent(hwnd)) {
            if (wnd->PreTranslateMessage(msg))
                return TRUE;
        }
        if (hwnd == stop)
            break;
    }
    return FALSE;
}
