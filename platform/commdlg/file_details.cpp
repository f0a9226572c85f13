/*
 * Builds the texts of the details view from a name and from what the file system says of it.
 * FolderDetails holds a descriptor of the folder for its lifetime, and Of looks each entry up
 * relative to it, then hands the results to the three text functions.
 */
#include "commdlg/file_details.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "commdlg/file_path.h"

namespace commdlg {

std::string SizeText(std::uint64_t bytes)
{
    // Rounds up without adding 1023 first, which could overflow: 1025 bytes give 1 + 1, so "2 KB".
    std::string digits = std::to_string(bytes / 1024 + (bytes % 1024 != 0 ? 1 : 0));
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped + " KB";
}

std::string TypeText(std::string_view name, bool isFolder)
{
    if (isFolder)
        return "File Folder";
    std::size_t ext = ExtensionStart(name);
    // An extension that starts at the end of the name is empty, and would otherwise give " File".
    if (ext == std::string_view::npos || ext == name.size())
        return "File";
    std::string type;
    for (char c : name.substr(ext))
        type += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    return type + " File";
}

std::string DateText(std::time_t when)
{
    std::tm local{};
    char text[32];
    if (localtime_r(&when, &local) == nullptr || std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local) == 0)
        return {};
    return text;
}

FolderDetails::FolderDetails(const std::string& path) : m_fd{open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)} {}

FolderDetails::~FolderDetails()
{
    if (m_fd >= 0)
        close(m_fd);
}

EntryDetails FolderDetails::Of(const std::string& name, bool isFolder, bool followLinks) const
{
    EntryDetails details;
    details.type = TypeText(name, isFolder);
    struct stat st {};
    // A folder that could not be opened leaves m_fd at -1; its entries then keep the type, which
    // needs only the name.
    if (m_fd < 0 || fstatat(m_fd, name.c_str(), &st, followLinks ? 0 : AT_SYMLINK_NOFOLLOW) != 0)
        return details;
    if (!isFolder)
        details.size = SizeText(static_cast<std::uint64_t>(st.st_size));
    details.modified = DateText(st.st_mtime);
    return details;
}

}  // namespace commdlg
