// The static control: colours from the parent, prefixes, alignment and wrapping, icons, the
// disabled look, and clicks passing through or notifying.
#include <algorithm>

#include "test_windows.h"

using namespace wintest;

namespace {

std::uint32_t Role(int role) { return gdi::PixelFromColor(GetSysColor(role)); }

// Pixels are read in client coordinates through h.Pixel, so a test calls h.Pump() after creating
// or changing a static and before it looks at one; otherwise the paint may still be pending.
class Statics : public WindowTest {
protected:
    HWND MakeStatic(HWND parent, DWORD style, const char* text, int x = 10, int y = 10, int w = 120, int hgt = 40,
                    int id = 7)
    {
        // For a child window the menu argument carries the control's id, which comes back in the
        // low word of WM_COMMAND's wParam. The inner cast widens the int to pointer size first.
        return CreateWindowExA(0, "Static", text, WS_CHILD | WS_VISIBLE | style, x, y, w, hgt, parent,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    }

    // Pixels are stored row by row without the width, so comparing two snapshots makes sense only
    // for statics of the same size.
    std::vector<std::uint32_t> Snapshot(HWND hwnd)
    {
        RECT r;
        GetClientRect(hwnd, &r);
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < r.bottom; ++y)
            for (int x = 0; x < r.right; ++x)
                pixels.push_back(h.Pixel(hwnd, x, y));
        return pixels;
    }

    // Counts exact matches only: a pixel blended between text and background counts as neither.
    int Count(HWND hwnd, std::uint32_t pixel)
    {
        auto all = Snapshot(hwnd);
        return static_cast<int>(std::count(all.begin(), all.end(), pixel));
    }

    // The smallest rectangle holding every pixel that is not `background`.
    RECT InkBounds(HWND hwnd, std::uint32_t background)
    {
        // Starts inside out, so the first ink pixel sets all four sides. With no ink at all it
        // stays that way, left greater than right, and a caller can test for that.
        RECT client, ink{1 << 20, 1 << 20, -1, -1};
        GetClientRect(hwnd, &client);
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x)
                if (h.Pixel(hwnd, x, y) != background) {
                    ink.left = std::min<LONG>(ink.left, x);
                    ink.top = std::min<LONG>(ink.top, y);
                    // One past the pixel, as a RECT's right and bottom are exclusive: a single ink
                    // pixel at (3, 4) gives {3, 4, 4, 5}.
                    ink.right = std::max<LONG>(ink.right, x + 1);
                    ink.bottom = std::max<LONG>(ink.bottom, y + 1);
                }
        return ink;
    }
};

TEST_F(Statics, TheParentsBrushAndTextColourPaintTheStatic)
{
    HWND top = CreateTop(200, 150);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    std::vector<std::pair<WPARAM, LPARAM>> queries;
    // Returning true makes `r` the answer to the message in place of the default processing, so
    // the static receives the red brush along with the colours set on its DC.
    On(top, WM_CTLCOLORSTATIC, [&](HWND, UINT, WPARAM dc, LPARAM control, LRESULT& r) {
        queries.emplace_back(dc, control);
        SetTextColor(reinterpret_cast<HDC>(dc), RGB(0, 0, 255));
        SetBkMode(reinterpret_cast<HDC>(dc), TRANSPARENT);
        r = reinterpret_cast<LRESULT>(red);
        return true;
    });
    HWND label = MakeStatic(top, SS_LEFT, "Hello");
    h.Pump();
    ASSERT_FALSE(queries.empty());
    EXPECT_NE(queries.back().first, 0u);
    // The static may ask more than once while it paints, so the last query is the one examined.
    EXPECT_EQ(reinterpret_cast<HWND>(queries.back().second), label);
    // Near the bottom right corner of the 120 by 40 static, well clear of the short text, so this
    // pixel shows the background brush alone.
    EXPECT_EQ(h.Pixel(label, 115, 35), 0xFF0000u);
    EXPECT_GT(Count(label, 0x0000FFu), 0);
    EXPECT_EQ(Count(label, Role(COLOR_WINDOWTEXT)), 0);
    EXPECT_EQ(Count(label, Role(COLOR_BTNFACE)), 0);  // transparent text: no cell boxes
    // The brush still belongs to the test after being handed over, and it has to last until the
    // painting is over.
    DeleteObject(red);
}

TEST_F(Statics, WithoutAnAnswerTheDefaultColoursApply)
{
    HWND top = CreateTop(200, 150);
    On(top, WM_CTLCOLORSTATIC, [](HWND, UINT, WPARAM dc, LPARAM, LRESULT& r) {
        SetTextColor(reinterpret_cast<HDC>(dc), RGB(0, 0, 255));
        // A null brush counts as no answer, even though the handler returned true and changed the
        // DC. The blue set just above must then be dropped too, which the count of zero below
        // checks.
        r = 0;
        return true;
    });
    HWND label = MakeStatic(top, SS_LEFT, "Hello");
    h.Pump();
    EXPECT_EQ(h.Pixel(label, 115, 35), Role(COLOR_BTNFACE));
    EXPECT_GT(Count(label, Role(COLOR_WINDOWTEXT)), 0);
    EXPECT_EQ(Count(label, 0x0000FFu), 0);
}

TEST_F(Statics, PrefixUnderlinesTheNextLetterUnlessNoPrefix)
{
    HWND top = CreateTop(400, 200);
    // All four statics are 60 by 30, so the same client coordinates mean the same place in each
    // and they can be compared pixel by pixel.
    HWND marked = MakeStatic(top, SS_LEFT, "&W", 10, 10, 60, 30);
    HWND plain = MakeStatic(top, SS_LEFT, "W", 80, 10, 60, 30);
    HWND doubled = MakeStatic(top, SS_LEFT, "&&W", 150, 10, 60, 30);
    HWND literal = MakeStatic(top, SS_LEFT | SS_NOPREFIX, "&W", 220, 10, 60, 30);
    h.Pump();
    std::uint32_t face = Role(COLOR_BTNFACE);
    RECT letter = InkBounds(plain, face);
    // Without ink the bounds would be inside out, with a bottom of -1, and the row-by-row
    // comparison below would run over no rows and prove nothing.
    ASSERT_LT(letter.left, letter.right);
    // The underline: ink in "&W" under the letter, in rows where a plain "W" has none.
    int under = 0;
    for (int y = letter.bottom; y < 30; ++y)
        for (int x = letter.left; x < letter.right; ++x)
            under += h.Pixel(marked, x, y) != face ? 1 : 0;
    EXPECT_GT(under, 0);
    // Above the underline the two must agree over the full width: the prefix character is neither
    // drawn nor leaves a gap that shifts the letter. ASSERT stops at the first difference instead
    // of reporting up to 60 for each row.
    for (int y = 0; y < letter.bottom; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_EQ(h.Pixel(marked, x, y), h.Pixel(plain, x, y)) << x << "," << y;
    EXPECT_EQ(Snapshot(doubled), Snapshot(literal));  // "&&" shows one "&", as SS_NOPREFIX shows "&"
    // Rules out the case where the equality above holds only because both statics lost their "&".
    EXPECT_NE(Snapshot(literal), Snapshot(plain));
}

TEST_F(Statics, AlignmentAndWrappingFollowTheStyle)
{
    HWND top = CreateTop(400, 300);
    std::uint32_t face = Role(COLOR_BTNFACE);
    HWND left = MakeStatic(top, SS_LEFT, "Hi", 10, 10, 150, 24);
    HWND center = MakeStatic(top, SS_CENTER, "Hi", 10, 40, 150, 24);
    HWND right = MakeStatic(top, SS_RIGHT, "Hi", 10, 70, 150, 24);
    const char* words = "one two three four five six";
    HWND wrapped = MakeStatic(top, SS_LEFT, words, 10, 100, 60, 150);
    HWND unwrapped = MakeStatic(top, SS_LEFTNOWORDWRAP, words, 100, 100, 60, 150);
    const char* word = "abcdefghijklmnopqrstuvwxyz";
    HWND whole = MakeStatic(top, SS_LEFT, word, 180, 100, 60, 150);
    HWND broken = MakeStatic(top, SS_LEFT | SS_EDITCONTROL, word, 260, 100, 60, 150);
    h.Pump();
    RECT l = InkBounds(left, face), c = InkBounds(center, face), r = InkBounds(right, face);
    EXPECT_LE(l.left, 1);
    // Compares the left margin with the right one: ink from 70 to 81 would leave 70 and 69. The
    // tolerance covers rounding and the blank space at the sides of the letters.
    EXPECT_NEAR(c.left, 150 - c.right, 3);
    EXPECT_GE(r.right, 149);
    RECT w = InkBounds(wrapped, face), u = InkBounds(unwrapped, face);
    // The unwrapped static holds the same words on one line, so it supplies the height to measure
    // against and the test needs no font metrics.
    EXPECT_GT(w.bottom - w.top, 2 * (u.bottom - u.top));
    EXPECT_GE(u.right, 55);  // one line, cut off at the edge
    // A word wider than the line stays whole, cut off at the edge, unless the static breaks
    // words as an edit control does.
    RECT one = InkBounds(whole, face), several = InkBounds(broken, face);
    EXPECT_GT(several.bottom - several.top, 2 * (one.bottom - one.top));
}

TEST_F(Statics, IconStaticTakesTheIconsSize)
{
    HWND top = CreateTop(200, 150);
    // "#" followed by a decimal number names a resource by its number, here the one IDI_ASTERISK
    // stands for. The 5 by 5 asked for gives way to the icon's 32 by 32.
    HWND icon = MakeStatic(top, SS_ICON, "#32516", 10, 10, 5, 5);
    h.Pump();
    RECT r;
    GetClientRect(icon, &r);
    EXPECT_EQ(r.right, 32);
    EXPECT_EQ(r.bottom, 32);
    // Loading a system icon with a null instance gives a shared handle, so it can be compared with
    // the control's own and is not destroyed here.
    HICON asterisk = LoadIconA(nullptr, IDI_ASTERISK);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(icon, STM_GETICON, 0, 0)), asterisk);
    EXPECT_NE(Count(icon, Role(COLOR_BTNFACE)), 32 * 32);  // the icon is drawn

    HICON hand = LoadIconA(nullptr, IDI_HAND);
    // STM_SETICON returns the icon it replaces, hence the asterisk here and the hand from the
    // query after it.
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(icon, STM_SETICON, reinterpret_cast<WPARAM>(hand), 0)), asterisk);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(icon, STM_GETICON, 0, 0)), hand);

    // What follows "#" is not a decimal number, so no icon is found: the control is still created,
    // but it keeps the requested size and holds no icon.
    HWND unnamed = MakeStatic(top, SS_ICON, "#x1", 60, 10, 5, 5);
    GetClientRect(unnamed, &r);
    EXPECT_EQ(r.right, 5);
    EXPECT_EQ(SendMessageA(unnamed, STM_GETICON, 0, 0), 0);
}

TEST_F(Statics, DisabledStaticDrawsGrayText)
{
    HWND top = CreateTop(200, 150);
    HWND label = MakeStatic(top, SS_LEFT, "Hello");
    h.Pump();
    // Shows that the normal text colour was there to begin with, so the count of zero after
    // disabling means a change and not a label that never drew.
    EXPECT_GT(Count(label, Role(COLOR_WINDOWTEXT)), 0);
    EnableWindow(label, FALSE);
    h.Pump();
    EXPECT_EQ(Count(label, Role(COLOR_WINDOWTEXT)), 0);
    EXPECT_GT(Count(label, Role(COLOR_GRAYTEXT)), 0);
}

TEST_F(Statics, SetTextAndSetFontRepaint)
{
    HWND top = CreateTop(200, 150);
    HWND label = MakeStatic(top, SS_LEFT, "Hello");
    h.Pump();
    EXPECT_EQ(SendMessageA(label, WM_GETFONT, 0, 0), 0);  // the system font
    std::uint32_t face = Role(COLOR_BTNFACE);
    // Serves as the baseline for both changes: the longer text must reach further right, and the
    // bigger font must make the ink taller.
    RECT before = InkBounds(label, face);
    SetWindowTextA(label, "Hello there");
    h.Pump();
    EXPECT_GT(InkBounds(label, face).right, before.right);
    // A negative height asks for the character height, without the internal leading that a
    // positive cell height includes.
    HFONT big = CreateFontA(-30, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Sans");
    SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(big), TRUE);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(label, WM_GETFONT, 0, 0)), big);
    h.Pump();
    RECT after = InkBounds(label, face);
    EXPECT_GT(after.bottom - after.top, before.bottom - before.top);
    // The control uses the font without owning it, so the window goes first and the test then
    // deletes the font.
    DestroyWindow(label);
    DeleteObject(big);
}

TEST_F(Statics, ClicksPassThroughUnlessNotify)
{
    HWND top = CreateTop(200, 150);
    HWND quiet = MakeStatic(top, SS_LEFT, "Quiet", 10, 10, 80, 30, 1);
    HWND notifying = MakeStatic(top, SS_LEFT | SS_NOTIFY, "Loud", 100, 10, 80, 30, 2);
    h.Pump();
    ClearLog();
    h.Click(quiet, 5, 5);
    // Only windows of the test class are logged, so a static never appears here itself. Finding
    // the parent shows that the press went through the static to the window behind it.
    EXPECT_EQ(Receivers(WM_LBUTTONDOWN), std::vector<HWND>{top});
    EXPECT_TRUE(Log(WM_COMMAND).empty());

    ClearLog();
    // Moves the manual clock on so that the press on the quiet static cannot count as the first
    // half of a double click.
    h.Advance(1000);
    h.Click(notifying, 5, 5);
    h.Click(notifying, 5, 5);
    EXPECT_TRUE(Receivers(WM_LBUTTONDOWN).empty());
    auto commands = Log(WM_COMMAND);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].wParam, MAKEWPARAM(2, STN_CLICKED));
    EXPECT_EQ(reinterpret_cast<HWND>(commands[0].lParam), notifying);
    // The clock did not move between the two clicks, so the second falls within the double-click
    // time and is reported as STN_DBLCLK instead of another STN_CLICKED.
    EXPECT_EQ(commands[1].wParam, MAKEWPARAM(2, STN_DBLCLK));
    EXPECT_EQ(SendMessageA(quiet, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

TEST_F(Statics, RectanglesFramesAndEdgesUseSystemColours)
{
    HWND top = CreateTop(300, 150);
    struct Case {
        DWORD style;
        int role;
        bool filled;
    };
    const Case cases[] = {
        {SS_BLACKRECT, COLOR_3DDKSHADOW, true}, {SS_GRAYRECT, COLOR_BTNSHADOW, true},
        {SS_WHITERECT, COLOR_BTNHIGHLIGHT, true}, {SS_BLACKFRAME, COLOR_3DDKSHADOW, false},
        {SS_GRAYFRAME, COLOR_BTNSHADOW, false}, {SS_WHITEFRAME, COLOR_BTNHIGHLIGHT, false},
    };
    std::vector<HWND> shapes;
    int x = 0;
    for (const Case& c : cases) {
        shapes.push_back(MakeStatic(top, c.style, nullptr, x, 10, 30, 30));
        // Steps of 40 leave a 10-pixel gap between the 30-pixel shapes; the sixth covers 200 to
        // 229, inside the 300-pixel client area.
        x += 40;
    }
    h.Pump();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        EXPECT_EQ(h.Pixel(shapes[i], 0, 0), Role(cases[i].role)) << i;
        // The opposite corner as well, so a frame must reach its last row and column.
        EXPECT_EQ(h.Pixel(shapes[i], 29, 29), Role(cases[i].role)) << i;
        std::uint32_t inside = cases[i].filled ? Role(cases[i].role) : Role(COLOR_WINDOW);  // the parent's
        EXPECT_EQ(h.Pixel(shapes[i], 15, 15), inside) << i;
    }
    // The class name is in capitals here because class names are matched without regard to case.
    HWND sunken = CreateWindowExA(0, "STATIC", "x", WS_CHILD | WS_VISIBLE | SS_SUNKEN, 10, 60, 50, 20, top,
                                  nullptr, nullptr, nullptr);
    ASSERT_NE(sunken, nullptr);
    // No extended style was passed, so the edge must come from SS_SUNKEN. It takes one pixel on
    // each side, which turns 50 by 20 into a client area of 48 by 18.
    EXPECT_TRUE(GetWindowLongA(sunken, GWL_EXSTYLE) & WS_EX_STATICEDGE);
    RECT r;
    GetClientRect(sunken, &r);
    EXPECT_EQ(r.right, 48);
    EXPECT_EQ(r.bottom, 18);
}

}  // namespace
