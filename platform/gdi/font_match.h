// Finding the installed face for a LOGFONT through fontconfig, and mapping font files.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "wingdi.h"

namespace gdi {

struct FaceMatch {
    std::string file;
    int index = 0;  // of the face within its file
    std::string family;

    bool operator==(const FaceMatch&) const = default;
};

std::string FaceNameOf(const LOGFONTA& lf);
// lfWeight with 0 (don't care) read as normal.
int NormalizedWeight(LONG weight);

// The face for `lf`. The face name comes first; fontconfig's own aliases (Times New Roman
// to Liberation Serif, ...) follow it, then a generic family chosen from the pitch and
// family hint catches names nothing knows.
// Each request is answered once in a process; the answers are kept on disk too (see
// font_cache.h), so that a later run asks fontconfig only what it has not answered before.
bool MatchLogFont(const LOGFONTA& lf, FaceMatch& found);
// Writes the answers fontconfig gave this process to the file that keeps them, which is done
// at exit.
void SaveMatches();
// Points the answers kept on disk at `path` (empty: the default) and forgets those of the
// process unsaved, as in a new run: for tests.
void SetMatchCachePath(const std::string& path);
// A face near `family` that has `codePoint`, for characters the chosen face lacks.
bool MatchFallback(const std::string& family, char32_t codePoint, FaceMatch& found);
// The installed colour emoji face.
bool MatchEmoji(FaceMatch& found);

// A font file mapped read-only into memory. Its pages are the file system's own, shared with
// every program using the font and read only as glyphs need them; no file stays open.
class MappedFontFile {
public:
    MappedFontFile(const unsigned char* data, std::size_t size) : m_data(data), m_size(size) {}
    ~MappedFontFile();
    MappedFontFile(const MappedFontFile&) = delete;
    MappedFontFile& operator=(const MappedFontFile&) = delete;

    const unsigned char* Data() const { return m_data; }
    std::size_t Size() const { return m_size; }

private:
    const unsigned char* m_data;
    std::size_t m_size;
};

using FontBytes = std::shared_ptr<const MappedFontFile>;
// The font file at `path`, mapped once and shared; null unless it is a readable, non-empty
// regular file.
FontBytes MapFontFile(const std::string& path);

}  // namespace gdi
