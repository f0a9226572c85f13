// Realizing fonts: sizing a matched face as LOGFONT asks, and rendering its glyphs.
#include "gdi/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <list>
#include <numbers>

#include "common/graphemes.h"
#include "gdi/font_match.h"

namespace gdi {

namespace {

// Turns a LOGFONT into a sized face with metrics and renders its glyphs on demand. RealizeFont
// looks in a short list of recent realizations before constructing one, and the constructor
// matches a face, works out the metrics in font units and scales them to pixels. Drawing then asks
// for a glyph by character or by face and index; FaceFor picks the primary, emoji or fallback
// face, Render fills the glyph, and the result is cached. Font objects hold realizations through
// shared pointers, one at normal size and one for a scaled surface.
constexpr int kDefaultCellHeight = 16;  // what lfHeight 0 asks for
constexpr int kMaxPixelHeight = 2048;
constexpr std::size_t kKeptRealizations = 32;

FT_Library Library()
{
    // Initialized once, on first use. A failure is kept as null, and FontFace::Open then refuses
    // every file.
    static FT_Library library = [] {
        FT_Library made = nullptr;
        return FT_Init_FreeType(&made) == 0 ? made : nullptr;
    }();
    return library;
}

int RoundToInt(double v) { return static_cast<int>(std::lround(v)); }

// FreeType's 26.6 fixed point counts 64ths of a pixel, so 12.5 becomes 800.
FT_F26Dot6 ToF26Dot6(double pixels) { return static_cast<FT_F26Dot6>(std::lround(pixels * 64)); }

// A face's own metrics, in font units.
struct DesignMetrics {
    double unitsPerEm = 1;
    double ascent = 0.8;  // the usWinAscent and usWinDescent of the font's metrics table when there is one
    double descent = 0.2;
    double averageWidth = 0.5;
    double lineSpacing = 1;  // ascent, descent and line gap of the horizontal header
    const TT_OS2* os2 = nullptr;
};

DesignMetrics ReadDesignMetrics(FT_Face face)
{
    DesignMetrics d;
    // Without a face the defaults describe an em of one unit, so the constructor still gets usable
    // metrics: a cell of 16 gives an ascent of 13 and a descent of 3.
    if (!face || face->units_per_EM == 0)
        return d;
    d.unitsPerEm = face->units_per_EM;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // FreeType marks a missing OS/2 table with version 0xFFFF. In that case os2 stays null, and
    // the code that uses it later takes its other branches.
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        d.os2 = os2;
        d.ascent = os2->usWinAscent;
        d.descent = os2->usWinDescent;
    } else {
        d.ascent = face->ascender;
        // FreeType's descender is negative below the baseline, while descent here is a positive
        // distance.
        d.descent = -face->descender;
    }
    // The sum is a divisor when a cell height is turned into an em, so it must be positive.
    if (d.ascent + d.descent <= 0) {
        d.ascent = 0.8 * d.unitsPerEm;
        d.descent = 0.2 * d.unitsPerEm;
    }
    d.averageWidth = d.os2 && d.os2->xAvgCharWidth > 0 ? d.os2->xAvgCharWidth : 0;
    // FT_LOAD_NO_SCALE gives the advance in font units, which matches the other values and works
    // before the face has a size.
    if (d.averageWidth == 0 && FT_Load_Char(face, 'x', FT_LOAD_NO_SCALE) == 0)
        d.averageWidth = static_cast<double>(face->glyph->advance.x);
    if (d.averageWidth <= 0)
        d.averageWidth = d.unitsPerEm / 2;
    // Stands when there is no horizontal header, and makes the external leading come out as 0.
    d.lineSpacing = d.ascent + d.descent;
    if (const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA)))
        d.lineSpacing = hhea->Ascender - hhea->Descender + hhea->Line_Gap;
    return d;
}

// TMPF_* bits and FF_* family. The family comes from the face's PANOSE class when it says,
// from the request's hint otherwise.
BYTE PitchAndFamilyOf(FT_Face face, const TT_OS2* os2, BYTE requested)
{
    bool fixed = face && (FT_IS_FIXED_WIDTH(face) || (os2 && os2->panose[3] == 9));
    // The high four bits carry the family; the pitch bits of the request are dropped and worked
    // out from the face.
    BYTE family = requested & 0xf0;
    if (fixed) {
        family = FF_MODERN;
    } else if (os2 && os2->panose[0] == 2) {
        BYTE serif = os2->panose[1];
        if (serif >= 11 && serif <= 13)
            family = FF_SWISS;
        else if (serif >= 2 && serif <= 10)
            family = FF_ROMAN;
    } else if (os2 && os2->panose[0] == 3) {
        family = FF_SCRIPT;
    } else if (os2 && os2->panose[0] == 4) {
        family = FF_DECORATIVE;
    }
    if (family == FF_DONTCARE)
        family = FF_SWISS;
    bool trueType = face && FT_IS_SFNT(face);
    // TMPF_FIXED_PITCH means the opposite of its name: the bit is set for variable pitch.
    return static_cast<BYTE>((fixed ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | (trueType ? TMPF_TRUETYPE : 0) | family);
}

}  // namespace

// The destructor's body runs before the members are destroyed, so the face is closed while the
// font bytes it reads from are still held.
FontFace::~FontFace()
{
    if (face)
        FT_Done_Face(face);
}

bool FontFace::Open(const std::string& path, int index)
{
    FT_Library library = Library();
    // Kept in the object because FreeType does not copy the memory a face is opened from.
    bytes = MapFontFile(path);
    if (!library || !bytes)
        return false;
    file = path;
    if (FT_New_Memory_Face(library, bytes->Data(), static_cast<FT_Long>(bytes->Size()), index, &face) != 0) {
        // Leaves nothing for the destructor to close.
        face = nullptr;
        return false;
    }
    // Glyphs are looked up by Unicode code point, so that character map has to be the active one.
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    return true;
}

bool FontFace::SetSize(double emX, double emY)
{
    // At 72 dots per inch a point is a pixel, so the em sizes can be passed as they are.
    if (FT_IS_SCALABLE(face) || face->num_fixed_sizes <= 0)
        return FT_Set_Char_Size(face, ToF26Dot6(emX), ToF26Dot6(emY), 72, 72) == 0;
    // The smallest size at least as large as the font's, or the largest there is, scaled.
    int chosen = 0;
    // With sizes 20, 32 and 64, an em of 30 picks 32 and a scale of 0.9375, while an em of 100
    // picks 64 and a scale of 1.5625.
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
        double size = face->available_sizes[i].y_ppem / 64.0, best = face->available_sizes[chosen].y_ppem / 64.0;
        if ((best < emY && size > best) || (size >= emY && size < best))
            chosen = i;
    }
    if (FT_Select_Size(face, chosen) != 0)
        return false;
    bitmapScale = emY / (face->available_sizes[chosen].y_ppem / 64.0);
    return true;
}

namespace {

// A colour bitmap scaled by `by`, each pixel of the result the average of the source pixels
// under it.
void ScaleColour(const FT_Bitmap& bitmap, double by, Glyph& glyph)
{
    int sw = static_cast<int>(bitmap.width), sh = static_cast<int>(bitmap.rows);
    // Even a tiny scale leaves one pixel, which also keeps the divisions below from dividing by
    // zero.
    glyph.width = std::max(1, RoundToInt(sw * by));
    glyph.height = std::max(1, RoundToInt(sh * by));
    glyph.colour.assign(static_cast<std::size_t>(glyph.width) * glyph.height, 0);
    for (int y = 0; y < glyph.height; ++y) {
        // The source rows under this one: 128 rows shrunk to 20 give row 1 the rows 6 to 11. When
        // enlarging, the maximum keeps at least one row in the span, so the average never divides
        // by zero.
        int y0 = y * sh / glyph.height, y1 = std::max(y0 + 1, (y + 1) * sh / glyph.height);
        for (int x = 0; x < glyph.width; ++x) {
            int x0 = x * sw / glyph.width, x1 = std::max(x0 + 1, (x + 1) * sw / glyph.width);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(sy) * bitmap.pitch;
                for (int sx = x0; sx < x1; ++sx)
                    for (int k = 0; k < 4; ++k)
                        sum[k] += row[sx * 4 + k];
            }
            unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            // FreeType's colour bitmaps are blue, green, red and alpha bytes, premultiplied.
            glyph.colour[static_cast<std::size_t>(y) * glyph.width + x] =
                ((sum[3] / n) << 24) | ((sum[2] / n) << 16) | ((sum[1] / n) << 8) | (sum[0] / n);
        }
    }
}

}  // namespace

// Metrics are worked out even when no face can be used, so text can still be laid out. The face
// becomes m_primary only at the end, once it has been sized; until then the local pointer owns it.
RealizedFont::RealizedFont(const LOGFONTA& lf)
{
    int weight = NormalizedWeight(lf.lfWeight);
    m_metrics.weight = weight;
    m_metrics.italic = lf.lfItalic != 0;
    m_metrics.underline = lf.lfUnderline != 0;
    m_metrics.strikeOut = lf.lfStrikeOut != 0;
    m_metrics.charSet = lf.lfCharSet;
    m_monochrome = lf.lfQuality == NONANTIALIASED_QUALITY;
    // In the platform's compatible graphics mode the orientation follows the escapement,
    // so lfOrientation adds nothing.
    m_escapement = (lf.lfEscapement % 3600) * std::numbers::pi / 1800.0;

    FaceMatch match;
    auto primary = std::make_unique<FontFace>();
    FT_Face face = nullptr;
    // The face pointer is only borrowed from primary, and stays null when any step fails. Faces
    // without an em size are turned down because the metrics are scaled by it.
    if (MatchLogFont(lf, match) && primary->Open(match.file, match.index) && primary->face->units_per_EM > 0)
        face = primary->face;
    m_family = match.family;
    DesignMetrics design = ReadDesignMetrics(face);

    // A positive height is the cell (ascent + descent), a negative one the em.
    int requested = std::clamp(lf.lfHeight == 0 ? kDefaultCellHeight : static_cast<int>(lf.lfHeight), -kMaxPixelHeight,
                               kMaxPixelHeight);
    // With 2048 units per em, an ascent of 1854 and a descent of 434, a height of 16 gives an em
    // of about 14.3, while -16 gives an em of exactly 16.
    double em = requested > 0 ? requested * design.unitsPerEm / (design.ascent + design.descent) : -requested;
    em = std::max(em, 1.0);
    double toPixels = em / design.unitsPerEm;
    m_metrics.ascent = RoundToInt(design.ascent * toPixels);
    // For a cell height the descent is what the rounded ascent leaves, so the two add up to
    // exactly the height asked for.
    m_metrics.descent = requested > 0 ? requested - m_metrics.ascent : RoundToInt(design.descent * toPixels);
    m_metrics.height = m_metrics.ascent + m_metrics.descent;
    m_metrics.internalLeading = std::max(0, m_metrics.height - RoundToInt(em));
    m_metrics.externalLeading =
        std::max(0, RoundToInt((design.lineSpacing - design.ascent - design.descent) * toPixels));

    // lfWidth is the average character width wanted; the face is stretched to give it.
    m_emY = em;
    // An average width of 904 units in a 2048-unit em needs a horizontal em of about 22.7 to come
    // out at 10 pixels. A width of zero or less leaves the face unstretched.
    m_emX =
        lf.lfWidth > 0 ? std::min<double>(lf.lfWidth, kMaxPixelHeight) * design.unitsPerEm / design.averageWidth : em;
    double toPixelsX = m_emX / design.unitsPerEm;

    // What the face lacks of the weight and slant asked for is made up. The face file says
    // what it is; the match only echoes what was asked.
    bool faceBold =
        face && ((face->style_flags & FT_STYLE_FLAG_BOLD) || (design.os2 && design.os2->usWeightClass >= 600));
    bool faceSlanted = face && (face->style_flags & FT_STYLE_FLAG_ITALIC);
    m_embolden = face && weight >= FW_SEMIBOLD && !faceBold;
    m_oblique = face && m_metrics.italic && !faceSlanted;
    // Emboldening widens the glyphs, so the same extra goes into the average and maximum widths: 2
    // pixels for an em of 48, and never less than 1.
    int boldExtra = m_embolden ? std::max(1, RoundToInt(em / 24)) : 0;
    m_metrics.aveCharWidth =
        (lf.lfWidth > 0 ? static_cast<int>(lf.lfWidth) : RoundToInt(design.averageWidth * toPixelsX)) + boldExtra;
    m_metrics.maxCharWidth =
        std::max(m_metrics.aveCharWidth, (face ? RoundToInt(face->max_advance_width * toPixelsX) : 0) + boldExtra);

    int thickness = face ? std::max(1, RoundToInt(face->underline_thickness * toPixels)) : 1;
    // FreeType gives the middle of the underline, negative below the baseline. Changing the sign
    // and taking off half the thickness gives the distance down to its top edge.
    int below = face ? RoundToInt(-face->underline_position * toPixels) - thickness / 2 : 1;
    m_metrics.underlineThickness = thickness;
    // Keeps the underline within the descent, so it does not run out of the cell where the descent
    // has room for it.
    m_metrics.underlineOffset = std::clamp(below, 0, std::max(0, m_metrics.descent - thickness));
    m_metrics.strikeOffset = design.os2 && design.os2->yStrikeoutSize > 0
                                 ? RoundToInt(design.os2->yStrikeoutPosition * toPixels)
                                 : RoundToInt(m_metrics.ascent * 0.35) + thickness;
    m_metrics.pitchAndFamily = PitchAndFamilyOf(face, design.os2, lf.lfPitchAndFamily);

    // If sizing fails m_primary stays null; FaceFor then finds no face and characters get empty
    // glyphs, while the metrics above remain.
    if (face && primary->SetSize(m_emX, m_emY))
        m_primary = std::move(primary);
}

RealizedFont::~RealizedFont() = default;

// Gives a file's face at this font's size, opening it only once. The caller must have checked that
// m_primary is set. The pointer returned stays owned by this object.
FontFace* RealizedFont::Opened(const FaceMatch& match)
{
    if (match.file == m_primary->file)
        return m_primary.get();
    auto same = std::find_if(m_fallbacks.begin(), m_fallbacks.end(), [&](const auto& f) { return f->file == match.file; });
    if (same != m_fallbacks.end())
        return same->get();
    auto extra = std::make_unique<FontFace>();
    if (!extra->Open(match.file, match.index) || !extra->SetSize(m_emX, m_emY))
        return nullptr;
    m_fallbacks.push_back(std::move(extra));
    return m_fallbacks.back().get();
}

FontFace* RealizedFont::EmojiFace()
{
    if (!m_emojiSought && m_primary) {
        // Set before the search, so a failed search is not repeated for each emoji.
        m_emojiSought = true;
        FaceMatch match;
        if (MatchEmoji(match) && match.file != m_primary->file) {
            FontFace* face = Opened(match);
            // An emoji face without colour is not used here; the character then takes the ordinary
            // path through the primary and fallback faces.
            m_emoji = face && FT_HAS_COLOR(face->face) ? face : nullptr;
        }
    }
    return m_emoji;
}

FontFace* RealizedFont::FaceFor(char32_t codePoint)
{
    unsigned index = 0;
    return FaceFor(codePoint, index);
}

FontFace* RealizedFont::FaceFor(char32_t codePoint, unsigned& glyphIndex)
{
    glyphIndex = 0;
    if (!m_primary)
        return nullptr;
    // Emoji show in colour even where the font has outlines of its own for them.
    if (common::IsEmoji(codePoint)) {
        // The index is assigned inside the condition. When the emoji face lacks the character it
        // is 0, and the lookup below replaces it.
        if (FontFace* emoji = EmojiFace(); emoji && (glyphIndex = FT_Get_Char_Index(emoji->face, codePoint)) != 0)
            return emoji;
    }
    glyphIndex = FT_Get_Char_Index(m_primary->face, codePoint);
    // Control characters show the face's missing-glyph box; no other face draws them.
    if (glyphIndex != 0 || codePoint < 0x20 || codePoint == 0x7f)
        return m_primary.get();
    // Null is a remembered answer too: it means the search was made and no other face has the
    // character.
    auto known = m_fallbackFor.find(codePoint);
    FontFace* chosen = known != m_fallbackFor.end() ? known->second : nullptr;
    if (known == m_fallbackFor.end()) {
        FaceMatch match;
        if (MatchFallback(m_family, codePoint, match) && match.file != m_primary->file)
            chosen = Opened(match);
        // The match is checked against the face itself, since a face without the character would
        // only show its own missing-glyph box.
        if (chosen && FT_Get_Char_Index(chosen->face, codePoint) == 0)
            chosen = nullptr;
        m_fallbackFor.emplace(codePoint, chosen);
    }
    // The index is still 0 at this point, so the primary face shows its missing-glyph box.
    if (!chosen)
        return m_primary.get();
    glyphIndex = FT_Get_Char_Index(chosen->face, codePoint);
    return chosen;
}

// Finds this font's counterpart of a face that another realization opened, so the same file is
// used at this font's size.
FontFace* RealizedFont::FaceLike(const FontFace& other)
{
    if (!m_primary)
        return nullptr;
    FaceMatch match;
    match.file = other.file;
    match.index = static_cast<int>(other.face->face_index);
    return Opened(match);
}

int RealizedFont::BoldExtra() const
{
    // Must agree with what Render adds to an emboldened glyph's advance. An em of 48 gives 128
    // 64ths, or 2 pixels, and small sizes still give 1.
    return m_embolden ? static_cast<int>((std::max<FT_Pos>(64, ToF26Dot6(m_emY / 24)) + 32) >> 6) : 0;
}

const Glyph& RealizedFont::GlyphAt(FontFace& face, unsigned index)
{
    // Indices have meaning only within one face, so the cache is keyed by both. Each glyph has its
    // own allocation, so the reference returned stays valid as the maps grow.
    std::unique_ptr<Glyph>& slot = m_shaped[&face][index];
    if (!slot) {
        slot = std::make_unique<Glyph>();
        Render(face, index, *slot);
    }
    return *slot;
}

// Fills an empty glyph from a sized face. On failure it returns early and leaves what has been set
// so far, and since callers cache the glyph, the attempt is not repeated.
void RealizedFont::Render(FontFace& sized, unsigned index, Glyph& glyph)
{
    FT_Face face = sized.face;
    if (FT_HAS_COLOR(face)) {
        if (FT_Load_Glyph(face, index, FT_LOAD_COLOR) != 0)
            return;
        FT_GlyphSlot slot = face->glyph;
        // Set before the format test, so a glyph without a usable colour bitmap, such as a blank,
        // still takes up its width.
        glyph.advance = RoundToInt(slot->advance.x / 64.0 * sized.bitmapScale);
        if (slot->format != FT_GLYPH_FORMAT_BITMAP || slot->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA ||
            slot->bitmap.width == 0)
            return;
        glyph.left = RoundToInt(slot->bitmap_left * sized.bitmapScale);
        glyph.top = RoundToInt(slot->bitmap_top * sized.bitmapScale);
        ScaleColour(slot->bitmap, sized.bitmapScale, glyph);
        return;
    }
    // Embedded bitmaps are skipped, since the made-up weight, slant and rotation below work only
    // on outlines.
    FT_Int32 flags = FT_LOAD_NO_BITMAP | (m_monochrome ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
    if (FT_Load_Glyph(face, index, flags) != 0)
        return;
    FT_GlyphSlot slot = face->glyph;
    // Hinted advances are whole pixels, so a string's width is the sum of its characters'.
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (m_embolden) {
            // The order of these steps matters: weight and slant belong to the upright letter, so
            // rotation has to come last.
            FT_Pos strength = std::max<FT_Pos>(64, ToF26Dot6(m_emY / 24));
            FT_Outline_Embolden(&slot->outline, strength);
            // Emboldening the outline leaves the advance already read unchanged, so the extra is
            // added by hand.
            glyph.advance += static_cast<int>((strength + 32) >> 6);
        }
        if (m_oblique) {
            // Shifts each point sideways by about 0.21 of its height (0x366A / 0x10000), leaving
            // the baseline in place.
            FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};
            FT_Outline_Transform(&slot->outline, &shear);
        }
        if (m_escapement != 0) {
            auto fixed = [](double v) { return static_cast<FT_Fixed>(std::lround(v * 0x10000)); };
            double c = std::cos(m_escapement), s = std::sin(m_escapement);
            FT_Matrix rotate{fixed(c), fixed(-s), fixed(s), fixed(c)};
            FT_Outline_Transform(&slot->outline, &rotate);
        }
    }
    if (FT_Render_Glyph(slot, m_monochrome ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0)
        return;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.coverage.assign(static_cast<std::size_t>(glyph.width) * glyph.height, 0);
    // At least 2, so the division by levels - 1 below cannot be by zero.
    int levels = std::max(2, static_cast<int>(bitmap.num_grays));
    for (int y = 0; y < glyph.height; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        std::uint8_t* out = glyph.coverage.data() + static_cast<std::size_t>(y) * glyph.width;
        for (int x = 0; x < glyph.width; ++x) {
            // Coverage runs from 0 to 255 whatever the bitmap's format. One-bit rows have the
            // leftmost pixel in the top bit, and other grey depths are stretched: 15 of 16 levels
            // becomes 15 * 255 / 15 = 255.
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
                out[x] = static_cast<std::uint8_t>(levels == 256 ? row[x] : row[x] * 255 / (levels - 1));
        }
    }
}

const Glyph& RealizedFont::GlyphFor(char32_t codePoint)
{
    // Low code points use a directly indexed table and the others a map. Without a face the glyph
    // stays empty, and it is cached all the same.
    std::unique_ptr<Glyph>& slot = codePoint < m_latin.size() ? m_latin[codePoint] : m_others[codePoint];
    if (!slot) {
        slot = std::make_unique<Glyph>();
        unsigned index = 0;
        if (FontFace* face = FaceFor(codePoint, index))
            Render(*face, index, *slot);
    }
    return *slot;
}

std::shared_ptr<RealizedFont> RealizeFont(const LOGFONTA& lf)
{
    // Recently used realizations stay alive even when no font object holds them, because
    // programs often create and delete the same font on every paint. They outlive a start of
    // the window system too: a realization is glyphs of a face, with no handle in it.
    static std::list<std::pair<std::string, std::shared_ptr<RealizedFont>>> recent;
    // The fields before the face name are compared as raw bytes and the name in lower case, so
    // names differing only in case share a realization.
    std::string key(reinterpret_cast<const char*>(&lf), offsetof(LOGFONTA, lfFaceName));
    std::string name = FaceNameOf(lf);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    key += name;
    auto it = std::find_if(recent.begin(), recent.end(), [&](const auto& entry) { return entry.first == key; });
    if (it != recent.end()) {
        // The list is kept in order of use by moving the entry to the front, which lets the limit
        // below drop the one unused for longest.
        recent.splice(recent.begin(), recent, it);
        return recent.front().second;
    }
    auto made = std::make_shared<RealizedFont>(lf);
    recent.emplace_front(std::move(key), made);
    // This only gives up the list's share; font objects still holding the realization keep it
    // alive.
    if (recent.size() > kKeptRealizations)
        recent.pop_back();
    return made;
}

FontObject::FontObject(const LOGFONTA& logFont) : GdiObject(kType), m_logFont(logFont)
{
    // A caller may have filled the whole array, so the copy is terminated before it is read as a
    // string.
    m_logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
}

RealizedFont& FontObject::Realized()
{
    if (!m_realized)
        m_realized = RealizeFont(m_logFont);
    return *m_realized;
}

RealizedFont& FontObject::Realized(int scale)
{
    if (scale <= 1)
        return Realized();
    // Only one scaled realization is held. Asking for another scale replaces it, so a reference
    // should not be kept across such a call.
    if (!m_scaled || m_scaledBy != scale) {
        // A height of 0 is the default cell, which is asked for by its size.
        LOGFONTA scaled = m_logFont;
        // Scaling keeps the sign and so the meaning: -12 at scale 2 asks for an em of 24. A height
        // of 0 would stay 0, so it becomes 16 * 2 = 32.
        scaled.lfHeight = (m_logFont.lfHeight == 0 ? Realized().Metrics().height : m_logFont.lfHeight) * scale;
        scaled.lfWidth = m_logFont.lfWidth * scale;
        m_scaled = RealizeFont(scaled);
        m_scaledBy = scale;
    }
    return *m_scaled;
}

}  // namespace gdi
