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
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    ~ScopedEnvironment()
    {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it)
            Apply(it->first.c_str(), it->second ? it->second->c_str() : nullptr);
    }

    void Set(const char* name, const char* value)
    {
        const char* old = std::getenv(name);
        m_saved.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
        Apply(name, value);
    }

private:
    static void Apply(const char* name, const char* value)
    {
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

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
    EXPECT_EQ(winreg_internal::RegistryPath(), FilePath());
    winreg_internal::SetRegistryPath("");
    EXPECT_EQ(winreg_internal::RegistryPath(), winreg_internal::DefaultRegistryPath());
}

TEST_F(RegistryTest, FolderAndFileAreCreatedOnTheFirstChangeForTheUserAlone)
{
    ScopedEnvironment environment;
    const std::string configHome = m_folder + "/config";
    environment.Set("XDG_CONFIG_HOME", configHome.c_str());
    winreg_internal::SetRegistryPath("");
    const std::string path = configHome + "/winsys/registry.reg";
    ASSERT_EQ(winreg_internal::RegistryPath(), path);

    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(fs::exists(configHome));  // reading alone creates nothing

    // The modes must not come from a permissive umask.
    mode_t oldMask = umask(0);
    HKEY app = CreateKey(HKEY_CURRENT_USER, "Software\\Private");
    umask(oldMask);
    EXPECT_EQ(SetDword(app, "n", 1), ERROR_SUCCESS);
    EXPECT_EQ(ModeOf(configHome), 0700u);
    EXPECT_EQ(ModeOf(configHome + "/winsys"), 0700u);
    EXPECT_EQ(ModeOf(path), 0600u);
    EXPECT_EQ(ModeOf(path + ".lock"), 0600u);
    RegCloseKey(app);
}

TEST_F(RegistryTest, CorruptFileIsKeptAsideReportedOnceAndTheSettingsStartEmpty)
{
    const std::string garbage =
        "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\App]\n\"n\"=dword:xyz\n\x01\x02\xff";
    WriteFile(FilePath(), garbage);

    ::testing::internal::CaptureStderr();
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\App", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    std::string message = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(m_reports.size(), 1u);
    const std::string keptAs = m_reports[0];
    ASSERT_EQ(keptAs.substr(0, FilePath().size() + 9), FilePath() + ".corrupt-");
    EXPECT_TRUE(std::regex_match(keptAs.substr(FilePath().size() + 9), std::regex(R"(\d{8}-\d{6}(-\d+)?)")))
        << keptAs;
    EXPECT_EQ(ReadFile(keptAs), garbage);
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
    EXPECT_NE(m_reports[1], keptAs);
    EXPECT_EQ(ReadFile(keptAs), garbage);
    EXPECT_EQ(ReadFile(m_reports[1]), second);
    RegCloseKey(app);
}

TEST_F(RegistryTest, ChangesByAnotherProgramAreSeenAtOnce)
{
    HKEY app = CreateKey(HKEY_CURRENT_USER, "Software\\Shared");
    ASSERT_EQ(SetDword(app, "count", 1), ERROR_SUCCESS);
    ASSERT_EQ(QueryDword(app, "count"), 1u);  // what this program read is cached now

    EXPECT_TRUE(RunInChild([] {
        HKEY key = nullptr;
        return RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Shared", 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS &&
               SetDword(key, "count", 2) == ERROR_SUCCESS;
    }));
    EXPECT_EQ(QueryDword(app, "count"), 2u);

    EXPECT_TRUE(RunInChild([] { return RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Shared") == ERROR_SUCCESS; }));
    EXPECT_EQ(RegQueryValueExA(app, "count", nullptr, nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
    RegCloseKey(app);
}

TEST_F(RegistryTest, TemporaryFilesOfAWriterThatDiedAreRemovedByTheNextChange)
{
    HKEY app = CreateKey(HKEY_CURRENT_USER, "Software\\Debris");
    const std::string debris = FilePath() + ".tmp-a1B2c3";
    const std::string unrelated = FilePath() + ".tmp-notours.txt";
    WriteFile(debris, "half written");
    WriteFile(unrelated, "someone else's");
    ASSERT_EQ(SetDword(app, "n", 1), ERROR_SUCCESS);
    EXPECT_FALSE(fs::exists(debris));
    EXPECT_TRUE(fs::exists(unrelated));
    RegCloseKey(app);
}

}  // namespace
