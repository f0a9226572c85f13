// Message maps: each class's static table of the messages and commands it handles, chained to
// its base class's table. Every entry macro converts the handler with a static_cast to the one
// signature its message is delivered with, so a handler of the wrong signature does not
// compile; the entry then keeps the pointer type-erased, with a code naming that signature.
#pragma once

#include <bit>

#include "windows.h"

class CCmdTarget;
class CCmdUI;
class CDC;
class CMenu;
class CPoint;
class CScrollBar;
class CWinThread;
class CWnd;

using AFX_PMSG = void (CCmdTarget::*)();

// Reflected messages: what a parent offers back to the control that sent it.
#define WM_REFLECT_BASE 0xBC00
// The 16-bit colour query: every WM_CTLCOLOR* message reaches ON_WM_CTLCOLOR under it, with its
// kind as the handler's third argument.
#define WM_CTLCOLOR 0x0019
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6

// Notification codes of commands (OnCmdMsg's nCode).
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI (static_cast<UINT>(-1))

#define afx_msg

// The signatures that handlers are delivered with.
enum AfxSig : UINT_PTR {
    AfxSig_end = 0,
    // commands and notifications (OnCmdMsg)
    AfxSig_vv,         // void ()
    AfxSig_bv,         // BOOL ()
    AfxSig_vw,         // void (UINT id)
    AfxSig_bw,         // BOOL (UINT id)
    AfxSig_cmdui,      // void (CCmdUI*)
    AfxSig_vNMHDRpl,   // void (NMHDR*, LRESULT*)
    AfxSig_bNMHDRpl,   // BOOL (NMHDR*, LRESULT*)
    AfxSig_vwNMHDRpl,  // void (UINT id, NMHDR*, LRESULT*)
    AfxSig_bwNMHDRpl,  // BOOL (UINT id, NMHDR*, LRESULT*)
    // window messages (OnWndMsg)
    AfxSig_is,         // int (LPCREATESTRUCT)
    AfxSig_bs,         // BOOL (LPCREATESTRUCT)
    AfxSig_vt,         // void (UINT_PTR timer)
    AfxSig_vwwx,       // void (UINT code, UINT pos, CScrollBar*)
    AfxSig_vww,        // void (UINT code, UINT pos), reflected scrolling
    AfxSig_vwp,        // void (UINT flags, CPoint)
    AfxSig_bwsp,       // BOOL (UINT flags, short delta, CPoint)
    AfxSig_hDWw,       // HBRUSH (CDC*, CWnd*, UINT kind)
    AfxSig_hDw,        // HBRUSH (CDC*, UINT kind), reflected colour query
    AfxSig_vwii,       // void (UINT type, int cx, int cy)
    AfxSig_vii,        // void (int x, int y)
    AfxSig_bD,         // BOOL (CDC*)
    AfxSig_vW,         // void (CWnd*)
    AfxSig_vwww,       // void (UINT key, UINT repeat, UINT flags)
    AfxSig_bWww,       // BOOL (CWnd*, UINT hitTest, UINT message)
    AfxSig_iWww,       // int (CWnd*, UINT hitTest, UINT message)
    AfxSig_vbw,        // void (BOOL show, UINT status)
    AfxSig_vwWb,       // void (UINT state, CWnd* other, BOOL minimized)
    AfxSig_vbh,        // void (BOOL active, DWORD thread)
    AfxSig_vMwb,       // void (CMenu*, UINT index, BOOL systemMenu)
    AfxSig_vM,         // void (CMenu*)
    AfxSig_vwwh,       // void (UINT item, UINT flags, HMENU)
    AfxSig_vwW,        // void (UINT why, CWnd* who)
    AfxSig_vwl,        // void (UINT, LPARAM)
    AfxSig_vWp,        // void (CWnd*, CPoint)
    AfxSig_vMinMax,    // void (MINMAXINFO*)
    AfxSig_vPos,       // void (WINDOWPOS*)
    AfxSig_vOWNER,     // void (int controlId, LPDRAWITEMSTRUCT)
    AfxSig_bb,         // BOOL (BOOL)
    AfxSig_vb,         // void (BOOL)
    AfxSig_wv,         // UINT ()
    AfxSig_lp,         // LRESULT (CPoint)
    AfxSig_lwl,        // LRESULT (WPARAM, LPARAM)
    AfxSig_vWL,        // void (WPARAM, LPARAM), thread messages
};

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;   // the window message
    UINT nCode;      // the control's notification code, or the command's code
    UINT nID;        // the first control or command identifier; 0 for window messages
    UINT nLastID;    // the last of a range of identifiers
    UINT_PTR nSig;   // an AfxSig
    AFX_PMSG pfn;    // the handler, erased to one type
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Erases a handler that the entry macro has already converted to its exact signature. The
// handler's class becomes CCmdTarget, a base of every class with a map; the dispatcher restores
// the same type before it calls.
template <typename Class, typename Result, typename... Args>
AFX_PMSG AfxMsgHandler(Result (Class::*handler)(Args...))
{
    return std::bit_cast<AFX_PMSG>(static_cast<Result (CCmdTarget::*)(Args...)>(handler));
}

#define DECLARE_MESSAGE_MAP()                        \
protected:                                           \
    static const AFX_MSGMAP* GetThisMessageMap();   \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                        \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                   \
    {                                                                                 \
        using ThisClass [[maybe_unused]] = theClass;                                  \
        using TheBaseClass = baseClass;                                               \
        static const AFX_MSGMAP_ENTRY messageEntries[] = {
#define END_MESSAGE_MAP()                                                                  \
            {0, 0, 0, 0, AfxSig_end, nullptr}};                                            \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &messageEntries[0]}; \
        return &messageMap;                                                                \
    }

// ---- commands ----
#define AFX_CMD_ENTRY(message, code, id, lastId, sig, type, memberFxn) \
    {message, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(lastId), sig,      \
     ::AfxMsgHandler(static_cast<type>(&ThisClass::memberFxn))},

#define ON_COMMAND(id, memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, id, AfxSig_vv, void (CCmdTarget::*)(), memberFxn)
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, AfxSig_vw, void (CCmdTarget::*)(UINT), memberFxn)
// A handler that answers FALSE lets the command go on to the next target.
#define ON_COMMAND_EX(id, memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, id, AfxSig_bw, BOOL (CCmdTarget::*)(UINT), memberFxn)
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, AfxSig_bw, BOOL (CCmdTarget::*)(UINT), memberFxn)
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, AfxSig_cmdui, void (CCmdTarget::*)(CCmdUI*), memberFxn)
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                                      \
    AFX_CMD_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast, AfxSig_cmdui, void (CCmdTarget::*)(CCmdUI*), \
                  memberFxn)

// ---- control notifications ----
#define ON_CONTROL(code, id, memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND, code, id, id, AfxSig_vv, void (CCmdTarget::*)(), memberFxn)
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND, code, id, idLast, AfxSig_vw, void (CCmdTarget::*)(UINT), memberFxn)
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(LBN_SELCANCEL, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)

// WM_NOTIFY codes are negative; the map keeps their low word, as OnNotify matches them.
#define AFX_NOTIFY_CODE(code) static_cast<WORD>(static_cast<int>(code))
#define ON_NOTIFY(code, id, memberFxn)                                                                 \
    AFX_CMD_ENTRY(WM_NOTIFY, AFX_NOTIFY_CODE(code), id, id, AfxSig_vNMHDRpl,                          \
                  void (CCmdTarget::*)(NMHDR*, LRESULT*), memberFxn)
#define ON_NOTIFY_RANGE(code, id, idLast, memberFxn)                                                   \
    AFX_CMD_ENTRY(WM_NOTIFY, AFX_NOTIFY_CODE(code), id, idLast, AfxSig_vwNMHDRpl,                     \
                  void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*), memberFxn)
#define ON_NOTIFY_EX(code, id, memberFxn)                                                              \
    AFX_CMD_ENTRY(WM_NOTIFY, AFX_NOTIFY_CODE(code), id, id, AfxSig_bwNMHDRpl,                         \
                  BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*), memberFxn)
#define ON_NOTIFY_EX_RANGE(code, id, idLast, memberFxn)                                                \
    AFX_CMD_ENTRY(WM_NOTIFY, AFX_NOTIFY_CODE(code), id, idLast, AfxSig_bwNMHDRpl,                     \
                  BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*), memberFxn)

// ---- reflected notifications, handled by the control that sent them ----
#define ON_CONTROL_REFLECT(code, memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND + WM_REFLECT_BASE, code, 0, 0, AfxSig_vv, void (CCmdTarget::*)(), memberFxn)
// A handler that answers FALSE lets the parent have the notification too.
#define ON_CONTROL_REFLECT_EX(code, memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND + WM_REFLECT_BASE, code, 0, 0, AfxSig_bv, BOOL (CCmdTarget::*)(), memberFxn)
#define ON_NOTIFY_REFLECT(code, memberFxn)                                                             \
    AFX_CMD_ENTRY(WM_NOTIFY + WM_REFLECT_BASE, AFX_NOTIFY_CODE(code), 0, 0, AfxSig_vNMHDRpl,          \
                  void (CCmdTarget::*)(NMHDR*, LRESULT*), memberFxn)
#define ON_NOTIFY_REFLECT_EX(code, memberFxn)                                                          \
    AFX_CMD_ENTRY(WM_NOTIFY + WM_REFLECT_BASE, AFX_NOTIFY_CODE(code), 0, 0, AfxSig_bNMHDRpl,          \
                  BOOL (CCmdTarget::*)(NMHDR*, LRESULT*), memberFxn)
#define ON_WM_HSCROLL_REFLECT() \
    AFX_CMD_ENTRY(WM_HSCROLL + WM_REFLECT_BASE, 0, 0, 0, AfxSig_vww, void (CWnd::*)(UINT, UINT), HScroll)
#define ON_WM_VSCROLL_REFLECT() \
    AFX_CMD_ENTRY(WM_VSCROLL + WM_REFLECT_BASE, 0, 0, 0, AfxSig_vww, void (CWnd::*)(UINT, UINT), VScroll)
#define ON_WM_CTLCOLOR_REFLECT() \
    AFX_CMD_ENTRY(WM_CTLCOLOR + WM_REFLECT_BASE, 0, 0, 0, AfxSig_hDw, HBRUSH (CWnd::*)(CDC*, UINT), CtlColor)

// ---- messages of one's own, and of the thread ----
#define ON_MESSAGE(message, memberFxn) \
    AFX_CMD_ENTRY(message, 0, 0, 0, AfxSig_lwl, LRESULT (CWnd::*)(WPARAM, LPARAM), memberFxn)
#define ON_THREAD_MESSAGE(message, memberFxn) \
    AFX_CMD_ENTRY(message, 0, 0, 0, AfxSig_vWL, void (CWinThread::*)(WPARAM, LPARAM), memberFxn)

// ---- window messages ----
#define AFX_WM_ENTRY(message, sig, type, memberFxn) AFX_CMD_ENTRY(message, 0, 0, 0, sig, type, memberFxn)

#define ON_WM_CREATE() AFX_WM_ENTRY(WM_CREATE, AfxSig_is, int (CWnd::*)(LPCREATESTRUCT), OnCreate)
#define ON_WM_NCCREATE() AFX_WM_ENTRY(WM_NCCREATE, AfxSig_bs, BOOL (CWnd::*)(LPCREATESTRUCT), OnNcCreate)
#define ON_WM_DESTROY() AFX_WM_ENTRY(WM_DESTROY, AfxSig_vv, void (CWnd::*)(), OnDestroy)
#define ON_WM_NCDESTROY() AFX_WM_ENTRY(WM_NCDESTROY, AfxSig_vv, void (CWnd::*)(), OnNcDestroy)
#define ON_WM_PAINT() AFX_WM_ENTRY(WM_PAINT, AfxSig_vv, void (CWnd::*)(), OnPaint)
#define ON_WM_CLOSE() AFX_WM_ENTRY(WM_CLOSE, AfxSig_vv, void (CWnd::*)(), OnClose)
#define ON_WM_CANCELMODE() AFX_WM_ENTRY(WM_CANCELMODE, AfxSig_vv, void (CWnd::*)(), OnCancelMode)
#define ON_WM_TIMER() AFX_WM_ENTRY(WM_TIMER, AfxSig_vt, void (CWnd::*)(UINT_PTR), OnTimer)
#define ON_WM_HSCROLL() \
    AFX_WM_ENTRY(WM_HSCROLL, AfxSig_vwwx, void (CWnd::*)(UINT, UINT, CScrollBar*), OnHScroll)
#define ON_WM_VSCROLL() \
    AFX_WM_ENTRY(WM_VSCROLL, AfxSig_vwwx, void (CWnd::*)(UINT, UINT, CScrollBar*), OnVScroll)
#define ON_WM_CTLCOLOR() AFX_WM_ENTRY(WM_CTLCOLOR, AfxSig_hDWw, HBRUSH (CWnd::*)(CDC*, CWnd*, UINT), OnCtlColor)
#define ON_WM_SIZE() AFX_WM_ENTRY(WM_SIZE, AfxSig_vwii, void (CWnd::*)(UINT, int, int), OnSize)
#define ON_WM_MOVE() AFX_WM_ENTRY(WM_MOVE, AfxSig_vii, void (CWnd::*)(int, int), OnMove)
#define ON_WM_ERASEBKGND() AFX_WM_ENTRY(WM_ERASEBKGND, AfxSig_bD, BOOL (CWnd::*)(CDC*), OnEraseBkgnd)
#define ON_WM_SETFOCUS() AFX_WM_ENTRY(WM_SETFOCUS, AfxSig_vW, void (CWnd::*)(CWnd*), OnSetFocus)
#define ON_WM_KILLFOCUS() AFX_WM_ENTRY(WM_KILLFOCUS, AfxSig_vW, void (CWnd::*)(CWnd*), OnKillFocus)
#define ON_WM_CAPTURECHANGED() AFX_WM_ENTRY(WM_CAPTURECHANGED, AfxSig_vW, void (CWnd::*)(CWnd*), OnCaptureChanged)
#define ON_WM_SHOWWINDOW() AFX_WM_ENTRY(WM_SHOWWINDOW, AfxSig_vbw, void (CWnd::*)(BOOL, UINT), OnShowWindow)
#define ON_WM_ACTIVATE() AFX_WM_ENTRY(WM_ACTIVATE, AfxSig_vwWb, void (CWnd::*)(UINT, CWnd*, BOOL), OnActivate)
#define ON_WM_ACTIVATEAPP() AFX_WM_ENTRY(WM_ACTIVATEAPP, AfxSig_vbh, void (CWnd::*)(BOOL, DWORD), OnActivateApp)
#define ON_WM_NCACTIVATE() AFX_WM_ENTRY(WM_NCACTIVATE, AfxSig_bb, BOOL (CWnd::*)(BOOL), OnNcActivate)
#define ON_WM_ENABLE() AFX_WM_ENTRY(WM_ENABLE, AfxSig_vb, void (CWnd::*)(BOOL), OnEnable)
#define ON_WM_SETCURSOR() AFX_WM_ENTRY(WM_SETCURSOR, AfxSig_bWww, BOOL (CWnd::*)(CWnd*, UINT, UINT), OnSetCursor)
#define ON_WM_MOUSEACTIVATE() \
    AFX_WM_ENTRY(WM_MOUSEACTIVATE, AfxSig_iWww, int (CWnd::*)(CWnd*, UINT, UINT), OnMouseActivate)
#define ON_WM_NCHITTEST() AFX_WM_ENTRY(WM_NCHITTEST, AfxSig_lp, LRESULT (CWnd::*)(CPoint), OnNcHitTest)
#define ON_WM_GETDLGCODE() AFX_WM_ENTRY(WM_GETDLGCODE, AfxSig_wv, UINT (CWnd::*)(), OnGetDlgCode)
#define ON_WM_INITMENU() AFX_WM_ENTRY(WM_INITMENU, AfxSig_vM, void (CWnd::*)(CMenu*), OnInitMenu)
#define ON_WM_INITMENUPOPUP() \
    AFX_WM_ENTRY(WM_INITMENUPOPUP, AfxSig_vMwb, void (CWnd::*)(CMenu*, UINT, BOOL), OnInitMenuPopup)
#define ON_WM_MENUSELECT() AFX_WM_ENTRY(WM_MENUSELECT, AfxSig_vwwh, void (CWnd::*)(UINT, UINT, HMENU), OnMenuSelect)
#define ON_WM_ENTERIDLE() AFX_WM_ENTRY(WM_ENTERIDLE, AfxSig_vwW, void (CWnd::*)(UINT, CWnd*), OnEnterIdle)
#define ON_WM_SYSCOMMAND() AFX_WM_ENTRY(WM_SYSCOMMAND, AfxSig_vwl, void (CWnd::*)(UINT, LPARAM), OnSysCommand)
#define ON_WM_PARENTNOTIFY() AFX_WM_ENTRY(WM_PARENTNOTIFY, AfxSig_vwl, void (CWnd::*)(UINT, LPARAM), OnParentNotify)
#define ON_WM_CONTEXTMENU() AFX_WM_ENTRY(WM_CONTEXTMENU, AfxSig_vWp, void (CWnd::*)(CWnd*, CPoint), OnContextMenu)
#define ON_WM_GETMINMAXINFO() \
    AFX_WM_ENTRY(WM_GETMINMAXINFO, AfxSig_vMinMax, void (CWnd::*)(MINMAXINFO*), OnGetMinMaxInfo)
#define ON_WM_WINDOWPOSCHANGING() \
    AFX_WM_ENTRY(WM_WINDOWPOSCHANGING, AfxSig_vPos, void (CWnd::*)(WINDOWPOS*), OnWindowPosChanging)
#define ON_WM_WINDOWPOSCHANGED() \
    AFX_WM_ENTRY(WM_WINDOWPOSCHANGED, AfxSig_vPos, void (CWnd::*)(WINDOWPOS*), OnWindowPosChanged)
#define ON_WM_DRAWITEM() AFX_WM_ENTRY(WM_DRAWITEM, AfxSig_vOWNER, void (CWnd::*)(int, LPDRAWITEMSTRUCT), OnDrawItem)

#define AFX_KEY_ENTRY(message, memberFxn) \
    AFX_WM_ENTRY(message, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), memberFxn)
#define ON_WM_KEYDOWN() AFX_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_KEY_ENTRY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() AFX_KEY_ENTRY(WM_CHAR, OnChar)
#define ON_WM_SYSKEYDOWN() AFX_KEY_ENTRY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SYSKEYUP() AFX_KEY_ENTRY(WM_SYSKEYUP, OnSysKeyUp)
#define ON_WM_SYSCHAR() AFX_KEY_ENTRY(WM_SYSCHAR, OnSysChar)

#define AFX_MOUSE_ENTRY(message, memberFxn) AFX_WM_ENTRY(message, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), memberFxn)
#define ON_WM_MOUSEMOVE() AFX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() AFX_MOUSE_ENTRY(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_MOUSE_ENTRY(WM_MBUTTONUP, OnMButtonUp)
#define ON_WM_MOUSEWHEEL() \
    AFX_WM_ENTRY(WM_MOUSEWHEEL, AfxSig_bwsp, BOOL (CWnd::*)(UINT, short, CPoint), OnMouseWheel)
