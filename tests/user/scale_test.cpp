// The window system on a screen of more pixels: native windows, the screen and the pointer in
// the screen's pixels, each of the window system's pixels shown as a block.
#include <cstdlib>
#include <optional>

#include "test_windows.h"
#include "user/scaled_backend.h"

using namespace wintest;

namespace {

// Tests the conversion between the window system's pixels and the native ones in both directions:
// sizes, positions and drawing are multiplied on the way out, while native events are divided on
// the way in. The fixture runs at scale 2, and PushNative feeds events already in native pixels,
// whereas h.Click takes window coordinates. What reached the native side is read from its
// description, its shown pixels and its presented rectangles. The plain tests at the end start the
// window system themselves, because they need other scales, and finish with one before starting
// the next.
class AtScale2 : public WindowTest {
protected:
    AtScale2() : WindowTest(2) {}

    // The coordinates go to the backend unconverted, so the division under test is the window
    // system's own. The pump delivers the event before returning, so the log can be read at once.
    void PushNative(HWND hwnd, backend::EventType type, int x, int y)
    {
        backend::Event e;
        e.type = type;
        e.window = h.NativeId(hwnd);
        e.x = x;
        e.y = y;
        e.button = MouseButton::Left;
        h.Backend().Push(e);
        h.Pump();
    }
};

TEST_F(AtScale2, NativeWindowsAndTheScreenAreInScreenPixels)
{
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);  // the headless screen is 1280 by 1024
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 512);
    HWND top = CreateTop(100, 80);
    RECT r;
    GetWindowRect(top, &r);
    const backend::WindowDesc& made = h.Native(top)->desc;
    // The outer rectangle is doubled, position as well as size.
    EXPECT_EQ(made.x, 2 * r.left);
    EXPECT_EQ(made.y, 2 * r.top);
    EXPECT_EQ(made.width, 2 * (r.right - r.left));
    EXPECT_EQ(made.height, 2 * (r.bottom - r.top));

    SetWindowPos(top, nullptr, 30, 40, 120, 90, SWP_NOZORDER);
    const backend::WindowDesc& moved = h.Native(top)->desc;
    EXPECT_EQ((std::vector<int>{moved.x, moved.y, moved.width, moved.height}), (std::vector<int>{60, 80, 240, 180}));

    // The window manager's own sizes and positions come back divided; an odd size is rounded
    // up so that the window system's pixels cover the native window.
    PushNative(top, backend::EventType::Resized, 241, 180);
    PushNative(top, backend::EventType::Moved, 61, 81);
    GetWindowRect(top, &r);
    // 61 / 2 and 81 / 2 round down to 30 and 40, while a width of 241 rounds up to 121: 120 would
    // cover just 240 of its pixels.
    EXPECT_EQ(r.left, 30);
    EXPECT_EQ(r.top, 40);
    EXPECT_EQ(r.right - r.left, 121);
    EXPECT_EQ(r.bottom - r.top, 90);
}

TEST_F(AtScale2, PointerPositionsAreDividedRoundingDown)
{
    // A popup has no frame, so client coordinates start at the window's corner and the numbers
    // below can be halved directly.
    HWND top = CreateTop(100, 80, WS_POPUP);
    HWND target = CreateChild(top, 1, 20, 10, 10, 10);
    // Both halves round down to (20, 10), which is the child's corner and so (0, 0) in its own
    // coordinates.
    PushNative(top, backend::EventType::MouseMove, 41, 21);  // (20.5, 10.5): the child's first pixel
    std::vector<Received> moves = Log(WM_MOUSEMOVE);
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back().hwnd, target);
    EXPECT_EQ(moves.back().lParam, MAKELPARAM(0, 0));
    PushNative(top, backend::EventType::MouseMove, 39, 21);  // (19.5, 10.5): just left of it
    EXPECT_EQ(Log(WM_MOUSEMOVE).back().hwnd, top);
    EXPECT_EQ(Log(WM_MOUSEMOVE).back().lParam, MAKELPARAM(19, 10));

    // Left of the window, with the mouse captured: -1 in the screen's pixels is -1, not 0.
    SetCapture(top);
    // Plain integer division would turn -1 into 0 and put the pointer inside the window. Rounding
    // down gives -1 for -1 and -2 for -3. Capture is needed for the window to hear of a move
    // outside it.
    PushNative(top, backend::EventType::MouseMove, -1, -3);
    LPARAM at = Log(WM_MOUSEMOVE).back().lParam;
    // LOWORD is unsigned and would give 65535 for -1, so the cast restores the sign.
    EXPECT_EQ(static_cast<short>(LOWORD(at)), -1);
    EXPECT_EQ(static_cast<short>(HIWORD(at)), -2);
    ReleaseCapture();
}

TEST_F(AtScale2, AClickOnAButtonLandsOnIt)
{
    HWND top = CreateTop(200, 100);
    HWND button = CreateWindowExA(0, "Button", "OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 50, 30, 60, 24, top,
                                  reinterpret_cast<HMENU>(7), nullptr, nullptr);
    h.Pump();
    ClearLog();
    // (30, 12) is the middle of the 60 by 24 button, in the button's own coordinates.
    h.Click(button, 30, 12);
    int clicks = 0;
    // The id and the notification code are both checked, so other commands do not count, and a
    // click reported twice would fail.
    for (const Received& r : Log(WM_COMMAND))
        if (r.hwnd == top && LOWORD(r.wParam) == 7 && HIWORD(r.wParam) == BN_CLICKED)
            ++clicks;
    EXPECT_EQ(clicks, 1);
}

TEST_F(AtScale2, EveryPixelIsShownAsABlockAndOnlyWhatWasDrawnIsPresented)
{
    HWND top = CreateTop(64, 48, WS_POPUP);
    HDC dc = GetDC(top);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            SetPixel(dc, x, y, RGB(x * 4, y * 5, (x * 7 + y * 3) & 0xff));
    ReleaseDC(top, dc);
    h.Pump();
    const auto* native = h.Native(top);
    ASSERT_EQ(native->shown.width, 128);
    ASSERT_EQ(native->shown.height, 96);
    // Mismatches are summed, so a failure gives one total instead of up to 128 * 96 = 12288
    // messages.
    int wrong = 0;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 128; ++x)
            wrong += native->shown.At(x, y) != h.Pixel(top, x / 2, y / 2);
    EXPECT_EQ(wrong, 0);

    // The handler is installed after the pattern has been shown, so black appears only where the
    // next update lets it.
    On(top, WM_PAINT, [](HWND self, UINT, WPARAM, LPARAM, LRESULT& result) {
        PAINTSTRUCT ps;
        HDC paint = BeginPaint(self, &ps);
        RECT all{0, 0, 64, 48};
        FillRect(paint, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));  // clipped to the update
        EndPaint(self, &ps);
        result = 0;
        return true;
    });
    std::size_t before = native->presented.size();
    RECT part{10, 5, 17, 9};
    InvalidateRect(top, &part, FALSE);
    h.Pump();
    ASSERT_EQ(native->presented.size(), before + 1);
    const RECT& shown = native->presented.back();
    // Every edge is doubled: 10, 5, 17, 9 become 20, 10, 34, 18.
    EXPECT_EQ((std::vector<LONG>{shown.left, shown.top, shown.right, shown.bottom}),
              (std::vector<LONG>{20, 10, 34, 18}));
    EXPECT_EQ(native->shown.At(33, 17), 0u);
    // Native (34, 17) belongs to pixel (17, 8), just right of the update, which still has its
    // pattern colour RGB(68, 40, 143).
    EXPECT_NE(native->shown.At(34, 17), 0u);
}

// Every rectangle of a message box (its own, its text's, its buttons'), as laid out at `scale`,
// from the box's top left: the box is centred on a screen of another size.
std::vector<RECT> MessageBoxLayout(int scale)
{
    // The harness lives for this one call, so the two layouts are made one after the other and
    // never share a window system.
    Harness h(scale);
    std::vector<RECT> rects;
    h.WhenIdle([&] {
        HWND box = GetActiveWindow();
        RECT outer;
        GetWindowRect(box, &outer);
        auto add = [&](RECT r) {
            rects.push_back(RECT{r.left - outer.left, r.top - outer.top, r.right - outer.left, r.bottom - outer.top});
        };
        // The box itself goes in first, as (0, 0, width, height), so its size is compared too.
        add(outer);
        // Siblings are visited in their window order, so the same index means the same control at
        // both scales.
        for (HWND c = GetWindow(box, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
            RECT r;
            GetWindowRect(c, &r);
            add(r);
        }
        // Enter takes the default button, Yes, and lets MessageBoxA return.
        h.PushKey(VK_RETURN);
    });
    EXPECT_EQ(MessageBoxA(nullptr, "Some words to wrap\nand a second line of them", "Layout", MB_YESNOCANCEL |
                          MB_ICONQUESTION), IDYES);
    return rects;
}

TEST(Scale, AMessageBoxIsLaidOutAsAtScale1)
{
    std::vector<RECT> one = MessageBoxLayout(1);
    std::vector<RECT> two = MessageBoxLayout(2);
    // Without a minimum, two nearly empty lists would compare equal and prove nothing.
    ASSERT_GE(one.size(), 4u);
    ASSERT_EQ(two.size(), one.size());
    for (std::size_t i = 0; i < one.size(); ++i) {
        EXPECT_EQ(two[i].left, one[i].left) << i;
        EXPECT_EQ(two[i].top, one[i].top) << i;
        EXPECT_EQ(two[i].right, one[i].right) << i;
        EXPECT_EQ(two[i].bottom, one[i].bottom) << i;
    }
}

TEST_F(WindowTest, AtScale1TheBackendIsTheOneStartedOn)
{
    EXPECT_EQ(winsys::Scale(), 1);
    // The addresses are compared: at scale 1 no converting layer stands between the window system
    // and the backend it was given.
    EXPECT_EQ(&winsys::Backend(), &h.Backend());
}

TEST(Scale, ParsesWholeNumbersFromOneToFour)
{
    // The whole string must be the number, so a leading space, a trailing letter or a fraction
    // gives no value, just as 0 and 5 do for being out of range.
    struct Case {
        const char* text;
        std::optional<int> scale;
    } cases[] = {{"1", 1}, {"2", 2}, {"4", 4}, {"0", std::nullopt}, {"5", std::nullopt}, {"-2", std::nullopt},
                 {"2x", std::nullopt}, {" 2", std::nullopt}, {"1.5", std::nullopt}, {"", std::nullopt},
                 {"two", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(user::ParseScale(c.text), c.scale) << '"' << c.text << '"';
}

// A headless backend that reports whatever scale it is given, even one out of range.
class PreferringScale : public backend::HeadlessBackend {
public:
    explicit PreferringScale(int scale) : m_scale(scale) {}
    int PreferredScale() override { return m_scale; }

private:
    int m_scale;
};

TEST(Scale, TheEnvironmentOverridesTheBackendAndABadValueIsPassedOver)
{
    const char* kept = std::getenv("WINSYS_SCALE");
    // The text is copied because changing the variable may invalidate the pointer from getenv. The
    // pointer itself is used later just to tell unset from empty.
    std::string saved = kept ? kept : "";
    struct Case {
        const char* setting;  // null: unset
        int preferred;
        int scale;
    } cases[] = {{nullptr, 1, 1}, {nullptr, 2, 2}, {nullptr, 9, 4}, {"3", 2, 3}, {"1", 2, 1}, {"7", 2, 2}, {"x", 1, 1}};
    for (const Case& c : cases) {
        if (c.setting)
            setenv("WINSYS_SCALE", c.setting, 1);
        else
            unsetenv("WINSYS_SCALE");
        // The variable has to be set before this call, which settles the scale; Shutdown then
        // clears the way for the next case.
        winsys::Startup(std::make_unique<PreferringScale>(c.preferred));
        EXPECT_EQ(winsys::Scale(), c.scale) << (c.setting ? c.setting : "unset") << " over " << c.preferred;
        winsys::Shutdown();
    }
    // The environment belongs to the whole process, so it is put back for the tests that follow,
    // and a variable that was unset becomes unset again.
    if (kept)
        setenv("WINSYS_SCALE", saved.c_str(), 1);
    else
        unsetenv("WINSYS_SCALE");
}

}  // namespace
