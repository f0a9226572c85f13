// The SCROLLBAR control: a scroll bar as a child window of its own, telling its parent.
#include "user/controls/scrollbar.h"

#include "user/controls/control_class.h"
#include "user/controls/key_steps.h"
#include "user/controls/scroll_core.h"

namespace user {

namespace {

using scroll::Values;

// The control is the bar its own press tracker works on.
class ScrollBarControl final : public scroll::Bar {
public:
    ScrollBarControl(HWND hwnd, const CREATESTRUCTA&) : m_hwnd(hwnd) {}
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);

    bool Get(RECT& rect, bool& vertical, Values*& values) override;
    void Notify(WORD code, int pos) override;
    void Invalidate() override { InvalidateRect(m_hwnd, nullptr, FALSE); }

private:
    bool Vertical() const { return (GetWindowLongA(m_hwnd, GWL_STYLE) & SBS_VERT) != 0; }
    void SetInfo(const SCROLLINFO& info, bool redraw);
    void Paint();
    void OnPress(POINT p);
    LRESULT SetPos(int pos, bool redraw);
    LRESULT SetRange(int lowest, int highest, bool redraw);
    void GetRange(int* lowest, int* highest) const;
    LRESULT EnableArrows(UINT arrows);

    HWND m_hwnd{nullptr};
    // Get hands the tracker a pointer to these values, so a drag shows at once in painting and in
    // SBM_GETSCROLLINFO.
    Values m_values;
    scroll::Tracker m_tracker;
};

// The rectangle is in client coordinates, like the mouse points Handle passes on. A false result
// makes the tracker stop.
bool ScrollBarControl::Get(RECT& rect, bool& vertical, Values*& values)
{
    if (!IsWindow(m_hwnd))
        return false;
    GetClientRect(m_hwnd, &rect);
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
    bool changed = m_values.Apply(info);
    if (info.fMask & (SIF_RANGE | SIF_PAGE))
        changed = m_values.FollowRange((info.fMask & SIF_DISABLENOSCROLL) != 0) || changed;
    if (changed && redraw)
        Invalidate();
}

void ScrollBarControl::Paint()
{
    // The control may be destroyed while the parent's brush is fetched. The local handle lets it
    // be looked up again before members are used, and EndPaint runs either way.
    HWND hwnd = m_hwnd;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    HBRUSH channel = ParentBrush(hwnd, WM_CTLCOLORSCROLLBAR, dc);
    RECT rect;
    bool vertical = true;
    Values* values = nullptr;
    if (ControlOf<ScrollBarControl>(hwnd) != nullptr && Get(rect, vertical, values))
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
    // Only a bar with WS_TABSTOP takes the focus when pressed. SetFocus runs other window code
    // before it returns, so the control has to be found again before tracking begins.
    if ((GetWindowLongA(hwnd, GWL_STYLE) & WS_TABSTOP) && GetFocus() != hwnd) {
        SetFocus(hwnd);
        if (ControlOf<ScrollBarControl>(hwnd) == nullptr)
            return;
    }
    m_tracker.Press(hwnd, *this, p);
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

LRESULT ScrollBarControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Decoded for every message but used only by the mouse ones. The coordinates are signed, as a
    // captured mouse can be left of or above the bar.
    POINT mouse{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (msg) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1;  // the painting covers every pixel
    case WM_SIZE:
    case WM_ENABLE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        Invalidate();
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    // The second press of a double click arrives as this message, and counts as a press so that
    // fast clicking loses no steps.
    case WM_LBUTTONDBLCLK:
        OnPress(mouse);
        return 0;
    case WM_MOUSEMOVE:
        m_tracker.Move(mouse);
        return 0;
    case WM_LBUTTONUP:
        m_tracker.Release();
        return 0;
    case WM_CAPTURECHANGED:
        // lParam names the window gaining the capture; when that is this control, the press goes
        // on.
        if (reinterpret_cast<HWND>(lParam) != m_hwnd)
            m_tracker.Cancel();
        return 0;
    case WM_TIMER:
        if (wParam == scroll::kRepeatTimer)
            m_tracker.Repeat();
        return 0;
    case WM_KEYDOWN:
        // A key only tells the parent, which has to set the new position itself. Releasing the key
        // ends the scroll, as releasing the mouse does.
        if (KeyStep step = KeyStepOf(wParam); step != KeyStep::None)
            Notify(ScrollCodeOf(step), 0);
        return 0;
    case WM_KEYUP:
        if (KeyStepOf(wParam) != KeyStep::None)
            Notify(SB_ENDSCROLL, 0);
        return 0;
    case SBM_SETPOS:
        return SetPos(static_cast<int>(wParam), lParam != 0);
    case SBM_GETPOS:
        return m_values.pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW:
        return SetRange(static_cast<int>(wParam), static_cast<int>(lParam), msg == SBM_SETRANGEREDRAW);
    case SBM_GETRANGE:
        GetRange(reinterpret_cast<int*>(wParam), reinterpret_cast<int*>(lParam));
        return 0;
    case SBM_SETSCROLLINFO: {
        auto* info = reinterpret_cast<const SCROLLINFO*>(lParam);
        // A structure of unknown size is refused before any field beyond cbSize is read.
        if (!scroll::ValidInfo(info))
            return 0;
        SetInfo(*info, wParam != 0);
        // The position after clamping, which may differ from the one asked for.
        return m_values.pos;
    }
    case SBM_GETSCROLLINFO: {
        auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
        if (!scroll::ValidInfo(info))
            return FALSE;
        m_values.Fill(*info);
        return TRUE;
    }
    case SBM_ENABLE_ARROWS:
        return EnableArrows(static_cast<UINT>(wParam));
    default:
        return DefWindowProcA(m_hwnd, msg, wParam, lParam);
    }
}

}  // namespace

LRESULT CALLBACK ScrollBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return ControlProc<ScrollBarControl>(hwnd, msg, wParam, lParam);
}

}  // namespace user
