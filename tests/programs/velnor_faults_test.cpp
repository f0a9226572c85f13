// Velnor's files and settings when the disk or the settings fail it: a damaged settings file, a
// settings folder that cannot be made, a full disk and a read-only folder. Each is told in a box
// or meets the documented fallback, and no file of the user's and no setting is lost or left
// half written.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "registry/store.h"
#include "velnor_fixture.h"

namespace programtest {

namespace {

namespace fs = std::filesystem;

class VelnorFaults : public VelnorTest {
protected:
    static std::string SettingsFolder() { return std::string(std::getenv("XDG_CONFIG_HOME")) + "/winsys"; }
    static std::string SettingsFile() { return SettingsFolder() + "/registry.reg"; }

    // The files beside the settings file, but for its lock: what a damaged one was kept as, or
    // what a write that did not finish left.
    static std::vector<std::string> Beside()
    {
        std::vector<std::string> names;
        std::error_code ignored;
        for (const fs::directory_entry& entry : fs::directory_iterator(SettingsFolder(), ignored)) {
            std::string name = entry.path().filename().string();
            if (name != "registry.reg" && name != "registry.reg.lock")
                names.push_back(name);
        }
        return names;
    }

    // The settings now kept in `folder`, read as the next process reads them.
    void UseSettingsIn(const std::string& folder)
    {
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        winreg_internal::SetRegistryPath("");
    }
};

TEST_F(VelnorFaults, ADamagedSettingsFileIsKeptAsideToldAndReplacedByAWholeOne)
{
    const std::string header = "winsys settings 1\n\n";
    const std::string section =
        "[HKEY_CURRENT_USER\\Software\\Local Applications\\Velnor\\Recent File List]\n";
    std::string binary(4096, '\0');
    for (std::size_t i = 0; i < binary.size(); ++i)
        binary[i] = static_cast<char>((i * 131 + 7) % 256);
    struct Case {
        const char* what;
        std::string contents;
        std::string reason;  // part of the box's text
    };
    const Case cases[] = {
        {"corrupt", header + section + "\"File1\"=dword:nothex\n", "line 4"},
        {"truncated", header + section + "\"File1\"=\"/home/u/a", "line 4"},
        {"binary", binary, "registry.reg.corrupt-"},
        {"larger than 16 MB", header + "; " + std::string(std::size_t{16} << 20, 'x') + "\n", "16 MB"},
    };
    std::string a = MakeFile("a.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewInstance();
        fs::remove_all(SettingsFolder());
        fs::create_directories(SettingsFolder());
        std::ofstream(SettingsFile(), std::ios::binary) << c.contents;

        RunOutcome outcome = RunAnswering({a});
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.caption, Titled("a.txt"));
        ASSERT_EQ(outcome.boxes.size(), 1u);
        EXPECT_NE(outcome.boxes[0].find(c.reason), std::string::npos) << outcome.boxes[0].substr(0, 300);
        // The damaged file is kept whole under a name of its own; a new one holds this run's list.
        std::vector<std::string> kept = Beside();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_NE(outcome.boxes[0].find(kept[0]), std::string::npos) << outcome.boxes[0].substr(0, 300);
        EXPECT_TRUE(ReadFile(SettingsFolder() + "/" + kept[0]) == c.contents);
        EXPECT_EQ(StoredRecentFiles(), std::vector<std::string>{a});
    }
}

TEST_F(VelnorFaults, ASettingsFileThatIsASymlinkLoopIsKeptAsideAsTheLinkItIs)
{
    std::string a = MakeFile("a.txt");
    fs::create_directories(SettingsFolder());
    fs::create_symlink("registry.reg", SettingsFile());

    RunOutcome outcome = RunAnswering({a});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.caption, Titled("a.txt"));
    ASSERT_EQ(outcome.boxes.size(), 1u);
    EXPECT_NE(outcome.boxes[0].find("symbolic links"), std::string::npos) << outcome.boxes[0];
    std::vector<std::string> kept = Beside();
    ASSERT_EQ(kept.size(), 1u);
    const fs::path link = SettingsFolder() + "/" + kept[0];
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), "registry.reg");
    EXPECT_EQ(StoredRecentFiles(), std::vector<std::string>{a});
}

TEST_F(VelnorFaults, ASettingsFolderThatCannotBeMadeIsToldAndWhatWasThereStays)
{
    std::string a = MakeFile("a.txt");
    // A file where the folder should be.
    fs::create_directories(fs::path(SettingsFolder()).parent_path());
    std::ofstream(SettingsFolder()) << "someone's file";

    RunOutcome outcome = RunAnswering({a});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.caption, Titled("a.txt"));
    ASSERT_EQ(outcome.boxes.size(), 1u);
    EXPECT_NE(outcome.boxes[0].find(SettingsFile()), std::string::npos) << outcome.boxes[0];
    EXPECT_EQ(ReadFile(SettingsFolder()), "someone's file");
}

// A full disk and a read-only folder, as small file systems of the test's own: these need root
// and a mount namespace of the test's own, so that nothing outside the test sees them.
class VelnorOnFailingDisks : public VelnorFaults {
protected:
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "a full disk and a read-only folder are mounted for the test, which needs root";
        if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", "none", MS_REC | MS_PRIVATE, nullptr) != 0)
            GTEST_SKIP() << "no mount namespace of the test's own: " << std::strerror(errno);
        m_full = Mount("full");
        m_readOnly = Mount("read-only");
    }

    void TearDown() override
    {
        for (auto point = m_mounted.rbegin(); point != m_mounted.rend(); ++point)
            umount2(point->c_str(), MNT_DETACH);
    }

    // A small empty file system at `name` in the test's folder.
    std::string Mount(const std::string& name)
    {
        std::string point = Path(name);
        fs::create_directory(point);
        EXPECT_EQ(mount("tmpfs", point.c_str(), "tmpfs", 0, "size=64k,nr_inodes=64,mode=0755"), 0)
            << std::strerror(errno);
        m_mounted.push_back(point);
        return point;
    }

    // Takes every block and every file entry that is left.
    void Fill(const std::string& point)
    {
        int fd = open((point + "/filler").c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'f');
        while (write(fd, block.data(), block.size()) > 0) {
        }
        EXPECT_EQ(errno, ENOSPC);
        close(fd);
        for (int i = 0; fd >= 0; ++i) {
            fd = open((point + "/entry" + std::to_string(i)).c_str(), O_WRONLY | O_CREAT, 0644);
            if (fd >= 0)
                close(fd);
        }
        EXPECT_EQ(errno, ENOSPC);
    }

    // From now on, `point` is seen read-only; what is open there already stays as it was, as
    // the settings store's lock does.
    void MakeReadOnly(const std::string& point)
    {
        ASSERT_EQ(mount(point.c_str(), point.c_str(), "none", MS_BIND, nullptr), 0) << std::strerror(errno);
        m_mounted.push_back(point);
        ASSERT_EQ(mount("none", point.c_str(), "none", MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0)
            << std::strerror(errno);
    }

    std::vector<std::string> m_mounted;
    std::string m_full;
    std::string m_readOnly;
};

TEST_F(VelnorOnFailingDisks, ASaveThatFindsNoRoomOrAReadOnlyFolderIsToldAndChangesNothing)
{
    std::string kept = MakeFile("kept.txt", "data");
    std::ofstream(m_readOnly + "/there.txt") << "the user's";
    Fill(m_full);
    MakeReadOnly(m_readOnly);
    struct Case {
        std::string path;
        std::string message;
        bool inDialog;  // the dialog refuses the name and stays up
    };
    const Case cases[] = {
        {m_full + "/new.txt", "Disk full while accessing " + m_full + "/new.txt.", false},
        {m_readOnly + "/new.txt", m_readOnly + "/new.txt\nThe file cannot be created.\nYou may not write in this folder.",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string shown;
        SaveAsRefused(c.path, shown, c.inDialog, Titled("kept.txt"));
        ExitFromMenu();
        EXPECT_EQ(Run({kept}), 0);
        EXPECT_EQ(shown, c.message);
        EXPECT_FALSE(Exists(c.path));
        EXPECT_EQ(StoredRecentFiles(), std::vector<std::string>{kept});
        NewInstance();
    }
    EXPECT_EQ(ReadFile(kept), "data");
    EXPECT_EQ(ReadFile(m_readOnly + "/there.txt"), "the user's");
}

// The file dialog lets a file there be replaced once the user agrees, since whether it can be
// written is for the save to find out; the save then says why it could not.
TEST_F(VelnorOnFailingDisks, ReplacingAFileOnAReadOnlyDiskIsToldAsWriteProtected)
{
    std::string kept = MakeFile("kept.txt", "data");
    const std::string there = m_readOnly + "/there.txt";
    std::ofstream(there) << "the user's";
    MakeReadOnly(m_readOnly);
    std::string question, shown, caption;
    ChooseMenuItem(kFileMenu, kSaveAs);
    H().WhenIdle([&] { Accept(there); });
    H().WhenIdle([&] {
        question = MessageText();
        PushKey(VK_RETURN);
    });
    H().WhenIdle([&] {
        ASSERT_FALSE(FileDialogUp());
        shown = MessageText();
        PushKey(VK_RETURN);
    });
    H().WhenIdle([&] { caption = Caption(); });
    ExitFromMenu();
    EXPECT_EQ(Run({kept}), 0);
    EXPECT_EQ(caption, Titled("kept.txt"));
    EXPECT_EQ(question, there + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(shown, there + " could not be written because the disk is write-protected.");
    EXPECT_EQ(ReadFile(there), "the user's");
    EXPECT_EQ(ReadFile(kept), "data");
    EXPECT_EQ(StoredRecentFiles(), std::vector<std::string>{kept});
}

TEST_F(VelnorOnFailingDisks, SettingsThatCannotBeSavedAreToldAtExitAndTheFileStaysWhole)
{
    std::string a = MakeFile("a.txt");
    std::string b = MakeFile("b.txt");
    for (const std::string& point : {m_full, m_readOnly}) {
        SCOPED_TRACE(point);
        NewInstance();
        UseSettingsIn(point);
        StoreRecentFiles({b});
        const std::string before = ReadFile(SettingsFile());
        if (point == m_full)
            Fill(m_full);
        else
            MakeReadOnly(m_readOnly);

        RunOutcome outcome = RunAnswering({a});
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.caption, Titled("a.txt"));
        ASSERT_EQ(outcome.boxes.size(), 1u);
        EXPECT_NE(outcome.boxes[0].find(SettingsFile()), std::string::npos) << outcome.boxes[0];
        EXPECT_EQ(ReadFile(SettingsFile()), before);
        EXPECT_TRUE(Beside().empty()) << Beside().front();
        EXPECT_EQ(StoredRecentFiles(), std::vector<std::string>{b});
    }
}

}  // namespace

}  // namespace programtest
