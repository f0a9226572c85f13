/*
 * Translates the window system's description of a window into the numbers and names of AT-SPI2.
 * Role number and role name come from one table row, so the two lookups cannot disagree. States
 * are gathered in two passes into one bit set: first what the control reports in its description,
 * then what is read live from the window itself. Nothing is kept between calls, so a result holds
 * only for the moment it was taken.
 */
#include "access/atspi.h"

namespace a11y {

namespace {

struct RoleRow {
    std::uint32_t number;
    const char* name;
};

// A value that matches no case falls out of the switch and gets the window row.
RoleRow Row(user::AccessibleRole role)
{
    using R = user::AccessibleRole;
    switch (role) {
    case R::Window: return {69, "window"};
    case R::Frame: return {23, "frame"};
    case R::Dialog: return {16, "dialog"};
    case R::Alert: return {2, "alert"};
    case R::Panel: return {39, "panel"};
    case R::Label: return {29, "label"};
    case R::PushButton: return {43, "push button"};
    case R::CheckBox: return {7, "check box"};
    case R::RadioButton: return {44, "radio button"};
    case R::Entry: return {79, "entry"};
    case R::Slider: return {51, "slider"};
    case R::ProgressBar: return {42, "progress bar"};
    case R::SpinButton: return {52, "spin button"};
    case R::List: return {31, "list"};
    case R::Table: return {55, "table"};
    case R::Tree: return {65, "tree"};
    case R::Header: return {71, "header"};
    case R::ComboBox: return {11, "combo box"};
    case R::ScrollBar: return {48, "scroll bar"};
    }
    return {69, "window"};
}

// These are bit positions, not masks; two 32-bit words leave room for 0 to 63.
enum AtspiState : unsigned {
    kActive = 1,
    kChecked = 4,
    kEditable = 7,
    kEnabled = 8,
    kFocusable = 11,
    kFocused = 12,
    kHorizontal = 14,
    kModal = 16,
    kMultiLine = 17,
    kMultiSelectable = 18,
    kPressed = 20,
    kResizable = 21,
    kSensitive = 24,
    kShowing = 25,
    kSingleLine = 26,
    kVertical = 29,
    kVisible = 30,
    kIndeterminate = 32,
    kIsDefault = 39,
    kCheckable = 41,
    kReadOnly = 43,
};

}  // namespace

std::uint32_t AtspiRole(user::AccessibleRole role) { return Row(role).number; }
const char* AtspiRoleName(user::AccessibleRole role) { return Row(role).name; }

std::array<std::uint32_t, 2> AtspiStates(HWND hwnd, const Described& d)
{
    std::array<std::uint32_t, 2> bits{};
    // State 39 (kIsDefault) lands in word 39 / 32 = 1 as bit 39 % 32 = 7, that is 0x80.
    auto set = [&bits](unsigned state) { bits[state / 32] |= 1u << (state % 32); };
    constexpr std::pair<unsigned, unsigned> kSaid[] = {
        {user::kAccFocusable, kFocusable},   {user::kAccEditable, kEditable},
        {user::kAccCheckable, kCheckable},   {user::kAccChecked, kChecked},
        {user::kAccIndeterminate, kIndeterminate}, {user::kAccPressed, kPressed},
        {user::kAccDefault, kIsDefault},     {user::kAccSingleLine, kSingleLine},
        {user::kAccMultiLine, kMultiLine},   {user::kAccReadOnly, kReadOnly},
        {user::kAccHorizontal, kHorizontal}, {user::kAccVertical, kVertical},
        {user::kAccMultiSelectable, kMultiSelectable},
    };
    for (auto [said, state] : kSaid)
        if ((d.states & said) != 0)
            set(state);
    auto style = static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE));
    if (IsWindowEnabled(hwnd)) {
        set(kEnabled);
        set(kSensitive);
    }
    if ((style & WS_VISIBLE) != 0)
        set(kVisible);
    // Visible reads the window's own style bit, while showing also needs visible ancestors and a
    // root that is not minimized.
    if (IsWindowVisible(hwnd) && !IsIconic(GetAncestor(hwnd, GA_ROOT)))
        set(kShowing);
    // Focusable is set here too, so a focused window has it even if its description did not say
    // so.
    if (GetFocus() == hwnd) {
        set(kFocusable);
        set(kFocused);
    }
    if ((style & WS_CHILD) == 0) {
        if (GetActiveWindow() == hwnd)
            set(kActive);
        if ((style & WS_THICKFRAME) != 0)
            set(kResizable);
        // Modality is inferred: a disabled owner marks the window it owns as modal.
        HWND owner = GetWindow(hwnd, GW_OWNER);
        if (owner != nullptr && !IsWindowEnabled(owner))
            set(kModal);
    }
    return bits;
}

}  // namespace a11y
