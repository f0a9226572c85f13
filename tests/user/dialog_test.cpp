// Dialogs: templates in dialog units, WM_INITDIALOG, the keyboard interface of the dialog
// manager, the default button and the modal loop.
#include <cmath>
#include <functional>

#include "res/model.h"
#include "res/module.h"
#include "test_windows.h"
#include "user/dialog.h"
#include "user/state.h"

using namespace wintest;

namespace {

using DialogHandler = std::function<INT_PTR(HWND, UINT, WPARAM, LPARAM)>;
// A dialog procedure is a plain function pointer and cannot carry captures, so the current test's
// lambda waits here for TestDialogProc. The fixture empties it before and after each test, because
// most handlers refer to locals or to the fixture itself and must not be called once those are
// gone.
DialogHandler g_handler;

INT_PTR CALLBACK TestDialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // FALSE means not handled, so without a handler the dialog gets the default treatment for
    // every message.
    return g_handler ? g_handler(hwnd, msg, wParam, lParam) : FALSE;
}

// WS_VISIBLE is left out, so a modeless dialog stays hidden until it is shown; the test of the
// first focus depends on the difference.
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD kItem = WS_CHILD | WS_VISIBLE;

// Positions and sizes are in dialog units, not pixels. WS_TABSTOP and WS_GROUP are not added here
// and have to come in `style`.
res::DialogControl Item(const char* className, const char* text, int id, DWORD style, short x = 0, short y = 0,
                        short cx = 40, short cy = 12)
{
    res::DialogControl c;
    c.className = className;
    c.text = res::ResourceId::Name(text);
    c.id = static_cast<DWORD>(id);
    c.style = style;
    c.x = x;
    c.y = y;
    c.cx = cx;
    c.cy = cy;
    return c;
}

// With `x` and `y` left at 0 the template gives no position. The font goes in only together with
// DS_SETFONT, so a test that removes that style gets a dialog with the system font.
res::DialogTemplate Dialog(std::vector<res::DialogControl> controls, DWORD style = kDialogStyle, short x = 0,
                           short y = 0, short cx = 180, short cy = 100)
{
    res::DialogTemplate t;
    t.style = style;
    t.x = x;
    t.y = y;
    t.cx = cx;
    t.cy = cy;
    t.caption = "Options";
    if (style & DS_SETFONT)
        t.font = res::DialogFont{8, "MS Sans Serif"};
    t.controls = std::move(controls);
    return t;
}

// A WM_COMMAND taken apart: the low and the high word of wParam and the control named in lParam.
struct Command {
    int id;
    int code;
    HWND from;
};

// A modeless dialog is made by Modeless and driven by Press, which queues a key and then runs the
// message loop until the queue is empty. A modal one blocks its caller, so its input is queued
// beforehand in h.WhenIdle callbacks, which run inside the modal loop. The Push methods only
// queue: nothing happens before one of these loops takes the events.
class Dialogs : public WindowTest {
protected:
    Dialogs() { g_handler = nullptr; }
    ~Dialogs() override { g_handler = nullptr; }

    // Records the commands; `focusFirst` is WM_INITDIALOG's answer.
    void RecordCommands(bool focusFirst = true)
    {
        // Captures `this`, which holds because the destructor empties g_handler before the fixture
        // is gone.
        g_handler = [this, focusFirst](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> INT_PTR {
            // TRUE asks the dialog manager to set the first focus; FALSE says that the procedure
            // has seen to it.
            if (msg == WM_INITDIALOG)
                return focusFirst;
            if (msg == WM_COMMAND)
                m_commands.push_back(Command{LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
            // The command is only noted and not reported as handled, so recording does not change
            // what the dialog does.
            return FALSE;
        };
    }

    HWND Modeless(const res::DialogTemplate& t, HWND owner, LPARAM param = 0)
    {
        HWND dialog = CreateDialogIndirectParamA(nullptr, &t, owner, TestDialogProc, param);
        EXPECT_NE(dialog, nullptr);
        // The templates are hidden by default, and the first focus is set when the dialog is
        // shown.
        ShowWindow(dialog, SW_SHOW);
        PumpDialog(dialog);
        return dialog;
    }

    // Input for the loop that takes it next: a modal loop, or PumpDialog.
    void PushKey(int vk, unsigned mods = 0)
    {
        backend::Event e;
        e.virtualKey = vk;
        e.mods = mods;
        // The modifiers are both in the event and in the backend's own state. The state is not
        // reset after the key, so it lasts until the next PushKey or PushClick.
        h.Backend().SetModifierState(mods);
        e.type = backend::EventType::KeyDown;
        h.Backend().Push(e);
        e.type = backend::EventType::KeyUp;
        h.Backend().Push(e);
    }
    void PushClick(HWND hwnd, int x, int y)
    {
        // Events are addressed to native windows, and the native window is found on the top-level
        // one, so a click on a control has to go through the window that holds it.
        user::Window* top = user::TopOf(user::FromHandle(hwnd));
        POINT p{x, y};
        ClientToScreen(hwnd, &p);
        backend::Event e;
        e.window = top->top->native;
        // From the control's client area to the screen, then back to the top-level window's
        // corner. A point at 153 on the screen in a window whose left edge is at 100 becomes 53.
        e.x = p.x - top->rect.left;
        e.y = p.y - top->rect.top;
        e.button = MouseButton::Left;
        // Clears an Alt or Shift that an earlier PushKey may have left, which would otherwise turn
        // this into a modified click.
        h.Backend().SetModifierState(0);
        e.type = backend::EventType::MouseDown;
        h.Backend().Push(e);
        e.type = backend::EventType::MouseUp;
        h.Backend().Push(e);
    }
    void PushText(const std::string& text)
    {
        backend::Event e;
        // Characters come as events of their own, apart from key presses; PushKey alone types
        // nothing into an edit.
        e.type = backend::EventType::Text;
        e.text = text;
        h.Backend().Push(e);
    }

    // A modeless dialog's message loop, as a program runs it.
    void PumpDialog(HWND dialog)
    {
        MSG msg;
        // The limit ends the loop if handling a message keeps producing another, so that such a
        // failure does not hang the test run.
        for (int i = 0; i < 100000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
            if (msg.message == WM_QUIT) {
                // WM_QUIT belongs to the outermost loop, so it is posted again before this one
                // gives up.
                PostQuitMessage(static_cast<int>(msg.wParam));
                return;
            }
            // When IsDialogMessageA answers TRUE it has already dealt with the message, and
            // dispatching it again would handle it twice.
            if (!IsDialogMessageA(dialog, &msg)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
    }
    void Press(HWND dialog, int vk, unsigned mods = 0)
    {
        PushKey(vk, mods);
        PumpDialog(dialog);
    }

    bool Commanded(int id) const
    {
        // Looks through everything recorded since m_commands was last cleared, not just at the
        // latest command.
        for (const Command& c : m_commands)
            if (c.id == id && c.code == BN_CLICKED)
                return true;
        return false;
    }

    std::vector<Command> m_commands;
};

// The button's kind is a number in the low style bits, so the rest is masked off before it is
// compared.
DWORD ButtonType(HWND button) { return static_cast<DWORD>(GetWindowLongPtrA(button, GWL_STYLE)) & BS_TYPEMASK; }

POINT OriginIn(HWND parent, HWND child)
{
    // Starts from the child's window rectangle, border included, as that is the corner a template
    // positions.
    RECT r;
    GetWindowRect(child, &r);
    POINT p{r.left, r.top};
    ScreenToClient(parent, &p);
    return p;
}

TEST_F(Dialogs, TemplateSizesFollowTheDialogFont)
{
    // The base units come from the template's font: 8 points at 96 dpi is 11 pixels high.
    HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE letters;
    // The average letter width is taken over the 52 letters of both cases, which is how a dialog
    // font's horizontal base unit is measured.
    GetTextExtentPoint32A(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters);
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    // A font must not be deleted while a device context still has it selected, so the old one goes
    // back first.
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    // The division is in whole numbers, and adding 26, half of 52, rounds to the nearest: a width
    // of 300 gives 326 / 52 = 6. The height is the font's own.
    const double baseX = (letters.cx + 26) / 52, baseY = tm.tmHeight;
    // Four horizontal units make one base width and eight vertical units one base height, rounded
    // to the nearest pixel: with a base of 7, 50 units are 87.5 and become 88.
    auto px = [](int units, double base, int per) { return static_cast<LONG>(std::lround(units * base / per)); };

    HWND owner = CreateTop(400, 300);
    auto t = Dialog({Item("Button", "OK", IDOK, kItem | WS_TABSTOP | BS_DEFPUSHBUTTON, 120, 70, 50, 14),
                     Item("Static", "&Name:", 10, kItem, 7, 9, 40, 8)},
                    kDialogStyle, 10, 20, 180, 90);
    HWND dialog = Modeless(t, owner);

    RECT size{0, 0, 180, 90};
    // Converts the rectangle in place, so from here on `size` is in pixels.
    ASSERT_TRUE(MapDialogRect(dialog, &size));
    EXPECT_EQ(size.right, px(180, baseX, 4));
    EXPECT_EQ(size.bottom, px(90, baseY, 8));
    RECT client;
    GetClientRect(dialog, &client);
    // The template's size is that of the client area; the caption and the frame come on top of it.
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);

    HWND ok = GetDlgItem(dialog, IDOK);
    POINT at = OriginIn(dialog, ok);
    EXPECT_EQ(at.x, px(120, baseX, 4));
    EXPECT_EQ(at.y, px(70, baseY, 8));
    GetClientRect(ok, &client);
    EXPECT_EQ(client.right, px(50, baseX, 4));
    EXPECT_EQ(client.bottom, px(14, baseY, 8));
    // Its position is from the owner's client area.
    POINT dialogAt = OriginIn(owner, dialog);
    EXPECT_EQ(dialogAt.x, px(10, baseX, 4));
    EXPECT_EQ(dialogAt.y, px(20, baseY, 8));

    // The window: its class, the frame style DS_MODALFRAME gives, the controls in template
    // order with the dialog's font.
    char name[16];
    GetClassNameA(dialog, name, sizeof name);
    EXPECT_STREQ(name, "#32770");
    EXPECT_TRUE(GetWindowLongPtrA(dialog, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
    EXPECT_EQ(GetWindow(dialog, GW_CHILD), ok);
    EXPECT_EQ(GetWindow(ok, GW_HWNDNEXT), GetDlgItem(dialog, 10));
    EXPECT_TRUE(GetWindowLongPtrA(ok, GWL_STYLE) & WS_CHILD);
    LRESULT dialogFont = SendMessageA(dialog, WM_GETFONT, 0, 0);
    EXPECT_NE(dialogFont, 0);
    EXPECT_EQ(SendMessageA(ok, WM_GETFONT, 0, 0), dialogFont);

    // Without DS_SETFONT the units are the system font's.
    auto plain = Dialog({}, kDialogStyle & ~static_cast<DWORD>(DS_SETFONT));
    HWND system = Modeless(plain, owner);
    // Four by eight units are exactly one base unit each way, so the mapped rectangle shows the
    // base units themselves.
    RECT unit{0, 0, 4, 8};
    MapDialogRect(system, &unit);
    LONG base = GetDialogBaseUnits();
    EXPECT_EQ(unit.right, LOWORD(base));
    EXPECT_EQ(unit.bottom, HIWORD(base));
    // No font was sent to this dialog, and 0 is how a window says that it uses the system font.
    EXPECT_EQ(SendMessageA(system, WM_GETFONT, 0, 0), 0);
}

TEST_F(Dialogs, InitDialogDecidesTheFirstFocus)
{
    HWND owner = CreateTop();
    for (bool focusFirst : {true, false}) {
        HWND initFocus = nullptr;
        LPARAM initParam = 0;
        // The captured locals belong to one round of the loop. The dialog is destroyed within the
        // same round, so the messages of its destruction still find them alive.
        g_handler = [&](HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) -> INT_PTR {
            if (msg != WM_INITDIALOG)
                return FALSE;
            initFocus = reinterpret_cast<HWND>(wParam);
            initParam = lParam;
            // In the second round the procedure puts the focus on control 2 itself and answers
            // FALSE. If the dialog manager ignored the answer, it would move the focus to control
            // 1.
            if (!focusFirst)
                SetFocus(GetDlgItem(dialog, 2));
            return focusFirst;
        };
        auto t = Dialog({Item("TestWindow", "", 1, kItem | WS_TABSTOP), Item("TestWindow", "", 2, kItem | WS_TABSTOP)},
                        kDialogStyle | WS_VISIBLE);
        HWND dialog = CreateDialogIndirectParamA(nullptr, &t, owner, TestDialogProc, 77);
        PumpDialog(dialog);
        // wParam names the control that would get the focus, and it is the first tab stop whatever
        // the procedure goes on to answer.
        EXPECT_EQ(initFocus, GetDlgItem(dialog, 1));
        EXPECT_EQ(initParam, 77);
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, focusFirst ? 1 : 2)) << "WM_INITDIALOG answered " << focusFirst;
        DestroyWindow(dialog);
    }
    // A dialog not shown yet leaves the keyboard where it is until it is shown.
    RecordCommands();
    auto hidden = Dialog({Item("TestWindow", "", 1, kItem | WS_TABSTOP)});
    HWND dialog = CreateDialogIndirectParamA(nullptr, &hidden, owner, TestDialogProc, 0);
    // Creating a hidden dialog must neither activate it nor move the focus into it; the first
    // control gets the keyboard only on ShowWindow.
    EXPECT_NE(GetActiveWindow(), dialog);
    EXPECT_FALSE(IsChild(dialog, GetFocus()));
    ShowWindow(dialog, SW_SHOW);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 1));
}

TEST_F(Dialogs, TabSkipsWhatCannotTakeTheFocusAndWraps)
{
    HWND owner = CreateTop();
    RecordCommands();
    // Only 1, 5 and 6 can be reached by Tab: 2 is disabled, 3 is not visible and 4 is no tab stop.
    auto t = Dialog({Item("TestWindow", "", 1, kItem | WS_TABSTOP),
                     Item("TestWindow", "", 2, kItem | WS_TABSTOP | WS_DISABLED),
                     Item("TestWindow", "", 3, WS_CHILD | WS_TABSTOP), Item("TestWindow", "", 4, kItem),
                     Item("Edit", "hello", 5, kItem | WS_TABSTOP | WS_BORDER),
                     Item("TestWindow", "", 6, kItem | WS_TABSTOP)});
    HWND dialog = Modeless(t, owner);
    HWND edit = GetDlgItem(dialog, 5);
    // Leaves the caret at 2 with nothing selected, so the selection found later must come from
    // tabbing in.
    SendMessageA(edit, EM_SETSEL, 2, 2);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 1));

    Press(dialog, VK_TAB);
    EXPECT_EQ(GetFocus(), edit);
    // The start is in the low word and the end in the high one: 0 to 5 is all of "hello".
    EXPECT_EQ(SendMessageA(edit, EM_GETSEL, 0, 0), MAKELRESULT(0, 5));  // the whole text is selected
    Press(dialog, VK_TAB);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 6));
    Press(dialog, VK_TAB);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 1));
    Press(dialog, VK_TAB, kModShift);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 6));
    Press(dialog, VK_TAB, kModShift);
    EXPECT_EQ(GetFocus(), edit);
    // With no control to start from, the search backwards begins at the end and finds the last tab
    // stop.
    EXPECT_EQ(GetNextDlgTabItem(dialog, nullptr, TRUE), GetDlgItem(dialog, 6));
}

TEST_F(Dialogs, ArrowsMoveWithinARadioGroupAndCheck)
{
    HWND owner = CreateTop();
    RecordCommands();
    DWORD radio = kItem | BS_AUTORADIOBUTTON;
    // A group runs from one WS_GROUP control up to the next, so 11 to 13 belong together and the
    // flag on OK closes the group.
    auto t = Dialog({Item("Button", "One", 11, radio | WS_GROUP | WS_TABSTOP), Item("Button", "Two", 12, radio),
                     Item("Button", "Three", 13, radio), Item("Button", "OK", IDOK, kItem | WS_GROUP | WS_TABSTOP)});
    HWND dialog = Modeless(t, owner);
    CheckRadioButton(dialog, 11, 13, 11);
    auto checked = [dialog](int id) { return SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED; };

    Press(dialog, VK_DOWN);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 12));
    EXPECT_TRUE(checked(12));
    EXPECT_FALSE(checked(11));
    ASSERT_FALSE(m_commands.empty());
    // Moving by arrow does more than take the focus: the auto radio button is checked and reports
    // a click, as if pressed with the mouse.
    EXPECT_EQ(m_commands.back().id, 12);
    EXPECT_EQ(m_commands.back().code, BN_CLICKED);
    Press(dialog, VK_RIGHT);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 13));
    Press(dialog, VK_DOWN);  // the group ends before OK: round to its start
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 11));
    EXPECT_TRUE(checked(11));
    EXPECT_FALSE(checked(13));
    // The same wrap in the other direction: before 11, the first of the group, comes 13.
    Press(dialog, VK_UP);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 13));
}

TEST_F(Dialogs, EnterPressesTheDefaultButtonAndTheLookFollowsTheFocus)
{
    HWND owner = CreateTop();
    RecordCommands();
    DWORD push = kItem | WS_TABSTOP;
    auto t = Dialog({Item("Edit", "", 5, push | WS_BORDER, 5, 5, 100, 12),
                     Item("Button", "OK", IDOK, push | BS_DEFPUSHBUTTON, 5, 80, 40, 14),
                     Item("Button", "Apply", 3, push, 50, 80, 40, 14),
                     Item("Button", "Cancel", IDCANCEL, push, 95, 80, 40, 14)});
    HWND dialog = Modeless(t, owner);
    HWND ok = GetDlgItem(dialog, IDOK), apply = GetDlgItem(dialog, 3), cancel = GetDlgItem(dialog, IDCANCEL);
    // With nothing recorded it gives a code of -1, which matches no click, so a missing command
    // fails the comparison instead of reading an empty vector.
    auto last = [this] { return m_commands.empty() ? Command{0, -1, nullptr} : m_commands.back(); };

    // The id is in the low word, and DC_HASDEFID in the high word says that there is one.
    EXPECT_EQ(SendMessageA(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
    // The focus is in the edit here, so Enter goes to the dialog's default button.
    Press(dialog, VK_RETURN);
    EXPECT_EQ(last().id, IDOK);
    EXPECT_EQ(last().code, BN_CLICKED);
    EXPECT_EQ(last().from, ok);

    // Changing the id also moves the look: the new button gets the default style and the old one
    // goes back to a plain push button.
    SendMessageA(dialog, DM_SETDEFID, 3, 0);
    EXPECT_EQ(ButtonType(apply), static_cast<DWORD>(BS_DEFPUSHBUTTON));
    EXPECT_EQ(ButtonType(ok), static_cast<DWORD>(BS_PUSHBUTTON));
    Press(dialog, VK_RETURN);
    EXPECT_EQ(last().id, 3);
    EnableWindow(apply, FALSE);
    // Emptied first, so that any command found afterwards can only come from this key press.
    m_commands.clear();
    Press(dialog, VK_RETURN);
    EXPECT_TRUE(m_commands.empty()) << "a disabled default button is not pressed";
    EnableWindow(apply, TRUE);
    SendMessageA(dialog, DM_SETDEFID, IDOK, 0);

    // Tabbing onto a push button makes it the default for as long as it has the focus.
    Press(dialog, VK_TAB);
    // The first Tab goes from the edit to OK and the second from OK to Apply.
    Press(dialog, VK_TAB);
    EXPECT_EQ(GetFocus(), apply);
    EXPECT_EQ(ButtonType(apply), static_cast<DWORD>(BS_DEFPUSHBUTTON));
    EXPECT_EQ(ButtonType(ok), static_cast<DWORD>(BS_PUSHBUTTON));
    Press(dialog, VK_TAB);
    EXPECT_EQ(ButtonType(cancel), static_cast<DWORD>(BS_DEFPUSHBUTTON));
    EXPECT_EQ(ButtonType(apply), static_cast<DWORD>(BS_PUSHBUTTON));
    Press(dialog, VK_RETURN);
    EXPECT_EQ(last().id, IDCANCEL);
    // Tabbing did not change the id set by DM_SETDEFID. The look returns to OK once the focus is
    // on something that is not a push button.
    Press(dialog, VK_TAB);  // back to the edit: OK is the default again
    EXPECT_EQ(ButtonType(ok), static_cast<DWORD>(BS_DEFPUSHBUTTON));
    EXPECT_EQ(ButtonType(cancel), static_cast<DWORD>(BS_PUSHBUTTON));
    // A click moves the look too.
    PushClick(apply, 3, 3);
    PumpDialog(dialog);
    EXPECT_EQ(GetFocus(), apply);
    EXPECT_EQ(ButtonType(apply), static_cast<DWORD>(BS_DEFPUSHBUTTON));
    EXPECT_EQ(ButtonType(ok), static_cast<DWORD>(BS_PUSHBUTTON));
}

TEST_F(Dialogs, MnemonicsMoveToOrPressTheirControl)
{
    HWND owner = CreateTop();
    RecordCommands();
    auto t = Dialog({Item("Static", "&Name:", 20, kItem), Item("Edit", "", 21, kItem | WS_TABSTOP | WS_BORDER),
                     Item("Button", "&Wrap", 22, kItem | WS_TABSTOP | BS_AUTOCHECKBOX),
                     Item("Button", "&Apply", 23, kItem | WS_TABSTOP),
                     Item("Button", "OK", IDOK, kItem | WS_TABSTOP | BS_DEFPUSHBUTTON)});
    HWND dialog = Modeless(t, owner);
    HWND edit = GetDlgItem(dialog, 21);
    // Starts away from the edit, so the mnemonic has to move the focus there.
    SetFocus(GetDlgItem(dialog, IDOK));

    Press(dialog, 'N', kModAlt);  // a label gives the focus to the control after it
    EXPECT_EQ(GetFocus(), edit);
    PushText("a");  // the edit wants characters: they are text, not mnemonics
    PumpDialog(dialog);
    // The letter typed is also the mnemonic of &Apply, so taking it for one would have pressed 23.
    EXPECT_FALSE(Commanded(23));
    char text[8];
    GetWindowTextA(edit, text, sizeof text);
    EXPECT_STREQ(text, "a");

    SetFocus(GetDlgItem(dialog, IDOK));
    PushText("w");  // a button does not want characters: a plain letter is a mnemonic
    PumpDialog(dialog);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 22));
    // For a check box the mnemonic is a press, not just a move of the focus. The small w also
    // matched the capital in "&Wrap".
    EXPECT_EQ(SendDlgItemMessageA(dialog, 22, BM_GETCHECK, 0, 0), BST_CHECKED);
    Press(dialog, 'A', kModAlt);
    EXPECT_TRUE(Commanded(23));
}

TEST_F(Dialogs, TheProcedureAnswersFirstThroughItsConvention)
{
    HWND owner = CreateTop();
    HBRUSH mine = GetSysColorBrush(COLOR_HIGHLIGHT);
    g_handler = [mine](HWND dialog, UINT msg, WPARAM, LPARAM) -> INT_PTR {
        switch (msg) {
        case DM_GETDEFID:
            // A dialog procedure's return value only says whether it handled the message; the real
            // answer goes into DWLP_MSGRESULT. The colour queries are the exception, where the
            // brush is returned directly.
            SetWindowLongPtrA(dialog, DWLP_MSGRESULT, MAKELONG(7, DC_HASDEFID));
            return TRUE;
        case WM_CTLCOLORBTN:
            return reinterpret_cast<INT_PTR>(mine);  // the brush itself is the answer
        case WM_COMMAND:
            return TRUE;  // handled, without ending anything
        default:
            return FALSE;
        }
    };
    auto t = Dialog({Item("Static", "Label", 1, kItem, 5, 5, 60, 10)});
    HWND dialog = Modeless(t, owner);
    // No control has the id 7, so the answer can only have come from the procedure.
    EXPECT_EQ(SendMessageA(dialog, DM_GETDEFID, 0, 0), MAKELONG(7, DC_HASDEFID));
    EXPECT_EQ(SendMessageA(dialog, WM_CTLCOLORBTN, 0, 0), reinterpret_cast<LRESULT>(mine));
    // The procedure answers FALSE to this query, so the default brush comes back.
    EXPECT_EQ(SendMessageA(dialog, WM_CTLCOLORSTATIC, 0, 0),
              reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE)));
    // The background and a static's are the face colour.
    std::uint32_t face = gdi::PixelFromColor(GetSysColor(COLOR_BTNFACE));
    RECT client;
    GetClientRect(dialog, &client);
    EXPECT_EQ(h.Pixel(dialog, client.right - 2, client.bottom - 2), face);
    EXPECT_EQ(h.Pixel(GetDlgItem(dialog, 1), 58, 1), face);
    // Neither OK, Cancel nor the close box end a dialog by themselves.
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    // WM_CLOSE turns into a Cancel command, which the procedure takes without calling EndDialog,
    // so the dialog stays.
    SendMessageA(dialog, WM_CLOSE, 0, 0);
    PumpDialog(dialog);
    EXPECT_TRUE(IsWindow(dialog));
}

// ---- the modal loop ----

TEST_F(Dialogs, EscapeAndTheCloseBoxGiveCancel)
{
    HWND owner = CreateTop();
    for (bool closeBox : {false, true}) {
        bool namedCancel = false;
        HWND dialog = nullptr;
        // The handler has to end the dialog itself; what it hands to EndDialog, the command's id,
        // is what the modal call returns.
        g_handler = [&](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) -> INT_PTR {
            if (msg == WM_INITDIALOG)
                dialog = hwnd;
            if (msg != WM_COMMAND)
                return FALSE;
            namedCancel = reinterpret_cast<HWND>(lParam) == GetDlgItem(hwnd, IDCANCEL);
            EndDialog(hwnd, LOWORD(wParam));
            return TRUE;
        };
        // Registered before the dialog is started, because the call that starts it returns only
        // after EndDialog. The callback runs when the modal loop has nothing left to do.
        h.WhenIdle([&] {
            if (closeBox)
                h.RequestClose(dialog);
            else
                PushKey(VK_ESCAPE);
        });
        auto t = Dialog({Item("Button", "OK", IDOK, kItem | WS_TABSTOP | BS_DEFPUSHBUTTON),
                         Item("Button", "Cancel", IDCANCEL, kItem | WS_TABSTOP)});
        EXPECT_EQ(DialogBoxIndirectParamA(nullptr, &t, owner, TestDialogProc, 0), IDCANCEL) << "close box " << closeBox;
        EXPECT_TRUE(namedCancel) << "the command names the Cancel button";
    }
    // A procedure that does not end the dialog on Cancel keeps it open.
    HWND dialog = nullptr;
    g_handler = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> INT_PTR {
        if (msg == WM_INITDIALOG)
            dialog = hwnd;
        return FALSE;
    };
    h.WhenIdle([&] { PushKey(VK_ESCAPE); });
    // Runs at the next idle moment, after the loop has dealt with Escape. The result 42 shows that
    // it was this call, and not the key, that ended the dialog.
    h.WhenIdle([&] {
        EXPECT_TRUE(IsWindowVisible(dialog));
        EndDialog(dialog, 42);
    });
    auto t = Dialog({});
    EXPECT_EQ(DialogBoxIndirectParamA(nullptr, &t, owner, TestDialogProc, 0), 42);
    EXPECT_FALSE(h.Hung());
}

TEST_F(Dialogs, TheOwnerWaitsDisabledWhileTheDialogRuns)
{
    HWND owner = CreateTop(400, 300);
    HWND dialog = nullptr;
    g_handler = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> INT_PTR {
        if (msg == WM_INITDIALOG)
            dialog = hwnd;
        return msg == WM_INITDIALOG;
    };
    int ticks = 0;
    SetTimer(owner, 1, 100, nullptr);
    // Counts the owner's timer messages; returning true keeps them from going any further.
    On(owner, WM_TIMER, [&ticks](HWND, UINT, WPARAM, LPARAM, LRESULT&) {
        ++ticks;
        return true;
    });
    ClearLog();
    h.WhenIdle([&] {
        EXPECT_FALSE(IsWindowEnabled(owner));
        EXPECT_EQ(GetActiveWindow(), dialog);
        // The native window is a modal dialog over the owner's, offering neither minimise nor
        // maximise, and has the keyboard.
        const backend::HeadlessBackend::NativeState* native = h.Native(dialog);
        EXPECT_TRUE(native->desc.dialog);
        EXPECT_EQ(native->desc.owner, h.NativeId(owner));
        EXPECT_FALSE(native->desc.minimizeBox || native->desc.maximizeBox);
        EXPECT_TRUE(native->modal);
        EXPECT_EQ(h.Backend().Focused(), h.NativeId(dialog));
        // Centred on the owner: the template gives no position.
        RECT o, d;
        GetWindowRect(owner, &o);
        GetWindowRect(dialog, &d);
        EXPECT_NEAR((d.left + d.right) / 2, (o.left + o.right) / 2, 1);
        EXPECT_NEAR((d.top + d.bottom) / 2, (o.top + o.bottom) / 2, 1);
        // The owner is disabled, so this click must not reach it. The log is looked through for it
        // once the dialog has ended.
        h.Click(owner, 5, 5);
        h.Backend().Time().Advance(100);
    });
    // Each step of 100 lets the timer expire once. They are in idle callbacks of their own so that
    // each WM_TIMER is handled before the next expiry, since uncollected ones are merged into one;
    // with the step above that makes 3.
    h.WhenIdle([&] { h.Backend().Time().Advance(100); });
    h.WhenIdle([&] { h.Backend().Time().Advance(100); });
    h.WhenIdle([&] { EndDialog(dialog, 5); });
    auto t = Dialog({Item("Button", "OK", IDOK, kItem | WS_TABSTOP)});
    EXPECT_EQ(DialogBoxIndirectParamA(nullptr, &t, owner, TestDialogProc, 0), 5);
    EXPECT_EQ(ticks, 3) << "timers keep firing in the modal loop";
    std::vector<HWND> clicked;
    for (const Received& r : Log(WM_LBUTTONDOWN))
        clicked.push_back(r.hwnd);
    EXPECT_TRUE(clicked.empty());
    // The owner is told each time the modal loop runs out of messages, with the dialog named in
    // lParam.
    auto idle = Log(WM_ENTERIDLE);
    ASSERT_FALSE(idle.empty());
    EXPECT_EQ(idle[0].wParam, static_cast<WPARAM>(MSGF_DIALOGBOX));
    EXPECT_EQ(reinterpret_cast<HWND>(idle[0].lParam), dialog);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(h.Backend().Focused(), h.NativeId(owner)) << "the keyboard goes back with the activation";
    const backend::HeadlessBackend::NativeState* ownerNative = h.Native(owner);
    EXPECT_FALSE(ownerNative->desc.dialog);
    EXPECT_TRUE(ownerNative->desc.minimizeBox && ownerNative->desc.maximizeBox);
    EXPECT_FALSE(h.Hung());
}

TEST_F(Dialogs, QuitEndsTheModalLoopAndIsPostedAgain)
{
    HWND owner = CreateTop();
    h.WhenIdle([] { PostQuitMessage(3); });
    auto t = Dialog({});
    // EndDialog was not called, so there is no result to give and the call returns 0.
    EXPECT_EQ(DialogBoxIndirectParamA(nullptr, &t, owner, TestDialogProc, 0), 0);
    EXPECT_TRUE(IsWindowEnabled(owner));
    MSG msg;
    // The modal loop took WM_QUIT off the queue to end itself. Unless it posts the message again,
    // the program's main loop does not learn that it should stop.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(Dialogs, AnInnerLoopCanHandInputToTheWaitingDialog)
{
    HWND owner = CreateTop();
    g_handler = [](HWND dialog, UINT msg, WPARAM wParam, LPARAM) -> INT_PTR {
        if (msg == WM_COMMAND && LOWORD(wParam) == IDOK)
            EndDialog(dialog, IDOK);
        return msg == WM_INITDIALOG;
    };
    // This callback runs inside the modal loop and has a loop of its own, which takes the key
    // before the dialog's loop can see it. RouteToModalDialog gives the message to the waiting
    // dialog and answers true when it is dealt with; the rest is dispatched as usual.
    h.WhenIdle([this] {
        PushKey(VK_RETURN);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            if (!user::RouteToModalDialog(msg)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
    });
    // There is no button at all, so Enter in the edit arrives as a plain IDOK command.
    auto t = Dialog({Item("Edit", "", 5, kItem | WS_TABSTOP | WS_BORDER)});
    EXPECT_EQ(DialogBoxIndirectParamA(nullptr, &t, owner, TestDialogProc, 0), IDOK);
    // With the modal call over, the same function has to refuse a message so that the caller's
    // loop dispatches it.
    MSG msg{};
    msg.hwnd = owner;
    msg.message = WM_NULL;
    EXPECT_FALSE(user::RouteToModalDialog(msg)) << "no dialog is waiting";
    EXPECT_FALSE(h.Hung());
}

TEST_F(Dialogs, ResourceTemplatesAreFoundInTheirModule)
{
    res::Module module;
    res::MenuItem item;
    item.text = "&File";
    item.flags = res::kMenuPopup;
    res::MenuItem exit;
    exit.text = "E&xit";
    exit.id = 100;
    item.items.push_back(exit);
    res::MenuTemplate menu;
    menu.items.push_back(item);
    module.menus.push_back({res::ResourceId(7), res::kLanguageEnglishUS, menu});
    auto t = Dialog({Item("Button", "OK", IDOK, kItem | WS_TABSTOP)});
    // The menu is named only by its number, which is looked up in the module the dialog comes
    // from.
    t.menu = res::ResourceId(7);
    module.dialogs.push_back({res::ResourceId(100), res::kLanguageEnglishUS, t});
    // The module is moved away here and not used again; `t` was copied into it, so its sizes can
    // still be read below.
    HINSTANCE instance = res::RegisterModule(std::move(module));

    HWND owner = CreateTop();
    HMENU dialogMenu = nullptr;
    RECT client{}, expected{0, 0, t.cx, t.cy};
    g_handler = [&](HWND dialog, UINT msg, WPARAM, LPARAM lParam) -> INT_PTR {
        if (msg != WM_INITDIALOG)
            return FALSE;
        dialogMenu = GetMenu(dialog);
        GetClientRect(dialog, &client);
        // The mapping needs the dialog's own font, so it is done while the window exists.
        MapDialogRect(dialog, &expected);
        // Ends the dialog during WM_INITDIALOG, before its loop has any input to handle. The 9
        // given at creation travels through lParam and comes back as the result.
        EndDialog(dialog, lParam);
        return TRUE;
    };
    EXPECT_EQ(DialogBoxParamA(instance, MAKEINTRESOURCE(100), owner, TestDialogProc, 9), 9);
    EXPECT_NE(dialogMenu, nullptr);
    EXPECT_EQ(client.right, expected.right);
    EXPECT_EQ(client.bottom, expected.bottom);  // the menu bar comes on top of the template's size
    // No dialog has the number 101. The call fails with -1, and the owner must not be left
    // disabled by it.
    EXPECT_EQ(DialogBoxParamA(instance, MAKEINTRESOURCE(101), owner, TestDialogProc, 0), -1);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

}  // namespace
