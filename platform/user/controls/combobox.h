// The COMBOBOX control: a face showing the chosen item and a drop-down list of the items, a
// list box in a pop-up window of its own, like a menu's.
#pragma once

#include "windows.h"

namespace user {

// The class of the drop-down list.
inline constexpr char kComboListClass[] = "ComboLBox";

// The window procedure of the "ComboBox" class.
LRESULT CALLBACK ComboBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The window procedure of the drop-down list: a list box whose mouse belongs to its combo box.
LRESULT CALLBACK ComboListProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace user
