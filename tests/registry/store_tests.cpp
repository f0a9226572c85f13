// The store's file: where it lives, who may read it, what happens to a corrupt one, and how
// changes by other programs show up.
#include <sys/stat.h>

#include <optional>
#include <regex>

#include "registry_fixture.h"

namespace {

namespace fs = std::filesystem;

// Sets environment variables for one test and puts back what was there before.
class ScopedEnvironment {
public:
    // Deleting the copy constructor below suppresses the implicit default one, so it has to be
    // asked for by name.
    ScopedEnvironment() = default;
    // A copy would hold the same saved values, and its destructor would put them back while the
    // original is still in use.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    // Undoes the Set calls from last to first. A name set several times has several entries, and
    // only the oldest holds the value from before the test, so that one has to be applied last.
    ~ScopedEnvironment()
    {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it)
            Apply(it->first.c_str(), it->second ? it->second->c_str() : nullptr);
    }

    // A null value unsets the variable. Each call saves the current value first, so calls for the
    // same name may follow one another without losing the original.
    void Set(const char* name, const char* value)
    {
        // The pointer leads into the environment itself, which Apply is about to change, so the
        // text is copied into m_saved before that. An unset variable is saved as nullopt, which
        // keeps it apart from one set to an empty string.
        const char* old = std::getenv(name);
        m_saved.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
        Apply(name, value);
    }

private:
    // The last argument of setenv makes it replace a value that is already there; with 0 the
    // second case of a loop would keep the first one's value.
    static void Apply(const char* name, const char* value)
    {
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

    // One entry for each Set call, oldest first; nullopt means the variable was unset at that
    // moment.
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

// Masks the file type out of st_mode and keeps the permission bits along with set-user-ID,
// set-group-ID and sticky, so a stray special bit fails a comparison with 0600 too. If stat fails,
// the test is marked failed and the zeroed struct yields 0.
mode_t ModeOf(const std::string& path)
{
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

TEST_F(RegistryTest, FileLivesUnderXdgConfigHomeOnlyWhenThatIsAbsolute)
{
    struct Case {
        const char* configHome;
        const char* home;
        const char* expected;
    };
    // Only a value that begins with a slash is used. An unset, empty or relative one falls back to
    // .config under HOME, and "~/config" counts as relative because no shell expands it here. A
    // trailing slash on either variable must not leave a double slash in the result.
    const Case cases[] = {
        {nullptr, "/home/u", "/home/u/.config/winsys/registry.reg"},
        {"", "/home/u", "/home/u/.config/winsys/registry.reg"},
        {"relative/config", "/home/u", "/home/u/.config/winsys/registry.reg"},
        {"./config", "/home/u/", "/home/u/.config/winsys/registry.reg"},
        {"~/config", "/home/u", "/home/u/.config/winsys/registry.reg"},
        {"/srv/config", "/home/u", "/srv/config/winsys/registry.reg"},
        {"/srv/config/", "/home/u", "/srv/config/winsys/registry.reg"},
    };
    ScopedEnvironment environment;
    for (const Case& c : cases) {
        environment.Set("XDG_CONFIG_HOME", c.configHome);
        environment.Set("HOME", c.home);
        EXPECT_EQ(winreg_internal::DefaultRegistryPath(), c.expected)
            << (c.configHome != nullptr ? c.configHome : "(unset)");
    }
    // The fixture's explicit path wins over the environment, whatever the loop has set. Giving an
    // empty path drops it, and the default then follows from the last case's variables, which are
    // still in force.
    EXPECT_EQ(winreg_internal::RegistryPath(), FilePath());
    winreg_internal::SetRegistryPath("");
    EXPECT_EQ(winreg_internal::RegistryPath(), winreg_internal::DefaultRegistryPath());
}

TEST_F(RegistryTest, FolderAndFileAreCreatedOnTheFirstChangeForTheUserAlone)
{
    ScopedEnvironment environment;
    const std::string configHome = m_folder + "/config";
    environment.Set("XDG_CONFIG_HOME", configHome.c_str());
    // With no explicit path the environment decides, and it now points into the test's own folder.
    winreg_internal::SetRegistryPath("");
    const std::string path = configHome + "/winsys/registry.reg";
    // Fatal on purpose: going on with any other path could write into the real settings of whoever
    // runs the test.
    ASSERT_EQ(winreg_internal::RegistryPath(), path);

    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(fs::exists(configHome));  // reading alone creates nothing

    // The modes must not come from a permissive umask.
    mode_t oldMask = umask(0);
    // With a umask of 0 the system takes no bits away from what the store asks for. The umask
    // belongs to the whole process, so it is put back right after this one call.
    HKEY app = CreateKey(HKEY_CURRENT_USER, "Software\\Private");
    umask(oldMask);
    EXPECT_EQ(SetDword(app, "n", 1), ERROR_SUCCESS);
    // The configuration folder did not exist either, so both levels are made by the store and both
    // must be closed to others.
    EXPECT_EQ(ModeOf(configHome), 0700u);
    EXPECT_EQ(ModeOf(configHome + "/winsys"), 0700u);
    EXPECT_EQ(ModeOf(path), 0600u);
    EXPECT_EQ(ModeOf(path + ".lock"), 0600u);
    RegCloseKey(app);
}

TEST_F(RegistryTest, CorruptFileIsKeptAsideReportedOnceAndTheSettingsStartEmpty)
{
    const std::string garbage =
        "winsys settings 1\n\n[HKEY_CURRENT_USER\\Software\\App]\n\"n\"=dword:xyz\n\x01\x02\xff";
    WriteFile(FilePath(), garbage);

    ::testing::internal::CaptureStderr();
    HKEY key = nullptr;
    // Reading is enough to discover the damage. The caller sees no special error, just a key that
    // is not there, as with an empty store.
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\App", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    std::string message = ::testing::internal::GetCapturedStderr();
    // Fatal, because the lines below index the first report.
    ASSERT_EQ(m_reports.size(), 1u);
    EXPECT_EQ(m_reports[0].kind, registry::SettingsReport::Kind::KeptAside);
    const std::string keptAs = m_reports[0].keptAs;
    // 9 is the length of ".corrupt-". The kept file stays in the same folder, with its full old
    // name in front.
    ASSERT_EQ(keptAs.substr(0, FilePath().size() + 9), FilePath() + ".corrupt-");
    // Eight digits, a dash and six digits make up the time stamp; the optional number after it
    // tells apart files kept within the same second.
    EXPECT_TRUE(std::regex_match(keptAs.substr(FilePath().size() + 9), std::regex(R"(\d{8}-\d{6}(-\d+)?)")))
        << keptAs;
    EXPECT_EQ(ReadFile(keptAs), garbage);
    // The file was moved, not copied, so the next read finds no file and has nothing to report
    // again.
    EXPECT_FALSE(fs::exists(FilePath()));
    EXPECT_NE(message.find(keptAs), std::string::npos) << message;
    EXPECT_NE(message.find("line 4"), std::string::npos) << message;

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\App", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(m_reports.size(), 1u);

    // The next change writes a fresh file.
    HKEY app = CreateKey(HKEY_CURRENT_USER, "Software\\App");
    ASSERT_EQ(SetDword(app, "fresh", 1), ERROR_SUCCESS);
    Reload();
    EXPECT_EQ(QueryDword(app, "fresh"), 1u);

    // A second bad file, met by a change this time and likely within the same second, is kept
    // under a name of its own; the change then finds its key gone with the rest.
    const std::string second = "not settings at all";
    WriteFile(FilePath(), second);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(SetDword(app, "after", 2), ERROR_KEY_DELETED);
    ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(m_reports.size(), 2u);
    // The names must differ, or the second file would have replaced the first; the two content
    // checks below show that both survived.
    EXPECT_NE(m_reports[1].keptAs, keptAs);
    EXPECT_EQ(ReadFile(keptAs), garbage);
    EXPECT_EQ(ReadFile(m_reports[1].keptAs), second);
    RegCloseKey(app);
}

TEST_F(RegistryTest, AWellFormedFileUnderAnotherHeaderIsKeptAsideAsCorrupt)
{
    // Another program's export of the same keys, or a form this one does not know: nothing of it
    // is taken, and it is kept for the user rather than overwritten.
    const std::string other =
        "Settings Export Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\App]\n\"n\"=dword:00000001\n";
    WriteFile(FilePath(), other);

    ::testing::internal::CaptureStderr();
    HKEY key = nullptr;
    // Two reads under one capture: a second report would show up both in m_reports and in the
    // captured text.
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\App", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\App", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    std::string message = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(m_reports.size(), 1u);
    EXPECT_EQ(m_reports[0].kind, registry::SettingsReport::Kind::KeptAside);
    EXPECT_EQ(ReadFile(m_reports[0].keptAs), other);
    EXPECT_FALSE(fs::exists(FilePath()));
    EXPECT_NE(message.find("line 1"), std::string::npos) << message;
    // The first and the last place where the name occurs are the same, so it occurs once.
    EXPECT_EQ(message.find(m_reports[0].keptAs), message.rfind(m_reports[0].keptAs)) << "reported twice: " << message;
}

TEST_F(RegistryTest, ChangesByAnotherProgramAreSeenAtOnce)
{
    HKEY app = CreateKey(HKEY_CURRENT_USER, "Software\\Shared");
    ASSERT_EQ(SetDword(app, "count", 1), ERROR_SUCCESS);
    ASSERT_EQ(QueryDword(app, "count"), 1u);  // what this program read is cached now

    // The && keeps SetDword from running with a null key when the open fails; either failure makes
    // the lambda return false and fails the check here.
    EXPECT_TRUE(RunInChild([] {
        HKEY key = nullptr;
        return RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Shared", 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS &&
               SetDword(key, "count", 2) == ERROR_SUCCESS;
    }));
    // The handle was opened before the other program wrote and there is no Reload in between, so
    // the store itself has to notice that its cached copy is out of date.
    EXPECT_EQ(QueryDword(app, "count"), 2u);

    EXPECT_TRUE(RunInChild([] { return RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Shared") == ERROR_SUCCESS; }));
    // The answer is ERROR_KEY_DELETED rather than ERROR_FILE_NOT_FOUND: it is the key behind the
    // handle that has gone, not just the value.
    EXPECT_EQ(RegQueryValueExA(app, "count", nullptr, nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
    RegCloseKey(app);
}

TEST_F(RegistryTest, TemporaryFilesOfAWriterThatDiedAreRemovedByTheNextChange)
{
    // The key is created before the debris is laid out, which leaves SetDword as the change that
    // has to clean up.
    HKEY app = CreateKey(HKEY_CURRENT_USER, "Software\\Debris");
    // Both names begin alike. What marks the first as the store's own is its tail of six letters
    // and digits, the shape mkstemp gives; the longer tail with a dot in the second must be left
    // alone.
    const std::string debris = FilePath() + ".tmp-a1B2c3";
    const std::string unrelated = FilePath() + ".tmp-notours.txt";
    WriteFile(debris, "half written");
    WriteFile(unrelated, "someone else's");
    ASSERT_EQ(SetDword(app, "n", 1), ERROR_SUCCESS);
    EXPECT_FALSE(fs::exists(debris));
    EXPECT_TRUE(fs::exists(unrelated));
    RegCloseKey(app);
}

TEST_F(RegistryTest, AFileLargerThan16MBIsKeptAsideUnreadAndNoChangeMakesOne)
{
    constexpr std::size_t kLimit = std::size_t{16} << 20;
    // Well formed: the size alone rules it out.
    const std::string large = "winsys settings 1\n; " + std::string(kLimit, 'x') + "\n";
    // The header takes 18 bytes, the comment mark 2 and the last newline 1, so the file is 21
    // bytes over the limit.
    WriteFile(FilePath(), large);
    ::testing::internal::CaptureStderr();
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    std::string message = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(m_reports.size(), 1u);
    EXPECT_EQ(m_reports[0].kind, registry::SettingsReport::Kind::KeptAside);
    EXPECT_NE(message.find("16 MB"), std::string::npos) << message;
    // Comparing sizes is enough to show that the whole file was moved, without reading 16 MB back.
    EXPECT_EQ(fs::file_size(m_reports[0].keptAs), large.size());
    EXPECT_FALSE(fs::exists(FilePath()));

    // A change that would make a file the store could not read again is refused, and told once.
    HKEY app = CreateKey(HKEY_CURRENT_USER, "Software\\Large");
    // Taken after the key was created, so it is the exact content that the refused changes must
    // leave behind.
    const std::string before = ReadFile(FilePath());
    // The blob has 5,592,405 bytes. Two digits each with commas between them make 16,777,214
    // characters, just under the limit of 16,777,216; the header, the section line and the value's
    // name push the file over it.
    const std::string blob(kLimit / 3, '\x5a');  // three characters a byte in the file
    const auto setBlob = [&] {
        return RegSetValueExA(app, "Blob", 0, REG_BINARY, reinterpret_cast<const BYTE*>(blob.data()),
                              static_cast<DWORD>(blob.size()));
    };
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(setBlob(), ERROR_CANTWRITE);
    EXPECT_EQ(setBlob(), ERROR_CANTWRITE);
    message = ::testing::internal::GetCapturedStderr();
    // One report is from the oversized file above and one from the two refused changes together.
    ASSERT_EQ(m_reports.size(), 2u);
    EXPECT_EQ(m_reports[1].kind, registry::SettingsReport::Kind::ChangeRefused);
    EXPECT_NE(message.find("16 MB"), std::string::npos) << message;
    EXPECT_EQ(message.find("16 MB"), message.rfind("16 MB")) << "told once: " << message;
    EXPECT_EQ(ReadFile(FilePath()), before);
    // The refused value must not linger in memory either, where this program would read something
    // the file does not hold.
    EXPECT_EQ(Query(app, "Blob").first, static_cast<DWORD>(REG_NONE));
    // The refusal concerned that one change; a small one still goes through.
    EXPECT_EQ(SetDword(app, "small", 1), ERROR_SUCCESS);
    RegCloseKey(app);
}

TEST_F(RegistryTest, AChangeThatCannotBeSavedIsToldOnceUntilOneIsSavedAgain)
{
    HKEY app = CreateKey(HKEY_CURRENT_USER, "Software\\Refused");
    ASSERT_EQ(SetDword(app, "n", 1), ERROR_SUCCESS);
    // Reading goes on without the lock; every change needs it.
    const std::string lock = FilePath() + ".lock";
    // A folder in the lock's place cannot be opened for writing even by root, which taking
    // permissions away would not ensure. It can be called again later because a successful change
    // leaves a lock file there once more.
    const auto blockChanges = [&] {
        fs::remove(lock);
        fs::create_directory(lock);
    };
    blockChanges();
    ::testing::internal::CaptureStderr();
    EXPECT_NE(SetDword(app, "n", 2), ERROR_SUCCESS);
    EXPECT_NE(SetDword(app, "n", 3), ERROR_SUCCESS);
    std::string message = ::testing::internal::GetCapturedStderr();
    // Still the last saved value, neither 2 nor 3: a change that could not be saved is not shown
    // to readers.
    EXPECT_EQ(QueryDword(app, "n"), 1u);
    ASSERT_EQ(m_reports.size(), 1u);
    EXPECT_EQ(m_reports[0].kind, registry::SettingsReport::Kind::ChangeRefused);
    EXPECT_EQ(m_reports[0].path, FilePath());
    EXPECT_NE(message.find(FilePath()), std::string::npos) << message;
    EXPECT_NE(message.find(m_reports[0].reason), std::string::npos) << message;
    // The first newline is also the last character. An empty message would pass this comparison,
    // as both sides would be npos, but the searches above have already ruled that out.
    EXPECT_EQ(message.find('\n'), message.size() - 1) << "one line: " << message;

    // The folder is empty, so a plain remove clears the way. The change that now succeeds is what
    // makes the next failure worth telling again.
    fs::remove(lock);
    EXPECT_EQ(SetDword(app, "n", 4), ERROR_SUCCESS);
    blockChanges();
    ::testing::internal::CaptureStderr();
    EXPECT_NE(SetDword(app, "n", 5), ERROR_SUCCESS);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(m_reports.size(), 2u) << "told again after a change was saved";
    fs::remove(lock);
    RegCloseKey(app);
}

TEST_F(RegistryTest, ADamagedFileThatCannotBeMovedAsideIsToldOnceAndNeverWrittenOver)
{
    // A name so long that no longer one fits beside it: the file cannot be kept aside.
    const std::string path = m_folder + "/" + std::string(240, 's') + ".reg";
    // The name has 244 bytes, and common file systems allow 255. A lock beside it needs 249, but
    // ".corrupt-" with its time stamp adds 24 and comes to 268.
    winreg_internal::SetRegistryPath(path);
    const std::string damaged = "winsys settings 1\n[HKEY_CURRENT_USER\\Software]\nno value\n";
    WriteFile(path, damaged);
    ::testing::internal::CaptureStderr();
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    // A change has to write the file, which would destroy the damaged content that could not be
    // moved, so it is refused with ERROR_BADDB. The open above only reads and finds nothing.
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\App", 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_BADDB);
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\App", 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_BADDB);
    std::string message = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(m_reports.size(), 1u) << "the refused changes follow from what was told: " << message;
    EXPECT_EQ(m_reports[0].kind, registry::SettingsReport::Kind::NotMovable);
    EXPECT_EQ(m_reports[0].path, path);
    EXPECT_TRUE(m_reports[0].keptAs.empty());
    EXPECT_NE(message.find("line 3"), std::string::npos) << message;
    EXPECT_EQ(ReadFile(path), damaged);
}

TEST_F(RegistryTest, DeeplyNestedKeysAreWrittenBackNoLargerThanTheirFile)
{
    // 5,000 levels in one section: written with a section for every parent, the file would
    // hold 5,000 paths of up to 10 KB each.
    std::string path = "HKEY_CURRENT_USER\\Software";
    // Each level adds two characters, so the path ends at 10,026. With a section for every parent
    // the file would come to about 25 MB, beyond what the store reads back.
    for (int level = 0; level < 5000; ++level)
        path += "\\k";
    const std::string text = "winsys settings 1\n\n[" + path + "]\n\"deep\"=dword:00000001\n";
    WriteFile(FilePath(), text);
    // Touching an unrelated key makes the store write the whole file again, the deep key included.
    HKEY app = CreateKey(HKEY_CURRENT_USER, "Software\\Other");
    ASSERT_EQ(SetDword(app, "n", 1), ERROR_SUCCESS);
    // The new section takes about 55 bytes with its blank line and value, so 100 leaves no room
    // for even one extra section of a deep parent.
    EXPECT_LT(fs::file_size(FilePath()), text.size() + 100);
    Reload();
    HKEY deep = nullptr;
    // The root is passed as a handle, so its name and the first backslash are cut from the path.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, path.substr(path.find('\\') + 1).c_str(), 0, KEY_READ, &deep),
              ERROR_SUCCESS);
    EXPECT_EQ(QueryDword(deep, "deep"), 1u);
    EXPECT_TRUE(m_reports.empty());
    RegCloseKey(deep);
    RegCloseKey(app);
}

}  // namespace
