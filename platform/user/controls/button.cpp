// The button control's behaviour: pressing with the mouse or Space, clicking, check states,
// automatic radio groups, focus and the notifications to the parent.
#include "user/controls/button.h"

#include <algorithm>
#include <vector>

#include "user/controls/control_class.h"

namespace user {

namespace {

using button::State;

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE)); }

UINT TypeOf(HWND hwnd) { return StyleOf(hwnd) & BS_TYPEMASK; }

bool IsRadio(UINT type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }

bool IsThreeState(UINT type) { return type == BS_3STATE || type == BS_AUTO3STATE; }

bool HasCheckState(UINT type)
{
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || IsRadio(type) || IsThreeState(type);
}

bool InClient(HWND hwnd, LPARAM lParam)
{
    RECT client;
    GetClientRect(hwnd, &client);
    return PtInRect(&client, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) != FALSE;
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

LRESULT DialogCode(UINT type)
{
    switch (type) {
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

class ButtonControl {
public:
    ButtonControl(HWND hwnd, const CREATESTRUCTA&) : m_hwnd(hwnd) {}
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);

private:
    UINT Type() const { return TypeOf(m_hwnd); }
    // Whether the button is still there: whatever it sends out may destroy it.
    bool Alive() const { return ControlOf<ButtonControl>(m_hwnd) != nullptr; }
    void Notify(WORD code) { NotifyParent(m_hwnd, code); }
    void Redraw() { InvalidateRect(m_hwnd, nullptr, FALSE); }
    void RedrawGroupBox();
    void SetPushed(bool pushed);
    void SetCheck(WPARAM value);
    void Clicked();
    bool NotifiesDoubleClick() const;
    void CancelPress();
    LRESULT StateFlags() const;

    void OnLButtonDown(bool doubleClick);
    void OnMouseMove(LPARAM lParam);
    void OnLButtonUp(LPARAM lParam);
    void OnSpaceDown();
    void OnSpaceUp();
    void OnSetFocus();
    void OnKillFocus();
    void OnSetStyle(WPARAM style, bool redraw);
    void OnClick();
    LRESULT OnSetText(LPARAM lParam);
    void OnPaint();

    HWND m_hwnd{nullptr};
    State m_state;
};

// A group box paints only its frame and caption; what lies inside is the parent's, so a change
// of caption is repainted by the parent and the controls over it.
void ButtonControl::RedrawGroupBox()
{
    HWND parent = GetParent(m_hwnd);
    if (parent == nullptr || (StyleOf(m_hwnd) & WS_CHILD) == 0) {
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return;
    }
    RECT r;
    GetWindowRect(m_hwnd, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    RedrawWindow(parent, &r, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// The pressed look shows at once, as the user expects under the finger, without waiting for
// the next pass of the message loop.
void ButtonControl::SetPushed(bool pushed)
{
    if (m_state.pushed == pushed)
        return;
    m_state.pushed = pushed;
    Redraw();
    UpdateWindow(m_hwnd);
}

void ButtonControl::SetCheck(WPARAM value)
{
    UINT type = Type();
    if (!HasCheckState(type))
        return;
    UINT check = static_cast<UINT>(std::min<WPARAM>(value, IsThreeState(type) ? BST_INDETERMINATE : BST_CHECKED));
    // Tab reaches a radio group at its checked button, so only that one is a tab stop.
    if (IsRadio(type)) {
        DWORD style = StyleOf(m_hwnd);
        DWORD wanted = check ? (style | WS_TABSTOP) : (style & ~static_cast<DWORD>(WS_TABSTOP));
        if (wanted != style)
            SetWindowLongPtrA(m_hwnd, GWL_STYLE, static_cast<LONG_PTR>(wanted));
    }
    if (check == m_state.check)
        return;
    m_state.check = check;
    Redraw();
}

// A completed press: automatic buttons change their state, then the parent hears of it. The
// changes go through BM_SETCHECK, so a subclass sees them.
void ButtonControl::Clicked()
{
    HWND hwnd = m_hwnd;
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
        Notify(BN_CLICKED);
}

bool ButtonControl::NotifiesDoubleClick() const
{
    UINT type = Type();
    return IsRadio(type) || type == BS_OWNERDRAW || (StyleOf(m_hwnd) & BS_NOTIFY) != 0;
}

// The press ends without a click: the capture went elsewhere, or the focus did.
void ButtonControl::CancelPress()
{
    bool wasHeld = m_state.mouseHeld || m_state.spaceHeld;
    bool hadMouse = m_state.mouseHeld;
    m_state.mouseHeld = false;  // first, so that releasing the capture below finds nothing to cancel
    m_state.spaceHeld = false;
    if (hadMouse && GetCapture() == m_hwnd)
        ReleaseCapture();
    if (wasHeld && Alive())
        SetPushed(false);
}

LRESULT ButtonControl::StateFlags() const
{
    UINT flags = HasCheckState(Type()) ? m_state.check : BST_UNCHECKED;
    if (m_state.pushed)
        flags |= BST_PUSHED;
    if (m_state.focused)
        flags |= BST_FOCUS;
    return flags;
}

void ButtonControl::OnLButtonDown(bool doubleClick)
{
    if (Type() == BS_GROUPBOX)
        return;
    if (doubleClick && NotifiesDoubleClick()) {
        Notify(BN_DOUBLECLICKED);
        return;
    }
    if (GetFocus() != m_hwnd) {
        SetFocus(m_hwnd);
        if (!Alive())
            return;
    }
    SetCapture(m_hwnd);
    m_state.mouseHeld = true;
    SetPushed(true);
}

void ButtonControl::OnMouseMove(LPARAM lParam)
{
    if (m_state.mouseHeld)
        SetPushed(InClient(m_hwnd, lParam));
}

void ButtonControl::OnLButtonUp(LPARAM lParam)
{
    if (!m_state.mouseHeld)
        return;
    m_state.mouseHeld = false;  // first, so that losing the capture below is no cancel
    bool inside = InClient(m_hwnd, lParam);
    if (GetCapture() == m_hwnd)
        ReleaseCapture();
    if (!Alive())
        return;
    SetPushed(false);
    if (inside)
        Clicked();
}

void ButtonControl::OnSpaceDown()
{
    if (Type() == BS_GROUPBOX || m_state.spaceHeld || m_state.mouseHeld)
        return;
    m_state.spaceHeld = true;
    SetPushed(true);
}

void ButtonControl::OnSpaceUp()
{
    if (!m_state.spaceHeld)
        return;
    m_state.spaceHeld = false;
    SetPushed(false);
    Clicked();
}

void ButtonControl::OnSetFocus()
{
    m_state.focused = true;
    Redraw();
    if (StyleOf(m_hwnd) & BS_NOTIFY)
        Notify(BN_SETFOCUS);
}

void ButtonControl::OnKillFocus()
{
    HWND hwnd = m_hwnd;
    m_state.focused = false;
    CancelPress();
    if (!IsWindow(hwnd))
        return;
    Redraw();
    if (StyleOf(hwnd) & BS_NOTIFY)
        Notify(BN_KILLFOCUS);
}

// Only the kind of button changes: the dialog manager moves the default look this way and
// must not lose the button's other styles.
void ButtonControl::OnSetStyle(WPARAM style, bool redraw)
{
    DWORD old = StyleOf(m_hwnd);
    DWORD wanted = (old & ~static_cast<DWORD>(BS_TYPEMASK)) | (static_cast<DWORD>(style) & BS_TYPEMASK);
    if (wanted != old)
        SetWindowLongPtrA(m_hwnd, GWL_STYLE, static_cast<LONG_PTR>(wanted));
    if (redraw)
        Redraw();
}

// A full click goes through the same press and release as the mouse's.
void ButtonControl::OnClick()
{
    HWND hwnd = m_hwnd;
    if (!IsWindowEnabled(hwnd))
        return;
    SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    if (IsWindow(hwnd))
        SendMessageA(hwnd, WM_LBUTTONUP, 0, 0);
}

LRESULT ButtonControl::OnSetText(LPARAM lParam)
{
    LRESULT result = DefWindowProcA(m_hwnd, WM_SETTEXT, 0, lParam);
    if (Type() == BS_GROUPBOX)
        RedrawGroupBox();
    else
        Redraw();
    return result;
}

void ButtonControl::OnPaint()
{
    HWND hwnd = m_hwnd;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc != nullptr)
        button::Paint(hwnd, m_state, dc);
    EndPaint(hwnd, &ps);
}

LRESULT ButtonControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_NCHITTEST:
        // A group box only surrounds other controls: the mouse goes to what is under it.
        if (Type() == BS_GROUPBOX)
            return HTTRANSPARENT;
        return DefWindowProcA(m_hwnd, msg, wParam, lParam);
    case WM_GETDLGCODE:
        return DialogCode(Type());
    case WM_ERASEBKGND:
        return TRUE;  // the paint fills what it shows
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_SIZE:
    case WM_ENABLE:
        Redraw();
        return 0;
    case WM_SETTEXT:
        return OnSetText(lParam);
    case WM_SETFONT:
        m_state.font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            Redraw();
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_state.font);
    case WM_SETFOCUS:
        OnSetFocus();
        return 0;
    case WM_KILLFOCUS:
        OnKillFocus();
        return 0;
    case WM_CAPTURECHANGED:
        if (m_state.mouseHeld)
            CancelPress();
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnLButtonDown(msg == WM_LBUTTONDBLCLK);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(lParam);
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(lParam);
        return 0;
    case WM_KEYDOWN:
        if (wParam != VK_SPACE)
            return DefWindowProcA(m_hwnd, msg, wParam, lParam);
        OnSpaceDown();
        return 0;
    case WM_KEYUP:
        if (wParam != VK_SPACE)
            return DefWindowProcA(m_hwnd, msg, wParam, lParam);
        OnSpaceUp();
        return 0;
    case BM_GETCHECK:
        return HasCheckState(Type()) ? m_state.check : BST_UNCHECKED;
    case BM_SETCHECK:
        SetCheck(wParam);
        return 0;
    case BM_GETSTATE:
        return StateFlags();
    case BM_SETSTATE:
        SetPushed(wParam != 0);
        return 0;
    case BM_SETSTYLE:
        OnSetStyle(wParam, LOWORD(lParam) != 0);
        return 0;
    case BM_CLICK:
        OnClick();
        return 0;
    default:
        return DefWindowProcA(m_hwnd, msg, wParam, lParam);
    }
}

}  // namespace

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return ControlProc<ButtonControl>(hwnd, msg, wParam, lParam);
}

}  // namespace user
