// The folders a test that runs an application has of its own: a settings folder, which the
// settings store reads and writes while the test runs, and a folder of files, which is the
// current directory meanwhile. What was changed is put back, and both folders go, at the end.
#pragma once

#include <string>
#include <vector>

namespace wintest {

class TestFolders {
public:
    // The folders are made in /tmp, named `prefix` and `prefix`"set" and six random letters;
    // a short prefix keeps the paths that menus show whole.
    explicit TestFolders(const std::string& prefix);
    ~TestFolders();
    TestFolders(const TestFolders&) = delete;
    TestFolders& operator=(const TestFolders&) = delete;

    // A path in the folder of files.
    std::string Path(const std::string& name) const { return m_files + "/" + name; }
    // Writes `contents` to the file `name` of the folder of files and answers its path.
    std::string MakeFile(const std::string& name, const std::string& contents = "") const;
    static std::string ReadFile(const std::string& path);
    // Whether there is anything at `path`, a link to nothing included.
    static bool Exists(const std::string& path);

private:
    std::string m_files;
    std::string m_settings;
    std::string m_savedCwd;
    std::string m_savedConfigHome;
    bool m_hadConfigHome{false};
};

// The recent-file list kept under the key `key` of the current user, File1 first, up to the
// first entry missing.
std::vector<std::string> ReadRecentFiles(const std::string& key);
void StoreRecentFiles(const std::string& key, const std::vector<std::string>& paths);

}  // namespace wintest
