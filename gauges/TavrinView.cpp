#include "TavrinView.h"

IMPLEMENT_DYNCREATE(CTavrinView, CView)

BEGIN_MESSAGE_MAP(CTavrinView, CView)
END_MESSAGE_MAP()

BOOL CTavrinView::PreCreateWindow(CREATESTRUCT& cs)
{
    return CView::PreCreateWindow(cs);
}

// The view's child controls draw themselves over the background the view's class paints.
void CTavrinView::OnDraw(CDC*) {}
