/*
 * Reads, locks, replaces and renames files through POSIX calls. Descriptors travel in UniqueFd, so
 * an early return closes what was opened, and a caller receives one by a move. Reading and
 * replacing both yield a FileIdentity, which IsCurrentVersion later compares with a fresh stat of
 * the path. ReplaceFile and RemoveStaleTemporaries share one naming pattern, so the cleanup finds
 * what an interrupted replacement left behind.
 */
#include "registry/file_ops.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

int LockExclusive(const std::string& lockPath, UniqueFd& lock)
{
    // An flock lock lives as long as any copy of its descriptor, so O_CLOEXEC keeps a program
    // started by exec from holding it on.
    UniqueFd fd(open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (fd.Get() < 0)
        return errno;
    while (flock(fd.Get(), LOCK_EX) != 0) {
        if (errno != EINTR)
            return errno;
    }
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
