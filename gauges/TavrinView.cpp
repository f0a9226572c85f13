#include "TavrinView.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CTavrinView, CView)

BEGIN_MESSAGE_MAP(CTavrinView, CView)
    ON_WM_CREATE()
    ON_WM_LBUTTONDOWN()
    ON_WM_TIMER()
    ON_WM_HSCROLL()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

namespace {

constexpr UINT kNoId = 0xFFFF;
constexpr UINT kProgressId = 101;
constexpr UINT kSliderId = 102;
constexpr UINT kSpinnerEditId = 103;
constexpr UINT kSpinnerId = 104;

// The style words, each with the value the controls are known by.
constexpr DWORD kStaticStyle = WS_CHILD | WS_VISIBLE | SS_LEFT;
static_assert(kStaticStyle == 0x50000000);
constexpr DWORD kProgressStyle = WS_CHILD | WS_VISIBLE | WS_BORDER;
static_assert(kProgressStyle == 0x50800000);
constexpr DWORD kSliderStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | TBS_HORZ | TBS_BOTH | TBS_AUTOTICKS;
static_assert(kSliderStyle == 0x50800009);
constexpr DWORD kEditStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_LEFT;  // one line
static_assert(kEditStyle == 0x50800000);
// Vertical: a vertical up-down has no style bit of its own.
constexpr DWORD kSpinnerStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | UDS_ARROWKEYS | UDS_ALIGNRIGHT | UDS_SETBUDDYINT;
static_assert(kSpinnerStyle == 0x50800026);

constexpr UINT_PTR kStepTimer = 1;
constexpr UINT kStepMs = 250;
constexpr COLORREF kWhite = 0x00FFFFFF;
constexpr char kReadoutFormat[] = "%d   ";
constexpr char kFaceName[] = "Times New Roman";

// The large type of the readout and the edit field: 36-pixel Times New Roman.
void DescribeLargeFont(LOGFONT& lf)
{
    lf.lfHeight = 36;
    lf.lfWidth = 0;
    lf.lfEscapement = 0;
    lf.lfOrientation = 0;
    lf.lfWeight = FW_NORMAL;
    lf.lfItalic = 0;
    lf.lfUnderline = 0;
    lf.lfStrikeOut = 0;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = PROOF_QUALITY;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_ROMAN;
    std::memcpy(lf.lfFaceName, kFaceName, sizeof kFaceName);  // with its terminating zero
}

}  // namespace

// Kept as the program's own step of creation, though it adds nothing to the base class's.
BOOL CTavrinView::PreCreateWindow(CREATESTRUCT& cs) { return CView::PreCreateWindow(cs); }

// The view's child controls draw themselves over the background the view's class paints.
void CTavrinView::OnDraw(CDC*) {}

int CTavrinView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    CreateStaticTexts();
    CreateProgressBar();
    CreateSlider();
    CreateSpinner();
    m_whiteBrush.Attach(::CreateSolidBrush(kWhite));
    return 0;
}

void CTavrinView::CreateStaticTexts()
{
    m_progressLabel.Create("PROGRESS BAR", kStaticStyle, CRect(20, 20, 180, 40), this, kNoId);
    m_sliderLabel.Create("SLIDER", kStaticStyle, CRect(20, 100, 180, 120), this, kNoId);
    m_spinnerLabel.Create("SPINNER", kStaticStyle, CRect(20, 180, 180, 200), this, kNoId);
    LOGFONT lf;
    DescribeLargeFont(lf);
    m_sliderReadout.Create("0", kStaticStyle, CRect(330, 120, 400, 160), this, kNoId);
    m_readoutFont.Attach(::CreateFontIndirect(&lf));
    m_sliderReadout.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_readoutFont.GetSafeHandle()), 1);
}

void CTavrinView::CreateProgressBar()
{
    m_progress.Create(kProgressStyle, CRect(20, 40, 360, 80), this, kProgressId);
    m_progress.SendMessage(PBM_SETRANGE, 0, MAKELPARAM(1, 100));  // minimum 1, maximum 100
    m_progress.SendMessage(PBM_SETSTEP, 10, 0);
    m_progress.SendMessage(PBM_SETPOS, 50, 0);
}

// The slider's position is left at the control's own 0.
void CTavrinView::CreateSlider()
{
    m_slider.Create(kSliderStyle, CRect(20, 120, 320, 160), this, kSliderId);
    m_slider.SetRange(0, 100, TRUE);
    m_slider.SendMessage(TBM_SETTICFREQ, 10, 0);
    m_slider.SendMessage(TBM_SETLINESIZE, 0, 1);
    m_slider.SendMessage(TBM_SETPAGESIZE, 0, 10);
}

// The spinner is made with no size: setting its buddy places it at the edit field's right edge.
void CTavrinView::CreateSpinner()
{
    m_spinnerEdit.Create(kEditStyle, CRect(20, 200, 120, 240), this, kSpinnerEditId);
    LOGFONT lf;
    DescribeLargeFont(lf);
    m_editFont.Attach(::CreateFontIndirect(&lf));
    m_spinnerEdit.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_editFont.GetSafeHandle()), 1);
    m_spinner.Create(kSpinnerStyle, CRect(0, 0, 0, 0), this, kSpinnerId);
    m_spinner.SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(m_spinnerEdit.m_hWnd), 0);
    m_spinner.SendMessage(UDM_SETRANGE, 0, MAKELPARAM(10, 1));  // upper 10, lower 1
    m_spinner.SendMessage(UDM_SETPOS, 0, 5);
}

// The flag follows the click whether or not the timer could be set or killed.
void CTavrinView::OnLButtonDown(UINT, CPoint)
{
    if (m_bTimerRunning) {
        ::KillTimer(m_hWnd, kStepTimer);
        m_bTimerRunning = FALSE;
    } else {
        ::SetTimer(m_hWnd, kStepTimer, kStepMs, nullptr);
        m_bTimerRunning = TRUE;
    }
    Default();
}

// Every tick steps the bar; what it does past its maximum is the bar's own business.
void CTavrinView::OnTimer(UINT_PTR)
{
    m_progress.SendMessage(PBM_STEPIT, 0, 0);
    Default();
}

// Whatever moved the slider, the readout shows where it now stands.
void CTavrinView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar != nullptr) {
        char text[12];
        wsprintf(text, kReadoutFormat, static_cast<int>(pScrollBar->SendMessage(TBM_GETPOS, 0, 0)));
        m_sliderReadout.SetWindowText(text);
    }
    CWnd::OnHScroll(nSBCode, nPos, pScrollBar);
}

// The captions and the readout stand on white; the slider, which asks as a static control
// does, and the edit field keep the default colours.
HBRUSH CTavrinView::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (nCtlColor == CTLCOLOR_STATIC && pWnd != nullptr && pWnd->m_hWnd != m_slider.m_hWnd)
        return static_cast<HBRUSH>(m_whiteBrush.GetSafeHandle());
    return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
}
