// The trackbar's window procedure: its state per window, painting, and the TBM_ messages,
// each of which repaints only the part it changed, and only when its redraw flag asks.
#include "comctl/trackbar.h"

#include <algorithm>
#include <memory>

#include "comctl/trackbar_control.h"
#include "user/class.h"

namespace comctl {

namespace trackbar {

Layout LayoutOf(HWND hwnd, const Control& c)
{
    RECT client;
    GetClientRect(hwnd, &client);
    return Measure(client, StyleOf(hwnd), c.fixedThumbLength);
}

// Sent, not posted: the parent has heard of each move before the step that made it returns.
bool Notify(HWND hwnd, WORD code, int pos)
{
    if (HWND parent = GetParent(hwnd))
        SendMessageA(parent, (StyleOf(hwnd) & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL,
                     MAKEWPARAM(code, static_cast<WORD>(pos)), reinterpret_cast<LPARAM>(hwnd));
    return ControlOf(hwnd) != nullptr;
}

namespace {

void InvalidatePart(HWND hwnd, const RECT& r)
{
    if (!IsRectEmpty(&r))
        InvalidateRect(hwnd, &r, FALSE);
}

}  // namespace

void InvalidateAll(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

void InvalidateThumb(HWND hwnd, const Control& c) { InvalidatePart(hwnd, LayoutOf(hwnd, c).Thumb(c.values)); }

void InvalidateTicks(HWND hwnd, const Control& c)
{
    Layout l = LayoutOf(hwnd, c);
    InvalidatePart(hwnd, l.FarRow());
    InvalidatePart(hwnd, l.NearRow());
}

void InvalidateSelection(HWND hwnd, const Control& c)
{
    InvalidateTicks(hwnd, c);
    InvalidatePart(hwnd, LayoutOf(hwnd, c).channel);
}

bool MoveThumb(HWND hwnd, Control& c, long long pos, bool redraw)
{
    Layout l = LayoutOf(hwnd, c);
    RECT before = l.Thumb(c.values);
    if (!c.values.SetPos(pos))
        return false;
    if (redraw) {
        InvalidatePart(hwnd, before);
        InvalidatePart(hwnd, l.Thumb(c.values));
    }
    return true;
}

namespace {

void OnPaint(HWND hwnd, HDC given)
{
    PAINTSTRUCT ps;
    HDC dc = given != nullptr ? given : BeginPaint(hwnd, &ps);
    // The parent chooses the background, as for a static control.
    HWND parent = GetParent(hwnd);
    LRESULT brush = parent ? SendMessageA(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                          reinterpret_cast<LPARAM>(hwnd))
                           : 0;
    if (brush == 0)
        brush = DefWindowProcA(hwnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd));
    Control* c = ControlOf(hwnd);
    if (dc != nullptr && c != nullptr) {
        Look look;
        look.background = reinterpret_cast<HBRUSH>(brush);
        look.focused = GetFocus() == hwnd;
        look.thumbHeld = c->track == Track::Thumb;
        look.enabled = IsWindowEnabled(hwnd) != FALSE;
        Paint(dc, LayoutOf(hwnd, *c), c->values, StyleOf(hwnd), look);
    }
    if (given == nullptr)
        EndPaint(hwnd, &ps);
}

template <typename Change>
void ChangeSelection(HWND hwnd, Control& c, WPARAM redraw, Change change)
{
    if (change(c.values) && redraw)
        InvalidateSelection(hwnd, c);
}

LRESULT OnTrackbarMessage(HWND hwnd, Control& c, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Values& v = c.values;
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
            InvalidateTicks(hwnd, c);
        return TRUE;
    case TBM_SETPOS:
        MoveThumb(hwnd, c, value, wParam != 0);
        return 0;
    case TBM_SETRANGE:
    case TBM_SETRANGEMIN:
    case TBM_SETRANGEMAX: {
        bool changed = msg == TBM_SETRANGE      ? v.SetRange(low, high)
                       : msg == TBM_SETRANGEMIN ? v.SetMin(value)
                                                : v.SetMax(value);
        if (changed && wParam)
            InvalidateAll(hwnd);  // every tick and the thumb stand somewhere else
        return 0;
    }
    case TBM_CLEARTICS:
        if (v.ClearTics() && wParam)
            InvalidateTicks(hwnd, c);
        return 0;
    case TBM_SETSEL:
        ChangeSelection(hwnd, c, wParam, [&](Values& s) { return s.SetSel(low, high); });
        return 0;
    case TBM_SETSELSTART:
        ChangeSelection(hwnd, c, wParam, [&](Values& s) { return s.SetSelStart(value); });
        return 0;
    case TBM_SETSELEND:
        ChangeSelection(hwnd, c, wParam, [&](Values& s) { return s.SetSelEnd(value); });
        return 0;
    case TBM_CLEARSEL:
        ChangeSelection(hwnd, c, wParam, [](Values& s) { return s.ClearSel(); });
        return 0;
    case TBM_GETPTICS:
        return tics.empty() ? 0 : reinterpret_cast<LRESULT>(tics.data());
    case TBM_GETTICPOS:
        return wParam < tics.size() ? LayoutOf(hwnd, c).PixelOf(v, tics[wParam]) : -1;
    case TBM_GETNUMTICS:
        return (StyleOf(hwnd) & TBS_NOTICKS) ? 0 : static_cast<LRESULT>(tics.size()) + 2;
    case TBM_GETSELSTART:
        return v.SelStart();
    case TBM_GETSELEND:
        return v.SelEnd();
    case TBM_SETTICFREQ:
        if (v.SetTicFreq(static_cast<int>(wParam)))
            InvalidateTicks(hwnd, c);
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
            *r = LayoutOf(hwnd, c).Thumb(v);
        return 0;
    case TBM_GETCHANNELRECT:
        if (auto* r = reinterpret_cast<RECT*>(lParam))
            *r = LayoutOf(hwnd, c).channel;
        return 0;
    case TBM_SETTHUMBLENGTH: {
        int length = static_cast<int>(std::clamp<WPARAM>(wParam, kMinThumbLength, 0x7FFF));
        if (length != c.fixedThumbLength) {
            c.fixedThumbLength = length;
            if (StyleOf(hwnd) & TBS_FIXEDLENGTH)
                InvalidateAll(hwnd);
        }
        return 0;
    }
    case TBM_GETTHUMBLENGTH:
        return LayoutOf(hwnd, c).thumbLength;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

LRESULT CALLBACK TrackbarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Control* c = ControlOf(hwnd);
    if (c == nullptr) {
        if (msg == WM_NCCREATE) {
            auto created = std::make_unique<Control>();
            if (auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam))
                created->values.SetAutoTicks((cs->style & TBS_AUTOTICKS) != 0);
            SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(created.release()));
        }
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    switch (msg) {
    case WM_NCDESTROY: {
        std::unique_ptr<Control> owned(c);
        SetWindowLongPtrA(hwnd, 0, 0);
        KillTimer(hwnd, kPageTimer);
        return 0;
    }
    case WM_PAINT:
        OnPaint(hwnd, reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_ERASEBKGND:
        return 1;  // the painting covers every pixel
    case WM_SIZE:
    case WM_ENABLE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_SYSCOLORCHANGE:
        InvalidateAll(hwnd);
        return 0;
    case WM_STYLECHANGED:
        if (wParam == static_cast<WPARAM>(GWL_STYLE))
            if (auto* change = reinterpret_cast<const STYLESTRUCT*>(lParam))
                c->values.SetAutoTicks((change->styleNew & TBS_AUTOTICKS) != 0);
        InvalidateAll(hwnd);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
        OnPress(hwnd, lParam);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(hwnd, *c, lParam);
        return 0;
    case WM_LBUTTONUP:
        OnRelease(hwnd, *c);
        return 0;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != hwnd)
            OnCaptureLost(hwnd, *c);
        return 0;
    case WM_TIMER:
        if (wParam != kPageTimer)
            return DefWindowProcA(hwnd, msg, wParam, lParam);
        OnRepeat(hwnd, *c);
        return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
        if (!OnKey(hwnd, *c, msg, wParam))
            return DefWindowProcA(hwnd, msg, wParam, lParam);
        return 0;
    default:
        if (msg >= TBM_GETPOS && msg <= TBM_GETTHUMBLENGTH)
            return OnTrackbarMessage(hwnd, *c, msg, wParam, lParam);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

}  // namespace trackbar

void RegisterTrackbarClass()
{
    WNDCLASSEXA wc;
    // No CS_DBLCLKS: a quick second press is one more press, so a subclass that watches
    // WM_LBUTTONDOWN sees every press.
    wc.lpfnWndProc = trackbar::TrackbarProc;
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = TRACKBAR_CLASSA;
    user::AddClass(wc, true);
}

}  // namespace comctl
