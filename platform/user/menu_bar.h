// The menu bar of a top-level window: its place in the non-client area, its items, its
// painting, and the mouse and keyboard ways into it.
#pragma once

#include <vector>

#include "user/state.h"

namespace user {

// The menu a top-level window shows as its bar, or null.
HMENU WindowMenu(const Window* w);
// What the bar takes from the top of the window's client area: SM_CYMENU when it has one.
int MenuBarHeight(const Window* w);
// The bar, in window coordinates; empty when there is none.
RECT MenuBarRect(const Window* w);
RECT MenuBarRectOnScreen(const Window* w);
// Each item's rectangle on the bar, in window coordinates; empty for items that do not show.
std::vector<RECT> MenuBarItemRects(const Window* w);
// The bar item under a screen point, or -1.
int MenuBarItemAt(const Window* w, POINT screen);
// Draws the bar with its current highlight.
void PaintMenuBar(Window* w);

// The default processing's part: a press on the bar, Alt or F10 pressed and released alone,
// and Alt with a letter (SC_KEYMENU with the letter, or 0 for the bare key).
void TrackMenuBarFromMouse(HWND hwnd, POINT screen);
void TrackMenuBarFromKeyboard(HWND hwnd, char32_t mnemonic);
// Every key press that reaches the default processing, so that releasing Alt or F10 opens the
// menu only when nothing else was pressed while it was held.
void NoteKeyPressed(WPARAM vk);
bool MenuKeyReleasedAlone(WPARAM vk);
void ForgetMenuKeys();

}  // namespace user
