// Pop-up menu windows: a menu's items in columns, with check marks, sub-menu arrows and
// shortcuts right-aligned in a column of their own.
#include "user/menu_popup.h"

#include <algorithm>

#include "gdi/saved_dc.h"
#include "gdi/text.h"
#include "user/geometry.h"
#include "user/menu_bar.h"

namespace user {

namespace {

// Lays out a menu's items, shows them in a window of their own and paints them. LayoutPopup writes
// each rectangle into the Menu itself and answers the window's size, which ShowPopupMenu needs to
// create the window. That window keeps the menu's handle and the highlighted index in its two
// extra slots, where PaintPopup and SetPopupSelection read them back. Both also use the stored
// rectangles, so layout must run before the window is shown and again after the items change.
constexpr int kMenuSlot = 0;                                        // window extra: the menu shown
constexpr int kSelectionSlot = static_cast<int>(sizeof(LONG_PTR));  // and its highlighted item, or -1
constexpr LRESULT kNoActivate = 3;                                  // the WM_MOUSEACTIVATE answer
constexpr int kShortcutGap = 12;  // between the longest label and the shortcut column
constexpr int kColumnGap = 4;     // where a column break draws its line

HFONT MenuFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

// Left of the labels, the column for check marks; right of the shortcuts, the one for arrows.
int GlyphColumn() { return GetSystemMetrics(SM_CXMENUCHECK) + 4; }

// A check mark, bullet or arrow centred in `area`, embossed like grayed text when asked.
void DrawGlyph(HDC dc, const RECT& area, UINT glyph, int role, bool embossed)
{
    // The glyph is centred at its own size: a 13-pixel mark in a 17-pixel column starts (17 - 13)
    // / 2 = 2 pixels from the left.
    int cx = GetSystemMetrics(SM_CXMENUCHECK), cy = GetSystemMetrics(SM_CYMENUCHECK);
    int left = area.left + (area.right - area.left - cx) / 2, top = area.top + (area.bottom - area.top - cy) / 2;
    RECT box{left, top, left + cx, top + cy};
    if (embossed) {
        // The highlight copy, one pixel down and right, must come first so that the gray glyph
        // drawn next covers all but its rim. The caller's role is then replaced by gray.
        RECT lit = Offset(box, 1, 1);
        SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawFrameControl(dc, &lit, DFC_MENU, glyph);
        role = COLOR_GRAYTEXT;
    }
    SetTextColor(dc, GetSysColor(role));
    DrawFrameControl(dc, &box, DFC_MENU, glyph);
}

void PaintPopup(HWND hwnd, HDC dc)
{
    RECT client;
    GetClientRect(hwnd, &client);
    gdi::SavedDC saved(dc);
    FillRect(dc, &client, GetSysColorBrush(COLOR_MENU));
    RECT edge = client;
    DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
    // The menu is looked up by handle at every paint, because it may be destroyed while its pop-up
    // is still on screen. The pop-up then shows only its background and edge.
    Menu* menu = MenuFromHandle(reinterpret_cast<HMENU>(GetWindowLongPtrA(hwnd, kMenuSlot)));
    if (menu == nullptr)
        return;
    auto selected = static_cast<int>(GetWindowLongPtrA(hwnd, kSelectionSlot));
    SelectObject(dc, MenuFont());
    SetBkMode(dc, TRANSPARENT);
    int column = GlyphColumn();
    for (std::size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        const RECT& r = item.rect;
        if (i > 0 && (item.type & MFT_MENUBARBREAK)) {
            // LayoutPopup left kColumnGap pixels before this column. With r.left at 100 the gap is
            // 96 to 99, and the etched line takes 97 and 98, leaving one pixel on each side.
            int lineX = r.left - kColumnGap / 2 - 1;
            RECT line{lineX, client.top + kPopupBorder, lineX + 2, client.bottom - kPopupBorder};
            DrawEdge(dc, &line, EDGE_ETCHED, BF_LEFT);
        }
        if (item.IsSeparator()) {
            int middle = (r.top + r.bottom) / 2 - 1;
            RECT line{r.left + 1, middle, r.right - 1, middle + 2};
            DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
            continue;
        }
        bool highlighted = static_cast<int>(i) == selected;
        if (highlighted)
            FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
        // A grayed item that is highlighted is drawn in flat gray, since the light embossing copy
        // is meant for the plain menu background.
        int role = highlighted ? (item.IsEnabled() ? COLOR_HIGHLIGHTTEXT : COLOR_GRAYTEXT) : COLOR_MENUTEXT;
        bool embossed = !item.IsEnabled() && !highlighted;
        if (item.IsChecked())
            DrawGlyph(dc, RECT{r.left, r.top, r.left + column, r.bottom},
                      (item.type & MFT_RADIOCHECK) ? DFCS_MENUBULLET : DFCS_MENUCHECK, role, embossed);
        if (item.submenu != nullptr)
            DrawGlyph(dc, RECT{r.right - column, r.top, r.right, r.bottom}, DFCS_MENUARROW, role, embossed);
        // Label and shortcut share one rectangle, aligned to opposite sides. They do not collide
        // because LayoutPopup made the column wide enough for the longest of each plus
        // kShortcutGap.
        RECT text{r.left + column, r.top, r.right - column, r.bottom};
        DrawMenuText(dc, item.Label(), text, DT_SINGLELINE | DT_VCENTER | DT_LEFT, role, embossed);
        if (!item.Shortcut().empty())
            DrawMenuText(dc, item.Shortcut(), text, DT_SINGLELINE | DT_VCENTER | DT_RIGHT, role, embossed);
    }
}

}  // namespace

LRESULT CALLBACK PopupMenuProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_MOUSEACTIVATE:
        return kNoActivate;  // the window the menu belongs to stays active
    case MN_GETHMENU:
        return GetWindowLongPtrA(hwnd, kMenuSlot);
    case WM_ERASEBKGND:
        return 1;  // painting covers every pixel
    case WM_PAINT: {
        PAINTSTRUCT ps;
        if (HDC dc = BeginPaint(hwnd, &ps))
            PaintPopup(hwnd, dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

// Places the items of `menu` in columns and answers the size of the pop-up that shows them.
SIZE LayoutPopup(Menu& menu)
{
    // Measuring needs no window, so the screen's DC serves. The font must be the one PaintPopup
    // selects, or the widths would not fit the text drawn.
    HDC dc = GetDC(nullptr);
    SelectObject(dc, MenuFont());
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    // A row holds both the text and a check mark with four pixels to spare: a 13-pixel mark makes
    // it at least 17 high, and a separator then takes 17 / 2 = 8.
    int itemHeight = std::max<int>(tm.tmHeight + 4, GetSystemMetrics(SM_CYMENUCHECK) + 4);
    int separatorHeight = itemHeight / 2;
    int column = GlyphColumn();
    int x = kPopupBorder, height = 0;
    std::size_t start = 0;
    // Finishes the column of items from `start` up to but not including `end`. It takes two
    // passes, since the common width is known only after every label and shortcut has been
    // measured. Afterwards x stands at the column's right edge and height at the tallest column so
    // far.
    auto closeColumn = [&](std::size_t end) {
        int labels = 0, shortcuts = 0, y = kPopupBorder;
        for (std::size_t i = start; i < end; ++i) {
            MenuItem& item = menu.items[i];
            int h = item.IsSeparator() ? separatorHeight : itemHeight;
            item.rect.top = y;
            item.rect.bottom = y + h;
            y += h;
            if (!item.IsSeparator()) {
                labels = std::max(labels, gdi::TextWidth(dc, gdi::StripPrefix(item.Label())));
                shortcuts = std::max(shortcuts, gdi::TextWidth(dc, gdi::StripPrefix(item.Shortcut())));
            }
        }
        // With 17-pixel glyph columns, labels up to 60 and shortcuts up to 40, the width is 17 +
        // 60 + 12 + 40 + 17 = 146. Without shortcuts their gap goes too, leaving 94.
        int width = column + labels + (shortcuts > 0 ? kShortcutGap + shortcuts : 0) + column;
        for (std::size_t i = start; i < end; ++i) {
            menu.items[i].rect.left = x;
            menu.items[i].rect.right = x + width;
        }
        x += width;
        height = std::max(height, y - kPopupBorder);
    };
    // Starts at the second item, because a break on the first has no column before it to close.
    // PaintPopup skips the line for item 0 likewise.
    for (std::size_t i = 1; i < menu.items.size(); ++i) {
        if (menu.items[i].type & (MFT_MENUBREAK | MFT_MENUBARBREAK)) {
            closeColumn(i);
            start = i;
            if (menu.items[i].type & MFT_MENUBARBREAK)
                x += kColumnGap;
        }
    }
    // The last column has no break after it to close it. An empty menu also passes here and gets
    // one column of the two glyph widths.
    closeColumn(menu.items.size());
    ReleaseDC(nullptr, dc);
    return SIZE{x + kPopupBorder, height + 2 * kPopupBorder};
}

HWND ShowPopupMenu(HWND owner, HMENU menu, POINT at, SIZE size)
{
    HWND popup = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kPopupMenuClass, nullptr, WS_POPUP, at.x, at.y,
                                 size.cx, size.cy, owner, nullptr, nullptr, nullptr);
    if (popup == nullptr)
        return nullptr;
    // Both slots are filled before the window is shown, so the first paint finds its menu. The
    // selection needs an explicit -1, because 0 would highlight the first item.
    SetWindowLongPtrA(popup, kMenuSlot, reinterpret_cast<LONG_PTR>(menu));
    SetWindowLongPtrA(popup, kSelectionSlot, -1);
    ShowWindow(popup, SW_SHOWNA);
    UpdateWindow(popup);
    return popup;
}

void SetPopupSelection(HWND popup, int item)
{
    // The old index is read before it is overwritten, so that both rows can be repainted and the
    // rest of the pop-up left alone. The range check drops -1 as well as an index past the end of
    // a menu that has since shrunk.
    auto old = static_cast<int>(GetWindowLongPtrA(popup, kSelectionSlot));
    SetWindowLongPtrA(popup, kSelectionSlot, item);
    Menu* menu = MenuFromHandle(reinterpret_cast<HMENU>(GetWindowLongPtrA(popup, kMenuSlot)));
    if (menu == nullptr)
        return;
    for (int changed : {old, item})
        if (changed >= 0 && static_cast<std::size_t>(changed) < menu->items.size())
            InvalidateRect(popup, &menu->items[static_cast<std::size_t>(changed)].rect, FALSE);
}

void DrawMenuText(HDC dc, std::string_view text, const RECT& rect, UINT format, int role, bool embossed)
{
    // The length is passed explicitly because a string_view, here often part of an item's text,
    // need not end in a null.
    auto length = static_cast<int>(text.size());
    if (embossed) {
        RECT lit = Offset(rect, 1, 1);
        SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawTextA(dc, text.data(), length, &lit, format);
        role = COLOR_GRAYTEXT;
    }
    RECT r = rect;
    SetTextColor(dc, GetSysColor(role));
    DrawTextA(dc, text.data(), length, &r, format);
}

}  // namespace user
