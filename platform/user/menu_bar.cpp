// The menu bar of a top-level window, in its non-client area under the caption.
#include "user/menu_bar.h"

#include <algorithm>

#include "gdi/saved_dc.h"
#include "gdi/text.h"
#include "user/geometry.h"
#include "user/menu.h"
#include "user/menu_loop.h"
#include "user/menu_popup.h"

namespace user {

namespace {

constexpr int kItemPadding = 6;  // each side of a bar item's text

HFONT MenuFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

// The frame the bar lies inside: none where the native window draws caption and frame.
int FrameThickness(const Window* w)
{
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so the test compares against the
    // whole mask. A window with only one of them falls through to the cases below and gets a
    // frame.
    if (w->parent == nullptr && (w->style & WS_CAPTION) == WS_CAPTION)
        return 0;
    // A style can carry several of these bits at once, and the first match decides: a window with
    // both WS_THICKFRAME and WS_BORDER takes SM_CXFRAME.
    if (w->style & WS_THICKFRAME)
        return GetSystemMetrics(SM_CXFRAME);
    if ((w->style & WS_DLGFRAME) || (w->exStyle & WS_EX_DLGMODALFRAME))
        return GetSystemMetrics(SM_CXDLGFRAME);
    if (w->style & WS_BORDER)
        return GetSystemMetrics(SM_CXBORDER);
    return 0;
}

// Folds ASCII letters only, so 'F' becomes 'f' and every other character passes unchanged.
// Mnemonic() answers in lower case, so the typed letter has to be folded before the two are
// compared.
char32_t Folded(char32_t c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

}  // namespace

// A top-level window keeps its menu handle in the id field, while a child's id is not taken for a
// menu, which is why children are turned away before the cast. The handle is looked up anew on
// each call, so once its menu is destroyed the window counts as having no bar.
HMENU WindowMenu(const Window* w)
{
    if (w == nullptr || w->parent != nullptr || (w->style & WS_CHILD) != 0)
        return nullptr;
    auto menu = reinterpret_cast<HMENU>(w->id);
    return MenuFromHandle(menu) != nullptr ? menu : nullptr;
}

int MenuBarHeight(const Window* w) { return WindowMenu(w) != nullptr ? GetSystemMetrics(SM_CYMENU) : 0; }

RECT MenuBarRect(const Window* w)
{
    if (WindowMenu(w) == nullptr)
        return RECT{};
    int frame = FrameThickness(w);
    int width = w->rect.right - w->rect.left;
    // With a frame of 4, a width of 200 and a menu height of 20 this gives 4, 4, 196, 24. In a
    // window only 6 wide, max() holds the right edge at 4 instead of 2, so the bar is empty rather
    // than inverted.
    return RECT{frame, frame, std::max(frame, width - frame), frame + GetSystemMetrics(SM_CYMENU)};
}

RECT MenuBarRectOnScreen(const Window* w)
{
    RECT origin = WindowRectOnScreen(w);
    return Offset(MenuBarRect(w), origin.left, origin.top);
}

// The result has one entry per menu item, in the same order, so callers can use one index for
// both. Separators and items that do not fit keep their place as empty rectangles, and painting,
// hit testing and the keyboard search skip those.
std::vector<RECT> MenuBarItemRects(const Window* w)
{
    Menu* menu = MenuFromHandle(WindowMenu(w));
    if (menu == nullptr)
        return {};
    std::vector<RECT> rects(menu->items.size());
    RECT bar = MenuBarRect(w);
    // The screen's DC is enough for measuring. The font must be the one PaintMenuBar selects, or
    // the text would not match its rectangle.
    HDC dc = GetDC(nullptr);
    SelectObject(dc, MenuFont());
    int x = bar.left;
    // The item count stands for "no right-justified item", in which case the shifting loop below
    // has nothing to do.
    std::size_t rightFrom = rects.size();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const MenuItem& item = menu->items[i];
        if (item.IsSeparator())
            continue;
        if ((item.type & MFT_RIGHTJUSTIFY) && rightFrom == rects.size())
            rightFrom = i;
        // Text 30 wide makes an item 42 wide. If a second item's text is 40 wide, the two cover 0
        // to 42 and 42 to 94 on a bar starting at 0. On a bar 200 wide the room left is 106, so a
        // right-justified second item moves to 148 to 200.
        int width = gdi::TextWidth(dc, gdi::StripPrefix(item.Label())) + 2 * kItemPadding;
        rects[i] = RECT{x, bar.top, x + width, bar.bottom};
        x += width;
    }
    ReleaseDC(nullptr, dc);
    // From the first right-justified item on, the items keep to the bar's right end.
    if (int room = bar.right - x; room > 0)
        for (std::size_t i = rightFrom; i < rects.size(); ++i)
            if (!IsRectEmpty(&rects[i]))
                rects[i] = Offset(rects[i], room, 0);
    // The bar has one row: what does not fit does not show.
    for (RECT& r : rects) {
        // On a bar ending at 100, an item from 90 to 130 is cut to 90 to 100. The next, starting
        // at 130, would end left of its start and is emptied.
        r.right = std::min(r.right, bar.right);
        if (r.right <= r.left)
            r = RECT{};
    }
    return rects;
}

int MenuBarItemAt(const Window* w, POINT screen)
{
    RECT origin = WindowRectOnScreen(w);
    // Item rectangles are in window coordinates, so the screen point is moved into them first.
    // Disabled items are found as well.
    POINT p{screen.x - origin.left, screen.y - origin.top};
    std::vector<RECT> rects = MenuBarItemRects(w);
    for (std::size_t i = 0; i < rects.size(); ++i)
        if (Contains(rects[i], p))
            return static_cast<int>(i);
    return -1;
}

void PaintMenuBar(Window* w)
{
    Menu* menu = MenuFromHandle(WindowMenu(w));
    if (menu == nullptr || !IsVisibleOnScreen(w))
        return;
    HWND hwnd = w->handle;
    std::vector<RECT> rects = MenuBarItemRects(w);
    RECT bar = MenuBarRect(w);
    int selected = -1;
    bool open = false;
    // Leaves -1 and false when no menu loop is tracking this window's bar, and then no item gets
    // an edge.
    MenuBarSelection(hwnd, selected, open);
    HDC dc = GetWindowDC(hwnd);
    if (dc == nullptr)
        return;
    {
        // The inner block ends this object's life while the DC is still held, before ReleaseDC.
        gdi::SavedDC saved(dc);
        FillRect(dc, &bar, GetSysColorBrush(COLOR_MENU));
        SelectObject(dc, MenuFont());
        SetBkMode(dc, TRANSPARENT);
        for (std::size_t i = 0; i < rects.size(); ++i) {
            if (IsRectEmpty(&rects[i]))
                continue;
            const MenuItem& item = menu->items[i];
            // Edge and text are separate copies, so a pressed item's text can shift by one pixel
            // while its edge stays in place.
            RECT edge = rects[i], text = rects[i];
            // The item whose pop-up is open is pressed in; one the keyboard rests on stands out.
            if (static_cast<int>(i) == selected) {
                if (open) {
                    DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
                    text = Offset(text, 1, 1);
                } else {
                    DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
                }
            }
            DrawMenuText(dc, item.Label(), text, DT_CENTER | DT_VCENTER | DT_SINGLELINE, COLOR_MENUTEXT,
                         !item.IsEnabled());
        }
    }
    ReleaseDC(hwnd, dc);
}

// Does not return until the menu has closed, because TrackMenu runs its own message loop. A press
// that hits no item starts nothing.
void TrackMenuBarFromMouse(HWND hwnd, POINT screen)
{
    Window* w = FromHandle(hwnd);
    HMENU bar = WindowMenu(w);
    if (bar == nullptr || InMenuLoop())
        return;
    int item = MenuBarItemAt(w, screen);
    if (item < 0)
        return;
    MenuTrackRequest request;
    request.owner = hwnd;
    request.menu = bar;
    request.bar = true;
    request.barItem = item;
    request.openItem = true;
    // The button is still down, so the loop begins in its dragging state and reports the first
    // highlight as made by the mouse.
    request.buttonDown = true;
    TrackMenu(request);
}

void TrackMenuBarFromKeyboard(HWND hwnd, char32_t mnemonic)
{
    Window* w = FromHandle(hwnd);
    HMENU bar = WindowMenu(w);
    Menu* menu = MenuFromHandle(bar);
    if (menu == nullptr || InMenuLoop() || IsIconic(hwnd))
        return;
    MenuTrackRequest request;
    request.owner = hwnd;
    request.menu = bar;
    request.bar = true;
    request.selectFirst = true;
    std::vector<RECT> rects = MenuBarItemRects(w);
    // barItem also serves as the "found" mark, so the search stops at the first item that shows
    // and matches. A mnemonic of 0 accepts the first visible item. Disabled items can match too.
    for (std::size_t i = 0; i < menu->items.size() && request.barItem < 0; ++i) {
        if (IsRectEmpty(&rects[i]))
            continue;
        if (mnemonic == 0 || menu->items[i].Mnemonic() == Folded(mnemonic))
            request.barItem = static_cast<int>(i);
    }
    if (request.barItem < 0)
        return;
    // A letter goes straight into its menu; the bare key only highlights the bar.
    request.openItem = mnemonic != 0;
    TrackMenu(request);
}

// Any other key overwrites the held one with 0. Alt down, X down, Alt up therefore does not count
// as Alt alone, while Alt down, Alt up does.
void NoteKeyPressed(WPARAM vk) { Sys().menuKeyHeld = (vk == VK_MENU || vk == VK_F10) ? vk : 0; }

bool MenuKeyReleasedAlone(WPARAM vk)
{
    // 0 means that no menu key is held, so a vk of 0 must not be allowed to match it. The held key
    // is cleared whatever the answer, and a second release without a new press gives false.
    bool alone = vk != 0 && vk == Sys().menuKeyHeld;
    Sys().menuKeyHeld = 0;
    // Shift+F10 is the context menu's key, and Ctrl+F10 a document window's.
    if (vk == VK_F10 && (GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0))
        return false;
    return alone;
}

void ForgetMenuKeys() { Sys().menuKeyHeld = 0; }

}  // namespace user

using namespace user;

HMENU GetMenu(HWND hwnd) { return WindowMenu(FromHandle(hwnd)); }

BOOL SetMenu(HWND hwnd, HMENU menu)
{
    Window* w = FromHandle(hwnd);
    // A null menu is accepted and removes the bar. Children are refused because WindowMenu would
    // never read a menu from their id.
    if (w == nullptr || w->parent != nullptr || (w->style & WS_CHILD) != 0 ||
        (menu != nullptr && MenuFromHandle(menu) == nullptr))
        return FALSE;
    w->id = reinterpret_cast<UINT_PTR>(menu);
    // The bar takes its height from the client area, so the frame has to be worked out again.
    // Position, size, z-order and activation stay as they are.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return TRUE;
}

BOOL DrawMenuBar(HWND hwnd)
{
    Window* w = FromHandle(hwnd);
    if (WindowMenu(w) == nullptr)
        return FALSE;
    PaintMenuBar(w);
    return TRUE;
}

// The item is given by position. The window's own bar is tried first; any other menu has
// rectangles only while the menu loop shows it as a pop-up.
BOOL GetMenuItemRect(HWND hwnd, HMENU menu, UINT item, LPRECT rect)
{
    if (rect == nullptr || MenuFromHandle(menu) == nullptr)
        return FALSE;
    Window* w = FromHandle(hwnd);
    if (w != nullptr && menu == WindowMenu(w)) {
        std::vector<RECT> rects = MenuBarItemRects(w);
        if (item >= rects.size() || IsRectEmpty(&rects[item]))
            return FALSE;
        RECT origin = WindowRectOnScreen(w);
        *rect = Offset(rects[item], origin.left, origin.top);
        return TRUE;
    }
    return OpenPopupItemRect(menu, item, *rect) ? TRUE : FALSE;
}
