// What a window tells an assistive technology about itself. The accessibility bridge sends
// WM_GETOBJECT with the object identifier OBJID_DESCRIPTION and wParam pointing to an
// AccessibleDescription; a control fills it in from what it knows of itself and answers TRUE.
// A window that answers 0 (a program's own window, a frame) is described from its class and
// styles.
// An open header (platform/open_headers.cmake): the layers above the standard controls include it.
//
//     AccessibleDescription Describe() const;                         // the control's member
//     case WM_GETOBJECT: return user::AnswerDescription(wParam, lParam, Describe());
#pragma once

#include <optional>
#include <string>

#include "windows.h"

namespace user {

// The object identifier of the question, beside the platform's own (which are 0 and below).
constexpr LONG OBJID_DESCRIPTION = 0x57534431;
// The object identifier of a request to take a value: wParam points to the value asked for (a
// double), and a control whose value a user can set moves to it as a user's move does, telling
// its parent alike, and answers TRUE; any other answers 0.
constexpr LONG OBJID_SETVALUE = 0x57534432;

enum class AccessibleRole {
    Window,  // a top-level window that is none of those below
    Frame,
    Dialog,
    Alert,   // a message box
    Panel,   // a window that holds others, a group box
    Label,
    PushButton,
    CheckBox,
    RadioButton,
    Entry,
    Slider,
    ProgressBar,
    SpinButton,
    List,
    Table,
    Tree,
    Header,
    ComboBox,
    ScrollBar,
};

// What a control says of its state; the bridge adds what every window shows alike (enabled,
// visible, focused, active).
enum AccessibleState : unsigned {
    kAccFocusable = 1u << 0,
    kAccEditable = 1u << 1,
    kAccCheckable = 1u << 2,
    kAccChecked = 1u << 3,
    kAccIndeterminate = 1u << 4,
    kAccPressed = 1u << 5,
    kAccDefault = 1u << 6,
    kAccSingleLine = 1u << 7,
    kAccMultiLine = 1u << 8,
    kAccReadOnly = 1u << 9,
    kAccHorizontal = 1u << 10,
    kAccVertical = 1u << 11,
    kAccMultiSelectable = 1u << 12,
};

// What a user does to a control that an assistive technology may do in the user's place.
enum class AccessibleAction {
    None,
    Click,  // BM_CLICK: a push button, a check box, a radio button
};

// What a control that stands at a value in a range says of it: a trackbar, a progress bar, an
// up-down control, a scroll bar.
struct AccessibleValue {
    double current = 0;
    double minimum = 0;
    double maximum = 0;
    double increment = 0;  // the smallest step it takes; 0 for any
};

// What an edit field says of its text: as it shows it (a password field its mask), and where
// the caret and the other end of the selection stand, in characters.
struct AccessibleText {
    std::string shown;
    std::size_t caret = 0;
    std::size_t anchor = 0;
};

struct AccessibleDescription {
    AccessibleRole role = AccessibleRole::Window;
    // Its own name, as its caption shows it; empty for a control with no caption of its own
    // (an edit field, a slider), which the static control that labels it names.
    std::string name;
    unsigned states = 0;
    std::optional<AccessibleValue> value;
    AccessibleAction action = AccessibleAction::None;
    std::optional<AccessibleText> text;
};

// The answer to WM_GETOBJECT: fills in the description asked for with `description` and
// answers TRUE, or answers 0 when the message asks for another object.
inline LRESULT AnswerDescription(WPARAM wParam, LPARAM lParam, const AccessibleDescription& description)
{
    if (static_cast<LONG>(lParam) != OBJID_DESCRIPTION || wParam == 0)
        return 0;
    *reinterpret_cast<AccessibleDescription*>(wParam) = description;
    return TRUE;
}

// The value WM_GETOBJECT asks a control to take, or nothing when it asks for something else.
inline std::optional<double> ValueToSet(WPARAM wParam, LPARAM lParam)
{
    if (static_cast<LONG>(lParam) != OBJID_SETVALUE || wParam == 0)
        return std::nullopt;
    return *reinterpret_cast<const double*>(wParam);
}

inline std::string WindowText(HWND hwnd)
{
    int length = GetWindowTextLengthA(hwnd);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(hwnd, text.data(), length + 1)));
    return text;
}

// A caption as it reads: "&Open" is "Open" and "&&" one "&".
inline std::string CaptionName(HWND hwnd)
{
    std::string text = WindowText(hwnd);
    std::string name;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        name += text[i];
    }
    return name;
}

}  // namespace user
