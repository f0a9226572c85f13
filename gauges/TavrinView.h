// The view of Tavrin, which fills the main frame's client area: a progress bar that a click
// on the view sets stepping, a slider with its position echoed in large type beside it, and an
// edit field with a spinner, each under a caption.
#pragma once

#include "stdafx.h"

#include "afxcmn.h"

class CTavrinView : public CView {
protected:
    // Only the document template makes views, through the run-time class.
    CTavrinView() = default;
    DECLARE_DYNCREATE(CTavrinView)

public:
    ~CTavrinView() override = default;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    void OnDraw(CDC* pDC) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    // The children, built by OnCreate in this order.
    void CreateStaticTexts();
    void CreateProgressBar();
    void CreateSlider();
    void CreateSpinner();

    CStatic m_spinnerLabel;
    CFont m_editFont;
    CSpinButtonCtrl m_spinner;
    CEdit m_spinnerEdit;
    CFont m_readoutFont;
    CStatic m_sliderReadout;
    BOOL m_bTimerRunning = FALSE;
    CStatic m_sliderLabel;
    CSliderCtrl m_slider;
    CBrush m_whiteBrush;
    CStatic m_progressLabel;
    CProgressCtrl m_progress;
};
