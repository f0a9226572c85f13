// A folder's entries as a file dialog lists them. Reading stays cheap for very large folders:
// the kind of an entry comes from the directory itself, and only entries whose kind it does
// not tell (and links, when they are followed) cost a stat.
#pragma once

#include <string>
#include <vector>

#include "commdlg/file_filter.h"

namespace commdlg {

struct FolderEntry {
    std::string name;
    bool isFolder{false};
};

// Folders first, then files, each group in NameLess order.
struct FolderListing {
    std::vector<FolderEntry> entries;
    std::size_t folderCount{0};
};

// Reads the folder `path` into `out`. A link to a folder counts as a folder when
// `followLinks`, as a file otherwise. Answers 0, or the errno of the failure (`out` is then
// left as it was).
int ReadFolder(const std::string& path, bool followLinks, FolderListing& out);

// The indices of the entries to show for `pattern`: every folder, then the files it matches.
// Hidden entries (names starting with '.') show only when the pattern asks for them or
// `showHidden` is set.
std::vector<std::size_t> VisibleEntries(const FolderListing& listing, const FilePattern& pattern, bool showHidden);

// Whether `path` names a folder (through links when `followLinks`).
bool IsFolder(const std::string& path, bool followLinks);
// Whether anything exists at `path`, a dangling link included.
bool Exists(const std::string& path);

}  // namespace commdlg
