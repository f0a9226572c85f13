// The combo box: its messages' answers, the drop-down list as a pop-up of its own, the
// notifications in order for the mouse and the keyboard, and the closed face's pixels.
#include <string>
#include <vector>

#include "test_windows.h"

using namespace wintest;

namespace {

// Given to the control as its child id, it comes back in the low word of each WM_COMMAND, which is
// how TakeNotes tells this control's notifications from others.
constexpr int kId = 7;
constexpr int kLeft = 10, kTopEdge = 10, kWidth = 120;

// A COLORREF keeps red in its lowest byte, while h.Pixel answers with red in the highest, so the
// two ends are swapped: RGB(1, 2, 3) is 0x030201 and becomes 0x010203.
std::uint32_t Shown(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// The helpers ask the control itself through messages, so they hold no state besides `m_top`.
// Notifications are read from the fixture's message log, which a test has to empty with TakeNotes
// before the step it wants to check.
class ComboBoxes : public WindowTest {
protected:
    // A combo box of `type` `kWidth` wide at (10, 10) in a 300 by 240 window, `height` high with its list.
    HWND Combo(DWORD style = 0, int height = 120, DWORD type = CBS_DROPDOWNLIST)
    {
        // Each call makes a new parent and overwrites `m_top`, so a test that calls this in a loop
        // destroys the old parent before the next round.
        m_top = CreateTop(300, 240);
        HWND cb = CreateWindowExA(0, "ComboBox", nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP | type | style,
                                  kLeft, kTopEdge, kWidth, height, m_top,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kId)), nullptr, nullptr);
        h.Pump();
        return cb;
    }

    static void Add(HWND cb, std::initializer_list<const char*> items)
    {
        for (const char* s : items)
            SendMessageA(cb, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    }

    static LRESULT Send(HWND cb, UINT msg, WPARAM wParam, const char* text)
    {
        return SendMessageA(cb, msg, wParam, reinterpret_cast<LPARAM>(text));
    }

    static int Chosen(HWND cb) { return static_cast<int>(SendMessageA(cb, CB_GETCURSEL, 0, 0)); }
    static bool Dropped(HWND cb) { return SendMessageA(cb, CB_GETDROPPEDSTATE, 0, 0) != FALSE; }

    static COMBOBOXINFO Info(HWND cb)
    {
        // The answer is a snapshot: the button's pressed state changes with the mouse, so tests
        // that check it ask again rather than keep an old copy.
        COMBOBOXINFO info;
        SendMessageA(cb, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info));
        return info;
    }

    static std::string Face(HWND cb)
    {
        char text[64] = {};
        GetWindowTextA(cb, text, sizeof text);
        return text;
    }

    // The combo box's notification codes to its parent, in order, and forgets them.
    std::vector<int> TakeNotes()
    {
        // The code is the high word of wParam. The cast to short keeps its sign, so that a
        // negative code such as CBN_ERRSPACE, stored as 0xFFFF, reads as -1.
        std::vector<int> out;
        for (const Received& r : Log(WM_COMMAND))
            if (LOWORD(r.wParam) == kId)
                out.push_back(static_cast<short>(HIWORD(r.wParam)));
        // This empties the whole log, not just the WM_COMMAND entries, so anything else a test
        // wants from it must be read first.
        ClearLog();
        return out;
    }

    // A point in the middle of item `row` of the open list, in the list's client coordinates.
    static POINT ItemPoint(HWND cb, int row)
    {
        // The rectangle is asked of the list window and is relative to it, so the point must go to
        // mouse calls on the list, not on the combo box.
        RECT r{};
        SendMessageA(Info(cb).hwndList, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    void ClickFace(HWND cb)
    {
        // The same click opens a closed list and cancels an open one; callers have to know which
        // state they are in.
        RECT button = Info(cb).rcButton;
        h.Click(cb, (button.left + button.right) / 2, (button.top + button.bottom) / 2);
    }

    HWND m_top = nullptr;
};

using Codes = std::vector<int>;

TEST_F(ComboBoxes, MessagesAnswerAsThePlatformsDo)
{
    HWND cb = Combo();
    // CB_GETLBTEXT takes no size, so the buffer must have room for the item and its terminating
    // null. One row below fills it, and it is checked after the table.
    char buffer[32] = {};
    struct Case {
        const char* what;
        LRESULT got;
        LRESULT expected;
    };
    // The messages are sent while the table is built, in the order written, so each row depends on
    // those before it. After the first inserts the items are pear, fig, apple, kiwi. Choosing 2
    // takes apple; "date" put in at 0 moves the choice to 3, and deleting it brings the choice
    // back to 2. Moving or adding a row changes the answers below it.
    const Case cases[] = {
        {"add", Send(cb, CB_ADDSTRING, 0, "pear"), 0},
        {"add at the end", Send(cb, CB_ADDSTRING, 0, "apple"), 1},
        {"insert", Send(cb, CB_INSERTSTRING, 1, "fig"), 1},
        {"insert at -1 appends", Send(cb, CB_INSERTSTRING, static_cast<WPARAM>(-1), "kiwi"), 3},
        {"insert past the end", Send(cb, CB_INSERTSTRING, 9, "plum"), CB_ERR},
        {"count", SendMessageA(cb, CB_GETCOUNT, 0, 0), 4},
        {"nothing chosen", SendMessageA(cb, CB_GETCURSEL, 0, 0), CB_ERR},
        {"text length", SendMessageA(cb, CB_GETLBTEXTLEN, 2, 0), 5},
        {"text", SendMessageA(cb, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(buffer)), 5},
        {"text of none", SendMessageA(cb, CB_GETLBTEXTLEN, 4, 0), CB_ERR},
        {"prefix, case aside", Send(cb, CB_FINDSTRING, static_cast<WPARAM>(-1), "AP"), 2},
        {"prefix goes round", Send(cb, CB_FINDSTRING, 3, "p"), 0},
        {"whole text only", Send(cb, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), "ap"), CB_ERR},
        {"whole text", Send(cb, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), "KIWI"), 3},
        {"set data", SendMessageA(cb, CB_SETITEMDATA, 1, 42), CB_OKAY},
        {"get data", SendMessageA(cb, CB_GETITEMDATA, 1, 0), 42},
        {"choose", SendMessageA(cb, CB_SETCURSEL, 2, 0), 2},
        {"chosen", SendMessageA(cb, CB_GETCURSEL, 0, 0), 2},
        {"the face's text length", SendMessageA(cb, WM_GETTEXTLENGTH, 0, 0), 5},
        {"insert before the choice", Send(cb, CB_INSERTSTRING, 0, "date"), 0},
        {"the choice follows its item", SendMessageA(cb, CB_GETCURSEL, 0, 0), 3},
        {"delete gives the count left", SendMessageA(cb, CB_DELETESTRING, 0, 0), 4},
        {"delete of none", SendMessageA(cb, CB_DELETESTRING, 9, 0), CB_ERR},
        {"select by prefix", Send(cb, CB_SELECTSTRING, static_cast<WPARAM>(-1), "ki"), 3},
        {"no prefix keeps the choice", Send(cb, CB_SELECTSTRING, static_cast<WPARAM>(-1), "zz"), CB_ERR},
        {"still chosen", SendMessageA(cb, CB_GETCURSEL, 0, 0), 3},
        {"choosing past the end clears", SendMessageA(cb, CB_SETCURSEL, 9, 0), CB_ERR},
        {"cleared", SendMessageA(cb, CB_GETCURSEL, 0, 0), CB_ERR},
        {"no text without a choice", SendMessageA(cb, WM_GETTEXTLENGTH, 0, 0), 0},
        {"the face's text picks the whole item", Send(cb, WM_SETTEXT, 0, "FIG"), TRUE},
        {"picked", SendMessageA(cb, CB_GETCURSEL, 0, 0), 1},
        {"the face's text of no item", Send(cb, WM_SETTEXT, 0, "fi"), CB_ERR},
        {"closed", SendMessageA(cb, CB_GETDROPPEDSTATE, 0, 0), FALSE},
        {"dropped width is the face's at least", SendMessageA(cb, CB_SETDROPPEDWIDTH, 50, 0), kWidth},
        {"a wider drop-down", SendMessageA(cb, CB_SETDROPPEDWIDTH, 200, 0), 200},
        {"the width kept", SendMessageA(cb, CB_GETDROPPEDWIDTH, 0, 0), 200},
        {"no edit field to limit", SendMessageA(cb, CB_LIMITTEXT, 5, 0), TRUE},
        {"no edit selection", SendMessageA(cb, CB_GETEDITSEL, 0, 0), CB_ERR},
        {"empty", SendMessageA(cb, CB_RESETCONTENT, 0, 0), CB_OKAY},
        {"count when empty", SendMessageA(cb, CB_GETCOUNT, 0, 0), 0},
        {"no choice when empty", SendMessageA(cb, CB_GETCURSEL, 0, 0), CB_ERR},
    };
    // By now everything has been sent; this only compares the stored answers, so a failure in one
    // row does not stop the others from being reported.
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
    EXPECT_STREQ(buffer, "apple");
    EXPECT_TRUE(TakeNotes().empty());  // nothing of this was the user's doing
}

TEST_F(ComboBoxes, SortedItemsGoInByTextAndTheWindowTextIsTheChoice)
{
    HWND cb = Combo(CBS_SORT | CBS_HASSTRINGS);
    Add(cb, {"cherry", "Banana", "apple"});
    // The list stands as apple, Banana, cherry, so the new item goes in between the last two, at
    // 2.
    EXPECT_EQ(Send(cb, CB_ADDSTRING, 0, "blueberry"), 2);
    SendMessageA(cb, CB_SETCURSEL, 2, 0);
    EXPECT_EQ(Face(cb), "blueberry");
    char small[5];
    // Five bytes hold four characters and the null; the answer counts the characters copied,
    // without the null.
    EXPECT_EQ(SendMessageA(cb, WM_GETTEXT, sizeof small, reinterpret_cast<LPARAM>(small)), 4);
    EXPECT_STREQ(small, "blue");
    // Position 0 shows that case is set aside when sorting: by byte values "Banana" would stand
    // first and this item would go in at 1.
    EXPECT_EQ(Send(cb, CB_ADDSTRING, 0, "aardvark"), 0);
    EXPECT_EQ(Face(cb), "blueberry");  // the choice moved along with its item
}

TEST_F(ComboBoxes, TheDropDownIsAPopUpUnderTheFaceThatTheMouseChoosesFrom)
{
    HWND cb = Combo();
    Add(cb, {"one", "two", "three"});
    SendMessageA(cb, CB_SETCURSEL, 0, 0);
    // The list window exists from the start and is merely hidden while closed, so this handle
    // stays good through every opening below.
    HWND list = Info(cb).hwndList;
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(IsWindowVisible(list));

    ClickFace(cb);
    // The first click also brings the focus, which is told before the list opens. Later openings
    // lack CBN_SETFOCUS because the combo box has the focus already.
    EXPECT_EQ(TakeNotes(), (Codes{CBN_SETFOCUS, CBN_DROPDOWN}));
    EXPECT_TRUE(Dropped(cb));
    EXPECT_TRUE(IsWindowVisible(list));
    EXPECT_EQ(GetWindowLongA(list, GWL_STYLE) & (WS_POPUP | WS_CHILD), WS_POPUP);
    EXPECT_EQ(GetFocus(), cb);  // the list never takes the focus
    RECT face, drop;
    GetWindowRect(cb, &face);
    GetWindowRect(list, &drop);
    EXPECT_EQ(drop.left, face.left);
    EXPECT_EQ(drop.top, face.bottom);
    EXPECT_EQ(drop.right, face.right);
    // The height follows the items, not the 120 given at creation: with items 16 high, three of
    // them would make 3 * 16 + 2 = 50.
    EXPECT_EQ(drop.bottom - drop.top, 3 * SendMessageA(cb, CB_GETITEMHEIGHT, 0, 0) + 2);  // as high as its items

    // Hovering moves the highlight only; a click on an item chooses it and closes.
    POINT third = ItemPoint(cb, 2);
    h.MouseMove(list, third.x, third.y);
    // The list's own selection is the highlight, while CB_GETCURSEL is the choice. They may differ
    // while the list is open, here 2 against 0, until the highlight is accepted or dropped.
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(Chosen(cb), 0);
    EXPECT_TRUE(TakeNotes().empty());
    h.Click(list, third.x, third.y);
    // The change is told last, after the list has closed. Opening and accepting the item already
    // chosen would leave out CBN_SELCHANGE.
    EXPECT_EQ(TakeNotes(), (Codes{CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
    EXPECT_FALSE(Dropped(cb));
    EXPECT_FALSE(IsWindowVisible(list));
    EXPECT_EQ(Face(cb), "three");

    // A click outside cancels, as does a second click on the face; the choice stays.
    ClickFace(cb);
    h.Advance(1000);
    POINT first = ItemPoint(cb, 0);
    h.MouseMove(list, first.x, first.y);
    // The face and its list reach from x = 10 to 130, so x = 250 is outside both. The highlight
    // had moved to item 0, yet the choice must stay at 2.
    h.Click(m_top, 250, 200);
    EXPECT_EQ(TakeNotes(), (Codes{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
    EXPECT_EQ(Chosen(cb), 2);
    ClickFace(cb);
    // Two clicks on one spot in quick succession would count as a double click; a second on the
    // test's clock keeps them two single ones.
    h.Advance(1000);
    ClickFace(cb);
    EXPECT_EQ(TakeNotes(), (Codes{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
    EXPECT_FALSE(Dropped(cb));

    // Pressing on the face, dragging into the list and letting go there chooses too.
    h.Advance(1000);
    RECT button = Info(cb).rcButton;
    // The list opens on the press, not on the release, so the item's position can be asked for
    // while the button is still down.
    h.MouseDown(cb, button.left + 2, button.top + 2);
    EXPECT_NE(Info(cb).stateButton & STATE_SYSTEM_PRESSED, 0u);
    POINT second = ItemPoint(cb, 1);
    h.MouseMove(list, second.x, second.y);
    // The list saw no press of its own; letting go over an item is enough to choose it.
    h.MouseUp(list, second.x, second.y);
    EXPECT_EQ(TakeNotes(), (Codes{CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
    EXPECT_EQ(Face(cb), "two");
}

TEST_F(ComboBoxes, KeysStepWhileClosedAndChooseOrCancelWhileOpen)
{
    HWND cb = Combo();
    Add(cb, {"alpha", "beta", "gamma", "delta"});
    SetFocus(cb);
    h.Pump();
    // Drops the CBN_SETFOCUS just caused, which would otherwise be counted with the first key.
    TakeNotes();
    struct Step {
        int key;
        unsigned mods;
        Codes notes;
        int chosen;
        bool dropped;
    };
    // Each step starts from the state the one before left. While open, two downs take the
    // highlight from 0 to 2, and Enter makes that the choice. After Alt+Down, Up moves the
    // highlight to 1 and Escape drops it; the next F4 pair then accepts 2 with no change told,
    // which shows that the highlight starts again at the choice each time the list opens.
    const Step steps[] = {
        {VK_DOWN, 0, {CBN_SELCHANGE}, 0, false},  // nothing chosen: the first
        {VK_DOWN, 0, {CBN_SELCHANGE}, 1, false},
        {VK_END, 0, {CBN_SELCHANGE}, 3, false},
        {VK_DOWN, 0, {}, 3, false},  // at the end already: nothing to tell
        {VK_HOME, 0, {CBN_SELCHANGE}, 0, false},
        {VK_F4, 0, {CBN_DROPDOWN}, 0, true},
        {VK_DOWN, 0, {}, 0, true},  // the highlight moves, the choice waits
        {VK_DOWN, 0, {}, 0, true},
        {VK_RETURN, 0, {CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}, 2, false},
        {VK_DOWN, backend::kModAlt, {CBN_DROPDOWN}, 2, true},
        {VK_UP, 0, {}, 2, true},
        {VK_ESCAPE, 0, {CBN_SELENDCANCEL, CBN_CLOSEUP}, 2, false},
        {VK_F4, 0, {CBN_DROPDOWN}, 2, true},
        {VK_F4, 0, {CBN_SELENDOK, CBN_CLOSEUP}, 2, false},  // accepted, unchanged
    };
    for (const Step& s : steps) {
        h.Key(s.key, s.mods);
        EXPECT_EQ(TakeNotes(), s.notes) << s.key;
        EXPECT_EQ(Chosen(cb), s.chosen) << s.key;
        EXPECT_EQ(Dropped(cb), s.dropped) << s.key;
    }
    // A typed letter chooses the next item starting with it, going round.
    h.Type("d");
    EXPECT_EQ(Face(cb), "delta");
    EXPECT_EQ(TakeNotes(), Codes{CBN_SELCHANGE});
    h.Type("A");
    EXPECT_EQ(Face(cb), "alpha");
    EXPECT_EQ(TakeNotes(), Codes{CBN_SELCHANGE});
    h.Type("x");
    EXPECT_EQ(Face(cb), "alpha");
    EXPECT_TRUE(TakeNotes().empty());
    // Losing the focus while open cancels before the focus is told.
    h.Key(VK_F4);
    TakeNotes();
    // SetFocus sends its messages before it returns, so the notes can be read without pumping.
    SetFocus(m_top);
    EXPECT_EQ(TakeNotes(), (Codes{CBN_SELENDCANCEL, CBN_CLOSEUP, CBN_KILLFOCUS}));
    EXPECT_FALSE(Dropped(cb));
}

TEST_F(ComboBoxes, TheProgramOpensAndClosesTheListAndTheOtherStylesBehaveAlike)
{
    // All three styles are held to the same answers, CBS_SIMPLE included: its list opens and
    // closes like the others.
    for (DWORD style : {DWORD{CBS_DROPDOWNLIST}, DWORD{CBS_DROPDOWN}, DWORD{CBS_SIMPLE}}) {
        HWND cb = Combo(0, 120, style);
        Add(cb, {"one", "two"});
        TakeNotes();
        EXPECT_EQ(SendMessageA(cb, CB_SHOWDROPDOWN, TRUE, 0), TRUE);
        EXPECT_TRUE(Dropped(cb)) << style;
        EXPECT_EQ(TakeNotes(), Codes{CBN_DROPDOWN}) << style;
        // Closing by message counts as a cancel, not as accepting the highlight.
        SendMessageA(cb, CB_SHOWDROPDOWN, FALSE, 0);
        EXPECT_FALSE(Dropped(cb)) << style;
        EXPECT_EQ(TakeNotes(), (Codes{CBN_SELENDCANCEL, CBN_CLOSEUP})) << style;
        ClickFace(cb);
        h.Click(Info(cb).hwndList, ItemPoint(cb, 1).x, ItemPoint(cb, 1).y);
        EXPECT_EQ(Face(cb), "two") << style;
        // The combo box goes with its parent. The time that passes next keeps the following
        // round's click, at the same place, from pairing with this one.
        DestroyWindow(m_top);
        h.Advance(1000);
    }
}

TEST_F(ComboBoxes, EnterAndEscapeCloseTheListInADialogRatherThanTheDialog)
{
    // Combo is not used here because the control's parent has to be the dialog.
    m_top = CreateTop(300, 240);
    HWND dialog = CreateWindowExA(0, WC_DIALOG, "Dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, 20, 20, 240, 160, m_top,
                                  nullptr, nullptr, nullptr);
    HWND cb = CreateWindowExA(0, "ComboBox", nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 10, 10,
                              kWidth, 100, dialog, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kId)), nullptr,
                              nullptr);
    Add(cb, {"a", "b", "c"});
    SendMessageA(cb, CB_SETCURSEL, 0, 0);
    SetFocus(cb);
    h.Pump();
    // The dialog manager hands them on to an open list: Enter accepts what the arrow moved to.
    for (int key : {VK_RETURN, VK_ESCAPE}) {
        // In the first round Down moves the highlight from 0 to 1 and Enter chooses it. In the
        // second it moves from 1 to 2 and Escape drops that, so both rounds end with 1 chosen.
        h.Key(VK_F4);
        ASSERT_TRUE(Dropped(cb));
        MSG down{cb, WM_KEYDOWN, VK_DOWN, 0};
        EXPECT_TRUE(IsDialogMessageA(dialog, &down));
        MSG msg{cb, WM_KEYDOWN, static_cast<WPARAM>(key), 0};
        // With this message the dialog manager asks a control about one particular key;
        // DLGC_WANTMESSAGE claims it, so that Enter does not press the default button and Escape
        // does not cancel the dialog.
        EXPECT_NE(SendMessageA(cb, WM_GETDLGCODE, static_cast<WPARAM>(key), reinterpret_cast<LPARAM>(&msg)) &
                      DLGC_WANTMESSAGE,
                  0) << key;
        EXPECT_TRUE(IsDialogMessageA(dialog, &msg));
        EXPECT_FALSE(Dropped(cb)) << key;
        EXPECT_EQ(Chosen(cb), 1) << key;  // chosen by Enter, kept by Escape
    }
    // With the list closed the control must not claim Enter, or the dialog's default button could
    // not be reached from it.
    MSG closed{cb, WM_KEYDOWN, VK_RETURN, 0};
    EXPECT_EQ(SendMessageA(cb, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&closed)) & DLGC_WANTMESSAGE, 0);
    DestroyWindow(dialog);
}

TEST_F(ComboBoxes, TheClosedFaceShowsTheChoiceOverTheParentsBrushWithItsButton)
{
    HWND cb = Combo();
    // The handler gives out this same brush at each colour query, so it may be deleted only after
    // the last repaint the test looks at.
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    On(m_top, WM_CTLCOLOREDIT, [green](HWND, UINT, WPARAM, LPARAM, LRESULT& r) {
        r = reinterpret_cast<LRESULT>(green);
        return true;
    });
    Add(cb, {"WWWW"});
    SendMessageA(cb, CB_SETCURSEL, 0, 0);
    h.Pump();
    COMBOBOXINFO info = Info(cb);
    RECT client;
    GetClientRect(cb, &client);
    // Item -1 stands for the face rather than a list item. A face item 16 high would make the
    // client area 22 high, whatever height was given for the list.
    EXPECT_EQ(client.bottom, SendMessageA(cb, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0) + 6);  // the face only
    EXPECT_EQ(h.Pixel(cb, 0, 0), Shown(GetSysColor(COLOR_BTNSHADOW)));  // the sunken edge
    // This point is at the right end of the field, clear of the text at the left, so it shows the
    // background: the parent's green brush.
    EXPECT_EQ(h.Pixel(cb, info.rcItem.right - 2, info.rcItem.top + 2), 0x00FF00u);
    EXPECT_EQ(h.Pixel(cb, info.rcButton.left + 2, info.rcButton.top + 2), Shown(GetSysColor(COLOR_BTNFACE)));
    // Looks for one pixel of exactly this colour in the 40 leftmost columns, where the text
    // begins; blended edge pixels do not count.
    auto fieldHas = [&](std::uint32_t color) {
        for (int x = info.rcItem.left; x < info.rcItem.left + 40; ++x)
            for (int y = info.rcItem.top; y < info.rcItem.bottom; ++y)
                if (h.Pixel(cb, x, y) == color)
                    return true;
        return false;
    };
    EXPECT_TRUE(fieldHas(Shown(GetSysColor(COLOR_WINDOWTEXT))));
    // With the focus the field stands in the highlight colours.
    SetFocus(cb);
    h.Pump();
    EXPECT_EQ(h.Pixel(cb, info.rcItem.right - 3, info.rcItem.top + 3), Shown(GetSysColor(COLOR_HIGHLIGHT)));
    EXPECT_TRUE(fieldHas(Shown(GetSysColor(COLOR_HIGHLIGHTTEXT))));
    DeleteObject(green);
}

TEST_F(ComboBoxes, AParentThatDestroysTheComboBoxInANotificationIsSafe)
{
    // Each round destroys the control at a different notification of one open-and-accept sequence,
    // so every place where the control carries on after telling its parent is tried.
    for (int code : {CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}) {
        HWND cb = Combo();
        Add(cb, {"a", "b"});
        // The lParam of WM_COMMAND is the control's handle. Returning false leaves the message to
        // its usual handling.
        On(m_top, WM_COMMAND, [code](HWND, UINT, WPARAM wp, LPARAM lp, LRESULT&) {
            if (HIWORD(wp) == code)
                DestroyWindow(reinterpret_cast<HWND>(lp));
            return false;
        });
        SetFocus(cb);
        h.Key(VK_F4);
        // With CBN_DROPDOWN the control is gone already. For the other codes Down highlights the
        // first item and Enter accepts it; as nothing was chosen before, CBN_SELCHANGE is sent
        // too.
        if (IsWindow(cb)) {
            h.Key(VK_DOWN);
            h.Key(VK_RETURN);
        }
        h.Pump();
        EXPECT_FALSE(IsWindow(cb)) << code;
        // A list destroyed while open must not leave the mouse captured, or later input would go
        // to a window that is gone.
        EXPECT_EQ(GetCapture(), nullptr) << code;
        DestroyWindow(m_top);
        // The handlers are kept outside the windows; left in place, this round's could still act
        // on its own code in the next.
        s_handlers.clear();
    }
}

TEST_F(ComboBoxes, AParentThatDestroysTheComboBoxInItsColourQueryIsSafe)
{
    HWND cb = Combo();
    Add(cb, {"a", "b"});
    // WM_CTLCOLOREDIT arrives in the middle of painting, with the control's handle in lParam, so
    // the control's paint code resumes after its own window is destroyed.
    On(m_top, WM_CTLCOLOREDIT, [](HWND, UINT, WPARAM, LPARAM lp, LRESULT&) {
        DestroyWindow(reinterpret_cast<HWND>(lp));
        return false;
    });
    // Combo has already pumped once, before the handler was set; this asks for a new paint, and
    // with it a new colour query.
    InvalidateRect(cb, nullptr, FALSE);
    h.Pump();
    EXPECT_FALSE(IsWindow(cb));
}

}  // namespace
