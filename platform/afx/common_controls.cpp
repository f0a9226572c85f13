// The common-control wrappers.
#include "afxcmn.h"

namespace {

// The common controls are registered before the first of them is made.
BOOL CreateCommonControl(CWnd& control, LPCSTR className, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    InitCommonControls();
    return control.CWnd::Create(className, nullptr, style, rect, parent, id);
}

}  // namespace

IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)

BOOL CSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateCommonControl(*this, TRACKBAR_CLASS, style, rect, parent, id);
}

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

BOOL CProgressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateCommonControl(*this, PROGRESS_CLASS, style, rect, parent, id);
}

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

BOOL CSpinButtonCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateCommonControl(*this, UPDOWN_CLASS, style, rect, parent, id);
}
