// Update regions, paint order, erasing, clipping and what reaches the screen.
#include "test_windows.h"

using namespace wintest;

namespace {

// These tests let the first paints settle with a pump, then invalidate something, pump again and
// look at the message log, the window's pixels or the rectangles presented. PaintWith gives a
// window one solid colour, so a pixel's colour tells which window drew there last. Pixels read
// back are 0xRRGGBB, while a COLORREF has red in its low byte, so RGB(255, 0, 0) is compared with
// 0xFF0000. White is what the default painting leaves where no test colour was drawn.
constexpr std::uint32_t kWhite = 0xFFFFFF;

class Painting : public WindowTest {
protected:
    // Paints the window's update area in `color`, through BeginPaint.
    void PaintWith(HWND hwnd, COLORREF color)
    {
        // The colour is captured by value because the handler runs long after PaintWith has
        // returned. BeginPaint also validates the update region; without it the window would stay
        // dirty and be asked to paint again.
        On(hwnd, WM_PAINT, [color](HWND self, UINT, WPARAM, LPARAM, LRESULT& r) {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(self, &ps);
            RECT all{0, 0, 1000, 1000};
            HBRUSH brush = CreateSolidBrush(color);
            FillRect(dc, &all, brush);  // clipped to the update region
            DeleteObject(brush);
            EndPaint(self, &ps);
            r = 0;
            return true;
        });
    }
};

TEST_F(Painting, ParentsPaintBeforeChildrenAndEraseComesFirst)
{
    HWND top = CreateTop();
    HWND child = CreateChild(top, 1, 10, 10, 50, 50);
    HWND grandchild = CreateChild(child, 2, 5, 5, 10, 10);
    h.Pump();
    // The paints caused by creating the windows would otherwise come first in the log.
    ClearLog();
    InvalidateRect(top, nullptr, TRUE);
    h.Pump();
    std::vector<std::pair<HWND, UINT>> seen;
    for (const Received& r : Log())
        if (r.msg == WM_PAINT || r.msg == WM_ERASEBKGND)
            seen.emplace_back(r.hwnd, r.msg);
    // Erasing follows WM_PAINT in the log because BeginPaint sends WM_ERASEBKGND from inside the
    // paint handler, before anything is drawn.
    std::vector<std::pair<HWND, UINT>> expected{{top, WM_PAINT},   {top, WM_ERASEBKGND},
                                                {child, WM_PAINT}, {child, WM_ERASEBKGND},
                                                {grandchild, WM_PAINT}, {grandchild, WM_ERASEBKGND}};
    EXPECT_EQ(seen, expected);
}

TEST_F(Painting, DrawingIsClippedToTheUpdateRegion)
{
    HWND top = CreateTop(100, 80);
    // The window paints itself white here, before the red handler is installed, so red can later
    // appear just where the second paint reached.
    h.Pump();
    PaintWith(top, RGB(255, 0, 0));
    RECT part{10, 10, 20, 20};
    InvalidateRect(top, &part, FALSE);
    h.Pump();
    // The rectangle from 10 to 20 covers pixels 10 to 19.
    EXPECT_EQ(h.Pixel(top, 10, 10), 0xFF0000u);
    EXPECT_EQ(h.Pixel(top, 19, 19), 0xFF0000u);
    EXPECT_EQ(h.Pixel(top, 20, 19), kWhite);  // right and bottom are outside
    EXPECT_EQ(h.Pixel(top, 9, 10), kWhite);
}

TEST_F(Painting, OnlyDirtyRectanglesArePresented)
{
    HWND top = CreateTop(100, 80);
    h.Pump();
    PaintWith(top, RGB(0, 255, 0));
    // Creating the window has already presented something, so the test counts from here.
    std::size_t before = h.Native(top)->presented.size();
    RECT part{30, 20, 40, 25};
    InvalidateRect(top, &part, FALSE);
    h.Pump();
    const auto& presented = h.Native(top)->presented;
    ASSERT_EQ(presented.size(), before + 1);
    RECT shown = presented.back();
    EXPECT_EQ(shown.left, 30);
    EXPECT_EQ(shown.top, 20);
    EXPECT_EQ(shown.right, 40);
    EXPECT_EQ(shown.bottom, 25);
    EXPECT_EQ(h.ShownPixel(top, 35, 22), 0x00FF00u);
}

TEST_F(Painting, ChildDrawingStaysInsideItsParent)
{
    HWND top = CreateTop(100, 80);
    HWND parent = CreateChild(top, 1, 10, 10, 30, 30);
    // In the top window the parent covers pixels 10 to 39 and the child 30 to 59, which leaves 30
    // to 39 visible. Pixel 45 is inside the child but beyond the parent.
    HWND child = CreateChild(parent, 2, 20, 20, 30, 30);  // hangs over the parent's edge
    PaintWith(child, RGB(0, 0, 255));
    InvalidateRect(top, nullptr, TRUE);
    h.Pump();
    EXPECT_EQ(h.Pixel(top, 35, 35), 0x0000FFu);  // inside both
    EXPECT_EQ(h.Pixel(top, 45, 45), kWhite);     // outside the parent
}

TEST_F(Painting, ClipChildrenKeepsAParentOffItsChildren)
{
    HWND top = CreateTop(100, 80);
    HWND parent = CreateChild(top, 1, 0, 0, 100, 80, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN);
    HWND child = CreateChild(parent, 2, 10, 10, 20, 20);
    h.Pump();
    PaintWith(child, RGB(0, 0, 255));
    // The child is painted blue first, so that any red drawn over it by the parent would show.
    InvalidateRect(child, nullptr, FALSE);
    h.Pump();
    ClearLog();
    PaintWith(parent, RGB(255, 0, 0));
    InvalidateRect(parent, nullptr, FALSE);
    h.Pump();
    EXPECT_EQ(h.Pixel(top, 15, 15), 0x0000FFu);  // the child was not painted over
    EXPECT_EQ(h.Pixel(top, 50, 50), 0xFF0000u);
    // The child was neither covered nor invalidated, so it must not be asked to paint.
    EXPECT_TRUE(Receivers(WM_PAINT) == std::vector<HWND>{parent});
}

TEST_F(Painting, APaintedOverChildPaintsAgain)
{
    HWND top = CreateTop(100, 80);
    HWND child = CreateChild(top, 2, 10, 10, 20, 20);
    PaintWith(child, RGB(0, 0, 255));
    PaintWith(top, RGB(255, 0, 0));
    h.Pump();
    // The child paints first, then its parent draws over it: the child must come back.
    InvalidateRect(top, nullptr, TRUE);
    // This paints the child ahead of its parent, the reverse of the usual order.
    UpdateWindow(child);
    h.Pump();
    EXPECT_EQ(h.Pixel(top, 15, 15), 0x0000FFu);
    EXPECT_EQ(h.Pixel(top, 50, 50), 0xFF0000u);
}

TEST_F(Painting, UpdateWindowPaintsAtOnceAndValidateRectCancels)
{
    HWND top = CreateTop();
    h.Pump();
    ClearLog();
    InvalidateRect(top, nullptr, FALSE);
    UpdateWindow(top);
    // No pump has run since the invalidation, so UpdateWindow itself must have delivered the
    // message.
    EXPECT_EQ(Log(WM_PAINT).size(), 1u);
    InvalidateRect(top, nullptr, FALSE);
    ValidateRect(top, nullptr);
    h.Pump();
    // The one message is the earlier one; validating removed the second request before the loop
    // could turn it into a WM_PAINT.
    EXPECT_EQ(Log(WM_PAINT).size(), 1u);
    RECT r;
    EXPECT_FALSE(GetUpdateRect(top, &r, FALSE));
}

TEST_F(Painting, BackgroundIsTheClassBrushAndBorderIsDrawn)
{
    HWND top = CreateTop(100, 80);
    HWND child = CreateWindowExA(WS_EX_CLIENTEDGE, "TestWindow", nullptr, WS_CHILD | WS_VISIBLE, 10, 10, 40, 30, top,
                                 nullptr, nullptr, nullptr);
    // The brush belongs to the class, so this affects every window of it. The invalidation below
    // asks for erasing, which is what puts the new brush on screen.
    SetClassLongPtrA(child, GCL_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(GetSysColorBrush(COLOR_BTNFACE)));
    InvalidateRect(top, nullptr, TRUE);
    h.Pump();
    RECT cr;
    GetClientRect(child, &cr);
    // 40 - 2 * 2 = 36.
    EXPECT_EQ(cr.right, 36);  // a two-pixel sunken edge each side
    EXPECT_EQ(h.Pixel(child, 5, 5), gdi::PixelFromColor(GetSysColor(COLOR_BTNFACE)));
    EXPECT_EQ(h.Pixel(top, 10, 10), gdi::PixelFromColor(GetSysColor(COLOR_BTNSHADOW)));  // outer top-left
    // The child starts at (10, 10) and is 40 by 30, so its last pixel is (49, 39).
    EXPECT_EQ(h.Pixel(top, 49, 39), gdi::PixelFromColor(GetSysColor(COLOR_BTNHIGHLIGHT)));  // outer bottom-right
    // The class must not keep the button-face brush, or other windows of it would be erased in
    // that colour.
    SetClassLongPtrA(child, GCL_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(GetSysColorBrush(COLOR_WINDOW)));
}

TEST_F(Painting, HiddenWindowsAreNotPaintedAndShowingPaintsThem)
{
    HWND top = CreateTop();
    // Without WS_VISIBLE the child starts hidden.
    HWND child = CreateChild(top, 1, 0, 0, 20, 20, WS_CHILD);
    h.Pump();
    ClearLog();
    InvalidateRect(child, nullptr, TRUE);
    h.Pump();
    EXPECT_TRUE(Log(WM_PAINT).empty());
    ShowWindow(child, SW_SHOW);
    h.Pump();
    EXPECT_EQ(Receivers(WM_PAINT), std::vector<HWND>{child});
    ClearLog();
    ShowWindow(child, SW_HIDE);
    h.Pump();
    // Hiding the child exposes part of the parent, so the parent is the one to paint.
    EXPECT_EQ(Receivers(WM_PAINT), std::vector<HWND>{top});  // what it covered shows again
}

TEST_F(Painting, WindowPixelsSaveAsPng)
{
    HWND top = CreateTop(40, 30);
    h.Pump();
    std::string path = ::testing::TempDir() + "/window.png";
    EXPECT_TRUE(winsys::SaveWindowPng(top, path));
    // Binary mode keeps the bytes of the signature from being translated.
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char sig[8] = {};
    EXPECT_EQ(std::fread(sig, 1, 8, f), 8u);
    std::fclose(f);
    EXPECT_EQ(sig[1], 'P');
    EXPECT_EQ(sig[2], 'N');
    EXPECT_EQ(sig[3], 'G');
}

}  // namespace
