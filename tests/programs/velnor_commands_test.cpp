// Velnor's accelerator table: the keys of File New, Open and Save do what the menu does; the
// Edit and pane keys name commands that nothing handles, so they do nothing.
#include "velnor_fixture.h"

namespace programtest {

namespace {

using VelnorCommands = VelnorTest;

TEST_F(VelnorCommands, KeysOfCommandsThatNothingHandlesDoNothing)
{
    struct Combination {
        int vk;
        unsigned mods;
    };
    const Combination keys[] = {
        {'Z', wintest::kModCtrl},       {'X', wintest::kModCtrl},        {'C', wintest::kModCtrl},
        {'V', wintest::kModCtrl},       {VK_BACK, wintest::kModAlt},     {VK_DELETE, wintest::kModShift},
        {VK_INSERT, wintest::kModCtrl}, {VK_INSERT, wintest::kModShift}, {VK_F6, 0},
        {VK_F6, wintest::kModShift},
    };
    std::string a = MakeFile("a.txt");
    HWND focus = nullptr;
    H().WhenIdle([&] { focus = GetFocus(); });
    for (const Combination& key : keys) {
        H().WhenIdle([&, key] { PushKey(key.vk, key.mods); });
        H().WhenIdle([&, key] {
            EXPECT_EQ(VisibleTopWindows(), std::vector<HWND>{MainWindow()}) << "key " << key.vk;
            EXPECT_EQ(Caption(), Titled("a.txt"));
            EXPECT_EQ(GetFocus(), focus);
        });
    }
    ExitFromMenu();
    EXPECT_EQ(Run({a}), 0);
}

// Alt+Backspace is Undo's, which is unavailable: the key does nothing, and letting go of Alt
// after it does not put the menu bar into keyboard mode, so the next shortcut still works.
TEST_F(VelnorCommands, AnAltAcceleratorEndsTheAltKeysMenuGesture)
{
    std::string a = MakeFile("a.txt");
    H().WhenIdle([&] {
        // Alt is let go while Backspace is still down, as quick fingers do.
        backend::Event e;
        e.virtualKey = VK_BACK;
        e.mods = wintest::kModAlt;
        e.type = backend::EventType::KeyDown;
        H().Backend().Push(e);
        e.virtualKey = VK_MENU;
        e.mods = 0;
        e.type = backend::EventType::KeyUp;
        H().Backend().Push(e);
        e.virtualKey = VK_BACK;
        H().Backend().Push(e);
        PushKey('O', wintest::kModCtrl);
    });
    H().WhenIdle([&] {
        ASSERT_TRUE(FileDialogUp()) << "Ctrl+O after Alt+Backspace";
        PushKey(VK_ESCAPE);
    });
    H().WhenIdle([&] { EXPECT_EQ(Active(), MainWindow()); });
    ExitFromMenu();
    EXPECT_EQ(Run({a}), 0);
}

TEST_F(VelnorCommands, TheFileKeysDoWhatTheMenuDoes)
{
    std::string a = MakeFile("a.txt");
    H().WhenIdle([&] { PushKey('O', wintest::kModCtrl); });
    H().WhenIdle([&] {
        ASSERT_TRUE(FileDialogUp()) << "Ctrl+O";
        EXPECT_EQ(Text(Active()), "Open");
        PushKey(VK_ESCAPE);
    });
    H().WhenIdle([&] {
        EXPECT_EQ(Active(), MainWindow());
        EXPECT_EQ(Caption(), Titled("a.txt"));
        PushKey('N', wintest::kModCtrl);
    });
    H().WhenIdle([&] {
        EXPECT_EQ(Caption(), "Untitled - Velnor") << "Ctrl+N";
        PushKey('S', wintest::kModCtrl);
    });
    H().WhenIdle([&] {
        ASSERT_TRUE(FileDialogUp()) << "Ctrl+S";
        EXPECT_EQ(Text(Active()), "Save As");
        EXPECT_EQ(NameField(), "Untitled");
        PushKey(VK_ESCAPE);
    });
    H().WhenIdle([&] {
        EXPECT_EQ(Active(), MainWindow());
        EXPECT_EQ(Caption(), "Untitled - Velnor");
    });
    ExitFromMenu();
    EXPECT_EQ(Run({a}), 0);
}

TEST_F(VelnorCommands, AGrayedEditItemIsNotChosen)
{
    std::vector<MenuItemState> edit;
    ChooseMenuItem(kEditMenu, 0, [&] { edit = Items(Popup(kEditMenu)); });
    H().WhenIdle([&] {
        // Letting go on Undo leaves the menu open.
        EXPECT_TRUE(IsOpen(Popup(kEditMenu)));
        PushPressOutsideMenus();
    });
    H().WhenIdle([&] {
        EXPECT_FALSE(IsOpen(Popup(kEditMenu)));
        EXPECT_EQ(VisibleTopWindows(), std::vector<HWND>{MainWindow()});
    });
    ExitFromMenu();
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(edit.size(), 5u);
    for (int i : {0, 2, 3, 4})
        EXPECT_TRUE(edit[i].grayed) << edit[i];
}

}  // namespace

}  // namespace programtest
