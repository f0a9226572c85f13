// A change while another program holds the settings lock: it waits a while for the lock, never
// for long, and what it could not save is told once.
#include <fcntl.h>
#include <sys/file.h>

#include <chrono>
#include <memory>
#include <thread>

#include "registry_fixture.h"

namespace {

// The settings lock as another program holds it, until it lets go.
class OtherProgramsLock {
public:
    // Forks a child that takes the lock and reports over one pipe whether it got it. The other
    // pipe never carries data: closing its write end is the signal to let go. The constructor
    // waits for the report, so the lock is already held when it returns.
    explicit OtherProgramsLock(const std::string& settingsPath)
    {
        int ready[2], release[2];
        EXPECT_EQ(pipe(ready), 0);
        EXPECT_EQ(pipe(release), 0);
        m_program = fork();
        if (m_program == 0) {
            close(ready[0]);
            // If the child kept its own copy of this write end, its read below would never see the
            // end of the pipe.
            close(release[1]);
            // The lock is on a file beside the settings file. O_CREAT makes that file if need be,
            // but not its folder.
            int fd = open((settingsPath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            // LOCK_NB makes a lock already taken show up as a failed expectation instead of a
            // hang.
            char byte = flock(fd, LOCK_EX | LOCK_NB) == 0 ? 1 : 0;
            if (write(ready[1], &byte, 1) != 1 || byte == 0)
                _exit(1);
            // Blocks until the parent closes its end, when read returns 0. Ending the process then
            // drops the lock, and _exit skips the exit handlers inherited from the test program.
            _exit(read(release[0], &byte, 1) == 0 ? 0 : 1);
        }
        // With the parent's copy closed, a child that dies before reporting makes the read below
        // return 0 instead of blocking.
        close(ready[1]);
        close(release[0]);
        m_release = release[1];
        char locked = 0;
        EXPECT_EQ(read(ready[0], &locked, 1), 1);
        EXPECT_EQ(locked, 1) << "the other program has the lock";
        close(ready[0]);
    }
    ~OtherProgramsLock() { Release(); }
    OtherProgramsLock(const OtherProgramsLock&) = delete;
    OtherProgramsLock& operator=(const OtherProgramsLock&) = delete;

    void Release()
    {
        // Nothing is left to do after an earlier release or a failed fork, so a test may call this
        // itself and let the destructor call it again.
        if (m_program <= 0)
            return;
        close(m_release);
        int status = 0;
        // Waiting for the child's end means that the lock is free once this returns.
        EXPECT_EQ(waitpid(m_program, &status, 0), m_program);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        m_program = -1;
    }

private:
    pid_t m_program{-1};
    int m_release{-1};
};

std::int64_t MsSince(std::chrono::steady_clock::time_point start)
{
    // The steady clock is not moved by changes to the system time, so the limits checked on it
    // hold.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

TEST_F(RegistryTest, AChangeWaitsForALockLetGoSoonAndOneMadeDuringTheWaitDoesNotWaitInside)
{
    HKEY key = CreateKey(HKEY_CURRENT_USER, "Software\\Waiting");
    OtherProgramsLock other(FilePath());
    int pauses = 0;
    LSTATUS inside = ERROR_SUCCESS;
    // The handler does the sleeping itself, for the milliseconds it is given, and returns true to
    // have the wait go on.
    registry::SetLockWaitHandler([&](int ms) {
        EXPECT_GT(ms, 0);
        EXPECT_LE(ms, 10);
        if (++pauses == 1) {
            // A window painted during the wait may read the settings, and even change them.
            EXPECT_EQ(Query(key, "n").first, static_cast<DWORD>(REG_NONE));
            // This runs within the outer SetDword, which is still waiting. It must fail without
            // calling the handler again, so the count stays at 1.
            inside = SetDword(key, "inside", 1);
            EXPECT_EQ(pauses, 1) << "the change made inside waited in a pause of its own";
        }
        // Letting go in the third pause makes the outer change succeed on a later try, well before
        // it would give up.
        if (pauses == 3)
            other.Release();
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return true;
    });
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(SetDword(key, "n", 1), ERROR_SUCCESS);
    ::testing::internal::GetCapturedStderr();
    EXPECT_GE(pauses, 3);
    EXPECT_NE(inside, ERROR_SUCCESS);
    // Reading the file afresh shows what was really saved: the outer change, and no trace of the
    // refused one.
    Reload();
    EXPECT_EQ(QueryDword(key, "n"), 1u);
    EXPECT_EQ(Query(key, "inside").first, static_cast<DWORD>(REG_NONE));
    RegCloseKey(key);
}

TEST_F(RegistryTest, AChangeGivesUpAfterTwoSecondsIsToldOnceAndWaitsNoMoreUntilTheLockIsHad)
{
    HKEY key = CreateKey(HKEY_CURRENT_USER, "Software\\Stuck");
    ASSERT_EQ(SetDword(key, "n", 1), ERROR_SUCCESS);
    const std::string before = ReadFile(FilePath());
    // Held by pointer so that the lock can be let go and taken again by a new child later in the
    // test.
    auto other = std::make_unique<OtherProgramsLock>(FilePath());
    int pauses = 0;
    registry::SetLockWaitHandler([&](int ms) {
        ++pauses;
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return true;
    });

    ::testing::internal::CaptureStderr();
    auto start = std::chrono::steady_clock::now();
    EXPECT_NE(SetDword(key, "n", 2), ERROR_SUCCESS);
    std::int64_t waited = MsSince(start);
    // The bounds leave room around two seconds for timer rounding and a busy machine.
    EXPECT_GE(waited, 1900);
    EXPECT_LT(waited, 4000);
    EXPECT_GT(pauses, 0);
    // The lock is known to be stuck: the next change does not wait again, nor is it told again.
    pauses = 0;
    EXPECT_NE(SetDword(key, "n", 3), ERROR_SUCCESS);
    EXPECT_EQ(pauses, 0);
    std::string message = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(m_reports.size(), 1u) << message;
    EXPECT_EQ(m_reports[0].kind, registry::SettingsReport::Kind::ChangeRefused);
    EXPECT_EQ(m_reports[0].reason, "another program is holding its lock");
    // The first newline is also the last character, so both refused changes together printed a
    // single line.
    EXPECT_EQ(message.find('\n'), message.size() - 1) << "one line: " << message;
    EXPECT_EQ(ReadFile(FilePath()), before);
    // The refused values 2 and 3 must not linger in memory either.
    EXPECT_EQ(QueryDword(key, "n"), 1u);

    // Once the other program has let go, a change has the lock, and the one after it waits again.
    other.reset();
    // Getting the lock also ends the state in which changes are refused without waiting.
    EXPECT_EQ(SetDword(key, "n", 4), ERROR_SUCCESS);
    other = std::make_unique<OtherProgramsLock>(FilePath());
    registry::SetLockWaitHandler([&](int ms) {
        ++pauses;
        other->Release();
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return true;
    });
    // The count was last set to 0, so a pause here proves that waiting is back. Were the lock
    // still taken as stuck, this change would fail at once.
    EXPECT_EQ(SetDword(key, "n", 5), ERROR_SUCCESS);
    EXPECT_GE(pauses, 1);
    RegCloseKey(key);
}

TEST_F(RegistryTest, AWaitThatIsToldToStopGivesTheChangeUpAtOnce)
{
    HKEY key = CreateKey(HKEY_CURRENT_USER, "Software\\Ending");
    ASSERT_EQ(SetDword(key, "n", 1), ERROR_SUCCESS);
    const std::string before = ReadFile(FilePath());
    OtherProgramsLock other(FilePath());
    int pauses = 0;
    // Returning false ends the wait, so one pause is all there may be, although the lock stays
    // held until the end of the test.
    registry::SetLockWaitHandler([&](int) {
        ++pauses;
        return false;
    });
    ::testing::internal::CaptureStderr();
    EXPECT_NE(SetDword(key, "n", 2), ERROR_SUCCESS);
    std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(pauses, 1);
    ASSERT_EQ(m_reports.size(), 1u);
    EXPECT_EQ(m_reports[0].kind, registry::SettingsReport::Kind::ChangeRefused);
    // The reason goes to the error output as well as to the report handler.
    EXPECT_NE(message.find("another program is holding its lock"), std::string::npos) << message;
    EXPECT_EQ(ReadFile(FilePath()), before);
    RegCloseKey(key);
}

}  // namespace
