// The single-line edit control, window class "Edit": a field of text that the user types in,
// selects with the mouse and keyboard, and exchanges with the clipboard. It works as a plain
// child anywhere, so lists and trees can also lay one over a label to edit it in place.
#pragma once

namespace user {

// Registers the "Edit" class as one of the window system's own.
void RegisterEditClass();

}  // namespace user
