// CFrameWnd: made from one resource number, sized for its view, the view as its only pane,
// its active view, and its caption.
#include <algorithm>
#include <string>

#include "afx/state.h"
#include "afxdoc.h"
#include "afxpriv.h"
#include "common/utf8.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_INITMENUPOPUP()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

namespace {

// The outer size of a frame whose view shows kDefaultViewSize of client area: the view's
// sunken edge around it, then the frame's own border, caption and menu bar, kept on the screen.
SIZE DefaultFrameSize(DWORD style, DWORD exStyle, bool hasMenu)
{
    RECT view{0, 0, CFrameWnd::kDefaultViewSize.cx, CFrameWnd::kDefaultViewSize.cy};
    ::AdjustWindowRectEx(&view, WS_CHILD, FALSE, WS_EX_CLIENTEDGE);
    RECT frame{0, 0, view.right - view.left, view.bottom - view.top};
    // The view carries the sunken edge, so the frame has none of its own.
    ::AdjustWindowRectEx(&frame, style, hasMenu ? TRUE : FALSE, exStyle & ~WS_EX_CLIENTEDGE);
    SIZE size{frame.right - frame.left, frame.bottom - frame.top};
    size.cx = std::min<LONG>(size.cx, ::GetSystemMetrics(SM_CXSCREEN));
    size.cy = std::min<LONG>(size.cy, ::GetSystemMetrics(SM_CYSCREEN));
    return size;
}

}  // namespace

CFrameWnd* CWnd::GetParentFrame() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    for (HWND parent = ::GetParent(m_hWnd); parent != nullptr; parent = ::GetParent(parent)) {
        CWnd* candidate = CWnd::FromHandlePermanent(parent);
        if (candidate != nullptr && candidate->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(candidate);
    }
    return nullptr;
}

CFrameWnd::~CFrameWnd()
{
    if (m_hAccelTable != nullptr)
        ::DestroyAcceleratorTable(m_hAccelTable);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr) {
        AfxDeferRegisterClass(AFX_WNDFRAMEORVIEW_REG);
        cs.lpszClass = AFX_WNDFRAMEORVIEW_CLASS;
    }
    if (cs.style & FWS_ADDTOTITLE)
        cs.style |= FWS_PREFIXTITLE;
    // Until a view takes the sunken edge over, the frame's client area has it.
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return TRUE;
}

LPCSTR CFrameWnd::GetIconWndClass(DWORD style, UINT resourceId)
{
    HICON icon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCE(resourceId));
    if (icon == nullptr)
        return nullptr;
    // The class a derived frame would choose, with the icon added.
    CREATESTRUCT cs;
    cs.style = static_cast<LONG>(style);
    PreCreateWindow(cs);
    WNDCLASSEXA wc;
    if (cs.lpszClass == nullptr || !::GetClassInfoExA(AfxGetInstanceHandle(), cs.lpszClass, &wc))
        return nullptr;
    return AfxRegisterWndClass(wc.style, wc.hCursor, wc.hbrBackground, icon);
}

BOOL CFrameWnd::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                       LPCSTR menuName, DWORD exStyle, CCreateContext* context)
{
    HMENU menu = nullptr;
    if (menuName != nullptr) {
        menu = ::LoadMenuA(AfxGetResourceHandle(), menuName);
        if (menu == nullptr) {
            TRACE("no menu for the frame\n");
            PostNcDestroy();
            return FALSE;
        }
    }
    m_strTitle = windowName;
    int x = rect.left;
    int y = rect.top;
    SIZE size = EqualRect(&rect, &rectDefault) ? DefaultFrameSize(style, exStyle, menu != nullptr)
                                                : SIZE{rect.right - rect.left, rect.bottom - rect.top};
    // A frame that fails is gone by the time CreateEx answers, and its window took its menu
    // with it; only a menu no window ever had is left to destroy.
    if (!CreateEx(exStyle, className, windowName, style, x, y, size.cx, size.cy, parent ? parent->m_hWnd : nullptr,
                  menu, context)) {
        if (menu != nullptr && ::IsMenu(menu))
            ::DestroyMenu(menu);
        return FALSE;
    }
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD defaultStyle, CWnd* parent, CCreateContext* context)
{
    m_nIDHelp = resourceId;
    CString documentString;
    if (documentString.LoadString(resourceId))
        AfxExtractSubString(m_strTitle, documentString, 0);
    AfxDeferRegisterClass(AFX_WNDFRAMEORVIEW_REG);
    LPCSTR className = GetIconWndClass(defaultStyle, resourceId);
    CString title = m_strTitle;
    if (!Create(className, title, defaultStyle, rectDefault, parent, MAKEINTRESOURCE(resourceId), 0, context))
        return FALSE;
    LoadAccelTable(MAKEINTRESOURCE(resourceId));
    // Without a context nobody else sends the initial update.
    if (context == nullptr)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

BOOL CFrameWnd::LoadAccelTable(LPCSTR resourceName)
{
    if (m_hAccelTable != nullptr)
        return FALSE;
    m_hAccelTable = ::LoadAcceleratorsA(AfxGetResourceHandle(), resourceName);
    return m_hAccelTable != nullptr;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT cs)
{
    return OnCreateHelper(cs, static_cast<CCreateContext*>(cs->lpCreateParams));
}

int CFrameWnd::OnCreateHelper(LPCREATESTRUCT cs, CCreateContext* context)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    if (!OnCreateClient(cs, context)) {
        TRACE("the frame could not make its view\n");
        return -1;
    }
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* context)
{
    if (context != nullptr && context->m_pNewViewClass != nullptr)
        return CreateView(context, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id)
{
    if (context == nullptr || context->m_pNewViewClass == nullptr)
        return nullptr;
    CObject* made = context->m_pNewViewClass->CreateObject();
    if (made == nullptr || !made->IsKindOf(RUNTIME_CLASS(CWnd))) {
        TRACE("the view class %s cannot be created\n", context->m_pNewViewClass->m_lpszClassName);
        delete made;
        return nullptr;
    }
    auto* view = static_cast<CWnd*>(made);
    // A view that fails deletes itself as its window goes.
    if (!view->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, id, context))
        return nullptr;
    // The sunken edge is drawn once, around the view.
    if (view->GetExStyle() & WS_EX_CLIENTEDGE)
        ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    return view;
}

void CFrameWnd::RecalcLayout(BOOL)
{
    if (m_bInRecalcLayout || m_hWnd == nullptr)
        return;
    m_bInRecalcLayout = TRUE;
    if (HWND pane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST)) {
        CRect client;
        GetClientRect(&client);
        CRect now;
        ::GetWindowRect(pane, &now);
        ScreenToClient(&now);
        if (now != client)
            ::MoveWindow(pane, 0, 0, client.Width(), client.Height(), TRUE);
    }
    m_bInRecalcLayout = FALSE;
}

void CFrameWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    if (type != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd* oldWnd)
{
    if (m_pViewActive != nullptr && m_pViewActive->m_hWnd != nullptr)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(oldWnd);
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify)
{
    CView* old = m_pViewActive;
    if (view == old)
        return;
    m_pViewActive = nullptr;
    if (old != nullptr)
        old->OnActivateView(FALSE, view, old);
    // The old view's answer may have made another view active; that one stays.
    if (m_pViewActive != nullptr)
        return;
    m_pViewActive = view;
    if (view != nullptr && notify)
        view->OnActivateView(TRUE, view, old);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* view = GetActiveView();
    return view != nullptr ? view->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* document, BOOL makeVisible)
{
    CView* view = nullptr;
    if (GetActiveView() == nullptr) {
        CWnd* pane = GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
        if (pane != nullptr && pane->IsKindOf(RUNTIME_CLASS(CView))) {
            view = static_cast<CView*>(pane);
            SetActiveView(view, FALSE);
        }
    }
    if (makeVisible) {
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        if (view != nullptr)
            view->OnActivateFrame(WA_INACTIVE, this);
        // The main window shows the way the program was started, once; later frames as usual.
        int cmdShow = -1;
        CWinApp* app = AfxGetApp();
        if (app != nullptr && app->m_pMainWnd == this) {
            cmdShow = app->m_nCmdShow;
            app->m_nCmdShow = -1;
        }
        ActivateFrame(cmdShow);
        if (view != nullptr)
            view->OnActivateView(TRUE, view, view);
    }
    if (document != nullptr)
        document->UpdateFrameCounts();
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int cmdShow)
{
    if (cmdShow == -1) {
        if (!IsWindowVisible())
            cmdShow = SW_SHOWNORMAL;
        else if (IsIconic())
            cmdShow = SW_RESTORE;
    }
    bool toTop = cmdShow != SW_HIDE && cmdShow != SW_MINIMIZE && cmdShow != SW_SHOWMINNOACTIVE &&
                 cmdShow != SW_SHOWNA && cmdShow != SW_SHOWNOACTIVATE;
    if (toTop)
        BringWindowToTop();
    if (cmdShow != -1) {
        ShowWindow(cmdShow);
        if (toTop)
            BringWindowToTop();
    }
}

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    if (m_hWnd == nullptr || (GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    CDocument* document = GetActiveDocument();
    if (addToTitle && document != nullptr)
        UpdateFrameTitleForDocument(document->GetTitle());
    else
        UpdateFrameTitleForDocument(nullptr);
}

void CFrameWnd::UpdateFrameTitleForDocument(LPCSTR documentName)
{
    CString name;
    if (documentName != nullptr) {
        name = documentName;
        if (m_nWindow > 0)
            name += (":" + std::to_string(m_nWindow)).c_str();
    }
    CString caption;
    if (documentName == nullptr)
        caption = m_strTitle;
    else if (GetStyle() & FWS_PREFIXTITLE)
        caption = name + " - " + m_strTitle;
    else
        caption = m_strTitle + " - " + name;
    // The caption goes on to the screen's own title bar, which takes UTF-8 only: the bytes of a
    // file name that are not show as U+FFFD, as they do in the window system's own text.
    CString text = utf8::WithReplacements(static_cast<LPCSTR>(caption));
    // Setting the same caption again would only repaint it.
    CString current;
    GetWindowText(current);
    if (current != text)
        SetWindowText(text);
}
