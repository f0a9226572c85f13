// The common-control wrappers.
#include "afxcmn.h"

IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)

BOOL CSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    InitCommonControls();
    return CWnd::Create(TRACKBAR_CLASS, nullptr, style, rect, parent, id);
}
