#include "user/controls/edit_view.h"

#include <algorithm>

#include "gdi/saved_dc.h"

namespace user {

HFONT EditView::DrawingFont() const
{
    return m_font != nullptr ? m_font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

void EditView::SetFont(HFONT font, int lineHeight)
{
    if (font == m_font && lineHeight == m_lineHeight)
        return;
    m_font = font;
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
    ClampScroll();
}

void EditView::Update(std::string_view shown, const RECT& client, Align align, bool scrolls)
{
    if (!m_measured || shown != m_shown) {
        m_shown.assign(shown);
        m_bounds = gdi::CharBoundaries(DrawingFont(), m_shown);
        m_measured = true;
    }
    m_client = client;
    m_align = align;
    m_scrolls = scrolls;
    ClampScroll();
}

RECT EditView::Format() const
{
    int height = m_client.bottom - m_client.top;
    int top = m_client.top + std::max(0, (height - m_lineHeight) / 2);
    int left = m_client.left + m_leftMargin;
    int right = std::max(left, static_cast<int>(m_client.right) - m_rightMargin);
    return RECT{left, top, right, std::min(static_cast<int>(m_client.bottom), top + m_lineHeight)};
}

int EditView::Room() const
{
    RECT f = Format();
    return f.right - f.left - 1;
}

void EditView::ClampScroll()
{
    int most = m_scrolls ? std::max(0, TextWidth() - Room()) : 0;
    m_scroll = std::clamp(m_scroll, 0, most);
}

int EditView::XOf(std::size_t index) const
{
    RECT f = Format();
    int width = TextWidth(), room = Room();
    int origin = f.left - m_scroll;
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
    return origin + m_bounds[std::min(index, Count())].x;
}

std::size_t EditView::NearestBoundary(int x) const
{
    for (std::size_t i = 0; i < Count(); ++i) {
        int left = XOf(i), right = XOf(i + 1);
        if (x < left + (right - left + 1) / 2)
            return i;
    }
    return Count();
}

std::size_t EditView::CharUnder(int x) const
{
    std::size_t i = 0;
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
    if (x < f.left)
        m_scroll -= f.left - x;
    else if (x >= f.right)
        m_scroll += x - f.right + 1;
    ClampScroll();
    return m_scroll != before;
}

std::size_t EditView::CharsThatFit(std::string_view inserted, std::size_t start, std::size_t end) const
{
    int kept = TextWidth() - (m_bounds[std::min(end, Count())].x - m_bounds[std::min(start, Count())].x);
    int room = Room() - kept;
    std::vector<gdi::CharBoundary> adding = gdi::CharBoundaries(DrawingFont(), inserted);
    std::size_t fit = 0;
    while (fit + 1 < adding.size() && adding[fit + 1].x <= room)
        ++fit;
    return fit;
}

void EditView::DrawRun(HDC dc, std::size_t from, std::size_t to) const
{
    std::size_t offset = m_bounds[from].offset;
    RECT f = Format();
    ExtTextOutA(dc, XOf(from), f.top, 0, nullptr, m_shown.data() + offset,
                static_cast<UINT>(m_bounds[to].offset - offset), nullptr);
}

void EditView::Paint(HDC dc, const Look& look) const
{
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
            SetBkMode(dc, OPAQUE);
            DrawRun(dc, from, to);
        }
    }
    if (look.caret) {
        RECT caret = CaretRect(look.caretIndex);
        InvertRect(dc, &caret);
    }
}

}  // namespace user
