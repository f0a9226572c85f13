// The button control's behaviour: pressing with the mouse or Space, clicking, check states,
// automatic radio groups, focus and the notifications to the parent.
#include "user/controls/button.h"

#include <algorithm>
#include <vector>

#include "user/class.h"
#include "user/controls/static.h"

namespace user {

namespace {

using button::State;

constexpr char kClassName[] = "Button";

State* StateOf(HWND hwnd) { return reinterpret_cast<State*>(GetWindowLongPtrA(hwnd, 0)); }

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE)); }

UINT TypeOf(HWND hwnd) { return StyleOf(hwnd) & BS_TYPEMASK; }

bool IsRadio(UINT type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }

bool IsThreeState(UINT type) { return type == BS_3STATE || type == BS_AUTO3STATE; }

bool HasCheckState(UINT type)
{
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || IsRadio(type) || IsThreeState(type);
}

void Notify(HWND hwnd, WORD code)
{
    if (HWND parent = GetParent(hwnd))
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetWindowLongPtrA(hwnd, GWLP_ID)), code),
                     reinterpret_cast<LPARAM>(hwnd));
}

void Redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

// A group box paints only its frame and caption; what lies inside is the parent's, so a change
// of caption is repainted by the parent and the controls over it.
void RedrawGroupBox(HWND hwnd)
{
    HWND parent = GetParent(hwnd);
    if (parent == nullptr || (StyleOf(hwnd) & WS_CHILD) == 0) {
        InvalidateRect(hwnd, nullptr, TRUE);
        return;
    }
    RECT r;
    GetWindowRect(hwnd, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    RedrawWindow(parent, &r, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

bool InClient(HWND hwnd, LPARAM lParam)
{
    RECT client;
    GetClientRect(hwnd, &client);
    return PtInRect(&client, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) != FALSE;
}

// The pressed look shows at once, as the user expects under the finger, without waiting for
// the next pass of the message loop.
void SetPushed(HWND hwnd, State& state, bool pushed)
{
    if (state.pushed == pushed)
        return;
    state.pushed = pushed;
    Redraw(hwnd);
    UpdateWindow(hwnd);
}

void SetCheck(HWND hwnd, State& state, WPARAM value)
{
    UINT type = TypeOf(hwnd);
    if (!HasCheckState(type))
        return;
    UINT check = static_cast<UINT>(std::min<WPARAM>(value, IsThreeState(type) ? BST_INDETERMINATE : BST_CHECKED));
    // Tab reaches a radio group at its checked button, so only that one is a tab stop.
    if (IsRadio(type)) {
        DWORD style = StyleOf(hwnd);
        DWORD wanted = check ? (style | WS_TABSTOP) : (style & ~static_cast<DWORD>(WS_TABSTOP));
        if (wanted != style)
            SetWindowLongPtrA(hwnd, GWL_STYLE, static_cast<LONG_PTR>(wanted));
    }
    if (check == state.check)
        return;
    state.check = check;
    Redraw(hwnd);
}

// The siblings from the nearest WS_GROUP at or before `hwnd` (or the first sibling) up to,
// not including, the next WS_GROUP.
std::vector<HWND> GroupOf(HWND hwnd)
{
    HWND first = hwnd;
    while ((StyleOf(first) & WS_GROUP) == 0) {
        HWND previous = GetWindow(first, GW_HWNDPREV);
        if (previous == nullptr)
            break;
        first = previous;
    }
    std::vector<HWND> group;
    for (HWND sibling = first; sibling != nullptr; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        if (sibling != first && (StyleOf(sibling) & WS_GROUP))
            break;
        group.push_back(sibling);
    }
    return group;
}

void CheckInGroup(HWND hwnd)
{
    SendMessageA(hwnd, BM_SETCHECK, BST_CHECKED, 0);
    if ((StyleOf(hwnd) & WS_CHILD) == 0)
        return;
    for (HWND sibling : GroupOf(hwnd))
        if (sibling != hwnd && IsWindow(sibling) && (SendMessageA(sibling, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
            SendMessageA(sibling, BM_SETCHECK, BST_UNCHECKED, 0);
}

// A completed press: automatic buttons change their state, then the parent hears of it.
void Clicked(HWND hwnd)
{
    UINT check = static_cast<UINT>(SendMessageA(hwnd, BM_GETCHECK, 0, 0));
    switch (TypeOf(hwnd)) {
    case BS_AUTOCHECKBOX:
        SendMessageA(hwnd, BM_SETCHECK, check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
        break;
    case BS_AUTO3STATE:
        SendMessageA(hwnd, BM_SETCHECK, (check + 1) % (BST_INDETERMINATE + 1), 0);
        break;
    case BS_AUTORADIOBUTTON:
        CheckInGroup(hwnd);
        break;
    default:
        break;
    }
    if (IsWindow(hwnd))
        Notify(hwnd, BN_CLICKED);
}

bool NotifiesDoubleClick(HWND hwnd)
{
    UINT type = TypeOf(hwnd);
    return IsRadio(type) || type == BS_OWNERDRAW || (StyleOf(hwnd) & BS_NOTIFY) != 0;
}

void OnLButtonDown(HWND hwnd, bool doubleClick)
{
    if (TypeOf(hwnd) == BS_GROUPBOX)
        return;
    if (doubleClick && NotifiesDoubleClick(hwnd)) {
        Notify(hwnd, BN_DOUBLECLICKED);
        return;
    }
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    State* state = StateOf(hwnd);
    if (state == nullptr)
        return;
    SetCapture(hwnd);
    state->mouseHeld = true;
    SetPushed(hwnd, *state, true);
}

void OnMouseMove(HWND hwnd, State& state, LPARAM lParam)
{
    if (state.mouseHeld)
        SetPushed(hwnd, state, InClient(hwnd, lParam));
}

void OnLButtonUp(HWND hwnd, State& state, LPARAM lParam)
{
    if (!state.mouseHeld)
        return;
    state.mouseHeld = false;  // first, so that losing the capture below is no cancel
    bool inside = InClient(hwnd, lParam);
    if (GetCapture() == hwnd)
        ReleaseCapture();
    State* after = StateOf(hwnd);
    if (after == nullptr)
        return;
    SetPushed(hwnd, *after, false);
    if (inside)
        Clicked(hwnd);
}

// The press ends without a click: the capture went elsewhere, or the focus did.
void CancelPress(HWND hwnd, State& state)
{
    bool wasHeld = state.mouseHeld || state.spaceHeld;
    bool hadMouse = state.mouseHeld;
    state.mouseHeld = false;  // first, so that releasing the capture below finds nothing to cancel
    state.spaceHeld = false;
    if (hadMouse && GetCapture() == hwnd)
        ReleaseCapture();
    if (wasHeld)
        if (State* after = StateOf(hwnd))
            SetPushed(hwnd, *after, false);
}

void OnSpaceDown(HWND hwnd, State& state)
{
    if (TypeOf(hwnd) == BS_GROUPBOX || state.spaceHeld || state.mouseHeld)
        return;
    state.spaceHeld = true;
    SetPushed(hwnd, state, true);
}

void OnSpaceUp(HWND hwnd, State& state)
{
    if (!state.spaceHeld)
        return;
    state.spaceHeld = false;
    SetPushed(hwnd, state, false);
    Clicked(hwnd);
}

void OnSetFocus(HWND hwnd, State& state)
{
    state.focused = true;
    Redraw(hwnd);
    if (StyleOf(hwnd) & BS_NOTIFY)
        Notify(hwnd, BN_SETFOCUS);
}

void OnKillFocus(HWND hwnd, State& state)
{
    state.focused = false;
    CancelPress(hwnd, state);
    if (!IsWindow(hwnd))
        return;
    Redraw(hwnd);
    if (StyleOf(hwnd) & BS_NOTIFY)
        Notify(hwnd, BN_KILLFOCUS);
}

void OnCaptureChanged(HWND hwnd, State& state)
{
    if (state.mouseHeld)
        CancelPress(hwnd, state);
}

LRESULT StateFlags(HWND hwnd, const State& state)
{
    UINT flags = HasCheckState(TypeOf(hwnd)) ? state.check : BST_UNCHECKED;
    if (state.pushed)
        flags |= BST_PUSHED;
    if (state.focused)
        flags |= BST_FOCUS;
    return flags;
}

// Only the kind of button changes: the dialog manager moves the default look this way and
// must not lose the button's other styles.
void OnSetStyle(HWND hwnd, WPARAM style, bool redraw)
{
    DWORD old = StyleOf(hwnd);
    DWORD wanted = (old & ~static_cast<DWORD>(BS_TYPEMASK)) | (static_cast<DWORD>(style) & BS_TYPEMASK);
    if (wanted != old)
        SetWindowLongPtrA(hwnd, GWL_STYLE, static_cast<LONG_PTR>(wanted));
    if (redraw)
        Redraw(hwnd);
}

// A full click goes through the same press and release as the mouse's.
void OnClick(HWND hwnd)
{
    if (!IsWindowEnabled(hwnd))
        return;
    SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    if (IsWindow(hwnd))
        SendMessageA(hwnd, WM_LBUTTONUP, 0, 0);
}

LRESULT DialogCode(HWND hwnd)
{
    switch (TypeOf(hwnd)) {
    case BS_PUSHBUTTON:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON:
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
        return DLGC_STATIC;
    default:
        return DLGC_BUTTON;
    }
}

LRESULT OnSetText(HWND hwnd, LPARAM lParam)
{
    LRESULT result = DefWindowProcA(hwnd, WM_SETTEXT, 0, lParam);
    if (TypeOf(hwnd) == BS_GROUPBOX)
        RedrawGroupBox(hwnd);
    else
        Redraw(hwnd);
    return result;
}

void OnPaint(HWND hwnd, const State& state)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc != nullptr)
        button::Paint(hwnd, state, dc);
    EndPaint(hwnd, &ps);
}

LRESULT OnNcCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(new State));
    return DefWindowProcA(hwnd, WM_NCCREATE, wParam, lParam);
}

void OnNcDestroy(HWND hwnd)
{
    delete StateOf(hwnd);
    SetWindowLongPtrA(hwnd, 0, 0);
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NCCREATE)
        return OnNcCreate(hwnd, wParam, lParam);
    State* state = StateOf(hwnd);
    if (state == nullptr)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_NCDESTROY:
        OnNcDestroy(hwnd);
        return 0;
    case WM_NCHITTEST:
        // A group box only surrounds other controls: the mouse goes to what is under it.
        if (TypeOf(hwnd) == BS_GROUPBOX)
            return HTTRANSPARENT;
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_GETDLGCODE:
        return DialogCode(hwnd);
    case WM_ERASEBKGND:
        return TRUE;  // the paint fills what it shows
    case WM_PAINT:
        OnPaint(hwnd, *state);
        return 0;
    case WM_SIZE:
    case WM_ENABLE:
        Redraw(hwnd);
        return 0;
    case WM_SETTEXT:
        return OnSetText(hwnd, lParam);
    case WM_SETFONT:
        state->font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            Redraw(hwnd);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state->font);
    case WM_SETFOCUS:
        OnSetFocus(hwnd, *state);
        return 0;
    case WM_KILLFOCUS:
        OnKillFocus(hwnd, *state);
        return 0;
    case WM_CAPTURECHANGED:
        OnCaptureChanged(hwnd, *state);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnLButtonDown(hwnd, msg == WM_LBUTTONDBLCLK);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(hwnd, *state, lParam);
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(hwnd, *state, lParam);
        return 0;
    case WM_KEYDOWN:
        if (wParam != VK_SPACE)
            return DefWindowProcA(hwnd, msg, wParam, lParam);
        OnSpaceDown(hwnd, *state);
        return 0;
    case WM_KEYUP:
        if (wParam != VK_SPACE)
            return DefWindowProcA(hwnd, msg, wParam, lParam);
        OnSpaceUp(hwnd, *state);
        return 0;
    case BM_GETCHECK:
        return HasCheckState(TypeOf(hwnd)) ? state->check : BST_UNCHECKED;
    case BM_SETCHECK:
        SetCheck(hwnd, *state, wParam);
        return 0;
    case BM_GETSTATE:
        return StateFlags(hwnd, *state);
    case BM_SETSTATE:
        SetPushed(hwnd, *state, wParam != 0);
        return 0;
    case BM_SETSTYLE:
        OnSetStyle(hwnd, wParam, LOWORD(lParam) != 0);
        return 0;
    case BM_CLICK:
        OnClick(hwnd);
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

void RegisterButtonClass()
{
    WNDCLASSEXA wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ButtonProc;
    wc.cbWndExtra = sizeof(State*);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    AddClass(wc, true);
}

void RegisterStaticAndButtonClasses()
{
    RegisterStaticClass();
    RegisterButtonClass();
}

}  // namespace user
