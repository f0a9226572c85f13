#include "rangeslider/RangeSliderCtrl.h"

BEGIN_MESSAGE_MAP(CRangeSliderCtrl, CSliderCtrl)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void CRangeSliderCtrl::OnLButtonDown(UINT nFlags, CPoint)
{
    // The anchor is where the thumb is before the trackbar moves it for this press.
    Press(nFlags, [this] { return GetPos(); });
    Default();
}

void CRangeSliderCtrl::OnLButtonUp(UINT nFlags, CPoint)
{
    // Everything is final before the trackbar's own processing of the release, during which
    // it notifies the parent.
    Release(nFlags, [this] { return GetPos(); }, [this](int start, int end) { SetSelection(start, end); });
    Default();
}
