// The system colours: the classic grey three-dimensional scheme.
#include <array>

#include "gdi/state.h"

namespace gdi {

namespace {

constexpr COLORREF kNoColor = CLR_INVALID;

constexpr std::array<COLORREF, kColorCount> kClassicScheme = {
    RGB(192, 192, 192),  // COLOR_SCROLLBAR
    RGB(0, 128, 128),    // COLOR_BACKGROUND
    RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(192, 192, 192),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
    RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // COLOR_APPWORKSPACE
    RGB(0, 0, 128),      // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(192, 192, 192),  // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(0, 0, 0),        // COLOR_3DDKSHADOW
    RGB(223, 223, 223),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
    kNoColor,            // 25 has no role
    RGB(0, 0, 255),      // COLOR_HOTLIGHT
    RGB(16, 132, 208),   // COLOR_GRADIENTACTIVECAPTION
    RGB(181, 181, 181),  // COLOR_GRADIENTINACTIVECAPTION
    RGB(0, 0, 128),      // COLOR_MENUHILIGHT
    RGB(192, 192, 192),  // COLOR_MENUBAR
};

bool HasColor(int index) { return index >= 0 && index < kColorCount && kClassicScheme[index] != kNoColor; }

}  // namespace

}  // namespace gdi

DWORD GetSysColor(int index) { return gdi::HasColor(index) ? gdi::kClassicScheme[static_cast<std::size_t>(index)] : 0; }

HBRUSH GetSysColorBrush(int index)
{
    if (!gdi::HasColor(index))
        return nullptr;
    HBRUSH& cached = gdi::TheState().colorBrushes[static_cast<std::size_t>(index)];
    if (cached == nullptr) {
        auto brush = std::make_unique<gdi::Brush>(GetSysColor(index), false);
        brush->MarkShared();
        cached = gdi::AddTyped<HBRUSH>(std::move(brush));
    }
    return cached;
}
