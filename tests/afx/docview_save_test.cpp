// Saving: an untouched file stays as it is, Save As asks before replacing a file, a new
// document's Save goes through Save As, and a save that fails keeps the document as it was.
#include <sys/stat.h>

#include <string>

#include "docview_fixture.h"

namespace docviewtest {
namespace {

TEST_F(DocViewTest, SaveLeavesAnUntouchedFileAsItIs)
{
    // The document does not load this text, so writing it out would leave the file empty and the
    // comparison below would show it.
    const std::string path = MakeFile("data.txt", "what the program never read");
    // Starts as true so that the test also fails if the step that sets it never runs.
    bool dialogShown = true;
    h.WhenIdle([&] { PostMessageA(MainWindow(), WM_COMMAND, ID_FILE_SAVE, 0); });
    h.WhenIdle([&] {
        dialogShown = GetActiveWindow() != MainWindow();
        PostMessageA(MainWindow(), WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(Run({path}), 0);
    EXPECT_FALSE(dialogShown);
    EXPECT_EQ(ReadFile(path), "what the program never read");
    EXPECT_EQ(CTestDoc::s_stores, 0);
}

TEST_F(DocViewTest, SaveAsAsksBeforeReplacingAFile)
{
    const std::string opened = MakeFile("opened.txt", "first");
    const std::string other = MakeFile("other.txt", "second");
    std::string proposed, question, captionAfterNo, captionAfterYes;
    // The steps run one by one, each when the program next falls idle, and follow the dialogs:
    // Save As, the question answered No, the dialog cancelled, then Save As again answered Yes.
    h.WhenIdle([&] { PostMessageA(MainWindow(), WM_COMMAND, ID_FILE_SAVE_AS, 0); });
    h.WhenIdle([&] {
        proposed = FileName();
        TypeFileName("other.txt");
        PushKey(VK_RETURN);
    });
    h.WhenIdle([&] {
        question = MessageText();
        Answer(IDNO);
    });
    h.WhenIdle([&] { PushKey(VK_ESCAPE); });  // back in the dialog: cancelled
    h.WhenIdle([&] {
        captionAfterNo = Caption();
        PostMessageA(MainWindow(), WM_COMMAND, ID_FILE_SAVE_AS, 0);
    });
    h.WhenIdle([&] {
        TypeFileName("other.txt");
        PushKey(VK_RETURN);
    });
    h.WhenIdle([&] { Answer(IDYES); });
    h.WhenIdle([&] {
        captionAfterYes = Caption();
        PostMessageA(MainWindow(), WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(Run({opened}), 0);

    EXPECT_EQ(proposed, "opened.txt") << "the document's own file is proposed";
    // Only "other.txt" was typed; the question names the full path the dialog made of it.
    EXPECT_EQ(question, other + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(captionAfterNo, "opened.txt - DocTest");
    EXPECT_EQ(captionAfterYes, "other.txt - DocTest");
    EXPECT_EQ(ReadFile(other), "") << "replaced by the empty document";
    EXPECT_EQ(ReadFile(opened), "first");
    // The successful Save As puts the new path ahead of the one opened at start.
    EXPECT_EQ(StoredRecentFiles(), (std::vector<std::string>{other, opened}));
}

TEST_F(DocViewTest, ANewDocumentsSaveGoesThroughSaveAsAndWritesAnEmptyFile)
{
    std::string proposed, caption;
    h.WhenIdle([&] { PostMessageA(MainWindow(), WM_COMMAND, ID_FILE_SAVE, 0); });
    h.WhenIdle([&] {
        proposed = FileName();
        // Return accepts the proposed name. No such file exists yet, so no question comes between
        // this step and the next.
        PushKey(VK_RETURN);
    });
    h.WhenIdle([&] {
        caption = Caption();
        PostMessageA(MainWindow(), WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(proposed, "Untitled");
    ASSERT_TRUE(Exists(Path("Untitled")));
    EXPECT_EQ(ReadFile(Path("Untitled")), "");
    EXPECT_EQ(CTestDoc::s_stores, 1);
    EXPECT_EQ(caption, "Untitled - DocTest");
    EXPECT_EQ(StoredRecentFiles(), std::vector<std::string>{Path("Untitled")});
}

TEST_F(DocViewTest, ASaveThatFailsIsToldAndKeepsThePathAndTitle)
{
    CTestApp& app = StartWithoutLoop();
    const std::string opened = MakeFile("opened.txt", "kept");
    CDocument* document = app.OpenDocumentFile(opened.c_str());
    ASSERT_NE(document, nullptr);
    mkdir(Path("folder").c_str(), 0755);
    struct Case {
        std::string path;
        std::string message;
    };
    // Two ways for a save to fail: the target is a folder, or the path goes through a regular file
    // as if it were a folder. Each has its own message.
    const Case cases[] = {
        {Path("folder"), "Access to " + Path("folder") + " was denied."},
        {opened + "/inside.txt", opened + "/inside.txt contains an invalid path."},
    };
    for (const Case& c : cases) {
        std::string shown;
        // Has to be queued before DoSave, which does not return until its message box is answered.
        // The box's own message loop runs this step, as the application's loop is not running
        // here.
        h.WhenIdle([&] {
            shown = MessageText();
            Answer(IDOK);
        });
        EXPECT_FALSE(document->DoSave(c.path.c_str()));
        EXPECT_EQ(shown, c.message);
        // Path, title and caption are checked after each case, so a first failure cannot leave a
        // half-changed document for the second.
        EXPECT_EQ(document->GetPathName(), opened);
        EXPECT_EQ(document->GetTitle(), "opened.txt");
        EXPECT_EQ(Caption(), "opened.txt - DocTest");
    }
    struct stat info;
    EXPECT_EQ(stat(Path("folder").c_str(), &info), 0) << "the folder is not taken for a file to remove";
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The second case uses this file as a folder in its path, and its contents must survive that.
    EXPECT_EQ(ReadFile(opened), "kept");
}

}  // namespace
}  // namespace docviewtest
