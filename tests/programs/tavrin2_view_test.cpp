// Tavrin2's list panel worked as a user works it: the state at start-up, the four mode buttons.
#include <string>
#include <vector>

#include "commctrl.h"
#include "program_fixture.h"

namespace programtest {

namespace {

constexpr int kListId = 105;
const char* const kNames[] = {"John", "Marie", "Beth", "Gregory", "Willy", "Sandra"};
const int kButtons[] = {101, 102, 103, 104};
const DWORD kModeStyles[] = {0x50800000, 0x50800002, 0x50800003, 0x50800001};

class Tavrin2View : public ProgramTest {
protected:
    static HWND List() { return GetDlgItem(View(), kListId); }
    static DWORD ListStyle() { return static_cast<DWORD>(GetWindowLongA(List(), GWL_STYLE)); }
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
    static std::vector<int> Checked()
    {
        std::vector<int> ids;
        for (int id : kButtons)
            if (SendMessageA(GetDlgItem(View(), id), BM_GETCHECK, 0, 0) == BST_CHECKED)
                ids.push_back(id);
        return ids;
    }
    void ClickButton(int id) { PushClick(GetDlgItem(View(), id), 5, 7); }
};

TEST_F(Tavrin2View, StartsInReportModeWithTheSixMembersAndReportViewChecked)
{
    H().WhenIdle([this] {
        HWND list = List();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(ListStyle() & ~static_cast<DWORD>(WS_HSCROLL | WS_VSCROLL), 0x50808201u);
        EXPECT_TRUE(ListStyle() & WS_HSCROLL);  // 300 pixels of columns in 230
        RECT r;
        GetWindowRect(list, &r);
        POINT origin{0, 0};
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
        icon.left = LVIR_ICON;
        SendMessageA(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&icon));
        bool purple = false;
        for (int y = icon.top; y < icon.bottom; ++y)
            for (int x = icon.left; x < icon.right; ++x)
                purple = purple || H().Pixel(list, x, y) == 0x800080u;
        EXPECT_TRUE(purple);
    });
    ExitFromMenu();
    EXPECT_EQ(Run(), 0);
}

TEST_F(Tavrin2View, EachButtonSwitchesTheModeMovesTheCheckAndSortsNothing)
{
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
        PushClick(header, 20, 5);
    });
    H().WhenIdle([] {
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(Cell(i, 0), kNames[i]);
    });
    ExitFromMenu();
    EXPECT_EQ(Run(), 0);
}

}  // namespace
}  // namespace programtest
