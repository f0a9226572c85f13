// Fonts: LOGFONT matched to an installed face through fontconfig, rendered with FreeType,
// with every rendered glyph kept in a cache of its realized font.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "gdi/font_match.h"
#include "gdi/objects.h"

struct FT_FaceRec_;

namespace gdi {

struct FontMetrics {
    int height = 0;  // ascent + descent
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    int weight = FW_NORMAL;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    BYTE pitchAndFamily = 0;  // TMPF_* bits and FF_* family
    BYTE charSet = ANSI_CHARSET;
    int underlineOffset = 1;  // top of the underline, pixels below the baseline
    int underlineThickness = 1;
    int strikeOffset = 3;  // top of the strike-out line, pixels above the baseline
};

struct Glyph {
    int advance = 0;  // along the baseline, whole pixels
    int left = 0;     // bitmap origin relative to the pen position on the baseline
    int top = 0;      // rows above the baseline
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;  // width * height, 0..255
    // A colour glyph's pixels instead, width * height of them, 0xAARRGGBB premultiplied by alpha.
    std::vector<std::uint32_t> colour;
};

// A face file opened at a realized font's size.
struct FontFace {
    FontBytes bytes;
    std::string file;
    FT_FaceRec_* face = nullptr;
    // A face of bitmaps alone (colour emoji) comes in fixed sizes: the font's pixels for each
    // of the chosen size's, by which its glyphs and advances are scaled.
    double bitmapScale = 1;
    // The shaping library's font over this face, made when a run of it is first shaped.
    std::shared_ptr<void> shaper;

    FontFace() = default;
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    ~FontFace();
    bool Open(const std::string& path, int index);
    bool SetSize(double emX, double emY);
};

// One LOGFONT made concrete: a face at a pixel size with its metrics and glyphs.
class RealizedFont {
public:
    explicit RealizedFont(const LOGFONTA& logFont);
    ~RealizedFont();
    RealizedFont(const RealizedFont&) = delete;
    RealizedFont& operator=(const RealizedFont&) = delete;

    const FontMetrics& Metrics() const { return m_metrics; }
    const std::string& Family() const { return m_family; }
    bool Rotated() const { return m_escapement != 0; }
    double Escapement() const { return m_escapement; }  // radians, counter-clockwise
    const Glyph& GlyphFor(char32_t codePoint);
    int Advance(char32_t codePoint) { return GlyphFor(codePoint).advance; }

    // The face that draws `codePoint`: the font's own, or the fallback that has it. Null
    // when no face could be opened.
    FontFace* FaceFor(char32_t codePoint);
    // The colour emoji face, when one is installed.
    FontFace* EmojiFace();
    // This font's face of the same file as `other` (a face of the same font at another size).
    FontFace* FaceLike(const FontFace& other);
    // The glyph `index` of `face`, one of this font's, as shaping chose it.
    const Glyph& GlyphAt(FontFace& face, unsigned index);
    // What emboldening adds to each glyph's advance.
    int BoldExtra() const;

private:
    void Render(FontFace& face, unsigned index, Glyph& glyph);
    FontFace* FaceFor(char32_t codePoint, unsigned& glyphIndex);
    FontFace* Opened(const FaceMatch& match);

    FontMetrics m_metrics;
    std::string m_family;
    double m_escapement{0};
    bool m_embolden{false};
    bool m_oblique{false};
    bool m_monochrome{false};
    double m_emX{0};
    double m_emY{0};
    std::unique_ptr<FontFace> m_primary;
    std::vector<std::unique_ptr<FontFace>> m_fallbacks;
    std::unordered_map<char32_t, FontFace*> m_fallbackFor;
    FontFace* m_emoji{nullptr};
    bool m_emojiSought{false};
    std::array<std::unique_ptr<Glyph>, 256> m_latin;
    std::unordered_map<char32_t, std::unique_ptr<Glyph>> m_others;
    std::unordered_map<const FontFace*, std::unordered_map<unsigned, std::unique_ptr<Glyph>>> m_shaped;
};

// The realized font for `logFont`, shared by every font object asking for the same thing.
std::shared_ptr<RealizedFont> RealizeFont(const LOGFONTA& logFont);

class FontObject : public GdiObject {
public:
    static constexpr ObjectType kType = ObjectType::Font;
    explicit FontObject(const LOGFONTA& logFont);

    const LOGFONTA& LogFont() const { return m_logFont; }
    RealizedFont& Realized();
    // The font at `scale` times its pixel size, whose glyphs text on a surface of that scale
    // is drawn with; its measurements stay those of Realized().
    RealizedFont& Realized(int scale);

private:
    LOGFONTA m_logFont{};
    std::shared_ptr<RealizedFont> m_realized;
    std::shared_ptr<RealizedFont> m_scaled;
    int m_scaledBy{0};
};

// The LOGFONT behind a stock font index (SYSTEM_FONT, DEFAULT_GUI_FONT, ...).
LOGFONTA StockLogFont(int index);

}  // namespace gdi
