/*
 * Reads a directory into a sorted listing and picks which of its entries to show. ReadFolder
 * classifies each name through EntryIsFolder, sorts, and fills the caller's listing only when the
 * whole read succeeded. VisibleEntries then answers indices into that listing, so they hold only
 * until it is read again. IsFolder and Exists ask about a single path and need no listing.
 */
#include "commdlg/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace commdlg {

namespace {

// Closes the directory on every way out of ReadFolder; copying is disabled because two owners
// would close it twice.
class DirHandle {
public:
    explicit DirHandle(const std::string& path) : m_dir{opendir(path.c_str())} {}
    ~DirHandle()
    {
        if (m_dir != nullptr)
            closedir(m_dir);
    }
    DirHandle(const DirHandle&) = delete;
    DirHandle& operator=(const DirHandle&) = delete;
    DIR* Get() const { return m_dir; }

private:
    DIR* m_dir{nullptr};
};

bool StatIsFolder(int dirFd, const char* name, bool followLinks)
{
    struct stat st {};
    if (fstatat(dirFd, name, &st, followLinks ? 0 : AT_SYMLINK_NOFOLLOW) != 0)
        return false;  // a dangling link, or gone since it was read: listed as a file
    return S_ISDIR(st.st_mode);
}

bool EntryIsFolder(int dirFd, const dirent& entry, bool followLinks)
{
    switch (entry.d_type) {
    case DT_DIR:
        return true;
    case DT_LNK:
        return followLinks && StatIsFolder(dirFd, entry.d_name, true);
    case DT_UNKNOWN:
        return StatIsFolder(dirFd, entry.d_name, followLinks);
    default:
        return false;
    }
}

}  // namespace

int ReadFolder(const std::string& path, bool followLinks, FolderListing& out)
{
    DirHandle dir{path};
    if (dir.Get() == nullptr)
        return errno;
    // This descriptor belongs to the DIR and closes with it; names are looked up relative to it,
    // so no full path is built per entry.
    int fd = dirfd(dir.Get());
    std::vector<FolderEntry> read;
    // readdir returns null both at the end and on failure, and only errno tells them apart.
    errno = 0;
    while (const dirent* entry = readdir(dir.Get())) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        read.push_back(FolderEntry{name, EntryIsFolder(fd, *entry, followLinks)});
        // A failed stat, as on a dangling link, leaves errno set; without this reset the end of
        // the folder would read as an error.
        errno = 0;
    }
    if (errno != 0)
        return errno;

    // Each name is folded once, so that the sort compares plain bytes: in NameLess order,
    // and several times faster than folding inside every comparison.
    std::vector<std::string> keys;
    keys.reserve(read.size());
    for (const FolderEntry& e : read)
        keys.push_back(FoldedKey(e.name));
    std::vector<std::uint32_t> order(read.size());
    for (std::uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        if (read[a].isFolder != read[b].isFolder)
            return read[a].isFolder;
        if (int c = keys[a].compare(keys[b]); c != 0)
            return c < 0;
        // Names with equal keys fall back to their raw bytes, so the order does not depend on how
        // the directory returned them.
        return read[a].name < read[b].name;
    });
    FolderListing listing;
    listing.entries.reserve(read.size());
    for (std::uint32_t i : order) {
        listing.folderCount += read[i].isFolder ? 1 : 0;
        listing.entries.push_back(std::move(read[i]));
    }
    out = std::move(listing);
    return 0;
}

std::vector<std::size_t> VisibleEntries(const FolderListing& listing, const FilePattern& pattern, bool showHidden)
{
    std::vector<std::size_t> shown;
    shown.reserve(listing.entries.size());
    bool hiddenFolders = showHidden || pattern.ShowsHidden();
    for (std::size_t i = 0; i < listing.entries.size(); ++i) {
        const FolderEntry& e = listing.entries[i];
        bool hidden = e.name.front() == '.';
        // Folders are tested for hiding only, not against the pattern's names; for files, Matches
        // decides both.
        if (e.isFolder ? (!hidden || hiddenFolders) : pattern.Matches(e.name, showHidden))
            shown.push_back(i);
    }
    return shown;
}

bool IsFolder(const std::string& path, bool followLinks)
{
    struct stat st {};
    int r = followLinks ? stat(path.c_str(), &st) : lstat(path.c_str(), &st);
    return r == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

}  // namespace commdlg
