// What the details view says of an entry: its size, its type and when it was last changed.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace commdlg {

struct EntryDetails {
    std::string size;      // files only: whole kilobytes, rounded up ("0 KB", "1 KB", "1,234 KB")
    std::string type;      // "File Folder", "TXT File" from the extension, or "File"
    std::string modified;  // local time, "2026-12-25 16:09"; empty when it cannot be read
};

std::string SizeText(std::uint64_t bytes);
std::string TypeText(std::string_view name, bool isFolder);
std::string DateText(std::time_t when);

// The details of a folder's entries. The folder is opened once, so that each entry costs one
// lookup in it rather than a walk down the whole path.
class FolderDetails {
public:
    explicit FolderDetails(const std::string& path);
    ~FolderDetails();
    FolderDetails(const FolderDetails&) = delete;
    FolderDetails& operator=(const FolderDetails&) = delete;

    // Read through links when `followLinks`. An entry that cannot be read has its type only.
    EntryDetails Of(const std::string& name, bool isFolder, bool followLinks) const;

private:
    int m_fd{-1};
};

}  // namespace commdlg
