// The edit control: typing, the caret and selection by keyboard and mouse, the clipboard, the
// edit messages and notifications, scrolling, alignment, fonts and colours.
#include <algorithm>

#include "test_windows.h"
#include "winsys.h"

using namespace wintest;

namespace {

// Passed as the child id at creation, so it comes back in the low word of WM_COMMAND's wParam,
// where Notifications matches it.
constexpr int kEditId = 100;
// One character each of one, two, three and four UTF-8 bytes: 10 bytes but 4 character positions,
// so a mix-up of bytes and characters gives a wrong number in any test that uses it.
const char* const kMixed = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // a é € 😀

class Edit : public WindowTest {
protected:
    // An edit of `width` by `height` (window size, with a two-pixel client edge) in a fresh
    // top-level window.
    HWND CreateEdit(DWORD style = ES_AUTOHSCROLL, const char* text = "", int width = 150, int height = 24)
    {
        // Every call replaces m_top without destroying the previous window. Tests that create
        // fields in a loop therefore destroy m_top at the end of each round, and Notifications
        // sees only the newest parent.
        m_top = CreateTop(320, 200);
        // The client edge takes two pixels on each side, so the default 150 by 24 window has a
        // client area of 146 by 20. The pixel and alignment checks work in those client
        // coordinates.
        HWND edit = CreateWindowExA(WS_EX_CLIENTEDGE, "Edit", text, WS_CHILD | WS_VISIBLE | style, 10, 10, width,
                                    height, m_top, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kEditId)), nullptr,
                                    nullptr);
        h.Pump();
        return edit;
    }

    // Returns its argument so that it can wrap CreateEdit in one expression. Key and Type tests
    // need it, since keyboard input goes to the focus window.
    HWND Focused(HWND edit)
    {
        SetFocus(edit);
        h.Pump();
        return edit;
    }

    // The text comes back as UTF-8 bytes and is cut at 255 of them, so this suits only short
    // contents.
    static std::string Text(HWND edit)
    {
        char buffer[256] = {};
        GetWindowTextA(edit, buffer, sizeof buffer);
        return buffer;
    }

    // Reads the positions through the two pointers rather than from the packed return value, which
    // has only 16 bits for each. The pair is ordered low to high, so it does not tell at which end
    // the caret stands.
    static std::pair<DWORD, DWORD> Selection(HWND edit)
    {
        DWORD start = 0, end = 0;
        SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }

    // GET_X_LPARAM sign-extends the low word, so a character scrolled out on the left gives a
    // negative x. An index past the text makes the message return -1, which also reads as x = -1.
    static int XOf(HWND edit, int index) { return GET_X_LPARAM(SendMessageA(edit, EM_POSFROMCHAR, index, 0)); }

    static RECT Format(HWND edit)
    {
        RECT r{};
        SendMessageA(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
        return r;
    }

    // The notification codes the parent received from the edit, in order.
    std::vector<WORD> Notifications() const
    {
        std::vector<WORD> codes;
        // The log holds messages for other windows and controls too, so both the receiving parent
        // and the control id must match. The code sits in the high word of wParam.
        for (const Received& r : Log(WM_COMMAND))
            if (r.hwnd == m_top && LOWORD(r.wParam) == kEditId)
                codes.push_back(HIWORD(r.wParam));
        return codes;
    }

    // Counts since the last ClearLog, not since the previous call, so successive checks in one
    // test see running totals.
    int Count(WORD code) const
    {
        auto codes = Notifications();
        return static_cast<int>(std::count(codes.begin(), codes.end(), code));
    }

    // Pixels in `area` of the edit's client area that differ from `background`.
    int InkIn(HWND edit, RECT area, std::uint32_t background) const
    {
        // The right and bottom edges of `area` are excluded, as usual for a RECT. A caller can
        // also count matching pixels by subtracting the result from the area's size.
        int ink = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (h.Pixel(edit, x, y) != background)
                    ++ink;
        return ink;
    }

    // Converts a system colour to the layout h.Pixel returns. A COLORREF keeps red in the low
    // byte, while pixels are 0xRRGGBB: RGB(255, 0, 0) is 0x0000FF as a COLORREF and becomes
    // 0xFF0000 here.
    static std::uint32_t Shown(int role)
    {
        COLORREF c = GetSysColor(role);
        return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }

    static RECT Client(HWND edit)
    {
        RECT r;
        GetClientRect(edit, &r);
        return r;
    }

    // The menu open on the screen, or null.
    static HMENU OpenMenu()
    {
        for (HWND t = GetTopWindow(nullptr); t != nullptr; t = GetWindow(t, GW_HWNDNEXT)) {
            char name[16];
            if (IsWindowVisible(t) && GetClassNameA(t, name, sizeof name) > 0 && std::string(name) == "#32768")
                return reinterpret_cast<HMENU>(SendMessageA(t, MN_GETHMENU, 0, 0));
        }
        return nullptr;
    }

    // Where the open menu's top left corner is on the screen.
    static POINT OpenMenuCorner()
    {
        RECT frame{};
        for (HWND t = GetTopWindow(nullptr); t != nullptr; t = GetWindow(t, GW_HWNDNEXT))
            if (reinterpret_cast<HMENU>(SendMessageA(t, MN_GETHMENU, 0, 0)) == OpenMenu())
                GetWindowRect(t, &frame);
        return POINT{frame.left, frame.top};
    }

    HWND m_top = nullptr;
};

// The edit's context menu: its commands in order, each its identifier.
const UINT kEditCommands[] = {EM_UNDO, WM_CUT, WM_COPY, WM_PASTE, WM_CLEAR, EM_SETSEL};

TEST_F(Edit, TypingAndBackspaceNeverSplitACharacter)
{
    HWND edit = Focused(CreateEdit());
    h.Type(kMixed);
    EXPECT_EQ(Text(edit), kMixed);
    EXPECT_EQ(GetWindowTextLengthA(edit), 10);  // bytes
    EXPECT_EQ(Selection(edit), std::make_pair(DWORD{4}, DWORD{4}));  // characters
    // Must remove all four bytes of the last character in one stroke, taking the text from 10
    // bytes to 6.
    h.Key(VK_BACK);
    EXPECT_EQ(Text(edit), "a\xC3\xA9\xE2\x82\xAC");
    // Puts the caret between the two multi-byte characters, so that Backspace takes the two-byte
    // one on its left and Delete then takes the three-byte one on its right.
    h.Key(VK_LEFT);
    h.Key(VK_BACK);
    EXPECT_EQ(Text(edit), "a\xE2\x82\xAC");
    h.Key(VK_DELETE);
    EXPECT_EQ(Text(edit), "a");
    // A buffer too small for the next character ends before it.
    SetWindowTextA(edit, kMixed);
    // Room for four bytes and the terminator. The first two characters use three, and the next
    // needs three more, so the copy stops at 3 instead of filling the fourth byte with a partial
    // character.
    char small[5] = {};
    EXPECT_EQ(GetWindowTextA(edit, small, sizeof small), 3);
    EXPECT_STREQ(small, "a\xC3\xA9");
}

TEST_F(Edit, TheCaretAndDeletionGoByClusters)
{
    // e with an acute, the conjunct ksha with its vowel sign, a family joined by ZWJ, then
    // beh with a fatha: four clusters of 2, 4, 5 and 2 characters.
    const char* const kClusters = "e\xCC\x81"
                                  "\xE0\xA4\x95\xE0\xA5\x8D\xE0\xA4\xB7\xE0\xA4\xBF"
                                  "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"
                                  "\xD8\xA8\xD9\x8E";
    HWND edit = Focused(CreateEdit());
    SetWindowTextA(edit, kClusters);
    SendMessageA(edit, EM_SETSEL, 0, 0);
    std::vector<DWORD> stops;
    for (int i = 0; i < 5; ++i) {
        h.Key(VK_RIGHT);
        stops.push_back(Selection(edit).second);
    }
    EXPECT_EQ(stops, (std::vector<DWORD>{2, 6, 11, 13, 13}));
    h.Key(VK_LEFT, kModShift);
    EXPECT_EQ(Selection(edit), std::make_pair(DWORD{11}, DWORD{13}));
    h.Key(VK_LEFT);
    h.Key(VK_BACK);  // the whole family
    EXPECT_EQ(Selection(edit), std::make_pair(DWORD{6}, DWORD{6}));
    SendMessageA(edit, EM_SETSEL, 0, 0);
    h.Key(VK_DELETE);  // e and its acute together
    EXPECT_EQ(Text(edit), "\xE0\xA4\x95\xE0\xA5\x8D\xE0\xA4\xB7\xE0\xA4\xBF\xD8\xA8\xD9\x8E");
}

TEST_F(Edit, ArrowsHomeAndEndMoveAndExtendTheSelection)
{
    HWND edit = Focused(CreateEdit(ES_AUTOHSCROLL, "one two three"));
    // A key press and the ordered selection expected after it. Equal start and end mean a bare
    // caret.
    struct Step {
        int vk;
        unsigned mods;
        DWORD start, end;
    };
    // The steps run on one field without a reset, so each starts from the selection the one before
    // it left. In "one two three" the words start at 0, 4 and 8 and the text ends at 13, which is
    // where the Ctrl and End steps land. Inserting or reordering a step changes what the later
    // ones should expect.
    const Step steps[] = {
        {VK_RIGHT, kModShift, 0, 1},
        {VK_RIGHT, kModShift, 0, 2},
        {VK_LEFT, 0, 0, 0},  // collapses to the start
        {VK_RIGHT, kModCtrl, 4, 4},
        {VK_RIGHT, kModCtrl | kModShift, 4, 8},
        {VK_RIGHT, 0, 8, 8},  // collapses to the end
        {VK_END, kModShift, 8, 13},
        {VK_HOME, 0, 0, 0},
        {VK_END, 0, 13, 13},
        {VK_LEFT, kModCtrl, 8, 8},
        {VK_LEFT, kModCtrl | kModShift, 4, 8},
        {VK_HOME, kModShift, 0, 8},  // the anchor stays at 8
        {VK_RIGHT, kModShift, 1, 8},
    };
    for (const Step& s : steps) {
        h.Key(s.vk, s.mods);
        EXPECT_EQ(Selection(edit), std::make_pair(s.start, s.end)) << "after key " << s.vk << " mods " << s.mods;
    }
    // The last step left 1 to 8 selected, which is "ne two ", so deleting it joins "o" and
    // "three". With a selection present, Ctrl does not make the key take a further word.
    h.Key(VK_BACK, kModCtrl);  // takes the selection first
    EXPECT_EQ(Text(edit), "othree");
    h.Key(VK_END);
    h.Type(" and more");
    h.Key(VK_BACK, kModCtrl);  // then a word at a time
    EXPECT_EQ(Text(edit), "othree and ");
}

TEST_F(Edit, MouseClickDragShiftClickAndDoubleClick)
{
    HWND edit = CreateEdit(ES_AUTOHSCROLL, "alpha beta gamma");
    // Drops what creation logged, so the count of EN_SETFOCUS below belongs to the click alone.
    ClearLog();
    h.Click(edit, XOf(edit, 2) + 1, 10);  // just right of the boundary: the nearest is 2
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(Count(EN_SETFOCUS), 1);
    EXPECT_EQ(Selection(edit), std::make_pair(DWORD{2}, DWORD{2}));
    // Moves the harness's clock on. Without the gap, the next press at a nearby point could pair
    // with this one as a double-click and select a word.
    h.Advance(1000);  // not a double-click
    // Shift keeps the anchor where the plain click put it, at 2, and moves only the other end to
    // 8.
    h.Click(edit, XOf(edit, 8), 10, kModShift);
    EXPECT_EQ(Selection(edit), std::make_pair(DWORD{2}, DWORD{8}));

    h.Advance(1000);
    h.MouseDown(edit, XOf(edit, 1), 10);
    // The field holds the capture for as long as the button is down, so that it goes on receiving
    // moves once the pointer has left it. Releasing the button must give the capture up.
    EXPECT_EQ(GetCapture(), edit);
    h.MouseMove(edit, XOf(edit, 4), 10);
    h.MouseMove(edit, XOf(edit, 7), 10);
    h.MouseUp(edit, XOf(edit, 7), 10);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Selection(edit), std::make_pair(DWORD{1}, DWORD{7}));

    h.Advance(1000);
    // Character 7 is the "e" of "beta", which spans 6 to 10. One pixel past its left edge is
    // surely inside the word, and the selection must leave out the blank after it.
    int inBeta = XOf(edit, 7) + 1;
    h.Click(edit, inBeta, 10);
    h.Click(edit, inBeta, 10);
    EXPECT_EQ(Selection(edit), std::make_pair(DWORD{6}, DWORD{10}));
    h.Advance(1000);
    // Character 10 is the blank between "beta" and "gamma". A double-click there selects just the
    // blank, 10 to 11, and neither neighbouring word.
    int onBlank = XOf(edit, 10) + 1;
    h.Click(edit, onBlank, 10);
    h.Click(edit, onBlank, 10);
    EXPECT_EQ(Selection(edit), std::make_pair(DWORD{10}, DWORD{11}));
}

TEST_F(Edit, DraggingPastTheEdgeScrollsAndKeepsScrollingWhileHeld)
{
    // A 60-pixel window leaves 56 pixels of client width, far less than the text needs, so there
    // is something to scroll to.
    HWND edit = CreateEdit(ES_AUTOHSCROLL, "the quick brown fox jumps over the lazy dog", 60);
    int width = Client(edit).right;
    h.MouseDown(edit, 3, 10);
    h.MouseMove(edit, width + 20, 10);
    DWORD first = Selection(edit).second;
    // No mouse message is sent during this half second. The selection can only grow because time
    // passes while the button is held outside the field.
    h.Advance(500);
    DWORD later = Selection(edit).second;
    EXPECT_GT(later, first);
    EXPECT_LT(XOf(edit, 0), 0);  // the start has scrolled out on the left
    // The moving end of the selection must stay within the client area, so the view has to follow
    // the caret as the selection grows.
    int caretX = XOf(edit, static_cast<int>(later));
    EXPECT_GE(caretX, 0);
    EXPECT_LT(caretX, width);
    h.MouseUp(edit, width + 20, 10);
    h.Advance(500);
    EXPECT_EQ(Selection(edit).second, later);  // no scrolling once released
    EXPECT_EQ(Selection(edit).first, 0u);
}

TEST_F(Edit, ClipboardKeys)
{
    // One shortcut, with the text and clipboard expected after it. Both are checked each time, so
    // a copy must leave the text alone and a paste must leave the clipboard alone.
    struct Case {
        const char* name;
        int vk;
        unsigned mods;
        const char* text;       // afterwards
        const char* clipboard;  // afterwards
    };
    // The literals are split before "f" because a hex escape takes every hex digit that follows:
    // "\xA9f" would be read as one oversized escape. Positions 3 to 5 cover "d\xC3\xA9", two
    // characters in three bytes.
    const Case cases[] = {
        {"Ctrl+C", 'C', kModCtrl, "ab d\xC3\xA9" "f", "d\xC3\xA9"},
        {"Ctrl+Insert", VK_INSERT, kModCtrl, "ab d\xC3\xA9" "f", "d\xC3\xA9"},
        {"Ctrl+X", 'X', kModCtrl, "ab f", "d\xC3\xA9"},
        {"Shift+Delete", VK_DELETE, kModShift, "ab f", "d\xC3\xA9"},
        {"Ctrl+V", 'V', kModCtrl, "ab xyf", "xy\r\nz"},
        {"Shift+Insert", VK_INSERT, kModShift, "ab xyf", "xy\r\nz"},
    };
    HWND edit = Focused(CreateEdit());
    for (const Case& c : cases) {
        // Text, selection and clipboard are all set again for each case, since the cut and paste
        // cases change the field and the copy and cut cases overwrite the clipboard.
        SetWindowTextA(edit, "ab d\xC3\xA9" "f");
        SendMessageA(edit, EM_SETSEL, 3, 5);
        winsys::Backend().SetClipboardText("xy\r\nz");  // a paste keeps only its first line
        h.Key(c.vk, c.mods);
        EXPECT_EQ(Text(edit), c.text) << c.name;
        EXPECT_EQ(winsys::Backend().GetClipboardText(), c.clipboard) << c.name;
    }
    // The same through messages, and one undo.
    SetWindowTextA(edit, "hello");
    SendMessageA(edit, EM_SETSEL, 0, 2);
    SendMessageA(edit, WM_CUT, 0, 0);
    EXPECT_EQ(Text(edit), "llo");
    // The cut put "he" on the clipboard. Pasting at the end of "llo" gives "llohe", and clearing
    // its first character gives "lohe".
    SendMessageA(edit, EM_SETSEL, 3, 3);
    SendMessageA(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(edit), "llohe");
    SendMessageA(edit, EM_SETSEL, 0, 1);
    SendMessageA(edit, WM_CLEAR, 0, 0);
    EXPECT_EQ(Text(edit), "lohe");
    EXPECT_TRUE(SendMessageA(edit, EM_CANUNDO, 0, 0));
    SendMessageA(edit, WM_UNDO, 0, 0);
    EXPECT_EQ(Text(edit), "llohe");
    // There is a single undo level, and undoing swaps the two states. A second undo therefore
    // brings back "lohe" and goes no further into the history.
    h.Key('Z', kModCtrl);  // undoing the undo
    EXPECT_EQ(Text(edit), "lohe");
}

TEST_F(Edit, PasswordFieldsShowMaskAndKeepTheirTextOffTheClipboard)
{
    HWND secret = Focused(CreateEdit(ES_AUTOHSCROLL | ES_PASSWORD, "abc"));
    // Gets no control id, so its notifications would not be counted as the first field's. It sits
    // lower in the same parent, so the two fields do not overlap.
    HWND plain = CreateWindowExA(WS_EX_CLIENTEDGE, "edit", "***", WS_CHILD | WS_VISIBLE, 10, 60, 150, 24, m_top,
                                 nullptr, nullptr, nullptr);
    h.Pump();
    EXPECT_EQ(SendMessageA(secret, EM_GETPASSWORDCHAR, 0, 0), '*');
    // A known value on the clipboard shows that neither shortcut wrote to it, not even an empty
    // string or the mask characters.
    winsys::Backend().SetClipboardText("kept");
    SendMessageA(secret, EM_SETSEL, 0, -1);
    h.Key('C', kModCtrl);
    h.Key('X', kModCtrl);
    EXPECT_EQ(winsys::Backend().GetClipboardText(), "kept");
    EXPECT_EQ(Text(secret), "abc");
    // Removes the selection, and the next line removes the focus and with it the caret. Either one
    // would be drawn in this field only and spoil the pixel comparison.
    SendMessageA(secret, EM_SETSEL, -1, 0);
    SetFocus(nullptr);
    h.Pump();
    // The secret field draws exactly what a field showing "***" draws.
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 20; ++y)
            ASSERT_EQ(h.Pixel(secret, x, y), h.Pixel(plain, x, y)) << x << "," << y;
    // A mask character of zero turns masking off and also clears ES_PASSWORD from the window
    // style.
    SendMessageA(secret, EM_SETPASSWORDCHAR, 0, 0);
    EXPECT_EQ(SendMessageA(secret, EM_GETPASSWORDCHAR, 0, 0), 0);
    EXPECT_EQ(GetWindowLongA(secret, GWL_STYLE) & ES_PASSWORD, 0);
}

TEST_F(Edit, StylesFilterWhatIsTyped)
{
    struct Case {
        DWORD style;
        const char* typed;
        const char* expected;
    };
    // The accented letters show that case conversion goes beyond ASCII: C3 A9 becomes C3 89 and
    // back. ES_NUMBER drops the letter and the blank but keeps the digits around them.
    const Case cases[] = {
        {ES_UPPERCASE, "Ab\xC3\xA9", "AB\xC3\x89"},
        {ES_LOWERCASE, "Ab\xC3\x89", "ab\xC3\xA9"},
        {ES_NUMBER, "1a2 3", "123"},
        {ES_READONLY, "abc", "x"},
    };
    for (const Case& c : cases) {
        HWND edit = Focused(CreateEdit(ES_AUTOHSCROLL | c.style, "x"));
        // Selecting the initial "x" lets the first accepted character replace it, so the expected
        // text holds only what was typed. The read-only field accepts nothing and so keeps its
        // "x".
        SendMessageA(edit, EM_SETSEL, 0, -1);
        h.Type(c.typed);
        EXPECT_EQ(Text(edit), c.expected) << "style " << c.style;
        DestroyWindow(m_top);
    }
    // Read-only still selects and copies; EM_SETREADONLY lifts it.
    HWND edit = Focused(CreateEdit(ES_AUTOHSCROLL | ES_READONLY, "fixed"));
    h.Key(VK_END, kModShift);
    h.Key('C', kModCtrl);
    h.Key(VK_BACK);
    h.Key('V', kModCtrl);
    EXPECT_EQ(winsys::Backend().GetClipboardText(), "fixed");
    EXPECT_EQ(Text(edit), "fixed");
    SendMessageA(edit, EM_SETREADONLY, FALSE, 0);
    // The selection made by Shift+End still covers "fixed", so this one character replaces the
    // whole text.
    h.Type("!");
    EXPECT_EQ(Text(edit), "!");
    // Enter, Escape and Tab are the dialog's.
    EXPECT_EQ(SendMessageA(edit, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
    for (int vk : {VK_RETURN, VK_ESCAPE, VK_TAB})
        h.Key(vk);
    EXPECT_EQ(Text(edit), "!");
}

TEST_F(Edit, SetSelGetSelAndReplaceSel)
{
    HWND edit = CreateEdit(ES_AUTOHSCROLL, kMixed);
    EXPECT_EQ(Selection(edit), std::make_pair(DWORD{0}, DWORD{0}));
    SendMessageA(edit, EM_SETSEL, 1, 3);
    // With null pointers the selection comes back packed in the return value, start in the low
    // word and end in the high word.
    EXPECT_EQ(SendMessageA(edit, EM_GETSEL, 0, 0), MAKELRESULT(1, 3));
    SendMessageA(edit, EM_SETSEL, 0, -1);
    EXPECT_EQ(Selection(edit), std::make_pair(DWORD{0}, DWORD{4}));
    SendMessageA(edit, EM_SETSEL, 3, 1);  // backwards: the caret is at 1
    EXPECT_EQ(Selection(edit), std::make_pair(DWORD{1}, DWORD{3}));
    SendMessageA(edit, EM_SETSEL, -1, 0);  // takes the selection away, leaving the caret
    EXPECT_EQ(Selection(edit), std::make_pair(DWORD{1}, DWORD{1}));
    // An end past the text is cut to its length, here 4 characters.
    SendMessageA(edit, EM_SETSEL, 2, 99);
    EXPECT_EQ(Selection(edit), std::make_pair(DWORD{2}, DWORD{4}));

    ClearLog();
    // Replaces characters 2 to 4 and leaves the caret after the inserted text: 2 plus 2 inserted
    // characters is 4. Removal and insertion count as one change, with one pair of notifications.
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("\xE2\x82\xAC!"));
    EXPECT_EQ(Text(edit), "a\xC3\xA9\xE2\x82\xAC!");
    EXPECT_EQ(Selection(edit), std::make_pair(DWORD{4}, DWORD{4}));
    EXPECT_EQ(Notifications(), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
    EXPECT_TRUE(SendMessageA(edit, EM_CANUNDO, 0, 0));
    EXPECT_TRUE(SendMessageA(edit, EM_GETMODIFY, 0, 0));
    // FALSE asks for a replacement that cannot be undone. It also drops the undo step the previous
    // call left, since that no longer fits the text.
    SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("?"));
    EXPECT_FALSE(SendMessageA(edit, EM_CANUNDO, 0, 0));

    // Positions and characters map both ways.
    EXPECT_EQ(SendMessageA(edit, EM_CHARFROMPOS, 0, MAKELPARAM(XOf(edit, 2), 5)), MAKELRESULT(2, 0));
    EXPECT_LT(XOf(edit, 1), XOf(edit, 2));
    EXPECT_EQ(SendMessageA(edit, EM_POSFROMCHAR, 6, 0), -1);  // past the last character
}

TEST_F(Edit, LimitTextRefusesWhatWouldNotFitAndSaysSo)
{
    HWND edit = Focused(CreateEdit());
    EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 32767);
    SendMessageA(edit, EM_LIMITTEXT, 3, 0);
    EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 3);
    ClearLog();
    // The limit counts characters, not bytes: the first three take five bytes and still fit. Only
    // "d" is refused, which gives three EN_CHANGE and one EN_MAXTEXT.
    h.Type("ab\xE2\x82\xAC" "d");
    EXPECT_EQ(Text(edit), "ab\xE2\x82\xAC");
    EXPECT_EQ(Count(EN_MAXTEXT), 1);
    EXPECT_EQ(Count(EN_CHANGE), 3);
    // A paste takes what fits in place of the selection.
    SendMessageA(edit, EM_SETSEL, 0, 1);
    winsys::Backend().SetClipboardText("xyz");
    // Replacing the one selected character leaves room for just one, so "x" goes in and "yz" is
    // dropped. The cut-short paste raises EN_MAXTEXT, bringing the running count to 2.
    h.Key('V', kModCtrl);
    EXPECT_EQ(Text(edit), "xb\xE2\x82\xAC");
    EXPECT_EQ(Count(EN_MAXTEXT), 2);
    // Zero does not mean that nothing may be typed; it sets the largest limit the control allows.
    SendMessageA(edit, EM_LIMITTEXT, 0, 0);
    EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
}

TEST_F(Edit, ChangesAreAnnouncedBeforeAndAfterTheyShow)
{
    HWND edit = Focused(CreateEdit());
    // Records, at each notification, whether the field still had an area waiting to be painted.
    // EN_UPDATE must find one and EN_CHANGE none, so the repaint has to happen between the two.
    std::vector<bool> paintPending;
    On(m_top, WM_COMMAND, [&](HWND, UINT, WPARAM wp, LPARAM, LRESULT&) {
        if (HIWORD(wp) == EN_UPDATE || HIWORD(wp) == EN_CHANGE)
            paintPending.push_back(GetUpdateRect(edit, nullptr, FALSE) != FALSE);
        return false;
    });
    ClearLog();
    h.Type("ab");
    EXPECT_EQ(Notifications(), (std::vector<WORD>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
    EXPECT_EQ(paintPending, (std::vector<bool>{true, false, true, false}));
    ClearLog();
    SetWindowTextA(edit, "new text");
    // Setting the text from the program is announced like typing, but it puts the caret back at 0
    // and clears the modified flag, as the next two checks show.
    EXPECT_EQ(Notifications(), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
    EXPECT_EQ(Selection(edit), std::make_pair(DWORD{0}, DWORD{0}));
    EXPECT_FALSE(SendMessageA(edit, EM_GETMODIFY, 0, 0));
    ClearLog();
    h.Key(VK_END);
    h.Key(VK_LEFT, kModShift);
    h.Key(VK_BACK);  // takes the selected "t"
    EXPECT_EQ(Text(edit), "new tex");
    EXPECT_EQ(Count(EN_CHANGE), 1);
    EXPECT_TRUE(SendMessageA(edit, EM_GETMODIFY, 0, 0));
    SendMessageA(edit, EM_SETMODIFY, FALSE, 0);
    EXPECT_FALSE(SendMessageA(edit, EM_GETMODIFY, 0, 0));
}

// What an input method composes shows at the caret, in place of the selection, underlined and
// with its own cursor, while the text stays as it was until the composed text comes; the input
// method is told where the caret is as it moves.
TEST_F(Edit, ACompositionShowsInPlaceUntilItIsCommitted)
{
    HWND edit = Focused(CreateEdit(ES_AUTOHSCROLL, "hello"));
    SendMessageA(edit, EM_SETSEL, 1, 4);
    h.Pump();
    RECT client = Client(edit);
    std::uint32_t window = Shown(COLOR_WINDOW);
    RECT band = Format(edit);
    int end = XOf(edit, 4);
    RECT tail{end, band.top, client.right, band.bottom};  // "o" and the blank after it
    int tailInk = InkIn(edit, tail, window);
    const backend::NativeWindow native = h.NativeId(edit);
    ASSERT_EQ(h.Backend().TextInputWindow(), native);
    int caretBefore = h.Backend().TextInputCaret().left;

    ClearLog();
    h.Compose("WWWW", 1);
    EXPECT_EQ(Text(edit), "hello");
    EXPECT_TRUE(Notifications().empty());
    // Four wide letters in place of three narrow ones push the "o" right, over blank field.
    EXPECT_GT(InkIn(edit, tail, window), tailInk);
    // Underlined along its whole width, from where the selection began.
    int start = XOf(edit, 1);
    RECT underline{start, band.bottom - 1, start + 8, band.bottom};
    EXPECT_EQ(InkIn(edit, underline, window), 8);
    // The cursor after the first composed letter: where the input method puts its candidates.
    int cursorOne = h.Backend().TextInputCaret().left;
    h.Compose("WWWW", 3);
    EXPECT_GT(h.Backend().TextInputCaret().left, cursorOne);

    // Ended with nothing composed (Escape): the field is as it was, selection and all.
    h.Compose("", 0);
    EXPECT_EQ(InkIn(edit, tail, window), tailInk);
    EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{1, 4}));
    EXPECT_EQ(h.Backend().TextInputCaret().left, caretBefore);

    h.Compose("xy", 2);
    h.Commit("\xE4\xBD\xA0\xE5\xA5\xBD");
    EXPECT_EQ(Text(edit), "h\xE4\xBD\xA0\xE5\xA5\xBDo");
    EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{3, 3}));
    EXPECT_GT(Count(EN_CHANGE), 0);
    EXPECT_EQ(h.Backend().TextInputCaret().left - caretBefore, XOf(edit, 3) - end);
}

// A password field and a read-only one take keys as they are: no input method composes in them.
TEST_F(Edit, NoInputMethodInAPasswordOrReadOnlyField)
{
    for (DWORD style : {DWORD{ES_PASSWORD}, DWORD{ES_READONLY}}) {
        Focused(CreateEdit(ES_AUTOHSCROLL | style));
        EXPECT_EQ(h.Backend().TextInputWindow(), 0u);
        DestroyWindow(m_top);
        h.Pump();
    }
}

TEST_F(Edit, FocusNotificationsAndABlinkingCaret)
{
    HWND edit = CreateEdit();
    ClearLog();
    SetFocus(edit);
    h.Pump();
    RECT client = Client(edit);
    int x = Format(edit).left;  // where the caret of an empty field stands
    // In an empty field the caret is the only thing drawn in this one-pixel column, so its ink
    // count tells whether the caret is showing.
    RECT column{x, 0, x + 1, client.bottom};
    std::uint32_t window = Shown(COLOR_WINDOW);
    int shown = InkIn(edit, column, window);
    EXPECT_GT(shown, 0);
    h.Advance(static_cast<int>(GetCaretBlinkTime()));
    EXPECT_EQ(InkIn(edit, column, window), 0);
    // Besides checking that the caret returns, this leaves it in its visible phase, so its absence
    // after the focus moves is not just a blink.
    h.Advance(static_cast<int>(GetCaretBlinkTime()));
    EXPECT_EQ(InkIn(edit, column, window), shown);
    SetFocus(m_top);
    h.Pump();
    EXPECT_EQ(InkIn(edit, column, window), 0);
    EXPECT_EQ(Notifications(), (std::vector<WORD>{EN_SETFOCUS, EN_KILLFOCUS}));
}

TEST_F(Edit, AutoScrollKeepsTheCaretEndInSightAndAFixedFieldRefusesMore)
{
    // Many narrow letters and one wide one at the end: the view must scroll far enough for the
    // whole last character, not just for its left edge.
    const std::string typed = "iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiW";
    HWND edit = Focused(CreateEdit(ES_AUTOHSCROLL, "", 60));
    h.Type(typed);
    EXPECT_EQ(Text(edit), typed);
    int last = static_cast<int>(typed.size()) - 1;
    RECT client = Client(edit);
    int left = XOf(edit, last);
    ASSERT_GE(left, 0);
    EXPECT_LT(left, client.right);
    EXPECT_LT(XOf(edit, 0), 0);
    // The last character is drawn: ink at its left edge, before the caret.
    RECT glyph{left, 0, left + 8, client.bottom};
    EXPECT_GT(InkIn(edit, glyph, Shown(COLOR_WINDOW)), 10);
    h.Key(VK_HOME);
    EXPECT_EQ(XOf(edit, 0), 1);  // scrolled back to the start, one margin in
    SendMessageA(edit, EM_SETSEL, 0, -1);  // the program's selection brings its caret end in too
    // The caret ends up after the last character, as it did after typing, so the view must scroll
    // to exactly the same place.
    EXPECT_EQ(XOf(edit, last), left);

    // Without ES_AUTOHSCROLL the field takes only what fits its width. The new parent replaces
    // m_top, so Count covers this field alone.
    HWND fixed = Focused(CreateEdit(0, "", 60));
    ClearLog();
    h.Type(typed);
    std::string kept = Text(fixed);
    EXPECT_LT(kept.size(), typed.size());
    EXPECT_EQ(kept, typed.substr(0, kept.size()));
    EXPECT_GE(Count(EN_MAXTEXT), 1);
    EXPECT_EQ(XOf(fixed, 0), 1);
}

TEST_F(Edit, RightAndCentredTextSitAtTheirSide)
{
    HDC dc = GetDC(nullptr);
    // The field is never sent a font, so its text is measured in the system font. The width is
    // needed because EM_POSFROMCHAR gives only a character's left edge.
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SIZE extent{};
    GetTextExtentPoint32A(dc, "mid", 3, &extent);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    for (DWORD style : {DWORD{ES_RIGHT}, DWORD{ES_CENTER}}) {
        HWND edit = CreateEdit(style, "mid", 150);
        RECT client = Client(edit);
        int left = XOf(edit, 0), right = left + extent.cx;
        // In a 150-pixel window the client area is 146 wide, so right-aligned text must end at
        // 144.
        if (style == ES_RIGHT)
            EXPECT_EQ(right, client.right - 2);  // a margin, and room for the caret after the text
        else
            EXPECT_NEAR(left, client.right - right, 2);
        std::uint32_t window = Shown(COLOR_WINDOW);
        // The field has no focus, so there is no caret to count. One pixel of slack is left on
        // each side of the text.
        EXPECT_EQ(InkIn(edit, RECT{0, 0, left - 1, client.bottom}, window), 0) << "style " << style;
        EXPECT_EQ(InkIn(edit, RECT{right + 1, 0, client.right, client.bottom}, window), 0) << "style " << style;
        EXPECT_GT(InkIn(edit, RECT{left, 0, right, client.bottom}, window), 0) << "style " << style;
        DestroyWindow(m_top);
    }
}

TEST_F(Edit, A36PixelTimesFontFitsAndSetsTheCaretHeight)
{
    HFONT font = CreateFontA(36, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Times New Roman");
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    // The height is taken from the font's own metrics rather than assumed to be 36, because the
    // control's layout has to match the font actually selected.
    int fontHeight = static_cast<int>(tm.tmHeight);

    HWND edit = CreateEdit(ES_AUTOHSCROLL, "", 200, 54);  // a client area 50 high
    SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(edit, WM_GETFONT, 0, 0)), font);
    Focused(edit);
    RECT client = Client(edit);
    ASSERT_GT(client.bottom, fontHeight);
    // The line is centred in the client area: with a cell height of 36 in 50 pixels, the top would
    // be at 7.
    int top = (client.bottom - fontHeight) / 2;
    RECT format{};
    SendMessageA(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    EXPECT_EQ(format.top, top);
    EXPECT_EQ(format.bottom - format.top, fontHeight);
    // The caret is one pixel wide and exactly as tall as the font.
    std::uint32_t window = Shown(COLOR_WINDOW);
    int x = format.left;
    // Together these four checks cover the caret's column and everything to its right. They prove
    // its height, its position and its one-pixel width, as the field has no text yet.
    EXPECT_EQ(InkIn(edit, RECT{x, top, x + 1, top + fontHeight}, window), fontHeight);
    EXPECT_EQ(InkIn(edit, RECT{x, 0, x + 1, top}, window), 0);
    EXPECT_EQ(InkIn(edit, RECT{x, top + fontHeight, x + 1, client.bottom}, window), 0);
    EXPECT_EQ(InkIn(edit, RECT{x + 1, 0, client.right, client.bottom}, window), 0);

    // Text with ascenders and descenders lies inside the band, and so inside the client area.
    SetFocus(nullptr);
    SetWindowTextA(edit, "Hgjy|");
    h.Pump();
    EXPECT_GT(InkIn(edit, RECT{0, top, client.right, top + fontHeight}, window), 50);
    EXPECT_EQ(InkIn(edit, RECT{0, 0, client.right, top}, window), 0);
    EXPECT_EQ(InkIn(edit, RECT{0, top + fontHeight, client.right, client.bottom}, window), 0);

    // A field lower than the font puts the text at its top.
    MoveWindow(edit, 10, 10, 200, 30, TRUE);
    SendMessageA(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    EXPECT_EQ(format.top, 0);
    // The window goes first because it still uses the font. WM_SETFONT does not hand over
    // ownership, so deleting the font remains the test's job.
    DestroyWindow(m_top);
    DeleteObject(font);
}

TEST_F(Edit, ColoursComeFromTheParent)
{
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    std::vector<UINT> asked;
    // Registered before CreateEdit, and for no particular window, because the parent does not
    // exist yet and the field may already be painted while CreateEdit pumps messages.
    On(nullptr, WM_CTLCOLOREDIT, [&](HWND, UINT msg, WPARAM wp, LPARAM, LRESULT& r) {
        asked.push_back(msg);
        SetTextColor(reinterpret_cast<HDC>(wp), RGB(0, 0, 255));
        SetBkMode(reinterpret_cast<HDC>(wp), TRANSPARENT);
        r = reinterpret_cast<LRESULT>(brush);
        return true;
    });
    // Only records the question and returns false, leaving the answer to default handling. That is
    // why the read-only field then shows the button face colour.
    On(nullptr, WM_CTLCOLORSTATIC, [&](HWND, UINT msg, WPARAM, LPARAM, LRESULT&) {
        asked.push_back(msg);
        return false;
    });
    HWND edit = CreateEdit(ES_AUTOHSCROLL, "WWW");
    RECT client = Client(edit);
    // A point near the right edge, clear of the three letters, so it shows the parent's brush
    // alone.
    EXPECT_EQ(h.Pixel(edit, client.right - 3, client.bottom / 2), 0xFF0000u);
    // Blue text on red, transparent as the parent asked: only blends of the two show.
    int blue = 0, other = 0;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x) {
            std::uint32_t p = h.Pixel(edit, x, y);
            blue += p == 0x0000FFu;
            // Red, blue and any blend of the two have no green. A pixel with green in it would
            // come from some other colour, such as a white box behind the text.
            other += (p & 0x00FF00u) != 0;
        }
    EXPECT_GT(blue, 10);
    EXPECT_EQ(other, 0);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), static_cast<UINT>(WM_CTLCOLOREDIT));

    // Read-only and disabled fields ask as statics; disabled text is gray.
    SendMessageA(edit, EM_SETREADONLY, TRUE, 0);
    h.Pump();
    EXPECT_EQ(asked.back(), static_cast<UINT>(WM_CTLCOLORSTATIC));
    EXPECT_EQ(h.Pixel(edit, client.right - 3, client.bottom / 2), Shown(COLOR_BTNFACE));
    SendMessageA(edit, EM_SETREADONLY, FALSE, 0);
    EnableWindow(edit, FALSE);
    h.Pump();
    EXPECT_EQ(asked.back(), static_cast<UINT>(WM_CTLCOLORSTATIC));
    int gray = 0, black = 0;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x) {
            gray += h.Pixel(edit, x, y) == Shown(COLOR_GRAYTEXT);
            black += h.Pixel(edit, x, y) == Shown(COLOR_WINDOWTEXT);
        }
    EXPECT_GT(gray, 10);
    EXPECT_EQ(black, 0);
    // The handler hands this brush to the field whenever it paints, so the window must be gone
    // before the brush is deleted.
    DestroyWindow(m_top);
    DeleteObject(brush);
}

TEST_F(Edit, SelectionShowsInHighlightOnlyWithTheFocusUnlessNoHideSel)
{
    for (DWORD style : {DWORD{ES_AUTOHSCROLL}, DWORD{ES_AUTOHSCROLL | ES_NOHIDESEL}}) {
        HWND edit = Focused(CreateEdit(style, "MMMM"));
        SendMessageA(edit, EM_SETSEL, 0, 2);
        h.Pump();
        // The top row of the selected cells, above the glyphs.
        RECT selected{XOf(edit, 0), Format(edit).top, XOf(edit, 2), Format(edit).top + 1};
        int width = selected.right - selected.left;
        std::uint32_t highlight = Shown(COLOR_HIGHLIGHT);
        EXPECT_EQ(width - InkIn(edit, selected, highlight), width);
        SetFocus(m_top);
        h.Pump();
        // InkIn counts pixels that are not highlight, so the difference is the number that are:
        // the full width with ES_NOHIDESEL and none without it.
        int highlighted = width - InkIn(edit, selected, highlight);
        EXPECT_EQ(highlighted, (style & ES_NOHIDESEL) ? width : 0) << "style " << style;
        DestroyWindow(m_top);
    }
}

TEST_F(Edit, MixedDirectionsPlaceTheCaretAndSelectionWhereTheCharactersShow)
{
    // "ab ", the Arabic word beh yeh teh, " cd": the Arabic reads from its right.
    HWND edit = Focused(CreateEdit(ES_AUTOHSCROLL, "ab \xD8\xA8\xD9\x8A\xD8\xAA cd", 200));
    EXPECT_LT(XOf(edit, 1), XOf(edit, 2));
    EXPECT_GT(XOf(edit, 3), XOf(edit, 4));
    EXPECT_GT(XOf(edit, 4), XOf(edit, 5));
    EXPECT_GT(XOf(edit, 7), XOf(edit, 3));
    // A click at a place finds the boundary that stands there.
    EXPECT_EQ(SendMessageA(edit, EM_CHARFROMPOS, 0, MAKELPARAM(XOf(edit, 4), 5)), MAKELRESULT(4, 0));

    // "b", the blank and the first Arabic letter: two pieces, with the rest of the Arabic
    // between them unselected.
    SendMessageA(edit, EM_SETSEL, 1, 4);
    h.Pump();
    std::uint32_t highlight = Shown(COLOR_HIGHLIGHT);
    int top = Format(edit).top;
    auto highlighted = [&](int left, int right) {
        RECT row{left, top, right, top + 1};
        return (right - left) - InkIn(edit, row, highlight);
    };
    EXPECT_EQ(highlighted(XOf(edit, 1), XOf(edit, 2)), XOf(edit, 2) - XOf(edit, 1));
    // The caret, at 4, inverts the piece's first column.
    EXPECT_EQ(highlighted(XOf(edit, 4) + 1, XOf(edit, 3)), XOf(edit, 3) - XOf(edit, 4) - 1);
    EXPECT_EQ(highlighted(XOf(edit, 5), XOf(edit, 4)), 0);
}

TEST_F(Edit, AParentMayDestroyTheFieldFromItsNotifications)
{
    // An in-place editor is torn down when it loses the focus or is changed.
    for (WORD code : {WORD{EN_KILLFOCUS}, WORD{EN_UPDATE}, WORD{EN_CHANGE}, WORD{EN_MAXTEXT}}) {
        HWND edit = Focused(CreateEdit());
        // With a limit of 1 the "a" fills the field, so the next typed character raises
        // EN_MAXTEXT, while a Backspace raises EN_UPDATE and then EN_CHANGE.
        SendMessageA(edit, EM_LIMITTEXT, 1, 0);
        h.Type("a");
        // Installed only after the first character is typed; otherwise its own EN_UPDATE or
        // EN_CHANGE would destroy the field before the step under test.
        On(m_top, WM_COMMAND, [code](HWND, UINT, WPARAM wp, LPARAM lp, LRESULT&) {
            if (HIWORD(wp) == code)
                DestroyWindow(reinterpret_cast<HWND>(lp));
            return false;
        });
        if (code == EN_KILLFOCUS)
            SetFocus(m_top);
        else if (code == EN_MAXTEXT)
            h.Type("b");
        else
            h.Key(VK_BACK);
        h.Pump();
        EXPECT_FALSE(IsWindow(edit)) << "code " << code;
        // The handler holds this round's code, so it is removed before the parent goes and the
        // next round installs its own.
        s_handlers.clear();
        DestroyWindow(m_top);
    }
}

TEST_F(Edit, TheContextMenuGraysWhatCannotActNow)
{
    struct Case {
        const char* what;
        DWORD style;
        const char* text;
        bool undoable;  // the text came in as a change that can be undone
        int start, end;
        const char* clipboard;
        std::vector<UINT> enabled;
    };
    const Case cases[] = {
        {"empty", 0, "", false, 0, 0, "", {}},
        {"a caret, text to paste", 0, "hello", false, 5, 5, "xy", {WM_PASTE, EM_SETSEL}},
        {"a part selected after a change", 0, "hello", true, 1, 3, "", {EM_UNDO, WM_CUT, WM_COPY, WM_CLEAR, EM_SETSEL}},
        {"all selected", 0, "hello", false, 0, 5, "xy", {WM_CUT, WM_COPY, WM_PASTE, WM_CLEAR}},
        {"read-only", ES_READONLY, "hello", true, 1, 3, "xy", {WM_COPY, EM_SETSEL}},
        {"password", ES_PASSWORD, "hello", false, 1, 3, "", {WM_CLEAR, EM_SETSEL}},
    };
    for (const Case& c : cases) {
        HWND edit = CreateEdit(ES_AUTOHSCROLL | c.style, c.undoable ? "" : c.text);
        if (c.undoable)
            SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(c.text));
        SendMessageA(edit, EM_SETSEL, c.start, c.end);
        winsys::Backend().SetClipboardText(c.clipboard);
        ASSERT_NE(GetFocus(), edit);
        POINT click{20, 8};
        ClientToScreen(edit, &click);
        bool shown = false;
        h.WhenIdle([&] {
            HMENU menu = OpenMenu();
            ASSERT_NE(menu, nullptr) << c.what;
            shown = true;
            EXPECT_EQ(GetFocus(), edit) << c.what;  // taken before the menu opened
            POINT corner = OpenMenuCorner();
            EXPECT_EQ(corner.x, click.x) << c.what;
            EXPECT_EQ(corner.y, click.y) << c.what;
            std::vector<UINT> enabled;
            for (UINT command : kEditCommands)
                if ((GetMenuState(menu, command, MF_BYCOMMAND) & MF_GRAYED) == 0)
                    enabled.push_back(command);
            EXPECT_EQ(enabled, c.enabled) << c.what;
            h.PushKey(VK_ESCAPE);
        });
        h.Click(edit, 20, 8, 0, MouseButton::Right);
        EXPECT_TRUE(shown) << c.what;
        EXPECT_FALSE(h.Hung());
        EXPECT_EQ(OpenMenu(), nullptr);
        EXPECT_EQ(Text(edit), c.text) << c.what;  // Escape did nothing to it
    }
}

TEST_F(Edit, ChoosingAContextMenuItemCarriesItOut)
{
    struct Case {
        const char* mnemonic;
        const char* text;  // afterwards
        const char* clipboard;
        std::pair<DWORD, DWORD> selection;
    };
    const Case cases[] = {
        {"u", "hello", "XY", {5, 5}},     {"t", "hello ", "world", {6, 6}}, {"c", "hello world", "world", {6, 11}},
        {"p", "hello XY", "XY", {8, 8}},  {"d", "hello ", "XY", {6, 6}},    {"a", "hello world", "XY", {0, 11}},
    };
    for (const Case& c : cases) {
        HWND edit = Focused(CreateEdit(ES_AUTOHSCROLL, "hello"));
        SendMessageA(edit, EM_SETSEL, 5, 5);
        SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(" world"));
        SendMessageA(edit, EM_SETSEL, 6, 11);
        winsys::Backend().SetClipboardText("XY");
        ClearLog();
        h.WhenIdle([&] { h.PushText(c.mnemonic); });
        h.Key(VK_F10, kModShift);
        EXPECT_FALSE(h.Hung());
        EXPECT_EQ(OpenMenu(), nullptr) << c.mnemonic;
        EXPECT_EQ(Text(edit), c.text) << c.mnemonic;
        EXPECT_EQ(winsys::Backend().GetClipboardText(), c.clipboard) << c.mnemonic;
        EXPECT_EQ(Selection(edit), c.selection) << c.mnemonic;
        // What changes the text tells the parent, as the same change from the keyboard does.
        EXPECT_EQ(Count(EN_CHANGE), std::string(c.text) == "hello world" ? 0 : 1) << c.mnemonic;
    }
}

TEST_F(Edit, TheKeyboardOpensTheContextMenuAtTheCaret)
{
    HWND edit = Focused(CreateEdit(ES_AUTOHSCROLL, "hello"));
    SendMessageA(edit, EM_SETSEL, 2, 2);
    POINT caret{XOf(edit, 2), Format(edit).top};
    ClientToScreen(edit, &caret);
    const std::pair<int, unsigned> keys[] = {{VK_APPS, 0u}, {VK_F10, kModShift}};
    for (auto [key, mods] : keys) {
        bool shown = false;
        h.WhenIdle([&] {
            shown = OpenMenu() != nullptr;
            POINT corner = OpenMenuCorner();
            EXPECT_EQ(corner.x, caret.x) << key;
            EXPECT_EQ(corner.y, caret.y) << key;
            h.PushKey(VK_ESCAPE);
        });
        h.Key(key, mods);
        EXPECT_TRUE(shown) << key;
    }
}

}  // namespace
