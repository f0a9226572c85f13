/*
 * Drives a list-view control with window messages and simulated mouse, keyboard and clock input,
 * then checks its replies, rectangles, pixels and notifications. The parent window's procedure
 * appends what it hears to two global vectors and takes its answer to a label edit from a
 * replaceable global callback. A test first builds a list, which becomes the one the helpers act
 * on, then provokes the control and reads back either its state or the recorded notifications. The
 * globals outlive a test, so the fixture resets them each time it is constructed. Label-edit tests
 * add helpers that open an edit and find its field, and several of them depend on how far the
 * clock has been advanced.
 */
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "comctl_fixture.h"

namespace comctltest {
namespace {

using wintest::kModCtrl;
using wintest::kModShift;

// One list notification copied out of NMLISTVIEW while the parent handles it, because the
// structure behind lParam cannot be relied on after the procedure returns.
struct Heard {
    UINT code;
    int item;
    int subItem;
    UINT oldState;
    UINT newState;
};

// Global because a window procedure receives no pointer to the test. MakeList empties it as its
// last step, so a test sees what its own actions caused and none of the noise from building the
// list.
std::vector<Heard> g_heard;

// A begin or end of a label edit as the parent heard it.
struct HeardEdit {
    UINT code;
    int item;
    // Tells a null text pointer from an empty string; `text` is "" in both cases. The cancel test
    // relies on the difference.
    bool hasText;
    std::string text;
};

// Unlike g_heard, this is not emptied by MakeList, only by the fixture's constructor and by tests
// that need a fresh start.
std::vector<HeardEdit> g_edits;
// What the parent answers a label-edit notification; 0 without it.
std::function<LRESULT(const NMLVDISPINFOA&)> g_answer;

// Records first and answers second, so an edit that g_answer refuses still shows up in g_edits.
// g_answer may itself send messages to the list, which can bring this procedure in again before
// the first call has returned.
LRESULT CALLBACK ListParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NOTIFY) {
        // Just the header is read through this pointer until the code is known. NMHDR comes first
        // in both NMLISTVIEW and NMLVDISPINFOA, so reading the code is valid for either.
        const auto* nm = reinterpret_cast<const NMLISTVIEW*>(lParam);
        if (nm->hdr.code == LVN_BEGINLABELEDITA || nm->hdr.code == LVN_ENDLABELEDITA) {
            const auto* info = reinterpret_cast<const NMLVDISPINFOA*>(lParam);
            // The text is copied into a std::string, with null turned into "" because a
            // std::string cannot be built from a null pointer.
            g_edits.push_back({info->hdr.code, info->item.iItem, info->item.pszText != nullptr,
                               info->item.pszText ? info->item.pszText : ""});
            return g_answer ? g_answer(*info) : 0;
        }
        // Other codes are dropped here, so tests that expect an empty g_heard or an exact size
        // count these four codes and nothing else.
        if (nm->hdr.code == LVN_ITEMCHANGED || nm->hdr.code == NM_CLICK || nm->hdr.code == NM_DBLCLK ||
            nm->hdr.code == LVN_COLUMNCLICK)
            g_heard.push_back({nm->hdr.code, nm->iItem, nm->iSubItem, nm->uOldState, nm->uNewState});
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

const char* const kNames[] = {"John", "Marie", "Beth", "Gregory", "Willy", "Sandra"};

// Owns the parent window and the handle of the list made last. The helpers below all read m_list,
// so MakeList must come before them, and a test that calls it again in a loop destroys the earlier
// list first.
class ListViewTest : public CommonControlTest {
protected:
    ListViewTest()
    {
        InitCommonControls();
        WNDCLASSA wc{};
        wc.lpfnWndProc = ListParentProc;
        wc.lpszClassName = "ListParent";
        RegisterClassA(&wc);
        m_parent = CreateWindowExA(0, "ListParent", "Parent", WS_OVERLAPPEDWINDOW, 10, 10, 400, 300, nullptr,
                                   nullptr, nullptr, nullptr);
        ShowWindow(m_parent, SW_SHOW);
        // Reset after the parent is shown, so nothing left by an earlier test or by this setup can
        // be counted.
        g_heard.clear();
        g_edits.clear();
        g_answer = nullptr;
    }
    // Runs before the base class destructor, so a notification sent while the base tears down gets
    // 0 instead of a callback that may hold this test's list handle.
    ~ListViewTest() override { g_answer = nullptr; }

    // The team's list: 230 by 180 with four centred columns of 75, six rows.
    HWND MakeList(DWORD style, int rows = 6)
    {
        // For a child window the menu argument carries the control id, here 105. The border takes
        // one pixel on each side, which leaves 228 of the 230 pixels as client width.
        m_list = CreateWindowExA(0, WC_LISTVIEWA, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER | style, 20, 40, 230,
                                 180, m_parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(105)), nullptr, nullptr);
        const char* headings[] = {"Name", "ID Number", "Age", "Gender"};
        LVCOLUMNA column;
        column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        // Column 0 is asked to be centred like the rest; the first test relies on this to show
        // that the control makes it left-aligned anyway.
        column.fmt = LVCFMT_CENTER;
        column.cx = 75;
        for (int k = 0; k < 4; ++k) {
            column.pszText = const_cast<LPSTR>(headings[k]);
            column.iSubItem = k;
            SendMessageA(m_list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(&column));
        }
        // Names repeat after six rows, so row 8 is "Beth" again (8 % 6 = 2). The typing test uses
        // this to have two matches for a letter.
        for (int i = 0; i < rows; ++i) {
            std::string name = kNames[i % 6];  // the control keeps its own copy
            LVITEMA item;
            item.mask = LVIF_TEXT;
            item.iItem = i;
            item.pszText = name.data();
            SendMessageA(m_list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
            // Ids follow the row number, so row 3 holds "100003". Columns 2 and 3 get no text and
            // read back as empty.
            std::string id = std::to_string(100000 + i);
            // The structure is reused: mask and row still hold from the insert, and just the
            // column and the text change.
            item.iSubItem = 1;
            item.pszText = id.data();
            SendMessageA(m_list, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        }
        // Pending messages are handled before the record is emptied; the other way round, late
        // notifications from the setup could land in a test's results.
        h.Pump();
        g_heard.clear();
        return m_list;
    }

    std::string Cell(int row, int sub) const { return ListCellText(m_list, row, sub); }
    // LVM_GETITEMRECT takes the wanted part (LVIR_BOUNDS, LVIR_ICON or LVIR_LABEL) in `left` and
    // then overwrites the whole rectangle, in the list's client coordinates.
    RECT ItemRect(int row, int part) const
    {
        RECT r{};
        r.left = part;
        SendMessageA(m_list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        return r;
    }
    std::vector<int> Selected() const
    {
        std::vector<int> rows;
        // Each answer becomes the next starting point, and the search begins after the row it is
        // given. With rows 1 and 4 selected the calls go -1 to 1, 1 to 4, 4 to -1, which ends the
        // loop with {1, 4}.
        for (int i = -1; (i = static_cast<int>(SendMessageA(m_list, LVM_GETNEXTITEM, static_cast<WPARAM>(i),
                                                            LVNI_SELECTED))) != -1;)
            rows.push_back(i);
        return rows;
    }
    // Aims three pixels inside the label's left edge at mid height, asking for the rectangle at
    // that moment, so it works in any view mode and after scrolling as long as that point is in
    // sight.
    void ClickRow(int row, unsigned mods = 0)
    {
        RECT r = ItemRect(row, LVIR_LABEL);
        h.Click(m_list, r.left + 3, (r.top + r.bottom) / 2, mods);
    }
    // Replaces the whole style word, so the caller has to repeat WS_CHILD, WS_VISIBLE and whatever
    // else should stay; a flag left out is switched off.
    void SetStyle(DWORD style) { SetWindowLongA(m_list, GWL_STYLE, static_cast<LONG>(style)); }

    HWND m_parent{nullptr};
    HWND m_list{nullptr};
};

TEST_F(ListViewTest, RowsAndCellsAreCopiesAndStayInInsertionOrder)
{
    MakeList(LVS_REPORT);
    EXPECT_EQ(SendMessageA(m_list, LVM_GETITEMCOUNT, 0, 0), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Cell(i, 0), kNames[i]);
    EXPECT_EQ(Cell(3, 1), "100003");
    EXPECT_EQ(Cell(3, 2), "");
    // A text too long for the buffer is cut to fit.
    char small[4] = {};
    LVITEMA item;
    item.pszText = small;
    item.cchTextMax = sizeof small;
    EXPECT_EQ(SendMessageA(m_list, LVM_GETITEMTEXTA, 3, reinterpret_cast<LPARAM>(&item)), 3);
    EXPECT_STREQ(small, "Gre");
    // Deleting row 0 moves the others up by one, which puts "Marie" at index 0.
    EXPECT_TRUE(SendMessageA(m_list, LVM_DELETEITEM, 0, 0));
    EXPECT_EQ(Cell(0, 0), "Marie");

    // The first column is left-aligned whatever it was given; the others keep their format.
    LVCOLUMNA column;
    column.mask = LVCF_FMT;
    SendMessageA(m_list, LVM_GETCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    EXPECT_EQ(column.fmt, LVCFMT_LEFT);
    SendMessageA(m_list, LVM_GETCOLUMNA, 1, reinterpret_cast<LPARAM>(&column));
    EXPECT_EQ(column.fmt, LVCFMT_CENTER);
}

TEST_F(ListViewTest, EachModeLaysItsRowsOutItsOwnWay)
{
    MakeList(LVS_REPORT);
    // Report: rows under the header, one below the other.
    RECT r0 = ItemRect(0, LVIR_BOUNDS), r1 = ItemRect(1, LVIR_BOUNDS);
    // Rectangles are in client coordinates, so the header's height pushes the first row down from
    // 0.
    EXPECT_GT(r0.top, 10);
    EXPECT_EQ(r1.top, r0.bottom);
    // The bounds cover the columns, 4 * 75 = 300, and not just the visible 228 pixels.
    EXPECT_EQ(r0.right - r0.left, 300);
    // 300 pixels of columns in 228 of client: a horizontal scroll bar at once.
    EXPECT_TRUE(GetWindowLongA(m_list, GWL_STYLE) & WS_HSCROLL);

    // From here on the same list is switched from mode to mode, so the rectangles must be worked
    // out afresh for rows that already exist.
    SetStyle(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_ICON);
    h.Pump();
    RECT icon0 = ItemRect(0, LVIR_ICON), icon1 = ItemRect(1, LVIR_ICON), label0 = ItemRect(0, LVIR_LABEL);
    EXPECT_EQ(icon0.right - icon0.left, 32);
    EXPECT_EQ(icon1.top, icon0.top);        // across a row
    EXPECT_GE(label0.top, icon0.bottom);    // the name under the icon
    EXPECT_FALSE(GetWindowLongA(m_list, GWL_STYLE) & WS_HSCROLL);
    RECT icon3 = ItemRect(3, LVIR_ICON);    // three to a row in 228 pixels
    EXPECT_EQ(icon3.left, icon0.left);
    EXPECT_GT(icon3.top, icon0.bottom);

    SetStyle(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_SMALLICON);
    h.Pump();
    RECT small0 = ItemRect(0, LVIR_ICON), small1 = ItemRect(1, LVIR_ICON), label = ItemRect(0, LVIR_LABEL);
    EXPECT_EQ(small0.right - small0.left, 16);
    EXPECT_EQ(small1.top, small0.top);
    EXPECT_GE(label.left, small0.right);    // the name beside the icon

    SetStyle(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_LIST);
    h.Pump();
    RECT list0 = ItemRect(0, LVIR_ICON), list1 = ItemRect(1, LVIR_ICON);
    EXPECT_EQ(list1.left, list0.left);      // down a column
    EXPECT_GT(list1.top, list0.top);
}

TEST_F(ListViewTest, MouseSelectsTogglesExtendsAndClears)
{
    MakeList(LVS_REPORT);
    EXPECT_TRUE(Selected().empty());
    ClickRow(1);
    EXPECT_EQ(Selected(), (std::vector<int>{1}));
    ClickRow(4, kModCtrl);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 4}));
    // The lowest selected row first.
    EXPECT_EQ(SendMessageA(m_list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 1);
    ClickRow(1, kModCtrl);
    EXPECT_EQ(Selected(), (std::vector<int>{4}));
    // Shift extends from the last row clicked, here the one Ctrl just cleared.
    ClickRow(3, kModShift);
    // Row 1 is the anchor and row 3 the end, so the range replaces the old selection and row 4
    // drops out of it.
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2, 3}));
    // Empty space below the rows clears.
    h.Click(m_list, 20, 150);
    EXPECT_TRUE(Selected().empty());

    g_heard.clear();
    ClickRow(0);
    // Selecting reports at least a state change and then the click. There may be further changes,
    // for instance for a row losing its selection or for the focus, so the loop looks for the
    // wanted one anywhere in the record.
    ASSERT_GE(g_heard.size(), 2u);
    bool changed = false;
    for (const Heard& n : g_heard)
        changed = changed || (n.code == LVN_ITEMCHANGED && n.item == 0 && (n.newState & LVIS_SELECTED));
    EXPECT_TRUE(changed);
    EXPECT_EQ(g_heard.back().code, NM_CLICK);
    EXPECT_EQ(g_heard.back().item, 0);

    // With LVS_SINGLESEL, Ctrl does not add.
    SetStyle(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL);
    // Row 0 is still selected from the click above, so a result of {3} shows that Ctrl replaced
    // the selection.
    ClickRow(3, kModCtrl);
    EXPECT_EQ(Selected(), (std::vector<int>{3}));
}

TEST_F(ListViewTest, KeysMoveTheFocusAndSelect)
{
    MakeList(LVS_REPORT, 100);
    SetFocus(m_list);
    // No row has the focus yet, so the first Down lands on row 0 and not on row 1.
    h.Key(VK_DOWN);
    EXPECT_EQ(Selected(), (std::vector<int>{0}));
    h.Key(VK_DOWN);
    h.Key(VK_DOWN, kModShift);
    h.Key(VK_DOWN, kModShift);
    // The second plain Down left the anchor on row 1; two steps with Shift stretch the selection
    // to row 3.
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2, 3}));
    h.Key(VK_END);
    EXPECT_EQ(Selected(), (std::vector<int>{99}));
    EXPECT_GT(SendMessageA(m_list, LVM_GETTOPINDEX, 0, 0), 80);  // brought into view
    h.Key(VK_HOME);
    // With row 0 at the top, Page Down goes to the last row that fits, index page - 1, without
    // moving a full page past it.
    h.Key(VK_NEXT);
    int page = static_cast<int>(SendMessageA(m_list, LVM_GETCOUNTPERPAGE, 0, 0));
    EXPECT_EQ(Selected(), (std::vector<int>{page - 1}));
    // Ctrl moves the focus alone; Space then selects there.
    h.Key(VK_DOWN, kModCtrl);
    EXPECT_EQ(Selected(), (std::vector<int>{page - 1}));
    h.Key(VK_SPACE, kModCtrl);
    EXPECT_EQ(Selected(), (std::vector<int>{page - 1, page}));
    EXPECT_EQ(SendMessageA(m_list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), page);
}

TEST_F(ListViewTest, TypedLettersFindTheNextRowStartingWithThem)
{
    MakeList(LVS_LIST, 12);  // the six names twice
    SetFocus(m_list);
    auto focused = [this] {
        return static_cast<int>(SendMessageA(m_list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    };
    // A step waits pauseMs, types, and expects `row` to be both focused and selected. Steps are
    // not independent: each search starts from the focus the one before left behind.
    struct Step {
        const char* typed;
        int pauseMs;
        int row;
    };
    // John, Marie, Beth, Gregory, Willy, Sandra, then again from 6.
    const Step steps[] = {
        {"m", 0, 1},      {"a", 0, 1},  // "ma" still Marie
        {"s", 2000, 5},   {"s", 0, 11},  // the same letter again: the next Sandra
        {"w", 2000, 4},   {"x", 0, 4},  // "wx": none, nothing moves
        {"B", 2000, 8},  // case aside, round from the focus to the next Beth
    };
    for (const Step& s : steps) {
        // The 2000 ms pauses make the next letter start a new search; with 0 it joins the letters
        // before it. So "w" from row 11 wraps round to row 4, and "B" from row 4 goes on to row 8,
        // passing over the Beth in row 2.
        h.Advance(s.pauseMs);
        h.Type(s.typed);
        EXPECT_EQ(focused(), s.row) << s.typed;
        EXPECT_EQ(Selected(), std::vector<int>{s.row}) << s.typed;
    }
}

TEST_F(ListViewTest, RowsAddedWithRedrawOffScrollOnceItIsBackOn)
{
    MakeList(LVS_REPORT, 0);
    SendMessageA(m_list, WM_SETREDRAW, FALSE, 0);
    LVITEMA item;
    item.mask = LVIF_TEXT;
    for (int i = 0; i < 200; ++i) {
        item.iItem = i;
        item.pszText = const_cast<LPSTR>("row");
        SendMessageA(m_list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
    // The range is read while redraw is still off and compared only after the second reading, so
    // the test sees both that the scroll bar was held back and that it caught up.
    SCROLLINFO held{};
    held.fMask = SIF_RANGE;
    GetScrollInfo(m_list, SB_VERT, &held);
    SendMessageA(m_list, WM_SETREDRAW, TRUE, 0);
    SCROLLINFO after{};
    after.fMask = SIF_RANGE;
    GetScrollInfo(m_list, SB_VERT, &after);
    EXPECT_EQ(held.nMax, 0);
    // Positions run from 0 to 199 for 200 rows.
    EXPECT_EQ(after.nMax, 199);
    // WM_SETREDRAW with FALSE commonly works by clearing WS_VISIBLE, so the bit has to be back
    // once redraw is on.
    EXPECT_NE(GetWindowLongA(m_list, GWL_STYLE) & WS_VISIBLE, 0);
}

TEST_F(ListViewTest, HeaderButtonsPressOnlyWithoutNoSortHeader)
{
    MakeList(LVS_REPORT | LVS_NOSORTHEADER);
    HWND header = reinterpret_cast<HWND>(SendMessageA(m_list, LVM_GETHEADER, 0, 0));
    ASSERT_NE(header, nullptr);
    EXPECT_FALSE(GetWindowLongA(header, GWL_STYLE) & HDS_BUTTONS);
    // With columns of 75, x 100 falls in the second one, which spans 75 to 149.
    h.Click(header, 100, 5);
    EXPECT_TRUE(g_heard.empty());

    SetStyle(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT);
    // The handle fetched before the style change is used again: the list must update its existing
    // header, not just the next one it creates.
    EXPECT_TRUE(GetWindowLongA(header, GWL_STYLE) & HDS_BUTTONS);
    h.MouseDown(header, 100, 5);
    // Pixel (76, 1) lies near the top left corner of the second button, where a raised and a
    // sunken edge differ. It is read while the button is down and again after release.
    std::uint32_t pressed = h.Pixel(header, 76, 1);
    h.MouseUp(header, 100, 5);
    EXPECT_NE(pressed, h.Pixel(header, 76, 1));  // sunken while held
    ASSERT_EQ(g_heard.size(), 1u);
    EXPECT_EQ(g_heard[0].code, LVN_COLUMNCLICK);
    EXPECT_EQ(g_heard[0].subItem, 1);
    EXPECT_EQ(Cell(0, 0), "John");  // nothing sorts
}

TEST_F(ListViewTest, DraggingADividerResizesTheColumn)
{
    MakeList(LVS_REPORT);
    HWND header = reinterpret_cast<HWND>(SendMessageA(m_list, LVM_GETHEADER, 0, 0));
    // The first column ends at x 75, so the press lands on its divider. Moving to 120 adds 45
    // pixels, which gives a width of 120 and a row of 300 + 45 = 345.
    h.MouseDown(header, 75, 5);
    h.MouseMove(header, 120, 5);
    h.MouseUp(header, 120, 5);
    EXPECT_EQ(SendMessageA(m_list, LVM_GETCOLUMNWIDTH, 0, 0), 120);
    EXPECT_EQ(ItemRect(0, LVIR_BOUNDS).right - ItemRect(0, LVIR_BOUNDS).left, 345);
    EXPECT_TRUE(g_heard.empty());  // a drag is no click
}

TEST_F(ListViewTest, AStyleChangeSwitchesTheModeAndKeepsRowsCellsAndSelection)
{
    MakeList(LVS_REPORT | LVS_EDITLABELS | LVS_NOSORTHEADER);
    ClickRow(2);
    ClickRow(5, kModCtrl);
    // Report comes last, so the list returns to the mode it started in after passing through the
    // others.
    const DWORD modes[] = {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT};
    for (DWORD mode : modes) {
        SetStyle(0x50800000 | mode);
        h.Pump();
        // LVS_EDITLABELS is part of the mask although the new style omits it: equality with the
        // bare mode shows that the flag went away along with the old mode.
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(m_list, GWL_STYLE)) & (LVS_TYPEMASK | LVS_EDITLABELS), mode);
        EXPECT_EQ(Selected(), (std::vector<int>{2, 5}));
        EXPECT_EQ(SendMessageA(m_list, LVM_GETITEMCOUNT, 0, 0), 6);
        // The id is a cell of the second column, so it must survive modes that do not lay out
        // columns.
        EXPECT_EQ(Cell(3, 1), "100003");
    }
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Cell(i, 0), kNames[i]);
}

// Without the focus a selected label shows only with LVS_SHOWSELALWAYS, dimmed to the face
// colour; without that style it looks like any other, and the focused row keeps no mark.
TEST_F(ListViewTest, SelectedLabelsAreHighlightedAndWithoutFocusShownOnlyWhenAlwaysAsked)
{
    struct Case {
        const char* name;
        DWORD style;
        int unfocused;  // the colour role of the selected label once the focus has gone
    };
    const Case cases[] = {
        {"plain", LVS_REPORT, COLOR_WINDOW},
        {"show always", LVS_REPORT | LVS_SHOWSELALWAYS, COLOR_BTNFACE},
    };
    for (const Case& c : cases) {
        MakeList(c.style);
        ClickRow(1);
        h.Pump();
        RECT label = ItemRect(1, LVIR_LABEL);
        // Three pixels in from the right edge, the sample hits the label's background well past
        // the short name, so text pixels do not disturb the colour.
        int x = label.right - 3, y = (label.top + label.bottom) / 2;
        EXPECT_EQ(h.Pixel(m_list, x, y), Role(COLOR_HIGHLIGHT)) << c.name;
        SetFocus(m_parent);
        h.Pump();
        EXPECT_EQ(h.Pixel(m_list, x, y), Role(c.unfocused)) << c.name;
        // Nothing of the focus rectangle stays on the label's edge either.
        EXPECT_EQ(h.Pixel(m_list, label.left, y), Role(c.unfocused)) << c.name;
        // The next case creates its list at the same place under the same parent, so this one has
        // to go first.
        DestroyWindow(m_list);
    }
}

TEST_F(ListViewTest, TheSelectionStaysOnItsRowsAsRowsComeAndGo)
{
    MakeList(LVS_REPORT);
    ClickRow(1);
    ClickRow(4, kModCtrl);
    auto insertAt = [&](int at) {
        LVITEMA item;
        item.mask = LVIF_TEXT;
        item.iItem = at;
        item.pszText = const_cast<LPSTR>("New");
        SendMessageA(m_list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    };
    // What the rows' own states say, row by row, against the quick answers.
    auto byState = [&] {
        std::vector<int> rows;
        int count = static_cast<int>(SendMessageA(m_list, LVM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i)
            if (SendMessageA(m_list, LVM_GETITEMSTATE, static_cast<WPARAM>(i), LVIS_SELECTED))
                rows.push_back(i);
        return rows;
    };
    struct Step {
        const char* what;
        UINT msg;
        int row;
        std::vector<int> selected;
    };
    // The steps build on each other, starting from {1, 4} in six rows. An insert at 0 moves both
    // rows down, one at 3 moves just the lower, and one at 8 appends to eight rows. Deleting row 2
    // removes a selected row and pulls the other from 6 to 5; deleting row 0 pulls it to 4.
    const Step steps[] = {
        {"insert above both", LVM_INSERTITEMA, 0, {2, 5}},
        {"insert between", LVM_INSERTITEMA, 3, {2, 6}},
        {"insert below both", LVM_INSERTITEMA, 8, {2, 6}},
        {"delete a selected row", LVM_DELETEITEM, 2, {5}},
        {"delete a row above", LVM_DELETEITEM, 0, {4}},
        {"delete a row below", LVM_DELETEITEM, 6, {4}},
    };
    for (const Step& step : steps) {
        if (step.msg == LVM_INSERTITEMA)
            insertAt(step.row);
        else
            SendMessageA(m_list, LVM_DELETEITEM, static_cast<WPARAM>(step.row), 0);
        // The selection is read in three ways, by search, by the state of each row and by count,
        // so an index or counter that was not shifted with the rows shows up as a disagreement.
        EXPECT_EQ(Selected(), step.selected) << step.what;
        EXPECT_EQ(byState(), step.selected) << step.what;
        EXPECT_EQ(SendMessageA(m_list, LVM_GETSELECTEDCOUNT, 0, 0), static_cast<LRESULT>(step.selected.size()))
            << step.what;
    }
    // A plain click clears the row that moved, and Shift selects from there.
    ClickRow(0);
    EXPECT_EQ(byState(), (std::vector<int>{0}));
    ClickRow(2, kModShift);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(byState(), (std::vector<int>{0, 1, 2}));
    // A row inserted into the emptied list must not inherit a selection that belonged to its index
    // before.
    SendMessageA(m_list, LVM_DELETEALLITEMS, 0, 0);
    insertAt(0);
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(SendMessageA(m_list, LVM_GETSELECTEDCOUNT, 0, 0), 0);
}

// Label editing.

const HeardEdit* LastEdit(UINT code)
{
    // Searches from the newest entry back. The pointer refers into g_edits, so it must be used
    // before another notification is recorded or the vector is cleared; null means that no such
    // code was heard.
    for (auto it = g_edits.rbegin(); it != g_edits.rend(); ++it)
        if (it->code == code)
            return &*it;
    return nullptr;
}

// Adds ways to begin a label edit. They have an effect only if the list was made with
// LVS_EDITLABELS.
class ListViewEditTest : public ListViewTest {
protected:
    // Null while no edit is open, which is how the tests tell whether one began or has ended.
    HWND Field() const { return reinterpret_cast<HWND>(SendMessageA(m_list, LVM_GETEDITCONTROL, 0, 0)); }
    // A click on a row that selects it, then, later than a double-click, one on its label.
    void ClickSelectedLabel(int row)
    {
        ClickRow(row);
        // Waiting past the double-click time keeps the second press a separate click. The edit is
        // still not open on return: the caller has to advance the clock once more.
        h.Advance(static_cast<int>(GetDoubleClickTime()) + 10);
        ClickRow(row);
    }
    // F2 on `row`, focused and selected, with the label reset to `text`.
    void BeginByKey(int row, const char* text)
    {
        LVITEMA item;
        item.iSubItem = 0;
        item.pszText = const_cast<char*>(text);
        SendMessageA(m_list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        SetFocus(m_list);
        // The mask limits the change to these two bits. F2 acts on the focused row of the window
        // with the focus, so both must be set up before the key is sent.
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        item.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageA(m_list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        h.Key(VK_F2);
    }
};

TEST_F(ListViewEditTest, EditsAClickedSelectedLabelOnceTheDoubleClickTimeHasPassed)
{
    MakeList(LVS_REPORT | LVS_EDITLABELS);
    ClickRow(1);  // selects: no edit for the click that selects
    h.Advance(1000);
    EXPECT_EQ(Field(), nullptr);
    ClickRow(1);
    EXPECT_EQ(Field(), nullptr);  // not before the double-click time
    h.Advance(static_cast<int>(GetDoubleClickTime()) + 10);
    HWND field = Field();
    ASSERT_NE(field, nullptr);
    const HeardEdit* begun = LastEdit(LVN_BEGINLABELEDITA);
    ASSERT_NE(begun, nullptr);
    EXPECT_EQ(begun->item, 1);
    EXPECT_EQ(begun->text, "Marie");
    // The field lies over the label.
    RECT label = ItemRect(1, LVIR_LABEL), box;
    GetWindowRect(field, &box);
    // GetWindowRect answers in screen coordinates; mapping the rectangle as two points brings it
    // into the list's client area, where ItemRect's values can be compared with it.
    MapWindowPoints(nullptr, m_list, reinterpret_cast<POINT*>(&box), 2);
    EXPECT_LE(std::abs(box.left - label.left), 1);
    EXPECT_LE(box.top, label.top);
    EXPECT_GE(box.bottom, label.bottom);
    // How an edit ends, the list shares with the tree (label_edit_test.cpp).
    h.Type("Mary");
    h.Key(VK_RETURN);
    const HeardEdit* ended = LastEdit(LVN_ENDLABELEDITA);
    ASSERT_NE(ended, nullptr);
    EXPECT_EQ(ended->item, 1);
    // No g_answer is set here, so the parent returns 0 to the end of the edit. The test therefore
    // checks the text offered to the parent and not the cell.
    EXPECT_EQ(ended->text, "Mary");
}

// A report scrolled sideways and down brings the row to edit back into view, both ways,
// before the field opens over its label; LVM_ENSUREVISIBLE does the same.
TEST_F(ListViewEditTest, TheRowComesIntoViewBeforeItsEditOpens)
{
    struct Case {
        const char* name;
        bool scrolledDown;  // the row out of view below the top; a click needs it in sight
        // The callbacks read m_list through the captured test object when they run, so they act on
        // the list made for their own case although the table is built before any list exists.
        std::function<void()> begin;
        bool edits;
    };
    const Case cases[] = {
        {"message", true, [&] { SendMessageA(m_list, LVM_EDITLABELA, 1, 0); }, true},
        {"F2", true, [&] { h.Key(VK_F2); }, true},
        {"click on the selected label",
         false,
         [&] {
             // The first wait separates this click from the one that selected the row; the second
             // lets the delayed edit open. The click aims at the label's right end because its
             // left end is scrolled out of sight.
             h.Advance(static_cast<int>(GetDoubleClickTime()) + 10);
             RECT label = ItemRect(1, LVIR_LABEL);
             h.Click(m_list, label.right - 3, (label.top + label.bottom) / 2);
             h.Advance(static_cast<int>(GetDoubleClickTime()) + 10);
         },
         true},
        {"ensure visible", true, [&] { SendMessageA(m_list, LVM_ENSUREVISIBLE, 1, FALSE); }, false},
    };
    for (const Case& c : cases) {
        MakeList(LVS_REPORT | LVS_EDITLABELS, 30);
        ClickRow(1);  // Marie
        for (int i = 0; i < 8; ++i)
            h.Key(VK_RIGHT);
        ASSERT_GT(GetScrollPos(m_list, SB_HORZ), 0) << c.name;
        ASSERT_LT(ItemRect(1, LVIR_LABEL).left, 0) << c.name;
        if (c.scrolledDown) {
            SendMessageA(m_list, WM_VSCROLL, SB_PAGEDOWN, 0);
            ASSERT_GT(SendMessageA(m_list, LVM_GETTOPINDEX, 0, 0), 1) << c.name;
        }
        c.begin();
        EXPECT_EQ(GetScrollPos(m_list, SB_HORZ), 0) << c.name;
        // Scrolling stops as soon as the row is in sight: coming from below, row 1 ends up at the
        // top. In the click case the list never moved down, so row 0 stays there.
        EXPECT_EQ(SendMessageA(m_list, LVM_GETTOPINDEX, 0, 0), c.scrolledDown ? 1 : 0) << c.name;
        RECT label = ItemRect(1, LVIR_LABEL);
        EXPECT_GE(label.left, 0) << c.name;
        if (c.edits) {
            ASSERT_NE(Field(), nullptr) << c.name;
            RECT box;
            GetWindowRect(Field(), &box);
            MapWindowPoints(nullptr, m_list, reinterpret_cast<POINT*>(&box), 2);
            // The field starts one pixel outside the label at the left and at the top.
            EXPECT_EQ(box.left, label.left - 1) << c.name;
            EXPECT_EQ(box.top, label.top - 1) << c.name;
        }
        DestroyWindow(m_list);
    }
}

TEST_F(ListViewEditTest, ADoubleClickNeverStartsAnEdit)
{
    MakeList(LVS_REPORT | LVS_EDITLABELS);
    ClickRow(2);
    h.Advance(1000);
    // This click on the selected label would open an edit once the wait was over; the press that
    // follows at once has to call that off.
    ClickRow(2);
    ClickRow(2);  // the second press in time makes a double-click
    h.Advance(1000);
    EXPECT_EQ(Field(), nullptr);
    EXPECT_EQ(LastEdit(LVN_BEGINLABELEDITA), nullptr);
    bool doubleClicked = false;
    for (const Heard& heard : g_heard)
        doubleClicked = doubleClicked || heard.code == NM_DBLCLK;
    EXPECT_TRUE(doubleClicked);
}

TEST_F(ListViewEditTest, EditLabelOfMinusOneCancelsTheEdit)
{
    MakeList(LVS_REPORT | LVS_EDITLABELS);
    // The parent accepts any text at the end of an edit, so a label that stays "Beth" is due to
    // the cancel and not to a refusal.
    g_answer = [](const NMLVDISPINFOA& info) -> LRESULT { return info.hdr.code == LVN_ENDLABELEDITA ? 1 : 0; };
    BeginByKey(2, "Beth");
    ASSERT_NE(Field(), nullptr);
    h.Type("Typed");
    SendMessageA(m_list, LVM_EDITLABELA, static_cast<WPARAM>(-1), 0);
    EXPECT_EQ(Field(), nullptr);
    const HeardEdit* ended = LastEdit(LVN_ENDLABELEDITA);
    ASSERT_NE(ended, nullptr);
    EXPECT_EQ(ended->item, 2);
    // A cancelled edit is still reported, but with a null text pointer.
    EXPECT_FALSE(ended->hasText);
    EXPECT_EQ(Cell(2, 0), "Beth");
}

TEST_F(ListViewEditTest, TheParentCanRefuseAnEditAndOnlyTheStyleAllowsOne)
{
    MakeList(LVS_REPORT | LVS_EDITLABELS);
    // A nonzero answer to the begin notification refuses the edit, so the field never stays open
    // and no end is reported.
    g_answer = [](const NMLVDISPINFOA& info) -> LRESULT { return info.hdr.code == LVN_BEGINLABELEDITA ? 1 : 0; };
    BeginByKey(0, "John");
    EXPECT_NE(LastEdit(LVN_BEGINLABELEDITA), nullptr);
    EXPECT_EQ(Field(), nullptr);
    EXPECT_EQ(LastEdit(LVN_ENDLABELEDITA), nullptr);
    g_answer = nullptr;
    // A new style word without LVS_EDITLABELS: neither a key nor a click edits, in any mode.
    for (DWORD mode : {LVS_REPORT, LVS_ICON, LVS_SMALLICON, LVS_LIST}) {
        SetStyle(WS_CHILD | WS_VISIBLE | WS_BORDER | mode);
        // Emptied for each mode, so the check at the end of the loop covers the key, the click and
        // the message of this mode alone.
        g_edits.clear();
        BeginByKey(0, "John");
        h.Advance(1000);
        ClickRow(0);
        h.Advance(static_cast<int>(GetDoubleClickTime()) + 10);
        EXPECT_EQ(SendMessageA(m_list, LVM_EDITLABELA, 0, 0), 0) << mode;
        EXPECT_EQ(Field(), nullptr) << mode;
        EXPECT_TRUE(g_edits.empty()) << mode;
    }
}

TEST_F(ListViewEditTest, TheEditFollowsItsRowAsRowsComeAndGo)
{
    MakeList(LVS_REPORT | LVS_EDITLABELS);
    // Copied to a local so that the callback holds the window handle itself and not a pointer to
    // the test.
    HWND list = m_list;
    // While the parent answers the begin, a row goes in above: the edit is still Marie's.
    g_answer = [list](const NMLVDISPINFOA& info) -> LRESULT {
        // Inserting from inside the notification changes the row numbers while the control is
        // still waiting for the answer: Marie moves from 1 to 2, and the control must not go on
        // with the old index.
        if (info.hdr.code == LVN_BEGINLABELEDITA) {
            LVITEMA item;
            item.mask = LVIF_TEXT;
            item.iItem = 0;
            item.iSubItem = 0;
            item.pszText = const_cast<char*>("New");
            SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        }
        return info.hdr.code == LVN_ENDLABELEDITA ? 1 : 0;
    };
    ClickSelectedLabel(1);
    h.Advance(static_cast<int>(GetDoubleClickTime()) + 10);
    ASSERT_NE(Field(), nullptr);
    // Replaced once the edit is open, because the later BeginByKey sends another begin
    // notification and would otherwise insert a second row.
    g_answer = [](const NMLVDISPINFOA& info) -> LRESULT { return info.hdr.code == LVN_ENDLABELEDITA ? 1 : 0; };
    h.Type("Mary");
    h.Key(VK_RETURN);
    EXPECT_EQ(LastEdit(LVN_ENDLABELEDITA)->item, 2);
    EXPECT_EQ(Cell(2, 0), "Mary");
    EXPECT_EQ(Cell(1, 0), "John");
    // The row being edited is deleted: the edit goes, and nobody hears of its end.
    g_edits.clear();
    BeginByKey(3, "Beth");
    // Kept from before the deletion, since the list can no longer be asked for the field
    // afterwards; IsWindow then shows that the window itself is gone.
    HWND field = Field();
    ASSERT_NE(field, nullptr);
    SendMessageA(m_list, LVM_DELETEITEM, 3, 0);
    EXPECT_FALSE(IsWindow(field));
    EXPECT_EQ(LastEdit(LVN_ENDLABELEDITA), nullptr);
    // The rows were New, John, Mary, Beth, Gregory, so removing index 3 brings Gregory there.
    EXPECT_EQ(Cell(3, 0), "Gregory");
}

}  // namespace
}  // namespace comctltest
