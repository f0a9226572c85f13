// The recent-file list: its order, its menu items, entries whose files are gone, and the
// store it shares with other instances of the program.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "docview_fixture.h"

namespace docviewtest {
namespace {

// The limit counts characters and the result may use all of it: "/nonexistent/very/.../file.txt"
// is exactly 30 long, so "/long" has to go. Leading folders stay as long as they fit, and "/..."
// stands for the rest.
TEST(RecentFileNames, ShortenedToFitAMenu)
{
    struct Case {
        const char* path;
        int length;
        // Decides what happens when not even the bare name fits. TRUE gives the name whole
        // although it exceeds the limit, as with the 32 characters of
        // "a-very-long-file-name-indeed.txt"; FALSE gives an empty string.
        BOOL atLeastName;
        const char* shown;
    };
    const Case cases[] = {
        {"/home/user/notes.txt", 30, TRUE, "/home/user/notes.txt"},
        {"/nonexistent/very/long/folder/names/here/file.txt", 30, TRUE, "/nonexistent/very/.../file.txt"},
        {"/a-folder-name-too-long-to-keep/b/file.txt", 30, TRUE, "/.../file.txt"},
        {"/home/user/a-very-long-file-name-indeed.txt", 30, TRUE, "a-very-long-file-name-indeed.txt"},
        {"/home/user/a-name-longer-than-thirty-characters.txt", 30, TRUE,
         "a-name-longer-than-thirty-characters.txt"},
        {"/home/user/a-name-longer-than-thirty-characters.txt", 30, FALSE, ""},
        // Characters, not bytes: each of "äöü" is one.
        {"/äöüäöüäöü/äöüäöüäöü/äöüäöüäöü/file.txt", 30, TRUE, "/äöüäöüäöü/.../file.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AfxAbbreviateName(c.path, c.length, c.atLeastName), c.shown) << c.path;
}

TEST_F(DocViewTest, TheListKeepsTheMostRecentFirstAndShowsItInPlaceOfThePlaceholder)
{
    StartWithoutLoop();
    CRecentFileList list(0, "Recent File List", "File%d", 4);
    // With room for four, the list runs 3 2 1, then 1 3 2 when 1 is added again, then 4 1 3 2, and
    // finally 5 4 1 3, where 2 drops off the end.
    for (const char* path : {"/f/1.txt", "/f/2.txt", "/f/3.txt", "/f/1.txt", "/f/4.txt", "/f/5.txt"})
        list.Add(path);
    std::vector<std::string> order;
    for (int i = 0; i < list.GetSize(); ++i)
        order.emplace_back(list[i]);
    EXPECT_EQ(order, (std::vector<std::string>{"/f/5.txt", "/f/4.txt", "/f/1.txt", "/f/3.txt"}))
        << "an entry added again moves up; the oldest falls out";

    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, ID_FILE_OPEN, "&Open...");
    // The placeholder sits at index 1 and carries the first recent-file identifier. UpdateMenu
    // puts the entries in its place, so the items around it must come through unchanged.
    menu.AppendMenu(MF_STRING | MF_GRAYED, ID_FILE_MRU_FILE1, "Recent File");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_APP_EXIT, "E&xit");
    // Fills in by hand what UpdateMenu needs to find the placeholder, then reads the whole menu
    // back as text. Both calls work on the same menu, so the second also shows that the items
    // inserted by the first are taken out again.
    auto update = [&](CRecentFileList& recent) {
        CCmdUI state;
        state.m_pMenu = &menu;
        state.m_nIndex = 1;
        state.m_nID = ID_FILE_MRU_FILE1;
        state.m_nIndexMax = menu.GetMenuItemCount();
        recent.UpdateMenu(&state);
        std::vector<std::string> items;
        for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
            CString text;
            menu.GetMenuString(i, text, MF_BYPOSITION);
            bool grayed = (menu.GetMenuState(i, MF_BYPOSITION) & MF_GRAYED) != 0;
            // A separator has no text and so appears as an empty string in the expected lists.
            items.push_back(std::string(text) + (grayed ? " (grayed)" : ""));
        }
        return items;
    };
    CRecentFileList shown(0, "Recent File List", "File%d", 4);
    shown.Add("/f/Tom & Jerry.txt");
    shown.Add("/nonexistent/very/long/folder/names/here/file.txt");
    shown.Add(Path("here.txt").c_str());
    // The file added last comes first. An ampersand in a name is doubled because a menu would take
    // a single one as the mark of an access key; the single one before each number is such a mark.
    EXPECT_EQ(update(shown), (std::vector<std::string>{"&Open...", "&1 here.txt", "&2 /nonexistent/very/.../file.txt",
                                                  "&3 /f/Tom && Jerry.txt", "", "E&xit"}))
        << "a file of the current folder shows its name alone";
    // The items get consecutive identifiers, so a command identifier tells which entry was chosen:
    // index 1 has the first, index 3 the third.
    EXPECT_EQ(menu.GetMenuItemID(1), static_cast<UINT>(ID_FILE_MRU_FILE1));
    EXPECT_EQ(menu.GetMenuItemID(3), static_cast<UINT>(ID_FILE_MRU_FILE3));

    // Each removal moves the later entries down, so taking out index 0 three times empties the
    // list.
    for (int i = 0; i < 3; ++i)
        shown.Remove(0);
    EXPECT_EQ(update(shown), (std::vector<std::string>{"&Open...", "Recent File (grayed)", "", "E&xit"}))
        << "an empty list shows the placeholder again, grayed";
}

TEST_F(DocViewTest, AnEntryWhoseFileIsGoneIsToldAndLeavesTheList)
{
    const std::string kept = MakeFile("kept.txt");
    const std::string gone = Path("gone.txt");
    // The store has to be filled before Run, since the program reads its list at start. The
    // missing file goes first so that the first menu item stands for it.
    StoreRecentFiles({gone, kept});
    std::vector<std::pair<std::string, bool>> before, after;
    std::string shown, caption;
    h.WhenIdle([&] {
        before = MenuItems(0);
        // Posted, not sent: the command brings up a message box that waits for an answer, and a
        // sent message would hold this step until then. The next step runs while the box is up and
        // answers it.
        PostMessageA(MainWindow(), WM_COMMAND, ID_FILE_MRU_FILE1, 0);
    });
    h.WhenIdle([&] {
        shown = MessageText();
        Answer(IDOK);
    });
    h.WhenIdle([&] {
        after = MenuItems(0);
        // The same identifier as before now opens kept.txt, which moved up to first place when the
        // missing entry was removed.
        PostMessageA(MainWindow(), WM_COMMAND, ID_FILE_MRU_FILE1, 0);
    });
    h.WhenIdle([&] {
        caption = Caption();
        PostMessageA(MainWindow(), WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(Run(), 0);
    // Stops the test before the fixed indexes below could reach past the end of the vector.
    ASSERT_GE(before.size(), 7u);
    EXPECT_EQ(before[5], std::make_pair(std::string("&1 gone.txt"), false));
    EXPECT_EQ(before[6], std::make_pair(std::string("&2 kept.txt"), false));
    EXPECT_EQ(shown, gone + " was not found.");
    ASSERT_GE(after.size(), 7u);
    EXPECT_EQ(after[5], std::make_pair(std::string("&1 kept.txt"), false));
    EXPECT_EQ(after[6], std::make_pair(std::string(), false)) << "the separator before Exit";
    EXPECT_EQ(caption, "kept.txt - DocTest");
    EXPECT_EQ(StoredRecentFiles(), std::vector<std::string>{kept});
}

TEST_F(DocViewTest, WhenTheDisplayGoesAwayTheListIsWrittenBeforeTheProgramEnds)
{
    const std::string opened = MakeFile("opened.txt");
    std::vector<std::string> storedBefore, storedOnLoss;
    h.WhenIdle([&] {
        storedBefore = StoredRecentFiles();
        // The handler is the one the running framework registered with the backend. Calling it
        // here plays the loss of the display without closing one.
        backend::DisplayLostHandler lost = h.Backend().DisplayLost();
        EXPECT_NE(lost, nullptr);
        if (lost != nullptr)
            lost();
        // Read before the close is posted, because the ordinary exit writes the list too and would
        // hide a handler that stored nothing.
        storedOnLoss = StoredRecentFiles();
        PostMessageA(MainWindow(), WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(Run({opened}), 0);
    EXPECT_TRUE(storedBefore.empty()) << "the list is otherwise written at exit";
    EXPECT_EQ(storedOnLoss, std::vector<std::string>{opened});
    EXPECT_EQ(h.Backend().DisplayLost(), nullptr) << "nothing of the framework runs once it has ended";
}

TEST_F(DocViewTest, AtExitTheListKeepsWhatAnotherInstanceStoredBehindItsOwnAdditions)
{
    StoreRecentFiles({"/x.txt", "/y.txt"});
    CTestApp& app = StartWithoutLoop();
    ASSERT_NE(app.m_pRecentFileList, nullptr);
    EXPECT_EQ((*app.m_pRecentFileList)[1], "/y.txt") << "read at start";
    app.AddToRecentFileList("/a.txt");
    app.AddToRecentFileList("/b.txt");
    // The list was x y, became b a x y through the two additions, and is b a y after this removal.
    app.m_pRecentFileList->Remove(2);  // /x.txt, as when its file was found gone
    // Meanwhile another instance ended and stored its own list.
    StoreRecentFiles({"/z.txt", "/a.txt", "/x.txt", "/w.txt"});
    EXPECT_EQ(app.ExitInstance(), 0);
    // Own additions b and a lead, then come z and w from the store. The stored a is skipped as a
    // duplicate and the stored x because this instance removed it. /y.txt, merely read at start,
    // takes no place ahead of them.
    EXPECT_EQ(StoredRecentFiles(), (std::vector<std::string>{"/b.txt", "/a.txt", "/z.txt", "/w.txt"}))
        << "this instance's additions first, no entry twice, and what it took out stays out";

    // This start reads b a z w from the store. Adding d makes five, so /w.txt falls out.
    CTestApp& next = StartWithoutLoop();
    next.AddToRecentFileList("/d.txt");
    next.ExitInstance();
    EXPECT_EQ(StoredRecentFiles(), (std::vector<std::string>{"/d.txt", "/b.txt", "/a.txt", "/z.txt"}))
        << "cut to four";
}

TEST_F(DocViewTest, InstancesEndingAtTheSameMomentEachKeepTheirEntry)
{
    // One fewer than the four places of the list, so each round leaves room for exactly one entry
    // from the round before.
    constexpr int kInstances = 3;
    constexpr int kRounds = 50;
    StoreRecentFiles({"/old/1.txt", "/old/2.txt", "/old/3.txt", "/old/4.txt"});
    std::vector<std::string> before = StoredRecentFiles();
    for (int round = 0; round < kRounds; ++round) {
        // Two pipes line the children up. Each writes one byte to "ready" once it has its list;
        // "go" never carries a byte, and its closing releases all the waiting children at once.
        int ready[2];
        int go[2];
        ASSERT_EQ(pipe(ready), 0);
        ASSERT_EQ(pipe(go), 0);
        std::vector<std::string> entries;
        std::vector<pid_t> instances;
        for (int i = 0; i < kInstances; ++i) {
            // Added before the fork, so that the child's copy of the vector has its own entry at
            // the back.
            entries.push_back("/round" + std::to_string(round) + "/instance" + std::to_string(i) + ".txt");
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                close(ready[0]);
                // Each child must close its inherited write end of "go". While any process holds
                // one open, the reads below never see the end of the pipe and the children wait
                // forever.
                close(go[1]);
                CTestApp& app = StartWithoutLoop();
                app.AddToRecentFileList(entries.back().c_str());
                char byte = 0;
                // A read of 0 is the end of the pipe, which is the signal to go on. Anything else
                // leaves with status 2, which the parent reports.
                if (write(ready[1], &byte, 1) != 1 || read(go[0], &byte, 1) != 0)
                    _exit(2);
                // All of them end together, through the framework's own exit.
                app.ExitInstance();
                // Leaves without returning into the test runner, which would otherwise go on in
                // the child, and without flushing output buffers copied from the parent.
                _exit(0);
            }
            instances.push_back(child);
        }
        // With the parent's own write end closed, a child that dies early makes the read below
        // return 0 instead of blocking.
        close(ready[1]);
        close(go[0]);
        char byte;
        for (int i = 0; i < kInstances; ++i)
            ASSERT_EQ(read(ready[0], &byte, 1), 1) << "each instance has read the list";
        close(ready[0]);
        close(go[1]);
        for (pid_t child : instances) {
            int status = 0;
            // Waiting for every child makes sure all have written before the store is read.
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        }

        // The three entries first, in the order their instances wrote, then the newest before.
        std::vector<std::string> stored = StoredRecentFiles();
        ASSERT_EQ(stored.size(), 4u) << "round " << round;
        std::vector<std::string> newest(stored.begin(), stored.begin() + kInstances);
        // Which instance writes last is left to chance, so the three are sorted before comparing.
        // The entries were made in ascending order and already match that.
        std::sort(newest.begin(), newest.end());
        ASSERT_EQ(newest, entries) << "round " << round;
        // In the first round this is /old/1.txt, afterwards the entry that was written last in the
        // previous round.
        ASSERT_EQ(stored[3], before[0]) << "round " << round;
        before = stored;
    }
}

TEST_F(DocViewTest, ANameThatIsNotUtf8IsOfferedButNotKeptAndTheOthersKeepTheirPlaces)
{
    StoreRecentFiles({"/a1.txt", "/a2.txt", "/a3.txt", "/a4.txt"});
    CTestApp& app = StartWithoutLoop();
    app.AddToRecentFileList("/new.txt");
    // The byte E9 opens a three-byte sequence in UTF-8, but a full stop follows, so the name is
    // not valid text.
    app.AddToRecentFileList("/caf\xE9.txt");
    EXPECT_EQ((*app.m_pRecentFileList)[0], "/caf\xE9.txt") << "the menu offers it while the program runs";
    EXPECT_EQ((*app.m_pRecentFileList)[1], "/new.txt");
    EXPECT_EQ(app.ExitInstance(), 0);
    // The unkept name must not use up one of the four places: if it did, /a3.txt would be missing
    // here.
    EXPECT_EQ(StoredRecentFiles(), (std::vector<std::string>{"/new.txt", "/a1.txt", "/a2.txt", "/a3.txt"}));
}

}  // namespace
}  // namespace docviewtest
