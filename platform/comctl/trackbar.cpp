// The trackbar's window procedure: its state per window, painting, and the TBM_ messages,
// each of which repaints only the part it changed, and only when its redraw flag asks.
#include "comctl/trackbar.h"

#include <algorithm>

#include "comctl/trackbar_control.h"
#include "user/controls/control_class.h"

namespace comctl {

namespace trackbar {

TrackbarControl::TrackbarControl(HWND hwnd, const CREATESTRUCTA& cs) : m_hwnd(hwnd)
{
    m_values.SetAutoTicks((cs.style & TBS_AUTOTICKS) != 0);
}

bool TrackbarControl::Alive(HWND hwnd) { return user::ControlOf<TrackbarControl>(hwnd) != nullptr; }

Layout TrackbarControl::CurrentLayout() const
{
    RECT client;
    GetClientRect(m_hwnd, &client);
    return Measure(client, Style(), m_fixedThumbLength);
}

// Sent, not posted: the parent has heard of each move before the step that made it returns.
bool TrackbarControl::Notify(WORD code, int pos)
{
    HWND hwnd = m_hwnd;
    if (HWND parent = GetParent(hwnd))
        SendMessageA(parent, (Style() & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(pos)),
                     reinterpret_cast<LPARAM>(hwnd));
    return Alive(hwnd);
}

void TrackbarControl::InvalidatePart(const RECT& r)
{
    if (!IsRectEmpty(&r))
        InvalidateRect(m_hwnd, &r, FALSE);
}

void TrackbarControl::InvalidateThumb() { InvalidatePart(CurrentLayout().Thumb(m_values)); }

void TrackbarControl::InvalidateTicks()
{
    Layout l = CurrentLayout();
    InvalidatePart(l.FarRow());
    InvalidatePart(l.NearRow());
}

void TrackbarControl::InvalidateSelection()
{
    InvalidateTicks();
    InvalidatePart(CurrentLayout().channel);
}

bool TrackbarControl::MoveThumb(long long pos, bool redraw)
{
    Layout l = CurrentLayout();
    RECT before = l.Thumb(m_values);
    if (!m_values.SetPos(pos))
        return false;
    if (redraw) {
        InvalidatePart(before);
        InvalidatePart(l.Thumb(m_values));
    }
    return true;
}

void TrackbarControl::Paint(HDC given)
{
    HWND hwnd = m_hwnd;
    PAINTSTRUCT ps;
    HDC dc = given != nullptr ? given : BeginPaint(hwnd, &ps);
    // The parent chooses the background, as for a static control.
    HBRUSH brush = user::ParentBrush(hwnd, WM_CTLCOLORSTATIC, dc);
    if (dc != nullptr && Alive(hwnd)) {
        Look look;
        look.background = brush;
        look.focused = GetFocus() == hwnd;
        look.thumbHeld = m_track == Track::Thumb;
        look.enabled = IsWindowEnabled(hwnd) != FALSE;
        trackbar::Paint(dc, CurrentLayout(), m_values, Style(), look);
    }
    if (given == nullptr)
        EndPaint(hwnd, &ps);
}

template <typename Change>
void TrackbarControl::ChangeSelection(WPARAM redraw, Change change)
{
    if (change(m_values) && redraw)
        InvalidateSelection();
}

LRESULT TrackbarControl::SetThumbLength(WPARAM length)
{
    int clamped = static_cast<int>(std::clamp<WPARAM>(length, kMinThumbLength, 0x7FFF));
    if (clamped != m_fixedThumbLength) {
        m_fixedThumbLength = clamped;
        if (Style() & TBS_FIXEDLENGTH)
            InvalidateAll();
    }
    return 0;
}

LRESULT TrackbarControl::OnTrackbarMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    Values& v = m_values;
    const auto value = static_cast<LONG>(lParam);
    const auto low = static_cast<short>(LOWORD(lParam));
    const auto high = static_cast<short>(HIWORD(lParam));
    const auto& tics = v.Tics();
    switch (msg) {
    case TBM_GETPOS:
        return v.Pos();
    case TBM_GETRANGEMIN:
        return v.Min();
    case TBM_GETRANGEMAX:
        return v.Max();
    case TBM_GETTIC:
        return wParam < tics.size() ? tics[wParam] : -1;
    case TBM_SETTIC:
        if (value < v.Min() || value > v.Max())
            return FALSE;
        if (v.AddTic(value))
            InvalidateTicks();
        return TRUE;
    case TBM_SETPOS:
        MoveThumb(value, wParam != 0);
        return 0;
    case TBM_SETRANGE:
    case TBM_SETRANGEMIN:
    case TBM_SETRANGEMAX: {
        bool changed = msg == TBM_SETRANGE      ? v.SetRange(low, high)
                       : msg == TBM_SETRANGEMIN ? v.SetMin(value)
                                                : v.SetMax(value);
        if (changed && wParam)
            InvalidateAll();  // every tick and the thumb stand somewhere else
        return 0;
    }
    case TBM_CLEARTICS:
        if (v.ClearTics() && wParam)
            InvalidateTicks();
        return 0;
    case TBM_SETSEL:
        ChangeSelection(wParam, [&](Values& s) { return s.SetSel(low, high); });
        return 0;
    case TBM_SETSELSTART:
        ChangeSelection(wParam, [&](Values& s) { return s.SetSelStart(value); });
        return 0;
    case TBM_SETSELEND:
        ChangeSelection(wParam, [&](Values& s) { return s.SetSelEnd(value); });
        return 0;
    case TBM_CLEARSEL:
        ChangeSelection(wParam, [](Values& s) { return s.ClearSel(); });
        return 0;
    case TBM_GETPTICS:
        return tics.empty() ? 0 : reinterpret_cast<LRESULT>(tics.data());
    case TBM_GETTICPOS:
        return wParam < tics.size() ? CurrentLayout().PixelOf(v, tics[wParam]) : -1;
    case TBM_GETNUMTICS:
        return (Style() & TBS_NOTICKS) ? 0 : static_cast<LRESULT>(tics.size()) + 2;
    case TBM_GETSELSTART:
        return v.SelStart();
    case TBM_GETSELEND:
        return v.SelEnd();
    case TBM_SETTICFREQ:
        if (v.SetTicFreq(static_cast<int>(wParam)))
            InvalidateTicks();
        return 0;
    case TBM_SETPAGESIZE:
        return v.SetPageSize(value);
    case TBM_GETPAGESIZE:
        return v.PageSize();
    case TBM_SETLINESIZE:
        return v.SetLineSize(value);
    case TBM_GETLINESIZE:
        return v.LineSize();
    case TBM_GETTHUMBRECT:
        if (auto* r = reinterpret_cast<RECT*>(lParam))
            *r = CurrentLayout().Thumb(v);
        return 0;
    case TBM_GETCHANNELRECT:
        if (auto* r = reinterpret_cast<RECT*>(lParam))
            *r = CurrentLayout().channel;
        return 0;
    case TBM_SETTHUMBLENGTH:
        return SetThumbLength(wParam);
    case TBM_GETTHUMBLENGTH:
        return CurrentLayout().thumbLength;
    default:
        return DefWindowProcA(m_hwnd, msg, wParam, lParam);
    }
}

LRESULT TrackbarControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT:
        Paint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_ERASEBKGND:
        return 1;  // the painting covers every pixel
    case WM_SIZE:
    case WM_ENABLE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_SYSCOLORCHANGE:
        InvalidateAll();
        return 0;
    case WM_STYLECHANGED:
        if (wParam == static_cast<WPARAM>(GWL_STYLE))
            if (auto* change = reinterpret_cast<const STYLESTRUCT*>(lParam))
                m_values.SetAutoTicks((change->styleNew & TBS_AUTOTICKS) != 0);
        InvalidateAll();
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
        OnPress(lParam);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(lParam);
        return 0;
    case WM_LBUTTONUP:
        OnRelease();
        return 0;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != m_hwnd)
            OnCaptureLost();
        return 0;
    case WM_TIMER:
        if (!m_repeat.IsTimer(wParam))
            return DefWindowProcA(m_hwnd, msg, wParam, lParam);
        OnRepeat();
        return 0;
    case WM_MOUSEWHEEL:
        OnWheel(GET_WHEEL_DELTA_WPARAM(wParam));
        return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
        if (!OnKey(msg, wParam))
            return DefWindowProcA(m_hwnd, msg, wParam, lParam);
        return 0;
    default:
        if (msg >= TBM_GETPOS && msg <= TBM_GETTHUMBLENGTH)
            return OnTrackbarMessage(msg, wParam, lParam);
        return DefWindowProcA(m_hwnd, msg, wParam, lParam);
    }
}

}  // namespace trackbar

LRESULT CALLBACK TrackbarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return user::ControlProc<trackbar::TrackbarControl>(hwnd, msg, wParam, lParam);
}

}  // namespace comctl
