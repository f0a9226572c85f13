// The common-control wrappers.
#include "afxcmn.h"

IMPLEMENT_DYNAMIC(CImageList, CObject)
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow)
{
    return Attach(ImageList_Create(cx, cy, flags, initial, grow));
}

BOOL CImageList::Attach(HIMAGELIST list)
{
    ASSERT(m_hImageList == nullptr);
    if (list == nullptr)
        return FALSE;
    m_hImageList = list;
    return TRUE;
}

BOOL CImageList::DeleteImageList()
{
    if (m_hImageList == nullptr)
        return FALSE;
    return ImageList_Destroy(Detach());
}

BOOL CSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    InitCommonControls();
    return CWnd::Create(TRACKBAR_CLASS, nullptr, style, rect, parent, id);
}
