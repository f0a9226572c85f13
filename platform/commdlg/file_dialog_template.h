// What the open and save dialogs are made of, and how their controls follow a change of size.
#pragma once

#include <string>

#include "res/model.h"

namespace commdlg {

struct FileDialogLook {
    std::string title;
    bool save{false};
    bool readOnlyBox{false};  // shows "Open as read-only"
    bool sizable{false};
};

res::DialogTemplate BuildFileDialogTemplate(const FileDialogLook& look);

// How a control follows the dialog's client area when it grows: its left and top edges move
// with the growth, or its width and height take it up.
enum Anchor : unsigned {
    kAnchorNone = 0,
    kMoveX = 1u << 0,
    kMoveY = 1u << 1,
    kGrowX = 1u << 2,
    kGrowY = 1u << 3,
};
unsigned AnchorOf(int controlId);

}  // namespace commdlg
