// The up-down control's window procedure: the UDM_ messages, the buddy it sits beside and
// writes its position into, and its two arrows drawn as scroll-bar arrows.
#include "comctl/updown.h"

#include <algorithm>
#include <utility>

#include "comctl/prop_subclass.h"
#include "comctl/updown_control.h"
#include "user/controls/control_class.h"

namespace comctl {

namespace updown {

namespace {

LRESULT CALLBACK BuddyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The buddy, while it is subclassed for the arrow keys.
constexpr PropSubclass kBuddy{"comctl.updown", "comctl.updown.proc", BuddyProc};

LRESULT CALLBACK BuddyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_GETDLGCODE:
        return kBuddy.CallOwn(hwnd, msg, wParam, lParam) | DLGC_WANTARROWS;
    case WM_KEYDOWN:
    case WM_KEYUP:
        if (auto* control = user::ControlOf<UpDownControl>(static_cast<HWND>(kBuddy.Owner(hwnd))))
            if (control->OnBuddyKey(msg, wParam, lParam))
                return 0;
        break;
    default:
        break;
    }
    return kBuddy.CallOwn(hwnd, msg, wParam, lParam);
}

}  // namespace

UpDownControl::UpDownControl(HWND hwnd, const CREATESTRUCTA&) : Control(hwnd) {}

LRESULT UpDownControl::OnCreate()
{
    if (Style() & UDS_AUTOBUDDY)
        SetBuddy(GetWindow(m_hwnd, GW_HWNDPREV));
    return 0;
}

LRESULT UpDownControl::OnDestroy()
{
    EndPress();
    ReleaseBuddy();
    return 0;
}

LRESULT UpDownControl::InvalidateAll()
{
    InvalidateRect(m_hwnd, nullptr, FALSE);
    return 0;
}

HWND UpDownControl::SetBuddy(HWND buddy)
{
    HWND previous = m_buddy;
    ReleaseBuddy();
    m_buddy = IsWindow(buddy) ? buddy : nullptr;
    if (m_buddy == nullptr)
        return previous;
    DWORD style = Style();
    if (style & (UDS_ALIGNLEFT | UDS_ALIGNRIGHT))
        AlignToBuddy();
    if (style & UDS_ARROWKEYS)
        kBuddy.Hook(m_buddy, m_hwnd);
    return previous;
}

void UpDownControl::ReleaseBuddy() { kBuddy.Unhook(std::exchange(m_buddy, nullptr), m_hwnd); }

// The control takes the buddy's height and stands inside the buddy's rectangle at its right
// (or left) edge; the buddy gives up that much of its width. A control made without a width
// takes a scroll bar's, and its border.
void UpDownControl::AlignToBuddy()
{
    HWND parent = GetParent(m_hwnd);
    RECT buddy;
    GetWindowRect(m_buddy, &buddy);
    // A RECT is passed as two points, turning screen coordinates into those of the parent, which
    // SetWindowPos expects for child windows.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&buddy), 2);
    RECT own;
    GetWindowRect(m_hwnd, &own);
    int width = own.right - own.left;
    if (width <= 0)
        width = GetSystemMetrics(SM_CXVSCROLL) + ((Style() & WS_BORDER) ? 2 * GetSystemMetrics(SM_CXBORDER) : 0);
    width = std::min(width, static_cast<int>(buddy.right - buddy.left));
    int height = buddy.bottom - buddy.top;
    bool right = (Style() & UDS_ALIGNRIGHT) != 0;
    // For a buddy from 10 to 110 and a width of 16, right alignment puts the control at 94 and
    // leaves the buddy at 10 with a width of 84. Left alignment puts the control at 10 and moves
    // the buddy to 26.
    int x = right ? buddy.right - width : buddy.left;
    SetWindowPos(m_hwnd, nullptr, x, buddy.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(m_buddy, nullptr, right ? buddy.left : buddy.left + width, buddy.top,
                 buddy.right - buddy.left - width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void UpDownControl::ShowInBuddy()
{
    if (m_buddy != nullptr && (Style() & UDS_SETBUDDYINT))
        SetWindowTextA(m_buddy,
                       NumberText(m_values.Pos(), m_base, (Style() & UDS_NOTHOUSANDS) == 0).c_str());
}

// What the user typed into the buddy becomes the position, kept inside the range. A buddy
// that holds no number leaves the position as it was.
bool UpDownControl::ReadBuddy()
{
    if (m_buddy == nullptr || (Style() & UDS_SETBUDDYINT) == 0)
        return true;
    int number = 0;
    if (!ParseNumber(user::WindowTextOf(m_buddy), m_base, number))
        return false;
    // Only the position changes, not the buddy's text. With a range of 0 to 100, a typed 500 gives
    // position 100 while the buddy shows 500 until ShowInBuddy next runs.
    m_values.SetPos(number);
    return true;
}

// A table that is not in rising order of seconds is refused.
LRESULT UpDownControl::SetAccels(WPARAM count, const UDACCEL* accels)
{
    if (count == 0 || accels == nullptr)
        return FALSE;
    std::vector<UDACCEL> table(accels, accels + count);
    // Equal seconds pass, since only a step down breaks the order: 0, 2, 2, 5 is taken and 0, 5, 2
    // is refused, which leaves the old table in place.
    if (!std::is_sorted(table.begin(), table.end(),
                        [](const UDACCEL& a, const UDACCEL& b) { return a.nSec < b.nSec; }))
        return FALSE;
    m_accels = std::move(table);
    return TRUE;
}

// Copies no more than `room` entries but answers the full count, so a caller can pass a null
// pointer first to learn how much room it needs.
LRESULT UpDownControl::GetAccels(WPARAM room, UDACCEL* accels) const
{
    if (accels != nullptr)
        std::copy_n(m_accels.begin(), std::min<std::size_t>(room, m_accels.size()), accels);
    return static_cast<LRESULT>(m_accels.size());
}

LRESULT UpDownControl::SetRange(int lower, int upper)
{
    m_values.SetRange(lower, upper);
    return 0;
}

LRESULT UpDownControl::SetPos(int pos)
{
    int previous = m_values.SetPos(pos);
    if (m_values.Pos() != previous)
        NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, m_hwnd, OBJID_CLIENT, CHILDID_SELF);
    ShowInBuddy();
    return previous;
}

LRESULT UpDownControl::GetPos()
{
    bool read = ReadBuddy();
    return MAKELONG(static_cast<WORD>(m_values.Pos()), read ? 0 : 1);
}

LRESULT UpDownControl::GetPos32(BOOL* error)
{
    bool read = ReadBuddy();
    if (error != nullptr)
        *error = read ? FALSE : TRUE;
    return m_values.Pos();
}

LRESULT UpDownControl::GetRange32(int* lower, int* upper) const
{
    if (lower != nullptr)
        *lower = m_values.Lower();
    if (upper != nullptr)
        *upper = m_values.Upper();
    return 0;
}

LRESULT UpDownControl::SetBase(WPARAM base)
{
    if (base != 10 && base != 16)
        return 0;
    return std::exchange(m_base, static_cast<int>(base));
}

// Vertical: the up arrow is the upper half. Horizontal: the arrow towards the upper limit is
// the right half.
RECT UpDownControl::ArrowRect(Arrow arrow) const
{
    RECT r = Client();
    if (Vertical()) {
        int middle = (r.top + r.bottom) / 2;
        (arrow == Arrow::Up ? r.bottom : r.top) = middle;
    } else {
        int middle = (r.left + r.right) / 2;
        (arrow == Arrow::Up ? r.left : r.right) = middle;
    }
    return r;
}

// Uses the same rectangles as Paint, so a press hits the arrow that is drawn there. A point
// outside the client area gives None.
Arrow UpDownControl::ArrowAt(POINT p) const
{
    for (Arrow arrow : {Arrow::Up, Arrow::Down}) {
        RECT r = ArrowRect(arrow);
        if (PtInRect(&r, p))
            return arrow;
    }
    return Arrow::None;
}

void UpDownControl::InvalidateArrow(Arrow arrow)
{
    if (arrow == Arrow::None)
        return;
    RECT r = ArrowRect(arrow);
    InvalidateRect(m_hwnd, &r, FALSE);
}

LRESULT UpDownControl::Paint(HDC given)
{
    PAINTSTRUCT ps;
    HDC dc = given != nullptr ? given : BeginPaint(m_hwnd, &ps);
    if (dc != nullptr) {
        bool enabled = IsWindowEnabled(m_hwnd) != FALSE;
        for (Arrow arrow : {Arrow::Up, Arrow::Down}) {
            RECT r = ArrowRect(arrow);
            UINT kind = Vertical() ? (arrow == Arrow::Up ? DFCS_SCROLLUP : DFCS_SCROLLDOWN)
                                   : (arrow == Arrow::Up ? DFCS_SCROLLRIGHT : DFCS_SCROLLLEFT);
            if (m_pressed == arrow && m_over)
                kind |= DFCS_PUSHED;
            if (!enabled)
                kind |= DFCS_INACTIVE;
            DrawFrameControl(dc, &r, DFC_SCROLL, kind);
        }
    }
    if (given == nullptr)
        EndPaint(m_hwnd, &ps);
    return 0;
}

user::AccessibleDescription UpDownControl::Describe() const
{
    user::AccessibleDescription d;
    d.role = user::AccessibleRole::SpinButton;
    d.states = (Style() & UDS_HORZ) != 0 ? user::kAccHorizontal : user::kAccVertical;
    // The upper limit may stand below the lower one; the range reads from the smaller.
    int low = std::min(m_values.Lower(), m_values.Upper());
    int high = std::max(m_values.Lower(), m_values.Upper());
    d.value = user::AccessibleValue{static_cast<double>(m_values.Pos()), static_cast<double>(low),
                                    static_cast<double>(high), 1};
    return d;
}

LRESULT UpDownControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    Values& v = m_values;
    const auto low = static_cast<short>(LOWORD(lParam));
    const auto high = static_cast<short>(HIWORD(lParam));
    switch (msg) {
    case WM_GETOBJECT: return user::AnswerDescription(wParam, lParam, Describe());
    case WM_CREATE: return OnCreate();
    case WM_DESTROY: return OnDestroy();
    case WM_PAINT: return Paint(reinterpret_cast<HDC>(wParam));
    case WM_ERASEBKGND: return 1;  // the arrows cover every pixel
    case WM_SIZE:
    case WM_ENABLE:
    case WM_STYLECHANGED:
    case WM_SYSCOLORCHANGE: return InvalidateAll();
    case WM_LBUTTONDOWN: return OnPress(lParam);
    case WM_MOUSEMOVE: return OnMouseMove(lParam);
    case WM_LBUTTONUP: return FinishPress();
    case WM_CAPTURECHANGED: return OnCaptureChanged(reinterpret_cast<HWND>(lParam));
    case WM_TIMER: return OnTimer(wParam, lParam);
    case UDM_SETRANGE: return SetRange(high, low);
    case UDM_SETRANGE32: return SetRange(static_cast<int>(wParam), static_cast<LONG>(lParam));
    case UDM_GETRANGE: return MAKELONG(static_cast<WORD>(v.Upper()), static_cast<WORD>(v.Lower()));
    case UDM_SETPOS: return SetPos(low);
    case UDM_GETPOS: return GetPos();
    case UDM_SETBUDDY: return reinterpret_cast<LRESULT>(SetBuddy(reinterpret_cast<HWND>(wParam)));
    case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(m_buddy);
    case UDM_SETBASE: return SetBase(wParam);
    case UDM_GETBASE: return m_base;
    case UDM_SETACCEL: return SetAccels(wParam, reinterpret_cast<const UDACCEL*>(lParam));
    case UDM_GETACCEL: return GetAccels(wParam, reinterpret_cast<UDACCEL*>(lParam));
    case UDM_GETRANGE32: return GetRange32(reinterpret_cast<int*>(wParam), reinterpret_cast<int*>(lParam));
    case UDM_SETPOS32: return SetPos(static_cast<LONG>(lParam));
    case UDM_GETPOS32: return GetPos32(reinterpret_cast<BOOL*>(lParam));
    default: return Default(msg, wParam, lParam);
    }
}

}  // namespace updown

LRESULT CALLBACK UpDownProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return user::ControlProc<updown::UpDownControl>(hwnd, msg, wParam, lParam);
}

}  // namespace comctl
