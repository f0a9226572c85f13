// Menu objects as the window manager keeps them: items in order, pop-ups as nested menus,
// all reached through handles that a destroyed menu's users cannot follow.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "windows.h"

namespace user {

struct MenuItem {
    UINT type{MFT_STRING};   // MFT_* bits
    UINT state{MFS_ENABLED}; // MFS_* bits
    UINT id{0};
    HMENU submenu{nullptr};
    std::string text;
    ULONG_PTR data{0};
    RECT rect{};  // where the last pop-up layout placed it, in the pop-up's client coordinates

    bool IsSeparator() const { return (type & MFT_SEPARATOR) != 0; }
    bool IsEnabled() const { return (state & MFS_GRAYED) == 0; }
    bool IsChecked() const { return (state & MFS_CHECKED) != 0; }
    // What is shown before the tab, and the shortcut shown after it in a column of its own.
    std::string_view Label() const;
    std::string_view Shortcut() const;
    // The lower-cased character that "&" marks in the label; 0 when none.
    char32_t Mnemonic() const;
};

struct Menu {
    HMENU handle{nullptr};
    bool popup{false};  // made by CreatePopupMenu rather than CreateMenu
    std::vector<MenuItem> items;
};

Menu* MenuFromHandle(HMENU menu);

// Where an item lives: the menu holding it, and its position there.
struct MenuItemPlace {
    Menu* menu{nullptr};
    std::size_t index{0};
};

// Finds `item` of `menu` by position when `flags` has MF_BYPOSITION, otherwise by command,
// searching nested pop-ups first as the platform does.
bool FindMenuItem(HMENU menu, UINT item, UINT flags, MenuItemPlace& place);
// Finds the item of `within`, or of a pop-up nested in it, that opens `submenu`.
bool FindParentItem(HMENU within, HMENU submenu, MenuItemPlace& place);

// Grows with every change made to any menu, so an open menu can tell when to draw itself again.
unsigned MenuChangeCount();

// Each start of the window system begins with no menus and no accelerator tables, so that
// handles from an earlier start are refused rather than followed.

}  // namespace user
