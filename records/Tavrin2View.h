// The view of Tavrin2, which fills the main frame's client area.
#pragma once

#include "stdafx.h"

class CTavrin2View : public CView {
protected:
    // Only the document template makes views, through the run-time class.
    CTavrin2View() = default;
    DECLARE_DYNCREATE(CTavrin2View)

public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    void OnDraw(CDC* pDC) override;

    DECLARE_MESSAGE_MAP()
};
