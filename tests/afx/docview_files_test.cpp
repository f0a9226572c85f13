// Opening documents: only regular files that can be read, never read by the framework itself,
// every refusal told in the framework's file-error box; File New after a file; CArchive.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>

#include "docview_fixture.h"

namespace docviewtest {
namespace {

// A listening socket bound to `path`, closed with the object.
class BoundSocket {
public:
    // bind is what creates the name in the file system, so the path exists as a socket once the
    // constructor is done. Closing the descriptor does not remove that name.
    explicit BoundSocket(const std::string& path) : m_fd(socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Copying one byte less than the zeroed array holds keeps the final byte 0, so the path
        // ends properly even if it had to be cut.
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        EXPECT_EQ(bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
    }
    ~BoundSocket() { close(m_fd); }
    // A copy would close the same descriptor a second time.
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;

private:
    int m_fd;
};

// The regular file comes first in the table and is opened; every later row is refused, and the
// checks after each row expect the first document still in place.
TEST_F(DocViewTest, OnlyARegularFileThatCanBeReadBecomesTheDocument)
{
    CTestApp& app = StartWithoutLoop();
    const std::string regular = MakeFile("regular.txt", "the user's data");
    mkdir(Path("folder").c_str(), 0755);
    mkfifo(Path("fifo").c_str(), 0644);
    BoundSocket socket(Path("socket"));
    const std::string underFile = regular + "/inside.txt";
    // A Linux file name may have at most 255 bytes, so 300 is refused whatever the folder.
    const std::string tooLong = Path(std::string(300, 'n') + ".txt");
    std::string deep = Path("");
    // This goes past the 4096 bytes Linux allows for a whole path.
    while (deep.size() < 5000)
        deep += "deep/";
    std::string shortDeep = Path("deep");
    // Builds the folders expected in the shortened message. The literal is 15 characters: one more
    // "/deep" and the 10 of "/.../x.txt". At 245 characters another folder still fits (245 + 15 =
    // 260, MAX_PATH); at 246 the loop stops.
    while (shortDeep.size() + std::string("/deep/.../x.txt").size() <= MAX_PATH)
        shortDeep += "/deep";
    struct Case {
        std::string path;
        std::string message;  // empty: opened
    };
    // Something that exists but is no regular file is "denied", a missing last name is "not
    // found", and a missing folder, or a file used as one, is an "invalid path". The 300-character
    // name alone exceeds MAX_PATH, so its message has no folders at all.
    const Case cases[] = {
        {regular, ""},
        {Path("folder"), "Access to " + Path("folder") + " was denied."},
        {Path("fifo"), "Access to " + Path("fifo") + " was denied."},
        {Path("socket"), "Access to " + Path("socket") + " was denied."},
        {"/dev/null", "Access to /dev/null was denied."},
        {Path("missing.txt"), Path("missing.txt") + " was not found."},
        {Path("no/such/folder.txt"), Path("no/such/folder.txt") + " contains an invalid path."},
        {underFile, underFile + " contains an invalid path."},
        // A path too long to read in a box is shortened there: its name, and as many of its
        // first folders as fit in MAX_PATH characters.
        {tooLong, std::string(300, 'n') + ".txt contains an invalid path."},
        {deep + "x.txt", shortDeep + "/.../x.txt contains an invalid path."},
    };
    for (const Case& c : cases) {
        std::string shown;
        // The answer is arranged before the call, because OpenDocumentFile comes back only after
        // its box is closed. Without a box, shown stays empty and matches the empty message.
        if (!c.message.empty()) {
            h.WhenIdle([&] {
                shown = MessageText();
                Answer(IDOK);
            });
        }
        CDocument* document = app.OpenDocumentFile(c.path.c_str());
        // Cutting the path at 80 characters keeps failure output readable for the 5000-character
        // row.
        EXPECT_EQ(document != nullptr, c.message.empty()) << c.path.substr(0, 80);
        EXPECT_EQ(shown, c.message) << c.path.substr(0, 80);
        // The document the user had stays as it was.
        CFrameWnd* frame = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetActiveDocument()->GetPathName(), regular);
        EXPECT_EQ(Caption(), "regular.txt - DocTest");
    }
    EXPECT_FALSE(h.Hung());
    EXPECT_EQ(ReadFile(regular), "the user's data");
    // Only the first row got as far as Serialize.
    EXPECT_EQ(CTestDoc::s_loads, 1);
}

TEST_F(DocViewTest, OpeningAFileReadsNothingSoAHugeOneOpensAsAnEmptyOneDoes)
{
    CTestApp& app = StartWithoutLoop();
    const std::string huge = Path("huge.bin");
    int fd = open(huge.c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    // The file is extended without writing data, so it is sparse. The LL matters: 10 << 30 does
    // not fit in a 32-bit int.
    ASSERT_EQ(ftruncate(fd, 10LL << 30), 0);  // 10 GB, none of it on disk
    close(fd);
    CDocument* document = app.OpenDocumentFile(huge.c_str());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(CTestDoc::s_loads, 1);
    // CTestDoc::Serialize notes the file position before doing anything else, so a position other
    // than 0 would reveal an earlier read.
    EXPECT_EQ(CTestDoc::s_positionWhenLoaded, 0u) << "nothing was read before Serialize asked";
    EXPECT_EQ(document->GetTitle(), "huge.bin");
    EXPECT_FALSE(document->IsModified());

    const std::string empty = MakeFile("empty.txt");
    EXPECT_NE(app.OpenDocumentFile(empty.c_str()), nullptr);
    // The count is still the 1 from the huge file: Serialize was not called for the empty one.
    EXPECT_EQ(CTestDoc::s_loads, 1) << "an empty file has nothing to load";
}

TEST_F(DocViewTest, TheDocumentTakesTheFullPathAndFileNewMakesItUntitledAgain)
{
    CTestApp& app = StartWithoutLoop();
    MakeFile("notes.txt");
    mkdir(Path("sub").c_str(), 0755);
    // The relative name is resolved against the current directory, so the expected path holds only
    // while that is the test's folder. The folder "sub" was made first so that stepping into it
    // and back out is valid for the file system as well.
    CDocument* document = app.OpenDocumentFile("sub/..//./notes.txt");
    ASSERT_NE(document, nullptr);
    HWND frame = MainWindow();
    HWND view = View();
    EXPECT_EQ(document->GetPathName(), Path("notes.txt")) << "absolute and normalised";
    EXPECT_EQ(document->GetTitle(), "notes.txt");
    EXPECT_EQ(Caption(), "notes.txt - DocTest");

    EXPECT_EQ(app.OpenDocumentFile(Path("notes.txt").c_str()), document) << "already open: only brought forward";
    EXPECT_EQ(CTestDoc::s_loads, 0) << "notes.txt is empty";

    // Taken as a difference, so the check does not depend on how many new documents were made
    // before this point.
    int newDocuments = CTestDoc::s_newDocuments;
    app.OnFileNew();
    EXPECT_EQ(MainWindow(), frame) << "the frame, the view and the document are reused";
    EXPECT_EQ(View(), view);
    // One live object shows that File New emptied the existing document instead of making a second
    // one.
    EXPECT_EQ(CTestDoc::s_live, 1);
    EXPECT_EQ(CTestDoc::s_newDocuments, newDocuments + 1);
    EXPECT_EQ(document->GetPathName(), "");
    EXPECT_EQ(Caption(), "Untitled - DocTest");
}

TEST_F(DocViewTest, AFileNameThatIsNotUtf8ReachesTheTitleBarWithReplacementCharacters)
{
    CTestApp& app = StartWithoutLoop();
    // E9 announces a longer UTF-8 sequence but a space follows, and FF and FE never occur in
    // UTF-8. Each of the three bytes becomes EF BF BD, the encoding of U+FFFD.
    const std::string name = "caf\xE9 \xFF\xFE.txt";
    const std::string shown = "caf\xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD.txt - DocTest";
    CDocument* document = app.OpenDocumentFile(MakeFile(name).c_str());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetPathName(), Path(name)) << "the document keeps the name the file has";
    EXPECT_EQ(Caption(), shown);
    const auto* native = h.Native(MainWindow());
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->title, shown);
}

TEST(Archive, StoresAndLoadsValuesThroughAFile)
{
    // mkdtemp replaces the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/dvarchXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    std::string path = std::string(folder) + "/values.bin";
    // 300 characters are too many for a one-byte length, so this string covers the longer
    // three-byte prefix.
    const CString longText(std::string(300, 'z'));
    {
        // The archive is declared after the file and so destroyed before it. The block's end
        // closes the file before it is opened again for reading.
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive archive(&file, CArchive::store);
        archive << static_cast<BYTE>(7) << static_cast<WORD>(0x1234) << static_cast<DWORD>(0xDEADBEEF)
                << static_cast<LONG>(-5) << CString("short") << longText;
        archive.WriteString("line one\r\nline two");
        EXPECT_TRUE(archive.IsStoring());
        // folder only serves as a target buffer here. The call throws without filling it, and
        // rmdir still needs its text at the end.
        EXPECT_THROW(archive.Read(folder, 1), CArchiveException) << "a storing archive reads nothing";
        archive.Close();
        // Close has flushed the archive's buffer, so the length is final: 1 + 2 + 4 + 4 for the
        // numbers, 1 + 5 for "short", 3 + 300 for the long string and 18 for the unprefixed text
        // (8 + 2 + 8), 338 in all.
        EXPECT_EQ(file.GetLength(), 1u + 2 + 4 + 4 + 6 + 3 + 300 + 18);
    }
    CFile file(path.c_str(), CFile::modeRead);
    CArchive archive(&file, CArchive::load);
    BYTE b = 0;
    WORD w = 0;
    DWORD d = 0;
    LONG l = 0;
    CString s1, s2, line1, line2, after;
    // The stream holds no type marks, so values must be read in the order and with the types they
    // were stored.
    archive >> b >> w >> d >> l >> s1 >> s2;
    EXPECT_EQ(b, 7);
    EXPECT_EQ(w, 0x1234);
    EXPECT_EQ(d, 0xDEADBEEF);
    EXPECT_EQ(l, -5);
    EXPECT_EQ(s1, "short");
    EXPECT_EQ(s2, longText);
    // ReadString drops the line end. The second line is ended by the end of the file and still
    // counts as read; the third call finds nothing left and returns FALSE.
    EXPECT_TRUE(archive.ReadString(line1));
    EXPECT_TRUE(archive.ReadString(line2));
    EXPECT_FALSE(archive.ReadString(after));
    EXPECT_EQ(line1, "line one");
    EXPECT_EQ(line2, "line two");
    EXPECT_THROW(archive >> d, CArchiveException) << "past the end";
    // Written out instead of EXPECT_THROW because the cause inside the exception is checked too.
    try {
        archive << d;
        ADD_FAILURE() << "a loading archive writes nothing";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::readOnly);
    }
    // The archive goes first, since it works on the file.
    archive.Close();
    file.Close();
    unlink(path.c_str());
    rmdir(folder);
}

}  // namespace
}  // namespace docviewtest
