// The file operations the store is built on: reading a whole file, the lock file, replacing
// the settings file so that no one ever sees it half written, and moving a bad file aside.
// Functions that can fail return 0 or an errno value.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace registry {

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : m_fd(fd) {}
    ~UniqueFd() { Reset(); }
    UniqueFd(UniqueFd&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int Get() const { return m_fd; }
    void Reset(int fd = -1);

private:
    int m_fd{-1};
};

// Tells one version of a file from another. The file is only ever replaced by a rename, and
// the store keeps the version it read open, so that inode cannot be reused by a later version.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;

    bool operator==(const FileIdentity&) const = default;
};

enum class ReadOutcome { Read, Missing, TooLarge, Failed };

// Reads all of `path`, unless it holds more than `mostBytes`: then nothing is read past that.
// `identity` is filled whenever the file exists; after Read `file` holds it open; after Failed
// `error` says why.
ReadOutcome ReadWholeFile(const std::string& path, std::size_t mostBytes, std::string& contents, UniqueFd& file,
                          FileIdentity& identity, int& error);

// Whether `path` is still the version `known` describes (no version: no file).
bool IsCurrentVersion(const std::string& path, const std::optional<FileIdentity>& known);

std::string DirectoryOf(const std::string& path);
// Creates `directory` and any missing parents with mode 0700.
int MakeDirectories(const std::string& directory);

// Takes the exclusive lock on `lockPath` (created with mode 0600) for this process; the lock
// lasts as long as `lock` stays open. While another holds it, waits at most `most` (then
// ETIMEDOUT): in calls of `pause(ms)`, each of at most `slice`, of which one that answers false
// gives up (ECANCELED); or, without a pause, until the lock is had or the time is up.
int LockExclusive(const std::string& lockPath, std::chrono::milliseconds most, std::chrono::milliseconds slice,
                  const std::function<bool(int ms)>& pause, UniqueFd& lock);

// Replaces `path` with `contents` (mode 0600) through a synced temporary file in the same
// folder and a rename, then syncs the folder. `written` is left open on the new file, which
// `identity` describes.
int ReplaceFile(const std::string& path, std::string_view contents, UniqueFd& written, FileIdentity& identity);
// Removes temporary files a writer that died before its rename left next to `path`. Only safe
// while holding the lock, when no other writer can be between its write and its rename.
void RemoveStaleTemporaries(const std::string& path);

// Renames `path` to "<path>.corrupt-YYYYMMDD-HHMMSS", adding "-<n>" so that no earlier file of
// that name is replaced; the new name goes to `keptAs`.
int MoveAside(const std::string& path, std::string& keptAs);

}  // namespace registry
