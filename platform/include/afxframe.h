// The frame window and the view: a frame loaded from one resource number (title, menu,
// accelerators, icon) whose client area is its view, and the view that shows a document.
#pragma once

#include "afxres.h"
#include "afxwnd.h"

class CDocTemplate;
class CDocument;
class CFrameWnd;
class CView;
struct CPrintInfo;

// What a frame is created with: the view it is to make and the document that view shows.
struct CCreateContext {
    CRuntimeClass* m_pNewViewClass{nullptr};
    CDocument* m_pCurrentDoc{nullptr};
    CDocTemplate* m_pNewDocTemplate{nullptr};
    CView* m_pLastView{nullptr};
    CFrameWnd* m_pCurrentFrame{nullptr};
};

// Frame styles, in the low word that a top-level window of the framework's class leaves free.
#define FWS_ADDTOTITLE 0x00008000L   // the caption carries the document's title
#define FWS_PREFIXTITLE 0x00004000L  // ... before the frame's own title: "Untitled - Program"
#define FWS_SNAPTOBARS 0x00002000L

// A view is made with a border, which it turns into a sunken client edge.
#define AFX_WS_DEFAULT_VIEW (WS_CHILD | WS_VISIBLE | WS_BORDER)

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    // Left and top CW_USEDEFAULT: the system places the frame, and the framework sizes it so that
    // a view of kDefaultViewSize fits whole, client edge and menu bar besides. The views of the
    // framework's programs keep their controls within that extent, so all of them show at start.
    static const CRect rectDefault;
    static constexpr SIZE kDefaultViewSize{560, 360};

    CFrameWnd() = default;
    ~CFrameWnd() override;

    BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* parent = nullptr, LPCSTR menuName = nullptr, DWORD exStyle = 0,
                CCreateContext* context = nullptr);
    // Everything from resource `resourceId`: the title (the first field of that string), the
    // menu, the class with that icon, and the accelerators when there are any.
    virtual BOOL LoadFrame(UINT resourceId, DWORD defaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* parent = nullptr, CCreateContext* context = nullptr);
    // The context's view, as a child with identifier `id`; null when it cannot be made.
    CWnd* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* view, BOOL notify = TRUE);
    virtual CDocument* GetActiveDocument();

    // Makes the first pane the active view, sends the initial update, shows the frame (with the
    // application's start-up show command the first time) and sets its caption.
    void InitialUpdateFrame(CDocument* document, BOOL makeVisible);
    virtual void ActivateFrame(int cmdShow = -1);
    // The view fills the whole client area.
    virtual void RecalcLayout(BOOL notify = TRUE);
    virtual void OnUpdateFrameTitle(BOOL addToTitle);
    void UpdateFrameTitleForDocument(LPCSTR documentName);
    CString GetTitle() const { return m_strTitle; }
    void SetTitle(LPCSTR title) { m_strTitle = title; }

    BOOL LoadAccelTable(LPCSTR resourceName);
    virtual HACCEL GetDefaultAccelerator() { return m_hAccelTable; }
    // Enables, checks and renames the items of a pop-up menu through the command routing; an
    // item whose command nothing handles is grayed when m_bAutoMenuEnable is set.
    void UpdateMenuItems(CMenu* popup);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The keyboard accelerators, for key messages of the frame and everything in it.
    BOOL PreTranslateMessage(MSG* msg) override;
    // Commands go to the active view (and through it the document), then the frame, then the
    // application.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

    BOOL m_bAutoMenuEnable{TRUE};
    int m_nWindow{-1};  // the frame's number among several on one document, -1 for the only one
    HACCEL m_hAccelTable{nullptr};
    UINT m_nIDHelp{0};
    CString m_strTitle;

protected:
    virtual BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context);
    int OnCreateHelper(LPCREATESTRUCT cs, CCreateContext* context);
    // A class like the framework's frame class, with the icon `resourceId` when there is one.
    LPCSTR GetIconWndClass(DWORD style, UINT resourceId);
    void PostNcDestroy() override;

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg void OnInitMenuPopup(CMenu* popup, UINT index, BOOL systemMenu);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    CView* m_pViewActive{nullptr};
    BOOL m_bInRecalcLayout{FALSE};
};

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }

    // After the document is made, opened or re-initialised; the default repaints everything.
    virtual void OnInitialUpdate();
    // The document changed; the default invalidates the whole view, with erasing.
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
    // The view became (or stopped being) the frame's active view; it takes the focus when the
    // frame is active.
    virtual void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView);
    virtual void OnActivateFrame(UINT, CFrameWnd*) {}
    // Readies the DC for OnDraw; the screen needs nothing beyond what CPaintDC gives.
    virtual void OnPrepareDC(CDC*, CPrintInfo* = nullptr) {}
    // What the view shows, drawn on each paint.
    virtual void OnDraw(CDC* dc) = 0;

    // The framework's view class; WS_BORDER becomes the sunken client edge.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The view's own map first, then its document's.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

    CDocument* m_pDocument{nullptr};

protected:
    CView() = default;
    void PostNcDestroy() override;

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg int OnMouseActivate(CWnd* desktopWnd, UINT hitTest, UINT message);
    afx_msg LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()
};
