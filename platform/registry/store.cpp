#include "registry/store.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

#include "registry/file_ops.h"
#include "registry/format.h"

namespace registry {

namespace {

constexpr const char* kLockSuffix = ".lock";

std::string HomeDirectory()
{
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

std::string WithoutTrailingSlashes(std::string path)
{
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    return path;
}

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

// The settings as one version of the file holds them.
struct Snapshot {
    Tree tree;
    std::optional<FileIdentity> identity;  // none when there is no file
    UniqueFd file;                         // keeps the identity's inode from being reused
    std::string text;                      // as read, to tell whether a change altered anything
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
        std::vector<std::string> reports;
        {
            std::lock_guard guard(m_mutex);
            Refresh(CurrentPath());
            status = read(m_cache.tree);
            reports.swap(m_pendingReports);
        }
        Deliver(reports);
        return status;
    }

    LSTATUS Change(const std::function<LSTATUS(Tree&)>& change)
    {
        LSTATUS status;
        std::vector<std::string> reports;
        {
            std::lock_guard guard(m_mutex);
            status = ChangeLocked(change);
            reports.swap(m_pendingReports);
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

    void SetCorruptionHandler(std::function<void(const std::string&)> handler)
    {
        std::lock_guard guard(m_handlerMutex);
        m_handler = std::move(handler);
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
    }

    void Install(Snapshot&& snapshot)
    {
        snapshot.text.clear();
        m_cache = std::move(snapshot);
        m_cacheValid = true;
    }

    void Refresh(const std::string& path)
    {
        if (path.empty()) {
            if (!m_cacheValid)
                Install(Snapshot{});
            return;
        }
        if (m_cacheValid && IsCurrentVersion(path, m_cache.identity))
            return;
        Snapshot snapshot;
        FileIdentity identity;
        std::string problem;
        if (!TryLoad(path, snapshot, identity, problem)) {
            // Only under the lock is the bad file sure not to be replaced by another program's
            // good one just before it is moved aside.
            UniqueFd lock;
            int error = LockExclusive(path + kLockSuffix, lock);
            if (error == 0) {
                LoadUnderLock(path, snapshot);
            } else {
                snapshot = Snapshot{};
                snapshot.identity = identity;
                ReportUnusable(path, identity, problem, std::strerror(error));
            }
        }
        Install(std::move(snapshot));
    }

    LSTATUS ChangeLocked(const std::function<LSTATUS(Tree&)>& change)
    {
        std::string path = CurrentPath();
        if (path.empty())
            return ERROR_REGISTRY_IO_FAILED;
        if (int error = MakeDirectories(DirectoryOf(path)))
            return StatusFromErrno(error);
        UniqueFd lock;
        if (int error = LockExclusive(path + kLockSuffix, lock))
            return StatusFromErrno(error);
        RemoveStaleTemporaries(path);

        Snapshot snapshot;
        LSTATUS status = LoadUnderLock(path, snapshot);
        if (status == ERROR_SUCCESS)
            status = change(snapshot.tree);
        if (status != ERROR_SUCCESS) {
            Install(std::move(snapshot));
            return status;
        }
        std::string text = SerializeExport(snapshot.tree);
        if (text != (snapshot.identity ? snapshot.text : SerializeExport(Tree{}))) {
            UniqueFd written;
            FileIdentity identity;
            if (int error = ReplaceFile(path, text, written, identity)) {
                m_cacheValid = false;
                return StatusFromErrno(error);
            }
            snapshot.identity = identity;
            snapshot.file = std::move(written);
            snapshot.tree.SetWriteTimeNs(identity.modifiedNs);
        }
        Install(std::move(snapshot));
        return ERROR_SUCCESS;
    }

    // False when the file exists but cannot be read or parsed; `identity` and `problem` say
    // which file and what is wrong with it.
    static bool TryLoad(const std::string& path, Snapshot& snapshot, FileIdentity& identity, std::string& problem)
    {
        std::string contents;
        UniqueFd file;
        int error = 0;
        switch (ReadWholeFile(path, contents, file, identity, error)) {
        case ReadOutcome::Missing:
            snapshot = Snapshot{};
            return true;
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
            m_pendingReports.push_back(keptAs);
            return ERROR_SUCCESS;
        }
        if (error == ENOENT)
            return ERROR_SUCCESS;
        snapshot.identity = identity;
        ReportUnusable(path, identity, problem, std::strerror(error));
        return ERROR_BADDB;
    }

    void ReportUnusable(const std::string& path, const FileIdentity& identity, const std::string& problem,
                        const char* whyNotMoved)
    {
        if (m_reportedUnusable == identity)
            return;
        m_reportedUnusable = identity;
        std::fprintf(stderr,
                     "winsys: the settings file %s could not be used (%s) nor moved aside (%s); the settings "
                     "are empty and changes are refused until it is moved or removed\n",
                     path.c_str(), problem.c_str(), whyNotMoved);
        m_pendingReports.push_back(path);
    }

    void Deliver(const std::vector<std::string>& reports)
    {
        if (reports.empty())
            return;
        std::function<void(const std::string&)> handler;
        {
            std::lock_guard guard(m_handlerMutex);
            handler = m_handler;
        }
        if (!handler)
            return;
        for (const std::string& keptAs : reports)
            handler(keptAs);
    }

    std::mutex m_mutex;
    std::string m_overridePath;
    std::string m_cachePath;
    bool m_cacheValid{false};
    Snapshot m_cache;
    std::optional<FileIdentity> m_reportedUnusable;  // a bad file that could not be moved aside
    std::vector<std::string> m_pendingReports;       // delivered once the store's lock is released

    std::mutex m_handlerMutex;
    std::function<void(const std::string&)> m_handler;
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

void SetCorruptionHandler(std::function<void(const std::string& keptAs)> handler)
{
    Store::Instance().SetCorruptionHandler(std::move(handler));
}

}  // namespace registry

namespace winreg_internal {

std::string DefaultRegistryPath()
{
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    if (configHome != nullptr && configHome[0] == '/') {
        base = registry::WithoutTrailingSlashes(configHome);
    } else {
        std::string home = registry::HomeDirectory();
        if (home.empty())
            return {};
        base = registry::WithoutTrailingSlashes(home) + "/.config";
    }
    return base + "/winsys/registry.reg";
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
