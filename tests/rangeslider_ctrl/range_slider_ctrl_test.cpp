// The range slider worked as a user works it: real mouse input with the real Shift state, on the
// trackbar, under a parent that takes the range at its scroll notifications.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "rangeslider/RangeSliderCtrl.h"
#include "testing/harness.h"

namespace {

using wintest::kModShift;

struct Report {
    int start;
    int end;
    int length;
};

class CSliderParent : public CWnd {
public:
    CRangeSliderCtrl m_slider;
    std::vector<Report> m_reports;
    std::vector<UINT> m_codes;
    int m_notifications = 0;

    BOOL CreateParent()
    {
        return CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)),
                        "Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 400, 200, nullptr, nullptr);
    }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs)
    {
        if (CWnd::OnCreate(cs) == -1)
            return -1;
        m_slider.Create(0x50800029, CRect(20, 40, 360, 100), this, 101);
        m_slider.SetRange(0, 100, TRUE);
        m_slider.SetTicFreq(10);
        m_slider.SetLineSize(1);
        m_slider.SetPageSize(10);
        return 0;
    }
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar)
    {
        ++m_notifications;
        m_codes.push_back(code);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->m_hWnd, m_slider.m_hWnd);  // the sender is the slider
        CRangeSliderCtrl* slider = &m_slider;
        if (slider->TakeSelChanged())
            m_reports.push_back(Report{slider->GetSelStart(), slider->GetSelEnd(), slider->GetSelLength()});
        CWnd::OnHScroll(code, pos, bar);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSliderParent, CWnd)
    ON_WM_CREATE()
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

class RangeSliderCtrl : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateParent());
        h.Pump();
    }
    void TearDown() override
    {
        if (m_parent.m_hWnd != nullptr)
            m_parent.DestroyWindow();
    }

    HWND Slider() const { return m_parent.m_slider.m_hWnd; }
    // The client x of the thumb's centre when it stands at `pos`.
    int XOf(int pos)
    {
        CRangeSliderCtrl& slider = m_parent.m_slider;
        int saved = slider.GetPos();
        slider.SetPos(pos);
        RECT thumb;
        slider.GetThumbRect(&thumb);
        slider.SetPos(saved);
        return (thumb.left + thumb.right) / 2;
    }
    int Y() const
    {
        RECT thumb;
        m_parent.m_slider.GetThumbRect(&thumb);
        return (thumb.top + thumb.bottom) / 2;
    }
    // Moves the thumb to `pos` without reporting anything: a plain drag.
    void PlaceThumb(int pos) { Drag(m_parent.m_slider.GetPos(), pos, 0, 0); }
    void Drag(int from, int to, unsigned pressMods, unsigned releaseMods)
    {
        h.MouseDown(Slider(), XOf(from), Y(), pressMods);
        h.MouseMove(Slider(), XOf(to), Y(), pressMods | releaseMods);
        h.MouseUp(Slider(), XOf(to), Y(), releaseMods);
    }
    std::vector<Report>& Reports() { return m_parent.m_reports; }

    wintest::Harness h;
    CSliderParent m_parent;
};

TEST_F(RangeSliderCtrl, AShiftDragEitherWayMarksTheRangeAndReportsItOnce)
{
    PlaceThumb(30);
    Drag(30, 70, kModShift, kModShift);
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0].start, 30);
    EXPECT_EQ(Reports()[0].end, 70);
    EXPECT_EQ(Reports()[0].length, 40);
    int start = 0, end = 0;
    m_parent.m_slider.GetSelection(start, end);
    EXPECT_EQ(start, 30);
    EXPECT_EQ(end, 70);
    // The drag's release sent TB_THUMBPOSITION then TB_ENDTRACK: the range came with the first.
    ASSERT_GE(m_parent.m_codes.size(), 2u);
    EXPECT_EQ(m_parent.m_codes.back(), static_cast<UINT>(TB_ENDTRACK));
    EXPECT_FALSE(m_parent.m_slider.TakeSelChanged());

    Reports().clear();
    Drag(70, 30, kModShift, kModShift);
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0].start, 30);
    EXPECT_EQ(Reports()[0].end, 70);
}

TEST_F(RangeSliderCtrl, ShiftPressWithPlainReleaseReportsNothingAndKeepsTheSelection)
{
    PlaceThumb(30);
    Drag(30, 70, kModShift, kModShift);
    Reports().clear();
    PlaceThumb(40);
    Drag(40, 90, kModShift, 0);
    EXPECT_TRUE(Reports().empty());
    int start = 0, end = 0;
    m_parent.m_slider.GetSelection(start, end);
    EXPECT_EQ(start, 30);
    EXPECT_EQ(end, 70);
    // The anchor moved to 40: a plain press and a Shift-release at 60 give 40 to 60.
    Drag(90, 60, 0, kModShift);
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0].start, 40);
    EXPECT_EQ(Reports()[0].end, 60);
}

TEST_F(RangeSliderCtrl, PagingDuringAShiftPressAnchorsWhereTheThumbWas)
{
    PlaceThumb(20);
    Reports().clear();
    // A press on the channel to the right of the thumb pages once, to 30.
    h.MouseDown(Slider(), XOf(60), Y(), kModShift);
    EXPECT_EQ(m_parent.m_slider.GetPos(), 30);
    h.MouseUp(Slider(), XOf(60), Y(), kModShift);
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0].start, 20);
    EXPECT_EQ(Reports()[0].end, 30);
    EXPECT_EQ(Reports()[0].length, 10);
}

TEST_F(RangeSliderCtrl, KeysAndPlainDragsMoveTheThumbWithoutReporting)
{
    PlaceThumb(50);
    h.Key(VK_RIGHT);
    h.Key(VK_NEXT);
    EXPECT_EQ(m_parent.m_slider.GetPos(), 61);
    EXPECT_TRUE(Reports().empty());
}


// The slider's mouse messages with their MK_SHIFT bit, as its procedure receives them.
struct MouseLog {
    static inline std::vector<std::pair<UINT, bool>> messages;
    static inline WNDPROC next = nullptr;
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP || msg == WM_MOUSEMOVE)
            messages.emplace_back(msg, (wParam & MK_SHIFT) != 0);
        return CallWindowProcA(next, hwnd, msg, wParam, lParam);
    }
};

// A whole gesture queued before the program takes any of it, as input piles up while it is
// busy: each mouse message carries the Shift state of its own moment, not the state at the end.
TEST_F(RangeSliderCtrl, AGestureQueuedInOneGoKeepsTheShiftStateOfEachMoment)
{
    enum Step { ShiftDown, Press, Move, Release, ShiftUp };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool shiftAtPress, shiftAtMove, shiftAtRelease;
        std::vector<Report> reports;
    };
    // One slider for all: the first case finds the anchor at 0, as no Shift-press set it yet.
    const Case cases[] = {
        {"Shift pressed after the button", {Press, ShiftDown, Move, Release, ShiftUp}, false, true, true, {{0, 70, 70}}},
        {"Shift around the whole drag", {ShiftDown, Press, Move, Release, ShiftUp}, true, true, true, {{30, 70, 40}}},
        {"Shift let go before the button", {ShiftDown, Press, Move, ShiftUp, Release}, true, true, false, {}},
        {"Shift only while moving", {Press, ShiftDown, Move, ShiftUp, Release}, false, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceThumb(30);
        Reports().clear();
        MouseLog::messages.clear();
        MouseLog::next = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(Slider(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MouseLog::Proc)));
        h.Pump();

        h.QueueInput(true);
        unsigned mods = 0;
        for (Step step : c.steps) {
            switch (step) {
            case ShiftDown: mods = kModShift; h.KeyDown(VK_SHIFT, mods); break;
            case ShiftUp: mods = 0; h.KeyUp(VK_SHIFT, mods); break;
            case Press: h.MouseDown(Slider(), XOf(30), Y(), mods); break;
            case Move: h.MouseMove(Slider(), XOf(70), Y(), mods); break;
            case Release: h.MouseUp(Slider(), XOf(70), Y(), mods); break;
            }
        }
        h.QueueInput(false);
        h.Pump();

        std::map<UINT, bool> shift;
        for (auto [msg, shifted] : MouseLog::messages)
            shift.emplace(msg, shifted);  // the first of each kind
        ASSERT_EQ(shift.size(), 3u);
        EXPECT_EQ(shift[WM_LBUTTONDOWN], c.shiftAtPress);
        EXPECT_EQ(shift[WM_MOUSEMOVE], c.shiftAtMove);
        EXPECT_EQ(shift[WM_LBUTTONUP], c.shiftAtRelease);
        ASSERT_EQ(Reports().size(), c.reports.size());
        for (std::size_t i = 0; i < c.reports.size(); ++i) {
            EXPECT_EQ(Reports()[i].start, c.reports[i].start);
            EXPECT_EQ(Reports()[i].end, c.reports[i].end);
            EXPECT_EQ(Reports()[i].length, c.reports[i].length);
        }
        EXPECT_EQ(m_parent.m_slider.GetPos(), 70);
        SetWindowLongPtrA(Slider(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MouseLog::next));
    }
}

}  // namespace
