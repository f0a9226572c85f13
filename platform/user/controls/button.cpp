// The button control's behaviour: pressing with the mouse or Space, clicking, check states,
// automatic radio groups, focus and the notifications to the parent.
#include "user/controls/button.h"
#include "user/controls/button_control.h"

#include <algorithm>
#include <vector>

#include "gdi/saved_dc.h"
#include "user/controls/control_class.h"

namespace user {

namespace {

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE)); }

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

}  // namespace

// A group box paints only its frame and caption; what lies inside is the parent's, so a change
// of caption is repainted by the parent and the controls over it.
void ButtonControl::RedrawGroupBox()
{
    HWND parent = GetParent(m_hwnd);
    if (parent == nullptr || (Style() & WS_CHILD) == 0) {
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
        DWORD style = Style();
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
    const Control* self = this;
    UINT check = static_cast<UINT>(SendMessageA(hwnd, BM_GETCHECK, 0, 0));
    if (!Alive(hwnd, self))
        return;
    switch (Type()) {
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
    if (Alive(hwnd, self))
        NotifyParent(BN_CLICKED);
}

bool ButtonControl::NotifiesDoubleClick() const
{
    UINT type = Type();
    return IsRadio(type) || type == BS_OWNERDRAW || (Style() & BS_NOTIFY) != 0;
}

// The press ends without a click: the capture went elsewhere, or the focus did.
void ButtonControl::CancelPress()
{
    bool wasHeld = m_state.mouseHeld || m_state.spaceHeld;
    bool hadMouse = m_state.mouseHeld;
    HWND hwnd = m_hwnd;
    const Control* self = this;
    m_state.mouseHeld = false;  // first, so that releasing the capture below finds nothing to cancel
    m_state.spaceHeld = false;
    if (hadMouse && GetCapture() == m_hwnd)
        ReleaseCapture();
    if (wasHeld && Alive(hwnd, self))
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

AccessibleDescription ButtonControl::Describe() const
{
    AccessibleDescription d;
    d.name = CaptionName(m_hwnd);
    switch (Type()) {
    case BS_GROUPBOX: d.role = AccessibleRole::Panel; return d;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: d.role = AccessibleRole::CheckBox; break;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: d.role = AccessibleRole::RadioButton; break;
    case BS_DEFPUSHBUTTON: d.states |= kAccDefault; [[fallthrough]];
    default: d.role = AccessibleRole::PushButton; break;
    }
    d.states |= kAccFocusable;
    d.action = AccessibleAction::Click;
    if (HasCheckState(Type())) {
        d.states |= kAccCheckable;
        if (m_state.check == BST_CHECKED)
            d.states |= kAccChecked;
        else if (m_state.check == BST_INDETERMINATE)
            d.states |= kAccIndeterminate;
    }
    if (m_state.pushed)
        d.states |= kAccPressed;
    return d;
}

void ButtonControl::OnLButtonDown(bool doubleClick)
{
    if (Type() == BS_GROUPBOX)
        return;
    if (doubleClick && NotifiesDoubleClick()) {
        NotifyParent(BN_DOUBLECLICKED);
        return;
    }
    if (GetFocus() != m_hwnd) {
        HWND hwnd = m_hwnd;
        const Control* self = this;
        SetFocus(hwnd);
        if (!Alive(hwnd, self))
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
    HWND hwnd = m_hwnd;
    const Control* self = this;
    bool inside = InClient(hwnd, lParam);
    if (GetCapture() == hwnd)
        ReleaseCapture();
    if (!Alive(hwnd, self))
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
    if (Style() & BS_NOTIFY)
        NotifyParent(BN_SETFOCUS);
}

void ButtonControl::OnKillFocus()
{
    HWND hwnd = m_hwnd;
    const Control* self = this;
    m_state.focused = false;
    CancelPress();
    if (!Alive(hwnd, self))
        return;
    Redraw();
    if (Style() & BS_NOTIFY)
        NotifyParent(BN_KILLFOCUS);
}

// Only the kind of button changes: the dialog manager moves the default look this way and
// must not lose the button's other styles.
void ButtonControl::OnSetStyle(WPARAM style, bool redraw)
{
    DWORD old = Style();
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
    const Control* self = this;
    if (!IsWindowEnabled(hwnd))
        return;
    SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    if (Alive(hwnd, self))
        SendMessageA(hwnd, WM_LBUTTONUP, 0, 0);
}

LRESULT ButtonControl::OnSetText(LPARAM lParam)
{
    LRESULT result = Default(WM_SETTEXT, 0, lParam);
    if (Type() == BS_GROUPBOX)
        RedrawGroupBox();
    else
        Redraw();
    return result;
}

button::Look ButtonControl::LookNow() const
{
    button::Look look;
    look.style = Style();
    look.type = look.style & BS_TYPEMASK;
    look.client = Client();
    look.enabled = IsWindowEnabled(m_hwnd) != FALSE;
    look.text = WindowTextOf(m_hwnd);
    return look;
}

// The colour query may run any code, even code that destroys the button: the painting uses
// the look and the state as they were before it.
void ButtonControl::OnPaint()
{
    HWND hwnd = m_hwnd;
    const Control* self = this;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc != nullptr) {
        button::Look look = LookNow();
        button::State state = m_state;
        gdi::SavedDC saved(dc);
        SelectObject(dc, state.font ? static_cast<HGDIOBJ>(state.font) : GetStockObject(SYSTEM_FONT));
        HBRUSH brush = ParentBrush(button::BrushQuery(look), dc);
        if (Alive(hwnd, self)) {
            if (look.type == BS_OWNERDRAW)
                DrawByOwner(dc, look, state, brush);
            else
                button::Paint(dc, look, state, brush);
        }
    }
    EndPaint(hwnd, &ps);
}

void ButtonControl::DrawByOwner(HDC dc, const button::Look& look, const button::State& state, HBRUSH brush)
{
    if (brush != nullptr)
        FillRect(dc, &look.client, brush);
    HWND parent = GetParent(m_hwnd);
    if (parent == nullptr)
        return;
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(GetWindowLongPtrA(m_hwnd, GWLP_ID));
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = (state.pushed ? ODS_SELECTED : 0u) | (state.focused ? ODS_FOCUS : 0u) |
                     (look.enabled ? 0u : static_cast<UINT>(ODS_DISABLED));
    item.hwndItem = m_hwnd;
    item.hDC = dc;
    item.rcItem = look.client;
    SendMessageA(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

// A group box only surrounds other controls: the mouse goes to what is under it.
LRESULT ButtonControl::OnNcHitTest(LPARAM lParam)
{
    return Type() == BS_GROUPBOX ? HTTRANSPARENT : Default(WM_NCHITTEST, 0, lParam);
}

void ButtonControl::OnSetFont(HFONT font, bool redraw)
{
    m_state.font = font;
    if (redraw)
        Redraw();
}

void ButtonControl::OnCaptureChanged()
{
    if (m_state.mouseHeld)
        CancelPress();
}

// Space presses the button as the mouse does; other keys are the default processing's.
LRESULT ButtonControl::OnKeyDown(WPARAM key, LPARAM lParam)
{
    if (key != VK_SPACE)
        return Default(WM_KEYDOWN, key, lParam);
    OnSpaceDown();
    return 0;
}

LRESULT ButtonControl::OnKeyUp(WPARAM key, LPARAM lParam)
{
    if (key != VK_SPACE)
        return Default(WM_KEYUP, key, lParam);
    OnSpaceUp();
    return 0;
}

LRESULT ButtonControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_NCHITTEST: return OnNcHitTest(lParam);
    case WM_GETDLGCODE: return DialogCode(Type());
    case WM_GETOBJECT: return AnswerDescription(wParam, lParam, Describe());
    case WM_ERASEBKGND: return TRUE;  // the paint fills what it shows
    case WM_PAINT: OnPaint(); return 0;
    case WM_SIZE:
    case WM_ENABLE: Redraw(); return 0;
    case WM_SETTEXT: return OnSetText(lParam);
    case WM_SETFONT: OnSetFont(reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(m_state.font);
    case WM_SETFOCUS: OnSetFocus(); return 0;
    case WM_KILLFOCUS: OnKillFocus(); return 0;
    case WM_CAPTURECHANGED: OnCaptureChanged(); return 0;
    case WM_LBUTTONDOWN: OnLButtonDown(false); return 0;
    case WM_LBUTTONDBLCLK: OnLButtonDown(true); return 0;
    case WM_MOUSEMOVE: OnMouseMove(lParam); return 0;
    case WM_LBUTTONUP: OnLButtonUp(lParam); return 0;
    case WM_KEYDOWN: return OnKeyDown(wParam, lParam);
    case WM_KEYUP: return OnKeyUp(wParam, lParam);
    case BM_GETCHECK: return HasCheckState(Type()) ? m_state.check : BST_UNCHECKED;
    case BM_SETCHECK: SetCheck(wParam); return 0;
    case BM_GETSTATE: return StateFlags();
    case BM_SETSTATE: SetPushed(wParam != 0); return 0;
    case BM_SETSTYLE: OnSetStyle(wParam, LOWORD(lParam) != 0); return 0;
    case BM_CLICK: OnClick(); return 0;
    default: return Default(msg, wParam, lParam);
    }
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return ControlProc<ButtonControl>(hwnd, msg, wParam, lParam);
}

}  // namespace user
