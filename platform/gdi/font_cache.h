// What fontconfig answered for font requests, kept on disk from one run to the next. A start
// whose requests are all answered there needs no fontconfig at all, and starting fontconfig
// (reading its fifty-odd configuration files and the caches of every font folder) costs more
// than the rest of a start's font work together.
#pragma once

#include <fontconfig/fontconfig.h>

#include <map>
#include <string>
#include <vector>

#include "gdi/font_match.h"

namespace gdi {

// $XDG_CACHE_HOME/winsys/font-matches, where an unset, empty or relative XDG_CACHE_HOME means
// $HOME/.cache; empty when there is no home folder either.
std::string DefaultMatchCachePath();

// What tells one version of a file or folder from another: its kind, device, inode, size and
// times; "-" when there is nothing at `path`.
std::string FileState(const std::string& path);

// Whether `file` starts as the outline font files fontconfig offers do (TrueType, OpenType,
// their collections and web forms, Type 1).
bool LooksLikeAFontFile(const MappedFontFile& file);

// The file is only ever believed while nothing it depends on has changed: fontconfig's version,
// the environment fontconfig reads, every configuration file and folder fontconfig read and
// every font folder it knows (their inode, size and times), and for each answer the font file
// itself. Anything else in it (a damaged file, one from another configuration) is ignored, and
// the file is written anew by the next Save.
class MatchCache {
public:
    explicit MatchCache(std::string path) : m_path(std::move(path)) {}

    // The face kept for `request`, if the file holds one that still stands.
    bool Find(const std::string& request, FaceMatch& found);
    // Keeps what fontconfig, started as `config`, answered for `request`.
    void Remember(const std::string& request, const FaceMatch& found, FcConfig* config);
    // Replaces the file, all at once, when anything was remembered since it was read. A file
    // that cannot be written is no fault: the next start asks fontconfig again.
    void Save();

private:
    struct Entry {
        FaceMatch match;
        std::string state;  // of the font file when it was matched
    };

    void Load();
    bool Parse(const std::string& text);

    std::string m_path;
    bool m_loaded{false};
    bool m_changed{false};
    // Path and state of everything fontconfig's answers depend on; empty until known.
    std::vector<std::pair<std::string, std::string>> m_stamps;
    std::map<std::string, Entry> m_entries;
};

}  // namespace gdi
