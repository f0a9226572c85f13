// Tavrin's view worked as a user works it: the gauges as start-up leaves them, clicks that
// start and stop the stepping, the slider and its readout, the spinner, the colours the view
// gives its children and the large type of the readout and the edit field.
#include <cstring>

#include "commctrl.h"
#include "gdi/gdi_internal.h"
#include "gdi/surface.h"
#include "program_fixture.h"

namespace programtest {

namespace {

// The four controls with ids of their own are found by GetDlgItem. The captions and the readout
// all carry 0xFFFF, so Static reaches them by their place among the children instead.
constexpr int kProgressId = 101;
constexpr int kSliderId = 102;
constexpr int kEditId = 103;
constexpr int kSpinnerId = 104;
constexpr int kHelpMenu = 1;

// Each test queues its steps with WhenIdle before Run() and relies on their running in that order,
// with the exit from the menu queued last. Input is pushed in one step and its effect checked in a
// later one, so that the program's own message loop can handle it in between. Locals captured by
// reference stay alive because the test body waits in Run() while the steps use them.
class TavrinView : public ProgramTest {
protected:
    // Walks the view's direct children in sibling order. Static and the layout test both depend on
    // that order being the order of creation.
    static std::vector<HWND> Children()
    {
        std::vector<HWND> children;
        for (HWND c = GetWindow(View(), GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
            children.push_back(c);
        return children;
    }
    static HWND Progress() { return GetDlgItem(View(), kProgressId); }
    static HWND Slider() { return GetDlgItem(View(), kSliderId); }
    static HWND Edit() { return GetDlgItem(View(), kEditId); }
    static HWND Spinner() { return GetDlgItem(View(), kSpinnerId); }
    // The captions and the readout, in the order they were made.
    static HWND Static(int index) { return Children().at(static_cast<std::size_t>(index)); }
    // The three captions take indices 0 to 2, which leaves 3 for the readout. With fewer children,
    // at() throws instead of handing back a stray handle.
    static HWND Readout() { return Static(3); }
    static int Bar() { return static_cast<int>(SendMessageA(Progress(), PBM_GETPOS, 0, 0)); }
    static int SliderPos() { return static_cast<int>(SendMessageA(Slider(), TBM_GETPOS, 0, 0)); }
    static RECT InView(HWND hwnd)
    {
        RECT r;
        GetWindowRect(hwnd, &r);
        // GetWindowRect answers in screen coordinates. The rectangle is converted as two points,
        // its top left and bottom right corners, hence the count of 2.
        MapWindowPoints(nullptr, View(), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    // A press and release on the view where no child is.
    void ClickView() { PushClick(View(), 450, 300); }
    // Steps that move the clock on by a tick of the stepping timer each and note the bar.
    void Ticks(int count, std::vector<int>& seen)
    {
        for (int i = 0; i < count; ++i)
            H().WhenIdle([this, &seen] {
                // One period of the stepping timer passes per step, so each entry in `seen` is the
                // bar after at most one move. `seen` is filled only during Run() and must outlive
                // it.
                H().Advance(250, 250);
                seen.push_back(Bar());
            });
    }
    static LOGFONTA FontOf(HWND hwnd)
    {
        // Zeroed first: a window that has been given no font answers WM_GETFONT with 0, GetObjectA
        // then fills in nothing, and the caller gets an empty description.
        LOGFONTA lf{};
        GetObjectA(reinterpret_cast<HFONT>(SendMessageA(hwnd, WM_GETFONT, 0, 0)), sizeof lf, &lf);
        return lf;
    }
    // The rows of `hwnd` that hold any pixel other than `background`.
    int InkedRows(HWND hwnd, std::uint32_t background) const
    {
        RECT c;
        GetClientRect(hwnd, &c);
        int rows = 0;
        for (int y = 0; y < c.bottom; ++y)
            for (int x = 0; x < c.right; ++x)
                if (m_harness->Pixel(hwnd, x, y) != background) {
                    ++rows;
                    // One differing pixel settles the row, so the result counts rows and not
                    // pixels.
                    break;
                }
        return rows;
    }
    // Whether the readout shows exactly `text` in the view's large type on white.
    bool ReadoutShows(const std::string& text) const
    {
        // Draws the text off screen with a font made from the readout's own description, then
        // compares the whole client area pixel by pixel. Trailing spaces leave no ink on white, so
        // "0" and "0   " look alike here; comparisons of the window text tell them apart.
        HWND readout = Readout();
        RECT c;
        GetClientRect(readout, &c);
        gdi::Surface expected;
        expected.Resize(c.right, c.bottom, 0x00FFFFFF);
        HDC dc = gdi::CreateSurfaceDC(&expected, POINT{0, 0}, gdi::Region(c), nullptr);
        LOGFONTA lf = FontOf(readout);
        HFONT font = CreateFontIndirectA(&lf);
        SelectObject(dc, font);
        RECT area = c;
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &area, DT_LEFT | DT_WORDBREAK);
        // The device context goes first, because a font still selected into one must not be
        // deleted.
        gdi::DestroySurfaceDC(dc);
        DeleteObject(font);
        for (int y = 0; y < c.bottom; ++y)
            for (int x = 0; x < c.right; ++x)
                if (m_harness->Pixel(readout, x, y) != expected.At(x, y))
                    return false;
        return true;
    }
    // Steps that put the focus on the slider and press `key`, then check the readout.
    void SliderKey(int key, int expected)
    {
        // The focus is set before the key is pushed, as keys go to the window that has it. `key`
        // is captured by value since the step runs long after SliderKey has returned.
        H().WhenIdle([this, key] {
            SetFocus(Slider());
            PushKey(key);
        });
        H().WhenIdle([expected] {
            EXPECT_EQ(SliderPos(), expected);
            EXPECT_EQ(Text(Readout()), std::to_string(expected) + "   ");
        });
    }

    // The const helpers that read pixels go through this pointer, so it has to be set before any
    // step runs.
    void SetUp() override { m_harness = &H(); }
    wintest::Harness* m_harness{nullptr};
};

TEST_F(TavrinView, BuildsItsEightChildrenAsLaidOut)
{
    H().WhenIdle([] {
        struct Child {
            const char* className;
            int id;
            const char* text;
            RECT rect;
            DWORD style;
        };
        // Rows stand in creation order and are matched to the children by index. The spinner's
        // empty rectangle is a placeholder that is never compared.
        const Child expected[] = {
            {"Static", 0xFFFF, "PROGRESS BAR", {20, 20, 180, 40}, 0x50000000},
            {"Static", 0xFFFF, "SLIDER", {20, 100, 180, 120}, 0x50000000},
            {"Static", 0xFFFF, "SPINNER", {20, 180, 180, 200}, 0x50000000},
            {"Static", 0xFFFF, "0", {330, 120, 400, 160}, 0x50000000},
            {PROGRESS_CLASSA, kProgressId, "", {20, 40, 360, 80}, 0x50800000},
            {TRACKBAR_CLASSA, kSliderId, "", {20, 120, 320, 160}, 0x50800009},
            {"Edit", kEditId, "5", {20, 200, 120, 240}, 0x50800000},
            {UPDOWN_CLASSA, kSpinnerId, "", {0, 0, 0, 0}, 0x50800026},
        };
        std::vector<HWND> children = Children();
        // Must stop the step on a mismatch, since the loop below indexes `expected` by the child's
        // position.
        ASSERT_EQ(children.size(), std::size(expected));
        for (std::size_t i = 0; i < children.size(); ++i) {
            char name[64];
            GetClassNameA(children[i], name, sizeof name);
            // Window class names do not depend on case, so the comparison ignores it.
            EXPECT_STRCASEEQ(name, expected[i].className) << i;
            EXPECT_EQ(GetDlgCtrlID(children[i]), expected[i].id) << i;
            EXPECT_EQ(Text(children[i]), expected[i].text) << i;
            // WS_TABSTOP is masked out, so a child passes with or without it.
            EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(children[i], GWL_STYLE)) & ~WS_TABSTOP, expected[i].style)
                << i;
            if (expected[i].id == kEditId || expected[i].id == kSpinnerId)
                continue;  // placed together, below
            RECT r = InView(children[i]);
            EXPECT_TRUE(EqualRect(&r, &expected[i].rect)) << i;
        }
        // The spinner stands inside the edit field's rectangle at its right edge.
        RECT spin = InView(Spinner());
        RECT edit = InView(Edit());
        // The edit field's 100 pixels, from 20 to 120, are shared by the pair: were the spinner 16
        // wide, the field would end at 104. The width itself is left open and need only be above
        // zero.
        EXPECT_EQ(spin.right, 120);
        EXPECT_EQ(spin.top, 200);
        EXPECT_EQ(spin.bottom, 240);
        EXPECT_GT(spin.right - spin.left, 0);
        EXPECT_EQ(edit.left, 20);
        EXPECT_EQ(edit.right, spin.left);
    });
    ExitFromMenu();
    EXPECT_EQ(Run(), 0);
}

TEST_F(TavrinView, StartsWithTheBarHalfFullTheSliderAtNoughtAndTheSpinnerAtFive)
{
    H().WhenIdle([] {
        PBRANGE range;
        SendMessageA(Progress(), PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
        EXPECT_EQ(range.iLow, 1);
        EXPECT_EQ(range.iHigh, 100);
        EXPECT_EQ(Bar(), 50);
        EXPECT_EQ(SliderPos(), 0);
        EXPECT_EQ(SendMessageA(Slider(), TBM_GETRANGEMIN, 0, 0), 0);
        EXPECT_EQ(SendMessageA(Slider(), TBM_GETRANGEMAX, 0, 0), 100);
        EXPECT_EQ(SendMessageA(Slider(), TBM_GETLINESIZE, 0, 0), 1);
        EXPECT_EQ(SendMessageA(Slider(), TBM_GETPAGESIZE, 0, 0), 10);
        EXPECT_EQ(SendMessageA(Slider(), TBM_GETNUMTICS, 0, 0), 11);  // every 10, and the ends
        EXPECT_EQ(Text(Readout()), "0");
        EXPECT_EQ(Text(Edit()), "5");
        // The low word holds the upper limit and the high word the lower one, so this reads as 1
        // to 10.
        EXPECT_EQ(SendMessageA(Spinner(), UDM_GETRANGE, 0, 0), MAKELONG(10, 1));
        EXPECT_EQ(SendMessageA(Spinner(), UDM_GETBUDDY, 0, 0), reinterpret_cast<LRESULT>(Edit()));
    });
    ExitFromMenu();
    EXPECT_EQ(Run(), 0);
}

// From 50, five ticks give 60 to 100. The second click stops the bar, so the sixth reading is 100
// again. After the third click the next tick would reach 110, past the maximum, and gives 1
// instead; the last gives 11.
TEST_F(TavrinView, AClickStartsTheSteppingTheNextStopsItAndAThirdResumes)
{
    std::vector<int> seen;
    H().WhenIdle([this] { ClickView(); });
    Ticks(5, seen);
    H().WhenIdle([this] { ClickView(); });
    H().WhenIdle([this, &seen] {
        // Four timer periods pass while the stepping is off. The bar is read before the click that
        // resumes it.
        H().Advance(1000, 250);
        seen.push_back(Bar());
        ClickView();
    });
    Ticks(2, seen);
    ExitFromMenu();
    EXPECT_EQ(Run(), 0);
    // Past the maximum the bar starts over at its minimum, 1.
    EXPECT_EQ(seen, (std::vector<int>{60, 70, 80, 90, 100, 100, 1, 11}));
}

TEST_F(TavrinView, ATickOfAnyTimerStepsTheBarOnce)
{
    H().WhenIdle([] {
        // Sent straight to the view with no click before it: the bar goes from 50 to 60 though the
        // stepping was never started and 7 is an arbitrary timer id.
        SendMessageA(View(), WM_TIMER, 7, 0);
        EXPECT_EQ(Bar(), 60);
    });
    ExitFromMenu();
    EXPECT_EQ(Run(), 0);
}

TEST_F(TavrinView, PressesOnTheSliderTheSpinnerOrTheEditFieldDoNotToggle)
{
    std::vector<int> seen;
    H().WhenIdle([this] { PushClick(Slider(), 250, 20); });
    H().WhenIdle([this] { PushClick(Spinner(), 4, 4); });
    H().WhenIdle([this] { PushClick(Edit(), 10, 10); });
    // Had all three presses reached the view as toggles, the stepping would now be on and these
    // ticks would read 60 and 70. They read 50 twice.
    Ticks(2, seen);
    H().WhenIdle([] {
        EXPECT_EQ(Text(Edit()), "6");  // the spinner took its press
        EXPECT_GT(SliderPos(), 0);     // and the slider its own
    });
    ExitFromMenu();
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(seen, (std::vector<int>{50, 50}));
}

TEST_F(TavrinView, TheBarGoesOnSteppingWhileTheAboutBoxIsUp)
{
    int before = 0;
    H().WhenIdle([this] { ClickView(); });
    ChooseMenuItem(kHelpMenu, 0);
    // Steps go on running while the box is up. The assertion makes sure that it is, or the tick
    // would prove nothing about the box.
    H().WhenIdle([this, &before] {
        ASSERT_NE(Active(), MainWindow());
        before = Bar();
        H().Backend().Time().Advance(250);  // the box's own loop takes the tick
    });
    H().WhenIdle([this, &before] {
        // Measured from `before`, so it does not matter how many ticks passed while the box was
        // opening. The sum holds as long as `before` is no more than 90.
        EXPECT_EQ(Bar(), before + 10);
        PushKey(VK_ESCAPE);
    });
    H().WhenIdle([] { EXPECT_EQ(Active(), MainWindow()); });
    ExitFromMenu();
    EXPECT_EQ(Run(), 0);
}

TEST_F(TavrinView, EveryKindOfSliderMoveShowsThePositionInTheReadout)
{
    // Each call starts from the position the last one left: 0, 1, 11, 100, 90, 89. Changing or
    // reordering one alters what the later ones must expect, the wheel's 92 and 91 included.
    SliderKey(VK_RIGHT, 1);
    SliderKey(VK_NEXT, 11);
    SliderKey(VK_END, 100);
    SliderKey(VK_PRIOR, 90);
    SliderKey(VK_LEFT, 89);
    H().WhenIdle([this] { PushWheel(Slider(), -3); });  // towards the user: forward
    H().WhenIdle([this] {
        EXPECT_EQ(SliderPos(), 92);
        EXPECT_EQ(Text(Readout()), "92   ");
        PushWheel(Slider(), 1);
    });
    H().WhenIdle([] { EXPECT_EQ(Text(Readout()), "91   "); });
    SliderKey(VK_HOME, 0);
    H().WhenIdle([this] {
        EXPECT_TRUE(ReadoutShows("0   "));
        RECT thumb;
        SendMessageA(Slider(), TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
        // The middle of the thumb, so that the press takes hold of it and does not land in the
        // channel.
        POINT from{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
        // Worked out while `from` is still in client coordinates. Both points are then converted
        // once each, as the mouse events take screen positions.
        POINT to{from.x + 140, from.y};
        ClientToScreen(Slider(), &from);
        ClientToScreen(Slider(), &to);
        PushMouse(backend::EventType::MouseMove, from);
        PushMouse(backend::EventType::MouseDown, from);
        PushMouse(backend::EventType::MouseMove, to);
        PushMouse(backend::EventType::MouseUp, to);
    });
    H().WhenIdle([this] {
        int pos = SliderPos();
        // A lower bound only, because the exact position depends on the width of the channel: 140
        // pixels is nearly half of the slider's 300.
        EXPECT_GT(pos, 40);
        EXPECT_EQ(Text(Readout()), std::to_string(pos) + "   ");
        EXPECT_TRUE(ReadoutShows(std::to_string(pos) + "   "));
        PushClick(Slider(), 290, 20);  // in the channel beyond the thumb: a page
    });
    H().WhenIdle([] {
        EXPECT_EQ(Text(Readout()), std::to_string(SliderPos()) + "   ");
    });
    ExitFromMenu();
    EXPECT_EQ(Run(), 0);
}

TEST_F(TavrinView, TheSpinnerCountsFromOneToTenWithItsArrowsAndTheKeys)
{
    H().WhenIdle([this] {
        SetFocus(Edit());
        // Seven steps up from 5 would make 12, so the count has to stop at 10. The twelve presses
        // on the lower arrow would likewise pass 1 and must stop there.
        for (int i = 0; i < 7; ++i)
            PushKey(VK_UP);
    });
    H().WhenIdle([this] {
        EXPECT_EQ(Text(Edit()), "10");
        RECT c;
        GetClientRect(Spinner(), &c);
        for (int i = 0; i < 12; ++i)
            PushClick(Spinner(), c.right / 2, c.bottom - 4);
    });
    H().WhenIdle([this] {
        EXPECT_EQ(Text(Edit()), "1");
        TypeInto(Edit(), "7");
    });
    // The spinner counts from the typed 7 and gives 6. Counting from its own last position, 1,
    // could not.
    H().WhenIdle([this] { PushKey(VK_DOWN); });
    H().WhenIdle([] { EXPECT_EQ(Text(Edit()), "6"); });
    ExitFromMenu();
    EXPECT_EQ(Run(), 0);
}

// The spinner's buddy is subclassed by the spinner and by the framework: the edit field's own
// context menu still answers a right click, and what it pastes the spinner counts on from.
TEST_F(TavrinView, TheEditFieldsContextMenuPastesANumberTheSpinnerCountsOnFrom)
{
    auto rightClickEdit = [this] { PushClick(Edit(), 10, 10, 0, wintest::MouseButton::Right); };
    H().WhenIdle([this, rightClickEdit] {
        H().Backend().SetClipboardText("7");
        rightClickEdit();
    });
    H().WhenIdle([this] {
        EXPECT_EQ(GetFocus(), Edit());
        // Selecting everything first makes the paste replace the 5 rather than join it. Choosing
        // an item closes the menu, so a second right click opens it again for the paste.
        PushText("a");  // Select All
    });
    H().WhenIdle(rightClickEdit);
    H().WhenIdle([this] { PushText("p"); });  // Paste
    H().WhenIdle([this] {
        EXPECT_EQ(Text(Edit()), "7");
        // Up from the pasted 7 gives 8, whereas a spinner still counting from its starting 5 would
        // give 6.
        PushKey(VK_UP);
    });
    H().WhenIdle([] { EXPECT_EQ(Text(Edit()), "8"); });
    ExitFromMenu();
    EXPECT_EQ(Run(), 0);
}

TEST_F(TavrinView, CaptionsAndTheReadoutStandOnWhiteTheSliderAndTheEditFieldDoNot)
{
    H().WhenIdle([this] {
        HWND view = View();
        HDC dc = GetDC(view);
        // Sends the view the message a child sends its parent before painting, and returns the
        // brush it answers with.
        auto ask = [&](UINT msg, HWND child) {
            return reinterpret_cast<HBRUSH>(
                SendMessageA(view, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(child)));
        };
        HBRUSH white = ask(WM_CTLCOLORSTATIC, Static(0));
        ASSERT_NE(white, nullptr);
        LOGBRUSH lb{};
        GetObjectA(white, sizeof lb, &lb);
        EXPECT_EQ(lb.lbColor, 0x00FFFFFFu);
        // The handles themselves are compared: all four must get the very same brush, not just one
        // of the same colour.
        for (int i = 1; i < 4; ++i)
            EXPECT_EQ(ask(WM_CTLCOLORSTATIC, Static(i)), white) << i;
        EXPECT_NE(ask(WM_CTLCOLORSTATIC, Slider()), white);
        EXPECT_NE(ask(WM_CTLCOLOREDIT, Edit()), white);
        ReleaseDC(view, dc);

        // The point (66, 18) lies inside both sizes of static, the captions at 160 by 20 and the
        // readout at 70 by 40.
        for (int i = 0; i < 4; ++i)  // past the end of each text
            EXPECT_EQ(m_harness->Pixel(Static(i), 66, 18), 0x00FFFFFFu) << i;
        // System colours and surface pixels are converted by PixelFromColor before they are
        // compared. White needs no conversion, as its three channels are equal.
        EXPECT_EQ(m_harness->Pixel(Slider(), 1, 1), gdi::PixelFromColor(GetSysColor(COLOR_BTNFACE)));
    });
    ExitFromMenu();
    EXPECT_EQ(Run(), 0);
}

TEST_F(TavrinView, TheReadoutAndTheEditFieldHaveEachTheirOwnLargeSerifFont)
{
    H().WhenIdle([this] {
        auto readoutFont = SendMessageA(Readout(), WM_GETFONT, 0, 0);
        auto editFont = SendMessageA(Edit(), WM_GETFONT, 0, 0);
        ASSERT_NE(readoutFont, 0);
        ASSERT_NE(editFont, 0);
        // Two separate font objects are required, although the loop below expects the same
        // description of both.
        EXPECT_NE(readoutFont, editFont);
        for (HWND hwnd : {Readout(), Edit()}) {
            LOGFONTA lf = FontOf(hwnd);
            // A positive height asks for the whole cell, a negative one for the characters alone,
            // so the sign matters as well as the 36.
            EXPECT_EQ(lf.lfHeight, 36);
            EXPECT_EQ(lf.lfWeight, FW_NORMAL);
            EXPECT_EQ(lf.lfQuality, PROOF_QUALITY);
            EXPECT_EQ(lf.lfPitchAndFamily, VARIABLE_PITCH | FF_ROMAN);
            EXPECT_STREQ(lf.lfFaceName, "Times New Roman");
        }
        EXPECT_EQ(SendMessageA(Static(0), WM_GETFONT, 0, 0), 0);  // the captions keep the system's
        EXPECT_TRUE(ReadoutShows("0"));
        // A digit of the large type stands taller than the captions' whole line.
        EXPECT_GE(InkedRows(Edit(), gdi::PixelFromColor(GetSysColor(COLOR_WINDOW))), 20);
        // A caption is exactly 20 rows high, so this says that at least one of its rows is left
        // blank.
        EXPECT_LT(InkedRows(Static(0), 0x00FFFFFF), 20);
    });
    ExitFromMenu();
    EXPECT_EQ(Run(), 0);
}

}  // namespace

}  // namespace programtest
