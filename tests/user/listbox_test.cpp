// The list box: its items, sorting and finding, the selection by mouse and keyboard, the
// notifications, scrolling with its window scroll bar, drawing, and a list of 50,000 items.
#include <algorithm>
#include <cstdio>
#include <string>

#include "test_windows.h"

using namespace wintest;

namespace {

// A real list box in a parent window is driven by LB_* messages and by simulated mouse and keys,
// and checked through its replies, the WM_COMMAND notifications its parent logs, its scroll
// position and the pixels it draws. Most tests get their list from the fixture, whose fixed
// geometry of 16-pixel rows, ten of them visible, lets positions be worked out by hand. Mouse
// input goes in through the parent's coordinates, while pixels and item rectangles are in the
// list's own. The log is cleared after filling and before user actions, so that the notifications
// counted belong to the action under test.
constexpr int kId = 5;
// The row height is set explicitly, so the sums in the tests do not depend on the font.
constexpr int kRow = 16;

// A COLORREF keeps red in its lowest byte, while the harness reports pixels as 0xRRGGBB. The bytes
// are swapped for comparison: RGB(255, 0, 0) is stored as 0x0000FF and becomes 0xFF0000.
std::uint32_t Shown(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// Builds the list and wraps the messages used most. The parent is kept in a member because mouse
// input and colour handlers go through it; a test that calls List again gets a new parent there.
class ListBoxes : public WindowTest {
protected:
    // A list of 150 by `rows` whole rows of 16 pixels, at (10, 10) in a 300 by 240 window.
    HWND List(DWORD style = 0, int rows = 10)
    {
        m_top = CreateTop(300, 240);
        // LBS_NOINTEGRALHEIGHT and the absence of a border keep the client area at exactly 150 by
        // rows * 16 pixels, without the scroll bar.
        HWND lb = CreateWindowExA(0, "ListBox", nullptr,
                                  WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | style, 10,
                                  10, 150, rows * kRow, m_top, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kId)),
                                  nullptr, nullptr);
        SendMessageA(lb, LB_SETITEMHEIGHT, 0, MAKELPARAM(kRow, 0));
        h.Pump();
        return lb;
    }

    static void Add(HWND lb, std::initializer_list<const char*> items)
    {
        for (const char* s : items)
            SendMessageA(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    }

    static std::vector<std::string> Texts(HWND lb)
    {
        std::vector<std::string> out;
        int count = static_cast<int>(SendMessageA(lb, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            // The length excludes the terminator, but LB_GETTEXT writes one. It lands on the
            // string's own closing null: "pear" gets a size of 4 and the fifth byte is that null.
            std::string s(static_cast<std::size_t>(SendMessageA(lb, LB_GETTEXTLEN, i, 0)), '\0');
            SendMessageA(lb, LB_GETTEXT, i, reinterpret_cast<LPARAM>(s.data()));
            out.push_back(s);
        }
        return out;
    }

    // Serves any message that takes an index and a text, LB_INSERTSTRING included. A start of -1
    // means "before the first item" when finding and "at the end" when inserting.
    static LRESULT Find(HWND lb, UINT msg, int start, const char* text)
    {
        return SendMessageA(lb, msg, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text));
    }

    static int Selected(HWND lb) { return static_cast<int>(SendMessageA(lb, LB_GETCURSEL, 0, 0)); }
    static int TopIndex(HWND lb) { return static_cast<int>(SendMessageA(lb, LB_GETTOPINDEX, 0, 0)); }

    // The list box's notification codes to its parent, in order.
    std::vector<int> Notes(HWND lb) const
    {
        std::vector<int> out;
        for (const Received& r : Log(WM_COMMAND)) {
            // Checked for each WM_COMMAND in the log, so a notification from another control or
            // with another id fails the test that asked.
            EXPECT_EQ(reinterpret_cast<HWND>(r.lParam), lb);
            EXPECT_EQ(LOWORD(r.wParam), kId);
            // The code is a signed 16-bit value: without the cast to short, a negative one such as
            // LBN_ERRSPACE (-2) would read as 65534.
            out.push_back(static_cast<short>(HIWORD(r.wParam)));
        }
        return out;
    }

    // Client coordinates of the list box in its parent's, for mouse input through the parent.
    static constexpr int kLeft = 10, kTopEdge = 10;

    HWND m_top = nullptr;
};

TEST_F(ListBoxes, ItemsAreAddedInsertedAndDeletedWithTheSelectionFollowing)
{
    HWND lb = List();
    EXPECT_EQ(SendMessageA(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("pear")), 0);
    EXPECT_EQ(SendMessageA(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("apple")), 1);  // unsorted: at the end
    EXPECT_EQ(Find(lb, LB_INSERTSTRING, 1, "fig"), 1);
    EXPECT_EQ(Find(lb, LB_INSERTSTRING, -1, "kiwi"), 3);
    // There are four items at this point, so 4 would be the last valid place to insert; 9 is
    // refused and changes nothing.
    EXPECT_EQ(Find(lb, LB_INSERTSTRING, 9, "plum"), LB_ERR);
    EXPECT_EQ(Texts(lb), (std::vector<std::string>{"pear", "fig", "apple", "kiwi"}));
    EXPECT_EQ(SendMessageA(lb, LB_GETTEXTLEN, 2, 0), 5);
    EXPECT_EQ(SendMessageA(lb, LB_GETTEXTLEN, 4, 0), LB_ERR);
    char buffer[16];
    EXPECT_EQ(SendMessageA(lb, LB_GETTEXT, 7, reinterpret_cast<LPARAM>(buffer)), LB_ERR);

    EXPECT_EQ(SendMessageA(lb, LB_SETITEMDATA, 1, 42), LB_OKAY);
    EXPECT_EQ(SendMessageA(lb, LB_GETITEMDATA, 1, 0), 42);
    EXPECT_EQ(SendMessageA(lb, LB_SETCURSEL, 2, 0), 2);
    // Inserting at the front moves everything down by one: the selection goes from 2 to 3 and the
    // item holding 42 from 1 to 2. The deletion below moves them back.
    Find(lb, LB_INSERTSTRING, 0, "date");
    EXPECT_EQ(Selected(lb), 3);  // still "apple"
    EXPECT_EQ(SendMessageA(lb, LB_GETITEMDATA, 2, 0), 42);  // data stays with its item
    EXPECT_EQ(SendMessageA(lb, LB_DELETESTRING, 0, 0), 4);  // the count left
    EXPECT_EQ(Selected(lb), 2);
    // Deleting the selected item leaves no selection; it does not pass to a neighbour.
    EXPECT_EQ(SendMessageA(lb, LB_DELETESTRING, 2, 0), 3);
    EXPECT_EQ(Selected(lb), LB_ERR);
    EXPECT_EQ(SendMessageA(lb, LB_DELETESTRING, 3, 0), LB_ERR);
    EXPECT_EQ(SendMessageA(lb, LB_SETCURSEL, 3, 0), LB_ERR);
    EXPECT_EQ(SendMessageA(lb, LB_SETITEMDATA, static_cast<WPARAM>(-1), 7), LB_OKAY);  // every item
    EXPECT_EQ(SendMessageA(lb, LB_GETITEMDATA, 0, 0), 7);
    EXPECT_EQ(SendMessageA(lb, LB_GETITEMDATA, 2, 0), 7);
    SendMessageA(lb, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessageA(lb, LB_GETCOUNT, 0, 0), 0);
    EXPECT_TRUE(Notes(lb).empty());  // nothing of this was the user's doing
}

TEST_F(ListBoxes, SortedListInsertsByTextIgnoringCaseAfterEqualItems)
{
    HWND lb = List(LBS_SORT);
    Add(lb, {"banana", "Apple", "cherry", "éclair", "Banana", "Éclair", "zebra"});
    // "Apple" is already at 0 and compares equal, so the new item goes behind it, at 1. Ignoring
    // case also covers the accented pair, which stays in the order it was added. Both come after
    // "zebra", so accented letters are not sorted next to their plain forms.
    EXPECT_EQ(SendMessageA(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("apple")), 1);
    EXPECT_EQ(Texts(lb),
              (std::vector<std::string>{"Apple", "apple", "banana", "Banana", "cherry", "zebra", "éclair", "Éclair"}));
    // LB_INSERTSTRING puts an item where it is told, sorted or not.
    EXPECT_EQ(Find(lb, LB_INSERTSTRING, 0, "zzz"), 0);
}

TEST_F(ListBoxes, FindingIsByPrefixOrWholeTextAndGoesRoundFromTheStart)
{
    HWND lb = List();
    Add(lb, {"apple", "Apricot", "banana", "apple pie"});
    EXPECT_EQ(Find(lb, LB_FINDSTRING, -1, "ap"), 0);
    EXPECT_EQ(Find(lb, LB_FINDSTRING, 0, "ap"), 1);  // after the start
    // The search begins after the start item: from 1 it passes "banana" at 2 and finds "apple pie"
    // at 3.
    EXPECT_EQ(Find(lb, LB_FINDSTRING, 1, "AP"), 3);
    EXPECT_EQ(Find(lb, LB_FINDSTRING, 3, "ap"), 0);  // round to the beginning
    EXPECT_EQ(Find(lb, LB_FINDSTRING, -1, "x"), LB_ERR);
    EXPECT_EQ(Find(lb, LB_FINDSTRINGEXACT, -1, "APPLE"), 0);
    // The start item itself is looked at last. Items 1 to 3 do not match as whole texts, "apple
    // pie" included, and the search comes round to 0.
    EXPECT_EQ(Find(lb, LB_FINDSTRINGEXACT, 0, "apple"), 0);
    EXPECT_EQ(Find(lb, LB_FINDSTRINGEXACT, -1, "app"), LB_ERR);
    ClearLog();
    EXPECT_EQ(Find(lb, LB_SELECTSTRING, -1, "b"), 2);
    EXPECT_EQ(Selected(lb), 2);
    // A search that fails leaves the selection where it was.
    EXPECT_EQ(Find(lb, LB_SELECTSTRING, -1, "q"), LB_ERR);
    EXPECT_EQ(Selected(lb), 2);
    EXPECT_TRUE(Notes(lb).empty());
}

TEST_F(ListBoxes, MouseSelectsByPressAndDragAndTellsTheParent)
{
    HWND lb = List();
    Add(lb, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o"});
    ClearLog();
    // 37 pixels below the list's top edge is row 2, as 37 / 16 = 2. The click also brings the
    // focus, which is announced before the selection change.
    h.Click(m_top, kLeft + 20, kTopEdge + 2 * kRow + 5);
    EXPECT_EQ(GetFocus(), lb);
    EXPECT_EQ(Selected(lb), 2);
    EXPECT_EQ(Notes(lb), (std::vector<int>{LBN_SETFOCUS, LBN_SELCHANGE}));
    // Waits past the double-click time; otherwise the next click on the same row would pair with
    // this one and send LBN_DBLCLK.
    h.Advance(600);
    ClearLog();
    h.Click(m_top, kLeft + 20, kTopEdge + 2 * kRow + 5);  // the same item: no change to tell
    EXPECT_TRUE(Notes(lb).empty());

    h.Advance(600);
    ClearLog();
    h.MouseDown(m_top, kLeft + 20, kTopEdge + 5);
    h.MouseMove(m_top, kLeft + 20, kTopEdge + 3 * kRow + 5);
    EXPECT_EQ(Selected(lb), 3);
    // Two changes: the press moves the selection from 2 to 0, then the drag moves it to 3.
    EXPECT_EQ(Notes(lb), (std::vector<int>{LBN_SELCHANGE, LBN_SELCHANGE}));
    // Held below the list, it scrolls a row at a time and the selection follows.
    h.MouseMove(m_top, kLeft + 20, kTopEdge + 10 * kRow + 20);
    h.Advance(150);
    // Three rows in 150 ms. The selection is the last visible row, 3 + 9 = 12.
    EXPECT_EQ(TopIndex(lb), 3);
    EXPECT_EQ(Selected(lb), 12);
    h.MouseUp(m_top, kLeft + 20, kTopEdge + 10 * kRow + 20);
    h.Advance(200);
    // The top could still go to 15 - 10 = 5, so staying at 3 shows that the release stopped the
    // scrolling.
    EXPECT_EQ(TopIndex(lb), 3);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ListBoxes, DoubleClickTellsTheParentAfterTheSelection)
{
    HWND lb = List();
    Add(lb, {"one", "two", "three"});
    ClearLog();
    h.Click(m_top, kLeft + 20, kTopEdge + kRow + 3);
    h.Click(m_top, kLeft + 20, kTopEdge + kRow + 3);
    // The second press selects nothing new, so there is no second LBN_SELCHANGE between the first
    // one and LBN_DBLCLK.
    EXPECT_EQ(Notes(lb), (std::vector<int>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_DBLCLK}));
    EXPECT_EQ(Selected(lb), 1);
    // Without LBS_NOTIFY the parent hears only of the focus.
    DestroyWindow(m_top);
    HWND quiet = List();
    // The style bit is removed after creation, so the list box has to heed the change on a window
    // that already exists.
    SetWindowLongA(quiet, GWL_STYLE, GetWindowLongA(quiet, GWL_STYLE) & ~LBS_NOTIFY);
    Add(quiet, {"one", "two"});
    ClearLog();
    h.Click(m_top, kLeft + 20, kTopEdge + 3);
    h.Click(m_top, kLeft + 20, kTopEdge + 3);
    EXPECT_EQ(Notes(quiet), (std::vector<int>{LBN_SETFOCUS}));
    EXPECT_EQ(Selected(quiet), 0);
}

TEST_F(ListBoxes, KeysMoveTheSelectionAndScrollItIntoView)
{
    HWND lb = List();
    for (int i = 0; i < 30; ++i)
        SendMessageA(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(("item " + std::to_string(i)).c_str()));
    EXPECT_EQ(SendMessageA(lb, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
    SetFocus(lb);
    struct Step {
        int key, selected, top;
    };
    // With ten rows visible, a page key first goes to the edge of the view (0 to 9), then moves by
    // nine: 9 to 18 with the top at 9, and 17 back to 8. The top moves just as far as needed to
    // show the selection, so VK_UP from 18 to 17 leaves it at 9. Right and left act as down and
    // up.
    const Step steps[] = {
        {VK_DOWN, 0, 0},     // nothing selected: the first key selects the item with the focus
        {VK_DOWN, 1, 0},   {VK_END, 29, 20}, {VK_HOME, 0, 0},   {VK_NEXT, 9, 0}, {VK_NEXT, 18, 9},
        {VK_UP, 17, 9},    {VK_PRIOR, 8, 8}, {VK_RIGHT, 9, 8},  {VK_LEFT, 8, 8}, {VK_UP, 7, 7},
    };
    ClearLog();
    for (const Step& s : steps) {
        h.Key(s.key);
        EXPECT_EQ(Selected(lb), s.selected) << s.key;
        EXPECT_EQ(TopIndex(lb), s.top) << s.key;
        EXPECT_EQ(GetScrollPos(lb, SB_VERT), s.top) << s.key;
    }
    // Each key in the table changes the selection, so there is one notification for each step.
    EXPECT_EQ(Notes(lb).size(), std::size(steps));
    ClearLog();
    h.Key(VK_UP);
    h.Key(VK_HOME);
    h.Key(VK_HOME);  // already there: nothing to tell
    EXPECT_EQ(Notes(lb), (std::vector<int>{LBN_SELCHANGE, LBN_SELCHANGE}));
}

TEST_F(ListBoxes, TypedCharacterSelectsTheNextItemStartingWithIt)
{
    HWND lb = List();
    Add(lb, {"apple", "Banana", "blueberry", "cherry", "bean"});
    SetFocus(lb);
    // The search starts after the selected item, ignores case and goes round: "b" gives 1, then 2,
    // then 4, then 1 again. "z" matches nothing and leaves 1 selected.
    const std::pair<const char*, int> typed[] = {{"b", 1}, {"b", 2}, {"B", 4}, {"b", 1}, {"z", 1}, {"c", 3}};
    for (auto [text, selected] : typed) {
        h.Type(text);
        EXPECT_EQ(Selected(lb), selected) << text;
    }
}

TEST_F(ListBoxes, ScrollBarFollowsTheTopIndexAndGoesWhenAllFits)
{
    HWND lb = List();
    Add(lb, {"1", "2", "3", "4", "5"});
    RECT c;
    GetClientRect(lb, &c);
    EXPECT_EQ(c.right, 150);  // everything fits: no bar
    for (int i = 6; i <= 20; ++i)
        SendMessageA(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(i).c_str()));
    GetClientRect(lb, &c);
    // The bar takes 16 pixels of the 150. It appears once there are more items than the ten
    // visible rows.
    EXPECT_EQ(c.right, 134);
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(lb, SB_VERT, &si));
    EXPECT_EQ(si.nMin, 0);
    // The range is 0 to 19 for 20 items with a page of 10, which makes 10 the highest top index.
    EXPECT_EQ(si.nMax, 19);
    EXPECT_EQ(si.nPage, 10u);
    EXPECT_EQ(SendMessageA(lb, LB_SETTOPINDEX, 15, 0), LB_OKAY);
    EXPECT_EQ(TopIndex(lb), 10);  // the last page is full
    EXPECT_EQ(GetScrollPos(lb, SB_VERT), 10);
    // An index past the last item is an error, while 15 above was a valid item and was merely held
    // back to 10.
    EXPECT_EQ(SendMessageA(lb, LB_SETTOPINDEX, 20, 0), LB_ERR);

    // The wheel goes to the window with the focus, so the list needs it first.
    SetFocus(lb);
    h.Wheel(lb, 20, 20, 1);  // away from the reader: up three rows
    EXPECT_EQ(TopIndex(lb), 7);
    h.Wheel(lb, 20, 20, -1);
    EXPECT_EQ(TopIndex(lb), 10);

    // Its own bar: the up arrow at the top of the list box's right edge.
    h.Click(m_top, kLeft + 142, kTopEdge + 5);
    EXPECT_EQ(TopIndex(lb), 9);
    // The thumb (64 of 128 pixels, at 16 + 64 * 9 / 10 = 73) dragged to the top, followed on the way.
    h.MouseDown(m_top, kLeft + 142, kTopEdge + 100);
    // The press was 100 pixels down the bar, inside the thumb, which covers 73 to 137. The move
    // goes well past the top and is held at 0. The index is checked before the button is released,
    // so it has to follow the drag itself.
    h.MouseMove(m_top, kLeft + 142, kTopEdge - 100);
    EXPECT_EQ(TopIndex(lb), 0);
    h.MouseUp(m_top, kLeft + 142, kTopEdge - 100);
    EXPECT_EQ(GetScrollPos(lb, SB_VERT), 0);

    // Stops at ten items, the number that just fits, which is where the bar must go again.
    while (SendMessageA(lb, LB_GETCOUNT, 0, 0) > 10)
        SendMessageA(lb, LB_DELETESTRING, 0, 0);
    GetClientRect(lb, &c);
    EXPECT_EQ(c.right, 150);
}

TEST_F(ListBoxes, RowsAreDrawnInTheParentsColoursAndTheSelectionInHighlight)
{
    HWND lb = List();
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    // The parent sets the text colour in the DC it is handed and returns the background brush. The
    // test still owns that brush and deletes it after its last pixel check.
    On(m_top, WM_CTLCOLORLISTBOX, [green](HWND, UINT, WPARAM wp, LPARAM, LRESULT& r) {
        SetTextColor(reinterpret_cast<HDC>(wp), RGB(255, 0, 0));
        r = reinterpret_cast<LRESULT>(green);
        return true;
    });
    Add(lb, {"WWWW", "WWWW", "WWWW"});
    SendMessageA(lb, LB_SETCURSEL, 1, 0);
    h.Pump();
    // x = 140 is well to the right of the short texts, so these checks see plain background.
    EXPECT_EQ(h.Pixel(lb, 140, 5), 0x00FF00u);                              // an unselected row
    EXPECT_EQ(h.Pixel(lb, 140, kRow + 5), Shown(GetSysColor(COLOR_HIGHLIGHT)));  // the selected one
    EXPECT_EQ(h.Pixel(lb, 140, 6 * kRow), 0x00FF00u);                       // below the items
    // Looks for a single pixel of exactly this colour in the row's first 60 columns, where the
    // text is.
    auto inRow = [&](int row, std::uint32_t color) {
        for (int x = 0; x < 60; ++x)
            for (int y = row * kRow; y < (row + 1) * kRow; ++y)
                if (h.Pixel(lb, x, y) == color)
                    return true;
        return false;
    };
    EXPECT_TRUE(inRow(0, 0xFF0000));  // text in the parent's colour
    EXPECT_TRUE(inRow(1, Shown(GetSysColor(COLOR_HIGHLIGHTTEXT))));
    EXPECT_FALSE(inRow(1, 0xFF0000));
    // The focus rectangle, drawn by inverting, marks the item with the focus.
    SetFocus(lb);
    h.Pump();
    // Inverting is an XOR with white, so the corner of the selected row turns into the complement
    // of the highlight colour. The corner of row 0 stays green, as that item does not have the
    // focus.
    EXPECT_EQ(h.Pixel(lb, 0, kRow), Shown(GetSysColor(COLOR_HIGHLIGHT)) ^ 0xFFFFFFu);
    EXPECT_EQ(h.Pixel(lb, 0, 0), 0x00FF00u);
    DeleteObject(green);
}

TEST_F(ListBoxes, AParentThatDestroysTheListInItsColourQueryIsSafe)
{
    HWND lb = List();
    Add(lb, {"a", "b"});
    // The list box is destroyed in the middle of its own painting, while it waits for the answer.
    // After the query it must not go on as if its window still existed.
    On(m_top, WM_CTLCOLORLISTBOX, [](HWND, UINT, WPARAM, LPARAM lp, LRESULT&) {
        DestroyWindow(reinterpret_cast<HWND>(lp));
        return false;
    });
    InvalidateRect(lb, nullptr, FALSE);
    h.Pump();
    EXPECT_FALSE(IsWindow(lb));
}

TEST_F(ListBoxes, TabsMoveTextToTheStopsInDialogUnits)
{
    HWND lb = List(LBS_USETABSTOPS);
    HDC dc = GetDC(nullptr);
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    ReleaseDC(nullptr, dc);
    int stops[] = {24};  // one stop: every 24 dialog units, 6 average characters
    EXPECT_TRUE(SendMessageA(lb, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops)));
    Add(lb, {"\tW", "\t\tW"});
    h.Pump();
    std::uint32_t back = Shown(GetSysColor(COLOR_WINDOW));
    // Returns the leftmost column that differs from the background, or -1 for a blank row, which
    // then fails the lower bound. Nothing is selected or focused here, so the ink is text.
    auto firstInk = [&](int row) {
        for (int x = 0; x < 150; ++x)
            for (int y = row * kRow; y < (row + 1) * kRow; ++y)
                if (h.Pixel(lb, x, y) != back)
                    return x;
        return -1;
    };
    // Four horizontal dialog units make one average character: with a width of 7 the stop is at 24
    // * 7 / 4 = 42 pixels.
    int stop = 24 * tm.tmAveCharWidth / 4;
    // Text begins 2 pixels in, and up to 4 more are allowed for the blank edge of the W. In the
    // second row the two tabs reach twice the distance, because a single stop repeats.
    EXPECT_GE(firstInk(0), 2 + stop);
    EXPECT_LT(firstInk(0), 2 + stop + 4);
    EXPECT_GE(firstInk(1), 2 + 2 * stop);
    EXPECT_LT(firstInk(1), 2 + 2 * stop + 4);
}

TEST_F(ListBoxes, ItemRectangleAndItemFromPointCountFromTheTopIndex)
{
    HWND lb = List();
    for (int i = 0; i < 12; ++i)
        SendMessageA(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("x"));
    SendMessageA(lb, LB_SETTOPINDEX, 2, 0);
    RECT r;
    EXPECT_EQ(SendMessageA(lb, LB_GETITEMRECT, 4, reinterpret_cast<LPARAM>(&r)), 1);
    // With item 2 at the top, item 4 is on the third visible row, from pixel 32 to 48. Its right
    // edge of 134 leaves out the scroll bar.
    EXPECT_EQ(r.top, 2 * kRow);
    EXPECT_EQ(r.bottom, 3 * kRow);
    EXPECT_EQ(r.right, 134);
    EXPECT_EQ(SendMessageA(lb, LB_GETITEMRECT, 12, reinterpret_cast<LPARAM>(&r)), LB_ERR);
    // The low word is the nearest item and the high word tells whether the point was outside the
    // client area. Far below the list that is the last item, 11; to the right of the first row it
    // is the top item, 2.
    EXPECT_EQ(SendMessageA(lb, LB_ITEMFROMPOINT, 0, MAKELPARAM(10, 2 * kRow + 3)), MAKELRESULT(4, 0));
    EXPECT_EQ(SendMessageA(lb, LB_ITEMFROMPOINT, 0, MAKELPARAM(10, 500)), MAKELRESULT(11, 1));
    EXPECT_EQ(SendMessageA(lb, LB_ITEMFROMPOINT, 0, MAKELPARAM(200, 5)), MAKELRESULT(2, 1));
}

TEST_F(ListBoxes, HeightIsCutToWholeRowsUnlessAskedNotTo)
{
    m_top = CreateTop(300, 240);
    HWND lb = CreateWindowExA(0, "ListBox", nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, 100, 100, m_top,
                              nullptr, nullptr, nullptr);
    int row = static_cast<int>(SendMessageA(lb, LB_GETITEMHEIGHT, 0, 0));
    ASSERT_GT(row, 0);
    RECT c;
    GetClientRect(lb, &c);
    EXPECT_EQ(c.bottom % row, 0);
    // The window of 100 has 98 pixels inside its border. Cutting to whole rows must take off less
    // than one row.
    EXPECT_GT(c.bottom, 98 - row);
    SendMessageA(lb, LB_SETITEMHEIGHT, 0, MAKELPARAM(30, 0));
    GetClientRect(lb, &c);
    EXPECT_EQ(c.bottom % 30, 0);
    EXPECT_EQ(SendMessageA(lb, LB_SETITEMHEIGHT, 0, MAKELPARAM(300, 0)), LB_ERR);
}

TEST_F(ListBoxes, ParentMayAnswerKeysWithLbsWantKeyboardInput)
{
    HWND lb = List(LBS_WANTKEYBOARDINPUT);
    Add(lb, {"a", "b", "c", "d"});
    On(m_top, WM_VKEYTOITEM, [lb](HWND, UINT, WPARAM wp, LPARAM lp, LRESULT& r) {
        EXPECT_EQ(reinterpret_cast<HWND>(lp), lb);
        // The parent's answer decides: an index of 0 or more is selected, -2 means the key is
        // fully handled, and -1 leaves it to the list box.
        r = LOWORD(wp) == VK_DOWN ? 3 : LOWORD(wp) == VK_UP ? -2 : -1;
        return true;
    });
    SetFocus(lb);
    h.Key(VK_DOWN);
    EXPECT_EQ(Selected(lb), 3);
    h.Key(VK_UP);  // handled by the parent
    EXPECT_EQ(Selected(lb), 3);
    h.Key(VK_HOME);  // left to the list box
    EXPECT_EQ(Selected(lb), 0);
}

TEST_F(ListBoxes, FiftyThousandItemsFillSortedAndEndReachesTheLast)
{
    HWND lb = List(LBS_SORT);
    constexpr int kCount = 50000;
    // A fixed shuffle: every number once, in an order far from sorted.
    char text[32];
    // Redrawing is off during the fill, so 50,000 additions do not each ask for a repaint.
    SendMessageA(lb, WM_SETREDRAW, FALSE, 0);
    for (int i = 0; i < kCount; ++i) {
        // 7919 shares no factor with 50,000, so the products modulo 50,000 hit every number once:
        // 0, 7919, 15838 and so on. The zero padding makes text order equal number order, so after
        // sorting item i must read as number i.
        std::snprintf(text, sizeof text, "file %05d.txt", static_cast<int>((static_cast<long long>(i) * 7919) % kCount));
        SendMessageA(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    SendMessageA(lb, WM_SETREDRAW, TRUE, 0);
    ASSERT_EQ(SendMessageA(lb, LB_GETCOUNT, 0, 0), kCount);
    for (int i : {0, 1, 12345, kCount - 1}) {
        std::snprintf(text, sizeof text, "file %05d.txt", i);
        char got[32] = {};
        SendMessageA(lb, LB_GETTEXT, i, reinterpret_cast<LPARAM>(got));
        EXPECT_STREQ(got, text);
    }
    SetFocus(lb);
    h.Key(VK_END);
    EXPECT_EQ(Selected(lb), kCount - 1);
    // The top index is 49,990, more than a signed 16-bit number holds, so neither the list nor its
    // scroll bar may cut positions to that size.
    EXPECT_EQ(TopIndex(lb), kCount - 10);
    EXPECT_EQ(GetScrollPos(lb, SB_VERT), kCount - 10);
    h.Key(VK_PRIOR);
    // Page up goes to the first visible row first, here the top index itself.
    EXPECT_EQ(Selected(lb), kCount - 10);
    EXPECT_EQ(Find(lb, LB_FINDSTRINGEXACT, -1, "file 49998.txt"), kCount - 2);

    // Reserved first, then added unsorted: in the order given.
    HWND plain = CreateWindowExA(0, "ListBox", nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL, 170, 10, 100, 160, m_top,
                                 nullptr, nullptr, nullptr);
    EXPECT_EQ(SendMessageA(plain, LB_INITSTORAGE, kCount, kCount * 16), kCount);
    for (int i = 0; i < kCount; ++i) {
        // The texts count down from 50000 to 1, so the last item must be "1" if the order given is
        // kept.
        std::snprintf(text, sizeof text, "%d", kCount - i);
        SendMessageA(plain, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    char last[16] = {};
    SendMessageA(plain, LB_GETTEXT, kCount - 1, reinterpret_cast<LPARAM>(last));
    EXPECT_STREQ(last, "1");
    // Removing index 1000 a hundred times takes out the original items 1000 to 1099. What was item
    // 1100 is then at 1000, and its text is 50,000 - 1100 = 48900.
    for (int i = 0; i < 100; ++i)
        SendMessageA(plain, LB_DELETESTRING, 1000, 0);
    EXPECT_EQ(SendMessageA(plain, LB_GETCOUNT, 0, 0), kCount - 100);
    SendMessageA(plain, LB_GETTEXT, 1000, reinterpret_cast<LPARAM>(last));
    EXPECT_EQ(std::string(last), std::to_string(kCount - 1100));
    h.Pump();
}

}  // namespace
