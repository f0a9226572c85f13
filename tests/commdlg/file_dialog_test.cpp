// The open and save dialogs as a user drives them: typing names and paths, picking in the
// list, browsing folders, filters, the questions asked before returning, and what comes back.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>

#include "filedlg_fixture.h"

using namespace filedlgtest;

namespace {

using Rows = std::vector<std::string>;

// Adds nothing to the fixture. A test queues its steps before calling the dialog function, because
// that call runs a modal loop and returns only when the dialog ends. The steps then run inside the
// loop in the order queued, store what they see in locals, and the checks follow the return.
class FileDialogs : public FileDialogTest {};

TEST_F(FileDialogs, TypedNameIsReturnedAsFullPathWithOffsetsAndTitle)
{
    MakeFile("notes.txt");
    FileRequest r = Request();
    std::string caption, folderLabel;
    // PressKey leaves the key for the dialog's loop, so its effect shows only after the step has
    // returned. It therefore comes last here, after the caption and label are read.
    h.WhenIdle([&] {
        caption = Text(Active());
        folderLabel = Text(Control(FILEDLG_LOOKIN_LABEL));
        TypeName("notes.txt");
        PressKey(VK_RETURN);
    });
    ASSERT_TRUE(GetOpenFileNameA(&r.ofn));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(caption, "Open");
    EXPECT_EQ(folderLabel, "Look &in:");
    std::string expected = Path("notes.txt");
    EXPECT_EQ(r.File(), expected);
    EXPECT_EQ(r.Title(), "notes.txt");
    // Both offsets count characters from the start of the full path. For "/tmp/r/notes.txt", 16
    // characters long, the name starts at 16 - 9 = 7 and the extension, past its dot, at 16 - 3 =
    // 13.
    EXPECT_EQ(r.ofn.nFileOffset, expected.size() - std::strlen("notes.txt"));
    EXPECT_EQ(r.ofn.nFileExtension, expected.size() - std::strlen("txt"));
}

TEST_F(FileDialogs, ANamePastedFromTheNameFieldsContextMenuIsChosen)
{
    MakeFile("notes.txt");
    FileRequest r = Request();
    // The clipboard is filled before the right click so that Paste has something to insert. The
    // name is read two steps later, once the menu has taken its key.
    h.WhenIdle([&] {
        h.Backend().SetClipboardText("notes.txt");
        h.Click(Control(FILEDLG_NAME), 5, 5, 0, wintest::MouseButton::Right);
    });
    h.WhenIdle([&] { h.PushText("p"); });  // Paste, in the menu's own loop
    h.WhenIdle([&] {
        EXPECT_EQ(Name(), "notes.txt");
        PressKey(VK_RETURN);
    });
    ASSERT_TRUE(GetOpenFileNameA(&r.ofn));
    EXPECT_EQ(r.File(), Path("notes.txt"));
}

TEST_F(FileDialogs, PickingAFileInTheListFillsTheNameAndEnterOrDoubleClickChoosesIt)
{
    MakeFile("a.txt");
    MakeFile("b.txt");
    FileRequest byEnter = Request();
    std::string named;
    h.WhenIdle([&] {
        // Rows count from 0 and "a.txt" sorts first, so row 1 is "b.txt". The name is read before
        // Enter, to show that the click alone fills the field.
        ClickRow(1);
        named = Name();
        PressKey(VK_RETURN);
    });
    ASSERT_TRUE(GetOpenFileNameA(&byEnter.ofn));
    EXPECT_EQ(named, "b.txt");
    EXPECT_EQ(byEnter.File(), Path("b.txt"));

    FileRequest byDoubleClick = Request();
    h.WhenIdle([&] {
        h.Advance(1000);  // no double-click with the earlier dialog's click
        DoubleClickRow(0);
    });
    ASSERT_TRUE(GetOpenFileNameA(&byDoubleClick.ofn));
    EXPECT_EQ(byDoubleClick.File(), Path("a.txt"));
}

TEST_F(FileDialogs, FoldersComeFirstAndEachGroupIsSortedWithoutRegardToCase)
{
    for (const char* f : {"b.txt", "C.TXT", "a.txt", ".hidden.txt", "notes.log"})
        MakeFile(f);
    for (const char* d : {"zeta", "Alpha", "beta", ".config"})
        MakeFolder(d);
    FileRequest r = Request();
    // The filter is a run of description and pattern pairs, each string ended by a NUL, and an
    // empty string closes it. The literal's own terminator supplies that last NUL. A semicolon
    // separates patterns within one pair.
    r.ofn.lpstrFilter = "Text (*.txt)\0*.txt\0Logs and text\0*.log;*.txt\0";
    Rows shown, both, hidden;
    h.WhenIdle([&] {
        shown = ListRows();
        // Item 1 is the second pair, which adds "notes.log" to the rows. Names starting with a dot
        // stay out under both filters, folders included.
        ClickRow(1, FILEDLG_TYPE);
        both = ListRows();
        // A typed pattern filters the list and does not close the dialog, so the next step still
        // finds it. This one begins with a dot, which brings in ".config/" and ".hidden.txt";
        // ordinary folders remain, while files without a leading dot go.
        TypeName(".*");
        PressKey(VK_RETURN);
    });
    h.WhenIdle([&] {
        hidden = ListRows();
        PressKey(VK_ESCAPE);
    });
    EXPECT_FALSE(GetOpenFileNameA(&r.ofn));
    EXPECT_EQ(shown, (Rows{"Alpha/", "beta/", "zeta/", "a.txt", "b.txt", "C.TXT"}));
    EXPECT_EQ(both, (Rows{"Alpha/", "beta/", "zeta/", "a.txt", "b.txt", "C.TXT", "notes.log"}));
    EXPECT_EQ(hidden, (Rows{".config/", "Alpha/", "beta/", "zeta/", ".hidden.txt"}));
}

TEST_F(FileDialogs, TheEmptyFilterOffersAllFilesAndATypedPatternBecomesTheFilter)
{
    for (const char* f : {"readme", "a.txt", "b.log"})
        MakeFile(f);
    // The custom filter buffer is also a description followed by a pattern. It starts out zeroed,
    // so the description is empty and ends at byte 0, and the typed pattern is expected from byte
    // 1.
    std::vector<char> custom(64, '\0');
    FileRequest r = Request();
    r.ofn.lpstrCustomFilter = custom.data();
    r.ofn.nMaxCustFilter = static_cast<DWORD>(custom.size());
    Rows types, all, txt;
    h.WhenIdle([&] {
        types = ListRows(FILEDLG_TYPE);
        all = ListRows();
        // The pattern is in capitals and the file is "a.txt", so the match has to ignore case, yet
        // the buffer must get the pattern back as typed.
        TypeName("*.TXT");
        PressKey(VK_RETURN);
    });
    h.WhenIdle([&] {
        txt = ListRows();
        ClickRow(0);
        PressKey(VK_RETURN);
    });
    ASSERT_TRUE(GetOpenFileNameA(&r.ofn));
    EXPECT_EQ(types, Rows{"All Files (*.*)"});
    EXPECT_EQ(all, (Rows{"a.txt", "b.log", "readme"}));
    EXPECT_EQ(txt, Rows{"a.txt"});
    EXPECT_EQ(r.File(), Path("a.txt"));
    EXPECT_STREQ(custom.data() + 1, "*.TXT");
}

TEST_F(FileDialogs, BrowsingIntoFoldersAndBackUp)
{
    MakeFolder("sub/deeper");
    MakeFile("sub/inside.txt");
    FileRequest r = Request();
    std::string afterDoubleClick, afterUp, afterEnter, afterBackspace;
    Rows subRows;
    h.WhenIdle([&] {
        // A double-click takes effect within the step, so the new folder can be read on the next
        // line. Enter further down waits for the dialog's loop, which is why a second step reads
        // its result.
        DoubleClickRow(0);  // sub/
        afterDoubleClick = LookIn();
        subRows = ListRows();
        ClickControl(FILEDLG_UP);
        afterUp = LookIn();
        // Moves the clock on so that the next click on row 0 does not pair with the double-click
        // just made; this part is about Enter on a selected folder.
        h.Advance(1000);
        ClickRow(0);
        PressKey(VK_RETURN);
    });
    h.WhenIdle([&] {
        afterEnter = LookIn();
        // Sent with h.Key, straight to the focused window, so the folder has already changed when
        // the next line reads it.
        h.Key(VK_BACK);  // the list has the focus
        afterBackspace = LookIn();
        TypeName("sub/inside.txt");
        PressKey(VK_RETURN);
    });
    ASSERT_TRUE(GetOpenFileNameA(&r.ofn));
    EXPECT_EQ(afterDoubleClick, Path("sub"));
    EXPECT_EQ(subRows, (Rows{"deeper/", "inside.txt"}));
    EXPECT_EQ(afterUp, Path());
    EXPECT_EQ(afterEnter, Path("sub"));
    EXPECT_EQ(afterBackspace, Path());
    EXPECT_EQ(r.File(), Path("sub/inside.txt"));
}

TEST_F(FileDialogs, TypedPathsAreResolvedFromTheShownFolderAndNormalised)
{
    MakeFolder("sub/deeper");
    MakeFile("sub/x.txt");
    MakeFile("top.txt");
    struct Case {
        std::string typed;
        std::string expected;
    };
    // Paths are tidied before they come back. In "./sub//deeper/../x.txt" the "." goes, the double
    // slash becomes one, and ".." cancels "deeper", leaving "sub/x.txt". Blanks around a name are
    // dropped.
    const Case cases[] = {
        {Path("sub/x.txt"), Path("sub/x.txt")},
        {"sub/x.txt", Path("sub/x.txt")},
        {"./sub//deeper/../x.txt", Path("sub/x.txt")},
        {"sub/deeper/../../top.txt", Path("top.txt")},
        {"  top.txt  ", Path("top.txt")},
    };
    for (const Case& c : cases) {
        FileRequest r = Request();
        h.WhenIdle([&] {
            TypeName(c.typed);
            PressKey(VK_RETURN);
        });
        ASSERT_TRUE(GetOpenFileNameA(&r.ofn)) << c.typed;
        EXPECT_EQ(r.File(), c.expected) << c.typed;
    }
}

TEST_F(FileDialogs, TypingAFolderEntersItAndClearsTheName)
{
    MakeFolder("sub");
    MakeFile("sub/x.txt");
    FileRequest r = Request();
    std::string folder, name;
    bool stillOpen = false;
    h.WhenIdle([&] {
        TypeName("sub/");
        PressKey(VK_RETURN);
    });
    // Runs only if the dialog outlived Enter on a folder. The name is read before anything else is
    // typed, as "x.txt" would hide whether the field had been cleared.
    h.WhenIdle([&] {
        stillOpen = FileDialogUp();
        folder = LookIn();
        name = Name();
        TypeName("x.txt");
        PressKey(VK_RETURN);
    });
    ASSERT_TRUE(GetOpenFileNameA(&r.ofn));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(folder, Path("sub"));
    EXPECT_EQ(name, "");
    EXPECT_EQ(r.File(), Path("sub/x.txt"));
}

TEST_F(FileDialogs, CancelEscapeAndTheCloseBoxReturnFalseAndLeaveTheBuffer)
{
    const std::function<void()> ways[] = {
        [this] { ClickControl(IDCANCEL); },
        [this] { PressKey(VK_ESCAPE); },
        [this] { h.RequestClose(Active()); },
    };
    MakeFile("a.txt");
    for (const auto& way : ways) {
        // The buffer starts with a name other than the one typed, so a cancelled dialog that still
        // wrote its result would be noticed.
        FileRequest r = Request("proposed.txt");
        h.WhenIdle([&] {
            TypeName("a.txt");
            way();
        });
        EXPECT_FALSE(GetOpenFileNameA(&r.ofn));
        // Zero tells a cancelled dialog from a failed one, since both return FALSE.
        EXPECT_EQ(CommDlgExtendedError(), 0u);
        EXPECT_EQ(r.File(), "proposed.txt");
    }
    EXPECT_FALSE(h.Hung());
}

TEST_F(FileDialogs, SaveProposesTheGivenNameInItsFolderAndAddsTheDefaultExtension)
{
    MakeFolder("drafts");
    FileRequest r = Request(Path("drafts/report"), OFN_NOCHANGEDIR);
    // With no initial folder given, the path in the buffer decides: "drafts" becomes the folder
    // shown and "report" the name proposed.
    r.ofn.lpstrInitialDir = nullptr;
    r.ofn.lpstrDefExt = "txt";
    std::string caption, folderLabel, folder, proposed;
    h.WhenIdle([&] {
        caption = Text(Active());
        folderLabel = Text(Control(FILEDLG_LOOKIN_LABEL));
        folder = LookIn();
        proposed = Name();
        PressKey(VK_RETURN);
    });
    ASSERT_TRUE(GetSaveFileNameA(&r.ofn));
    EXPECT_EQ(caption, "Save As");
    EXPECT_EQ(folderLabel, "Save &in:");
    EXPECT_EQ(folder, Path("drafts"));
    EXPECT_EQ(proposed, "report");
    EXPECT_EQ(r.File(), Path("drafts/report.txt"));
    EXPECT_EQ(r.ofn.Flags & OFN_EXTENSIONDIFFERENT, 0u);

    // A name ending in '.' asks for no extension: none is added, and the offset says so.
    struct Case {
        const char* typed;
        std::size_t extensionOffset;
    };
    // The extension "csv" starts three characters before the end of the path. Neither "csv" nor an
    // empty extension equals the default "txt", so OFN_EXTENSIONDIFFERENT is set for both, unlike
    // for "report" above.
    for (const Case& c : {Case{"data.csv", Path("data.csv").size() - 3}, Case{"plain.", 0}}) {
        FileRequest other = Request();
        other.ofn.lpstrDefExt = "txt";
        h.WhenIdle([&] {
            TypeName(c.typed);
            PressKey(VK_RETURN);
        });
        ASSERT_TRUE(GetSaveFileNameA(&other.ofn)) << c.typed;
        EXPECT_EQ(other.File(), Path(c.typed));
        EXPECT_EQ(other.ofn.nFileExtension, c.extensionOffset) << c.typed;
        EXPECT_NE(other.ofn.Flags & OFN_EXTENSIONDIFFERENT, 0u) << c.typed;
    }
}

TEST_F(FileDialogs, ReplacingAnExistingFileIsAskedFirstAndNoStaysInTheDialog)
{
    MakeFile("old.txt");
    FileRequest r = Request("old.txt", OFN_NOCHANGEDIR | OFN_OVERWRITEPROMPT);
    r.ofn.lpstrTitle = "Save Notes";
    std::string question, caption;
    bool backInDialog = false;
    // Four steps make two rounds: Enter raises the question and No returns to the dialog, then
    // Enter raises it again and Yes lets the call return.
    h.WhenIdle([&] { PressKey(VK_RETURN); });
    h.WhenIdle([&] {
        question = MessageText();
        caption = Text(Active());
        Answer(IDNO);
    });
    h.WhenIdle([&] {
        backInDialog = FileDialogUp();
        PressKey(VK_RETURN);
    });
    h.WhenIdle([&] { Answer(IDYES); });
    ASSERT_TRUE(GetSaveFileNameA(&r.ofn));
    EXPECT_EQ(question, Path("old.txt") + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(caption, "Save Notes");
    EXPECT_TRUE(backInDialog);
    EXPECT_EQ(r.File(), Path("old.txt"));
}

TEST_F(FileDialogs, MissingFilesAndFoldersAreRefusedWhenTheyMustExist)
{
    MakeFile("there.txt");
    FileRequest r = Request("", OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
    std::string noFile, noPath;
    h.WhenIdle([&] {
        TypeName("missing.txt");
        PressKey(VK_RETURN);
    });
    h.WhenIdle([&] {
        noFile = MessageText();
        Answer(IDOK);
    });
    h.WhenIdle([&] {
        // Here the folder itself is missing, so the message speaks of the path, not the file. Both
        // messages quote the text as typed rather than the full path.
        TypeName("nowhere/x.txt");
        PressKey(VK_RETURN);
    });
    h.WhenIdle([&] {
        noPath = MessageText();
        Answer(IDOK);
    });
    h.WhenIdle([&] {
        TypeName("there.txt");
        PressKey(VK_RETURN);
    });
    ASSERT_TRUE(GetOpenFileNameA(&r.ofn));
    EXPECT_EQ(noFile, "missing.txt\nFile not found.\nPlease verify the correct file name was given.");
    EXPECT_EQ(noPath, "nowhere/x.txt\nPath does not exist.\nPlease verify the correct path was given.");
    EXPECT_EQ(r.File(), Path("there.txt"));
}

TEST_F(FileDialogs, AFolderThatCannotBeReadShowsAnErrorAndTheListStays)
{
    MakeFolder("gone");
    MakeFile("kept.txt");
    FileRequest r = Request();
    std::string error, folder;
    Rows rows;
    h.WhenIdle([&] {
        // The folder is removed only after the dialog has listed it, so the double-click lands on
        // a row whose folder no longer exists.
        std::filesystem::remove(Path("gone"));
        DoubleClickRow(0);
    });
    h.WhenIdle([&] {
        error = MessageText();
        Answer(IDOK);
    });
    h.WhenIdle([&] {
        folder = LookIn();
        rows = ListRows();
        PressKey(VK_ESCAPE);
    });
    EXPECT_FALSE(GetOpenFileNameA(&r.ofn));
    // Searching backwards from position 0 can match only at the start, so this tests a prefix; the
    // rest of the message is left open.
    EXPECT_EQ(error.rfind(Path("gone") + " is not accessible.", 0), 0u) << error;
    EXPECT_EQ(folder, Path());
    EXPECT_EQ(rows, (Rows{"gone/", "kept.txt"}));
}

TEST_F(FileDialogs, ABufferTooSmallFailsWithTheSizeNeededInItsFirstTwoBytes)
{
    MakeFile("long-enough-name.txt");
    // The name alone takes 20 characters, so 16 bytes are too few whatever the root's length.
    FileRequest r = Request("", OFN_NOCHANGEDIR, 16);
    h.WhenIdle([&] {
        TypeName("long-enough-name.txt");
        PressKey(VK_RETURN);
    });
    EXPECT_FALSE(GetOpenFileNameA(&r.ofn));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
    WORD needed = 0;
    // The size is stored as a WORD over the first two chars of the buffer; copying the bytes
    // avoids reading them through a pointer of another type. The size covers the full path and its
    // NUL.
    std::memcpy(&needed, r.file.data(), sizeof needed);
    EXPECT_EQ(needed, Path("long-enough-name.txt").size() + 1);
}

TEST_F(FileDialogs, ABadStructureSizeFailsAtOnce)
{
    FileRequest r = Request();
    // No step is queued, because the call must fail before any dialog opens.
    r.ofn.lStructSize = 12;
    EXPECT_FALSE(GetOpenFileNameA(&r.ofn));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
}

TEST_F(FileDialogs, ChoosingMovesTheCurrentDirectoryUnlessAskedNotTo)
{
    MakeFolder("sub");
    MakeFile("sub/x.txt");
    // The flag that keeps the directory is tried first, while the second run moves it. The
    // starting directory is read afresh in each round.
    for (DWORD flags : {DWORD{OFN_NOCHANGEDIR}, DWORD{0}}) {
        FileRequest r = Request("", flags);
        h.WhenIdle([&] {
            TypeName("sub/x.txt");
            PressKey(VK_RETURN);
        });
        std::string before = std::filesystem::current_path().string();
        ASSERT_TRUE(GetOpenFileNameA(&r.ofn));
        std::string after = std::filesystem::current_path().string();
        // The system reports the current directory with symbolic links resolved, so the expected
        // folder is made canonical too, in case the temporary root is reached through a link.
        if (flags & OFN_NOCHANGEDIR)
            EXPECT_EQ(after, before);
        else
            EXPECT_EQ(std::filesystem::path(after), std::filesystem::canonical(Path("sub")));
    }
}

TEST_F(FileDialogs, ReadOnlyBoxReportsItsStateUnlessHidden)
{
    MakeFile("a.txt");
    FileRequest shown = Request("a.txt");
    h.WhenIdle([&] {
        ClickControl(FILEDLG_READONLY);
        PressKey(VK_RETURN);
    });
    ASSERT_TRUE(GetOpenFileNameA(&shown.ofn));
    EXPECT_NE(shown.ofn.Flags & OFN_READONLY, 0u);

    FileRequest hidden = Request("a.txt", OFN_NOCHANGEDIR | OFN_HIDEREADONLY);
    // Starts as true so that the test fails if the step never runs.
    bool hasBox = true;
    h.WhenIdle([&] {
        hasBox = Control(FILEDLG_READONLY) != nullptr;
        PressKey(VK_RETURN);
    });
    ASSERT_TRUE(GetOpenFileNameA(&hidden.ofn));
    EXPECT_FALSE(hasBox);
}

TEST_F(FileDialogs, ASizableDialogGivesItsGrowthToTheList)
{
    FileRequest r = Request("", OFN_NOCHANGEDIR | OFN_ENABLESIZING);
    RECT listBefore{}, listAfter{}, okBefore{}, okAfter{};
    // GetWindowRect answers in screen coordinates. Mapping the rectangle's two corners into the
    // dialog's client area makes the later differences independent of where the dialog stands.
    auto clientRect = [&](int id) {
        RECT rc;
        GetWindowRect(Control(id), &rc);
        MapWindowPoints(nullptr, Active(), reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    };
    h.WhenIdle([&] {
        listBefore = clientRect(FILEDLG_LIST);
        okBefore = clientRect(IDOK);
        RECT w;
        GetWindowRect(Active(), &w);
        // Grows the window by 100 by 60 in place; SWP_NOMOVE makes the zero position ignored. The
        // controls are laid out again before the call returns, so they can be measured at once.
        SetWindowPos(Active(), nullptr, 0, 0, w.right - w.left + 100, w.bottom - w.top + 60,
                     SWP_NOMOVE | SWP_NOZORDER);
        listAfter = clientRect(FILEDLG_LIST);
        okAfter = clientRect(IDOK);
        PressKey(VK_ESCAPE);
    });
    EXPECT_FALSE(GetOpenFileNameA(&r.ofn));
    // The list's right and bottom edges move by the full growth while its left edge stays, so the
    // list widens. The OK button only shifts by the same amounts.
    EXPECT_EQ(listAfter.right - listBefore.right, 100);
    EXPECT_EQ(listAfter.bottom - listBefore.bottom, 60);
    EXPECT_EQ(listAfter.left, listBefore.left);
    EXPECT_EQ(okAfter.left - okBefore.left, 100);
    EXPECT_EQ(okAfter.top - okBefore.top, 60);
}

TEST_F(FileDialogs, AFolderOfFiftyThousandEntriesIsListedInFull)
{
    constexpr int kFiles = 50000;
    MakeFolder("big/sub");
    char name[32];
    // Files are made from the highest number down, so creation order cannot pass for sorted order.
    // Five padded digits make alphabetical order agree with numeric order.
    for (int i = kFiles - 1; i >= 0; --i) {
        std::snprintf(name, sizeof name, "big/f%05d.txt", i);
        MakeFile(name);
    }
    FileRequest r = Request();
    // The request keeps only a pointer, so the string needs a name that lives until the dialog
    // returns.
    std::string initialDir = Path("big");
    r.ofn.lpstrInitialDir = initialDir.c_str();
    LRESULT count = 0;
    Rows firstRows;
    std::string last;
    h.WhenIdle([&] {
        // Asks the list control for its own count, which must be the 50000 files plus the row for
        // "sub/".
        count = SendMessageA(Control(FILEDLG_LIST), LVM_GETITEMCOUNT, 0, 0);
        firstRows = ListRows();
        firstRows.resize(3);
        SetFocus(Control(FILEDLG_LIST));
        h.Key(VK_END);
        last = Name();
        PressKey(VK_RETURN);
    });
    ASSERT_TRUE(GetOpenFileNameA(&r.ofn));
    EXPECT_EQ(count, kFiles + 1);
    EXPECT_EQ(firstRows, (Rows{"sub/", "f00000.txt", "f00001.txt"}));
    EXPECT_EQ(last, "f49999.txt");
    EXPECT_EQ(r.File(), Path("big/f49999.txt"));
}

}  // namespace
