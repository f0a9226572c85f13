// CWnd's binding to windows: the handle map, creation, subclassing, the window procedure and
// the default processing, and the end of a window's life.
#include "afx/state.h"
#include "afxwin.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

namespace {

template <typename Wrapper>
Wrapper* TemporaryOf(HWND hwnd, const CRuntimeClass* kind)
{
    auto& map = afx::TheState().windows;
    afx::State::WindowKey key{hwnd, kind};
    if (CWnd* wnd = map.Temporary(key))
        return static_cast<Wrapper*>(wnd);
    auto made = std::make_unique<Wrapper>();
    made->m_hWnd = hwnd;
    return static_cast<Wrapper*>(map.AddTemporary(key, std::move(made)));
}

bool IsInsertAfterPlace(HWND hwnd)
{
    return hwnd == HWND_TOP || hwnd == HWND_BOTTOM || hwnd == HWND_TOPMOST || hwnd == HWND_NOTOPMOST;
}

bool UsesFrameworkProcedure(LPCSTR className)
{
    WNDCLASSEXA wc;
    return ::GetClassInfoExA(nullptr, className, &wc) && wc.lpfnWndProc == AfxWndProc;
}

}  // namespace

const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

namespace afx {

// A sender whose own wrapper is no scroll bar (a slider, say) is handed over as a temporary
// scroll bar of its handle: the handler is given an object of the type it declares.
CScrollBar* ScrollBarFromHandle(HWND hwnd)
{
    if (hwnd == nullptr)
        return nullptr;
    if (CWnd* wnd = TheState().windows.Permanent(hwnd); wnd != nullptr && wnd->IsKindOf(RUNTIME_CLASS(CScrollBar)))
        return static_cast<CScrollBar*>(wnd);
    return TemporaryOf<CScrollBar>(hwnd, RUNTIME_CLASS(CScrollBar));
}

}  // namespace afx

CWnd::~CWnd()
{
    if (m_hWnd == nullptr || IsInsertAfterPlace(m_hWnd))
        return;
    CWnd::DestroyWindow();
    if (m_hWnd != nullptr)
        Detach();  // the window system is gone, or the window went without telling
}

CWnd* CWnd::FromHandle(HWND hwnd)
{
    if (hwnd == nullptr)
        return nullptr;
    if (CWnd* wnd = afx::TheState().windows.Permanent(hwnd))
        return wnd;
    return TemporaryOf<CWnd>(hwnd, RUNTIME_CLASS(CWnd));
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) { return hwnd != nullptr ? afx::TheState().windows.Permanent(hwnd) : nullptr; }

void CWnd::DeleteTempMap()
{
    afx::TheState().windows.DeleteTemporaries();
}

BOOL CWnd::Attach(HWND hwnd)
{
    ASSERT(m_hWnd == nullptr);
    if (hwnd == nullptr || m_hWnd != nullptr || FromHandlePermanent(hwnd) != nullptr)
        return FALSE;
    afx::TheState().windows.SetPermanent(hwnd, this);
    m_hWnd = hwnd;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hwnd = m_hWnd;
    if (hwnd != nullptr)
        afx::TheState().windows.RemovePermanent(hwnd, this);
    m_hWnd = nullptr;
    return hwnd;
}

BOOL CWnd::SubclassWindow(HWND hwnd)
{
    if (!::IsWindow(hwnd) || !Attach(hwnd))
        return FALSE;
    PreSubclassWindow();
    auto old =
        reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc)));
    // A window of the framework's own procedure has no other procedure to fall back on.
    m_pfnSuper = old != AfxWndProc ? old : nullptr;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    if (parent == nullptr)
        return FALSE;
    return SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id)));
}

HWND CWnd::UnsubclassWindow()
{
    if (m_pfnSuper != nullptr)
        ::SetWindowLongPtrA(m_hWnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

BOOL CWnd::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  CCreateContext* context)
{
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, context);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                    UINT id, LPVOID param)
{
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), param);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menuOrId, LPVOID param)
{
    CREATESTRUCT cs;
    cs.dwExStyle = exStyle;
    cs.lpszClass = className;
    cs.lpszName = windowName;
    cs.style = static_cast<LONG>(style);
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    cs.hwndParent = parent;
    cs.hMenu = menuOrId;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = param;
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }

    // A window of the framework's procedure is bound at its first message; any other class is
    // subclassed once it exists, so its first messages go to its own procedure alone.
    bool hooked = UsesFrameworkProcedure(cs.lpszClass);
    CWnd*& creating = afx::TheState().windowBeingCreated;
    CWnd* outer = creating;
    if (hooked)
        creating = this;
    HWND hwnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                                  cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    bool bound = hooked && creating != this;
    creating = outer;
    if (hwnd == nullptr) {
        // A window bound at its first message was cleaned up as it was destroyed; for one
        // that never reached the framework nothing else will.
        if (!bound)
            PostNcDestroy();
        return FALSE;
    }
    if (!hooked && !SubclassWindow(hwnd))
        return FALSE;
    return TRUE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr) {
        AfxDeferRegisterClass(AFX_WND_REG);
        cs.lpszClass = AFX_WND_CLASS;
    }
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    HWND hwnd = m_hWnd;
    bool permanent = FromHandlePermanent(hwnd) == this;
    BOOL destroyed = ::DestroyWindow(hwnd);
    // A permanent wrapper was unbound (and may be deleted) by WM_NCDESTROY; any other has
    // nothing that would unbind it.
    if (!permanent)
        m_hWnd = nullptr;
    return destroyed;
}

LRESULT CALLBACK AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
    if (wnd == nullptr) {
        CWnd*& creating = afx::TheState().windowBeingCreated;
        if (creating == nullptr || !creating->Attach(hwnd))
            return ::DefWindowProcA(hwnd, message, wParam, lParam);
        wnd = std::exchange(creating, nullptr);
    }
    return AfxCallWndProc(wnd, hwnd, message, wParam, lParam);
}

LRESULT AfxCallWndProc(CWnd* wnd, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG& current = afx::TheState().currentMessage;
    MSG outer = current;
    current.hwnd = hwnd;
    current.message = message;
    current.wParam = wParam;
    current.lParam = lParam;
    LRESULT result = wnd->WindowProc(message, wParam, lParam);
    // A derived OnNcDestroy that never reached CWnd's leaves the wrapper bound to a dead window.
    if (message == WM_NCDESTROY) {
        if (CWnd* still = CWnd::FromHandlePermanent(hwnd))
            still->FinishNcDestroy();
    }
    current = outer;
    return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper != nullptr)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    const MSG& current = afx::TheState().currentMessage;
    return DefWindowProc(current.message, current.wParam, current.lParam);
}

const MSG* CWnd::GetCurrentMessage() { return &afx::TheState().currentMessage; }

void CWnd::OnNcDestroy()
{
    Default();
    FinishNcDestroy();
}

void CWnd::FinishNcDestroy()
{
    // The main window's end is the end of the application's loop.
    if (CWinThread* thread = AfxGetThread()) {
        if (thread->m_pMainWnd == this) {
            AfxPostQuitMessage(0);
            thread->m_pMainWnd = nullptr;
        }
        if (thread->m_pActiveWnd == this)
            thread->m_pActiveWnd = nullptr;
    }
    // The window's own procedure goes back, unless someone subclassed it after the framework.
    WNDPROC super = std::exchange(m_pfnSuper, nullptr);
    if (super != nullptr && reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(m_hWnd, GWL_WNDPROC)) == AfxWndProc)
        ::SetWindowLongPtrA(m_hWnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(super));
    Detach();
    PostNcDestroy();
}
