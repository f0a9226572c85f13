// The SCROLLBAR control: a scroll bar as a child window of its own, telling its parent.
#include "user/controls/scrollbar.h"

#include "user/controls/control_class.h"
#include "user/controls/key_steps.h"
#include "user/scroll_core.h"
#include "user/controls/scrollbar_control.h"

namespace user {

using scroll::Values;

bool ScrollBarControl::Get(RECT& rect, bool& vertical, Values*& values)
{
    if (!IsWindow(m_hwnd))
        return false;
    rect = Client();
    vertical = Vertical();
    values = &m_values;
    return true;
}

void ScrollBarControl::Notify(WORD code, int pos)
{
    // The message has only 16 bits for the position, so 70000 arrives as 4464; SBM_GETSCROLLINFO
    // with SIF_TRACKPOS gives the full value during a drag.
    if (HWND parent = GetParent(m_hwnd))
        SendMessageA(parent, Vertical() ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(pos)),
                     reinterpret_cast<LPARAM>(m_hwnd));
}

void ScrollBarControl::SetInfo(const SCROLLINFO& info, bool redraw)
{
    int pos = m_values.pos;
    bool changed = m_values.Apply(info);
    if (info.fMask & (SIF_RANGE | SIF_PAGE))
        changed = m_values.FollowRange((info.fMask & SIF_DISABLENOSCROLL) != 0) || changed;
    if (m_values.pos != pos)
        NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, m_hwnd, OBJID_CLIENT, CHILDID_SELF);
    if (changed && redraw)
        Invalidate();
}

void ScrollBarControl::Paint()
{
    HWND hwnd = m_hwnd;
    const Control* self = this;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    HBRUSH channel = ParentBrush(WM_CTLCOLORSCROLLBAR, dc);
    RECT rect;
    bool vertical = true;
    Values* values = nullptr;
    if (Alive(hwnd, self) && Get(rect, vertical, values))
        scroll::Paint(dc, scroll::Measure(rect, vertical, *values), *values,
                      {.pressed = m_tracker.Pressed(),
                       .channel = channel,
                       .enabled = IsWindowEnabled(hwnd) != FALSE,
                       .focused = GetFocus() == hwnd});
    EndPaint(hwnd, &ps);
}

void ScrollBarControl::OnPress(POINT p)
{
    HWND hwnd = m_hwnd;
    const Control* self = this;
    if ((Style() & WS_TABSTOP) && GetFocus() != hwnd) {
        SetFocus(hwnd);
        if (!Alive(hwnd, self))
            return;
    }
    m_tracker.Press(*this, p);
}

// Returns the position before the change. The structure is only partly filled, which is enough
// because Apply reads just the fields the mask names.
LRESULT ScrollBarControl::SetPos(int pos, bool redraw)
{
    int old = m_values.pos;
    SCROLLINFO info;
    info.fMask = SIF_POS;
    info.nPos = pos;
    SetInfo(info, redraw);
    return old;
}

LRESULT ScrollBarControl::SetRange(int lowest, int highest, bool redraw)
{
    // Read first, because a narrower range can move the position.
    int old = m_values.pos;
    SCROLLINFO info;
    info.fMask = SIF_RANGE;
    info.nMin = lowest;
    info.nMax = highest;
    SetInfo(info, redraw);
    return old;
}

void ScrollBarControl::GetRange(int* lowest, int* highest) const
{
    if (lowest != nullptr)
        *lowest = m_values.min;
    if (highest != nullptr)
        *highest = m_values.max;
}

LRESULT ScrollBarControl::SetScrollInfo(const SCROLLINFO* info, bool redraw)
{
    if (!scroll::ValidInfo(info))
        return 0;
    SetInfo(*info, redraw);
    return m_values.pos;
}

LRESULT ScrollBarControl::GetScrollInfo(SCROLLINFO* info) const
{
    if (!scroll::ValidInfo(info))
        return FALSE;
    m_values.Fill(*info);
    return TRUE;
}

void ScrollBarControl::OnCaptureChanged(HWND gainer)
{
    if (m_tracker.LostTo(gainer))
        m_tracker.Cancel();
}

void ScrollBarControl::OnTimer(WPARAM id)
{
    if (m_tracker.IsTimer(id))
        m_tracker.Repeat();
}

// The arrow, page, Home and End keys scroll as the parts of the bar do; their release ends it.
void ScrollBarControl::OnKeyDown(WPARAM key)
{
    if (KeyStep step = KeyStepOf(key); step != KeyStep::None)
        Notify(ScrollCodeOf(step), 0);
}

void ScrollBarControl::OnKeyUp(WPARAM key)
{
    if (KeyStepOf(key) != KeyStep::None)
        Notify(SB_ENDSCROLL, 0);
}

LRESULT ScrollBarControl::EnableArrows(UINT arrows)
{
    // Only the two arrow bits count; anything else in the request is dropped.
    arrows &= ESB_DISABLE_BOTH;
    if (arrows == m_values.disabledArrows)
        return FALSE;
    m_values.disabledArrows = arrows;
    // The choice is now the caller's, so a later usable range will not enable these arrows again
    // through FollowRange.
    m_values.disabledForRange = false;
    Invalidate();
    return TRUE;
}

AccessibleDescription ScrollBarControl::Describe() const
{
    AccessibleDescription d;
    d.role = AccessibleRole::ScrollBar;
    d.states = (Style() & SBS_VERT) != 0 ? kAccVertical : kAccHorizontal;
    d.value = AccessibleValue{static_cast<double>(m_values.pos), static_cast<double>(m_values.min),
                              static_cast<double>(m_values.MaxPos()), 1};
    return d;
}

LRESULT ScrollBarControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    POINT mouse{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (msg) {
    case WM_GETOBJECT: return AnswerDescription(wParam, lParam, Describe());
    case WM_PAINT: Paint(); return 0;
    case WM_ERASEBKGND: return 1;  // the painting covers every pixel
    case WM_SIZE:
    case WM_ENABLE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS: Invalidate(); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: OnPress(mouse); return 0;
    case WM_MOUSEMOVE: m_tracker.Move(mouse); return 0;
    case WM_LBUTTONUP: m_tracker.Release(); return 0;
    case WM_CAPTURECHANGED: OnCaptureChanged(reinterpret_cast<HWND>(lParam)); return 0;
    case WM_TIMER: OnTimer(wParam); return 0;
    case WM_KEYDOWN: OnKeyDown(wParam); return 0;
    case WM_KEYUP: OnKeyUp(wParam); return 0;
    case SBM_SETPOS: return SetPos(static_cast<int>(wParam), lParam != 0);
    case SBM_GETPOS: return m_values.pos;
    case SBM_SETRANGE: return SetRange(static_cast<int>(wParam), static_cast<int>(lParam), false);
    case SBM_SETRANGEREDRAW: return SetRange(static_cast<int>(wParam), static_cast<int>(lParam), true);
    case SBM_GETRANGE: GetRange(reinterpret_cast<int*>(wParam), reinterpret_cast<int*>(lParam)); return 0;
    case SBM_SETSCROLLINFO: return SetScrollInfo(reinterpret_cast<const SCROLLINFO*>(lParam), wParam != 0);
    case SBM_GETSCROLLINFO: return GetScrollInfo(reinterpret_cast<SCROLLINFO*>(lParam));
    case SBM_ENABLE_ARROWS: return EnableArrows(static_cast<UINT>(wParam));
    default: return Default(msg, wParam, lParam);
    }
}

LRESULT CALLBACK ScrollBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return ControlProc<ScrollBarControl>(hwnd, msg, wParam, lParam);
}

}  // namespace user
