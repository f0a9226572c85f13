// Finding the installed face for a LOGFONT through fontconfig, and reading font files.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "wingdi.h"

namespace gdi {

struct FaceMatch {
    std::string file;
    int index = 0;  // of the face within its file
    std::string family;
};

std::string FaceNameOf(const LOGFONTA& lf);
// lfWeight with 0 (don't care) read as normal.
int NormalizedWeight(LONG weight);

// The face for `lf`. The face name comes first; fontconfig's own aliases (Times New Roman
// to Liberation Serif, ...) follow it, then a generic family chosen from the pitch and
// family hint catches names nothing knows.
bool MatchLogFont(const LOGFONTA& lf, FaceMatch& found);
// A face near `family` that has `codePoint`, for characters the chosen face lacks.
bool MatchFallback(const std::string& family, char32_t codePoint, FaceMatch& found);

using FontBytes = std::shared_ptr<const std::vector<unsigned char>>;
// A font file's bytes, read once and shared, so no file stays open; null if unreadable.
FontBytes ReadFontFile(const std::string& path);

}  // namespace gdi
