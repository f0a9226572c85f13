// The tree view through its messages and through input on the headless backend: insertion
// order and places, stale handles, opening and closing by button, key and double-click, the
// selection and its notifications, scrolling, images, lines and buttons in the pixels, and
// editing labels in place.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "comctl/treeview_items.h"
#include "comctl_fixture.h"
#include "gdi/icon.h"

using namespace comctltest;

namespace {

// One notification as the parent window received it. TreeParentProc copies the fields out while
// the message is being handled, because the structure behind lParam belongs to the sender and need
// not outlive the call. A field that does not apply to the code keeps its default, so for a click
// both item handles are null.
struct Heard {
    UINT code{0};
    UINT action{0};
    HTREEITEM oldItem{nullptr};
    HTREEITEM newItem{nullptr};
    bool hasText{false};
    std::string text;
};

// Grows in order of arrival. It is global because a window procedure has no fixture to reach, so
// it outlives a test and the fixture's constructor has to empty it.
std::vector<Heard> g_heard;
// The answer the parent gives to a notification. When empty, the parent answers 0, which lets the
// tree go ahead with a selection, an opening or the start of an edit, but does not store an edited
// label.
std::function<LRESULT(const NMHDR&)> g_answer;

// Window procedure of the parent. It records each WM_NOTIFY first and then lets the running test
// choose the result, so a test can refuse or destroy something and still find the record.
LRESULT CALLBACK TreeParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg != WM_NOTIFY)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    Heard h;
    h.code = header->code;
    // The code decides which structure lParam really points to. Both kinds start with an NMHDR, so
    // reading the header first is valid for either, but the wider cast is right only for the codes
    // listed in its branch.
    if (h.code == TVN_SELCHANGINGA || h.code == TVN_SELCHANGEDA || h.code == TVN_ITEMEXPANDINGA ||
        h.code == TVN_ITEMEXPANDEDA || h.code == TVN_DELETEITEMA) {
        const auto* nm = reinterpret_cast<const NMTREEVIEWA*>(lParam);
        h.action = nm->action;
        h.oldItem = nm->itemOld.hItem;
        h.newItem = nm->itemNew.hItem;
    } else if (h.code == TVN_BEGINLABELEDITA || h.code == TVN_ENDLABELEDITA) {
        const auto* info = reinterpret_cast<const NMTVDISPINFOA*>(lParam);
        h.newItem = info->item.hItem;
        // A null text is how a cancelled edit is reported. The flag keeps that apart from an edit
        // that ended with an empty string, since both leave `text` empty.
        h.hasText = info->item.pszText != nullptr;
        h.text = h.hasText ? info->item.pszText : "";
    }
    // Recorded before the answer runs: an answer that causes further notifications re-enters this
    // procedure, and their records then follow this one in the right order.
    g_heard.push_back(h);
    // Calling an empty std::function would throw, hence the test before the call.
    return g_answer ? g_answer(*header) : 0;
}

class TreeView : public CommonControlTest {
protected:
    static constexpr DWORD kViewStyle = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS;

    TreeView()
    {
        // Clears what the previous test left in the globals, or its notifications would show up in
        // Codes and Last.
        g_heard.clear();
        g_answer = nullptr;
        WNDCLASSEXA wc;
        wc.lpfnWndProc = TreeParentProc;
        wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
        wc.lpszClassName = "TreeParent";
        RegisterClassExA(&wc);
    }
    // Runs before the base class is torn down, so a notification sent during that time gets 0 and
    // not the last test's answer.
    ~TreeView() override { g_answer = nullptr; }

    // The parent is shown before the tree is created as its visible child, and the pump handles
    // the messages waiting from that. The default size has room for the nine rows of Team when
    // fully open; a smaller height is passed to force scrolling.
    HWND Make(DWORD style = kViewStyle, int w = 200, int hgt = 160)
    {
        m_parent = CreateWindowExA(0, "TreeParent", "Parent", WS_OVERLAPPEDWINDOW, 10, 10, 400, 300, nullptr, nullptr,
                                   nullptr, nullptr);
        ShowWindow(m_parent, SW_SHOW);
        m_tree = CreateWindowExA(0, WC_TREEVIEWA, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER | style, 10, 10, w, hgt,
                                 m_parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(106)), nullptr, nullptr);
        h.Pump();
        return m_tree;
    }

    LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) { return SendMessageA(m_tree, msg, wParam, lParam); }

    // Returns the new handle, or null when the tree refuses the parent or the sibling. The same
    // image index is given for the normal and the selected state, so selecting an item changes its
    // picture only if a test sets the second index afterwards.
    HTREEITEM Insert(const char* text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST, int image = 0)
    {
        TVINSERTSTRUCTA in;
        in.hParent = parent;
        in.hInsertAfter = after;
        in.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        in.item.pszText = const_cast<char*>(text);
        in.item.cchTextMax = 12;
        in.item.iImage = in.item.iSelectedImage = image;
        return reinterpret_cast<HTREEITEM>(Send(TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&in)));
    }

    // The item may stay null for the codes that need no starting point, such as TVGN_ROOT,
    // TVGN_CARET and TVGN_FIRSTVISIBLE.
    HTREEITEM Next(UINT code, HTREEITEM item = nullptr)
    {
        return reinterpret_cast<HTREEITEM>(Send(TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
    }

    std::string Text(HTREEITEM item) { return TreeItemText(m_tree, item); }

    // The labels of the rows shown, scrolled into view or not.
    std::vector<std::string> Shown()
    {
        std::vector<std::string> out;
        for (HTREEITEM i = Next(TVGN_ROOT); i != nullptr; i = Next(TVGN_NEXTVISIBLE, i))
            out.push_back(Text(i));
        return out;
    }

    RECT Label(HTREEITEM item)
    {
        RECT r;
        // TVM_GETITEMRECT takes the item's handle in the first bytes of the very rectangle it
        // fills. Copying the bytes avoids writing a handle through a RECT pointer cast to another
        // type.
        std::memcpy(static_cast<void*>(&r), &item, sizeof item);
        // TRUE asks for the label's rectangle alone, not the whole row. The message fails for an
        // item hidden in a closed branch, so its parents must be open first.
        EXPECT_TRUE(Send(TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r)));
        return r;
    }
    int ItemHeight() { return static_cast<int>(Send(TVM_GETITEMHEIGHT)); }
    int Indent() { return static_cast<int>(Send(TVM_GETINDENT)); }
    // Aims three pixels inside the left edge of the label at half its height, clear of the button
    // and the image to the left of it.
    void ClickLabel(HTREEITEM item)
    {
        RECT r = Label(item);
        h.Click(m_tree, r.left + 3, (r.top + r.bottom) / 2);
    }
    // Two clicks with no time advanced between them make the double-click. For the same reason a
    // test must advance the clock after an earlier click on the label, or that click could pair
    // with the first one here.
    void DoubleClickLabel(HTREEITEM item)
    {
        ClickLabel(item);
        ClickLabel(item);
    }
    // The middle of the button of a top-level item shown at `row`.
    POINT ButtonOf(int row, int depth = 0) { return POINT{(depth) * Indent() + Indent() / 2, row * ItemHeight() + ItemHeight() / 2}; }
    // Reads the open flag of the item itself. It says nothing about whether the item is on show,
    // since a parent further up may be closed.
    bool Expanded(HTREEITEM item)
    {
        TVITEMA tv;
        tv.mask = TVIF_STATE;
        tv.hItem = item;
        tv.stateMask = TVIS_EXPANDED;
        Send(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
        return (tv.state & TVIS_EXPANDED) != 0;
    }
    // Leaves out focus changes, single clicks and key presses, which accompany the input itself,
    // so a test can compare the exact sequence of what the tree did. NM_DBLCLK stays in.
    std::vector<UINT> Codes()
    {
        std::vector<UINT> out;
        for (const Heard& x : g_heard)
            if (x.code != NM_SETFOCUS && x.code != NM_KILLFOCUS && x.code != NM_CLICK && x.code != TVN_KEYDOWN)
                out.push_back(x.code);
        return out;
    }
    // Searches from the newest backwards and gives null if the code was never heard. The pointer
    // leads into g_heard, so it is good only until the next notification is recorded or the list
    // is cleared.
    const Heard* Last(UINT code)
    {
        for (auto it = g_heard.rbegin(); it != g_heard.rend(); ++it)
            if (it->code == code)
                return &*it;
        return nullptr;
    }

    // The team tree of the records program: a root, two members, three lines under each.
    void Team()
    {
        // Nine items in all: image 0 for the root, 1 for the members, 2 for their lines. Nothing
        // is opened, so just the root's row shows at first.
        m_root = Insert("Team Members", TVI_ROOT, TVI_FIRST);
        m_john = Insert("John", m_root, TVI_FIRST, 1);
        Insert("ID: 176498", m_john, TVI_FIRST, 2);
        Insert("Age: 46", m_john, TVI_LAST, 2);
        Insert("Gender: M", m_john, TVI_LAST, 2);
        m_marie = Insert("Marie", m_root, TVI_LAST, 1);
        Insert("ID: 123", m_marie, TVI_FIRST, 2);
        Insert("Age: 30", m_marie, TVI_LAST, 2);
        Insert("Gender: F", m_marie, TVI_LAST, 2);
    }

    HWND m_parent{nullptr};
    HWND m_tree{nullptr};
    HTREEITEM m_root{nullptr}, m_john{nullptr}, m_marie{nullptr};
};

using Strings = std::vector<std::string>;

TEST_F(TreeView, InsertsFirstLastSortedAndAfterAnItem)
{
    Make();
    // The list grows as b; a b; a b d; a b c d; a b c C2 d. Compared by character codes, "C2"
    // would have sorted before "a", because capitals come before small letters.
    HTREEITEM b = Insert("b");
    HTREEITEM a = Insert("a", TVI_ROOT, TVI_FIRST);
    Insert("d", TVI_ROOT, TVI_LAST);
    Insert("c", TVI_ROOT, b);
    Insert("C2", TVI_ROOT, TVI_SORT);  // after "c", compared without case
    EXPECT_EQ(Shown(), (Strings{"a", "b", "c", "C2", "d"}));
    EXPECT_EQ(Next(TVGN_ROOT), a);
    EXPECT_EQ(Next(TVGN_NEXT, a), b);
    EXPECT_EQ(Next(TVGN_PREVIOUS, b), a);
    EXPECT_EQ(Next(TVGN_PREVIOUS, a), nullptr);
    HTREEITEM child = Insert("x", b, TVI_FIRST);
    EXPECT_EQ(Next(TVGN_PARENT, child), b);
    EXPECT_EQ(Next(TVGN_CHILD, b), child);
    EXPECT_EQ(Next(TVGN_PARENT, b), nullptr);
    // Five items at the top and the child "x", which counts although its parent is closed.
    EXPECT_EQ(Send(TVM_GETCOUNT), 6);
    EXPECT_EQ(Next(TVGN_CARET), nullptr);  // nothing is selected by inserting
    // An unknown parent or sibling is refused.
    EXPECT_EQ(Insert("y", reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(0x7777))), nullptr);
    EXPECT_EQ(Send(TVM_GETCOUNT), 6);
}

TEST_F(TreeView, RefusesTheHandlesOfDeletedItems)
{
    Make();
    Team();
    // John's second line: the first child is the ID, and its next sibling is the age.
    HTREEITEM age = Next(TVGN_NEXT, Next(TVGN_CHILD, m_john));
    EXPECT_EQ(Text(age), "Age: 46");
    EXPECT_TRUE(Send(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(m_john)));
    // Nine less John and his three lines.
    EXPECT_EQ(Send(TVM_GETCOUNT), 5);
    // One handle was deleted by name and the other along with its parent; both have to be refused
    // in the same way.
    for (HTREEITEM gone : {m_john, age}) {
        EXPECT_EQ(Text(gone), "<refused>");
        EXPECT_FALSE(Send(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(gone)));
        EXPECT_FALSE(Send(TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(gone)));
        EXPECT_EQ(Next(TVGN_NEXT, gone), nullptr);
        EXPECT_EQ(Insert("z", gone), nullptr);
    }
    // Each item deleted was named once, the branch first.
    std::vector<HTREEITEM> deleted;
    for (const Heard& x : g_heard)
        if (x.code == TVN_DELETEITEMA)
            deleted.push_back(x.oldItem);
    // John and his three lines. A deleted item is named in itemOld, which is why oldItem is
    // collected.
    ASSERT_EQ(deleted.size(), 4u);
    EXPECT_EQ(deleted[0], m_john);
    // A new item does not take an old one's handle.
    HTREEITEM fresh = Insert("fresh");
    // If handles were reused, a program still holding an old one would silently act on a different
    // item.
    EXPECT_NE(fresh, m_john);
    EXPECT_NE(fresh, age);
    EXPECT_EQ(Text(m_john), "<refused>");
    // TVI_ROOT stands for the whole tree: the five items left and the fresh one go together.
    Send(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    EXPECT_EQ(Send(TVM_GETCOUNT), 0);
}

TEST_F(TreeView, OpensAndClosesByButtonKeysAndDoubleClick)
{
    Make();
    Team();
    EXPECT_EQ(Shown(), (Strings{"Team Members"}));
    // The root stays in row 0 whether open or closed, so the same point serves for both clicks.
    POINT b = ButtonOf(0);
    h.Click(m_tree, b.x, b.y);
    EXPECT_TRUE(Expanded(m_root));
    EXPECT_EQ(Shown(), (Strings{"Team Members", "John", "Marie"}));
    EXPECT_EQ(Codes(), (std::vector<UINT>{TVN_ITEMEXPANDINGA, TVN_ITEMEXPANDEDA}));
    EXPECT_EQ(Last(TVN_ITEMEXPANDEDA)->action, static_cast<UINT>(TVE_EXPAND));
    EXPECT_EQ(Next(TVGN_CARET), nullptr);  // the button does not select
    // No time has been advanced since the first click, so this one falls within the double-click
    // time and must still count as a press on the button.
    h.Click(m_tree, b.x, b.y);
    EXPECT_FALSE(Expanded(m_root));
    EXPECT_EQ(Last(TVN_ITEMEXPANDINGA)->action, static_cast<UINT>(TVE_COLLAPSE));

    // Keys act on the selected item.
    ClickLabel(m_root);
    h.Key(VK_ADD);
    EXPECT_TRUE(Expanded(m_root));
    h.Key(VK_SUBTRACT);
    EXPECT_FALSE(Expanded(m_root));
    h.Key(VK_RIGHT);  // opens
    EXPECT_TRUE(Expanded(m_root));
    h.Key(VK_RIGHT);  // goes to the first child
    EXPECT_EQ(Next(TVGN_CARET), m_john);
    h.Key(VK_LEFT);  // to the parent
    EXPECT_EQ(Next(TVGN_CARET), m_root);
    h.Key(VK_LEFT);  // closes
    EXPECT_FALSE(Expanded(m_root));
    h.Key(VK_MULTIPLY);  // everything below
    EXPECT_TRUE(Expanded(m_root) && Expanded(m_john) && Expanded(m_marie));
    EXPECT_EQ(Shown().size(), 9u);
    // Closes the root again, so that the double-click below has something to open.
    h.Key(VK_LEFT);
    h.Advance(600);

    // A double-click opens or closes, after the parent has answered NM_DBLCLK with 0.
    g_heard.clear();
    DoubleClickLabel(m_root);
    EXPECT_TRUE(Expanded(m_root));
    EXPECT_EQ(Codes(), (std::vector<UINT>{NM_DBLCLK, TVN_ITEMEXPANDINGA, TVN_ITEMEXPANDEDA}));
    h.Advance(600);
    // The root is open at this point. Had the tree acted in spite of the answer, the double-click
    // would have closed it.
    g_answer = [](const NMHDR& n) -> LRESULT { return n.code == NM_DBLCLK ? 1 : 0; };
    DoubleClickLabel(m_root);
    EXPECT_TRUE(Expanded(m_root));  // a non-zero answer keeps the tree's own action back
    // The parent may refuse an opening.
    h.Advance(600);
    // The multiply key left John open, so he is closed first. This must come before the refusing
    // answer is set, because closing also sends TVN_ITEMEXPANDING and would be refused too.
    Send(TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(m_john));
    g_answer = [](const NMHDR& n) -> LRESULT { return n.code == TVN_ITEMEXPANDINGA ? 1 : 0; };
    EXPECT_FALSE(Expanded(m_john));
    Send(TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(m_john));
    EXPECT_FALSE(Expanded(m_john));
}

TEST_F(TreeView, SelectsByMouseAndKeysAndTellsBeforeAndAfter)
{
    Make();
    Team();
    Send(TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(m_root));
    // Drops the notifications from opening the root, leaving those of the click.
    g_heard.clear();
    ClickLabel(m_john);
    EXPECT_EQ(Next(TVGN_CARET), m_john);
    EXPECT_EQ(Codes(), (std::vector<UINT>{TVN_SELCHANGINGA, TVN_SELCHANGEDA}));
    EXPECT_EQ(Last(TVN_SELCHANGEDA)->action, static_cast<UINT>(TVC_BYMOUSE));
    EXPECT_EQ(Last(TVN_SELCHANGEDA)->oldItem, nullptr);
    EXPECT_EQ(Last(TVN_SELCHANGEDA)->newItem, m_john);
    // John is closed, so the next row shown is Marie and not his first line. The End key below
    // stops at Marie for the same reason.
    h.Key(VK_DOWN);
    EXPECT_EQ(Next(TVGN_CARET), m_marie);
    EXPECT_EQ(Last(TVN_SELCHANGEDA)->action, static_cast<UINT>(TVC_BYKEYBOARD));
    EXPECT_EQ(Last(TVN_SELCHANGEDA)->oldItem, m_john);
    h.Key(VK_HOME);
    EXPECT_EQ(Next(TVGN_CARET), m_root);
    h.Key(VK_END);
    EXPECT_EQ(Next(TVGN_CARET), m_marie);
    // A refusal keeps the selection.
    g_answer = [](const NMHDR& n) -> LRESULT { return n.code == TVN_SELCHANGINGA ? 1 : 0; };
    h.Key(VK_UP);
    EXPECT_EQ(Next(TVGN_CARET), m_marie);
    // The steps that follow change the selection, which the refusing answer would prevent.
    g_answer = nullptr;
    // Closing a branch with the selection inside selects the branch.
    Send(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(Next(TVGN_CHILD, m_john)));
    EXPECT_TRUE(Expanded(m_john));  // selecting shows the item
    Send(TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(m_john));
    EXPECT_EQ(Next(TVGN_CARET), m_john);
    // Deleting the selected item selects its neighbour.
    Send(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(m_john));
    // Marie is the next sibling of the deleted John.
    EXPECT_EQ(Next(TVGN_CARET), m_marie);
}

// Typed letters find the next shown item whose label starts with them, as the list view's do,
// and select it as a key would.
TEST_F(TreeView, TypedLettersFindTheNextShownItemStartingWithThem)
{
    Make(kViewStyle, 200, 60);  // three rows in view
    Team();
    Send(TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(m_root));
    Send(TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(m_marie));
    Insert("mary", m_root);
    SetFocus(m_tree);
    // Team Members, John, Marie, ID: 123, Age: 30, Gender: F, mary; John's lines are closed.
    struct Step {
        const char* typed;
        int pauseMs;
        const char* selected;
    };
    const Step steps[] = {
        {"m", 0, "Marie"},      {"a", 0, "Marie"},  // "ma" still Marie
        {"r", 0, "Marie"},      {"y", 0, "mary"},   // "mary" refines on
        {"m", 2000, "Marie"},  // a new search: the next after mary, round from the top, case aside
        {"m", 0, "mary"},       {"m", 0, "Marie"},  // the same letter again steps on
        {"A", 2000, "Age: 30"}, {"q", 0, "Age: 30"},  // "aq": none, nothing moves
        {"j", 2000, "John"},
    };
    for (const Step& s : steps) {
        h.Advance(s.pauseMs);
        g_heard.clear();
        std::string before = Text(Next(TVGN_CARET));
        h.Type(s.typed);
        EXPECT_EQ(Text(Next(TVGN_CARET)), s.selected) << s.typed;
        if (before != s.selected) {
            EXPECT_EQ(Codes(), (std::vector<UINT>{TVN_SELCHANGINGA, TVN_SELCHANGEDA})) << s.typed;
            EXPECT_EQ(Last(TVN_SELCHANGEDA)->action, static_cast<UINT>(TVC_BYKEYBOARD)) << s.typed;
        } else {
            EXPECT_TRUE(Codes().empty()) << s.typed;
        }
        // What is found is scrolled into view.
        RECT r;
        HTREEITEM caret = Next(TVGN_CARET);
        std::memcpy(static_cast<void*>(&r), &caret, sizeof caret);
        EXPECT_TRUE(Send(TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r))) << s.typed;
        RECT client;
        GetClientRect(m_tree, &client);
        EXPECT_LE(r.bottom, client.bottom) << s.typed;
    }
    // John's lines are not shown, so not found: the search goes round to the one it started on.
    h.Advance(2000);
    h.Type("i");
    EXPECT_EQ(Text(Next(TVGN_CARET)), "ID: 123");
    h.Advance(2000);
    h.Type("i");
    EXPECT_EQ(Text(Next(TVGN_CARET)), "ID: 123");
}

TEST_F(TreeView, ScrollsWhenTheOpenItemsDoNotFit)
{
    Make(kViewStyle, 200, 100);
    HTREEITEM top = Insert("top");
    for (int i = 0; i < 50; ++i)
        Insert(("item " + std::to_string(i)).c_str(), top);
    EXPECT_EQ(GetWindowLongA(m_tree, GWL_STYLE) & WS_VSCROLL, 0);
    Send(TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(top));
    EXPECT_NE(GetWindowLongA(m_tree, GWL_STYLE) & WS_VSCROLL, 0);
    int page = static_cast<int>(Send(TVM_GETVISIBLECOUNT));
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    GetScrollInfo(m_tree, SB_VERT, &info);
    EXPECT_EQ(info.nMax, 50);
    EXPECT_EQ(static_cast<int>(info.nPage), page);
    Send(WM_VSCROLL, SB_PAGEDOWN);
    EXPECT_EQ(Text(Next(TVGN_FIRSTVISIBLE)), "item " + std::to_string(page - 1));
    Send(WM_VSCROLL, SB_BOTTOM);
    EXPECT_EQ(GetScrollPos(m_tree, SB_VERT), 51 - page);
    EXPECT_EQ(Shown().back(), "item 49");
    // Selecting from the keyboard keeps the selection in view.
    Send(WM_VSCROLL, SB_TOP);
    SetFocus(m_tree);
    Send(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(top));
    for (int i = 0; i < page + 2; ++i)
        h.Key(VK_DOWN);
    EXPECT_EQ(Text(Next(TVGN_CARET)), "item " + std::to_string(page + 1));
    EXPECT_EQ(GetScrollPos(m_tree, SB_VERT), 3);
    // Ctrl with an arrow scrolls and leaves the selection where it is.
    HTREEITEM caret = Next(TVGN_CARET);
    h.Key(VK_DOWN, wintest::kModCtrl);
    EXPECT_EQ(GetScrollPos(m_tree, SB_VERT), 4);
    h.Key(VK_UP, wintest::kModCtrl);
    h.Key(VK_UP, wintest::kModCtrl);
    EXPECT_EQ(GetScrollPos(m_tree, SB_VERT), 2);
    EXPECT_EQ(Next(TVGN_CARET), caret);
    // Closing brings everything back in one page, and the bar goes.
    Send(TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(top));
    EXPECT_EQ(GetWindowLongA(m_tree, GWL_STYLE) & WS_VSCROLL, 0);
    EXPECT_EQ(Next(TVGN_FIRSTVISIBLE), top);
}

// A label wider than the tree scrolls sideways: the range is the widest row in view, the bar
// shows only while that is wider than the view, and every part of a row moves with it.
TEST_F(TreeView, ALabelWiderThanTheTreeScrollsSideways)
{
    Make(kViewStyle, 200, 100);
    Team();
    const std::string wide(90, 'W');
    auto rename = [&](HTREEITEM item, const std::string& text) {
        TVITEMA tv;
        tv.mask = TVIF_TEXT;
        tv.hItem = item;
        tv.pszText = const_cast<char*>(text.c_str());
        Send(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
        h.Pump();
    };
    auto hasBar = [&] { return (GetWindowLongA(m_tree, GWL_STYLE) & WS_HSCROLL) != 0; };
    EXPECT_FALSE(hasBar());
    const RECT unscrolled = Label(m_root);
    rename(m_root, wide);
    ASSERT_TRUE(hasBar());
    RECT client;
    GetClientRect(m_tree, &client);
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    GetScrollInfo(m_tree, SB_HORZ, &info);
    const RECT label = Label(m_root);
    EXPECT_EQ(info.nMax + 1, label.right);
    EXPECT_EQ(static_cast<int>(info.nPage), client.right);
    const int most = label.right - client.right;
    const POINT button = ButtonOf(0);

    HDC dc = GetDC(m_tree);
    SelectObject(dc, reinterpret_cast<HFONT>(Send(WM_GETFONT)));
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    ReleaseDC(m_tree, dc);
    const int line = tm.tmAveCharWidth, page = client.right;
    struct Step {
        const char* name;
        std::function<void()> act;
        int pos;
    };
    const Step steps[] = {
        {"line right", [&] { Send(WM_HSCROLL, SB_LINERIGHT); }, line},
        {"page right", [&] { Send(WM_HSCROLL, SB_PAGERIGHT); }, line + page},
        {"to the right end", [&] { Send(WM_HSCROLL, SB_RIGHT); }, most},
        {"line left", [&] { Send(WM_HSCROLL, SB_LINELEFT); }, most - line},
        {"past the right end", [&] { Send(WM_HSCROLL, SB_PAGERIGHT); }, most},
        {"to the left end", [&] { Send(WM_HSCROLL, SB_LEFT); }, 0},
        {"past the left end", [&] { Send(WM_HSCROLL, SB_LINELEFT); }, 0},
        {"Ctrl+Right", [&] { h.Key(VK_RIGHT, wintest::kModCtrl); }, line},
        {"Ctrl+Left", [&] { h.Key(VK_LEFT, wintest::kModCtrl); }, 0},
        {"thumb dragged", [&] {
             // The thumb's left end stands at the left arrow's edge; half the track along is
             // half the range along.
             RECT window;
             GetWindowRect(m_tree, &window);
             int arrow = GetSystemMetrics(SM_CXHSCROLL), y = client.bottom + GetSystemMetrics(SM_CYHSCROLL) / 2;
             int track = client.right - 2 * arrow;
             h.MouseDown(m_tree, arrow + 2, y);
             h.MouseMove(m_tree, arrow + 2 + track / 4, y);
             h.MouseUp(m_tree, arrow + 2 + track / 4, y);
         }, -1},
    };
    SetFocus(m_tree);
    for (const Step& s : steps) {
        s.act();
        h.Pump();
        int pos = GetScrollPos(m_tree, SB_HORZ);
        if (s.pos >= 0)
            EXPECT_EQ(pos, s.pos) << s.name;
        else
            EXPECT_NEAR(pos, (info.nMax + 1) / 4, line + 2) << s.name;
        EXPECT_EQ(Label(m_root).left, label.left - pos) << s.name;
        if (pos <= button.x - 4) {  // the button's left edge moves along with the label
            EXPECT_EQ(h.Pixel(m_tree, button.x - 4 - pos, button.y), Role(COLOR_BTNSHADOW)) << s.name;
        }
        EXPECT_EQ(Next(TVGN_CARET), nullptr) << s.name;  // scrolling selects nothing
    }
    // A short label again: nothing to scroll, the bar goes, the view comes back to the left.
    rename(m_root, "Team Members");
    EXPECT_FALSE(hasBar());
    EXPECT_EQ(Label(m_root).left, unscrolled.left);
    // Only the rows in view count: the wide row scrolled out of view takes the bar with it.
    rename(m_root, wide);
    Send(TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(m_root));
    Send(TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(m_john));
    Send(TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(m_marie));
    EXPECT_TRUE(hasBar());
    Send(WM_VSCROLL, SB_BOTTOM);
    h.Pump();
    EXPECT_NE(Next(TVGN_FIRSTVISIBLE), m_root);
    EXPECT_FALSE(hasBar());
}

// A text the parent gives is measured when it is drawn, and from then on counts in the range.
TEST_F(TreeView, ATextTheParentGivesWidensTheRangeOnceDrawn)
{
    Make();
    static const std::string kWide(90, 'W');
    g_answer = [](const NMHDR& n) -> LRESULT {
        if (n.code == TVN_GETDISPINFOA) {
            auto& info = const_cast<NMTVDISPINFOA&>(reinterpret_cast<const NMTVDISPINFOA&>(n));
            info.item.pszText = const_cast<char*>(kWide.c_str());
        }
        return 0;
    };
    TVINSERTSTRUCTA in;
    in.hParent = TVI_ROOT;
    in.hInsertAfter = TVI_LAST;
    in.item.mask = TVIF_TEXT;
    in.item.pszText = LPSTR_TEXTCALLBACKA;
    auto item = reinterpret_cast<HTREEITEM>(Send(TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&in)));
    h.Pump();
    EXPECT_NE(GetWindowLongA(m_tree, GWL_STYLE) & WS_HSCROLL, 0);
    SCROLLINFO info;
    info.fMask = SIF_RANGE;
    GetScrollInfo(m_tree, SB_HORZ, &info);
    EXPECT_EQ(info.nMax + 1, Label(item).right);
}

// Scrolled sideways, the item to edit comes into view first, its image at the left edge when
// it lay to the left, and the field opens over its label where it now shows.
TEST_F(TreeView, AnEditOpensOverItsLabelWhereverTheViewIsScrolled)
{
    Make();
    Team();
    Send(TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(m_root));
    Send(TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(m_john));
    std::string wide(90, 'W');
    TVITEMA tv;
    tv.mask = TVIF_TEXT;
    tv.hItem = m_root;
    tv.pszText = wide.data();
    Send(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
    HTREEITEM age = Next(TVGN_NEXT, Next(TVGN_CHILD, m_john));
    struct Case {
        const char* name;
        HTREEITEM item;
        int depth;
        bool byKey;
    };
    const Case cases[] = {
        {"wide root by F2", m_root, 0, true},
        {"wide root by message", m_root, 0, false},
        {"short line by F2", age, 2, true},
        {"short line by message", age, 2, false},
    };
    for (const Case& c : cases) {
        SetFocus(m_tree);
        Send(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(c.item));
        Send(WM_HSCROLL, SB_RIGHT);
        ASSERT_LT(Label(c.item).left, 0) << c.name;
        if (c.byKey)
            h.Key(VK_F2);
        else
            Send(TVM_EDITLABELA, 0, reinterpret_cast<LPARAM>(c.item));
        auto field = reinterpret_cast<HWND>(Send(TVM_GETEDITCONTROL));
        ASSERT_NE(field, nullptr) << c.name;
        EXPECT_EQ(GetScrollPos(m_tree, SB_HORZ), c.depth * Indent() + Indent()) << c.name;  // lines at root
        RECT label = Label(c.item), box;
        GetWindowRect(field, &box);
        MapWindowPoints(nullptr, m_tree, reinterpret_cast<POINT*>(&box), 2);
        EXPECT_EQ(box.left, label.left - 1) << c.name;
        EXPECT_EQ(box.top, label.top - 1) << c.name;
        EXPECT_GE(label.left, 0) << c.name;
        h.Key(VK_ESCAPE);
    }
}

TEST_F(TreeView, NoSideScrollingWithTvsNoHScroll)
{
    Make(kViewStyle | TVS_NOHSCROLL);
    Team();
    const RECT before = Label(m_root);
    TVITEMA tv;
    tv.mask = TVIF_TEXT;
    tv.hItem = m_root;
    std::string wide(90, 'W');
    tv.pszText = wide.data();
    Send(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
    h.Pump();
    EXPECT_EQ(GetWindowLongA(m_tree, GWL_STYLE) & WS_HSCROLL, 0);
    Send(WM_HSCROLL, SB_PAGERIGHT);
    SetFocus(m_tree);
    h.Key(VK_RIGHT, wintest::kModCtrl);
    EXPECT_EQ(Label(m_root).left, before.left);
}

TEST_F(TreeView, DrawsLinesButtonsAndTheSelection)
{
    Make();
    Team();
    Send(TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(m_root));
    h.Pump();
    const int ih = ItemHeight(), in = Indent();
    // The root's button: a box of the shadow colour with a plus inside.
    POINT b = ButtonOf(0);
    EXPECT_EQ(h.Pixel(m_tree, b.x - 4, b.y), Role(COLOR_BTNSHADOW));  // the box's left edge
    EXPECT_EQ(h.Pixel(m_tree, b.x, b.y), Role(COLOR_WINDOWTEXT));      // the minus, now open
    EXPECT_EQ(h.Pixel(m_tree, b.x, b.y - 2), Role(COLOR_WINDOW));      // no upright: open
    POINT j = ButtonOf(1, 1);
    EXPECT_EQ(h.Pixel(m_tree, j.x, j.y - 2), Role(COLOR_WINDOWTEXT));  // John's plus
    // Dotted: the line from the root down to Marie passes John's row in the root's children's
    // column, every other pixel above and below his button.
    int dots = 0, spots = 0;
    for (int y = ih; y < 2 * ih; ++y) {
        if (y >= j.y - 4 && y <= j.y + 4)
            continue;
        ++spots;
        dots += h.Pixel(m_tree, in + in / 2, y) == Role(COLOR_BTNSHADOW);
    }
    EXPECT_GE(dots, spots / 2 - 1);
    EXPECT_LE(dots, spots / 2 + 1);
    // No line to the right of the last item's button column above it... and a horizontal line
    // joins each button column to its item.
    EXPECT_EQ(h.Pixel(m_tree, in + in / 2, 3 * ih + 2), Role(COLOR_WINDOW));  // nothing after Marie
    // The selected label shows highlighted while the tree has the focus.
    ClickLabel(m_marie);
    h.Pump();
    RECT r = Label(m_marie);
    EXPECT_EQ(h.Pixel(m_tree, r.left + 1, r.top + 1), Role(COLOR_HIGHLIGHT));
    SetFocus(m_parent);
    h.Pump();
    EXPECT_EQ(h.Pixel(m_tree, r.left + 1, r.top + 1), Role(COLOR_WINDOW));  // hidden without TVS_SHOWSELALWAYS
}

TEST_F(TreeView, WithoutFocusTheSelectionShowsDimmedOnlyWhenAlwaysAsked)
{
    struct Case {
        const char* name;
        DWORD style;
        int unfocused;  // the colour role of the selected label once the focus has gone
    };
    const Case cases[] = {
        {"plain", kViewStyle, COLOR_WINDOW},
        {"show always", kViewStyle | TVS_SHOWSELALWAYS, COLOR_BTNFACE},
    };
    for (const Case& c : cases) {
        Make(c.style);
        Team();
        ClickLabel(m_root);
        h.Pump();
        RECT r = Label(m_root);
        int y = (r.top + r.bottom) / 2;
        EXPECT_EQ(h.Pixel(m_tree, r.right - 2, y), Role(COLOR_HIGHLIGHT)) << c.name;
        SetFocus(m_parent);
        h.Pump();
        EXPECT_EQ(h.Pixel(m_tree, r.right - 2, y), Role(c.unfocused)) << c.name;
        EXPECT_EQ(h.Pixel(m_tree, r.left, y), Role(c.unfocused)) << c.name;  // no focus rectangle
        DestroyWindow(m_parent);
    }
}

TEST_F(TreeView, WithoutLinesAtRootTheTopLevelHasNoButton)
{
    Make(TVS_HASBUTTONS | TVS_HASLINES);
    Team();
    RECT r = Label(m_root);
    EXPECT_EQ(r.left, 0);  // no image list, no column before the root
    for (int x = 0; x < r.left + 2; ++x)
        EXPECT_NE(h.Pixel(m_tree, x, ItemHeight() / 2), Role(COLOR_BTNSHADOW));
    Send(TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(m_root));
    h.Pump();
    // The single column in front of John is the one holding the buttons and lines of the root's
    // children.
    EXPECT_EQ(Label(m_john).left, Indent());
}

// A 16 by 16 icon of one colour.
HICON SolidIcon(std::uint32_t color)
{
    gdi::IconImage image;
    image.Allocate(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            image.color[image.Index(x, y)] = color;
            // Fully opaque, so the drawn pixel has exactly the icon's colour and can be compared
            // for equality.
            image.alpha[image.Index(x, y)] = 255;
        }
    return gdi::CreateIconFromImage(image);
}

TEST_F(TreeView, DrawsEachItemsImageAndTheSelectedImageWhenSelected)
{
    constexpr std::uint32_t kColors[] = {0x800080, 0x00FF00, 0x0000FF};
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24, 3, 0);
    for (std::uint32_t c : kColors)
        ImageList_ReplaceIcon(list, -1, SolidIcon(c));
    Make();
    // The message returns the list set before, and there was none.
    EXPECT_EQ(Send(TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(list)), 0);
    EXPECT_EQ(reinterpret_cast<HIMAGELIST>(Send(TVM_GETIMAGELIST, TVSIL_NORMAL)), list);
    Team();
    Send(TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(m_root));
    TVITEMA two;
    // Only the selected image is named in the mask, so Marie keeps her label and her normal image
    // 1.
    two.mask = TVIF_SELECTEDIMAGE;
    two.hItem = m_marie;
    two.iSelectedImage = 2;
    Send(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&two));
    h.Pump();
    EXPECT_GE(ItemHeight(), 17);  // room for the images
    auto imageAt = [&](HTREEITEM item) {
        RECT label = Label(item);
        // The label starts 3 pixels after a 16-pixel image, so going back 3 and then 8 lands in
        // the middle of the image.
        return h.Pixel(m_tree, label.left - 3 - 8, (label.top + label.bottom) / 2);
    };
    EXPECT_EQ(imageAt(m_root), kColors[0]);
    EXPECT_EQ(imageAt(m_john), kColors[1]);
    EXPECT_EQ(imageAt(m_marie), kColors[1]);
    ClickLabel(m_marie);
    h.Pump();
    EXPECT_EQ(imageAt(m_marie), kColors[2]);
    // The window goes first, because the tree refers to the list for as long as it lives.
    DestroyWindow(m_tree);
    ImageList_Destroy(list);  // the tree used the list without owning it
}

// Label editing.

TEST_F(TreeView, EditsAClickedSelectedLabelOnceTheDoubleClickTimeHasPassed)
{
    Make();
    Team();
    ClickLabel(m_root);  // selects
    h.Advance(600);
    EXPECT_EQ(Send(TVM_GETEDITCONTROL), 0);
    ClickLabel(m_root);  // on the selected label
    EXPECT_EQ(Send(TVM_GETEDITCONTROL), 0);
    h.Advance(static_cast<int>(GetDoubleClickTime()) + 10);
    ASSERT_NE(Send(TVM_GETEDITCONTROL), 0);
    EXPECT_EQ(Last(TVN_BEGINLABELEDITA)->newItem, m_root);
    EXPECT_EQ(Last(TVN_BEGINLABELEDITA)->text, "Team Members");
    // How an edit ends, the tree shares with the list (label_edit_test.cpp).
    h.Type("Crew");
    h.Key(VK_RETURN);
    const Heard* ended = Last(TVN_ENDLABELEDITA);
    ASSERT_NE(ended, nullptr);
    EXPECT_EQ(ended->newItem, m_root);
    EXPECT_EQ(ended->text, "Crew");
}

TEST_F(TreeView, ADoubleClickNeverStartsAnEdit)
{
    Make();
    Team();
    ClickLabel(m_root);
    h.Advance(600);
    g_heard.clear();
    // The first click lands on a selected label, which alone would lead to an edit; the second
    // must call that off.
    DoubleClickLabel(m_root);
    // Well past the wait after which the edit would have opened.
    h.Advance(1000);
    EXPECT_EQ(Send(TVM_GETEDITCONTROL), 0);
    EXPECT_EQ(Last(TVN_BEGINLABELEDITA), nullptr);
    EXPECT_NE(Last(NM_DBLCLK), nullptr);
}

TEST_F(TreeView, EndEditLabelNowKeepsTheTextOrCancels)
{
    Make();
    Team();
    g_answer = [](const NMHDR& n) -> LRESULT { return n.code == TVN_ENDLABELEDITA ? 1 : 0; };  // store it
    struct Case {
        BOOL cancel;
        const char* stored;
    };
    for (const Case& c : {Case{TRUE, "Team Members"}, Case{FALSE, "Typed"}}) {
        SetFocus(m_tree);
        Send(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(m_root));
        h.Key(VK_F2);
        ASSERT_NE(Send(TVM_GETEDITCONTROL), 0) << c.cancel;
        h.Type("Typed");
        Send(TVM_ENDEDITLABELNOW, static_cast<WPARAM>(c.cancel));
        EXPECT_EQ(Send(TVM_GETEDITCONTROL), 0) << c.cancel;
        const Heard* ended = Last(TVN_ENDLABELEDITA);
        ASSERT_NE(ended, nullptr) << c.cancel;
        EXPECT_EQ(ended->hasText, !c.cancel) << c.cancel;
        EXPECT_EQ(Text(m_root), c.stored) << c.cancel;
        g_heard.clear();
    }
}

TEST_F(TreeView, TheParentCanRefuseAnEditAndOnlyTheStyleAllowsOne)
{
    Make();
    Team();
    SetFocus(m_tree);
    Send(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(m_root));
    g_answer = [](const NMHDR& n) -> LRESULT { return n.code == TVN_BEGINLABELEDITA ? 1 : 0; };
    h.Key(VK_F2);
    EXPECT_NE(Last(TVN_BEGINLABELEDITA), nullptr);
    EXPECT_EQ(Send(TVM_GETEDITCONTROL), 0);
    // An edit that never began must not report an end.
    EXPECT_EQ(Last(TVN_ENDLABELEDITA), nullptr);
    // The parent now allows everything, so the silence after the next F2 can come only from the
    // missing style.
    g_answer = nullptr;
    SetWindowLongA(m_tree, GWL_STYLE, GetWindowLongA(m_tree, GWL_STYLE) & ~TVS_EDITLABELS);
    g_heard.clear();
    h.Key(VK_F2);
    EXPECT_EQ(Send(TVM_GETEDITCONTROL), 0);
    EXPECT_EQ(Last(TVN_BEGINLABELEDITA), nullptr);
}

// The items alone, without a window: rows follow what is open.
TEST(TreeItems, RowsFollowOpeningClosingAndDeleting)
{
    using namespace comctl::treeview;
    Tree tree;
    // With an empty second argument each item goes after its siblings, so b follows a and a2
    // follows a1.
    Item* a = tree.Insert(tree.Top(), {}, Item{.text = "a"});
    Item* b = tree.Insert(tree.Top(), {}, Item{.text = "b"});
    Item* a1 = tree.Insert(a, {}, Item{.text = "a1"});
    Item* a2 = tree.Insert(a, {}, Item{.text = "a2"});
    Item* a11 = tree.Insert(a1, {}, Item{.text = "a11"});
    EXPECT_EQ(tree.ShownRows(), 2);
    tree.SetExpanded(a1, true);  // inside a closed parent: nothing shows yet
    EXPECT_EQ(tree.ShownRows(), 2);
    tree.SetExpanded(a, true);
    // Opening a also brings out a11, since a1 was opened earlier: the rows are a, a1, a11, a2, b,
    // numbered from 0.
    EXPECT_EQ(tree.ShownRows(), 5);
    EXPECT_EQ(tree.RowOf(b), 4);
    EXPECT_EQ(tree.AtRow(2), a11);
    EXPECT_EQ(tree.AtRow(3), a2);
    // Five rows end at row 4; one past the end gives null.
    EXPECT_EQ(tree.AtRow(5), nullptr);
    // Ten rows down from a is beyond the end, so the step stops at the last row shown.
    EXPECT_EQ(Tree::Step(a, 10), b);
    // The row above b is not its sibling a but the last row shown inside a's open branch. Likewise
    // a11, not a1, comes before a2.
    EXPECT_EQ(Tree::PrevShown(b), a2);
    EXPECT_EQ(Tree::PrevShown(a2), a11);
    // Read before the removal, since a1 leaves the tree there; the checks below go by the handle
    // and not through the pointer.
    HTREEITEM gone = a1->handle;
    auto taken = tree.Remove(a1);
    // a1 and the a11 under it, the branch first.
    EXPECT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].first, gone);
    EXPECT_EQ(tree.Find(gone), nullptr);
    // The rows left are a, a2, b. Both rows taken out of the open branch must come off the count,
    // which moves b from row 4 to row 2.
    EXPECT_EQ(tree.ShownRows(), 3);
    EXPECT_EQ(tree.Count(), 3);
    EXPECT_EQ(tree.RowOf(b), 2);
}

}  // namespace
