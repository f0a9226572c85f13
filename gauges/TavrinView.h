// The view of Tavrin, which fills the main frame's client area.
#pragma once

#include "stdafx.h"

class CTavrinView : public CView {
protected:
    // Only the document template makes views, through the run-time class.
    CTavrinView() = default;
    DECLARE_DYNCREATE(CTavrinView)

public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    void OnDraw(CDC* pDC) override;

    DECLARE_MESSAGE_MAP()
};
