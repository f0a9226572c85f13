// What SDL does not do on X11, done through Xlib on SDL's own connection: telling the window
// manager that a window is a dialog, which functions its frame offers and that it is modal,
// giving a window the keyboard focus, and answering a refused request or a lost connection. On
// other display servers each call does nothing.
#pragma once

#include <SDL2/SDL_video.h>

#include <string>

#include "backend/backend.h"

namespace backend::x11 {

// Gives a window that is not yet shown the dialog window type.
void MarkAsDialog(SDL_Window* window);
// Tells the window manager which functions the frame of a not yet shown window offers: always
// moving and closing, the others as given.
void SetFunctions(SDL_Window* window, bool resizable, bool minimizeBox, bool maximizeBox);
// Sets a window's WM_CLASS, `wmClass` being its whole contents.
void SetClass(SDL_Window* window, const std::string& wmClass);
// Gives a shown window the keyboard focus.
void Focus(SDL_Window* window);
// Adds the modal state to a window's, or takes it away.
void SetModal(SDL_Window* window, bool modal);

// The scale the X resource Xft.dpi asks for: its dots per inch over 96, rounded, when that is
// 2 or more; 1 when it is less, unset, or the display is not an X server.
int ScaleFromXftDpi();

// From now on, a request an X server refuses does not end the process, and losing the connection
// to it runs the handler last given to SetDisplayLostHandler and ends the process. Called before
// SDL opens the display: SDL keeps the handler it finds and hands errors on to it, and puts it
// back when it closes the display, errors still arriving then included.
void HandleErrors();
void SetDisplayLostHandler(DisplayLostHandler handler);

}  // namespace backend::x11
