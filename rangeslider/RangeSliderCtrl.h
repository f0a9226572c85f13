// A slider on which the user marks a range: press the left button with Shift held, release it
// with Shift held. The range is shown as the slider's selection and reported to the parent once,
// at the next horizontal-scroll notification that reaches it.
#pragma once

#include "afxcmn.h"
#include "rangeslider/range_selection.h"

class CRangeSliderCtrl : public CSliderCtrl, private RangeSelection {
public:
    CRangeSliderCtrl() = default;
    ~CRangeSliderCtrl() override = default;

    int GetSelStart() const { return m_nSelStart; }
    int GetSelEnd() const { return m_nSelEnd; }
    int GetSelLength() const { return m_nSelLength; }
    // Whether a completed range waits to be read; a TRUE answer is given once per range.
    using RangeSelection::TakeSelChanged;
    // The same, leaving the range to be read.
    BOOL IsSelChanged() const { return m_bSelChanged; }

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
