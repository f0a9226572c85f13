// The trackbar's window procedure: its state per window, painting, and the TBM_ messages,
// each of which repaints only the part it changed, and only when its redraw flag asks.
#include "comctl/trackbar.h"

#include <algorithm>
#include <cmath>

#include "comctl/trackbar_control.h"
#include "user/controls/control_class.h"

namespace comctl {

namespace trackbar {

TrackbarControl::TrackbarControl(HWND hwnd, const CREATESTRUCTA& cs) : Control(hwnd)
{
    m_values.SetAutoTicks((cs.style & TBS_AUTOTICKS) != 0);
}

Layout TrackbarControl::CurrentLayout() const { return Measure(Client(), Style(), m_fixedThumbLength); }

// Sent, not posted: the parent has heard of each move before the step that made it returns.
bool TrackbarControl::Scroll(WORD code, int pos)
{
    HWND hwnd = m_hwnd;
    if (HWND parent = GetParent(hwnd))
        SendMessageA(parent, (Style() & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(pos)),
                     reinterpret_cast<LPARAM>(hwnd));
    return Alive(hwnd, this);
}

LRESULT TrackbarControl::InvalidateAll()
{
    InvalidateRect(m_hwnd, nullptr, FALSE);
    return 0;
}

void TrackbarControl::InvalidatePart(const RECT& r)
{
    // FALSE asks for no erasing, as Paint fills the background itself.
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
    // A selection shows in the tick rows as well as in the channel, so both are marked.
    InvalidateTicks();
    InvalidatePart(CurrentLayout().channel);
}

bool TrackbarControl::MoveThumb(long long pos, bool redraw)
{
    Layout l = CurrentLayout();
    RECT before = l.Thumb(m_values);
    if (!m_values.SetPos(pos))
        return false;
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, m_hwnd, OBJID_CLIENT, CHILDID_SELF);
    if (redraw) {
        InvalidatePart(before);
        InvalidatePart(l.Thumb(m_values));
    }
    return true;
}

LRESULT TrackbarControl::Paint(HDC given)
{
    HWND hwnd = m_hwnd;
    const Control* self = this;
    PAINTSTRUCT ps;
    HDC dc = given != nullptr ? given : BeginPaint(hwnd, &ps);
    // The parent chooses the background, as for a static control.
    HBRUSH brush = ParentBrush(WM_CTLCOLORSTATIC, dc);
    if (dc != nullptr && Alive(hwnd, self)) {
        Look look;
        look.background = brush;
        look.focused = GetFocus() == hwnd;
        look.thumbHeld = m_track == Track::Thumb;
        look.enabled = IsWindowEnabled(hwnd) != FALSE;
        trackbar::Paint(dc, CurrentLayout(), m_values, Style(), look);
    }
    if (given == nullptr)
        EndPaint(hwnd, &ps);
    return 0;
}

LRESULT TrackbarControl::OnStyleChanged(WPARAM which, const STYLESTRUCT* change)
{
    if (which == static_cast<WPARAM>(GWL_STYLE) && change != nullptr)
        m_values.SetAutoTicks((change->styleNew & TBS_AUTOTICKS) != 0);
    return InvalidateAll();
}

LRESULT TrackbarControl::SetTic(LONG pos)
{
    if (pos < m_values.Min() || pos > m_values.Max())
        return FALSE;
    if (m_values.AddTic(pos))
        InvalidateTicks();
    return TRUE;
}

LRESULT TrackbarControl::SetPos(LONG pos, WPARAM redraw)
{
    MoveThumb(pos, redraw != 0);
    return 0;
}

template <typename Change>
LRESULT TrackbarControl::ChangeRange(WPARAM redraw, Change change)
{
    if (change(m_values) && redraw)
        InvalidateAll();  // every tick and the thumb stand somewhere else
    return 0;
}

LRESULT TrackbarControl::ClearTics(WPARAM redraw)
{
    if (m_values.ClearTics() && redraw)
        InvalidateTicks();
    return 0;
}

template <typename Change>
LRESULT TrackbarControl::ChangeSelection(WPARAM redraw, Change change)
{
    if (change(m_values) && redraw)
        InvalidateSelection();
    return 0;
}

LRESULT TrackbarControl::SetTicFreq(WPARAM freq)
{
    if (m_values.SetTicFreq(static_cast<int>(freq)))
        InvalidateTicks();
    return 0;
}

LRESULT TrackbarControl::SetThumbLength(WPARAM length)
{
    // The length is unsigned, so a negative one arrives as a huge number and ends at 0x7FFF, not
    // at the minimum.
    int clamped = static_cast<int>(std::clamp<WPARAM>(length, kMinThumbLength, 0x7FFF));
    if (clamped != m_fixedThumbLength) {
        m_fixedThumbLength = clamped;
        // The length is kept in either case, but only a trackbar with TBS_FIXEDLENGTH is repainted
        // for it.
        if (Style() & TBS_FIXEDLENGTH)
            InvalidateAll();
    }
    return 0;
}

LRESULT TrackbarControl::Tic(WPARAM index) const
{
    const auto& tics = m_values.Tics();
    return index < tics.size() ? tics[index] : -1;
}

LRESULT TrackbarControl::TicPos(WPARAM index) const
{
    const auto& tics = m_values.Tics();
    return index < tics.size() ? CurrentLayout().PixelOf(m_values, tics[index]) : -1;
}

LRESULT TrackbarControl::Tics() const
{
    const auto& tics = m_values.Tics();
    return tics.empty() ? 0 : reinterpret_cast<LRESULT>(tics.data());
}

LRESULT TrackbarControl::TicCount() const
{
    return (Style() & TBS_NOTICKS) ? 0 : static_cast<LRESULT>(m_values.Tics().size()) + 2;
}

LRESULT TrackbarControl::ThumbRect(RECT* r) const
{
    if (r != nullptr)
        *r = CurrentLayout().Thumb(m_values);
    return 0;
}

LRESULT TrackbarControl::ChannelRect(RECT* r) const
{
    if (r != nullptr)
        *r = CurrentLayout().channel;
    return 0;
}

user::AccessibleDescription TrackbarControl::Describe() const
{
    user::AccessibleDescription d;
    d.role = user::AccessibleRole::Slider;
    d.states = user::kAccFocusable | ((Style() & TBS_VERT) != 0 ? user::kAccVertical : user::kAccHorizontal);
    d.value = user::AccessibleValue{static_cast<double>(m_values.Pos()), static_cast<double>(m_values.Min()),
                                    static_cast<double>(m_values.Max()), 1};
    return d;
}

// A value set from outside moves the thumb as a click beside it does: the parent hears the new
// position and the end of the move.
LRESULT TrackbarControl::TakeValue(double value)
{
    if (std::isnan(value))
        return 0;
    long long pos = std::llround(std::clamp<double>(value, m_values.Min(), m_values.Max()));
    if (MoveThumb(pos, true) && !Scroll(TB_THUMBPOSITION, m_values.Pos()))
        return TRUE;
    Scroll(TB_ENDTRACK);
    return TRUE;
}

LRESULT TrackbarControl::OnGetObject(WPARAM wParam, LPARAM lParam)
{
    if (std::optional<double> value = user::ValueToSet(wParam, lParam))
        return TakeValue(*value);
    return user::AnswerDescription(wParam, lParam, Describe());
}

LRESULT TrackbarControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    Values& v = m_values;
    const auto value = static_cast<LONG>(lParam);
    const auto low = static_cast<short>(LOWORD(lParam));
    const auto high = static_cast<short>(HIWORD(lParam));
    switch (msg) {
    case WM_GETOBJECT: return OnGetObject(wParam, lParam);
    case WM_PAINT: return Paint(reinterpret_cast<HDC>(wParam));
    case WM_ERASEBKGND: return 1;  // the painting covers every pixel
    case WM_SIZE:
    case WM_ENABLE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_SYSCOLORCHANGE: return InvalidateAll();
    case WM_STYLECHANGED: return OnStyleChanged(wParam, reinterpret_cast<const STYLESTRUCT*>(lParam));
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN: return OnPress(lParam);
    case WM_MOUSEMOVE: return OnMouseMove(lParam);
    case WM_LBUTTONUP: return OnRelease();
    case WM_CAPTURECHANGED: return OnCaptureChanged(reinterpret_cast<HWND>(lParam));
    case WM_TIMER: return OnTimer(wParam, lParam);
    case WM_MOUSEWHEEL: return OnWheel(GET_WHEEL_DELTA_WPARAM(wParam));
    case WM_KEYDOWN:
    case WM_KEYUP: return OnKey(msg, wParam, lParam);
    case TBM_GETPOS: return v.Pos();
    case TBM_GETRANGEMIN: return v.Min();
    case TBM_GETRANGEMAX: return v.Max();
    case TBM_GETTIC: return Tic(wParam);
    case TBM_SETTIC: return SetTic(value);
    case TBM_SETPOS: return SetPos(value, wParam);
    case TBM_SETRANGE: return ChangeRange(wParam, [&](Values& r) { return r.SetRange(low, high); });
    case TBM_SETRANGEMIN: return ChangeRange(wParam, [&](Values& r) { return r.SetMin(value); });
    case TBM_SETRANGEMAX: return ChangeRange(wParam, [&](Values& r) { return r.SetMax(value); });
    case TBM_CLEARTICS: return ClearTics(wParam);
    case TBM_SETSEL: return ChangeSelection(wParam, [&](Values& s) { return s.SetSel(low, high); });
    case TBM_SETSELSTART: return ChangeSelection(wParam, [&](Values& s) { return s.SetSelStart(value); });
    case TBM_SETSELEND: return ChangeSelection(wParam, [&](Values& s) { return s.SetSelEnd(value); });
    case TBM_CLEARSEL: return ChangeSelection(wParam, [](Values& s) { return s.ClearSel(); });
    case TBM_GETPTICS: return Tics();
    case TBM_GETTICPOS: return TicPos(wParam);
    case TBM_GETNUMTICS: return TicCount();
    case TBM_GETSELSTART: return v.SelStart();
    case TBM_GETSELEND: return v.SelEnd();
    case TBM_SETTICFREQ: return SetTicFreq(wParam);
    case TBM_SETPAGESIZE: return v.SetPageSize(value);
    case TBM_GETPAGESIZE: return v.PageSize();
    case TBM_SETLINESIZE: return v.SetLineSize(value);
    case TBM_GETLINESIZE: return v.LineSize();
    case TBM_GETTHUMBRECT: return ThumbRect(reinterpret_cast<RECT*>(lParam));
    case TBM_GETCHANNELRECT: return ChannelRect(reinterpret_cast<RECT*>(lParam));
    case TBM_SETTHUMBLENGTH: return SetThumbLength(wParam);
    case TBM_GETTHUMBLENGTH: return CurrentLayout().thumbLength;
    default: return Default(msg, wParam, lParam);
    }
}

}  // namespace trackbar

LRESULT CALLBACK TrackbarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return user::ControlProc<trackbar::TrackbarControl>(hwnd, msg, wParam, lParam);
}

}  // namespace comctl
