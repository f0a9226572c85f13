// The tree view's looks: the dotted lines joining the items, the plus and minus buttons, the
// images and the labels, the selected one highlighted, all in system colours by role. Only
// the rows inside the update region are drawn.
#include <vector>

#include "comctl/treeview_control.h"
#include "gdi/saved_dc.h"
#include "gdi/style_painter.h"
#include "gdi/text.h"

namespace comctl::treeview {

namespace {

// A row gathered before drawing starts, holding its own copy of the text and the y of its top edge
// in the view.
struct RowToPaint {
    Item* item{nullptr};
    std::string text;
    int y{0};
};

// What the drawing helpers share during one paint, fixed before the first row is drawn.
struct Look {
    HDC dc{nullptr};
    Metrics metrics;
    // Where the view stands in the whole tree, in pixels, for the dots.
    int originX{0};
    int originY{0};
    COLORREF line{0};
    bool focused{false};
};

// Every other pixel, counted over the whole tree, so the dots line up from row to row and stay
// in step when the view scrolls.
bool Dotted(const Look& look, int x, int y) { return ((x + look.originX + y + look.originY) & 1) == 0; }

void DottedVertical(const Look& look, int x, int top, int bottom)
{
    for (int y = top; y < bottom; ++y)
        if (Dotted(look, x, y))
            SetPixel(look.dc, x, y, look.line);
}

void DottedHorizontal(const Look& look, int left, int right, int y)
{
    for (int x = left; x < right; ++x)
        if (Dotted(look, x, y))
            SetPixel(look.dc, x, y, look.line);
}

// Draws one row's share of the lines; since each row draws its own full height, neighbouring rows
// join without knowing of each other.
void PaintLines(const Look& look, const Tree& tree, const Item* item, int y)
{
    const Metrics& m = look.metrics;
    int h = m.itemHeight, cy = y + h / 2;
    // An ancestor's line passes through this row only if that ancestor has a later sibling for it
    // to reach.
    for (const Item* a = tree.ParentOf(item); a != nullptr; a = tree.ParentOf(a))
        if (a->next != nullptr && m.HasLine(a->depth))
            DottedVertical(look, m.LineX(a->depth), y, y + h);
    if (!m.HasLine(item->depth))
        return;
    int x = m.LineX(item->depth);
    bool above = item->prev != nullptr || tree.ParentOf(item) != nullptr;
    // A last sibling's line stops at the middle, and the + 1 includes the middle pixel. With
    // height 16 and y 0, a last child is drawn from 0 up to but not including 9. The very first
    // item of the tree starts at the middle, having nothing above it.
    DottedVertical(look, x, above ? y : cy, item->next != nullptr ? y + h : cy + 1);
    DottedHorizontal(look, x, m.ImageLeft(item->depth), cy);
}

void PaintButton(const Look& look, const Item* item, int y)
{
    RECT box = look.metrics.Button(item->depth, y);
    // The frame is what remains of this fill once the smaller inside is painted over it.
    gdi::FillWithRole(look.dc, box, COLOR_BTNSHADOW);
    RECT inside{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
    gdi::FillWithRole(look.dc, inside, COLOR_WINDOW);
    int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    constexpr int kArm = 2;  // the sign reaches two pixels from the middle each way
    gdi::FillWithRole(look.dc, RECT{cx - kArm, cy, cx + kArm + 1, cy + 1}, COLOR_WINDOWTEXT);
    // The upright stroke turns the minus into a plus, so only a closed item gets it.
    if (!item->expanded)
        gdi::FillWithRole(look.dc, RECT{cx, cy - kArm, cx + 1, cy + kArm + 1}, COLOR_WINDOWTEXT);
}

}  // namespace

// Draws into a DC supplied by the caller, over the whole client area, or answers a paint message
// with its own BeginPaint and EndPaint. Rows are gathered with their texts first and drawn
// afterwards from that list.
void TreeViewControl::Paint(HDC given)
{
    HWND hwnd = m_hwnd;
    PAINTSTRUCT ps;
    HDC dc = given != nullptr ? given : BeginPaint(hwnd, &ps);
    RECT area = given != nullptr ? Client() : ps.rcPaint;
    // The texts first: a parent that gives them is asked before anything is drawn.
    std::vector<RowToPaint> rows;
    bool widthsLearnt = false;  // a text the parent gave measured anew: the sideways range may change
    if (m_top != nullptr && m_itemHeight > 0) {
        int first = std::max<int>(0, area.top / m_itemHeight);
        // The bottom edge is exclusive: an area from 0 to 32 with rows of 16 ends in row 31 / 16 =
        // 1, not 2. The max keeps an empty area from giving a last row above its top.
        int last = (std::max<int>(area.top, area.bottom - 1)) / m_itemHeight;
        Item* item = Tree::Step(m_top, first);
        // Step stops at the last item, so an area wholly below the tree would otherwise draw that
        // item in the wrong place.
        if (ViewRow(item) == first)
            for (int row = first; row <= last && item != nullptr; ++row, item = Tree::NextShown(item))
                rows.push_back(RowToPaint{item, item->textCallback ? std::string() : item->text, row * m_itemHeight});
        for (RowToPaint& row : rows)
            if (row.item->textCallback) {
                // Read before TextOf, as the item itself may be gone when the parent has answered.
                HTREEITEM handle = row.item->handle;
                row.text = TextOf(row.item);
                if (!Alive(hwnd, this) || m_tree.Find(handle) == nullptr) {
                    // BeginPaint is matched even when the window did not survive. If it did, the
                    // list may be out of date, so this paint is given up and a new one requested.
                    if (given == nullptr)
                        EndPaint(hwnd, &ps);
                    if (Alive(hwnd, this))
                        InvalidateAll();
                    return;
                }
            }
    }
    if (dc != nullptr) {
        // The inner block ends this object's life before EndPaint gives the DC back.
        gdi::SavedDC saved(dc);
        if (m_font != nullptr)
            SelectObject(dc, m_font);
        if (m_background == CLR_NONE) {
            gdi::FillWithRole(dc, area, COLOR_WINDOW);
        } else {
            HBRUSH brush = CreateSolidBrush(m_background);
            FillRect(dc, &area, brush);
            DeleteObject(brush);
        }
        SetBkMode(dc, TRANSPARENT);
        Look look;
        look.dc = dc;
        look.metrics = CurrentMetrics();
        look.originX = m_scrollX;
        // Dots are counted from the tree's origin. Scrolling by one row of odd height shifts this
        // by an odd number, which keeps each dot on its place in the tree.
        look.originY = TopRow() * m_itemHeight;
        look.line = GetSysColor(COLOR_BTNSHADOW);
        look.focused = m_focused;
        const Metrics& m = look.metrics;
        // CLR_NONE stands for no colour set by the program, and the system colour is then read
        // anew at each paint.
        COLORREF normalText = m_textColor == CLR_NONE ? GetSysColor(COLOR_WINDOWTEXT) : m_textColor;
        bool enabled = IsWindowEnabled(hwnd) != FALSE;
        for (const RowToPaint& row : rows) {
            Item* item = row.item;
            if (m.style & TVS_HASLINES)
                PaintLines(look, m_tree, item, row.y);
            if ((m.style & TVS_HASBUTTONS) && m.HasLine(item->depth) && m_tree.HasChildren(item))
                PaintButton(look, item, row.y);
            if (m_images != nullptr) {
                RECT image = m.Image(item->depth, row.y);
                int index = item == m_caret ? item->selectedImage : item->image;
                ImageList_Draw(m_images, index, dc, image.left, image.top, ILD_TRANSPARENT);
            }
            int textWidth = gdi::TextWidth(dc, row.text);
            // The parent can give a different text each time, so the width is compared at each
            // paint. The new one is stored, and the scroll bars follow once the drawing is done.
            if (item->textCallback && item->labelWidth != textWidth) {
                item->labelWidth = textWidth;
                widthsLearnt = true;
            }
            RECT label = m.Label(item->depth, row.y, textWidth);
            // Without the focus the selection shows only under TVS_SHOWSELALWAYS, and then in the
            // button face colour. A drop target is highlighted whether or not the tree has the
            // focus.
            bool selected = item == m_caret && (m_focused || (m.style & TVS_SHOWSELALWAYS));
            bool highlighted = item == m_dropHighlight || (selected && m_focused);
            COLORREF text = enabled ? normalText : GetSysColor(COLOR_GRAYTEXT);
            if (highlighted) {
                gdi::FillWithRole(dc, label, COLOR_HIGHLIGHT);
                // Replaces even the grey of a disabled tree, so the text suits the highlight
                // behind it.
                text = GetSysColor(COLOR_HIGHLIGHTTEXT);
            } else if (selected) {
                gdi::FillWithRole(dc, label, COLOR_BTNFACE);
            }
            SetTextColor(dc, text);
            TextOutA(dc, label.left + kLabelPadding, row.y + (m_itemHeight - m_textHeight) / 2, row.text.data(),
                     static_cast<int>(row.text.size()));
            if (item == m_caret && m_focused)
                DrawFocusRect(dc, &label);
        }
    }
    if (given == nullptr)
        EndPaint(hwnd, &ps);
    // One update after the loop serves all the rows, however many widths changed.
    if (widthsLearnt)
        UpdateScrollBars();
}

}  // namespace comctl::treeview
