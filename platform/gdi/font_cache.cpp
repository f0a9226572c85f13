/*
 * Keeps the answers to font match requests in a small text file, so that a later run can reuse
 * them while nothing they depend on has changed. Find and Remember both begin with Load, which
 * reads the file once and accepts it whole or not at all. The file holds a format line, the
 * fontconfig context, stamps of the files and folders consulted, and then the answers; Parse
 * insists on that order. An answer is checked against its own font file again before it is handed
 * out. New answers stay in memory until Save replaces the file in one step.
 */
#include "gdi/font_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string_view>

#include "common/home_folder.h"
#include "common/utf8.h"

namespace gdi {

namespace {

// Parse compares the whole line, so changing it makes existing files be ignored; a change of
// layout needs a new one.
constexpr std::string_view kFirstLine = "winsys font matches 1";
// A program asks for a handful of faces and fontconfig reads about a hundred files and folders:
// a file far beyond these is not one this wrote, and is not read.
constexpr std::size_t kMostBytes = std::size_t{256} << 10;
constexpr std::size_t kMostStamps = 4096;
// Applied both when remembering and when parsing, so Save never writes more answers than Parse
// accepts.
constexpr std::size_t kMostEntries = 256;

// What fontconfig reads of the environment: where its configuration, the user's fonts and its
// caches are, and the languages it prefers faces for.
constexpr const char* kEnvironment[] = {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT",
                                        "HOME",            "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                        "XDG_CACHE_HOME",  "FC_LANG",         "LC_ALL",
                                        "LC_CTYPE",        "LANG"};

// Bytes that would end a field or a line, and the escape itself, as %XX.
std::string Escape(std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string escaped;
    for (unsigned char c : text) {
        // The space is included because it separates fields: "a b" is written as "a%20b". Bytes
        // above 0x7f pass unchanged, which leaves UTF-8 names readable.
        if (c <= 0x20 || c == 0x7f || c == '%') {
            escaped += '%';
            escaped += kHex[c >> 4];
            escaped += kHex[c & 0xf];
        } else {
            escaped += static_cast<char>(c);
        }
    }
    return escaped;
}

bool Unescape(std::string_view field, std::string& text)
{
    text.clear();
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '%') {
            text += field[i];
            continue;
        }
        unsigned value = 0;
        // Both hex digits must be present: "%41" passes, "%4" at the end of a field does not.
        if (i + 3 > field.size())
            return false;
        auto [end, error] = std::from_chars(field.data() + i + 1, field.data() + i + 3, value, 16);
        // from_chars stops quietly at a character that is no digit, so the end position is what
        // catches "%4g".
        if (error != std::errc() || end != field.data() + i + 3)
            return false;
        text += static_cast<char>(value);
        i += 2;
    }
    return true;
}

// fontconfig's version and what it reads of the environment.
std::string CurrentContext()
{
    std::string context = "fontconfig-" + std::to_string(FcGetVersion());
    for (const char* name : kEnvironment) {
        context += ' ';
        context += name;
        // An unset variable is written without '=', which keeps it distinct from one set to
        // nothing.
        if (const char* value = std::getenv(name)) {
            context += '=';
            context += value;
        }
    }
    return context;
}

// Takes over the list and frees it. The paths are copied into the set first, which also drops
// duplicates.
void AddAll(FcStrList* list, std::set<std::string>& paths)
{
    if (list == nullptr)
        return;
    while (FcChar8* path = FcStrListNext(list))
        paths.insert(reinterpret_cast<const char*>(path));
    FcStrListDone(list);
}

// Everything `config`'s answers depend on. Besides what fontconfig read, the folders of its
// configuration files (where a new one can be put) and the places its stock configuration
// looks for the user's own, which may not exist yet.
std::vector<std::pair<std::string, std::string>> StampsOf(FcConfig* config)
{
    std::set<std::string> paths;
    AddAll(FcConfigGetConfigFiles(config), paths);
    // Collected apart from `paths`: adding to the set while walking it could visit the new folders
    // too and climb to their parents. "/etc/fonts/fonts.conf" contributes "/etc/fonts".
    std::set<std::string> folders;
    for (const std::string& path : paths)
        if (std::size_t slash = path.rfind('/'); slash != std::string::npos && slash > 0)
            folders.insert(path.substr(0, slash));
    paths.insert(folders.begin(), folders.end());
    AddAll(FcConfigGetConfigDirs(config), paths);
    AddAll(FcConfigGetFontDirs(config), paths);
    if (std::optional<std::string> configHome = common::UserFolder("XDG_CONFIG_HOME", ".config"))
        paths.insert(*configHome + "/fontconfig");
    if (std::string home = common::HomeFolder(); !home.empty()) {
        for (const char* legacy : {"/.fonts.conf", "/.fonts.conf.d", "/.fonts"})
            paths.insert(home + legacy);
    }
    // A path that does not exist is stamped "-", so its later appearance counts as a change.
    std::vector<std::pair<std::string, std::string>> stamps;
    for (const std::string& path : paths)
        stamps.emplace_back(path, FileState(path));
    return stamps;
}

// Empty fields are kept, so two spaces in a row change the field count, which Parse checks. The
// views point into `line` and last only as long as its text.
std::vector<std::string_view> Fields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        std::size_t end = line.find(' ', start);
        fields.push_back(line.substr(start, end - start));
        if (end == std::string_view::npos)
            return fields;
        start = end + 1;
    }
}

// The whole field must be a number that is not negative; "12x" and "-1" both fail.
bool ReadIndex(std::string_view field, int& index)
{
    auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), index);
    return error == std::errc() && end == field.data() + field.size() && index >= 0;
}

// The whole file, unless it is missing, not a regular file or larger than any this writes.
bool ReadSmallFile(const std::string& path, std::string& text)
{
    // O_NOFOLLOW makes the open fail if the file itself is a symbolic link.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    struct stat status {};
    // Checking the open descriptor rather than the path makes sure the file examined is the one
    // read.
    bool ok = fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
              static_cast<std::size_t>(status.st_size) <= kMostBytes;
    if (ok) {
        text.resize(static_cast<std::size_t>(status.st_size));
        std::size_t done = 0;
        while (ok && done < text.size()) {
            ssize_t got = read(fd, text.data() + done, text.size() - done);
            if (got < 0 && errno == EINTR)
                continue;
            // Reaching the end before the expected size means the file shrank meanwhile, and
            // counts as failure.
            ok = got > 0;
            done += ok ? static_cast<std::size_t>(got) : 0;
        }
    }
    close(fd);
    return ok;
}

// Makes `folder`, and the folders above it that are missing, for the user alone.
bool MakeFolders(const std::string& folder)
{
    if (mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST)
        return true;
    // No call that could change errno may come between the mkdir above and the test below.
    std::size_t slash = folder.rfind('/');
    if (errno != ENOENT || slash == std::string::npos || slash == 0 || !MakeFolders(folder.substr(0, slash)))
        return false;
    // Another process may have made the folder in the meantime, which is just as good.
    return mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

// A write may take only part of the text, so the rest is offered again. Zero bytes written counts
// as failure, which prevents an endless loop.
bool WriteAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        ssize_t written = write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Whether `index` names a face `file` holds: one of a collection's fonts, or the only one of any
// other file. FreeType takes the upper half for a named instance, and checks that itself.
bool HoldsFace(const MappedFontFile& file, int index)
{
    // The low 16 bits are the face number: 0x10002 asks for face 2.
    unsigned face = static_cast<unsigned>(index) & 0xFFFF;
    std::string_view bytes(reinterpret_cast<const char*>(file.Data()), file.Size());
    if (!bytes.starts_with("ttcf"))
        return face == 0;
    if (bytes.size() < 12)
        return false;
    // The number of fonts is a big-endian 32-bit value at offset 8 of the collection header; a
    // count of 4 allows faces 0 to 3.
    const unsigned char* count = file.Data() + 8;
    std::uint32_t faces = 0;
    for (int i = 0; i < 4; ++i)
        faces = faces << 8 | count[i];
    return face < faces;
}

// The answer, when its file is still the one it was given for, and a font file holding the face.
bool StillStands(const FaceMatch& match, const std::string& state)
{
    const std::string& file = match.file;
    // The state must describe a regular file, which is what a leading 'f' says. These cheaper
    // tests come first, so a changed file is turned down before it is mapped.
    if (file.empty() || file.front() != '/' || state.empty() || state.front() != 'f' || FileState(file) != state ||
        !utf8::IsValid(match.family) ||
        std::any_of(match.family.begin(), match.family.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }))
        return false;
    FontBytes bytes = MapFontFile(file);
    return bytes && LooksLikeAFontFile(*bytes) && HoldsFace(*bytes, match.index);
}

}  // namespace

// Gives kind, device, inode, size, and modification and change times in nanoseconds, joined by
// colons. The change time also shows an edit whose modification time was set back. The result
// contains no space, which is why Save can write it unescaped. Links are followed, so it describes
// the target.
std::string FileState(const std::string& path)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return "-";
    char kind = S_ISREG(status.st_mode) ? 'f' : S_ISDIR(status.st_mode) ? 'd' : 'o';
    const auto ns = [](const timespec& t) { return std::to_string(t.tv_sec * 1'000'000'000LL + t.tv_nsec); };
    return std::string(1, kind) + ':' + std::to_string(status.st_dev) + ':' + std::to_string(status.st_ino) + ':' +
           std::to_string(status.st_size) + ':' + ns(status.st_mtim) + ':' + ns(status.st_ctim);
}

std::string DefaultMatchCachePath()
{
    std::optional<std::string> cacheHome = common::UserFolder("XDG_CACHE_HOME", ".cache");
    // An empty path means no cache file: Load and Save both leave the disk alone.
    return cacheHome ? *cacheHome + "/winsys/font-matches" : std::string();
}

bool LooksLikeAFontFile(const MappedFontFile& file)
{
    static constexpr std::string_view kSignatures[] = {
        {"\0\1\0\0", 4}, "true", "typ1", "OTTO", "ttcf", "wOFF", "wOF2", "\x80\x01", "%!PS-AdobeFont", "%!FontType1"};
    std::string_view start(reinterpret_cast<const char*>(file.Data()), file.Size());
    for (std::string_view signature : kSignatures)
        if (start.starts_with(signature))
            return true;
    return false;
}

// An answer that no longer stands is dropped and reported as not found. Dropping it does not mark
// the cache as changed, so that alone causes no rewrite.
bool MatchCache::Find(const std::string& request, FaceMatch& found)
{
    Load();
    auto it = m_entries.find(request);
    if (it == m_entries.end())
        return false;
    if (!StillStands(it->second.match, it->second.state)) {
        m_entries.erase(it);
        return false;
    }
    found = it->second.match;
    return true;
}

void MatchCache::Remember(const std::string& request, const FaceMatch& found, FcConfig* config)
{
    Load();
    // Stamps that came from the file were compared with the disk in Parse, so they are gathered
    // only when there are none.
    if (m_stamps.empty())
        m_stamps = StampsOf(config);
    std::string state = FileState(found.file);
    // A full cache takes no further answers; nothing is evicted to make room.
    if (m_entries.size() >= kMostEntries || !StillStands(found, state))
        return;
    m_entries[request] = Entry{found, state};
    m_changed = true;
}

void MatchCache::Save()
{
    if (!m_changed || m_path.empty())
        return;
    std::string text(kFirstLine);
    text += "\ncontext " + Escape(CurrentContext()) + '\n';
    for (const auto& [path, state] : m_stamps)
        text += "stamp " + Escape(path) + ' ' + state + '\n';
    for (const auto& [request, entry] : m_entries)
        text += "match " + Escape(request) + ' ' + Escape(entry.match.file) + ' ' + std::to_string(entry.match.index) +
                ' ' + Escape(entry.match.family) + ' ' + entry.state + '\n';
    std::size_t slash = m_path.rfind('/');
    if (slash == std::string::npos || slash == 0 || !MakeFolders(m_path.substr(0, slash)))
        return;
    // The temporary file sits in the same folder because rename replaces a file in one step only
    // within a file system. Readers see either the old contents or the complete new ones.
    std::string temporary = m_path + ".tmp-XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0)
        return;
    bool written = WriteAll(fd, text);
    // close comes first in the expression so that the descriptor is released even after a failed
    // write.
    written = close(fd) == 0 && written;
    if (!written || rename(temporary.c_str(), m_path.c_str()) != 0) {
        unlink(temporary.c_str());
        return;
    }
    // Reached only on success; after a failure the flag stays set and a later Save tries again.
    m_changed = false;
}

void MatchCache::Load()
{
    if (m_loaded)
        return;
    // Set before reading, so a missing or rejected file is not tried again.
    m_loaded = true;
    std::string text;
    if (m_path.empty() || !ReadSmallFile(m_path, text) || !Parse(text)) {
        // Parse may have stored some lines before it met a bad one, and those must not be used.
        m_stamps.clear();
        m_entries.clear();
    }
}

bool MatchCache::Parse(const std::string& text)
{
    std::string_view rest = text;
    std::string_view first = rest.substr(0, rest.find('\n'));
    if (first != kFirstLine || rest.size() == first.size())
        return false;
    rest.remove_prefix(first.size() + 1);
    bool haveContext = false;
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        if (end == std::string_view::npos)
            return false;  // cut short
        std::vector<std::string_view> fields = Fields(rest.substr(0, end));
        rest.remove_prefix(end + 1);
        std::string subject;
        if (fields.size() < 2 || !Unescape(fields[1], subject))
            return false;
        // Exactly one context line is allowed, and the stamp branch requires it to have been seen.
        // Likewise, answers need at least one stamp before them, and no stamp may follow an
        // answer.
        if (fields[0] == "context" && fields.size() == 2 && !haveContext) {
            if (subject != CurrentContext())
                return false;
            haveContext = true;
        } else if (fields[0] == "stamp" && fields.size() == 3 && haveContext && m_entries.empty() &&
                   m_stamps.size() < kMostStamps) {
            // Changed since: every answer may be another now.
            if (subject.empty() || subject.front() != '/' || fields[2] != FileState(subject))
                return false;
            m_stamps.emplace_back(subject, fields[2]);
        } else if (fields[0] == "match" && fields.size() == 6 && !m_stamps.empty() &&
                   m_entries.size() < kMostEntries) {
            Entry entry;
            if (!Unescape(fields[2], entry.match.file) || !ReadIndex(fields[3], entry.match.index) ||
                !Unescape(fields[4], entry.match.family) || fields[5].empty())
                return false;
            // Not compared with the font file here; Find does that, so only answers actually asked
            // for cost a look at their file.
            entry.state = fields[5];
            m_entries[subject] = std::move(entry);
        } else {
            return false;
        }
    }
    // Without stamps nothing could show that the answers are out of date, so such a file is
    // rejected.
    return haveContext && !m_stamps.empty();
}

}  // namespace gdi
