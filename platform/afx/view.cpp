// CView: the framework's view window, bound to its document, painted through OnDraw.
#include "afx/state.h"
#include "afxdoc.h"
#include "afxpriv.h"

// Ties a window to its document and parent frame. OnCreate joins the document named in the
// creation parameters, OnPaint hands a prepared device context to OnDraw, and a mouse click can
// make the view active in its frame. OnDestroy and the destructor undo these ties.
IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_MOUSEACTIVATE()
    ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
END_MESSAGE_MAP()

namespace {

// WM_MOUSEACTIVATE answers that keep the window from being activated.
constexpr int kNoActivate = 3;
constexpr int kNoActivateAndEat = 4;

}  // namespace

CView::~CView()
{
    if (m_pDocument != nullptr)
        m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr) {
        AfxDeferRegisterClass(AFX_WNDFRAMEORVIEW_REG);
        cs.lpszClass = AFX_WNDFRAMEORVIEW_CLASS;
    }
    if (cs.style & WS_BORDER) {
        cs.dwExStyle |= WS_EX_CLIENTEDGE;
        cs.style &= ~WS_BORDER;
    }
    return TRUE;
}

int CView::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    // The creation parameter must be null or point to a CCreateContext, as the cast checks
    // nothing.
    auto* context = static_cast<CCreateContext*>(cs->lpCreateParams);
    if (context != nullptr && context->m_pCurrentDoc != nullptr)
        context->m_pCurrentDoc->AddView(this);
    else
        TRACE("a view was made without a document\n");
    return 0;
}

void CView::OnDestroy()
{
    // The frame lets go first, since the view deletes itself once its window is gone.
    CFrameWnd* frame = GetParentFrame();
    if (frame != nullptr && frame->GetActiveView() == this)
        frame->SetActiveView(nullptr);
    CWnd::OnDestroy();
}

// Views must come from new. FinishNcDestroy calls this last, and CreateEx does when
// PreCreateWindow refuses, so the pointer is dead after either.
void CView::PostNcDestroy() { delete this; }

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

// Goes through OnUpdate with no sender, so an override of OnUpdate serves the first display too.
void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }

void CView::OnActivateView(BOOL activate, CView*, CView*)
{
    // The focus follows the active view while its frame is the window the user works in.
    if (activate && m_hWnd != nullptr && ::GetAncestor(m_hWnd, GA_ROOT) == ::GetActiveWindow())
        SetFocus();
}

int CView::OnMouseActivate(CWnd* desktopWnd, UINT hitTest, UINT message)
{
    int result = CWnd::OnMouseActivate(desktopWnd, hitTest, message);
    if (result == kNoActivate || result == kNoActivateAndEat)
        return result;
    if (CFrameWnd* frame = GetParentFrame()) {
        HWND focus = ::GetFocus();
        // Focus in a child window counts as the view's own. An active view that has lost it is
        // told directly, as the frame's active view stays the same.
        if (frame->GetActiveView() == this && m_hWnd != focus && !::IsChild(m_hWnd, focus))
            OnActivateView(TRUE, this, this);
        else
            frame->SetActiveView(this);
    }
    return result;
}

BOOL CView::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (CWnd::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    return m_pDocument != nullptr && m_pDocument->OnCmdMsg(id, code, extra, handlerInfo);
}
