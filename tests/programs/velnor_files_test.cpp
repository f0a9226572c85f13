// Velnor's File commands: New, Open through the dialog and from the recent-file list, Save and
// Save As, and what the user sees when one of them cannot be done.
#include <filesystem>

#include "velnor_fixture.h"

namespace programtest {

namespace {

using VelnorFiles = VelnorTest;

// The calls before Run() only queue steps, which Run() then plays in order. Values needed
// afterwards are copied into locals that the lambdas capture by reference, so those locals have to
// outlive Run(). The file's text is there so that a write by Open would show up in the last read.
TEST_F(VelnorFiles, OpenThroughTheDialogMakesAnyReadableFileTheDocumentWithoutReadingIt)
{
    std::string a = MakeFile("a.txt", "not read");
    std::vector<MenuItemState> file;
    ChooseMenuItem(kFileMenu, kOpen);
    H().WhenIdle([&] {
        ASSERT_TRUE(FileDialogUp());
        EXPECT_EQ(Text(Active()), "Open");
        // Only the bare name is typed, yet the stored entry is checked against the full path in
        // `a`, so the dialog has to resolve it in its own folder.
        Accept("a.txt");
    });
    H().WhenIdle([&] {
        EXPECT_EQ(Active(), MainWindow());
        EXPECT_EQ(Caption(), Titled("a.txt"));
    });
    // kNoItem opens the menu without choosing anything. The items are read while the popup is up,
    // and the press outside then closes it so that the next step can run.
    ChooseMenuItem(kFileMenu, kNoItem, [&] {
        file = Items(Popup(kFileMenu));
        PushPressOutsideMenus();
    });
    ExitFromMenu();

    EXPECT_EQ(Run(), 0);
    // Guards the indexing below: kFirstRecent is 5, so index 6 needs at least seven items. ASSERT
    // stops the test here instead of reading past the end.
    ASSERT_GT(file.size(), static_cast<std::size_t>(kFirstRecent + 1));
    EXPECT_TRUE(ShowsRecent(file[kFirstRecent], 1, "a.txt")) << file[kFirstRecent];
    EXPECT_EQ(file[kFirstRecent + 1], MenuItemState{});  // the separator before Exit
    EXPECT_EQ(ReadFile(a), "not read");
    EXPECT_EQ(StoredRecentFiles(), std::vector<std::string>{a});
}

// The list goes from gone, b, a to a, gone, b when a.txt is opened, and to a, b when the missing
// file is chosen and dropped. The menu is captured at both ends and the stored list is checked
// last.
TEST_F(VelnorFiles, TheRecentFileMenuOpensItsEntriesAndDropsOneWhoseFileIsGone)
{
    std::string a = MakeFile("a.txt");
    std::string b = MakeFile("b.txt");
    std::string gone = Path("gone.txt");
    StoreRecentFiles({gone, b, a});
    std::vector<MenuItemState> before, after;
    ChooseMenuItem(kFileMenu, kNoItem, [&] {
        before = Items(Popup(kFileMenu));
        PushPressOutsideMenus();
    });
    ChooseMenuItem(kFileMenu, kFirstRecent + 2);  // a.txt
    H().WhenIdle([&] { EXPECT_EQ(Caption(), Titled("a.txt")); });
    // a.txt moved to the front: gone.txt is second now.
    ChooseMenuItem(kFileMenu, kFirstRecent + 1);
    // A failed ASSERT leaves only this lambda; the steps queued after it still run.
    H().WhenIdle([&] {
        ASSERT_NE(Active(), MainWindow()) << "no error box";
        EXPECT_EQ(Text(Active()), "Velnor");
        std::string message = MessageText();
        // The box has to name the full path, not just the file name that the menu may have
        // shortened it to.
        EXPECT_NE(message.find(gone), std::string::npos) << message;
        EXPECT_NE(message.find("was not found"), std::string::npos) << message;
        PushKey(VK_RETURN);
    });
    // The failed open must leave a.txt as the document.
    H().WhenIdle([&] { EXPECT_EQ(Caption(), Titled("a.txt")); });
    ChooseMenuItem(kFileMenu, kNoItem, [&] {
        after = Items(Popup(kFileMenu));
        PushPressOutsideMenus();
    });
    ExitFromMenu();

    EXPECT_EQ(Run(), 0);
    ASSERT_GT(before.size(), static_cast<std::size_t>(kFirstRecent + 2));
    EXPECT_TRUE(ShowsRecent(before[kFirstRecent], 1, "gone.txt")) << before[kFirstRecent];
    EXPECT_TRUE(ShowsRecent(before[kFirstRecent + 1], 2, "b.txt")) << before[kFirstRecent + 1];
    EXPECT_TRUE(ShowsRecent(before[kFirstRecent + 2], 3, "a.txt")) << before[kFirstRecent + 2];
    ASSERT_GT(after.size(), static_cast<std::size_t>(kFirstRecent + 2));
    EXPECT_TRUE(ShowsRecent(after[kFirstRecent], 1, "a.txt")) << after[kFirstRecent];
    EXPECT_TRUE(ShowsRecent(after[kFirstRecent + 1], 2, "b.txt")) << after[kFirstRecent + 1];
    // With two entries left, the third slot holds the separator, so the missing file's item is
    // removed rather than grayed.
    EXPECT_EQ(after[kFirstRecent + 2], MenuItemState{});
    EXPECT_EQ(StoredRecentFiles(), (std::vector<std::string>{a, b}));
}

TEST_F(VelnorFiles, TheRecentFileListOutlivesTheInstanceThatMadeIt)
{
    std::string a = MakeFile("a.txt");
    H().WhenIdle([&] { PushCloseBox(MainWindow()); });
    EXPECT_EQ(Run({a}), 0);

    // The second run's steps are queued after this call and belong to the new instance. Its Run()
    // gets no file argument, so a.txt can reach the menu only through the list the first run
    // stored.
    NewInstance();
    std::vector<MenuItemState> file;
    ChooseMenuItem(kFileMenu, kNoItem, [&] {
        file = Items(Popup(kFileMenu));
        PushPressOutsideMenus();
    });
    ExitFromMenu();
    EXPECT_EQ(Run(), 0);
    ASSERT_GT(file.size(), static_cast<std::size_t>(kFirstRecent));
    EXPECT_TRUE(ShowsRecent(file[kFirstRecent], 1, "a.txt")) << file[kFirstRecent];
}

TEST_F(VelnorFiles, FileNewAfterAFileBringsBackUntitledAndNothingEverAsksToSave)
{
    std::string a = MakeFile("a.txt");
    // The steps are queued before Run({a}) names the file, but they play once it is open, so New
    // replaces a.txt and not an untitled document.
    ChooseMenuItem(kFileMenu, kNew);
    H().WhenIdle([&] {
        EXPECT_EQ(Active(), MainWindow());
        EXPECT_EQ(Caption(), "Untitled - Velnor");
        PushCloseBox(MainWindow());
    });
    // A question on closing would wait for an answer that never comes.
    EXPECT_EQ(Run({a}), 0);
    EXPECT_TRUE(VisibleTopWindows().empty());
}

TEST_F(VelnorFiles, SaveOfANewDocumentWritesAnEmptyFileThroughSaveAs)
{
    std::string saved = Path("new.txt");
    H().WhenIdle([&] { PushKey('S', wintest::kModCtrl); });
    H().WhenIdle([&] {
        ASSERT_TRUE(FileDialogUp());
        EXPECT_EQ(Text(Active()), "Save As");
        // The dialog proposes the untitled document's name, and Accept types over it.
        EXPECT_EQ(NameField(), "Untitled");
        Accept("new.txt");
    });
    H().WhenIdle([&] {
        EXPECT_EQ(Caption(), Titled("new.txt"));
        EXPECT_TRUE(Exists(saved));
        EXPECT_EQ(ReadFile(saved), "");
    });
    ExitFromMenu();
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(StoredRecentFiles(), std::vector<std::string>{saved});
}

// Save must neither ask for a name nor write. The document holds nothing of the file's text, so
// writing it out would empty the file, as Save As does to old.txt in the next test.
TEST_F(VelnorFiles, SaveOfAFileThatWasOpenedAndNeverChangedLeavesItAsItIs)
{
    std::string kept = MakeFile("kept.txt", "the user's data");
    ChooseMenuItem(kFileMenu, kSave);
    H().WhenIdle([&] {
        EXPECT_EQ(Active(), MainWindow()) << "Save asked for a name";
        EXPECT_EQ(Caption(), Titled("kept.txt"));
        EXPECT_EQ(ReadFile(kept), "the user's data");
    });
    ExitFromMenu();
    EXPECT_EQ(Run({kept}), 0);
    // Read again after the exit, to catch a write made while closing.
    EXPECT_EQ(ReadFile(kept), "the user's data");
}

TEST_F(VelnorFiles, SaveAsOntoAnExistingFileAsksBeforeReplacingIt)
{
    std::string old = MakeFile("old.txt", "data");
    auto answerTheQuestion = [&](int button) {
        // FileDialogUp looks for the name field in the active window only, so false here means
        // that the question is in front, not that the dialog has closed.
        ASSERT_FALSE(FileDialogUp()) << "no question";
        std::string message = MessageText();
        EXPECT_NE(message.find(old), std::string::npos) << message;
        EXPECT_NE(message.find("replace"), std::string::npos) << message;
        PushClick(GetDlgItem(Active(), button), 4, 4);
    };
    ChooseMenuItem(kFileMenu, kSaveAs);
    H().WhenIdle([&] { Accept("old.txt"); });
    H().WhenIdle([&] { answerTheQuestion(IDNO); });
    H().WhenIdle([&] {
        // Answering No returns to the same dialog, so the name can be accepted again without
        // another trip through the menu.
        ASSERT_TRUE(FileDialogUp()) << "No left the dialog";
        EXPECT_EQ(ReadFile(old), "data");
        Accept("old.txt");
    });
    H().WhenIdle([&] { answerTheQuestion(IDYES); });
    H().WhenIdle([&] {
        EXPECT_EQ(Active(), MainWindow());
        EXPECT_EQ(Caption(), Titled("old.txt"));
        // The new document is empty, so replacing the file leaves it with no text.
        EXPECT_EQ(ReadFile(old), "");
    });
    ExitFromMenu();
    EXPECT_EQ(Run(), 0);
}

TEST_F(VelnorFiles, SaveAsOntoAFolderOpensTheFolderAndSavesNothing)
{
    std::string kept = MakeFile("kept.txt", "data");
    std::filesystem::create_directory(Path("folder"));
    ChooseMenuItem(kFileMenu, kSaveAs);
    H().WhenIdle([&] {
        EXPECT_EQ(NameField(), "kept.txt");
        Accept(Path("folder"));
    });
    H().WhenIdle([&] {
        ASSERT_TRUE(FileDialogUp());
        EXPECT_EQ(FolderShown(), Path("folder"));
        // The dialog is still up after moving into the folder. Escape cancels the save, so the
        // caption, both paths on disk and the recent list must be unchanged.
        PushKey(VK_ESCAPE);
    });
    H().WhenIdle([&] {
        EXPECT_EQ(Active(), MainWindow());
        EXPECT_EQ(Caption(), Titled("kept.txt"));
    });
    ExitFromMenu();
    EXPECT_EQ(Run({kept}), 0);
    EXPECT_TRUE(std::filesystem::is_empty(Path("folder")));
    EXPECT_EQ(ReadFile(kept), "data");
    EXPECT_EQ(StoredRecentFiles(), std::vector<std::string>{kept});
}

TEST_F(VelnorFiles, ASaveThatCannotBeDoneIsReportedAndLeavesTheDocumentAsItWas)
{
    std::string kept = MakeFile("kept.txt", "data");
    MakeFile("plain.txt", "not a folder");
    // Longer than a file name may be: the file cannot be made, and the framework says so.
    std::string tooLong(300, 'n');
    // SaveAsRefused keeps references to these strings and fills them during Run(), so they are
    // read only after it returns.
    std::string shownForTooLong, shownForUnderAFile;
    // False means the program's own box reports the failure and the dialog is gone afterwards, so
    // no Escape step is queued.
    SaveAsRefused(tooLong, shownForTooLong, false, Titled("kept.txt"));
    // A folder that is a file: the dialog refuses the path and stays.
    SaveAsRefused("plain.txt/new.txt", shownForUnderAFile, true, Titled("kept.txt"));
    ExitFromMenu();
    EXPECT_EQ(Run({kept}), 0);
    EXPECT_EQ(ReadFile(kept), "data");
    EXPECT_EQ(ReadFile(Path("plain.txt")), "not a folder");
    // Neither refused name may enter the recent list.
    EXPECT_EQ(StoredRecentFiles(), std::vector<std::string>{kept});
    // A path that long is shortened in the box; the name stays.
    EXPECT_NE(shownForTooLong.find(tooLong), std::string::npos) << shownForTooLong;
    EXPECT_NE(shownForTooLong.find("contains an invalid path"), std::string::npos) << shownForTooLong;
    EXPECT_NE(shownForUnderAFile.find("plain.txt/new.txt"), std::string::npos) << shownForUnderAFile;
}

}  // namespace

}  // namespace programtest
