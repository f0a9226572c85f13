#include "gdi/font_match.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

namespace gdi {

namespace {

FcConfig* FontConfig()
{
    // fontconfig stays loaded until the process ends: other libraries in the process use it
    // too (the window decorations SDL draws on Wayland), and FcFini under them aborts.
    static bool ready = FcInit() == FcTrue;
    return ready ? FcConfigGetCurrent() : nullptr;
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
    // Kept for the process, across starts of the window system: what the installed fonts
    // answer does not change with a start, and asking fontconfig again costs milliseconds.
    static std::map<std::string, FaceMatch> matches;
    std::string name = FaceNameOf(lf);
    int weight = NormalizedWeight(lf.lfWeight);
    std::string key =
        name + '\n' + std::to_string(weight) + (lf.lfItalic ? "i" : "r") + std::to_string(lf.lfPitchAndFamily);
    if (auto it = matches.find(key); it != matches.end()) {
        found = it->second;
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
    matches.emplace(key, found);
    return true;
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

FontBytes ReadFontFile(const std::string& path)
{
    // Kept for the process, across starts, for the same reason as the matches: a font file's
    // bytes hold no handle and nothing of a start.
    static std::map<std::string, FontBytes> files;
    if (auto it = files.find(path); it != files.end())
        return it->second;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return nullptr;
    std::streamsize size = in.tellg();
    if (size <= 0)
        return nullptr;
    auto bytes = std::make_shared<std::vector<unsigned char>>(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes->data()), size))
        return nullptr;
    files.emplace(path, bytes);
    return bytes;
}

}  // namespace gdi
