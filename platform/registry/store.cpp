#include "registry/store.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

#include "common/home_folder.h"
#include "registry/file_ops.h"
#include "registry/format.h"

namespace registry {

namespace {

constexpr const char* kLockSuffix = ".lock";
// A settings file is a few kilobytes; one far larger is taken for damaged rather than read for
// a long time, and no change may make one.
constexpr std::size_t kMostBytes = std::size_t{16} << 20;
constexpr const char* kTooLarge = "it is larger than 16 MB, the most the settings may take";
// Another program holds the lock for a few milliseconds while it writes; one that keeps it far
// longer is stuck, and a program must not hang on it (at its exit, above all).
constexpr std::chrono::milliseconds kLockWait{2000};
constexpr std::chrono::milliseconds kLockWaitSlice{10};  // the most each call of the wait handler waits
constexpr const char* kLockHeld = "another program is holding its lock";

LSTATUS StatusFromErrno(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return ERROR_ACCESS_DENIED;
    default:
        return ERROR_REGISTRY_IO_FAILED;
    }
}

const std::string& EmptyExport()
{
    static const std::string text = SerializeExport(Tree{});
    return text;
}

// The settings as one version of the file holds them.
struct Snapshot {
    Tree tree;
    std::optional<FileIdentity> identity;  // none when there is no file
    UniqueFd file;                         // keeps the identity's inode from being reused
    std::string text;                      // the file's contents, to tell whether a change altered anything
    bool unusable{false};                  // a bad file that could not be moved aside
};

// The lock a change holds from reading the file to writing it.
struct OpenChange {
    std::string path;
    UniqueFd lock;
    bool altered{false};  // some call changed the cached tree
};

class Store {
public:
    static Store& Instance()
    {
        static Store store;
        return store;
    }

    LSTATUS Read(const std::function<LSTATUS(const Tree&)>& read)
    {
        LSTATUS status;
        std::vector<SettingsReport> reports;
        {
            std::lock_guard guard(m_mutex);
            // Within a change the file is locked, and what it holds is the cache already.
            if (!m_change)
                Refresh(CurrentPath());
            status = read(m_cache.tree);
            TakeReports(reports);
        }
        Deliver(reports);
        return status;
    }

    LSTATUS Change(const std::function<LSTATUS(Tree&)>& change)
    {
        return Transact([&] {
            LSTATUS status = change(m_cache.tree);
            if (status == ERROR_SUCCESS)
                m_change->altered = true;
            return status;
        });
    }

    LSTATUS Transact(const std::function<LSTATUS()>& work)
    {
        LSTATUS status;
        std::vector<SettingsReport> reports;
        {
            std::lock_guard guard(m_mutex);
            if (m_change) {
                status = work();
            } else {
                status = Begin();
                if (status == ERROR_SUCCESS)
                    status = Finish(work());
            }
            TakeReports(reports);
        }
        Deliver(reports);
        return status;
    }

    std::string Path()
    {
        std::lock_guard guard(m_mutex);
        return m_overridePath.empty() ? winreg_internal::DefaultRegistryPath() : m_overridePath;
    }

    void SetPath(const std::string& path)
    {
        std::lock_guard guard(m_mutex);
        m_overridePath = path;
        Forget();
    }

    void SetReportHandler(std::function<void(const SettingsReport&)> handler)
    {
        std::lock_guard guard(m_handlerMutex);
        m_handler = std::move(handler);
    }

    void SetLockWaitHandler(std::function<bool(int)> handler)
    {
        std::lock_guard guard(m_handlerMutex);
        m_lockWaitHandler = std::move(handler);
    }

private:
    // The environment may point elsewhere by now; the settings read from another file are void.
    std::string CurrentPath()
    {
        std::string path = m_overridePath.empty() ? winreg_internal::DefaultRegistryPath() : m_overridePath;
        if (path != m_cachePath) {
            Forget();
            m_cachePath = path;
        }
        return path;
    }

    void Forget()
    {
        m_cacheValid = false;
        m_cache = Snapshot{};
        m_cachePath.clear();
        m_reportedUnusable.reset();
        m_reportedRefusal.reset();
        m_lockWaitFailed = false;
    }

    void Install(Snapshot&& snapshot)
    {
        m_cache = std::move(snapshot);
        m_cacheValid = true;
    }

    bool CacheIsCurrent(const std::string& path) const
    {
        return m_cacheValid && IsCurrentVersion(path, m_cache.identity);
    }

    void Refresh(const std::string& path)
    {
        if (path.empty()) {
            if (!m_cacheValid)
                Install(Snapshot{});
            return;
        }
        if (CacheIsCurrent(path))
            return;
        Snapshot snapshot;
        FileIdentity identity;
        std::string problem;
        if (!TryLoad(path, snapshot, identity, problem)) {
            // Only under the lock is the bad file sure not to be replaced by another program's
            // good one just before it is moved aside.
            UniqueFd lock;
            int error = TakeLock(path, lock);
            if (error == 0) {
                LoadUnderLock(path, snapshot);
            } else {
                snapshot = Snapshot{};
                snapshot.identity = identity;
                snapshot.unusable = true;
                ReportUnusable(path, identity, problem, LockFailure(error));
            }
        }
        Install(std::move(snapshot));
    }

    // Takes the lock, waiting a while for another program to let it go: not from within that
    // wait, nor after one that came to nothing, until the lock has been had again.
    int TakeLock(const std::string& path, UniqueFd& lock)
    {
        bool mayWait = !m_waitingForLock && !m_lockWaitFailed;
        std::function<bool(int)> pause;
        {
            std::lock_guard guard(m_handlerMutex);
            pause = m_lockWaitHandler;
        }
        if (mayWait)
            m_waitingForLock = true;
        int error = LockExclusive(path + kLockSuffix, mayWait ? kLockWait : std::chrono::milliseconds(0), kLockWaitSlice,
                                  pause, lock);
        if (mayWait)
            m_waitingForLock = false;
        if (error == 0)
            m_lockWaitFailed = false;
        else if (error == ETIMEDOUT || error == ECANCELED)
            m_lockWaitFailed = true;
        return error;
    }

    static std::string LockFailure(int error)
    {
        if (error == ETIMEDOUT || error == ECANCELED)
            return kLockHeld;
        return std::string("its lock file cannot be locked: ") + std::strerror(error);
    }

    // Takes the lock and brings the cache up to the file's contents, parsing it only when
    // another program changed it since.
    LSTATUS Begin()
    {
        std::string path = CurrentPath();
        if (path.empty())
            return Refuse(path, "there is no home folder to keep them in", ERROR_REGISTRY_IO_FAILED);
        if (int error = MakeDirectories(DirectoryOf(path)))
            return Refuse(path, std::string("its folder cannot be made: ") + std::strerror(error),
                          StatusFromErrno(error));
        UniqueFd lock;
        if (int error = TakeLock(path, lock))
            return Refuse(path, LockFailure(error), StatusFromErrno(error));
        RemoveStaleTemporaries(path);
        // A bad file that stayed in place is tried again: it may be movable by now.
        if (!CacheIsCurrent(path) || m_cache.unusable) {
            Snapshot snapshot;
            LSTATUS status = LoadUnderLock(path, snapshot);
            Install(std::move(snapshot));
            if (status != ERROR_SUCCESS)
                return status;
        }
        m_change = OpenChange{path, std::move(lock)};
        return ERROR_SUCCESS;
    }

    // Writes what the change altered, if `status` says it succeeded, and releases the lock.
    LSTATUS Finish(LSTATUS status)
    {
        OpenChange change = std::move(*m_change);
        m_change.reset();
        if (status != ERROR_SUCCESS) {
            // What was changed before the failure must not outlive it.
            if (change.altered)
                m_cacheValid = false;
            return status;
        }
        std::string text = SerializeExport(m_cache.tree);
        if (text == (m_cache.identity ? m_cache.text : EmptyExport()))
            return ERROR_SUCCESS;
        if (text.size() > kMostBytes) {
            m_cacheValid = false;
            return Refuse(change.path, "they would take more than 16 MB", ERROR_CANTWRITE);
        }
        UniqueFd written;
        FileIdentity identity;
        if (int error = ReplaceFile(change.path, text, written, identity)) {
            m_cacheValid = false;
            return Refuse(change.path, std::string("it cannot be written: ") + std::strerror(error),
                          StatusFromErrno(error));
        }
        m_cache.identity = identity;
        m_cache.file = std::move(written);
        m_cache.text = std::move(text);
        m_cache.tree.SetWriteTimeNs(identity.modifiedNs);
        m_reportedRefusal.reset();
        return ERROR_SUCCESS;
    }

    // False when the file exists but cannot be read or parsed; `identity` and `problem` say
    // which file and what is wrong with it.
    static bool TryLoad(const std::string& path, Snapshot& snapshot, FileIdentity& identity, std::string& problem)
    {
        std::string contents;
        UniqueFd file;
        int error = 0;
        switch (ReadWholeFile(path, kMostBytes, contents, file, identity, error)) {
        case ReadOutcome::Missing:
            snapshot = Snapshot{};
            return true;
        case ReadOutcome::TooLarge:
            problem = kTooLarge;
            return false;
        case ReadOutcome::Failed:
            problem = std::string("it cannot be read: ") + std::strerror(error);
            return false;
        case ReadOutcome::Read:
            break;
        }
        Tree tree;
        if (std::optional<ParseError> parseError = ParseExport(contents, tree)) {
            problem = "line " + std::to_string(parseError->line) + ": " + parseError->reason;
            return false;
        }
        tree.SetWriteTimeNs(identity.modifiedNs);
        snapshot.tree = std::move(tree);
        snapshot.identity = identity;
        snapshot.file = std::move(file);
        snapshot.text = std::move(contents);
        return true;
    }

    // Loads the file while holding the lock; a bad file is moved aside and the settings start
    // empty. ERROR_BADDB when a bad file cannot be moved, as it must not be written over.
    LSTATUS LoadUnderLock(const std::string& path, Snapshot& snapshot)
    {
        FileIdentity identity;
        std::string problem;
        if (TryLoad(path, snapshot, identity, problem))
            return ERROR_SUCCESS;
        snapshot = Snapshot{};
        std::string keptAs;
        int error = MoveAside(path, keptAs);
        if (error == 0) {
            std::fprintf(stderr,
                         "winsys: the settings file %s could not be used (%s); it was kept as %s and the "
                         "settings start empty\n",
                         path.c_str(), problem.c_str(), keptAs.c_str());
            m_pendingReports.push_back({SettingsReport::Kind::KeptAside, path, keptAs, problem});
            return ERROR_SUCCESS;
        }
        if (error == ENOENT)
            return ERROR_SUCCESS;
        snapshot.identity = identity;
        snapshot.unusable = true;
        ReportUnusable(path, identity, problem, std::strerror(error));
        return ERROR_BADDB;
    }

    void ReportUnusable(const std::string& path, const FileIdentity& identity, const std::string& problem,
                        const std::string& whyNotMoved)
    {
        if (m_reportedUnusable == identity)
            return;
        m_reportedUnusable = identity;
        std::fprintf(stderr,
                     "winsys: the settings file %s could not be used (%s) nor moved aside (%s); the settings "
                     "are empty and changes are refused until it is moved or removed\n",
                     path.c_str(), problem.c_str(), whyNotMoved.c_str());
        m_pendingReports.push_back({SettingsReport::Kind::NotMovable, path, {}, problem});
    }

    // A change that could not be saved is told once for each reason; a bad file that stays in
    // place has been told already, with the word that changes are refused.
    LSTATUS Refuse(const std::string& path, const std::string& reason, LSTATUS status)
    {
        if (m_reportedRefusal == reason || (m_cacheValid && m_cache.unusable))
            return status;
        m_reportedRefusal = reason;
        std::fprintf(stderr, "winsys: the settings could not be saved to %s (%s); the change was not made\n",
                     path.empty() ? "their file" : path.c_str(), reason.c_str());
        m_pendingReports.push_back({SettingsReport::Kind::ChangeRefused, path, {}, reason});
        return status;
    }

    // Reports wait for the end of a change, so that no handler runs while the file is locked.
    void TakeReports(std::vector<SettingsReport>& reports)
    {
        if (!m_change)
            reports.swap(m_pendingReports);
    }

    void Deliver(const std::vector<SettingsReport>& reports)
    {
        if (reports.empty())
            return;
        std::function<void(const SettingsReport&)> handler;
        {
            std::lock_guard guard(m_handlerMutex);
            handler = m_handler;
        }
        if (!handler)
            return;
        for (const SettingsReport& report : reports)
            handler(report);
    }

    // Recursive, as the calls a transaction makes come back to the store on the same thread.
    std::recursive_mutex m_mutex;
    std::string m_overridePath;
    std::string m_cachePath;
    bool m_cacheValid{false};
    Snapshot m_cache;
    std::optional<OpenChange> m_change;                  // while a change holds the lock
    std::optional<FileIdentity> m_reportedUnusable;      // a bad file that could not be moved aside
    std::optional<std::string> m_reportedRefusal;        // why the last change could not be saved
    std::vector<SettingsReport> m_pendingReports;        // delivered once the store's lock is released
    bool m_waitingForLock{false};                        // while a change waits for the lock
    bool m_lockWaitFailed{false};                        // the last wait ended without the lock

    std::mutex m_handlerMutex;
    std::function<void(const SettingsReport&)> m_handler;
    std::function<bool(int)> m_lockWaitHandler;
};

}  // namespace

LSTATUS ReadSettings(const std::function<LSTATUS(const Tree&)>& read)
{
    return Store::Instance().Read(read);
}

LSTATUS ChangeSettings(const std::function<LSTATUS(Tree&)>& change)
{
    return Store::Instance().Change(change);
}

void SetReportHandler(std::function<void(const SettingsReport&)> handler)
{
    Store::Instance().SetReportHandler(std::move(handler));
}

void SetLockWaitHandler(std::function<bool(int ms)> handler)
{
    Store::Instance().SetLockWaitHandler(std::move(handler));
}

LSTATUS Transact(const std::function<LSTATUS()>& work)
{
    return Store::Instance().Transact(work);
}

}  // namespace registry

namespace winreg_internal {

std::string DefaultRegistryPath()
{
    std::optional<std::string> configHome = common::UserFolder("XDG_CONFIG_HOME", ".config");
    return configHome ? *configHome + "/winsys/registry.reg" : std::string();
}

std::string RegistryPath()
{
    return registry::Store::Instance().Path();
}

void SetRegistryPath(const std::string& path)
{
    registry::Store::Instance().SetPath(path);
}

}  // namespace winreg_internal
