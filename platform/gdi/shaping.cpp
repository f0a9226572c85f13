/*
 * Turns one line of characters into placed glyphs for text that cannot be drawn a character at a
 * time. ShapeLine asks FriBidi for a level per character, groups clusters into runs of one face
 * and one level, puts the runs in display order, and has HarfBuzz shape each while a pen moves
 * right. Character indexes serve as cluster values throughout, which ties the glyphs to the
 * per-character arrays that CaretX reads later. Both libraries are reached through a table of
 * function pointers filled on first use, so nothing in that table may be called until its `loaded`
 * flag has been tested.
 */
#include "gdi/shaping.h"

#include <dlfcn.h>
#include <fribidi.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/graphemes.h"
#include "gdi/font.h"

namespace gdi {

namespace {

// The functions used of the two libraries, found in them when they are first needed.
struct Libraries {
    // decltype takes only the type from the headers, so calls are checked against the real
    // signatures without a link-time reference to either library.
    decltype(&hb_buffer_create) bufferCreate = nullptr;
    decltype(&hb_buffer_destroy) bufferDestroy = nullptr;
    decltype(&hb_buffer_add_utf32) bufferAddUtf32 = nullptr;
    decltype(&hb_buffer_set_direction) bufferSetDirection = nullptr;
    decltype(&hb_buffer_guess_segment_properties) bufferGuessSegmentProperties = nullptr;
    decltype(&hb_buffer_get_glyph_infos) bufferGetGlyphInfos = nullptr;
    decltype(&hb_buffer_get_glyph_positions) bufferGetGlyphPositions = nullptr;
    decltype(&hb_shape) shape = nullptr;
    decltype(&hb_ft_font_create_referenced) ftFontCreateReferenced = nullptr;
    decltype(&hb_ft_font_set_load_flags) ftFontSetLoadFlags = nullptr;
    decltype(&hb_font_destroy) fontDestroy = nullptr;
    decltype(&fribidi_get_bidi_types) getBidiTypes = nullptr;
    decltype(&fribidi_get_bracket_types) getBracketTypes = nullptr;
    decltype(&fribidi_get_par_embedding_levels_ex) getParEmbeddingLevels = nullptr;
    // Set only when each pointer above was found; otherwise some of them may be null.
    bool loaded = false;
};

// A null library, from a dlopen that failed, counts as a missing function, so callers need no
// separate test for it.
template <typename Fn> bool Find(void* library, const char* name, Fn& fn)
{
    fn = library ? reinterpret_cast<Fn>(dlsym(library, name)) : nullptr;
    return fn != nullptr;
}

const Libraries& Loaded()
{
    // A local static is initialised once, even with several threads calling. A failure is
    // remembered too: the libraries are not tried again.
    static const Libraries libraries = [] {
        Libraries l;
        // Loaded for the rest of the process: glyph caches hold the fonts made over them.
        void* hb = dlopen("libharfbuzz.so.0", RTLD_NOW | RTLD_LOCAL);
        void* bidi = dlopen("libfribidi.so.0", RTLD_NOW | RTLD_LOCAL);
        // The chain stops at the first function not found and leaves the later pointers null.
        l.loaded = Find(hb, "hb_buffer_create", l.bufferCreate) && Find(hb, "hb_buffer_destroy", l.bufferDestroy) &&
                   Find(hb, "hb_buffer_add_utf32", l.bufferAddUtf32) &&
                   Find(hb, "hb_buffer_set_direction", l.bufferSetDirection) &&
                   Find(hb, "hb_buffer_guess_segment_properties", l.bufferGuessSegmentProperties) &&
                   Find(hb, "hb_buffer_get_glyph_infos", l.bufferGetGlyphInfos) &&
                   Find(hb, "hb_buffer_get_glyph_positions", l.bufferGetGlyphPositions) &&
                   Find(hb, "hb_shape", l.shape) &&
                   Find(hb, "hb_ft_font_create_referenced", l.ftFontCreateReferenced) &&
                   Find(hb, "hb_ft_font_set_load_flags", l.ftFontSetLoadFlags) &&
                   Find(hb, "hb_font_destroy", l.fontDestroy) &&
                   Find(bidi, "fribidi_get_bidi_types", l.getBidiTypes) &&
                   Find(bidi, "fribidi_get_bracket_types", l.getBracketTypes) &&
                   Find(bidi, "fribidi_get_par_embedding_levels_ex", l.getParEmbeddingLevels);
        if (!l.loaded)
            std::fprintf(stderr, "text: the shaping libraries could not be loaded (%s); "
                                 "text that needs shaping is drawn a glyph per character, left to right\n",
                         !hb ? "no libharfbuzz.so.0" : !bidi ? "no libfribidi.so.0" : "a function is missing");
        return l;
    }();
    return libraries;
}

// Makes the HarfBuzz font of a face on first use and keeps it in the face, so later runs in that
// face reuse it. The libraries must have loaded.
hb_font_t* ShaperFont(const Libraries& libs, FontFace& face)
{
    if (!face.shaper) {
        // The referenced variant takes its own reference to the FreeType face, which therefore
        // outlives the HarfBuzz font.
        hb_font_t* font = libs.ftFontCreateReferenced(face.face);
        // Hinted advances, as the glyphs drawn a character at a time have.
        libs.ftFontSetLoadFlags(font, FT_HAS_COLOR(face.face) ? FT_LOAD_COLOR : FT_LOAD_NO_BITMAP);
        // The pointer is stored as void, so the deleter carries the destroy function and casts
        // back to the real type.
        face.shaper = std::shared_ptr<void>(font, [destroy = libs.fontDestroy](void* f) {
            destroy(static_cast<hb_font_t*>(f));
        });
    }
    return static_cast<hb_font_t*>(face.shaper.get());
}

// A cluster that asks for the emoji presentation or is an emoji sequence.
bool WantsEmoji(std::u32string_view cluster)
{
    // The variation selector for emoji, the zero width joiner, the enclosing keycap and the skin
    // tones. A heart U+2764 alone does not match; followed by U+FE0F it does.
    return std::any_of(cluster.begin(), cluster.end(), [](char32_t c) {
        return c == 0xFE0F || c == 0x200D || c == 0x20E3 || (c >= 0x1F3FB && c <= 0x1F3FF);
    });
}

// A half-open range of characters, start included and end not. An odd level reads right to left.
struct Run {
    std::size_t start = 0, end = 0;  // characters
    FontFace* face = nullptr;
    FriBidiLevel level = 0;
};

}  // namespace

int ShapedLine::CaretX(std::size_t index) const
{
    if (advances.empty())
        return 0;
    // Steps back to the character that carries the cluster's width. With advances 10, 0, 7 and
    // lefts 0, 0, 10, index 1 goes back to 0 and index 2 stays.
    auto first = [&](std::size_t i) {
        while (i > 0 && advances[i] == 0 && left[i] == left[i - 1])
            --i;
        return i;
    };
    // The leading edge is the left one for left-to-right text and the right one otherwise: a
    // right-to-left cluster at 20 that is 8 wide has its caret at 28.
    if (index < advances.size()) {
        std::size_t c = first(index);
        return rightToLeft[index] ? left[c] + advances[c] : left[c];
    }
    // After the last character the caret stands at that character's trailing edge, the opposite
    // side from its leading one.
    std::size_t c = first(advances.size() - 1);
    return rightToLeft.back() ? left[c] : left[c] + advances[c];
}

bool NeedsShaping(std::u32string_view chars)
{
    return std::any_of(chars.begin(), chars.end(), [](char32_t c) { return !common::DrawnAlone(c); });
}

// Also returns false when a character finds no face. `out` has been partly filled by then and must
// not be used.
bool ShapeLine(RealizedFont& font, std::u32string_view chars, bool rightToLeft, ShapedLine& out)
{
    const Libraries& libs = Loaded();
    if (!libs.loaded)
        return false;
    out = ShapedLine{};
    const std::size_t n = chars.size();
    out.advances.assign(n, 0);
    out.left.assign(n, 0);
    out.rightToLeft.assign(n, false);
    if (n == 0)
        return true;

    std::vector<FriBidiChar> text(chars.begin(), chars.end());
    std::vector<FriBidiCharType> types(n);
    std::vector<FriBidiBracketType> brackets(n);
    std::vector<FriBidiLevel> levels(n);
    auto count = static_cast<FriBidiStrIndex>(n);
    libs.getBidiTypes(text.data(), count, types.data());
    // Bracket types are worked out from the bidi types, so the call above has to come first.
    libs.getBracketTypes(text.data(), count, types.data(), brackets.data());
    FriBidiParType direction = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_ON;
    // Zero means failure; the whole line then gets a single level in the requested direction.
    if (libs.getParEmbeddingLevels(types.data(), brackets.data(), count, &direction, levels.data()) == 0)
        std::fill(levels.begin(), levels.end(), static_cast<FriBidiLevel>(rightToLeft ? 1 : 0));

    // Runs of one face and one level, broken only between clusters.
    std::vector<Run> runs;
    // Face and level come from the first character of each cluster, so a base and its marks cannot
    // end up in different runs.
    for (std::size_t at = 0; at < n;) {
        std::size_t next = common::NextCluster(chars, at);
        FontFace* face = font.FaceFor(chars[at]);
        if (WantsEmoji(chars.substr(at, next - at))) {
            FontFace* emoji = font.EmojiFace();
            // Index 0 is FreeType's missing glyph: the emoji face is taken only if it has the
            // cluster's first character.
            if (emoji && FT_Get_Char_Index(emoji->face, chars[at]) != 0)
                face = emoji;
        }
        if (!face)
            return false;
        if (!runs.empty() && runs.back().face == face && runs.back().level == levels[at])
            runs.back().end = next;
        else
            runs.push_back(Run{at, next, face, levels[at]});
        for (std::size_t k = at; k < next; ++k)
            out.rightToLeft[k] = (levels[at] & 1) != 0;
        at = next;
    }

    // Display order: from the highest level down to the lowest odd one, each stretch of runs
    // at that level or above is reversed.
    FriBidiLevel highest = 0, lowestOdd = 127;
    // 127 lies above the levels the bidi algorithm assigns, so a line with no odd level skips the
    // reordering below.
    for (const Run& r : runs) {
        highest = std::max(highest, r.level);
        if (r.level & 1)
            lowestOdd = std::min(lowestOdd, r.level);
    }
    // Runs A B C D at levels 0 1 2 1: level 2 reverses C alone, level 1 reverses B C D, giving A D
    // C B.
    for (FriBidiLevel level = highest; level >= lowestOdd && level > 0; --level) {
        for (std::size_t i = 0; i < runs.size();) {
            if (runs[i].level < level) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < runs.size() && runs[j].level >= level)
                ++j;
            std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i), runs.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }

    std::vector<std::uint32_t> codes(chars.begin(), chars.end());
    const int boldExtra = font.BoldExtra();
    int pen = 0;
    for (const Run& run : runs) {
        hb_buffer_t* buffer = libs.bufferCreate();
        // The whole line is passed with the run marked inside it. HarfBuzz then sees the
        // neighbouring characters as context, and its cluster values are indexes into the line,
        // not into the run.
        libs.bufferAddUtf32(buffer, codes.data(), static_cast<int>(n), static_cast<unsigned>(run.start),
                            static_cast<int>(run.end - run.start));
        libs.bufferSetDirection(buffer, (run.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        // Fills in only what is still unset, such as the script, so the direction has to be set
        // before it.
        libs.bufferGuessSegmentProperties(buffer);
        libs.shape(ShaperFont(libs, *run.face), buffer, nullptr, 0);
        unsigned glyphCount = 0;
        const hb_glyph_info_t* infos = libs.bufferGetGlyphInfos(buffer, &glyphCount);
        // Both arrays belong to the buffer and are read before it is destroyed.
        const hb_glyph_position_t* positions = libs.bufferGetGlyphPositions(buffer, nullptr);
        // Positions come in 64ths of a pixel: an advance of 640 is 10 pixels when bitmapScale is
        // 1.
        const double scale = run.face->bitmapScale / 64.0;
        std::vector<unsigned> starts;
        starts.reserve(glyphCount);
        // Right-to-left runs yield their clusters in descending order; the sorted copy gives the
        // next cluster in logical order for either direction.
        for (unsigned k = 0; k < glyphCount; ++k)
            starts.push_back(infos[k].cluster);
        std::sort(starts.begin(), starts.end());
        // The glyphs of a cluster are consecutive; the cluster's width is whole pixels, as a
        // character's advance is.
        for (unsigned g = 0; g < glyphCount;) {
            unsigned cluster = infos[g].cluster;
            unsigned end = g;
            double within = 0;
            while (end < glyphCount && infos[end].cluster == cluster) {
                out.glyphs.push_back(ShapedGlyph{run.face, infos[end].codepoint,
                                                 pen + within + positions[end].x_offset * scale,
                                                 positions[end].y_offset * scale, cluster});
                within += positions[end].x_advance * scale;
                ++end;
            }
            // Fractions add up inside a cluster and are rounded once: 7.6 with a bold extra of 1
            // gives 9. A cluster of no width gets no bold extra and stays at 0.
            int width = static_cast<int>(std::lround(within)) + (within > 0 ? boldExtra : 0);
            // The characters of the cluster: from its value up to the next cluster's in logical order.
            auto after = std::upper_bound(starts.begin(), starts.end(), cluster);
            // With starts 3, 5, 6 and a run ending at 8, cluster 3 covers characters 3 and 4, and
            // cluster 6 covers 6 and 7.
            std::size_t last = after != starts.end() ? *after : run.end;
            out.advances[cluster] += width;
            for (std::size_t k = cluster; k < last; ++k)
                out.left[k] = pen;
            pen += width;
            g = end;
        }
        libs.bufferDestroy(buffer);
    }
    // Each width went into both the pen and the advances, so this equals their sum.
    out.width = pen;
    return true;
}

}  // namespace gdi
