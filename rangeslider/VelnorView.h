// The view of Velnor: a range slider near the top, and under it a line giving the start, the end
// and the length of the last range the user marked on it.
#pragma once

#include "stdafx.h"

#include "rangeslider/RangeSliderCtrl.h"

class CVelnorView : public CView {
protected:
    // Only the document template makes views, through the run-time class.
    CVelnorView() = default;
    DECLARE_DYNCREATE(CVelnorView)

public:
    ~CVelnorView() override = default;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    void OnDraw(CDC* pDC) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

private:
    int m_nValue = 0;  // length of the last reported range
    int m_nEnd = 0;
    int m_nStart = 0;
    CRangeSliderCtrl m_rangeSlider;
};
