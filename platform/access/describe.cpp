/*
 * Asks a window what it is and falls back on its class and style when it does not answer. Describe
 * starts from that answer and, for a nameless control of a kind that takes a label, searches its
 * siblings for the static control that names it. Nothing is kept between calls, so each one asks
 * afresh.
 */
#include "access/describe.h"

#include <strings.h>

#include <vector>

#include "access/label_rule.h"

namespace a11y {

namespace {

bool IsClass(HWND hwnd, const char* name)
{
    // Class names ignore case, so "STATIC" matches "Static"; a failed lookup leaves the buffer
    // empty.
    char buffer[64] = {};
    GetClassNameA(hwnd, buffer, sizeof buffer);
    return strcasecmp(buffer, name) == 0;
}

// What a window that does not answer is: a dialog, a frame with a caption, a panel that holds
// controls, or a plain window.
user::AccessibleDescription ByStyle(HWND hwnd)
{
    user::AccessibleDescription d;
    auto style = static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE));
    bool topLevel = (style & WS_CHILD) == 0;
    // The class is tested first, since a dialog may have a caption too. WS_CAPTION is two bits,
    // hence the comparison with the whole mask: WS_BORDER alone makes no frame.
    if (IsClass(hwnd, "#32770"))
        d.role = user::AccessibleRole::Dialog;
    else if (topLevel && (style & WS_CAPTION) == WS_CAPTION)
        d.role = user::AccessibleRole::Frame;
    else if (!topLevel)
        d.role = user::AccessibleRole::Panel;
    if (topLevel)
        d.name = user::WindowText(hwnd);
    return d;
}

user::AccessibleDescription Asked(HWND hwnd)
{
    user::AccessibleDescription d;
    // The window writes into `d` through the pointer, so the message must be sent, not posted. Any
    // result but TRUE discards what it wrote.
    if (SendMessageA(hwnd, WM_GETOBJECT, reinterpret_cast<WPARAM>(&d), user::OBJID_DESCRIPTION) == TRUE)
        return d;
    return ByStyle(hwnd);
}

// The controls that take their name from a label: those that show no caption of their own.
bool TakesLabel(user::AccessibleRole role)
{
    using R = user::AccessibleRole;
    switch (role) {
    case R::Entry:
    case R::Slider:
    case R::ProgressBar:
    case R::SpinButton:
    case R::List:
    case R::Table:
    case R::Tree:
    case R::ComboBox:
    case R::ScrollBar: return true;
    default: return false;
    }
}

HWND LabelWindow(HWND hwnd)
{
    HWND parent = GetParent(hwnd);
    if (parent == nullptr || (GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_CHILD) == 0)
        return nullptr;
    std::vector<Sibling> siblings;
    std::vector<HWND> windows;
    std::size_t self = 0;
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        // Both vectors grow by one for each child, so the index LabelOf returns also picks the
        // handle.
        windows.push_back(child);
        if (child == hwnd) {
            self = siblings.size();
            siblings.push_back({false, {}, {}});
        } else if (IsClass(child, "Static")) {
            siblings.push_back({true, Asked(child).name, {}});
        } else {
            siblings.push_back({false, {}, {}});
        }
        RECT& r = siblings.back().rect;
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    }
    int label = LabelOf(siblings, self);
    return label < 0 ? nullptr : windows[static_cast<std::size_t>(label)];
}

}  // namespace

Described Describe(HWND hwnd)
{
    user::AccessibleDescription d = Asked(hwnd);
    Described out{d.role, d.name, d.states, nullptr, d.value, d.action, d.text};
    if (out.name.empty() && TakesLabel(out.role)) {
        out.labelledBy = LabelWindow(hwnd);
        if (out.labelledBy != nullptr)
            out.name = Asked(out.labelledBy).name;
    }
    return out;
}

}  // namespace a11y
