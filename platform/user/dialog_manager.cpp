// The dialog manager: the keyboard interface of dialogs (Tab, arrows, Enter, Escape and
// mnemonics), the tab and group order of controls, and the default push button.
#include <strings.h>

#include <vector>

#include "gdi/text.h"
#include "user/dialog.h"

namespace user {

namespace {

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE)); }

LRESULT DialogCodeOf(HWND control, const MSG* msg = nullptr)
{
    WPARAM key = msg != nullptr ? msg->wParam : 0;
    return SendMessageA(control, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(msg));
}

bool IsPushButton(LRESULT code) { return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0; }

// By the control's own styles: the controls of a dialog not shown yet count as visible.
bool CanTakeFocus(HWND control)
{
    return (StyleOf(control) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE;
}

// The controls of a dialog in tab order. The controls of a child that holds controls of its own
// (WS_EX_CONTROLPARENT) take its place, so the keyboard moves through them as through the rest.
void CollectControls(HWND parent, std::vector<HWND>& out)
{
    for (HWND c = GetWindow(parent, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
        if ((GetWindowLongPtrA(c, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) && CanTakeFocus(c))
            CollectControls(c, out);
        else
            out.push_back(c);
    }
}

std::vector<HWND> ControlsOf(HWND dialog)
{
    std::vector<HWND> controls;
    CollectControls(dialog, controls);
    return controls;
}

// The index of `control`, or of the listed control that contains it; -1 when it has none.
int IndexOf(const std::vector<HWND>& controls, HWND dialog, HWND control)
{
    for (HWND w = control; w != nullptr && w != dialog; w = GetParent(w)) {
        for (std::size_t i = 0; i < controls.size(); ++i)
            if (controls[i] == w)
                return static_cast<int>(i);
        if ((StyleOf(w) & WS_CHILD) == 0)
            break;
    }
    return -1;
}

// Walks [first, end) of `controls` cyclically from `from` (exclusive; -1 starts before the
// beginning, or after the end when going back) and answers the first that `accept` takes.
template <typename Accept>
HWND Cycle(const std::vector<HWND>& controls, int first, int end, int from, bool previous, Accept accept)
{
    int n = end - first;
    if (n <= 0)
        return nullptr;
    int start = from < 0 ? (previous ? end : first - 1) : from;
    for (int k = 1; k <= n; ++k) {
        int offset = ((start - first) + (previous ? -k : k)) % n;
        HWND c = controls[static_cast<std::size_t>(first + (offset + n) % n)];
        if (accept(c))
            return c;
    }
    return nullptr;
}

bool IsStaticClass(HWND hwnd)
{
    char name[16];
    return GetClassNameA(hwnd, name, sizeof name) > 0 && strcasecmp(name, "Static") == 0;
}

// Shows `chosen` (or nothing) with the default-button look and every other push button without.
void ShowDefaultLook(HWND dialog, HWND chosen)
{
    for (HWND c : ControlsOf(dialog)) {
        if (!IsWindow(c))
            continue;
        LRESULT code = DialogCodeOf(c);
        if (c == chosen && (code & DLGC_UNDEFPUSHBUTTON))
            SendMessageA(c, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        else if (c != chosen && (code & DLGC_DEFPUSHBUTTON))
            SendMessageA(c, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    }
}

// Enter: the focused push button, else the dialog's default button, else OK. A disabled
// button is not pressed.
void PressDefault(HWND dialog)
{
    HWND focus = GetFocus();
    if (focus != nullptr && IsChild(dialog, focus) && IsPushButton(DialogCodeOf(focus))) {
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(focus), BN_CLICKED), reinterpret_cast<LPARAM>(focus));
        return;
    }
    LRESULT def = SendMessageA(dialog, DM_GETDEFID, 0, 0);
    WORD id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : static_cast<WORD>(IDOK);
    HWND button = GetDlgItem(dialog, id);
    if (button != nullptr && !IsWindowEnabled(button))
        return;
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

void PressCancel(HWND dialog)
{
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    if (cancel != nullptr && !IsWindowEnabled(cancel))
        return;
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
}

void MoveInGroup(HWND dialog, const MSG& msg)
{
    bool previous = msg.wParam == VK_LEFT || msg.wParam == VK_UP;
    HWND next = GetNextDlgGroupItem(dialog, msg.hwnd, previous ? TRUE : FALSE);
    if (next == nullptr)
        return;
    LRESULT code = DialogCodeOf(next, &msg);
    SetDialogFocus(dialog, next);
    // Landing on an automatic radio button checks it, as a click would.
    if ((code & DLGC_RADIOBUTTON) && IsWindow(next) && (StyleOf(next) & BS_TYPEMASK) == BS_AUTORADIOBUTTON &&
        SendMessageA(next, BM_GETCHECK, 0, 0) != BST_CHECKED)
        SendMessageA(next, BM_CLICK, 0, 0);
}

char32_t LowerAscii(char32_t c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; }

// A mnemonic: the next control (after the focus, round the dialog) whose text marks `key` with
// "&". A label passes the focus on to the control after it; a push button is pressed; any
// other button takes the focus and is clicked.
bool ActOnMnemonic(HWND dialog, HWND focus, char32_t key)
{
    key = LowerAscii(key);
    std::vector<HWND> controls = ControlsOf(dialog);
    int n = static_cast<int>(controls.size());
    int from = IndexOf(controls, dialog, focus);
    LRESULT code = 0;
    HWND found = Cycle(controls, 0, n, from, false, [&code, key](HWND c) {
        if (!CanTakeFocus(c))
            return false;
        code = DialogCodeOf(c);
        if ((code & (DLGC_BUTTON | DLGC_STATIC)) == 0)
            return false;
        if ((code & DLGC_STATIC) && IsStaticClass(c) && (StyleOf(c) & SS_NOPREFIX))
            return false;
        int length = GetWindowTextLengthA(c);
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        text.resize(static_cast<std::size_t>(GetWindowTextA(c, text.data(), length + 1)));
        return gdi::MnemonicOf(text) == key;
    });
    if (found == nullptr)
        return false;
    if (code & DLGC_STATIC) {
        int at = IndexOf(controls, dialog, found);
        for (int i = at + 1; i < n; ++i) {
            HWND next = controls[static_cast<std::size_t>(i)];
            if (CanTakeFocus(next) && (DialogCodeOf(next) & DLGC_STATIC) == 0) {
                SetDialogFocus(dialog, next);
                break;
            }
        }
        return true;
    }
    if (!IsPushButton(code))
        SetDialogFocus(dialog, found);
    if (IsWindow(found))
        SendMessageA(found, BM_CLICK, 0, 0);
    return true;
}

// The keyboard interface. Answers true when the message was used up here.
bool HandleKeyboard(HWND dialog, const MSG& msg)
{
    switch (msg.message) {
    case WM_KEYDOWN: {
        LRESULT code = DialogCodeOf(msg.hwnd, &msg);
        if (code & DLGC_WANTMESSAGE)
            return false;
        switch (msg.wParam) {
        case VK_TAB: {
            if (code & DLGC_WANTTAB)
                return false;
            WPARAM back = GetKeyState(VK_SHIFT) < 0 ? 1 : 0;
            if (DialogStateOf(dialog) != nullptr)
                SendMessageA(dialog, WM_NEXTDLGCTL, back, 0);
            else
                NextDialogControl(dialog, back, 0);
            return true;
        }
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
            if (code & DLGC_WANTARROWS)
                return false;
            MoveInGroup(dialog, msg);
            return true;
        case VK_ESCAPE:
        case VK_CANCEL:
            PressCancel(dialog);
            return true;
        case VK_RETURN:
            PressDefault(dialog);
            return true;
        default:
            return false;
        }
    }
    case WM_CHAR: {
        LRESULT code = DialogCodeOf(msg.hwnd, &msg);
        if (code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE))
            return false;
        if (msg.wParam < 0x20)
            return false;
        return ActOnMnemonic(dialog, msg.hwnd, static_cast<char32_t>(msg.wParam));
    }
    case WM_SYSCHAR:
        return ActOnMnemonic(dialog, msg.hwnd, static_cast<char32_t>(msg.wParam));
    default:
        return false;
    }
}

}  // namespace

void SetDialogFocus(HWND dialog, HWND control)
{
    if (control == nullptr || !IsWindow(control))
        return;
    if (DialogCodeOf(control) & DLGC_HASSETSEL)
        SendMessageA(control, EM_SETSEL, 0, -1);
    SetFocus(control);
    FollowFocusWithDefault(dialog);
}

void FollowFocusWithDefault(HWND dialog)
{
    DialogState* s = DialogStateOf(dialog);
    if (s == nullptr)
        return;
    HWND focus = GetFocus();
    if (focus == nullptr || !IsChild(dialog, focus))
        return;
    s->trackedFocus = focus;
    HWND chosen = nullptr;
    if (IsPushButton(DialogCodeOf(focus))) {
        chosen = focus;
    } else if ((s = DialogStateOf(dialog)) != nullptr && s->defaultId != 0) {
        HWND button = GetDlgItem(dialog, s->defaultId);
        if (button != nullptr && IsPushButton(DialogCodeOf(button)))
            chosen = button;
    }
    if (IsWindow(dialog))
        ShowDefaultLook(dialog, chosen);
}

void NextDialogControl(HWND dialog, WPARAM wParam, LPARAM lParam)
{
    HWND target;
    if (LOWORD(lParam)) {
        target = reinterpret_cast<HWND>(wParam);
    } else {
        HWND focus = GetFocus();
        if (focus != nullptr && !IsChild(dialog, focus))
            focus = nullptr;
        target = GetNextDlgTabItem(dialog, focus, wParam != 0 ? TRUE : FALSE);
    }
    if (target != nullptr && IsChild(dialog, target))
        SetDialogFocus(dialog, target);
}

void SetDefaultButton(HWND dialog, WORD id)
{
    DialogState* s = DialogStateOf(dialog);
    if (s == nullptr)
        return;
    s->defaultId = id;
    HWND focus = GetFocus();
    if (focus != nullptr && IsChild(dialog, focus)) {
        FollowFocusWithDefault(dialog);
        return;
    }
    HWND button = GetDlgItem(dialog, id);
    ShowDefaultLook(dialog, button);
}

}  // namespace user

using namespace user;

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    if (!IsWindow(dialog))
        return nullptr;
    std::vector<HWND> controls = ControlsOf(dialog);
    int from = control != nullptr ? IndexOf(controls, dialog, control) : -1;
    HWND found = Cycle(controls, 0, static_cast<int>(controls.size()), from, previous != FALSE,
                       [](HWND c) { return (StyleOf(c) & WS_TABSTOP) && CanTakeFocus(c); });
    return found != nullptr ? found : control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    if (!IsWindow(dialog))
        return nullptr;
    std::vector<HWND> controls = ControlsOf(dialog);
    int n = static_cast<int>(controls.size());
    int at = control != nullptr ? IndexOf(controls, dialog, control) : -1;
    int first = 0, end = n;
    if (at >= 0) {
        // A group runs from a control with WS_GROUP up to the next one.
        first = at;
        while (first > 0 && (StyleOf(controls[static_cast<std::size_t>(first)]) & WS_GROUP) == 0)
            --first;
        end = at + 1;
        while (end < n && (StyleOf(controls[static_cast<std::size_t>(end)]) & WS_GROUP) == 0)
            ++end;
    }
    HWND found = Cycle(controls, first, end, at, previous != FALSE, CanTakeFocus);
    return found != nullptr ? found : control;
}

BOOL IsDialogMessageA(HWND dialog, LPMSG msg)
{
    if (msg == nullptr || msg->hwnd == nullptr || !IsWindow(dialog))
        return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))
        return FALSE;
    if (!HandleKeyboard(dialog, *msg)) {
        TranslateMessage(msg);
        DispatchMessageA(msg);
    }
    // The focus may have moved by the mouse or by the program: the default look follows it.
    if (DialogState* s = DialogStateOf(dialog))
        if (GetFocus() != s->trackedFocus)
            FollowFocusWithDefault(dialog);
    return TRUE;
}
