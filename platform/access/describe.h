// A window as an assistive technology is told of it: its role, name and states. A control says
// them itself (WM_GETOBJECT, user/accessible.h); any other window is described from its class
// and styles; a control without a caption of its own is named by its label (label_rule.h).
#pragma once

#include <optional>
#include <string>

#include "user/accessible.h"
#include "windows.h"

namespace a11y {

struct Described {
    user::AccessibleRole role = user::AccessibleRole::Window;
    std::string name;
    unsigned states = 0;  // user::AccessibleState
    HWND labelledBy = nullptr;  // the static control that named it
    std::optional<user::AccessibleValue> value;
    user::AccessibleAction action = user::AccessibleAction::None;
    std::optional<user::AccessibleText> text;
};

Described Describe(HWND hwnd);

}  // namespace a11y
