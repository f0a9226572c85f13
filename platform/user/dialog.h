// Dialogs inside the window manager: what a dialog keeps, and the parts of the dialog manager
// that the default dialog procedure and the message box share.
#pragma once

#include <string>

#include "user/dialog_focus.h"
#include "windows.h"

namespace res {
struct DialogTemplate;
}

namespace user {

// What a dialog's modal loop waits for; EndDialog fills it in.
struct ModalRun {
    bool ended{false};
    INT_PTR result{0};
};

// What every dialog keeps besides its window, from its creation to WM_NCDESTROY.
struct DialogState {
    HFONT font{nullptr};        // WM_GETFONT's answer: the template's font, or null for the system font
    HFONT ownedFont{nullptr};   // the font made from the template, deleted with the dialog
    int baseX{0};             // dialog base units of that font
    int baseY{0};
    WORD defaultId{0};        // DM_GETDEFID's answer; 0 for none
    HWND savedFocus{nullptr}; // the control to give the focus back to when the dialog is active again
    HWND trackedFocus{nullptr};  // the focus the default-button look last followed
    bool ended{false};
    INT_PTR result{0};
    ModalRun* run{nullptr};   // set while DialogBox runs the dialog's loop
    HWND disabledOwner{nullptr};  // the owner the modal loop disabled, until it is enabled again
};

// The dialog state of `dialog`, or null when it is no dialog (or is being destroyed).
DialogState* DialogStateOf(HWND dialog);

// Builds the dialog and its controls and sends WM_INITDIALOG. A modeless dialog is shown when
// its template asks for WS_VISIBLE; a modal one is left for RunModalDialog to show. Answers
// null when a window cannot be made.
HWND CreateDialogFromTemplate(HINSTANCE instance, const res::DialogTemplate& dialogTemplate, HWND owner,
                              DLGPROC proc, LPARAM param, bool modal);
// Runs `dialog` modally to `owner` (a top-level window, or null) until EndDialog, and destroys
// it; answers the EndDialog result.
INT_PTR RunModalDialog(HWND dialog, HWND owner);

// Where a top-level window of `size` is centred on `owner` (or on `area`), kept inside `area`.
POINT CentredPosition(HWND owner, SIZE size, const RECT& area);
// Gives the focus to `control` as the dialog manager does: the text of an edit is selected,
// and the default-button look follows.
void SetDialogFocus(HWND dialog, HWND control);
// Moves the default-button look to where the focus now is: onto a focused push button, or
// back to the dialog's default button when the focus is elsewhere.
void FollowFocusWithDefault(HWND dialog);
// WM_NEXTDLGCTL's default processing.
void NextDialogControl(HWND dialog, WPARAM wParam, LPARAM lParam);
// DM_SETDEFID's default processing.
void SetDefaultButton(HWND dialog, WORD id);

// Offers `msg` to the modal dialog now being answered (the active window, when it is a dialog
// whose loop runs), as that loop itself would: for a loop that pumps messages inside the
// dialog's idle time, as a test's idle step does. Answers true when the dialog took it.
bool RouteToModalDialog(MSG& msg);
// Writes what the dialog now being answered (the active window, when it is a dialog) shows,
// as a PNG file: for a test's idle step, which runs while a modal dialog or message box waits.
bool SaveActiveDialogPng(const std::string& path);

}  // namespace user
