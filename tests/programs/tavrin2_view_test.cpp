// Tavrin2's view worked as a user works it: the list panel and its four mode buttons, the tree
// panel, editing labels in place in both, the boxes a double-click shows, and the white captions.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "commctrl.h"
#include "program_fixture.h"
#include "user/msgbox.h"

namespace programtest {

namespace {

constexpr int kListId = 105;
constexpr int kTreeId = 106;
// The four arrays run in parallel: index 0 in each is John, 176498, 46 and M. The tests use the
// same index for the list's row and for the tree's member.
const char* const kIds[] = {"176498", "984732", "452879", "487655", "285943", "768506"};
const char* const kAges[] = {"46", "24", "33", "19", "56", "17"};
const char* const kGenders[] = {"M", "F", "F", "M", "M", "F"};
const char* const kNames[] = {"John", "Marie", "Beth", "Gregory", "Willy", "Sandra"};
const int kButtons[] = {101, 102, 103, 104};
// Entry b is the style expected after a click on kButtons[b]. The words differ in their two lowest
// bits, the list view's mode: 0 for icons, 2 for small icons, 3 for list and 1 for report.
const DWORD kModeStyles[] = {0x50800000, 0x50800002, 0x50800003, 0x50800001};

// Reads and clicks the two panels of the view. Readers send messages straight to the controls and
// answer at once. Clicks are pushed for the waiting loop, so what they cause can be checked in a
// later step, not in the one that pushes them.
class Tavrin2View : public ProgramTest {
protected:
    static HWND List() { return GetDlgItem(View(), kListId); }
    static DWORD ListStyle() { return static_cast<DWORD>(GetWindowLongA(List(), GWL_STYLE)); }
    // The row travels in the message's first parameter, so the structure carries just the column
    // and the buffer. Column 0 is the label, and the zeroed buffer reads as an empty string if
    // nothing is written.
    static std::string Cell(int row, int sub)
    {
        char text[32] = {};
        LVITEMA item;
        item.iSubItem = sub;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(List(), LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        return text;
    }
    // Collects each checked button instead of the first, so comparing with a one-element list also
    // shows that the others are unchecked.
    static std::vector<int> Checked()
    {
        std::vector<int> ids;
        for (int id : kButtons)
            if (SendMessageA(GetDlgItem(View(), id), BM_GETCHECK, 0, 0) == BST_CHECKED)
                ids.push_back(id);
        return ids;
    }
    void ClickButton(int id) { PushClick(GetDlgItem(View(), id), 5, 7); }

    // ---- the list's rows ----
    static RECT RowLabel(int row)
    {
        RECT r{};
        // The message reads from `left` which part of the row is wanted, then overwrites the whole
        // rectangle with the answer.
        r.left = LVIR_LABEL;
        SendMessageA(List(), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        return r;
    }
    void ClickRow(int row, unsigned mods = 0)
    {
        RECT r = RowLabel(row);
        // Three pixels inside the label's left edge and halfway down lands on the text and not on
        // the icon. For a label from 20 to 37 the height is 28.
        PushClick(List(), r.left + 3, (r.top + r.bottom) / 2, mods);
    }
    static std::vector<int> SelectedRows()
    {
        std::vector<int> rows;
        // The search looks after row i, so -1 starts it before the first row, and -1 comes back
        // when no selected row is left. With rows 1 and 4 selected i goes -1, 1, 4, -1.
        for (int i = -1; (i = static_cast<int>(SendMessageA(List(), LVM_GETNEXTITEM, static_cast<WPARAM>(i),
                                                            LVNI_SELECTED))) != -1;)
            rows.push_back(i);
        return rows;
    }
    // Null while no label is being edited, which the tests use to tell whether an edit is under
    // way.
    static HWND ListField() { return reinterpret_cast<HWND>(SendMessageA(List(), LVM_GETEDITCONTROL, 0, 0)); }

    // ---- the tree's items ----
    static HWND Tree() { return GetDlgItem(View(), kTreeId); }
    // Root and caret queries need no starting item, hence the null default; child and sibling
    // queries start at `from`.
    static HTREEITEM Next(UINT code, HTREEITEM from = nullptr)
    {
        return reinterpret_cast<HTREEITEM>(SendMessageA(Tree(), TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(from)));
    }
    static std::vector<HTREEITEM> Children(HTREEITEM parent)
    {
        std::vector<HTREEITEM> items;
        // Goes to the first child and then along its siblings, so grandchildren are left out.
        // Closed parents work too, since the links exist whether or not the items show.
        for (HTREEITEM i = Next(TVGN_CHILD, parent); i != nullptr; i = Next(TVGN_NEXT, i))
            items.push_back(i);
        return items;
    }
    static TVITEMA Item(HTREEITEM item)
    {
        // Static because the returned structure points into it. The next call overwrites the text,
        // so a label that has to last must be copied, as Label does by returning a string.
        static char text[64];
        TVITEMA tv;
        tv.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE;
        tv.hItem = item;
        tv.pszText = text;
        tv.cchTextMax = sizeof text;
        tv.stateMask = TVIS_EXPANDED | TVIS_SELECTED;
        // Cleared on each call so that an unanswered request cannot show the label of the item
        // asked about before.
        text[0] = '\0';
        SendMessageA(Tree(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
        return tv;
    }
    static std::string Label(HTREEITEM item) { return Item(item).pszText; }
    static bool Expanded(HTREEITEM item) { return (Item(item).state & TVIS_EXPANDED) != 0; }
    static HTREEITEM Root() { return Next(TVGN_ROOT); }
    // The index is not checked: the root must exist and have more than i children. The handle is
    // looked up afresh on each call.
    static HTREEITEM Member(int i) { return Children(Root())[static_cast<std::size_t>(i)]; }
    static RECT ItemLabel(HTREEITEM item)
    {
        // The item's handle goes in where the rectangle comes back.
        RECT r{};
        std::memcpy(static_cast<void*>(&r), &item, sizeof item);
        // TRUE asks for the rectangle of the label's text instead of the full line. The item must
        // be showing, with its parents open, for there to be one.
        SendMessageA(Tree(), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r));
        return r;
    }
    void ClickItem(HTREEITEM item, unsigned mods = 0)
    {
        RECT r = ItemLabel(item);
        PushClick(Tree(), r.left + 3, (r.top + r.bottom) / 2, mods);
    }
    static HWND TreeField() { return reinterpret_cast<HWND>(SendMessageA(Tree(), TVM_GETEDITCONTROL, 0, 0)); }

    // ---- time and boxes ----
    // Later than a double-click: the next click is one of its own, and a pending edit begins.
    void Later() { H().Backend().Time().Advance(static_cast<int>(GetDoubleClickTime()) + 100); }
    // The message box up now: captioned with the application name, OK alone, no icon, this text.
    static void ExpectBox(const std::string& text)
    {
        HWND box = Active();
        ASSERT_NE(box, MainWindow()) << "no box for " << text;
        EXPECT_EQ(Text(box), "Tavrin2");
        EXPECT_EQ(MessageText(), text);
        EXPECT_EQ(GetDlgItem(box, user::kMessageBoxIconId), nullptr);
        std::vector<std::string> buttons;
        // Walks the box's direct children and keeps those of the button class, so the text control
        // is passed over and a second button would make the comparison fail.
        for (HWND c = GetWindow(box, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
            char cls[32] = {};
            GetClassNameA(c, cls, sizeof cls);
            if (std::string(cls) == "Button")
                buttons.push_back(Text(c));
        }
        EXPECT_EQ(buttons, (std::vector<std::string>{"OK"}));
    }
    static void ExpectNoBox() { EXPECT_EQ(Active(), MainWindow()); }
    // Answers the box up now, after checking it, with OK.
    void CloseBox(const std::string& text)
    {
        // A failed assertion in ExpectBox leaves that function alone, so Enter is still pushed and
        // a wrong box does not hold up the program.
        ExpectBox(text);
        PushKey(VK_RETURN);
    }
};

TEST_F(Tavrin2View, StartsInReportModeWithTheSixMembersAndReportViewChecked)
{
    H().WhenIdle([this] {
        HWND list = List();
        ASSERT_NE(list, nullptr);
        // The scroll bar bits are masked out because the control sets them itself to suit its
        // contents. Beyond the report mode, the word holds 0x200 for label editing and 0x8000 for
        // headers that do not press.
        EXPECT_EQ(ListStyle() & ~static_cast<DWORD>(WS_HSCROLL | WS_VSCROLL), 0x50808201u);
        EXPECT_TRUE(ListStyle() & WS_HSCROLL);  // 300 pixels of columns in 230
        RECT r;
        GetWindowRect(list, &r);
        POINT origin{0, 0};
        // The view's client corner is turned into a screen point so that the window rectangle,
        // which is in screen coordinates, can be compared with positions inside the view.
        ClientToScreen(View(), &origin);
        EXPECT_EQ(r.left - origin.x, 20);
        EXPECT_EQ(r.top - origin.y, 40);
        EXPECT_EQ(r.right - r.left, 230);
        EXPECT_EQ(r.bottom - r.top, 180);
        HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
        const char* headings[] = {"Name", "ID Number", "Age", "Gender"};
        for (int k = 0; k < 4; ++k) {
            char text[32] = {};
            HDITEMA item;
            item.mask = HDI_TEXT | HDI_WIDTH;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            SendMessageA(header, HDM_GETITEMA, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(&item));
            EXPECT_STREQ(text, headings[k]);
            EXPECT_EQ(item.cxy, 75);
        }
        EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 6);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(Cell(i, 0), kNames[i]);
            LVITEMA item;
            item.mask = LVIF_IMAGE;
            item.iItem = i;
            SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
            EXPECT_EQ(item.iImage, 0);
        }
        EXPECT_EQ(Cell(0, 1), "176498");
        EXPECT_EQ(Cell(5, 2), "17");
        EXPECT_EQ(Cell(5, 3), "F");
        // Starting from -1 and getting -1 back means that no row is selected at the start.
        EXPECT_EQ(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), -1);
        EXPECT_EQ(Checked(), (std::vector<int>{104}));
        auto small = reinterpret_cast<HIMAGELIST>(SendMessageA(list, LVM_GETIMAGELIST, LVSIL_SMALL, 0));
        auto large = reinterpret_cast<HIMAGELIST>(SendMessageA(list, LVM_GETIMAGELIST, LVSIL_NORMAL, 0));
        int cx = 0, cy = 0;
        ImageList_GetIconSize(small, &cx, &cy);
        EXPECT_EQ(cx, 16);
        ImageList_GetIconSize(large, &cx, &cy);
        EXPECT_EQ(cx, 32);
        EXPECT_EQ(ImageList_GetImageCount(small), 1);
        // Icon 130's purple L stands in front of John.
        RECT icon{};
        // As in RowLabel, `left` names the wanted part going in, here the icon.
        icon.left = LVIR_ICON;
        SendMessageA(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&icon));
        // One matching pixel is enough. The value has equal red and blue parts, so it reads the
        // same in either byte order.
        bool purple = false;
        for (int y = icon.top; y < icon.bottom; ++y)
            for (int x = icon.left; x < icon.right; ++x)
                purple = purple || H().Pixel(list, x, y) == 0x800080u;
        EXPECT_TRUE(purple);
    });
    // Queued after the checks, so its two steps run once they are done; without it the program
    // would go on waiting inside Run.
    ExitFromMenu();
    EXPECT_EQ(Run(), 0);
}

TEST_F(Tavrin2View, EachButtonSwitchesTheModeMovesTheCheckAndSortsNothing)
{
    // Two steps a button: the click is pushed in the first and has been handled by the time of the
    // second. The index is captured by value because the steps run after this loop has ended.
    for (int b = 0; b < 4; ++b) {
        H().WhenIdle([this, b] { ClickButton(kButtons[b]); });
        H().WhenIdle([b] {
            EXPECT_EQ(ListStyle() & ~static_cast<DWORD>(WS_HSCROLL | WS_VSCROLL), kModeStyles[b]);
            EXPECT_EQ(Checked(), (std::vector<int>{kButtons[b]}));
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(Cell(i, 0), kNames[i]);
        });
    }
    // A click on the button already checked sets the same style word again.
    // Later than a double-click: this is a click of its own.
    H().WhenIdle([this] {
        // Puts the starting style back so that the click has something to change: the word goes
        // from 0x50808201 to 0x50800001, losing the label editing and fixed header bits.
        SetWindowLongA(List(), GWL_STYLE, 0x50808201);
        H().Backend().Time().Advance(1000);
    });
    H().WhenIdle([this] { ClickButton(104); });
    H().WhenIdle([this] {
        EXPECT_EQ(ListStyle() & ~static_cast<DWORD>(WS_HSCROLL | WS_VSCROLL), 0x50800001u);
        EXPECT_EQ(Checked(), (std::vector<int>{104}));
        // In report mode the headers now press, and a click on one sorts nothing.
        HWND header = reinterpret_cast<HWND>(SendMessageA(List(), LVM_GETHEADER, 0, 0));
        EXPECT_TRUE(GetWindowLongA(header, GWL_STYLE) & HDS_BUTTONS);
        // The point falls within the first column, which is 75 pixels wide; the next step finds
        // the names still in their first order.
        PushClick(header, 20, 5);
    });
    H().WhenIdle([] {
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(Cell(i, 0), kNames[i]);
    });
    ExitFromMenu();
    EXPECT_EQ(Run(), 0);
}

// The tree panel.

TEST_F(Tavrin2View, TheTreeStartsWithItsRootAloneClosedAndNothingSelected)
{
    H().WhenIdle([this] {
        HWND tree = Tree();
        ASSERT_NE(tree, nullptr);
        // The low four bits are expand buttons, connecting lines, lines at the root, and label
        // editing.
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(tree, GWL_STYLE)) & ~static_cast<DWORD>(WS_VSCROLL), 0x5080000Fu);
        RECT r;
        GetWindowRect(tree, &r);
        POINT origin{0, 0};
        ClientToScreen(View(), &origin);
        EXPECT_EQ(r.left - origin.x, 300);
        EXPECT_EQ(r.top - origin.y, 40);
        EXPECT_EQ(r.right - r.left, 260);
        EXPECT_EQ(r.bottom - r.top, 320);
        EXPECT_EQ(Text(GetWindow(View(), GW_CHILD)), "LIST VIEW");
        // One root, six members and three lines under each member: 1 + 6 + 18 = 25.
        EXPECT_EQ(SendMessageA(tree, TVM_GETCOUNT, 0, 0), 25);
        auto images = reinterpret_cast<HIMAGELIST>(SendMessageA(tree, TVM_GETIMAGELIST, TVSIL_NORMAL, 0));
        EXPECT_EQ(ImageList_GetImageCount(images), 3);
        int cx = 0, cy = 0;
        ImageList_GetIconSize(images, &cx, &cy);
        EXPECT_EQ(cx, 16);
        EXPECT_EQ(cy, 16);

        HTREEITEM root = Root();
        EXPECT_EQ(Next(TVGN_NEXT, root), nullptr);
        EXPECT_EQ(Label(root), "Team Members");
        std::vector<HTREEITEM> members = Children(root);
        ASSERT_EQ(members.size(), 6u);
        // Gathers the items that have children, the root and the six members, for the check below
        // that none is open.
        std::vector<HTREEITEM> all{root};
        for (int i = 0; i < 6; ++i) {
            HTREEITEM member = members[static_cast<std::size_t>(i)];
            EXPECT_EQ(Label(member), kNames[i]);
            all.push_back(member);
            std::vector<std::string> lines;
            for (HTREEITEM line : Children(member)) {
                lines.push_back(Label(line));
                // The image index follows the depth: 0 for the root, 1 for a member, 2 for a line.
                // The selected image is the same, so selecting an item leaves its picture
                // unchanged.
                EXPECT_EQ(Item(line).iImage, 2);
                EXPECT_EQ(Item(line).iSelectedImage, 2);
                EXPECT_TRUE(Children(line).empty());
            }
            EXPECT_EQ(lines, (std::vector<std::string>{std::string("ID: ") + kIds[i], std::string("Age: ") + kAges[i],
                                                       std::string("Gender: ") + kGenders[i]}));
            EXPECT_EQ(Item(member).iImage, 1);
            EXPECT_EQ(Item(member).iSelectedImage, 1);
        }
        EXPECT_EQ(Item(root).iImage, 0);
        EXPECT_EQ(Item(root).iSelectedImage, 0);
        for (HTREEITEM item : all)
            EXPECT_FALSE(Expanded(item)) << Label(item);
        EXPECT_EQ(Next(TVGN_CARET), nullptr);
        // The root is the first visible item and has no visible one after it, so the tree shows a
        // single line although it holds 25 items.
        EXPECT_EQ(Next(TVGN_FIRSTVISIBLE), root);
        EXPECT_EQ(Next(TVGN_NEXTVISIBLE, root), nullptr);
        // The root's purple L, in front of its label.
        RECT label = ItemLabel(root);
        bool purple = false;
        // The 20 pixels before the label are enough for the 16 pixel image and a small gap, and
        // the start is kept from going below zero.
        for (int x = std::max(0, static_cast<int>(label.left) - 20); x < label.left; ++x)
            for (int y = label.top; y < label.bottom; ++y)
                purple = purple || H().Pixel(tree, x, y) == 0x800080u;
        EXPECT_TRUE(purple);
    });
    ExitFromMenu();
    EXPECT_EQ(Run(), 0);
}

// Inspection by double-click.

TEST_F(Tavrin2View, ADoubleClickOnARowDescribesTheLowestSelectedRow)
{
    H().WhenIdle([this] {
        // Two clicks at the same point with no advance of the clock between them make a
        // double-click.
        ClickRow(0);
        ClickRow(0);
    });
    // The text is compared exactly: a tab follows the first three headings, but a space follows
    // GENDER.
    H().WhenIdle([this] { CloseBox("NAME:\tJohn\nID:\t176498\nAGE:\t46\nGENDER: M"); });
    // Rows 1 and 4 selected as the double-click arrives: a Ctrl double-click on row 1 takes it
    // away and gives it back.
    H().WhenIdle([this] {
        Later();
        ClickRow(1);
    });
    H().WhenIdle([this] {
        Later();
        // With Ctrl held the click adds row 4 and keeps row 1; a plain click would leave row 4
        // selected alone.
        ClickRow(4, backend::kModCtrl);
    });
    H().WhenIdle([this] {
        Later();
        EXPECT_EQ(SelectedRows(), (std::vector<int>{1, 4}));
        ClickRow(1, backend::kModCtrl);
        ClickRow(1, backend::kModCtrl);
    });
    H().WhenIdle([this] {
        EXPECT_EQ(SelectedRows(), (std::vector<int>{1, 4}));
        CloseBox("NAME:\tMarie\nID:\t984732\nAGE:\t24\nGENDER: F");
    });
    // With nothing selected a double-click shows nothing.
    H().WhenIdle([this] {
        Later();
        // The point lies below the six rows, so the first click clears the selection and the
        // double-click finds none.
        PushClick(List(), 100, 140);
        PushClick(List(), 100, 140);
    });
    H().WhenIdle([] {
        EXPECT_TRUE(SelectedRows().empty());
        ExpectNoBox();
    });
    ExitFromMenu();
    EXPECT_EQ(Run(), 0);
}

TEST_F(Tavrin2View, ADoubleClickInTheTreeShowsTheLabelAloneThenOpensOrCloses)
{
    // Below the items: nothing selected, nothing shown.
    H().WhenIdle([this] {
        // The closed tree has one line at its top, so this point is well below it.
        PushClick(Tree(), 100, 200);
        PushClick(Tree(), 100, 200);
    });
    H().WhenIdle([this] {
        ExpectNoBox();
        EXPECT_EQ(Next(TVGN_CARET), nullptr);
        // Keeps the clicks on the root from being counted together with the pair pushed just
        // before.
        Later();
        ClickItem(Root());
        ClickItem(Root());
    });
    H().WhenIdle([this] {
        EXPECT_FALSE(Expanded(Root()));  // the tree's own action waits for the box
        CloseBox("Team Members");
    });
    H().WhenIdle([this] {
        EXPECT_TRUE(Expanded(Root()));
        Later();
        ClickItem(Member(0));
        // Queued behind the click, so John is already selected when the key arrives and is the
        // item it opens.
        PushKey(VK_RIGHT);  // opens John
    });
    H().WhenIdle([this] {
        Later();
        HTREEITEM age = Children(Member(0))[1];
        ClickItem(age);
        ClickItem(age);
    });
    H().WhenIdle([this] { CloseBox("Age: 46"); });
    H().WhenIdle([this] {
        Later();
        // The same action on the root, open by now, has to show the same box and then close it.
        ClickItem(Root());
        ClickItem(Root());
    });
    H().WhenIdle([this] { CloseBox("Team Members"); });
    H().WhenIdle([this] { EXPECT_FALSE(Expanded(Root())); });
    ExitFromMenu();
    EXPECT_EQ(Run(), 0);
}

// Label editing.

TEST_F(Tavrin2View, AnEditedNameShowsInTheDescriptionAndNotInTheTree)
{
    // This click just selects the row. An edit needs a second, separate click on a label that is
    // already selected.
    H().WhenIdle([this] { ClickRow(0); });
    H().WhenIdle([this] {
        Later();
        ClickRow(0);  // on the selected label
    });
    // The edit waits out the double-click time, in case another click follows, so the clock has to
    // move before the box can come.
    H().WhenIdle([this] { Later(); });
    H().WhenIdle([this] {
        EXPECT_EQ(ListField(), nullptr);  // the box comes before the field
        CloseBox("Begin List View Editing");
    });
    H().WhenIdle([this] {
        HWND field = ListField();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(GetFocus(), field);
        EXPECT_EQ(Text(field), "John");
        DWORD start = 0, end = 0;
        // The selection is four characters long, all of "John", so the typed name replaces it
        // without any key to clear the field first.
        SendMessageA(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(end - start, 4u);
        PushText("Jack");
        PushKey(VK_RETURN);
    });
    H().WhenIdle([this] {
        EXPECT_EQ(ListField(), nullptr);
        EXPECT_EQ(Cell(0, 0), "Jack");
        EXPECT_EQ(Cell(0, 1), "176498");
        EXPECT_EQ(Cell(0, 2), "46");
        EXPECT_EQ(Cell(0, 3), "M");
        // The two panels keep their own texts: an edit in the list does not reach the tree.
        EXPECT_EQ(Label(Member(0)), "John");
        Later();
        ClickRow(0);
        ClickRow(0);
    });
    // The description follows the edited label, while the other three values stay as they were.
    H().WhenIdle([this] { CloseBox("NAME:\tJack\nID:\t176498\nAGE:\t46\nGENDER: M"); });
    ExitFromMenu();
    EXPECT_EQ(Run(), 0);
}

// An edit begun with F2 and ended as each case says, in the list and in the tree: a non-empty
// text is stored as typed, spaces alone too; an emptied or cancelled one keeps the label.
TEST_F(Tavrin2View, EmptiedAndCancelledEditsKeepTheLabelAndSpacesAreStored)
{
    struct Case {
        const char* name;
        const char* typed;  // null: Escape
        const char* after;
    };
    // The cases share one row and build on each other: once the spaces are stored, the emptied and
    // the cancelled edit must both leave those three spaces.
    const Case cases[] = {
        {"typed", "Mia", "Mia"},
        {"spaces", "   ", "   "},
        {"emptied", "", "   "},
        {"escape", nullptr, "   "},
    };
    // Takes the field as a handle, so the same ending serves the list and the tree.
    auto end = [this](HWND field, const Case& c) {
        ASSERT_NE(field, nullptr) << c.name;
        if (c.typed == nullptr) {
            // Typed first so that Escape has a change to throw away; without it the kept label
            // would prove nothing.
            PushText("lost");
            PushKey(VK_ESCAPE);
            return;
        }
        SendMessageA(field, EM_SETSEL, 0, -1);
        // Deleting the selected text is what empties the field in the case whose typed text is
        // empty.
        PushKey(VK_DELETE);
        PushText(c.typed);
        PushKey(VK_RETURN);
    };
    H().WhenIdle([this] { ClickRow(1); });
    for (const Case& c : cases) {
        // Each case takes four steps: F2, the box that comes before the field, the ending, and the
        // check. The edited row keeps the selection, so F2 finds it again in the next case.
        H().WhenIdle([this] { PushKey(VK_F2); });
        H().WhenIdle([this] { CloseBox("Begin List View Editing"); });
        H().WhenIdle([this, c, end] { end(ListField(), c); });
        H().WhenIdle([this, c] {
            EXPECT_EQ(ListField(), nullptr) << c.name;
            EXPECT_EQ(Cell(1, 0), c.after) << c.name;
        });
    }
    // Willy's "Gender: M" in the tree: the list's cell stays "M".
    H().WhenIdle([this] {
        ClickItem(Root());
        // The key opens what lies below the selected item, so the root is clicked first. The
        // gender line must be showing before ClickItem can find its rectangle.
        PushKey(VK_MULTIPLY);  // opens everything
    });
    H().WhenIdle([this] {
        Later();
        ClickItem(Children(Member(4))[2]);
    });
    const Case treeCases[] = {
        {"typed", "Gender: X", "Gender: X"},
        {"emptied", "", "Gender: X"},
        {"escape", nullptr, "Gender: X"},
    };
    for (const Case& c : treeCases) {
        H().WhenIdle([this] { PushKey(VK_F2); });
        H().WhenIdle([this] {
            EXPECT_EQ(TreeField(), nullptr);
            CloseBox("Begin Tree View Editing");
        });
        // The tree's field exists by now because the box was answered in the step before.
        H().WhenIdle([this, c, end] { end(TreeField(), c); });
        H().WhenIdle([this, c] {
            EXPECT_EQ(TreeField(), nullptr) << c.name;
            EXPECT_EQ(Label(Children(Member(4))[2]), c.after) << c.name;
            // Checked along with the edited line to show that neither the list's gender cell nor
            // the second member, whose list label was edited above, has changed.
            EXPECT_EQ(Cell(4, 3), "M") << c.name;
            EXPECT_EQ(Label(Member(1)), "Marie") << c.name;
        });
    }
    ExitFromMenu();
    EXPECT_EQ(Run(), 0);
}

// The field of a label edit is an edit control: its context menu opens without ending the
// edit, and what it pastes becomes the label.
TEST_F(Tavrin2View, TheLabelFieldsContextMenuPastesIntoTheLabel)
{
    H().WhenIdle([this] { ClickRow(2); });
    H().WhenIdle([this] { PushKey(VK_F2); });
    H().WhenIdle([this] { CloseBox("Begin List View Editing"); });
    H().WhenIdle([this] {
        // The clipboard is filled before the menu opens, so that there is text to paste when the
        // command is chosen.
        H().Backend().SetClipboardText("Bea");
        PushClick(ListField(), 5, 5, 0, wintest::MouseButton::Right);
    });
    H().WhenIdle([this] {
        // The field must outlive the opening of its menu; an edit that ended here would leave
        // nothing to paste into.
        ASSERT_NE(ListField(), nullptr);
        PushText("p");  // Paste, over the label selected whole
    });
    H().WhenIdle([this] {
        ASSERT_NE(ListField(), nullptr);
        EXPECT_EQ(Text(ListField()), "Bea");
        PushKey(VK_RETURN);
    });
    H().WhenIdle([this] { EXPECT_EQ(Cell(2, 0), "Bea"); });
    ExitFromMenu();
    EXPECT_EQ(Run(), 0);
}

TEST_F(Tavrin2View, AfterAModeCommandNoListEditStartsWhileTreeEditingGoesOn)
{
    // The click writes 0x50800001 as the style even though the mode is already report. That word
    // lacks the 0x200 label editing bit of the starting style, so list edits stop.
    H().WhenIdle([this] { ClickButton(104); });  // "Report View", already checked
    H().WhenIdle([this] { ClickRow(2); });
    H().WhenIdle([this] {
        Later();
        ClickRow(2);
    });
    H().WhenIdle([this] {
        // Both ways into an edit are tried: moving the clock gives the second click on the label
        // its chance, and F2 asks for it directly.
        Later();
        PushKey(VK_F2);
    });
    H().WhenIdle([this] {
        ExpectNoBox();
        EXPECT_EQ(ListField(), nullptr);
        EXPECT_EQ(Cell(2, 0), "Beth");
        ClickItem(Root());
    });
    H().WhenIdle([this] {
        // The same select, wait and click again sequence that did nothing in the list starts an
        // edit here, since the tree's style was left alone.
        Later();
        ClickItem(Root());
    });
    H().WhenIdle([this] { Later(); });
    H().WhenIdle([this] { CloseBox("Begin Tree View Editing"); });
    H().WhenIdle([this] {
        ASSERT_NE(TreeField(), nullptr);
        PushText("Crew");
        PushKey(VK_RETURN);
    });
    H().WhenIdle([this] { EXPECT_EQ(Label(Root()), "Crew"); });
    ExitFromMenu();
    EXPECT_EQ(Run(), 0);
}

// The captions, the group box and the radio buttons on white.

TEST_F(Tavrin2View, CaptionsGroupBoxAndButtonsArePaintedOnWhite)
{
    H().WhenIdle([this] {
        struct Spot {
            int id;
            int x, y;  // a point of the child's own background
        };
        HWND view = View();
        // The captions are reached by their place in the window order: the list's is the view's
        // first child and the tree's comes next.
        HWND listLabel = GetWindow(view, GW_CHILD);
        HWND treeLabel = GetWindow(listLabel, GW_HWNDNEXT);
        ASSERT_EQ(Text(treeLabel), "TREE VIEW");
        // The sampled point must be clear of the caption's letters, so that the colour read is the
        // background's.
        for (HWND label : {listLabel, treeLabel})
            EXPECT_EQ(H().Pixel(label, 155, 10), 0xFFFFFFu) << Text(label);
        HWND group = nullptr;
        for (HWND c = GetWindow(view, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
            if (Text(c) == "List View Settings")
                group = c;
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(H().Pixel(group, 145, 3), 0xFFFFFFu);  // beside the frame's caption
        for (int id : kButtons)
            EXPECT_EQ(H().Pixel(GetDlgItem(view, id), 88, 1), 0xFFFFFFu) << id;
        // The static kind gets the white brush, any other kind what the base class gives.
        HDC dc = GetDC(view);
        // Sends the view the question a control asks its parent before painting. The device
        // context and the control are the same each time, so a different answer can come from the
        // message alone.
        auto asked = [&](UINT msg) {
            return reinterpret_cast<HBRUSH>(
                SendMessageA(view, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(listLabel)));
        };
        HBRUSH white = asked(WM_CTLCOLORSTATIC);
        LOGBRUSH brush{};
        // Reads the brush's own description back, so the colour is checked apart from what is on
        // the screen.
        ASSERT_NE(GetObjectA(white, sizeof brush, &brush), 0);
        EXPECT_EQ(brush.lbColor, RGB(255, 255, 255));
        // The brushes are compared by handle: other kinds of control must not be handed the one
        // given to static controls.
        EXPECT_NE(asked(WM_CTLCOLORBTN), white);
        EXPECT_NE(asked(WM_CTLCOLOREDIT), white);
        ReleaseDC(view, dc);
    });
    ExitFromMenu();
    EXPECT_EQ(Run(), 0);
}

}  // namespace
}  // namespace programtest
