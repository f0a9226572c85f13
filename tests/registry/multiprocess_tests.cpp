// Programs sharing the settings at once, and programs dying in the middle of a change.
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <thread>

#include "registry/format.h"
#include "registry_fixture.h"

namespace {

// Forks programs that change one settings file and checks that no change reported as done gets
// lost. One test kills a writer at random moments and reads the file it left; the other lets three
// writers run to their end side by side. Processes share only the file and pipes, since memory is
// copied at the fork. DwordOf reads a stored number back, copying four bytes at most and leaving
// the rest zero if the data is shorter.
DWORD DwordOf(const registry::Value& value)
{
    DWORD number = 0;
    std::memcpy(&number, value.data.data(), std::min(value.data.size(), sizeof number));
    return number;
}

TEST_F(RegistryTest, WriterKilledAtAnyMomentLeavesAWholeFileWithEveryCommittedValue)
{
    constexpr int kRounds = 30;
    constexpr DWORD kSlots = 8;
    const unsigned seed = std::random_device{}();
    // A failure prints the seed, so the same delays can be drawn again, though the scheduling will
    // still differ.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Up to 25 ms; a delay near 0 can kill the writer before it has created anything.
    std::uniform_int_distribution<int> lifetimeUs(0, 25000);

    std::map<std::string, DWORD> confirmed;  // the last value the writer said it had set
    DWORD next = 1;                          // values only grow, so a lost one shows
    for (int round = 0; round < kRounds; ++round) {
        int channel[2];
        ASSERT_EQ(pipe(channel), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child leaves only through _exit or the kill, so it never reaches the fixture's
        // teardown, which would delete the folder under the parent.
        if (child == 0) {
            close(channel[0]);
            HKEY key = nullptr;
            if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Crash", 0, nullptr, REG_OPTION_NON_VOLATILE,
                                KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
                _exit(2);
            for (DWORD i = next;; ++i) {
                // The padding makes the file's length change from one write to the next.
                if (SetDword(key, "V" + std::to_string(i % kSlots), i) != ERROR_SUCCESS ||
                    SetString(key, "Padding", std::string(i % 61, 'p')) != ERROR_SUCCESS)
                    _exit(3);
                // Sent only after both calls succeeded, so a number that arrives stands for a
                // finished change.
                if (write(channel[1], &i, sizeof i) != sizeof i)
                    _exit(4);
            }
        }
        // The parent has to give up its own write end, or the read loop below would wait forever
        // instead of seeing the end of the pipe.
        close(channel[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(lifetimeUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed with " << WEXITSTATUS(status);
        DWORD reported = 0;
        // Reports sent before the kill stay in the pipe. A later one for the same slot replaces
        // the earlier, so the newest remains.
        while (read(channel[0], &reported, sizeof reported) == sizeof reported)
            confirmed["V" + std::to_string(reported % kSlots)] = reported;
        close(channel[0]);

        // A missing file is fine only while no round so far has confirmed anything.
        if (!std::filesystem::exists(FilePath())) {
            ASSERT_TRUE(confirmed.empty()) << "round " << round;
            continue;
        }
        registry::Tree tree;
        // Parsed straight from disk, before this process makes any registry call that could change
        // the file.
        std::optional<registry::ParseError> error = registry::ParseExport(ReadFile(FilePath()), tree);
        ASSERT_FALSE(error.has_value()) << "round " << round << ", line " << error->line << ": " << error->reason;
        const registry::Key* key = tree.Find(registry::Root::CurrentUser, {"Software", "Crash"});
        ASSERT_NE(key, nullptr);
        for (const auto& [name, value] : confirmed) {
            const registry::Value* stored = key->FindValue(name);
            ASSERT_NE(stored, nullptr) << name;
            // Greater is allowed: if 16 was the last report for V0 and the writer died after
            // storing 24 but before reporting it, 24 is right. Anything below 16 is a lost change.
            EXPECT_GE(DwordOf(*stored), value) << "round " << round << ", " << name;
        }
        // The writer may have set one more value than it could report before it died.
        for (const registry::Value& value : key->Values()) {
            // Padding is text and is passed over. If 24 is the highest number stored, the next
            // writer starts at 25.
            if (value.type == REG_DWORD)
                next = std::max(next, DwordOf(value) + 1);
        }
    }
    EXPECT_FALSE(confirmed.empty()) << "no writer lived long enough to set a value";

    // What the last writer left half done is cleared by the next change.
    HKEY key = CreateKey(HKEY_CURRENT_USER, "Software\\Crash");
    ASSERT_EQ(SetDword(key, "Done", 1), ERROR_SUCCESS);
    for (const auto& entry : std::filesystem::directory_iterator(m_folder + "/winsys"))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    EXPECT_TRUE(m_reports.empty());
    RegCloseKey(key);
}

TEST_F(RegistryTest, ThreeProgramsUpdatingTheirOwnKeysAtOnceLoseNothing)
{
    constexpr int kWriters = 3;
    constexpr DWORD kUpdates = 1000;
    constexpr DWORD kKeysEach = 10;
    // No two writers touch the same key, so a missing update could only come from one program
    // overwriting the file without another's change.
    const auto keyPath = [](int writer, DWORD key) {
        return "Software\\Writer" + std::to_string(writer) + "\\Key" + std::to_string(key);
    };

    EXPECT_TRUE(RunTogether(kWriters, [&](int writer) {
        std::vector<HKEY> keys;
        for (DWORD k = 0; k < kKeysEach; ++k) {
            HKEY key = nullptr;
            if (RegCreateKeyExA(HKEY_CURRENT_USER, keyPath(writer, k).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
                return false;
            keys.push_back(key);
        }
        for (DWORD i = 1; i <= kUpdates; ++i) {
            if (SetDword(keys[i % kKeysEach], "Last", i) != ERROR_SUCCESS)
                return false;
        }
        return true;
    }));

    Reload();
    for (int writer = 0; writer < kWriters; ++writer) {
        for (DWORD k = 0; k < kKeysEach; ++k) {
            HKEY key = nullptr;
            ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, keyPath(writer, k).c_str(), 0, KEY_READ, &key),
                      ERROR_SUCCESS);
            // Key k last gets the highest i up to 1000 with i % 10 == k: key 0 ends at 1000, key 3
            // at 1000 - 10 + 3 = 993.
            EXPECT_EQ(QueryDword(key, "Last"), k == 0 ? kUpdates : kUpdates - kKeysEach + k) << keyPath(writer, k);
            RegCloseKey(key);
        }
    }
    EXPECT_TRUE(m_reports.empty());
}

}  // namespace
