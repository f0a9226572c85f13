// The button control ("Button"): push buttons, check boxes, radio buttons and group boxes.
// button.cpp holds its behaviour, button_paint.cpp its looks.
#pragma once

#include "windows.h"

namespace user {

// The window procedure of the "Button" class.
LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

namespace button {

// What a button keeps per window.
struct State {
    UINT check{BST_UNCHECKED};  // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE
    bool pushed{false};         // showing the pressed look (BST_PUSHED)
    bool focused{false};
    bool mouseHeld{false};      // a left press that began on the button has not ended
    bool spaceHeld{false};      // Space went down on the button and has not come up
    HFONT font{nullptr};        // null: the system font
};

// Paints the whole button on `dc`. The state is a copy: the colour queries to the parent may
// run any code, even code that destroys the button.
void Paint(HWND hwnd, State state, HDC dc);

}  // namespace button

}  // namespace user
