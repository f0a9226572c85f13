// Browsing in the file dialogs as users know them: the folders of "Look in:", the list and
// details views, New folder and the name typed for it, letters typed in the list, and the
// drop-down lists inside the dialog.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "commdlg/file_details.h"
#include "filedlg_fixture.h"

using namespace filedlgtest;

namespace {

using Rows = std::vector<std::string>;

// Adds to the shared dialog fixture the reads these tests need. Those that look at the list find
// it in the open dialog, so they are called inside the idle callbacks, while the modal call is
// running.
class FileBrowsing : public FileDialogTest {
protected:
    void WriteFile(const std::string& relative, std::size_t bytes) const
    {
        std::ofstream out(Path(relative), std::ios::binary);
        out << std::string(bytes, 'x');
    }

    std::string SelectedRow() const
    {
        // Starting from -1 searches from the first row on; the answer is -1 when nothing is
        // selected, which comes back as an empty string.
        LRESULT row = SendMessageA(Control(FILEDLG_LIST), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
        Rows rows = ListRows();
        return row >= 0 && static_cast<std::size_t>(row) < rows.size() ? rows[static_cast<std::size_t>(row)] : "";
    }

    // The size, type and date cells of each row.
    std::vector<Rows> Details() const
    {
        std::vector<Rows> out;
        HWND list = Control(FILEDLG_LIST);
        LRESULT count = SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            Rows cells;
            for (int k = 1; k <= 3; ++k) {
                char text[64] = {};
                LVITEMA item;
                item.iSubItem = k;
                item.pszText = text;
                item.cchTextMax = sizeof text;
                SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
                cells.push_back(text);
            }
            out.push_back(cells);
        }
        return out;
    }

    // The style word holds much else; the mask leaves the view bits, LVS_LIST or LVS_REPORT in
    // these tests.
    DWORD ListMode() const
    {
        return static_cast<DWORD>(GetWindowLongPtrA(Control(FILEDLG_LIST), GWL_STYLE)) & LVS_TYPEMASK;
    }

    static bool IsDirectory(const std::string& path) { return std::filesystem::is_directory(path); }
};

TEST_F(FileBrowsing, TheFolderListRunsFromTheRootDownAndChoosingAFolderGoesThere)
{
    MakeFolder("a/b/c");
    FileRequest r = Request();
    std::string start = Path("a/b/c");
    r.ofn.lpstrInitialDir = start.c_str();
    // One row per folder on the way down, each two spaces deeper than the last: for "/t/a" the
    // rows are "/", "  t" and "    a".
    Rows expected{"/"};
    std::string indent;
    for (const auto& part : std::filesystem::path(start).relative_path()) {
        indent += "  ";
        expected.push_back(indent + part.string());
    }
    Rows folders, afterMouse, filesThere;
    LRESULT chosen = -1;
    std::string byMouse, byKey;
    // GetOpenFileNameA does not return until the dialog closes, so the steps are queued beforehand
    // and run inside the call. They collect into locals that are checked after it, and the last
    // step must close the dialog or the call would not return.
    h.WhenIdle([&] {
        folders = ComboRows(FILEDLG_LOOKIN);
        chosen = SendMessageA(Control(FILEDLG_LOOKIN), CB_GETCURSEL, 0, 0);
        // The rows end with a, b and c, so the third from the end is "a". Going there drops the
        // two below it, hence the end() - 2 in the check.
        ClickRow(static_cast<int>(expected.size()) - 3, FILEDLG_LOOKIN);  // "a"
        byMouse = LookIn();
        afterMouse = ComboRows(FILEDLG_LOOKIN);
        filesThere = ListRows();
        // A step through the closed list goes at once.
        SetFocus(Control(FILEDLG_LOOKIN));
        h.Key(VK_UP);
        byKey = LookIn();
        PressKey(VK_ESCAPE);
    });
    EXPECT_FALSE(GetOpenFileNameA(&r.ofn));
    EXPECT_EQ(folders, expected);
    EXPECT_EQ(chosen, static_cast<LRESULT>(expected.size()) - 1);
    EXPECT_EQ(byMouse, Path("a"));
    EXPECT_EQ(afterMouse, Rows(expected.begin(), expected.end() - 2));
    EXPECT_EQ(filesThere, Rows{"b/"});
    EXPECT_EQ(byKey, Path());
}

TEST_F(FileBrowsing, TheDetailsViewShowsEachEntrysSizeTypeAndDateAndStaysWhileBrowsing)
{
    MakeFolder("sub");
    MakeFile("sub/inner");
    WriteFile("big.log", 5000);
    WriteFile("small.txt", 1);
    FileRequest r = Request();
    DWORD before = 0, during = 0, inSub = 0, after = 0;
    std::vector<Rows> details, subDetails;
    h.WhenIdle([&] {
        before = ListMode();
        ClickControl(FILEDLG_VIEWDETAILS);
        during = ListMode();
        details = Details();
        DoubleClickRow(0);  // sub/
        inSub = ListMode();
        subDetails = Details();
        ClickControl(FILEDLG_VIEWLIST);
        after = ListMode();
        PressKey(VK_ESCAPE);
    });
    EXPECT_FALSE(GetOpenFileNameA(&r.ofn));
    EXPECT_EQ(before, static_cast<DWORD>(LVS_LIST));
    EXPECT_EQ(during, static_cast<DWORD>(LVS_REPORT));
    EXPECT_EQ(inSub, static_cast<DWORD>(LVS_REPORT));
    EXPECT_EQ(after, static_cast<DWORD>(LVS_LIST));
    ASSERT_EQ(details.size(), 3u);
    const std::regex date(R"(\d{4}-\d\d-\d\d \d\d:\d\d)");
    // Rows come in the list's order: sub/, big.log, small.txt. 5000 bytes are 4.9 KB and show as
    // 5, and 1 byte shows as 1 KB. Of the date just the form is checked, as its value depends on
    // when the test runs.
    const Rows sizesAndTypes[] = {{"", "File Folder"}, {"5 KB", "LOG File"}, {"1 KB", "TXT File"}};
    for (std::size_t i = 0; i < details.size(); ++i) {
        EXPECT_EQ(Rows(details[i].begin(), details[i].begin() + 2), sizesAndTypes[i]) << i;
        EXPECT_TRUE(std::regex_match(details[i][2], date)) << details[i][2];
    }
    ASSERT_EQ(subDetails.size(), 1u);
    EXPECT_EQ(Rows(subDetails[0].begin(), subDetails[0].begin() + 2), (Rows{"0 KB", "File"}));
}

TEST_F(FileBrowsing, NewFolderMakesAFolderAndItsNameIsTypedInPlace)
{
    MakeFile("a.txt");
    FileRequest r = Request();
    // renamingOthers starts as true and is expected false, so a step that never ran would fail the
    // test instead of passing it.
    bool editing = false, madeFirst = false, stillUp = false, renamingOthers = true;
    std::string selectedNew, selectedNamed, selectedSecond;
    Rows named;
    h.WhenIdle([&] {
        ClickControl(FILEDLG_NEWFOLDER);
        // The folder is on disk under its provisional name before anything is typed; the name
        // typed afterwards renames it, with the blanks around it cut off.
        madeFirst = IsDirectory(Path("New Folder"));
        editing = SendMessageA(Control(FILEDLG_LIST), LVM_GETEDITCONTROL, 0, 0) != 0;
        selectedNew = SelectedRow();
        h.Type("  Reports ");
        PressKey(VK_RETURN);  // the edit's, not the dialog's
    });
    h.WhenIdle([&] {
        named = ListRows();
        selectedNamed = SelectedRow();
        // A slow second click on a selected label would edit it: only a new folder is named.
        ClickRow(1);
        // The waits keep the two clicks from joining into a double-click, and give a label edit
        // time to open if one were going to.
        h.Advance(1000);
        ClickRow(1);
        h.Advance(1000);
        renamingOthers = SendMessageA(Control(FILEDLG_LIST), LVM_GETEDITCONTROL, 0, 0) != 0;
        // "New Folder" is free again since the first one became Reports. Escape leaves this one on
        // disk, so the next click has to make "New Folder (2)".
        ClickControl(FILEDLG_NEWFOLDER);
        PressKey(VK_ESCAPE);  // keeps the name it was made with
    });
    h.WhenIdle([&] {
        stillUp = FileDialogUp();
        ClickControl(FILEDLG_NEWFOLDER);
        selectedSecond = SelectedRow();
        PressKey(VK_ESCAPE);
    });
    h.WhenIdle([&] { PressKey(VK_ESCAPE); });
    EXPECT_FALSE(GetOpenFileNameA(&r.ofn));
    EXPECT_TRUE(madeFirst);
    EXPECT_TRUE(editing);
    EXPECT_EQ(selectedNew, "New Folder/");
    EXPECT_EQ(named, (Rows{"Reports/", "a.txt"}));
    EXPECT_EQ(selectedNamed, "Reports/");
    EXPECT_FALSE(renamingOthers);
    EXPECT_TRUE(stillUp);
    EXPECT_EQ(selectedSecond, "New Folder (2)/");
    EXPECT_TRUE(IsDirectory(Path("Reports")));
    EXPECT_TRUE(IsDirectory(Path("New Folder")));
    EXPECT_TRUE(IsDirectory(Path("New Folder (2)")));
}

TEST_F(FileBrowsing, ANewFolderIsNamedOnlyAsAFolderOfThisOneAndReplacesNothing)
{
    WriteFile("kept.txt", 4);
    // An empty folder is the hard case: POSIX rename lets a folder replace an empty one, so the
    // clash has to be noticed otherwise than by a failed rename.
    MakeFolder("taken");
    struct Case {
        std::string typed;
        std::string message;
    };
    const Case cases[] = {
        {"../escaped", "A folder name cannot contain \"/\" and cannot be \".\" or \"..\"."},
        {"..", "A folder name cannot contain \"/\" and cannot be \".\" or \"..\"."},
        {"sub/deeper", "A folder name cannot contain \"/\" and cannot be \".\" or \"..\"."},
        {"kept.txt", "Cannot rename New Folder: an entry named kept.txt is already there."},
        {"taken", "Cannot rename New Folder: an entry named taken is already there."},
    };
    // Each case takes three steps: type the name, read and dismiss the message, then see what is
    // selected. The refused folder keeps the name it was made with.
    for (const Case& c : cases) {
        FileRequest r = Request();
        std::string message, selected;
        h.WhenIdle([&] {
            ClickControl(FILEDLG_NEWFOLDER);
            h.Type(c.typed);
            PressKey(VK_RETURN);
        });
        h.WhenIdle([&] {
            message = MessageText();
            Answer(IDOK);
        });
        h.WhenIdle([&] {
            selected = SelectedRow();
            PressKey(VK_ESCAPE);
        });
        EXPECT_FALSE(GetOpenFileNameA(&r.ofn));
        EXPECT_EQ(message, c.message) << c.typed;
        EXPECT_EQ(selected, "New Folder/") << c.typed;
        // Without this the next case would get "New Folder (2)", and the messages and selection
        // expected here would not match.
        std::filesystem::remove(Path("New Folder"));
    }
    EXPECT_FALSE(std::filesystem::exists(Path("../escaped")));
    EXPECT_EQ(std::filesystem::file_size(Path("kept.txt")), 4u);
    EXPECT_TRUE(std::filesystem::is_empty(Path("taken")));
}

TEST_F(FileBrowsing, LettersTypedInTheListFindTheEntriesStartingWithThem)
{
    for (const char* f : {"apple.txt", "Apricot.txt", "banana.txt", "blueberry.txt"})
        MakeFile(f);
    FileRequest r = Request();
    Rows found;
    h.WhenIdle([&] {
        SetFocus(Control(FILEDLG_LIST));
        // Letters typed close together build a prefix: "b" finds banana, "bl" blueberry. After the
        // pause "a" finds apple, a second "a" moves on to Apricot, case ignored, and "x" matches
        // nothing and leaves the selection there.
        for (const char* typed : {"b", "l", "", "a", "a", "x"}) {
            if (*typed == '\0')
                h.Advance(1500);  // a pause: the next letter starts afresh
            else {
                h.Type(typed);
                found.push_back(Name());
            }
        }
        PressKey(VK_RETURN);
    });
    ASSERT_TRUE(GetOpenFileNameA(&r.ofn));
    EXPECT_EQ(found, (Rows{"banana.txt", "blueberry.txt", "apple.txt", "Apricot.txt", "Apricot.txt"}));
    EXPECT_EQ(r.File(), Path("Apricot.txt"));
}

TEST_F(FileBrowsing, EnterAndEscapeInAnOpenDropDownCloseItAndLeaveTheDialogUp)
{
    MakeFile("a.txt");
    MakeFile("b.log");
    FileRequest r = Request();
    // Description and pattern alternate, and the literal's own terminator after the last \0 gives
    // the double null that ends the list.
    r.ofn.lpstrFilter = "Text\0*.txt\0Logs\0*.log\0";
    bool openedByKey = false, upAfterEscape = false, upAfterEnter = false;
    Rows logs;
    h.WhenIdle([&] {
        SetFocus(Control(FILEDLG_TYPE));
        PressKey(VK_F4);
    });
    h.WhenIdle([&] {
        openedByKey = SendMessageA(Control(FILEDLG_TYPE), CB_GETDROPPEDSTATE, 0, 0) != 0;
        PressKey(VK_ESCAPE);
    });
    h.WhenIdle([&] {
        upAfterEscape = FileDialogUp();
        // The list opens at Text, Down moves to Logs, and Enter applies the choice to the file
        // list without accepting the dialog.
        PressKey(VK_F4);
        PressKey(VK_DOWN);
        PressKey(VK_RETURN);
    });
    h.WhenIdle([&] {
        upAfterEnter = FileDialogUp();
        logs = ListRows();
        PressKey(VK_ESCAPE);
    });
    EXPECT_FALSE(GetOpenFileNameA(&r.ofn));
    EXPECT_TRUE(openedByKey);
    EXPECT_TRUE(upAfterEscape);
    EXPECT_TRUE(upAfterEnter);
    EXPECT_EQ(logs, Rows{"b.log"});
}

TEST(FileDetails, SizesAreWholeKilobytesRoundedUpAndTypesComeFromTheExtension)
{
    struct Size {
        std::uint64_t bytes;
        const char* text;
    };
    // A started kilobyte counts in full: 1025 bytes are 2 KB, and 1234567890 / 1024 is about
    // 1205632.7, so 1,205,633.
    for (const Size& s : {Size{0, "0 KB"}, Size{1, "1 KB"}, Size{1024, "1 KB"}, Size{1025, "2 KB"},
                          Size{999 * 1024, "999 KB"}, Size{1000 * 1024, "1,000 KB"},
                          Size{1234567890, "1,205,633 KB"}})
        EXPECT_EQ(commdlg::SizeText(s.bytes), s.text) << s.bytes;
    struct Type {
        const char* name;
        bool folder;
        const char* text;
    };
    // The type is what follows the last dot, in capitals. A leading dot starts no extension, a
    // trailing one leaves none, and a folder is a folder whatever its name.
    for (const Type& t : {Type{"notes.txt", false, "TXT File"}, Type{"archive.tar.gz", false, "GZ File"},
                          Type{"README", false, "File"}, Type{".profile", false, "File"}, Type{"name.", false, "File"},
                          Type{"photos.d", true, "File Folder"}})
        EXPECT_EQ(commdlg::TypeText(t.name, t.folder), t.text) << t.name;
}

}  // namespace
