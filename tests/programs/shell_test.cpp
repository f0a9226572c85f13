// What holds for each of the three programs alike: start-up with and without a file, files with
// unusual names, a file that cannot be opened, instances one after the other, and the About box.
#include <algorithm>

#include "afxwin.h"
#include "program_fixture.h"

namespace programtest {

namespace {

class Shell : public ProgramTest {
protected:
    // Lists the children from the top of the Z order down; the About box test relies on this order
    // when it picks controls by index.
    static std::vector<HWND> Children(HWND parent)
    {
        std::vector<HWND> children;
        for (HWND c = GetWindow(parent, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
            children.push_back(c);
        return children;
    }

    static RECT ClientOnScreen(HWND hwnd)
    {
        RECT r{};
        GetClientRect(hwnd, &r);
        // A RECT is laid out as two POINTs, so mapping two points converts both corners to screen
        // coordinates.
        MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

    static std::string Untitled() { return "Untitled - " + kProgram.name; }
    // Help is taken to be the last menu of the bar.
    static int HelpMenu() { return static_cast<int>(kProgram.menu.size()) - 1; }
};

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(Shell, StartsUntitledWithItsMenuAndTheViewAloneFillingTheFrame)
{
    std::vector<std::string> titles;
    // An ASSERT in a step leaves only that step, and `titles` may then stay empty; that is why the
    // sizes are checked again after Run before anything is indexed.
    H().WhenIdle([&] {
        HWND main = MainWindow();
        ASSERT_NE(main, nullptr);
        EXPECT_TRUE(IsWindowVisible(main));
        EXPECT_EQ(Active(), main);
        EXPECT_EQ(Caption(), Untitled());
        ASSERT_NE(H().Native(main), nullptr);
        EXPECT_EQ(H().Native(main)->title, Untitled());
        EXPECT_GT(H().Native(main)->iconWidth, 0) << "the native window has no icon";
        DWORD style = static_cast<DWORD>(GetWindowLongA(main, GWL_STYLE));
        // WS_OVERLAPPEDWINDOW is several bits; comparing the masked value with the full mask
        // requires every one of them, where a non-zero test would accept any.
        EXPECT_EQ(style & (WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE), DWORD{WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE});

        // No toolbar, no status bar: the view is the frame's only child, edge to edge.
        HWND view = View();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(Children(main), std::vector<HWND>{view});
        EXPECT_TRUE(IsWindowVisible(view));
        // The sunken edge is drawn once, around the view.
        EXPECT_EQ(GetWindowLongA(view, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, WS_EX_CLIENTEDGE);
        EXPECT_EQ(GetWindowLongA(view, GWL_STYLE) & WS_BORDER, 0);
        EXPECT_EQ(GetWindowLongA(main, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
        RECT viewRect{};
        GetWindowRect(view, &viewRect);
        EXPECT_TRUE(SameRect(viewRect, ClientOnScreen(main)));
        // Room for the largest of the views' fixed layouts, whole.
        RECT viewClient{};
        GetClientRect(view, &viewClient);
        EXPECT_GE(viewClient.right, 560);
        EXPECT_GE(viewClient.bottom, 360);

        // The view goes with the frame when the user resizes it.
        RECT frame{};
        GetWindowRect(main, &frame);
        // SWP_NOMOVE ignores the zero position, so only the size changes, by 77 and 33 pixels. The
        // layout must have followed by the time the call returns, since the view is measured right
        // after.
        SetWindowPos(main, nullptr, 0, 0, frame.right - frame.left + 77, frame.bottom - frame.top + 33,
                     SWP_NOMOVE | SWP_NOZORDER);
        GetWindowRect(view, &viewRect);
        EXPECT_TRUE(SameRect(viewRect, ClientOnScreen(main)));

        HMENU bar = GetMenu(main);
        for (int i = 0; i < GetMenuItemCount(bar); ++i) {
            char text[64] = {};
            GetMenuStringA(bar, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            titles.emplace_back(text);
        }
    });
    std::vector<std::vector<MenuItemState>> menus;
    ReadMenus(menus);
    // Has to come after ReadMenus: its last step closes the menu it read, and this one then opens
    // the first menu anew.
    ExitFromMenu();

    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(titles.size(), kProgram.menu.size());
    ASSERT_EQ(menus.size(), kProgram.menu.size());
    for (std::size_t i = 0; i < menus.size(); ++i) {
        EXPECT_EQ(titles[i], kProgram.menu[i].text);
        // Compares text, id and grayed state of each item, with separators taking part as empty
        // items.
        EXPECT_EQ(menus[i], kProgram.menu[i].items) << kProgram.menu[i].text;
    }
    EXPECT_TRUE(VisibleTopWindows().empty());
    EXPECT_TRUE(StoredRecentFiles().empty());
}

TEST_F(Shell, AFileNamedOnTheCommandLineBecomesTheDocumentAndTheFirstRecentFile)
{
    MakeFile("notes.txt", "the user's words");
    H().WhenIdle([&] {
        EXPECT_EQ(Caption(), "notes.txt - " + kProgram.name);
        PushCloseBox(MainWindow());
    });
    // A name relative to the current directory is kept as the full path.
    EXPECT_EQ(Run({"notes.txt"}), 0);
    EXPECT_EQ(StoredRecentFiles(), std::vector<std::string>{Path("notes.txt")});
    EXPECT_EQ(ReadFile(Path("notes.txt")), "the user's words");
}

TEST_F(Shell, FilesNamedLikeASwitchOrNotInUtf8OpenFromTheCommandLine)
{
    // After "--", "-p" is a file, not the print switch.
    MakeFile("-p");
    H().WhenIdle([&] {
        EXPECT_EQ(Caption(), "-p - " + kProgram.name);
        PushCloseBox(MainWindow());
    });
    EXPECT_EQ(Run({"--", "-p"}), 0);
    EXPECT_EQ(StoredRecentFiles(), std::vector<std::string>{Path("-p")});

    // The caption shows the byte that is not UTF-8 as U+FFFD; the list, which holds text only,
    // leaves the name out and keeps what it had.
    NewInstance();
    MakeFile("caf\xE9.txt");
    H().WhenIdle([&] {
        EXPECT_EQ(Caption(), "caf\xEF\xBF\xBD.txt - " + kProgram.name);
        PushCloseBox(MainWindow());
    });
    EXPECT_EQ(Run({"caf\xE9.txt"}), 0);
    // NewInstance keeps the settings, so finding the entry of the first run shows that the list
    // was neither extended nor cleared.
    EXPECT_EQ(StoredRecentFiles(), std::vector<std::string>{Path("-p")});
}

TEST_F(Shell, AMissingFileIsReportedAndTheProgramEndsWithoutAWindowAndWithAFailure)
{
    std::string missing = Path("missing.txt");
    H().WhenIdle([&] {
        // The message box is the active window here, and its title is the program's name.
        HWND box = Active();
        EXPECT_EQ(Text(box), kProgram.name);
        std::string message = MessageText();
        EXPECT_NE(message.find(missing), std::string::npos) << message;
        EXPECT_NE(message.find("was not found"), std::string::npos) << message;
        // Nothing but the box is on the screen.
        EXPECT_EQ(VisibleTopWindows(), std::vector<HWND>{box});
        PushKey(VK_RETURN);
    });
    // Run returns only after the step above has answered the box; any non-zero status counts as
    // the failure.
    EXPECT_NE(Run({missing}), 0);
    EXPECT_TRUE(VisibleTopWindows().empty());
    EXPECT_EQ(MainWindow(), nullptr);
    // Being asked to open a missing file must not create it.
    EXPECT_FALSE(Exists(missing));
    EXPECT_TRUE(StoredRecentFiles().empty());
}

TEST_F(Shell, TwoInstancesOneAfterTheOtherBothRun)
{
    std::string first = MakeFile("first.txt");
    H().WhenIdle([&] {
        EXPECT_EQ(Caption(), "first.txt - " + kProgram.name);
        PushCloseBox(MainWindow());
    });
    EXPECT_EQ(Run({first}), 0);

    // The settings survive the renewal, so the second run starts from the first one's recent list;
    // an untitled start must leave it as it was.
    NewInstance();
    H().WhenIdle([&] {
        EXPECT_EQ(Caption(), Untitled());
        EXPECT_TRUE(IsWindowVisible(MainWindow()));
    });
    ExitFromMenu();
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(StoredRecentFiles(), std::vector<std::string>{first});
}

TEST_F(Shell, TheAboutBoxShowsTheProgramAndTakesTheInputWhileItIsUp)
{
    enum class Close { OkButton, Enter, Escape };
    // Counts the About boxes really seen: if the program ended early, its remaining steps would
    // never run and their checks would fail nothing.
    int shown = 0;
    for (Close close : {Close::OkButton, Close::Enter, Close::Escape}) {
        ChooseMenuItem(HelpMenu(), 0);
        H().WhenIdle([&] {
            HWND box = Active();
            ASSERT_NE(box, MainWindow());
            ++shown;
            EXPECT_EQ(Text(box), "About " + kProgram.name);
            std::vector<HWND> controls = Children(box);
            ASSERT_EQ(controls.size(), 4u);
            // The low five bits of a static control's style hold its type.
            EXPECT_EQ(GetWindowLongA(controls[0], GWL_STYLE) & 0x1F, SS_ICON);
            // LoadIconA answers a shared handle for the same resource, so the handles themselves
            // can be compared.
            HICON appIcon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCE(128));
            ASSERT_NE(appIcon, nullptr);
            EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(controls[0], STM_GETICON, 0, 0)), appIcon);
            EXPECT_EQ(Text(controls[1]), kProgram.name + " Version 1.0");
            EXPECT_EQ(GetDlgCtrlID(controls[3]), IDOK);
            EXPECT_EQ(Text(controls[3]), "OK");
            EXPECT_FALSE(IsWindowEnabled(MainWindow()));
            // The main window's menu does not open under the user's press.
            PushClick(BarItem(0));
        });
        // A separate step, because the click pushed above is taken only when the program next
        // waits. `close` is copied, since the loop has moved on long before Run reaches this step.
        H().WhenIdle([&, close] {
            EXPECT_FALSE(IsOpen(Popup(0)));
            HWND box = Active();
            ASSERT_NE(box, MainWindow()) << "the About box went away";
            switch (close) {
            case Close::OkButton:
                // Client coordinates of the button, just inside its top left corner.
                PushClick(GetDlgItem(box, IDOK), 4, 4);
                break;
            case Close::Enter:
                PushKey(VK_RETURN);
                break;
            case Close::Escape:
                PushKey(VK_ESCAPE);
                break;
            }
        });
        // The box has closed by now: its owner must be enabled and active again before the next
        // round can open the menu.
        H().WhenIdle([&] {
            EXPECT_EQ(Active(), MainWindow());
            EXPECT_TRUE(IsWindowEnabled(MainWindow()));
            EXPECT_EQ(VisibleTopWindows(), std::vector<HWND>{MainWindow()});
        });
    }
    ExitFromMenu();
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(shown, 3);
}

}  // namespace

}  // namespace programtest
