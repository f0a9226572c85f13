// Font objects as programs see them: creation, stock fonts, metrics and face names.
#include <algorithm>
#include <cstring>

#include "gdi/dc.h"
#include "gdi/font.h"

namespace gdi {

// Negative heights here ask for an em size and positive ones for a whole cell, as the RealizedFont
// constructor reads them. An index with no case of its own gets the bold System font, so the
// lookup never fails.
LOGFONTA StockLogFont(int index)
{
    LOGFONTA lf;
    // Copies at most 31 characters and leaves the last byte alone; FontObject's constructor sets
    // that byte to null.
    auto setFace = [&](const char* name) { std::strncpy(lf.lfFaceName, name, LF_FACESIZE - 1); };
    switch (index) {
    // 8 * 96 / 72 is 10.67, rounded to 11, and negative because a point size measures the em.
    case ANSI_VAR_FONT:
    case DEFAULT_GUI_FONT:
        // 8 points at 96 dots per inch.
        lf.lfHeight = -11;
        lf.lfWeight = FW_NORMAL;
        lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
        setFace("MS Sans Serif");
        break;
    case ANSI_FIXED_FONT:
        lf.lfHeight = -13;
        lf.lfWeight = FW_NORMAL;
        lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
        setFace("Courier New");
        break;
    case OEM_FIXED_FONT:
        lf.lfHeight = 12;
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = OEM_CHARSET;
        lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
        setFace("Terminal");
        break;
    case SYSTEM_FIXED_FONT:
        lf.lfHeight = 16;
        lf.lfWeight = FW_NORMAL;
        lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
        setFace("Fixedsys");
        break;
    default:  // SYSTEM_FONT, DEVICE_DEFAULT_FONT
        lf.lfHeight = 16;
        lf.lfWeight = FW_BOLD;
        lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
        setFace("System");
        break;
    }
    return lf;
}

}  // namespace gdi

// Only a null pointer is refused here. The font object takes its own copy of the LOGFONT, so the
// caller may reuse the structure at once. No face is looked up yet, so an unknown face name does
// not show at this point.
HFONT CreateFontIndirectA(const LOGFONTA* font)
{
    if (!font)
        return nullptr;
    return gdi::AddTyped<HFONT>(std::make_unique<gdi::FontObject>(*font));
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCSTR faceName)
{
    LOGFONTA lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    // Compared with zero before narrowing: a true value such as 0x100 would become 0 if it were
    // simply cast to a byte.
    lf.lfItalic = static_cast<BYTE>(italic != 0);
    lf.lfUnderline = static_cast<BYTE>(underline != 0);
    lf.lfStrikeOut = static_cast<BYTE>(strikeOut != 0);
    lf.lfCharSet = static_cast<BYTE>(charSet);
    lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    lf.lfQuality = static_cast<BYTE>(quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (faceName)
        std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirectA(&lf);
}

BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics)
{
    gdi::DeviceContext* d = gdi::DCFrom(dc);
    if (!d || !metrics)
        return FALSE;
    // Uses the unscaled realization, so programs get the same measurements whatever scale the
    // surface is drawn at. The first call on a font may do the matching.
    const gdi::FontMetrics& m = d->CurrentFont().Realized().Metrics();
    TEXTMETRICA tm;
    tm.tmHeight = m.height;
    tm.tmAscent = m.ascent;
    tm.tmDescent = m.descent;
    tm.tmInternalLeading = m.internalLeading;
    tm.tmExternalLeading = m.externalLeading;
    tm.tmAveCharWidth = m.aveCharWidth;
    tm.tmMaxCharWidth = m.maxCharWidth;
    tm.tmWeight = m.weight;
    tm.tmItalic = m.italic ? 1 : 0;
    tm.tmUnderlined = m.underline ? 1 : 0;
    tm.tmStruckOut = m.strikeOut ? 1 : 0;
    tm.tmPitchAndFamily = m.pitchAndFamily;
    tm.tmCharSet = m.charSet;
    *metrics = tm;
    return TRUE;
}

// Reports the family recorded by the match, not the lfFaceName of the request.
int GetTextFaceA(HDC dc, int count, LPSTR faceName)
{
    gdi::DeviceContext* d = gdi::DCFrom(dc);
    if (!d)
        return 0;
    const std::string& family = d->CurrentFont().Realized().Family();
    // Counts include the terminating null, for the size query and for the copy alike.
    if (!faceName)
        return static_cast<int>(family.size()) + 1;
    // Has to come before the subtraction below, where a count of 0 would turn into a huge size.
    if (count <= 0)
        return 0;
    // One byte is held back for the terminator: "Arial" with a count of 4 is stored as "Ari" and
    // returns 4.
    std::size_t copied = std::min(family.size(), static_cast<std::size_t>(count - 1));
    std::memcpy(faceName, family.data(), copied);
    faceName[copied] = '\0';
    return static_cast<int>(copied) + 1;
}
