/*
 * Measures a line of text when it or the font changes, and answers from those measurements where
 * characters lie, which one a point hits and what to draw. Update caches the boundaries and the
 * visual layout; hit testing, scrolling and painting read that cache together with the client
 * rectangle, margins and scroll, so it has to run after a change of text or font before they are
 * used. Positions of the text start from Origin, which builds on Format. A shaped line takes its
 * positions from m_visual instead of m_bounds, because its characters need not run from left to
 * right.
 */
#include "user/controls/edit_view.h"

#include <algorithm>
#include <cstdlib>

#include "gdi/saved_dc.h"

namespace user {

// Measuring and drawing both take their font from here, so the cached positions match what is
// painted.
HFONT EditView::DrawingFont() const
{
    return m_font != nullptr ? m_font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

void EditView::SetFont(HFONT font, int lineHeight)
{
    if (font == m_font && lineHeight == m_lineHeight)
        return;
    m_font = font;
    // The cached positions belong to the old font; the next Update measures again even if the text
    // is the same.
    m_measured = false;
    m_lineHeight = lineHeight;
}

void EditView::SetMargins(int left, int right)
{
    left = std::max(0, left);
    right = std::max(0, right);
    if (left == m_leftMargin && right == m_rightMargin)
        return;
    m_leftMargin = left;
    m_rightMargin = right;
    // Margins change Room, and with it the furthest scroll allowed.
    ClampScroll();
}

void EditView::Update(std::string_view shown, const RECT& client, Align align, bool scrolls)
{
    // Measuring is the costly part, so a call that changes just the client area, alignment or
    // scrolling keeps the cached layout.
    if (!m_measured || shown != m_shown) {
        m_shown.assign(shown);
        m_bounds = gdi::CharBoundaries(DrawingFont(), m_shown);
        m_visual = gdi::LayOutLine(DrawingFont(), m_shown);
        m_measured = true;
    }
    m_client = client;
    m_align = align;
    m_scrolls = scrolls;
    ClampScroll();
}

RECT EditView::Format() const
{
    // A 16-pixel line in a client area from 0 to 24 gets top 4 and bottom 20. In a client area
    // shorter than the line, the top stays at the client's and the bottom is cut to it. Margins
    // wider than the client give an empty band, never a negative one.
    int height = m_client.bottom - m_client.top;
    int top = m_client.top + std::max(0, (height - m_lineHeight) / 2);
    int left = m_client.left + m_leftMargin;
    int right = std::max(left, static_cast<int>(m_client.right) - m_rightMargin);
    return RECT{left, top, right, std::min(static_cast<int>(m_client.bottom), top + m_lineHeight)};
}

int EditView::Room() const
{
    RECT f = Format();
    // The pixel taken off is the caret's column after the last character. An empty band therefore
    // gives -1.
    return f.right - f.left - 1;
}

void EditView::ClampScroll()
{
    // With text 150 wide and a room of 100 the scroll stops at 50, which puts the end of the text
    // in the band's last column, where a caret still shows.
    int most = m_scrolls ? std::max(0, TextWidth() - Room()) : 0;
    m_scroll = std::clamp(m_scroll, 0, most);
}

int EditView::Origin() const
{
    RECT f = Format();
    int width = TextWidth(), room = Room();
    int origin = f.left - m_scroll;
    // Alignment counts only while the text fits. Longer text starts at the left edge less the
    // scroll, whatever the alignment, so that scrolling can reach both of its ends.
    if (width <= room) {
        switch (m_align) {
        case Align::Left:
            origin = f.left;
            break;
        case Align::Center:
            origin = f.left + (room - width) / 2;
            break;
        case Align::Right:
            origin = f.left + room - width;
            break;
        }
    }
    return origin;
}

int EditView::XOf(std::size_t index) const
{
    index = std::min(index, Count());
    return Origin() + (m_visual.shaped ? m_visual.caret[index] : m_bounds[index].x);
}

std::size_t EditView::NearestBoundary(int x) const
{
    // Boundaries of a shaped line may go back and forth in x, so every one is compared; on a tie
    // the lower index stays.
    if (m_visual.shaped) {
        std::size_t nearest = 0;
        for (std::size_t i = 1; i <= Count(); ++i)
            if (std::abs(XOf(i) - x) < std::abs(XOf(nearest) - x))
                nearest = i;
        return nearest;
    }
    for (std::size_t i = 0; i < Count(); ++i) {
        int left = XOf(i), right = XOf(i + 1);
        // The middle pixel of an odd width belongs to the left half: for a character from 10 to
        // 15, x 12 gives the boundary before it and 13 the one after.
        if (x < left + (right - left + 1) / 2)
            return i;
    }
    return Count();
}

std::size_t EditView::CharUnder(int x) const
{
    if (m_visual.shaped) {
        int origin = Origin();
        std::size_t nearest = 0;
        int distance = -1;
        for (std::size_t i = 0; i < Count(); ++i) {
            int left = origin + m_visual.left[i], right = left + m_visual.width[i];
            // The right edge is exclusive, so the pixel at `right` is at distance 1, just as the
            // one before `left` is. A hit inside is 0, and the first of equals wins.
            int d = x < left ? left - x : x >= right ? x - right + 1 : 0;
            if (distance < 0 || d < distance) {
                nearest = i;
                distance = d;
            }
        }
        return nearest;
    }
    std::size_t i = 0;
    // Stops at the last character for an x beyond the text, and gives 0 for an empty text, where
    // no character exists.
    while (i + 1 < Count() && XOf(i + 1) <= x)
        ++i;
    return i;
}

RECT EditView::CaretRect(std::size_t index) const
{
    RECT f = Format();
    int x = XOf(index);
    return RECT{x, f.top, x + 1, f.bottom};
}

bool EditView::ScrollToShow(std::size_t index)
{
    if (!m_scrolls)
        return false;
    int before = m_scroll;
    RECT f = Format();
    int x = XOf(index);
    // For a band ending at 101 and a caret at 110, the scroll grows by 10 and the caret lands at
    // 100, the last column inside.
    if (x < f.left)
        m_scroll -= f.left - x;
    else if (x >= f.right)
        m_scroll += x - f.right + 1;
    ClampScroll();
    return m_scroll != before;
}

std::size_t EditView::CharsThatFit(std::string_view inserted, std::size_t start, std::size_t end) const
{
    // Text 80 wide that loses a selection 20 wide keeps 60, so a room of 100 leaves 40 pixels for
    // the insertion. Indices past the end count as the end.
    int kept = TextWidth() - (m_bounds[std::min(end, Count())].x - m_bounds[std::min(start, Count())].x);
    int room = Room() - kept;
    std::vector<gdi::CharBoundary> adding = gdi::CharBoundaries(DrawingFont(), inserted);
    std::size_t fit = 0;
    // Entry 0 is the boundary before the first character, so `fit` characters end at entry `fit`.
    // A negative room lets none in.
    while (fit + 1 < adding.size() && adding[fit + 1].x <= room)
        ++fit;
    return fit;
}

// The indices are used on m_bounds unchecked, so neither may exceed Count().
void EditView::DrawRun(HDC dc, std::size_t from, std::size_t to) const
{
    if (m_visual.shaped) {
        from = 0;
        to = Count();
    }
    std::size_t offset = m_bounds[from].offset;
    RECT f = Format();
    // A shaped line starts at Origin, since the boundary before its first character may lie at its
    // right end. The length passed is in bytes, not characters.
    ExtTextOutA(dc, m_visual.shaped ? Origin() : XOf(from), f.top, 0, nullptr, m_shown.data() + offset,
                static_cast<UINT>(m_bounds[to].offset - offset), nullptr);
}

void EditView::DrawSelectedPieces(HDC dc, std::size_t from, std::size_t to) const
{
    // The selected characters' clusters as pieces of the screen, neighbours merged; a run of
    // mixed directions covers more than one.
    std::vector<std::pair<int, int>> pieces;
    for (std::size_t i = from; i < std::min(to, Count()); ++i)
        pieces.emplace_back(m_visual.left[i], m_visual.left[i] + m_visual.width[i]);
    // Sorted by left edge, pieces that touch or overlap are neighbours: 0-8, 20-28 and 8-16 become
    // 0-16 and 20-28.
    std::sort(pieces.begin(), pieces.end());
    std::vector<std::pair<int, int>> merged;
    for (const auto& piece : pieces) {
        if (!merged.empty() && piece.first <= merged.back().second)
            merged.back().second = std::max(merged.back().second, piece.second);
        else
            merged.push_back(piece);
    }
    RECT f = Format();
    int origin = Origin();
    for (const auto& [left, right] : merged) {
        // IntersectClipRect can only narrow the clip, so each piece must restore it before the
        // next, or separate pieces would leave nothing to draw in. The whole line is drawn through
        // the clip so its glyphs fall exactly on those already painted.
        gdi::SavedDC piece(dc);
        IntersectClipRect(dc, origin + left, f.top, origin + right, f.bottom);
        DrawRun(dc, 0, Count());
    }
}

void EditView::Paint(HDC dc, const Look& look) const
{
    // Restores the caller's font, colours and clip on return.
    gdi::SavedDC saved(dc);
    SelectObject(dc, DrawingFont());
    RECT f = Format();
    IntersectClipRect(dc, f.left, m_client.top, f.right, m_client.bottom);
    if (Count() > 0) {
        // Only what lies in the band: a long text scrolled far costs no more than a short one.
        std::size_t first = CharUnder(f.left);
        std::size_t last = std::min(Count(), CharUnder(f.right - 1) + 1);
        if (look.grayed)
            SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        DrawRun(dc, first, last);
        std::size_t from = std::max(look.selectionStart, first), to = std::min(look.selectionEnd, last);
        if (look.showSelection && from < to) {
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
            // The selection is drawn over the plain text, so its background must be opaque: that
            // is what paints the highlight and covers the glyphs beneath.
            SetBkMode(dc, OPAQUE);
            if (m_visual.shaped)
                DrawSelectedPieces(dc, look.selectionStart, look.selectionEnd);
            else
                DrawRun(dc, from, to);
        }
    }
    if (look.caret) {
        RECT caret = CaretRect(look.caretIndex);
        // Inverting comes last, so the caret shows over plain and selected text alike. Inverting
        // the same pixels again would erase it, so the background must be freshly painted.
        InvertRect(dc, &caret);
    }
}

}  // namespace user
