#include "rangeslider/VelnorView.h"

IMPLEMENT_DYNCREATE(CVelnorView, CView)

BEGIN_MESSAGE_MAP(CVelnorView, CView)
    ON_WM_CREATE()
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

namespace {

constexpr UINT kSliderId = 101;
constexpr DWORD kSliderStyle =
    WS_CHILD | WS_VISIBLE | WS_BORDER | TBS_HORZ | TBS_ENABLESELRANGE | TBS_BOTH | TBS_AUTOTICKS;
static_assert(kSliderStyle == 0x50800029);
constexpr char kRangeFormat[] = "START: %d   END: %d   VALUE: %d";

}  // namespace

// Kept as the program's own step of creation, though it adds nothing to the base class's.
BOOL CVelnorView::PreCreateWindow(CREATESTRUCT& cs) { return CView::PreCreateWindow(cs); }

int CVelnorView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_rangeSlider.Create(kSliderStyle, CRect(20, 40, 360, 100), this, kSliderId);
    m_rangeSlider.SetRange(0, 100, TRUE);
    m_rangeSlider.SetTicFreq(10);
    m_rangeSlider.SetLineSize(1);
    m_rangeSlider.SetPageSize(10);
    return 0;
}

void CVelnorView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // The range slider is the only control here that scrolls; anything else is passed on untouched.
    bool fromSlider = pScrollBar != nullptr && pScrollBar->m_hWnd == m_rangeSlider.m_hWnd;
    if (fromSlider && m_rangeSlider.TakeSelChanged()) {
        m_nStart = m_rangeSlider.GetSelStart();
        m_nEnd = m_rangeSlider.GetSelEnd();
        m_nValue = m_rangeSlider.GetSelLength();
        Invalidate(TRUE);
    }
    CView::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CVelnorView::OnDraw(CDC* pDC)
{
    char text[64];  // the longest text, with three 11-character numbers, is 58 characters
    int length = wsprintf(text, kRangeFormat, m_nStart, m_nEnd, m_nValue);
    pDC->TextOut(80, 120, text, length);
}
