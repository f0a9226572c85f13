// The button control ("Button"): push buttons, check boxes, radio buttons and group boxes.
// button.cpp holds its behaviour, button_paint.cpp its looks.
#pragma once

#include <string>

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

// What the painting reads of the window.
struct Look {
    DWORD style{0};
    UINT type{BS_PUSHBUTTON};
    RECT client{};
    bool enabled{true};
    std::string text;
};

// The colour query whose brush the button is painted with: WM_CTLCOLORSTATIC for the kinds
// that sit on the parent's background (check boxes, radio buttons, group boxes),
// WM_CTLCOLORBTN for the others.
UINT BrushQuery(const Look& look);
// Paints the whole button on `dc`, with its font selected and `brush` the parent's answer to
// BrushQuery; every kind but BS_OWNERDRAW, which the parent draws.
void Paint(HDC dc, const Look& look, const State& state, HBRUSH brush);

}  // namespace button

}  // namespace user
