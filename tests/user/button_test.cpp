// The button control through real input: clicks and cancelled presses, the pressed look,
// check boxes, radio groups, Space, BM_* messages, focus, colour queries, the default look,
// and the dialog helpers for check states.
#include <algorithm>

#include "test_windows.h"

using namespace wintest;

namespace {

// Puts a system colour into the form h.Pixel returns, with red in the high byte: RGB(255, 0, 0) is
// 0x0000FF as a COLORREF but 0xFF0000 as a pixel. Comparing without this would swap red and blue.
std::uint32_t Role(int role) { return gdi::PixelFromColor(GetSysColor(role)); }

// Buttons are judged from three sides: the WM_COMMAND messages their parent logs, the state they
// report when asked, and the pixels they draw. Input and drawing go through the harness h, and
// h.Pump lets pending painting happen before pixels are read.
class Buttons : public WindowTest {
protected:
    // A child window's id travels in the menu parameter and comes back in the low word of its
    // notifications. The default position is the same for each button, so tests that loop destroy
    // one before making the next.
    HWND MakeButton(HWND parent, int id, DWORD style, const char* text, int x = 10, int y = 10, int w = 80,
                    int hgt = 24)
    {
        return CreateWindowExA(0, "Button", text, WS_CHILD | WS_VISIBLE | style, x, y, w, hgt, parent,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    }

    // The notifications the parent heard, as (control id, code).
    std::vector<std::pair<int, int>> Notifications(HWND from = nullptr) const
    {
        // The sender is compared by the handle in lParam; a null filter takes the notifications of
        // all controls.
        std::vector<std::pair<int, int>> out;
        for (const Received& r : Log(WM_COMMAND))
            if (from == nullptr || reinterpret_cast<HWND>(r.lParam) == from)
                out.emplace_back(LOWORD(r.wParam), HIWORD(r.wParam));
        return out;
    }

    // Counts client pixels of one colour. The inset leaves out a margin on all four sides, so that
    // a bevel is not taken for text: with inset 4, an 80 by 30 button is searched over 72 by 22
    // pixels.
    int Count(HWND hwnd, std::uint32_t pixel, int inset = 0)
    {
        RECT r;
        GetClientRect(hwnd, &r);
        int n = 0;
        for (int y = inset; y < r.bottom - inset; ++y)
            for (int x = inset; x < r.right - inset; ++x)
                n += h.Pixel(hwnd, x, y) == pixel ? 1 : 0;
        return n;
    }

    // Pixels are stored row by row, so two snapshots of a window whose size has not changed can be
    // compared index by index.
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

    // The check state and the BST_PUSHED and BST_FOCUS bits come back in one value, so a test that
    // cares about one of them masks the rest.
    LRESULT State(HWND button) { return SendMessageA(button, BM_GETSTATE, 0, 0); }
    LRESULT Check(HWND button) { return SendMessageA(button, BM_GETCHECK, 0, 0); }
};

using Clicks = std::vector<std::pair<int, int>>;

TEST_F(Buttons, ReleaseInsideClicksAndReleaseOutsideDoesNot)
{
    HWND top = CreateTop();
    HWND ok = MakeButton(top, 1, BS_PUSHBUTTON, "OK");
    h.Pump();
    ClearLog();
    h.Click(ok, 10, 10);
    EXPECT_EQ(Notifications(ok), (Clicks{{1, BN_CLICKED}}));
    EXPECT_EQ(Receivers(WM_COMMAND), std::vector<HWND>{top});

    ClearLog();
    // Moves the clock past the double-click time, so that the next press begins a new click.
    h.Advance(1000);
    h.MouseDown(ok, 10, 10);
    // Capture is what brings the release to the button although it happens at x 150, beyond its
    // width of 80. Without it the button would stay pressed.
    EXPECT_EQ(GetCapture(), ok);
    h.MouseMove(ok, 150, 10);
    h.MouseUp(ok, 150, 10);
    EXPECT_TRUE(Notifications().empty());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(State(ok) & BST_PUSHED, 0);
}

TEST_F(Buttons, PressedLookFollowsTheMouseWhileHeld)
{
    HWND top = CreateTop();
    HWND ok = MakeButton(top, 1, BS_PUSHBUTTON, "OK");
    h.Pump();
    // The top left pixel belongs to the outer edge of the bevel, light when raised and dark when
    // sunken, so one pixel tells the two looks apart.
    std::uint32_t raised = Role(COLOR_BTNHIGHLIGHT), sunken = Role(COLOR_3DDKSHADOW);
    EXPECT_EQ(h.Pixel(ok, 0, 0), raised);
    h.MouseDown(ok, 10, 10);
    EXPECT_EQ(GetFocus(), ok);
    EXPECT_EQ(State(ok), BST_PUSHED | BST_FOCUS);
    EXPECT_EQ(h.Pixel(ok, 0, 0), sunken);
    // Leaving the button lifts the look but does not end the press: coming back at x 20 sinks it
    // again with no new mouse-down.
    h.MouseMove(ok, -5, 10);
    EXPECT_EQ(State(ok) & BST_PUSHED, 0);
    EXPECT_EQ(h.Pixel(ok, 0, 0), raised);
    h.MouseMove(ok, 20, 10);
    EXPECT_EQ(h.Pixel(ok, 0, 0), sunken);
    h.MouseUp(ok, 20, 10);
    EXPECT_EQ(State(ok), BST_FOCUS);
    EXPECT_EQ(h.Pixel(ok, 0, 0), raised);
}

TEST_F(Buttons, AutomaticCheckBoxesChangeOnEachClick)
{
    struct Case {
        DWORD style;
        std::vector<LRESULT> afterEachClick;
    };
    // The two-state box alternates, the three-state box goes checked, indeterminate, unchecked,
    // and the plain check box stays as it is, since changing it is left to the parent.
    const Case cases[] = {
        {BS_AUTOCHECKBOX, {BST_CHECKED, BST_UNCHECKED, BST_CHECKED}},
        {BS_AUTO3STATE, {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}},
        {BS_CHECKBOX, {BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED}},
    };
    HWND top = CreateTop();
    for (const Case& c : cases) {
        HWND box = MakeButton(top, 3, c.style, "Check");
        h.Pump();
        ClearLog();
        std::vector<LRESULT> seen;
        // Clicks in quick succession: the double-clicks count as clicks too.
        for (std::size_t i = 0; i < c.afterEachClick.size(); ++i) {
            h.Click(box, 5, 5);
            seen.push_back(Check(box));
        }
        EXPECT_EQ(seen, c.afterEachClick) << c.style;
        // The plain check box notifies as well, even though its own state did not change.
        EXPECT_EQ(Notifications(box), Clicks(3, {3, BN_CLICKED})) << c.style;
        DestroyWindow(box);
    }
}

TEST_F(Buttons, AutoRadioButtonChecksItselfAndClearsOnlyItsGroup)
{
    HWND top = CreateTop(300, 200);
    // WS_GROUP opens a group that runs in creation order until the next button with that style, so
    // A, B and C form one group and D and E another.
    HWND a = MakeButton(top, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, "A", 10, 10);
    HWND b = MakeButton(top, 11, BS_AUTORADIOBUTTON, "B", 10, 40);
    HWND c = MakeButton(top, 12, BS_AUTORADIOBUTTON, "C", 10, 70);
    HWND d = MakeButton(top, 20, BS_AUTORADIOBUTTON | WS_GROUP, "D", 150, 10);
    HWND e = MakeButton(top, 21, BS_AUTORADIOBUTTON, "E", 150, 40);
    // Setting the check by message makes A and D the checked buttons of their groups before the
    // click on C.
    SendMessageA(a, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(d, BM_SETCHECK, BST_CHECKED, 0);
    h.Pump();
    ClearLog();
    h.Click(c, 5, 5);
    EXPECT_EQ(Check(a), BST_UNCHECKED);
    EXPECT_EQ(Check(b), BST_UNCHECKED);
    EXPECT_EQ(Check(c), BST_CHECKED);
    EXPECT_EQ(Check(d), BST_CHECKED);  // another group
    EXPECT_EQ(Check(e), BST_UNCHECKED);
    // Only the checked button of a group is a tab stop.
    EXPECT_EQ(GetWindowLongA(c, GWL_STYLE) & WS_TABSTOP, WS_TABSTOP);
    // A was created with the tab stop and C without it, so the style has moved with the check
    // mark.
    EXPECT_EQ(GetWindowLongA(a, GWL_STYLE) & WS_TABSTOP, 0);

    h.Click(b, 5, 5);
    h.Advance(1000);
    h.Click(b, 5, 5);  // already checked: still a click
    EXPECT_EQ(Check(b), BST_CHECKED);
    EXPECT_EQ(Check(c), BST_UNCHECKED);
    EXPECT_EQ(Notifications(), (Clicks{{12, BN_CLICKED}, {11, BN_CLICKED}, {11, BN_CLICKED}}));
}

TEST_F(Buttons, DoubleClickNotifiesOnlyRadioAndNotifyButtons)
{
    struct Case {
        DWORD style;
        Clicks expected;
    };
    // A plain push button treats the second press as another click. With BS_NOTIFY, or on a radio
    // button, the second press is reported as a double-click instead, and its release adds no
    // further BN_CLICKED.
    const Case cases[] = {
        {BS_PUSHBUTTON, {{5, BN_CLICKED}, {5, BN_CLICKED}}},
        {BS_PUSHBUTTON | BS_NOTIFY, {{5, BN_SETFOCUS}, {5, BN_CLICKED}, {5, BN_DOUBLECLICKED}}},
        {BS_RADIOBUTTON, {{5, BN_CLICKED}, {5, BN_DOUBLECLICKED}}},
    };
    HWND top = CreateTop();
    for (const Case& c : cases) {
        HWND button = MakeButton(top, 5, c.style, "Twice");
        h.Pump();
        // Keeps the first click from pairing with the last click of the previous case, which hit
        // the same spot.
        h.Advance(1000);
        ClearLog();
        h.Click(button, 5, 5);
        h.Click(button, 5, 5);
        EXPECT_EQ(Notifications(button), c.expected) << c.style;
        DestroyWindow(button);
    }
}

TEST_F(Buttons, SpacePressesAndReleaseClicks)
{
    HWND top = CreateTop();
    HWND box = MakeButton(top, 4, BS_AUTOCHECKBOX, "Space");
    // Keys go to the window with the focus, so the box needs it before Space can press it.
    SetFocus(box);
    h.Pump();
    ClearLog();
    h.KeyDown(VK_SPACE);
    // Compared whole, without a mask, to show that the check mark has not changed yet. It changes
    // on release, together with the notification.
    EXPECT_EQ(State(box), BST_PUSHED | BST_FOCUS);
    EXPECT_TRUE(Notifications().empty());
    h.KeyDown(VK_SPACE, 0, true);  // auto-repeat presses nothing more
    h.KeyUp(VK_SPACE);
    EXPECT_EQ(State(box), BST_CHECKED | BST_FOCUS);
    EXPECT_EQ(Notifications(), (Clicks{{4, BN_CLICKED}}));
}

TEST_F(Buttons, LosingFocusOrCaptureCancelsThePress)
{
    HWND top = CreateTop();
    HWND other = CreateChild(top, 9, 150, 100, 20, 20);
    // A press can begin with the mouse or with Space, and each has to be dropped when the button
    // loses what it depends on: the focus for both, and the capture for the mouse.
    enum class Loss { Focus, Capture, SpaceThenFocus };
    for (Loss loss : {Loss::Focus, Loss::Capture, Loss::SpaceThenFocus}) {
        HWND ok = MakeButton(top, 1, BS_PUSHBUTTON, "OK");
        h.Pump();
        h.Advance(1000);
        ClearLog();
        if (loss == Loss::SpaceThenFocus) {
            SetFocus(ok);
            h.KeyDown(VK_SPACE);
        } else {
            h.MouseDown(ok, 10, 10);
        }
        // Without a press in progress there would be nothing to cancel and the checks below would
        // pass for no reason.
        ASSERT_EQ(State(ok) & BST_PUSHED, BST_PUSHED);
        if (loss == Loss::Capture)
            SetCapture(other);
        else
            SetFocus(other);
        EXPECT_EQ(State(ok) & BST_PUSHED, 0);
        EXPECT_NE(GetCapture(), ok);
        // The release still comes after the press was cancelled, and it must not be taken for the
        // end of a click.
        if (loss == Loss::SpaceThenFocus)
            h.KeyUp(VK_SPACE);
        else
            h.MouseUp(ok, 10, 10);
        EXPECT_TRUE(Notifications().empty()) << static_cast<int>(loss);
        // In the capture case the other window still holds the mouse, which would send the next
        // round's press to it.
        ReleaseCapture();
        DestroyWindow(ok);
    }
}

TEST_F(Buttons, ClickMessageIsAFullClick)
{
    HWND top = CreateTop();
    HWND box = MakeButton(top, 6, BS_AUTOCHECKBOX, "Box");
    h.Pump();
    ClearLog();
    SendMessageA(box, BM_CLICK, 0, 0);
    EXPECT_EQ(Check(box), BST_CHECKED);
    // The message goes through a press and a release, so the box gains the focus on the way, as
    // with a real click, and the capture is released again.
    EXPECT_EQ(State(box), BST_CHECKED | BST_FOCUS);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Notifications(), (Clicks{{6, BN_CLICKED}}));
    // A disabled button ignores the message: the mark stays, and the count remains at the one
    // notification from before.
    EnableWindow(box, FALSE);
    SendMessageA(box, BM_CLICK, 0, 0);
    EXPECT_EQ(Check(box), BST_CHECKED);
    EXPECT_EQ(Notifications().size(), 1u);
}

TEST_F(Buttons, StateMessagesReportAndClampTheState)
{
    HWND top = CreateTop();
    HWND two = MakeButton(top, 1, BS_CHECKBOX, "Two", 10, 10);
    HWND three = MakeButton(top, 2, BS_3STATE, "Three", 10, 40);
    HWND push = MakeButton(top, 3, BS_PUSHBUTTON, "Push", 10, 70);
    SendMessageA(two, BM_SETCHECK, BST_INDETERMINATE, 0);
    SendMessageA(three, BM_SETCHECK, BST_INDETERMINATE, 0);
    SendMessageA(push, BM_SETCHECK, BST_CHECKED, 0);
    // Each kind stores only what it can show: a two-state box turns indeterminate into checked, a
    // three-state box keeps it, and a push button has no check state at all.
    EXPECT_EQ(Check(two), BST_CHECKED);
    EXPECT_EQ(Check(three), BST_INDETERMINATE);
    EXPECT_EQ(Check(push), BST_UNCHECKED);
    // This sets the pressed bit alone and leaves the check state as it was, so both show up
    // together in the value below.
    SendMessageA(three, BM_SETSTATE, TRUE, 0);
    SetFocus(three);
    EXPECT_EQ(State(three), BST_INDETERMINATE | BST_PUSHED | BST_FOCUS);
    SendMessageA(three, BM_SETSTATE, FALSE, 0);
    EXPECT_EQ(State(three), BST_INDETERMINATE | BST_FOCUS);
    EXPECT_TRUE(Notifications().empty());  // none of these is a click
}

TEST_F(Buttons, FocusRectangleShowsOnlyWithFocus)
{
    HWND top = CreateTop(300, 150);
    HWND push = MakeButton(top, 1, BS_PUSHBUTTON, "Push", 10, 10, 100, 30);
    HWND box = MakeButton(top, 2, BS_CHECKBOX, "Box", 10, 60, 100, 30);
    h.Pump();
    // The focus rectangle inverts every other pixel of its outline.
    std::uint32_t dotted = Role(COLOR_BTNFACE) ^ 0xFFFFFFu;
    EXPECT_EQ(h.Pixel(push, 3, 3), Role(COLOR_BTNFACE));
    // Taken while neither button has the focus, as the base for both later comparisons of this
    // box.
    std::vector<std::uint32_t> unfocused = Snapshot(box);
    SetFocus(push);
    h.Pump();
    EXPECT_EQ(h.Pixel(push, 3, 3), dotted);  // just inside the bevel
    EXPECT_EQ(Snapshot(box), unfocused);
    SetFocus(box);
    h.Pump();
    EXPECT_EQ(h.Pixel(push, 3, 3), Role(COLOR_BTNFACE));
    std::vector<std::uint32_t> focused = Snapshot(box);
    // A pixel that changed must be the exact inverse of what it was. Any other change would mean
    // that gaining the focus redrew something besides the rectangle.
    int inverted = 0, otherwise = 0;
    for (std::size_t i = 0; i < focused.size(); ++i) {
        if (focused[i] == unfocused[i])
            continue;
        (focused[i] == (unfocused[i] ^ 0xFFFFFFu) ? inverted : otherwise) += 1;
    }
    // More than a few dots are required, so that a stray pixel does not pass for a rectangle.
    EXPECT_GT(inverted, 20);
    EXPECT_EQ(otherwise, 0);
}

TEST_F(Buttons, EachKindAsksItsParentForItsColours)
{
    struct Case {
        DWORD style;
        UINT query;
    };
    const Case cases[] = {
        {BS_PUSHBUTTON, WM_CTLCOLORBTN},         {BS_DEFPUSHBUTTON, WM_CTLCOLORBTN},
        {BS_AUTOCHECKBOX, WM_CTLCOLORSTATIC},    {BS_AUTORADIOBUTTON, WM_CTLCOLORSTATIC},
        {BS_GROUPBOX, WM_CTLCOLORSTATIC},
    };
    HWND top = CreateTop();
    for (const Case& c : cases) {
        // Cleared before the button is created, so that the queries from its very first painting
        // are counted.
        ClearLog();
        HWND button = MakeButton(top, 1, c.style, "Colour");
        h.Pump();
        // A query of the expected kind contributes the control's handle and one of the other kind
        // contributes 0. A wrong kind therefore fails the same comparison as a wrong control.
        std::vector<LPARAM> asked;
        for (UINT query : {WM_CTLCOLORBTN, WM_CTLCOLORSTATIC})
            for (const Received& r : Log(query))
                asked.push_back(query == c.query ? r.lParam : 0);
        // all_of holds for an empty list, so a button that asked nothing has to be caught here.
        ASSERT_FALSE(asked.empty()) << c.style;
        EXPECT_TRUE(std::all_of(asked.begin(), asked.end(),
                                [button](LPARAM control) { return reinterpret_cast<HWND>(control) == button; }))
            << c.style;
        DestroyWindow(button);
    }
}

TEST_F(Buttons, CheckBoxUsesTheParentsBrushButAPushButtonFaceDoesNot)
{
    HWND top = CreateTop(300, 150);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // The parent answers in two ways at once: it sets the text colour on the device context it is
    // given, and returns the brush for the background.
    auto answer = [red](HWND, UINT, WPARAM dc, LPARAM, LRESULT& r) {
        SetTextColor(reinterpret_cast<HDC>(dc), RGB(0, 0, 255));
        r = reinterpret_cast<LRESULT>(red);
        return true;
    };
    On(top, WM_CTLCOLORSTATIC, answer);
    On(top, WM_CTLCOLORBTN, answer);
    HWND box = MakeButton(top, 1, BS_CHECKBOX, "Box", 10, 10, 100, 30);
    HWND push = MakeButton(top, 2, BS_PUSHBUTTON, "Push", 10, 60, 100, 30);
    h.Pump();
    // This point is near the top right corner, away from the box and its caption, so it shows the
    // bare background.
    EXPECT_EQ(h.Pixel(box, 98, 2), 0xFF0000u);
    EXPECT_GT(Count(box, 0x0000FFu), 0);
    // The push button's face stays in its system colour at a point just inside the bevel, and the
    // counts below show that neither the brush nor the text colour was used anywhere on it.
    EXPECT_EQ(h.Pixel(push, 50, 3), Role(COLOR_BTNFACE));
    EXPECT_EQ(Count(push, 0xFF0000u), 0);
    EXPECT_EQ(Count(push, 0x0000FFu), 0);
    // The buttons go before the brush, because the handler would still hand it out if one of them
    // were painted again.
    DestroyWindow(box);
    DestroyWindow(push);
    DeleteObject(red);
}

TEST_F(Buttons, DisabledButtonDrawsGrayText)
{
    HWND top = CreateTop();
    HWND ok = MakeButton(top, 1, BS_PUSHBUTTON, "OK", 10, 10, 80, 30);
    h.Pump();
    // The inset of 4 keeps the bevel out of the count, as its shades may equal a text colour. The
    // enabled caption is counted first to show that there is text to find.
    EXPECT_GT(Count(ok, Role(COLOR_BTNTEXT), 4), 0);
    EnableWindow(ok, FALSE);
    h.Pump();
    EXPECT_EQ(Count(ok, Role(COLOR_BTNTEXT), 4), 0);
    EXPECT_GT(Count(ok, Role(COLOR_GRAYTEXT), 4), 0);
}

TEST_F(Buttons, DefaultLookAndDialogCodesFollowTheStyle)
{
    HWND top = CreateTop();
    HWND ok = MakeButton(top, 1, BS_DEFPUSHBUTTON | BS_NOTIFY, "OK");
    h.Pump();
    // A default button has a dark frame around it, which moves the bevel in by one pixel: the
    // highlight is at (1, 1) here and back at (0, 0) once the style is plain.
    EXPECT_EQ(h.Pixel(ok, 0, 0), Role(COLOR_WINDOWFRAME));
    EXPECT_EQ(h.Pixel(ok, 1, 1), Role(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(SendMessageA(ok, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    // The last argument asks for a redraw. Without it the old frame could stay on screen until
    // something else caused painting.
    SendMessageA(ok, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    h.Pump();
    EXPECT_EQ(h.Pixel(ok, 0, 0), Role(COLOR_BTNHIGHLIGHT));
    // Only the type bits are replaced; BS_NOTIFY, given at creation, is still there.
    EXPECT_EQ(GetWindowLongA(ok, GWL_STYLE) & (BS_TYPEMASK | BS_NOTIFY), BS_PUSHBUTTON | BS_NOTIFY);
    EXPECT_EQ(SendMessageA(ok, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);

    struct Case {
        DWORD style;
        LRESULT code;
    };
    // A dialog uses these codes to decide how keys treat a control. Automatic and manual radio
    // buttons answer alike, and a group box calls itself static text, not a button.
    const Case codes[] = {
        {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_AUTOCHECKBOX, DLGC_BUTTON},
        {BS_GROUPBOX, DLGC_STATIC},
    };
    for (const Case& c : codes) {
        HWND button = MakeButton(top, 2, c.style, "x", 100, 10);
        EXPECT_EQ(SendMessageA(button, WM_GETDLGCODE, 0, 0), c.code) << c.style;
        DestroyWindow(button);
    }
}

TEST_F(Buttons, GroupBoxLetsClicksThroughAndDrawsAnEtchedFrame)
{
    HWND top = CreateTop(300, 200);
    HWND group = MakeButton(top, 1, BS_GROUPBOX, "Group", 10, 10, 200, 120);
    h.Pump();
    ClearLog();
    h.Click(group, 100, 60);
    // The group box covers this point, yet the press is received by the window beneath it, so
    // controls placed inside a frame remain reachable.
    EXPECT_EQ(Receivers(WM_LBUTTONDOWN), std::vector<HWND>{top});
    EXPECT_TRUE(Notifications().empty());
    // Etched: a shadow line with a highlight line inside it, on the left side below the caption.
    EXPECT_EQ(h.Pixel(group, 0, 100), Role(COLOR_BTNSHADOW));
    EXPECT_EQ(h.Pixel(group, 1, 100), Role(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(h.Pixel(group, 100, 60), Role(COLOR_WINDOW));  // the inside is the parent's

    // A shorter caption leaves nothing of the longer one behind.
    SetWindowTextA(group, "Group with a long caption");
    h.Pump();
    // Counts caption-coloured pixels between two columns within the top 24 rows, where the caption
    // is drawn.
    auto textIn = [&](int x0, int x1) {
        int n = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = x0; x < x1; ++x)
                n += h.Pixel(group, x, y) == Role(COLOR_WINDOWTEXT) ? 1 : 0;
        return n;
    };
    // Shows that the long caption really reaches these columns; otherwise finding them empty after
    // the change would prove nothing.
    EXPECT_GT(textIn(100, 150), 0);
    SetWindowTextA(group, "G");
    h.Pump();
    EXPECT_EQ(textIn(100, 150), 0);
    EXPECT_GT(textIn(0, 40), 0);
}

TEST_F(Buttons, OwnerDrawnButtonIsDrawnByItsParent)
{
    HWND top = CreateTop();
    std::vector<DRAWITEMSTRUCT> draws;
    On(top, WM_DRAWITEM, [&draws](HWND, UINT, WPARAM id, LPARAM item, LRESULT& r) {
        // The structure is copied because the pointer is good only while the message is being
        // handled.
        draws.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(item));
        EXPECT_EQ(id, draws.back().CtlID);
        r = TRUE;
        return true;
    });
    HWND drawn = MakeButton(top, 8, BS_OWNERDRAW, "Drawn");
    h.Pump();
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws.back().CtlType, static_cast<UINT>(ODT_BUTTON));
    EXPECT_EQ(draws.back().CtlID, 8u);
    EXPECT_EQ(draws.back().hwndItem, drawn);
    // Neither pressed nor focused yet, so the state has no bits set.
    EXPECT_EQ(draws.back().itemState, 0u);
    EXPECT_EQ(draws.back().rcItem.right, 80);
    h.MouseDown(drawn, 5, 5);
    // One press changes two things, and the last drawing has to show both; after the release the
    // focus bit remains alone.
    EXPECT_EQ(draws.back().itemState, static_cast<UINT>(ODS_SELECTED | ODS_FOCUS));
    ClearLog();
    h.MouseUp(drawn, 5, 5);
    EXPECT_EQ(draws.back().itemState, static_cast<UINT>(ODS_FOCUS));
    EXPECT_EQ(Notifications(), (Clicks{{8, BN_CLICKED}}));
}

TEST_F(Buttons, ParentMayDestroyTheButtonWhenClicked)
{
    HWND top = CreateTop();
    HWND ok = MakeButton(top, 1, BS_AUTOCHECKBOX, "Bye");
    // The button is destroyed from inside its own notification, so the code that sent it must not
    // use the button's data once the parent returns. The handle is captured by value and is still
    // valid as a number to test afterwards.
    On(top, WM_COMMAND, [ok](HWND, UINT, WPARAM, LPARAM, LRESULT& r) {
        DestroyWindow(ok);
        r = 0;
        return true;
    });
    h.Pump();
    h.Click(ok, 5, 5);
    EXPECT_FALSE(IsWindow(ok));
    // The mouse must not stay captured by a window that is gone.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Buttons, DialogHelpersSetAndReadCheckStates)
{
    HWND top = CreateTop(300, 200);
    // None of these starts a group, so all five belong together as far as clicking goes. That
    // makes 14 a real test of whether the helper goes by the id range or by the group.
    for (int id = 10; id <= 14; ++id)
        MakeButton(top, id, BS_AUTORADIOBUTTON, "r", 10, 10 + (id - 10) * 30);
    CheckDlgButton(top, 14, BST_CHECKED);
    // Checks 12 and clears 10, 11 and 13, the rest of the range given.
    EXPECT_TRUE(CheckRadioButton(top, 10, 13, 12));
    std::vector<UINT> states;
    for (int id = 10; id <= 14; ++id)
        states.push_back(IsDlgButtonChecked(top, id));
    EXPECT_EQ(states, (std::vector<UINT>{0, 0, 1, 0, 1}));  // 14 lies outside the range
    EXPECT_TRUE(CheckDlgButton(top, 14, BST_UNCHECKED));
    EXPECT_EQ(IsDlgButtonChecked(top, 14), BST_UNCHECKED);
    // There is no control 99, so setting it fails and reading it gives unchecked.
    EXPECT_FALSE(CheckDlgButton(top, 99, BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(top, 99), BST_UNCHECKED);
}

}  // namespace
