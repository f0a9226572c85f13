// The list view's layout in its four modes, its scroll bars and its painting. Row i's place is
// worked out from i alone, and only the rows that meet the area asked for are looked at.
#include <algorithm>

#include "comctl/listview_control.h"
#include "gdi/style_painter.h"
#include "user/controls/scroll_codes.h"

namespace comctl::listview {

namespace {

constexpr int kIconTop = 2;
// The label starts 4 pixels below the icon; LargeCellHeight and BoxOf both build on this, so the
// cell and the label inside it move together.
constexpr int kLargeLabelTop = kIconTop + kLargeIcon + 4;
constexpr int kLabelLines = 2;  // a large icon's label wraps onto two lines at the most
constexpr int kIconLine = 16;   // one scroll line of the icon modes, in pixels

// Rectangles are half open, so two that merely touch do not meet: one ending at 10 and one
// starting at 10 share no pixel.
bool Meets(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace

// The header's window rectangle is in screen coordinates, but only its height is used, so no
// conversion is needed. Layout, hit testing and painting all start from this area.
RECT ListViewControl::ViewArea() const
{
    RECT r = Client();
    if (CurrentMode() == Mode::Report && HeaderShown()) {
        RECT header;
        GetWindowRect(m_header, &header);
        r.top += header.bottom - header.top;
    }
    return r;
}

// The taller of the icon and the text with 2 pixels of air, plus one more: a 20 pixel line beside
// a 16 pixel icon gives 23.
int ListViewControl::RowHeight() const { return std::max(kSmallIcon, m_lineHeight + 2) + 1; }

int ListViewControl::LargeCellHeight() const { return kLargeLabelTop + kLabelLines * m_lineHeight + 4; }

// One wide label widens every cell, as all share m_widestLabel. BoxOf pads a label by 4 pixels, so
// with the 6 added here the widest still ends 2 pixels inside its cell.
int ListViewControl::ListCellWidth() const
{
    return std::max(kMinListCell, 2 + kSmallIcon + kLabelGap + m_widestLabel + 6);
}

// Never below one, even in a window narrower than a cell, because BoxOf divides by this number.
int ListViewControl::ColumnsAcross() const
{
    RECT area = ViewArea();
    int cell = CurrentMode() == Mode::Icon ? kLargeCellWidth : ListCellWidth();
    return std::max(1, static_cast<int>(area.right - area.left) / cell);
}

// Counts whole rows only, so List mode never starts a row that would be cut off, unless not even
// one fits. BoxOf and TopIndex rely on the same count.
int ListViewControl::RowsDown() const
{
    RECT area = ViewArea();
    return std::max(1, static_cast<int>(area.bottom - area.top) / RowHeight());
}

int ListViewControl::ReportWidth() const
{
    int width = 0;
    for (const Column& c : m_columns)
        width += c.width;
    return width;
}

// Gives client coordinates with the scrolling already applied. The units of m_scroll depend on the
// mode: pixels in the icon modes, whole columns in List, and in Report pixels across but whole
// rows down. The index must be valid, as it is not checked here.
RowBox ListViewControl::BoxOf(int index) const
{
    RowBox box;
    RECT area = ViewArea();
    const std::string& text = m_rows[static_cast<std::size_t>(index)].text;
    int labelWidth = LabelWidth(text);
    int rowH = RowHeight();
    int x = 0, y = 0, cellWidth = 0;
    switch (CurrentMode()) {
    case Mode::Icon: {
        int cols = ColumnsAcross();
        int cellH = LargeCellHeight();
        // Items run across and then down: with 3 columns, item 7 falls in column 1 of row 2.
        x = (index % cols) * kLargeCellWidth - m_scroll.x;
        y = area.top + (index / cols) * cellH - m_scroll.y;
        box.bounds = RECT{x, y, x + kLargeCellWidth, y + cellH};
        int iconLeft = x + (kLargeCellWidth - kLargeIcon) / 2;
        box.icon = RECT{iconLeft, y + kIconTop, iconLeft + kLargeIcon, y + kIconTop + kLargeIcon};
        RECT wrap{0, 0, kLargeCellWidth - 4, 0};
        DrawTextA(m_measure, text.c_str(), static_cast<int>(text.size()), &wrap,
                  DT_CALCRECT | DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
        // DrawText widens the rectangle for a single word that cannot be wrapped, so the width is
        // capped again.
        int width = std::min<int>(wrap.right - wrap.left, kLargeCellWidth - 4) + 2;
        // An empty label still gets one line of height, and a long one is cut at kLabelLines.
        int height = std::min<int>(std::max<int>(wrap.bottom - wrap.top, m_lineHeight), kLabelLines * m_lineHeight);
        int labelLeft = x + (kLargeCellWidth - width) / 2;
        box.label = RECT{labelLeft, y + kLargeLabelTop, labelLeft + width, y + kLargeLabelTop + height};
        return box;
    }
    case Mode::SmallIcon: {
        int cols = ColumnsAcross();
        cellWidth = ListCellWidth();
        x = (index % cols) * cellWidth - m_scroll.x;
        y = area.top + (index / cols) * rowH - m_scroll.y;
        break;
    }
    case Mode::List: {
        int rows = RowsDown();
        cellWidth = ListCellWidth();
        // Items run down and then across: with 5 rows and one column scrolled away, item 12 is in
        // column 2, drawn one cell from the left, at row 2.
        x = (index / rows - m_scroll.x) * cellWidth;
        y = area.top + (index % rows) * rowH;
        break;
    }
    case Mode::Report: {
        x = -m_scroll.x;
        y = area.top + (index - m_scroll.y) * rowH;
        cellWidth = m_columns.empty() ? 0 : m_columns[0].width;
        box.bounds = RECT{x, y, x + ReportWidth(), y + rowH};
        // Without small images the right edge lies left of the left edge, so no point can hit the
        // icon, and the label moves over into its place.
        int iconRight = m_small ? x + 2 + kSmallIcon : x;
        box.icon = RECT{x + 2, y + (rowH - kSmallIcon) / 2, iconRight, y + (rowH - kSmallIcon) / 2 + kSmallIcon};
        // When the first column is narrower than the icon and the gap, the label shrinks to zero
        // width instead of turning inside out.
        box.label = RECT{iconRight + kLabelGap, y, std::max<int>(iconRight + kLabelGap, x + cellWidth), y + rowH};
        return box;
    }
    }
    box.bounds = RECT{x, y, x + cellWidth, y + rowH};
    box.icon = RECT{x + 2, y + (rowH - kSmallIcon) / 2, x + 2 + kSmallIcon, y + (rowH - kSmallIcon) / 2 + kSmallIcon};
    int labelLeft = box.icon.right + kLabelGap;
    // The label ends just behind its text, or at the cell's edge if that comes first, so a click
    // on the blank rest of a cell misses the item.
    box.label = RECT{labelLeft, y, std::min<int>(labelLeft + labelWidth + 4, x + cellWidth), y + rowH};
    return box;
}

// Yields the half-open range from `first` to `last`, or 0 and 0 when the rectangle lies outside
// the view. In the icon and List modes whole lines of cells are taken, so the range may hold items
// that do not meet the rectangle.
void ListViewControl::VisibleRange(const RECT& given, int& first, int& last) const
{
    RECT area = ViewArea();
    RECT r{std::max(given.left, area.left), std::max(given.top, area.top), std::min(given.right, area.right),
           std::min(given.bottom, area.bottom)};
    first = last = 0;
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    int rowH = RowHeight();
    // Wide integers keep the products below from overflowing before they are clamped to the number
    // of rows.
    long long lo = 0, hi = 0;
    switch (CurrentMode()) {
    case Mode::Report:
        lo = m_scroll.y + (r.top - area.top) / rowH;
        // The bottom rounds up so that a partly covered row counts: 40 pixels over 17 pixel rows
        // give (40 + 16) / 17 = 3 rows.
        hi = m_scroll.y + (r.bottom - area.top + rowH - 1) / rowH;
        break;
    case Mode::Icon:
    case Mode::SmallIcon: {
        int cellH = CurrentMode() == Mode::Icon ? LargeCellHeight() : rowH;
        long long cols = ColumnsAcross();
        lo = (r.top - area.top + m_scroll.y) / cellH * cols;
        hi = ((r.bottom - area.top + m_scroll.y) / cellH + 1) * cols;
        break;
    }
    case Mode::List: {
        long long rows = RowsDown();
        int cell = ListCellWidth();
        lo = (m_scroll.x + r.left / cell) * rows;
        hi = (m_scroll.x + r.right / cell + 1) * rows;
        break;
    }
    }
    first = static_cast<int>(std::clamp<long long>(lo, 0, Count()));
    // Clamping from `first` upward keeps the range from running backwards when the rectangle lies
    // past the last row.
    last = static_cast<int>(std::clamp<long long>(hi, first, Count()));
}

// Looks up the candidates for a single pixel and then tests their icon and label boxes. The rest
// of a row does not count, so in Report mode a point over a later column gives -1. `flags` may be
// null.
int ListViewControl::HitTest(POINT pt, UINT* flags) const
{
    int first = 0, last = 0;
    VisibleRange(RECT{pt.x, pt.y, pt.x + 1, pt.y + 1}, first, last);
    for (int i = first; i < last; ++i) {
        RowBox box = BoxOf(i);
        UINT part = Inside(box.icon, pt) ? LVHT_ONITEMICON : Inside(box.label, pt) ? LVHT_ONITEMLABEL : 0;
        if (part != 0) {
            if (flags)
                *flags = part;
            return i;
        }
    }
    if (flags)
        *flags = LVHT_NOWHERE;
    return -1;
}

int ListViewControl::CountPerPage() const
{
    RECT area = ViewArea();
    switch (CurrentMode()) {
    case Mode::Report: return std::max(1, static_cast<int>(area.bottom - area.top) / RowHeight());
    case Mode::List: return RowsDown() * std::max(1, static_cast<int>(area.right - area.left) / ListCellWidth());
    default: return Count();
    }
}

int ListViewControl::TopIndex() const
{
    switch (CurrentMode()) {
    // The upper limit holds the answer to an existing row, and to 0 when the list is empty.
    case Mode::Report: return std::min(m_scroll.y, static_cast<LONG>(std::max(0, Count() - 1)));
    case Mode::List: return std::min(m_scroll.x * RowsDown(), std::max(0, Count() - 1));
    default: return 0;
    }
}

void ListViewControl::UpdateScrollBars()
{
    if (!m_redraw)
        return;
    // Showing one bar makes the area smaller, which may call for the other: twice settles it.
    for (int pass = 0; pass < 2; ++pass) {
        RECT area = ViewArea();
        int width = area.right - area.left, height = area.bottom - area.top;
        SCROLLINFO h, v;
        h.fMask = v.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        switch (CurrentMode()) {
        case Mode::Report:
            v.nMax = std::max(0, Count() - 1);
            v.nPage = static_cast<UINT>(CountPerPage());
            h.nMax = std::max(0, ReportWidth() - 1);
            h.nPage = static_cast<UINT>(std::max(0, width));
            break;
        case Mode::Icon:
        case Mode::SmallIcon: {
            int cellH = CurrentMode() == Mode::Icon ? LargeCellHeight() : RowHeight();
            // Rounds up so that a partly filled last row counts: 10 items at 4 across need (10 +
            // 3) / 4 = 3 rows. The range ends one below the height because nMax is inclusive.
            int rows = (Count() + ColumnsAcross() - 1) / ColumnsAcross();
            v.nMax = std::max(0, rows * cellH - 1);
            v.nPage = static_cast<UINT>(std::max(0, height));
            break;
        }
        case Mode::List: {
            int columns = (Count() + RowsDown() - 1) / RowsDown();
            h.nMax = std::max(0, columns - 1);
            h.nPage = static_cast<UINT>(std::max(1, width / ListCellWidth()));
            break;
        }
        }
        // An empty report keeps its horizontal range, since its columns can still be wider than
        // the view.
        if (Count() == 0 && CurrentMode() != Mode::Report)
            h.nMax = v.nMax = 0;
        if (Style() & LVS_NOSCROLL)
            h.nMax = v.nMax = h.nPage = v.nPage = 0;
        // The furthest position that still fills the last page: with nMax 99 and a page of 10 it
        // is 90.
        auto limit = [](const SCROLLINFO& si) {
            return std::max(0, si.nMax - static_cast<int>(si.nPage) + 1);
        };
        // Brings the position back into range when rows were removed or the window grew; both
        // passes do this with the area as it then stands.
        m_scroll.x = std::clamp<LONG>(m_scroll.x, 0, h.nPage == 0 && h.nMax == 0 ? 0 : limit(h));
        m_scroll.y = std::clamp<LONG>(m_scroll.y, 0, v.nPage == 0 && v.nMax == 0 ? 0 : limit(v));
        h.nPos = m_scroll.x;
        v.nPos = m_scroll.y;
        SetScrollInfo(m_hwnd, SB_HORZ, &h, TRUE);
        SetScrollInfo(m_hwnd, SB_VERT, &v, TRUE);
        // Must follow the clamp, because the header is placed by m_scroll.x.
        LayoutHeader();
    }
}

// Takes any position and leaves the limits to UpdateScrollBars, so the comparison comes after it:
// a scroll beyond the end that is clamped back repaints nothing. While m_redraw is off the
// position is stored unclamped.
void ListViewControl::ScrollTo(int x, int y)
{
    POINT before = m_scroll;
    m_scroll = POINT{x, y};
    UpdateScrollBars();
    if (m_scroll.x != before.x || m_scroll.y != before.y)
        InvalidateAll();
}

void ListViewControl::OnScroll(int bar, WORD code)
{
    // An open label edit is accepted first; if EndEdit refuses, the scroll is dropped.
    if (!EndEdit(LabelEdit::Outcome::Accept))
        return;
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    GetScrollInfo(m_hwnd, bar, &si);
    Mode mode = CurrentMode();
    // Where positions count rows or columns a line is 1; elsewhere it is in pixels, 8 sideways in
    // a report and 16 in the icon modes.
    int line = (mode == Mode::Report && bar == SB_VERT) || mode == Mode::List ? 1
               : mode == Mode::Report                                        ? kIconLine / 2
                                                                             : kIconLine;
    // A page in pixels keeps one line of overlap, 200 becoming 184 with a line of 16, while rows
    // and columns move by the full page.
    int page = std::max(1, static_cast<int>(si.nPage) - (line == 1 ? 0 : line));
    auto target = user::ScrollTarget(code, si.nPos, {line, page, si.nMin, si.nMax}, si.nTrackPos);
    if (!target)
        return;
    int pos = static_cast<int>(*target);
    if (bar == SB_HORZ)
        ScrollTo(pos, m_scroll.y);
    else
        ScrollTo(m_scroll.x, pos);
}

void ListViewControl::EnsureVisible(int index)
{
    if (!Valid(index))
        return;
    RECT area = ViewArea();
    switch (CurrentMode()) {
    case Mode::Report: {
        // Scrolls by as little as needed: with 10 rows per page and row 0 on top, asking for row
        // 12 makes row 3 the top one.
        int per = CountPerPage();
        int top = m_scroll.y;
        if (index < top)
            top = index;
        else if (index >= top + per)
            top = index - per + 1;
        // Sideways, the first column (the icon and the label) comes into view, its left edge
        // first when it is wider than the view.
        RowBox box = BoxOf(index);
        int x = m_scroll.x;
        if (box.label.right > area.right)
            x += box.label.right - area.right;
        // The box was measured at the old position, so the pending move is taken off before the
        // test. Coming second, this test wins over the right edge.
        if (box.bounds.left - (x - m_scroll.x) < area.left)
            x = m_scroll.x + box.bounds.left - area.left;
        ScrollTo(x, top);
        break;
    }
    case Mode::List: {
        int column = index / RowsDown();
        int per = std::max(1, static_cast<int>(area.right - area.left) / ListCellWidth());
        int first = m_scroll.x;
        if (column < first)
            first = column;
        else if (column >= first + per)
            first = column - per + 1;
        ScrollTo(first, m_scroll.y);
        break;
    }
    default: {
        RowBox box = BoxOf(index);
        int y = m_scroll.y;
        if (box.bounds.top < area.top)
            y -= area.top - box.bounds.top;
        else if (box.bounds.bottom > area.bottom)
            y += std::min(box.bounds.bottom - area.bottom, box.bounds.top - area.top);
        ScrollTo(m_scroll.x, y);
        break;
    }
    }
}

void ListViewControl::InvalidateRow(int index)
{
    if (!m_redraw || !Valid(index))
        return;
    RowBox box = BoxOf(index);
    RECT r = box.bounds;
    UnionRect(&r, &r, &box.label);
    // Rows scrolled out of sight cause no repaint.
    if (Meets(r, ViewArea()))
        InvalidateRect(m_hwnd, &r, TRUE);
}

void ListViewControl::LayoutHeader()
{
    if (m_header == nullptr)
        return;
    if (CurrentMode() != Mode::Report || !HeaderShown())
        return;
    // The header is laid out in the whole client area, as ViewArea would already have taken its
    // height off.
    RECT client = Client();
    WINDOWPOS pos;
    HDLAYOUT layout;
    layout.prc = &client;
    layout.pwpos = &pos;
    SendMessageA(m_header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
    // The header scrolls sideways with the columns.
    int width = std::max<int>(pos.cx + m_scroll.x, ReportWidth());
    // Shifted left by the scroll and widened by as much, the header still reaches the right edge:
    // 300 pixels scrolled by 50 give a width of 350 starting at -50.
    SetWindowPos(m_header, nullptr, pos.x - m_scroll.x, pos.y, width, pos.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void ListViewControl::PaintRow(HDC dc, int index, bool focused) const
{
    const Row& row = m_rows[static_cast<std::size_t>(index)];
    RowBox box = BoxOf(index);
    Mode mode = CurrentMode();
    // Without the focus the selection shows only where the style keeps it in sight, dimmed.
    bool selected = (row.state & LVIS_SELECTED) != 0 && (focused || (Style() & LVS_SHOWSELALWAYS));
    HIMAGELIST images = mode == Mode::Icon ? m_normal : m_small;
    if (images)
        ImageList_Draw(images, row.image, dc, box.icon.left, box.icon.top,
                       selected && focused ? ILD_SELECTED | ILD_TRANSPARENT : ILD_TRANSPARENT);

    COLORREF text = m_text == CLR_DEFAULT ? GetSysColor(COLOR_WINDOWTEXT) : m_text;
    if (selected) {
        // Only the label is filled, so in a report the selection covers the first column's text
        // and not the whole row.
        gdi::FillWithRole(dc, box.label, focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
        text = GetSysColor(focused ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
    }
    SetTextColor(dc, text);
    RECT inner = box.label;
    if (mode == Mode::Icon) {
        DrawTextA(dc, row.text.c_str(), static_cast<int>(row.text.size()), &inner,
                  DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS);
    } else {
        inner.left += 2;
        DrawTextA(dc, row.text.c_str(), static_cast<int>(row.text.size()), &inner,
                  DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    if (focused && index == m_selection.focus)
        DrawFocusRect(dc, &box.label);
    if (mode != Mode::Report)
        return;
    // The later columns lie outside the selection fill, so they go back to the plain text color.
    SetTextColor(dc, m_text == CLR_DEFAULT ? GetSysColor(COLOR_WINDOWTEXT) : m_text);
    int left = box.bounds.left;
    for (std::size_t k = 0; k < m_columns.size(); ++k) {
        const Column& c = m_columns[k];
        int right = left + c.width;
        // Column 0 was drawn above as the label, and a column without width shows nothing; both
        // still pass through the step that advances `left`.
        if (k > 0 && right > left) {
            RECT cell{left + kCellMargin, box.bounds.top, right - kCellMargin, box.bounds.bottom};
            const std::string& value = row.Cell(c.subItem);
            UINT align = (c.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER  ? DT_CENTER
                         : (c.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT ? DT_RIGHT
                                                                        : DT_LEFT;
            DrawTextA(dc, value.c_str(), static_cast<int>(value.size()), &cell,
                      align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        }
        left = right;
    }
}

void ListViewControl::Paint(HDC given)
{
    PAINTSTRUCT ps;
    // With a DC passed in, the whole client area is painted and the caller keeps the DC; otherwise
    // BeginPaint supplies it along with the dirty area, and EndPaint must follow.
    HDC dc = given != nullptr ? given : BeginPaint(m_hwnd, &ps);
    RECT dirty;
    if (given != nullptr)
        GetClientRect(m_hwnd, &dirty);
    else
        dirty = ps.rcPaint;
    RECT area = ViewArea();
    // The clip, font, colors and background mode set below are undone by RestoreDC, so a caller's
    // DC comes back unchanged.
    int saved = SaveDC(dc);
    // Keeps a row that is partly out of view from being drawn over the header.
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    HBRUSH back = CreateSolidBrush(m_bk == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : m_bk);
    FillRect(dc, &dirty, back);
    DeleteObject(back);
    SelectObject(dc, m_font);
    SetBkMode(dc, TRANSPARENT);
    bool focused = GetFocus() == m_hwnd;
    int first = 0, last = 0;
    // Only rows that may meet the dirty area are painted, so the cost follows what is visible and
    // not the length of the list.
    VisibleRange(dirty, first, last);
    for (int i = first; i < last; ++i)
        PaintRow(dc, i, focused);
    RestoreDC(dc, saved);
    if (given == nullptr)
        EndPaint(m_hwnd, &ps);
}

}  // namespace comctl::listview
