/*
 * Gives a test its own settings and files by changing state of the whole process: XDG_CONFIG_HOME
 * and the current directory. The constructor saves both before changing them, and the destructor
 * restores them before deleting the folders. Objects that overlap must therefore end in reverse
 * order. The two recent-file functions use the registry calls and number their values from File1.
 */
#include "testing/test_folders.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "registry/store.h"
#include "winreg.h"

namespace wintest {

namespace {

namespace fs = std::filesystem;

std::string MakeTemporaryFolder(const std::string& prefix)
{
    std::string path = "/tmp/" + prefix + "XXXXXX";
    // mkdtemp writes the chosen letters over the X's in place, so `path` must be writable and
    // holds the real name afterwards.
    if (mkdtemp(path.data()) == nullptr) {
        ADD_FAILURE() << "no temporary folder " << path;
        return {};
    }
    return path;
}

}  // namespace

TestFolders::TestFolders(const std::string& prefix)
{
    m_settings = MakeTemporaryFolder(prefix + "set");
    m_files = MakeTemporaryFolder(prefix);
    // Copied before setenv, which may invalidate the pointer that getenv returned. The flag tells
    // a variable that was unset from one that was empty.
    if (const char* home = getenv("XDG_CONFIG_HOME")) {
        m_hadConfigHome = true;
        m_savedConfigHome = home;
    }
    setenv("XDG_CONFIG_HOME", m_settings.c_str(), 1);
    // The store finds its file again, in the new settings folder.
    winreg_internal::SetRegistryPath("");
    std::error_code ignored;
    m_savedCwd = fs::current_path(ignored).string();
    fs::current_path(m_files, ignored);
}

TestFolders::~TestFolders()
{
    // The error_code overloads report failure without throwing, which a destructor must not do.
    std::error_code ignored;
    fs::current_path(m_savedCwd, ignored);
    if (m_hadConfigHome)
        setenv("XDG_CONFIG_HOME", m_savedConfigHome.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    // Follows the restored variable, in the same order as in the constructor, because the store
    // looks for its file anew.
    winreg_internal::SetRegistryPath("");
    // A test may have taken the permissions away from something in its folder.
    fs::remove_all(m_files, ignored);
    fs::remove_all(m_settings, ignored);
}

std::string TestFolders::MakeFile(const std::string& name, const std::string& contents) const
{
    std::string path = Path(name);
    // Replaces a file of the same name. Missing folders in `name` are not created, so the
    // expectation below fails for them. The stream closes on return, before the caller uses the
    // path.
    std::ofstream out(path, std::ios::binary);
    out << contents;
    EXPECT_TRUE(out.good()) << path;
    return path;
}

std::string TestFolders::ReadFile(const std::string& path)
{
    // A file that cannot be opened gives an empty string, just as an empty file does.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

bool TestFolders::Exists(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

std::vector<std::string> ReadRecentFiles(const std::string& key)
{
    std::vector<std::string> paths;
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return paths;
    // Stops at the first failed query: with File1 and File3 stored, only File1 is returned.
    for (int n = 1;; ++n) {
        char value[4096] = {};
        // Set anew each round, because the query overwrites it with the actual size. One byte is
        // held back so that the zeroed buffer always ends in a null.
        DWORD size = sizeof value - 1;
        DWORD type = 0;
        std::string name = "File" + std::to_string(n);
        if (RegQueryValueExA(opened, name.c_str(), nullptr, &type, reinterpret_cast<LPBYTE>(value), &size) !=
            ERROR_SUCCESS)
            break;
        paths.emplace_back(value);
    }
    RegCloseKey(opened);
    return paths;
}

void StoreRecentFiles(const std::string& key, const std::vector<std::string>& paths)
{
    HKEY opened = nullptr;
    // A failed ASSERT_EQ returns from this function only, not from the test that called it.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &opened, nullptr),
              ERROR_SUCCESS);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        std::string name = "File" + std::to_string(i + 1);
        // The size includes the terminating null, as REG_SZ expects: "/a/b" is stored as 5 bytes.
        RegSetValueExA(opened, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(paths[i].c_str()),
                       static_cast<DWORD>(paths[i].size() + 1));
    }
    RegCloseKey(opened);
}

}  // namespace wintest
