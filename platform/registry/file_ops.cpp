#include "registry/file_ops.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>

namespace registry {

namespace {

constexpr std::string_view kTemporaryInfix = ".tmp-";

std::int64_t Nanoseconds(const timespec& time)
{
    // The cast comes before the multiplication, so the product is 64-bit whatever the width of
    // time_t: 2 s and 5 ns give 2000000005.
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

FileIdentity IdentityOf(const struct stat& status)
{
    return FileIdentity{status.st_dev, status.st_ino, status.st_size, Nanoseconds(status.st_mtim),
                        Nanoseconds(status.st_ctim)};
}

std::string BaseNameOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int WriteAll(int fd, std::string_view contents)
{
    // write may take only part of the data: if it takes 4 of 10 bytes, the next round offers the
    // remaining 6.
    while (!contents.empty()) {
        ssize_t written = write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// A rename changes the folder rather than the file, so the folder needs its own fsync for the new
// name to survive a crash.
int SyncDirectory(const std::string& directory)
{
    UniqueFd fd(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0)
        return errno;
    // Some file systems cannot sync a folder; there the rename is as durable as it gets.
    if (fsync(fd.Get()) != 0 && errno != EINVAL)
        return errno;
    return 0;
}

// Renames without replacing an existing `to`; EEXIST when there is one.
int RenameNoReplace(const std::string& from, const std::string& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // These two errors mean that the flag or the call is unsupported; any other, such as EEXIST,
    // is the final answer.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // Without RENAME_NOREPLACE a hard link claims the name just as atomically.
    if (link(from.c_str(), to.c_str()) == 0)
        return unlink(from.c_str()) == 0 ? 0 : errno;
    if (errno != EPERM && errno != EOPNOTSUPP)
        return errno;
    // Nor hard links: the caller's lock keeps every program of ours off these names.
    struct stat existing;
    if (lstat(to.c_str(), &existing) == 0)
        return EEXIST;
    return rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// 0 when this process now holds the exclusive lock on `fd`; EWOULDBLOCK while another does.
int TryLock(int fd)
{
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

// Starts a process of its own that blocks in flock() on `lockFd`, which it shares with this one,
// so that the lock it gets is this process's. It ends once it has the lock, and `ended`, the
// pipe only it writes to, then reads as closed; SIGKILL alone ends it sooner.
int StartLockWaiter(int lockFd, pid_t& waiter, UniqueFd& ended)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return errno;
    waiter = fork();
    if (waiter < 0) {
        int error = errno;
        close(ends[0]);
        close(ends[1]);
        return error;
    }
    if (waiter == 0) {
        sigset_t all;
        sigfillset(&all);
        sigprocmask(SIG_SETMASK, &all, nullptr);
        // Of this program's files it keeps only the two it needs: a pipe or a lock held on
        // through it would stay open after the program let go of it.
        const unsigned kept[] = {static_cast<unsigned>(std::min(lockFd, ends[1])),
                                 static_cast<unsigned>(std::max(lockFd, ends[1]))};
        close_range(3, kept[0] - 1, 0);
        close_range(kept[0] + 1, kept[1] - 1, 0);
        close_range(kept[1] + 1, ~0U, 0);
        while (flock(lockFd, LOCK_EX) != 0 && errno == EINTR) {
        }
        _exit(0);
    }
    close(ends[1]);
    ended.Reset(ends[0]);
    return 0;
}

// Whether the waiter has ended, looking for at most `timeoutMs`.
bool LockWaiterEnded(const UniqueFd& ended, int timeoutMs)
{
    pollfd watch{ended.Get(), POLLIN, 0};
    return poll(&watch, 1, timeoutMs) > 0;
}

void Reap(pid_t child)
{
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept
{
    // Without this check a self-move would close the descriptor and lose it.
    if (this != &other) {
        Reset(other.m_fd);
        other.m_fd = -1;
    }
    return *this;
}

void UniqueFd::Reset(int fd)
{
    if (m_fd >= 0)
        close(m_fd);
    m_fd = fd;
}

ReadOutcome ReadWholeFile(const std::string& path, std::size_t mostBytes, std::string& contents, UniqueFd& file,
                          FileIdentity& identity, int& error)
{
    UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        // Saved at once, since the stat below may overwrite errno.
        error = errno;
        if (error == ENOENT)
            return ReadOutcome::Missing;
        // The file is there, but cannot be opened: describe it all the same.
        struct stat status;
        if (stat(path.c_str(), &status) == 0)
            identity = IdentityOf(status);
        return ReadOutcome::Failed;
    }
    struct stat status;
    if (fstat(fd.Get(), &status) != 0) {
        error = errno;
        return ReadOutcome::Failed;
    }
    // Taken from the descriptor, not the path, so it describes the file being read even if the
    // path is renamed over meanwhile.
    identity = IdentityOf(status);
    if (static_cast<std::uint64_t>(status.st_size) > mostBytes)
        return ReadOutcome::TooLarge;
    contents.clear();
    contents.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[65536];
    while (true) {
        ssize_t got = read(fd.Get(), buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return ReadOutcome::Failed;
        }
        contents.append(buffer, static_cast<std::size_t>(got));
        // A file that grows while it is read is held to the same limit.
        if (contents.size() > mostBytes)
            return ReadOutcome::TooLarge;
    }
    file = std::move(fd);
    return ReadOutcome::Read;
}

bool IsCurrentVersion(const std::string& path, const std::optional<FileIdentity>& known)
{
    struct stat status;
    // A missing file matches only when no version was known; any other stat error counts as a
    // change.
    if (stat(path.c_str(), &status) != 0)
        return errno == ENOENT && !known;
    return known && *known == IdentityOf(status);
}

// "a/b" gives "a", "x" gives "." and "/x" gives "/". Both "/" and "." give themselves, which ends
// the recursion in MakeDirectories.
std::string DirectoryOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

int MakeDirectories(const std::string& directory)
{
    struct stat status;
    if (stat(directory.c_str(), &status) == 0)
        return S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
    if (errno != ENOENT)
        return errno;
    std::string parent = DirectoryOf(directory);
    if (parent != directory) {
        if (int error = MakeDirectories(parent))
            return error;
    }
    // Another process may have created the folder since the stat, so EEXIST is no failure here.
    if (mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST)
        return errno;
    return 0;
}

int LockExclusive(const std::string& lockPath, std::chrono::milliseconds most, std::chrono::milliseconds slice,
                  const std::function<bool(int ms)>& pause, UniqueFd& lock)
{
    UniqueFd fd(open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (fd.Get() < 0)
        return errno;
    if (int error = TryLock(fd.Get()); error != EWOULDBLOCK) {
        if (error == 0)
            lock = std::move(fd);
        return error;
    }
    if (most.count() <= 0)
        return ETIMEDOUT;
    // A flock() that blocks has no time limit and hears nothing else, but the kernel hands it
    // the lock the moment the lock is let go, where tries every few milliseconds could miss
    // every such moment while other programs change the settings one after another. So a
    // process of its own blocks in it, while this one waits and can still give up.
    pid_t waiter = -1;
    UniqueFd ended;
    if (int error = StartLockWaiter(fd.Get(), waiter, ended))
        return error;
    const auto deadline = std::chrono::steady_clock::now() + most;
    int outcome = ETIMEDOUT;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        if (LockWaiterEnded(ended, pause ? 0 : static_cast<int>(left.count()))) {
            outcome = 0;
            break;
        }
        if (pause && !pause(static_cast<int>(std::min(left, slice).count()))) {
            outcome = ECANCELED;
            break;
        }
    }
    if (outcome != 0)
        kill(waiter, SIGKILL);
    Reap(waiter);
    // Given up, the lock goes with `fd`, should the waiter have had it after all.
    if (outcome != 0)
        return outcome;
    if (int error = TryLock(fd.Get()))
        return error;
    lock = std::move(fd);
    return 0;
}

int ReplaceFile(const std::string& path, std::string_view contents, UniqueFd& written, FileIdentity& identity)
{
    // mkostemp overwrites the six X's in place, so `temporary` then holds the real name for the
    // rename and the unlink.
    std::string temporary = path + std::string(kTemporaryInfix) + "XXXXXX";
    UniqueFd fd(mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.Get() < 0)
        return errno;
    int error = fchmod(fd.Get(), 0600) != 0 ? errno : 0;
    if (error == 0)
        error = WriteAll(fd.Get(), contents);
    // The data must reach the disk before the rename, or a crash could leave `path` naming an
    // incomplete file.
    if (error == 0 && fsync(fd.Get()) != 0)
        error = errno;
    if (error == 0 && rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        unlink(temporary.c_str());
        return error;
    }
    // After the rename, which changes the file's ctime.
    struct stat status;
    if (fstat(fd.Get(), &status) != 0)
        return errno;
    identity = IdentityOf(status);
    // The new file is already in place here, so if only the folder sync fails, the caller gets the
    // error with `written` and `identity` set.
    written = std::move(fd);
    return SyncDirectory(DirectoryOf(path));
}

void RemoveStaleTemporaries(const std::string& path)
{
    std::string directory = DirectoryOf(path);
    std::string prefix = BaseNameOf(path) + std::string(kTemporaryInfix);
    DIR* folder = opendir(directory.c_str());
    if (folder == nullptr)
        return;
    while (const dirent* entry = readdir(folder)) {
        std::string_view name = entry->d_name;
        // The 6 is the length of mkostemp's random part: for "a.reg", "a.reg.tmp-Ab12Cd" is
        // removed and "a.reg.tmp-Ab12Cde" stays.
        if (name.size() == prefix.size() + 6 && name.substr(0, prefix.size()) == prefix)
            unlinkat(dirfd(folder), entry->d_name, 0);
    }
    closedir(folder);
}

int MoveAside(const std::string& path, std::string& keptAs)
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = path + ".corrupt-" + stamp;
    // The stamp has a resolution of one second, so names can collide: the tries are base, base-2,
    // base-3 and so on up to base-1000, then EEXIST.
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        std::string candidate = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        int error = RenameNoReplace(path, candidate);
        if (error == EEXIST)
            continue;
        if (error == 0)
            keptAs = candidate;
        return error;
    }
    return EEXIST;
}

}  // namespace registry
