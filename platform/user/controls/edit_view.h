// Where the text of a single-line edit control lies in its client area and how it is drawn:
// the format rectangle, the horizontal scroll, the position of every character boundary, and
// the painting of the text, the selection and the caret.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gdi/text.h"
#include "windows.h"

namespace user {

class EditView {
public:
    enum class Align { Left, Center, Right };

    static constexpr int kDefaultMargin = 1;

    // A null font is the system font; `lineHeight` is its height, as its metrics give it.
    void SetFont(HFONT font, int lineHeight);
    HFONT Font() const { return m_font; }
    int LineHeight() const { return m_lineHeight; }
    void SetMargins(int left, int right);
    int LeftMargin() const { return m_leftMargin; }
    int RightMargin() const { return m_rightMargin; }

    // Lays out `shown`, the text as it is displayed, in `client`. Without `scrolls` the
    // text never scrolls; a scroll that is no longer needed is dropped.
    void Update(std::string_view shown, const RECT& client, Align align, bool scrolls);
    void ResetScroll() { m_scroll = 0; }

    // The band the line is drawn in: the client area less the margins, as tall as the font,
    // centred in a client area taller than that.
    RECT Format() const;
    // The client x of the boundary before character `index` (the end past the last).
    int XOf(std::size_t index) const;
    std::size_t NearestBoundary(int x) const;
    // The character that client x lies over, the nearest one when x is beyond the text.
    std::size_t CharUnder(int x) const;
    RECT CaretRect(std::size_t index) const;
    // Scrolls as little as shows a caret at `index`; returns whether anything moved.
    bool ScrollToShow(std::size_t index);
    // How many leading characters of `inserted` (as it would be shown) fit without
    // scrolling in place of the characters from `start` to `end`.
    std::size_t CharsThatFit(std::string_view inserted, std::size_t start, std::size_t end) const;

    struct Look {
        std::size_t selectionStart = 0;
        std::size_t selectionEnd = 0;
        bool showSelection = false;
        bool grayed = false;
        bool caret = false;
        std::size_t caretIndex = 0;
    };
    // Draws over what the caller painted behind the text, in the DC's colours as the
    // caller left them.
    void Paint(HDC dc, const Look& look) const;
    // Draws characters `from` to `to` where they lie, in the DC's font and colours (text that
    // needs shaping is drawn whole, since its characters are not in logical order on screen).
    void DrawRun(HDC dc, std::size_t from, std::size_t to) const;

private:
    HFONT DrawingFont() const;
    std::size_t Count() const { return m_bounds.size() - 1; }
    int TextWidth() const { return m_bounds.back().x; }
    // Width the text may have with room left for a caret after it.
    int Room() const;
    void ClampScroll();
    // The client x where the text starts, scrolled and aligned.
    int Origin() const;
    // Draws the selection from `from` to `to` over a line that is not in logical order: each
    // piece of the screen it covers in its own right.
    void DrawSelectedPieces(HDC dc, std::size_t from, std::size_t to) const;

    HFONT m_font{nullptr};
    int m_lineHeight{0};
    int m_leftMargin{kDefaultMargin};
    int m_rightMargin{kDefaultMargin};
    bool m_measured{false};
    std::string m_shown;
    std::vector<gdi::CharBoundary> m_bounds{gdi::CharBoundary{}};
    gdi::VisualLine m_visual;  // where the characters show, when that is not in logical order
    RECT m_client{};
    Align m_align{Align::Left};
    bool m_scrolls{false};
    int m_scroll{0};  // pixels of the text hidden to the left
};

}  // namespace user
