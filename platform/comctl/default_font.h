// The font a list view or a tree view draws in until WM_SETFONT gives it one, and again once
// WM_SETFONT gives none: the font the system titles icons with. Each control holds its own
// object of it, made with the control and deleted with it.
#pragma once

#include "windows.h"

namespace comctl {

class DefaultFont {
public:
    DefaultFont()
    {
        LOGFONTA lf;
        if (SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof lf, &lf, 0))
            m_font = CreateFontIndirectA(&lf);
    }
    ~DefaultFont() { DeleteObject(m_font); }
    DefaultFont(const DefaultFont&) = delete;
    DefaultFont& operator=(const DefaultFont&) = delete;

    // The font to draw in when WM_SETFONT gives `given`.
    HFONT Or(HFONT given) const { return given != nullptr ? given : m_font; }

private:
    HFONT m_font{nullptr};
};

}  // namespace comctl
