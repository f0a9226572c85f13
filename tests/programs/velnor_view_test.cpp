// Velnor's view worked with the mouse as a user works it: the range slider's Shift gesture, and
// the line of text under it.
#include "commctrl.h"
#include "gdi/gdi_internal.h"
#include "gdi/surface.h"
#include "velnor_fixture.h"

namespace programtest {

namespace {

constexpr int kSliderId = 101;

class VelnorView : public VelnorTest {
protected:
    static HWND Slider() { return GetDlgItem(View(), kSliderId); }
    static int Position() { return static_cast<int>(SendMessageA(Slider(), TBM_GETPOS, 0, 0)); }
    // The screen point of the thumb's centre were it at `pos`.
    static POINT ThumbAt(int pos)
    {
        HWND slider = Slider();
        int saved = Position();
        SendMessageA(slider, TBM_SETPOS, FALSE, pos);
        RECT thumb;
        SendMessageA(slider, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
        SendMessageA(slider, TBM_SETPOS, FALSE, saved);
        POINT p{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
        ClientToScreen(slider, &p);
        return p;
    }
    // Steps of a drag of the thumb from `from` to `to`, with the given modifiers at the press
    // and at the release.
    void Drag(int from, int to, unsigned pressMods, unsigned releaseMods)
    {
        H().WhenIdle([=, this] {
            PushMouse(backend::EventType::MouseDown, ThumbAt(from), pressMods);
            PushMouse(backend::EventType::MouseMove, ThumbAt((from + to) / 2), pressMods);
            PushMouse(backend::EventType::MouseMove, ThumbAt(to), pressMods | releaseMods);
            PushMouse(backend::EventType::MouseUp, ThumbAt(to), releaseMods);
        });
    }
    // The text line as it should read.
    static std::string Line(int start, int end, int value)
    {
        char text[64];
        wsprintfA(text, "START: %d   END: %d   VALUE: %d", start, end, value);
        return text;
    }
    // The width and height the view's text takes in the view's font.
    static SIZE Extent(const std::string& text)
    {
        HDC dc = GetDC(View());
        SIZE size{};
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
        ReleaseDC(View(), dc);
        return size;
    }
    static std::uint32_t ViewPixel(int x, int y) { return s_harness->Pixel(View(), x, y); }
    // Whether any pixel of the band from x0 to x1 at the text's height differs from the background.
    static bool Inked(int x0, int x1, int height)
    {
        std::uint32_t background = gdi::PixelFromColor(GetSysColor(COLOR_WINDOW));
        for (int y = 120; y < 120 + height; ++y)
            for (int x = x0; x < x1; ++x)
                if (ViewPixel(x, y) != background)
                    return true;
        return false;
    }

    // Whether the view shows exactly `text` at (80, 120): the same text drawn with the view's
    // default DC state on a surface of its own matches the view's pixels there.
    static bool Shows(const std::string& text)
    {
        SIZE size = Extent(text);
        gdi::Surface expected;
        expected.Resize(size.cx, size.cy, gdi::PixelFromColor(GetSysColor(COLOR_WINDOW)));
        HDC dc = gdi::CreateSurfaceDC(&expected, POINT{0, 0}, gdi::Region(RECT{0, 0, size.cx, size.cy}), nullptr);
        TextOutA(dc, 0, 0, text.c_str(), static_cast<int>(text.size()));
        gdi::DestroySurfaceDC(dc);
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x)
                if (ViewPixel(80 + x, 120 + y) != expected.At(x, y))
                    return false;
        return true;
    }

    void SetUp() override { s_harness = &H(); }
    static wintest::Harness* s_harness;
};

wintest::Harness* VelnorView::s_harness = nullptr;

TEST_F(VelnorView, TheSliderIsWhereItBelongsAndTheTextStartsAtZero)
{
    H().WhenIdle([] {
        HWND slider = Slider();
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(slider, GWL_STYLE)), 0x50800029u);
        RECT r;
        GetWindowRect(slider, &r);
        POINT origin{0, 0};
        ClientToScreen(View(), &origin);
        EXPECT_EQ(r.left - origin.x, 20);
        EXPECT_EQ(r.top - origin.y, 40);
        EXPECT_EQ(r.right - r.left, 340);
        EXPECT_EQ(r.bottom - r.top, 60);
        EXPECT_EQ(SendMessageA(slider, TBM_GETRANGEMAX, 0, 0), 100);
        EXPECT_EQ(SendMessageA(slider, TBM_GETPAGESIZE, 0, 0), 10);
        SIZE text = Extent(Line(0, 0, 0));
        EXPECT_TRUE(Shows(Line(0, 0, 0)));
        EXPECT_FALSE(Inked(60, 80, text.cy));  // nothing before x 80
    });
    ExitFromMenu();
    EXPECT_EQ(Run(), 0);
}

TEST_F(VelnorView, AShiftDragEitherWayShowsStartEndAndLength)
{
    H().WhenIdle([this] { PushMouse(backend::EventType::MouseDown, ThumbAt(0)); });
    H().WhenIdle([this] {
        PushMouse(backend::EventType::MouseMove, ThumbAt(30));
        PushMouse(backend::EventType::MouseUp, ThumbAt(30));
    });
    Drag(30, 70, wintest::kModShift, wintest::kModShift);
    H().WhenIdle([] {
        int start = 0, end = 0;
        start = static_cast<int>(SendMessageA(Slider(), TBM_GETSELSTART, 0, 0));
        end = static_cast<int>(SendMessageA(Slider(), TBM_GETSELEND, 0, 0));
        EXPECT_EQ(start, 30);
        EXPECT_EQ(end, 70);
        EXPECT_TRUE(Shows(Line(30, 70, 40)));
    });
    Drag(70, 30, wintest::kModShift, wintest::kModShift);
    H().WhenIdle([] {
        EXPECT_EQ(Position(), 30);
        EXPECT_TRUE(Shows(Line(30, 70, 40)));
    });
    Drag(30, 50, 0, 0);  // a plain drag moves the thumb and reports nothing
    H().WhenIdle([] { EXPECT_TRUE(Shows(Line(30, 70, 40))); });
    Drag(50, 50, wintest::kModShift, wintest::kModShift);
    H().WhenIdle([] { EXPECT_TRUE(Shows(Line(50, 50, 0))); });
    ExitFromMenu();
    EXPECT_EQ(Run(), 0);
}

TEST_F(VelnorView, AShorterTextLeavesNothingOfTheLongerOne)
{
    int longWidth = 0, height = 0, shortWidth = 0;
    Drag(0, 0, 0, 0);  // the thumb stays at 0
    H().WhenIdle([this] { PushMouse(backend::EventType::MouseDown, ThumbAt(0)); });
    H().WhenIdle([this] {
        PushMouse(backend::EventType::MouseMove, ThumbAt(30));
        PushMouse(backend::EventType::MouseUp, ThumbAt(30));
    });
    Drag(30, 70, wintest::kModShift, wintest::kModShift);  // 30 70 40
    H().WhenIdle([&] {
        SIZE l = Extent(Line(30, 70, 40));
        longWidth = l.cx;
        height = l.cy;
        EXPECT_TRUE(Shows(Line(30, 70, 40)));
    });
    Drag(70, 5, 0, 0);                                   // a plain drag: nothing changes
    Drag(5, 5, wintest::kModShift, wintest::kModShift);  // 5 5 0
    H().WhenIdle([&] {
        shortWidth = Extent(Line(5, 5, 0)).cx;
        ASSERT_LT(shortWidth, longWidth);
        EXPECT_TRUE(Shows(Line(5, 5, 0)));
        EXPECT_FALSE(Inked(80 + shortWidth, 80 + longWidth, height));
    });
    ExitFromMenu();
    EXPECT_EQ(Run(), 0);
}

TEST_F(VelnorView, PlainDragsKeysAndTheWheelMoveTheThumbButLeaveTheText)
{
    std::vector<std::uint32_t> before;
    auto snapshot = [](std::vector<std::uint32_t>& pixels) {
        pixels.clear();
        for (int y = 120; y < 140; ++y)
            for (int x = 80; x < 420; ++x)
                pixels.push_back(ViewPixel(x, y));
    };
    H().WhenIdle([&] { snapshot(before); });
    Drag(0, 60, 0, 0);
    H().WhenIdle([this] {
        EXPECT_EQ(Position(), 60);
        SetFocus(Slider());
        PushKey(VK_RIGHT);
        PushKey(VK_NEXT);
    });
    H().WhenIdle([this] {
        EXPECT_EQ(Position(), 71);
        PushWheel(Slider(), -2);
    });
    H().WhenIdle([&] {
        EXPECT_EQ(Position(), 73);
        std::vector<std::uint32_t> after;
        snapshot(after);
        EXPECT_EQ(after, before);
    });
    ExitFromMenu();
    EXPECT_EQ(Run(), 0);
}

}  // namespace

}  // namespace programtest
