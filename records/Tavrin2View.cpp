#include "Tavrin2View.h"

IMPLEMENT_DYNCREATE(CTavrin2View, CView)

BEGIN_MESSAGE_MAP(CTavrin2View, CView)
END_MESSAGE_MAP()

BOOL CTavrin2View::PreCreateWindow(CREATESTRUCT& cs)
{
    return CView::PreCreateWindow(cs);
}

// The view's child controls draw themselves over the background the view's class paints.
void CTavrin2View::OnDraw(CDC*) {}
