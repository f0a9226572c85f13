// The document classes' paths: full paths, file names and titles, and paths shortened for menus.
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "afxfile.h"

namespace {

std::string CurrentFolder()
{
    std::string folder(256, '\0');
    // ERANGE means the buffer is too small, so it doubles from 256 to 512 and on; any other
    // failure yields the root.
    while (::getcwd(folder.data(), folder.size()) == nullptr) {
        if (errno != ERANGE)
            return "/";
        folder.resize(folder.size() * 2);
    }
    folder.resize(folder.find('\0'));
    return folder;
}

// Characters, not bytes: a menu shows each UTF-8 sequence as one.
int CharacterCount(const std::string& text)
{
    int count = 0;
    // Bytes of the form 10xxxxxx continue a character and are skipped, so a two-byte letter counts
    // once.
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

}  // namespace

// Works on the text alone: the file need not exist and links are not followed.
// "/home/ann/../bob//x/." becomes "/home/bob/x", and a ".." at the root is dropped. FALSE means a
// null or empty path.
BOOL AfxFullPath(CString& fullPath, LPCSTR path)
{
    if (path == nullptr || *path == '\0') {
        fullPath.Empty();
        return FALSE;
    }
    std::string given = path;
    if (given.front() != '/')
        given = CurrentFolder() + "/" + given;
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    // The last part has no slash after it; the end of the text stands in for one, and the next
    // start then passes the size and ends the loop.
    while (start <= given.size()) {
        std::string::size_type slash = given.find('/', start);
        if (slash == std::string::npos)
            slash = given.size();
        std::string part = given.substr(start, slash - start);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
        start = slash + 1;
    }
    std::string result;
    for (const std::string& part : parts)
        result += "/" + part;
    fullPath = result.empty() ? std::string("/") : result;
    return TRUE;
}

// A path ending in a slash has an empty name.
CString AfxGetFileName(LPCSTR path)
{
    std::string text = path != nullptr ? path : "";
    std::string::size_type slash = text.find_last_of('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

// File names here show their extensions, so the title is the name itself.
CString AfxGetFileTitle(LPCSTR path) { return AfxGetFileName(path); }

// Compares normalized texts, so two links to one file differ, and an empty path equals nothing,
// not even another empty one.
BOOL AfxComparePath(LPCSTR a, LPCSTR b)
{
    CString fullA;
    CString fullB;
    if (!AfxFullPath(fullA, a) || !AfxFullPath(fullB, b))
        return FALSE;
    return fullA == fullB ? TRUE : FALSE;
}

// Lengths are in characters. "/home/ann/docs/report.txt" has 25; for a limit of 22 the tail
// "/.../report.txt" takes 15, "/home" fits with 20 and "/home/ann" would need 24, so the result is
// "/home/.../report.txt". A name that is itself too long comes back whole or empty, as atLeastName
// says.
CString AfxAbbreviateName(LPCSTR path, int maxLength, BOOL atLeastName)
{
    const std::string full = path != nullptr ? path : "";
    if (CharacterCount(full) <= maxLength)
        return full;
    std::string::size_type slash = full.find_last_of('/');
    const std::string name = slash == std::string::npos ? full : full.substr(slash + 1);
    if (CharacterCount(name) > maxLength)
        return atLeastName ? name : std::string();
    const std::string tail = "/.../" + name;
    const int tailLength = CharacterCount(tail);
    if (slash == std::string::npos || tailLength > maxLength)
        return name;
    // The longest run of whole leading folders that still leaves room for the tail.
    std::string kept;
    // The search starts at 1 to pass the root slash.
    for (std::string::size_type end = full.find('/', 1); end != std::string::npos && end < slash;
         end = full.find('/', end + 1)) {
        std::string candidate = full.substr(0, end);
        if (CharacterCount(candidate) + tailLength > maxLength)
            break;
        kept = std::move(candidate);
    }
    return kept + tail;
}
