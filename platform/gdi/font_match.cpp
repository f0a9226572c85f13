#include "gdi/font_match.h"

#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string_view>

#include "gdi/font_cache.h"

namespace gdi {

namespace {

FcConfig* FontConfig()
{
    // fontconfig stays loaded until the process ends: other libraries in the process use it
    // too (the window decorations SDL draws on Wayland), and FcFini under them aborts.
    static bool ready = FcInit() == FcTrue;
    return ready ? FcConfigGetCurrent() : nullptr;
}

// The answers of this process, kept for it across starts of the window system (what the
// installed fonts answer does not change with a start, and asking fontconfig again costs
// milliseconds), and on disk for the runs that follow.
struct Matches {
    std::map<std::string, FaceMatch> known;
    std::unique_ptr<MatchCache> lasting;
};

Matches& ProcessMatches()
{
    static Matches matches;
    // Registered after `matches` is made, so it runs before `matches` goes.
    [[maybe_unused]] static const bool savedAtExit = std::atexit(SaveMatches) == 0;
    return matches;
}

MatchCache& LastingMatches()
{
    Matches& matches = ProcessMatches();
    if (!matches.lasting)
        matches.lasting = std::make_unique<MatchCache>(DefaultMatchCachePath());
    return *matches.lasting;
}

// The name fontconfig knows the program by, which its configuration may choose faces by.
const std::string& ProgramName()
{
    static const std::string name = [] {
        char path[4096];
        ssize_t length = readlink("/proc/self/exe", path, sizeof path);
        std::string_view full(path, length > 0 ? static_cast<std::size_t>(length) : 0);
        return std::string(full.substr(full.rfind('/') + 1));
    }();
    return name;
}

bool WantsFixedPitch(const LOGFONTA& lf)
{
    return (lf.lfPitchAndFamily & 0x3) == FIXED_PITCH || (lf.lfPitchAndFamily & 0xf0) == FF_MODERN;
}

const char* GenericFamily(const LOGFONTA& lf)
{
    if (WantsFixedPitch(lf))
        return "monospace";
    switch (lf.lfPitchAndFamily & 0xf0) {
    case FF_ROMAN: return "serif";
    case FF_SCRIPT: return "cursive";
    case FF_DECORATIVE: return "fantasy";
    default: return "sans-serif";
    }
}

std::string StringOf(FcPattern* pattern, const char* object)
{
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || value == nullptr)
        return {};
    return reinterpret_cast<const char*>(value);
}

const FcChar8* Text(const char* s) { return reinterpret_cast<const FcChar8*>(s); }

// Matches `request` (which this consumes) against the installed outline fonts.
bool MatchFace(FcPattern* request, FaceMatch& found)
{
    FcConfig* config = FontConfig();
    bool ok = false;
    if (config) {
        FcPatternAddBool(request, FC_SCALABLE, FcTrue);
        FcConfigSubstitute(config, request, FcMatchPattern);
        FcDefaultSubstitute(request);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, request, &result)) {
            found.file = StringOf(match, FC_FILE);
            found.family = StringOf(match, FC_FAMILY);
            FcPatternGetInteger(match, FC_INDEX, 0, &found.index);
            FcPatternDestroy(match);
            ok = !found.file.empty();
        }
    }
    FcPatternDestroy(request);
    return ok;
}

}  // namespace

std::string FaceNameOf(const LOGFONTA& lf) { return std::string(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE)); }

int NormalizedWeight(LONG weight) { return weight <= 0 ? FW_NORMAL : std::min<int>(weight, 1000); }

bool MatchLogFont(const LOGFONTA& lf, FaceMatch& found)
{
    Matches& matches = ProcessMatches();
    std::string name = FaceNameOf(lf);
    int weight = NormalizedWeight(lf.lfWeight);
    std::string key =
        name + '\n' + std::to_string(weight) + (lf.lfItalic ? "i" : "r") + std::to_string(lf.lfPitchAndFamily);
    if (auto it = matches.known.find(key); it != matches.known.end()) {
        found = it->second;
        return true;
    }
    std::string lastingKey = ProgramName() + '\n' + key;
    if (LastingMatches().Find(lastingKey, found)) {
        matches.known.emplace(key, found);
        return true;
    }
    FcPattern* request = FcPatternCreate();
    if (!name.empty())
        FcPatternAddString(request, FC_FAMILY, Text(name.c_str()));
    // The platform's bitmap System face exists nowhere else, and the usual sans-serif default is
    // wider: captions laid out for System's widths would be cut. Liberation Sans has Arial's.
    if (strcasecmp(name.c_str(), "System") == 0)
        FcPatternAddString(request, FC_FAMILY, Text("Liberation Sans"));
    FcPatternAddString(request, FC_FAMILY, Text(GenericFamily(lf)));
    FcPatternAddInteger(request, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(request, FC_SLANT, lf.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    if (WantsFixedPitch(lf))
        FcPatternAddInteger(request, FC_SPACING, FC_MONO);
    if (!MatchFace(request, found))
        return false;
    matches.known.emplace(key, found);
    LastingMatches().Remember(lastingKey, found, FontConfig());
    return true;
}

void SaveMatches()
{
    if (ProcessMatches().lasting)
        ProcessMatches().lasting->Save();
}

void SetMatchCachePath(const std::string& path)
{
    Matches& matches = ProcessMatches();
    matches.known.clear();
    matches.lasting = std::make_unique<MatchCache>(path.empty() ? DefaultMatchCachePath() : path);
}

bool MatchFallback(const std::string& family, char32_t codePoint, FaceMatch& found)
{
    FcPattern* request = FcPatternCreate();
    FcPatternAddString(request, FC_FAMILY, Text(family.c_str()));
    FcPatternAddString(request, FC_FAMILY, Text("sans-serif"));
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, codePoint);
    FcPatternAddCharSet(request, FC_CHARSET, wanted);
    FcCharSetDestroy(wanted);
    return MatchFace(request, found);
}

bool MatchEmoji(FaceMatch& found)
{
    static FaceMatch emoji;
    static bool known = [] {
        FcPattern* request = FcPatternCreate();
        FcPatternAddString(request, FC_FAMILY, Text("emoji"));
        FcPatternAddBool(request, FC_COLOR, FcTrue);
        FcCharSet* wanted = FcCharSetCreate();
        FcCharSetAddChar(wanted, 0x1F600);
        FcPatternAddCharSet(request, FC_CHARSET, wanted);
        FcCharSetDestroy(wanted);
        return MatchFace(request, emoji);
    }();
    found = emoji;
    return known;
}

MappedFontFile::~MappedFontFile() { munmap(const_cast<unsigned char*>(m_data), m_size); }

FontBytes MapFontFile(const std::string& path)
{
    // Kept for the process, across starts, for the same reason as the matches: a mapped font
    // file holds no handle and nothing of a start.
    static std::map<std::string, FontBytes> files;
    if (auto it = files.find(path); it != files.end())
        return it->second;
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat status {};
    void* data = MAP_FAILED;
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0)
        data = mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    if (data == MAP_FAILED)
        return nullptr;
    auto mapped = std::make_shared<const MappedFontFile>(static_cast<const unsigned char*>(data),
                                                         static_cast<std::size_t>(status.st_size));
    files.emplace(path, mapped);
    return mapped;
}

}  // namespace gdi
