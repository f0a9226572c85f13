/*
 * Works on path text without asking whether anything exists; only CurrentDirectory makes a system
 * call. ResolvePath joins a relative path to its base and, like CurrentDirectory, passes the
 * result through NormalizePath, which gives the form NameOf and FolderOf expect. Those two return
 * views into their argument, so the caller's string must outlive the result.
 */
#include "commdlg/file_path.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

namespace commdlg {

// Splits at each '/' and keeps the parts as a stack that ".." pops: "/a/../../b" drops a, ignores
// the second ".." on the empty stack and gives "/b".
std::string NormalizePath(std::string_view absolute)
{
    std::vector<std::string_view> parts;
    std::size_t pos = 0;
    while (pos <= absolute.size()) {
        std::size_t end = absolute.find('/', pos);
        if (end == std::string_view::npos)
            end = absolute.size();
        std::string_view part = absolute.substr(pos, end - pos);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        pos = end + 1;
    }
    if (parts.empty())
        return "/";
    std::string out;
    for (std::string_view part : parts) {
        out += '/';
        out += part;
    }
    return out;
}

std::string ResolvePath(std::string_view base, std::string_view path)
{
    if (!path.empty() && path.front() == '/')
        return NormalizePath(path);
    std::string joined{base};
    joined += '/';
    joined += path;
    return NormalizePath(joined);
}

std::string_view NameOf(std::string_view path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view FolderOf(std::string_view path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return {};
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

std::size_t ExtensionStart(std::string_view name)
{
    std::size_t dot = name.rfind('.');
    // "a.tar.gz" gives 6, the start of "gz"; "name." gives 5, its length, so an empty extension
    // differs from npos.
    if (dot == std::string_view::npos || dot == 0)
        return std::string_view::npos;
    return dot + 1;
}

bool HasWildcards(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

std::string CurrentDirectory()
{
    std::vector<char> buffer(4096);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        // Only ERANGE, a buffer too small, is worth a retry; doubling ends once a 2 MiB buffer has
        // failed too.
        if (errno != ERANGE || buffer.size() > (1u << 20))
            return "/";
        buffer.resize(buffer.size() * 2);
    }
    return NormalizePath(buffer.data());
}

std::string Trimmed(std::string_view text)
{
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

}  // namespace commdlg
