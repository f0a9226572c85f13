// The up-down control's window procedure: the UDM_ messages, the buddy it sits beside and
// writes its position into, and its two arrows drawn as scroll-bar arrows.
#include "comctl/updown.h"

#include <algorithm>

#include "comctl/updown_control.h"
#include "user/controls/control_class.h"

namespace comctl {

namespace updown {

namespace {

// On the buddy, while it is subclassed for the arrow keys: the up-down and the buddy's own
// procedure.
constexpr char kOwnerProp[] = "comctl.updown";
constexpr char kBuddyProcProp[] = "comctl.updown.proc";

// Stands in front of the buddy's own procedure. Both properties are read before the switch, so the
// final call still has its target after WM_NCDESTROY has removed them.
LRESULT CALLBACK BuddyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto own = reinterpret_cast<WNDPROC>(GetPropA(hwnd, kBuddyProcProp));
    auto owner = static_cast<HWND>(GetPropA(hwnd, kOwnerProp));
    switch (msg) {
    case WM_GETDLGCODE:
        // Adds to the buddy's own answer, so that in a dialog the arrow keys reach the buddy
        // instead of moving the focus.
        return CallWindowProcA(own, hwnd, msg, wParam, lParam) | DLGC_WANTARROWS;
    case WM_KEYDOWN:
    case WM_KEYUP:
        // A key the up-down takes ends here and the buddy's procedure does not see it; other keys
        // go on to the buddy.
        if (auto* control = user::ControlOf<UpDownControl>(owner))
            if (control->OnBuddyKey(msg, wParam, lParam))
                return 0;
        break;
    case WM_NCDESTROY:
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
        RemovePropA(hwnd, kBuddyProcProp);
        RemovePropA(hwnd, kOwnerProp);
        break;
    default:
        break;
    }
    return CallWindowProcA(own, hwnd, msg, wParam, lParam);
}

}  // namespace

UpDownControl::UpDownControl(HWND hwnd, const CREATESTRUCTA&) : m_hwnd(hwnd) {}

// Asks by window handle and touches no member, so it can be called when the object itself may
// already be gone.
bool UpDownControl::Alive(HWND hwnd) { return user::ControlOf<UpDownControl>(hwnd) != nullptr; }

// Lets go of the old buddy, then attaches the new one as the styles ask. A handle that is not a
// window leaves the control without a buddy; the previous buddy is returned in both cases.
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
    if (style & UDS_ARROWKEYS) {
        // The properties go in before the procedure is swapped, because BuddyProc looks up where
        // to pass each message from the first one it gets.
        SetPropA(m_buddy, kOwnerProp, m_hwnd);
        SetPropA(m_buddy, kBuddyProcProp, reinterpret_cast<void*>(GetWindowLongPtrA(m_buddy, GWLP_WNDPROC)));
        SetWindowLongPtrA(m_buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BuddyProc));
    }
    return previous;
}

// The buddy gets its own procedure back only while ours is the one it has: a later subclass
// stays in place and passes through ours, which then passes everything on.
void UpDownControl::ReleaseBuddy()
{
    HWND buddy = m_buddy;
    m_buddy = nullptr;
    // The owner property is set only under UDS_ARROWKEYS, so a buddy that was never subclassed, or
    // that now names another up-down as its owner, is left as it is.
    if (!IsWindow(buddy) || GetPropA(buddy, kOwnerProp) != m_hwnd)
        return;
    RemovePropA(buddy, kOwnerProp);
    // When a later subclass is on top, kBuddyProcProp has to stay: BuddyProc is still called
    // through that subclass and needs the property to find the next procedure.
    if (GetWindowLongPtrA(buddy, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(BuddyProc)) {
        SetWindowLongPtrA(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GetPropA(buddy, kBuddyProcProp)));
        RemovePropA(buddy, kBuddyProcProp);
    }
}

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

LRESULT UpDownControl::OnUpDownMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case UDM_SETRANGE:
        // The low word holds the upper limit and the high word the lower one. The casts to short
        // keep the sign, so a word of 0xFFFF is read as -1.
        m_values.SetRange(static_cast<short>(HIWORD(lParam)), static_cast<short>(LOWORD(lParam)));
        return 0;
    case UDM_SETRANGE32:
        m_values.SetRange(static_cast<int>(wParam), static_cast<int>(static_cast<LONG>(lParam)));
        return 0;
    case UDM_GETRANGE:
        return MAKELONG(static_cast<WORD>(m_values.Upper()), static_cast<WORD>(m_values.Lower()));
    case UDM_SETPOS: {
        int previous = m_values.SetPos(static_cast<short>(LOWORD(lParam)));
        ShowInBuddy();
        return previous;
    }
    case UDM_GETPOS: {
        // Read first, because ReadBuddy may change the position returned next. The high word is 1
        // when the buddy held no number. The low word keeps just 16 bits of the position: 70000
        // comes back as 4464, so wide ranges need UDM_GETPOS32.
        bool read = ReadBuddy();
        return MAKELONG(static_cast<WORD>(m_values.Pos()), read ? 0 : 1);
    }
    case UDM_SETBUDDY:
        return reinterpret_cast<LRESULT>(SetBuddy(reinterpret_cast<HWND>(wParam)));
    case UDM_GETBUDDY:
        return reinterpret_cast<LRESULT>(m_buddy);
    case UDM_SETBASE: {
        // Other bases are refused with 0, which cannot be mistaken for an earlier base as m_base
        // is set here only to 10 or 16.
        if (wParam != 10 && wParam != 16)
            return 0;
        int previous = m_base;
        m_base = static_cast<int>(wParam);
        return previous;
    }
    case UDM_GETBASE:
        return m_base;
    case UDM_SETACCEL:
        return SetAccels(wParam, reinterpret_cast<const UDACCEL*>(lParam));
    case UDM_GETACCEL:
        return GetAccels(wParam, reinterpret_cast<UDACCEL*>(lParam));
    case UDM_GETRANGE32:
        // Either pointer may be null when the caller wants just one of the limits.
        if (auto* lower = reinterpret_cast<int*>(wParam))
            *lower = m_values.Lower();
        if (auto* upper = reinterpret_cast<int*>(lParam))
            *upper = m_values.Upper();
        return 0;
    case UDM_SETPOS32: {
        int previous = m_values.SetPos(static_cast<LONG>(lParam));
        ShowInBuddy();
        return previous;
    }
    case UDM_GETPOS32: {
        bool read = ReadBuddy();
        if (auto* error = reinterpret_cast<BOOL*>(lParam))
            *error = read ? FALSE : TRUE;
        return m_values.Pos();
    }
    default:
        return DefWindowProcA(m_hwnd, msg, wParam, lParam);
    }
}

// Vertical: the up arrow is the upper half. Horizontal: the arrow towards the upper limit is
// the right half.
RECT UpDownControl::ArrowRect(Arrow arrow) const
{
    RECT r;
    GetClientRect(m_hwnd, &r);
    if (Vertical()) {
        // The halves meet at the middle without sharing a pixel, as bottom and right edges are
        // exclusive. At a height of 21 the up arrow covers 0 to 9 and the down arrow 10 to 20.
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

void UpDownControl::Paint(HDC given)
{
    PAINTSTRUCT ps;
    // A DC passed in belongs to the caller, so BeginPaint and EndPaint are used only when there is
    // none.
    HDC dc = given != nullptr ? given : BeginPaint(m_hwnd, &ps);
    if (dc != nullptr) {
        bool enabled = IsWindowEnabled(m_hwnd) != FALSE;
        for (Arrow arrow : {Arrow::Up, Arrow::Down}) {
            RECT r = ArrowRect(arrow);
            UINT kind = Vertical() ? (arrow == Arrow::Up ? DFCS_SCROLLUP : DFCS_SCROLLDOWN)
                                   : (arrow == Arrow::Up ? DFCS_SCROLLRIGHT : DFCS_SCROLLLEFT);
            // Both conditions are needed: a pressed arrow is drawn raised again while m_over is
            // false.
            if (m_pressed == arrow && m_over)
                kind |= DFCS_PUSHED;
            if (!enabled)
                kind |= DFCS_INACTIVE;
            DrawFrameControl(dc, &r, DFC_SCROLL, kind);
        }
    }
    if (given == nullptr)
        EndPaint(m_hwnd, &ps);
}

LRESULT UpDownControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        // The window just before this one in the Z order becomes the buddy, so under UDS_AUTOBUDDY
        // the order in which the siblings are created matters.
        if (Style() & UDS_AUTOBUDDY)
            SetBuddy(GetWindow(m_hwnd, GW_HWNDPREV));
        return 0;
    case WM_DESTROY:
        // The press ends and the buddy is released while this window still exists, so ReleaseBuddy
        // can match m_hwnd against the owner property.
        EndPress();
        ReleaseBuddy();
        return 0;
    case WM_PAINT:
        Paint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_ERASEBKGND:
        return 1;  // the arrows cover every pixel
    case WM_SIZE:
    case WM_ENABLE:
    case WM_STYLECHANGED:
    case WM_SYSCOLORCHANGE:
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;
    case WM_LBUTTONDOWN:
        OnPress(lParam);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(lParam);
        return 0;
    case WM_LBUTTONUP:
        FinishPress();
        return 0;
    case WM_CAPTURECHANGED:
        // lParam is the window gaining the capture; when that is this control the press goes on.
        if (reinterpret_cast<HWND>(lParam) != m_hwnd)
            FinishPress();
        return 0;
    case WM_TIMER:
        // Timers that are not the repeat timer go to the default procedure.
        if (!m_repeat.IsTimer(wParam))
            return DefWindowProcA(m_hwnd, msg, wParam, lParam);
        OnRepeat();
        return 0;
    default:
        // The UDM_ numbers handled above run without a gap from UDM_SETRANGE to UDM_GETPOS32, so
        // one range test picks them out.
        if (msg >= UDM_SETRANGE && msg <= UDM_GETPOS32)
            return OnUpDownMessage(msg, wParam, lParam);
        return DefWindowProcA(m_hwnd, msg, wParam, lParam);
    }
}

}  // namespace updown

LRESULT CALLBACK UpDownProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return user::ControlProc<updown::UpDownControl>(hwnd, msg, wParam, lParam);
}

}  // namespace comctl
