// Pop-up menu windows: the items of a menu laid out in columns and drawn in a window of their
// own, which never takes activation from the window the menu belongs to.
#pragma once

#include <string_view>

#include "user/menu.h"
#include "user/state.h"

namespace user {

// The raised edge and the margin between a pop-up's frame and its items.
constexpr int kPopupBorder = 3;

// The pop-up menu class and its procedure; its window keeps the menu shown and the highlighted
// item in two extra slots.
constexpr char kPopupMenuClass[] = "#32768";
constexpr int kPopupMenuExtra = 2 * static_cast<int>(sizeof(LONG_PTR));
LRESULT CALLBACK PopupMenuProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Places the items of `menu` (their rectangles, in the pop-up's client coordinates) and
// answers the size of the pop-up that shows them.
SIZE LayoutPopup(Menu& menu);
// Shows `menu` in a new pop-up window at `at` (screen), owned by `owner`, without activating it.
HWND ShowPopupMenu(HWND owner, HMENU menu, POINT at, SIZE size);
// Highlights item `item` (-1 for none) of the menu the pop-up shows.
void SetPopupSelection(HWND popup, int item);

// Menu text, with its "&" mnemonic underlined; a grayed text is embossed unless highlighted.
void DrawMenuText(HDC dc, std::string_view text, const RECT& rect, UINT format, int role, bool embossed);

}  // namespace user
