// The progress bar's window procedure, its values and its looks. A message that moves the bar
// repaints it only when the drawn fill changes, and then only the part between the old end of
// the fill and the new: a step inside one block costs nothing, a step of one block one block.
#include "comctl/progress.h"

#include <algorithm>

#include "comctl/progress_control.h"
#include "gdi/style_painter.h"
#include "user/controls/control_class.h"

namespace comctl {

namespace progress {

namespace {

// Where the blocks go: inside the sunken edge, with a pixel of face around them.
RECT BarOf(const RECT& client)
{
    RECT bar = client;
    InflateRect(&bar, -2, -2);
    return bar;
}

// The part of `bar` from `from` to `to` pixels along it (left to right, or bottom to top for a
// vertical bar), empty where it lies outside.
RECT Stretch(const RECT& bar, bool vertical, int from, int to)
{
    RECT r = vertical ? RECT{bar.left, bar.bottom - to, bar.right, bar.bottom - from}
                      : RECT{bar.left + from, bar.top, bar.left + to, bar.bottom};
    RECT shown;
    return IntersectRect(&shown, &r, &bar) ? shown : RECT{};
}

}  // namespace

int Values::Clamp(long long pos) const
{
    if (m_max < m_min)
        return m_min;
    return static_cast<int>(std::clamp<long long>(pos, m_min, m_max));
}

LRESULT Values::SetRange(int min, int max)
{
    LRESULT previous = MAKELONG(static_cast<WORD>(m_min), static_cast<WORD>(m_max));
    m_min = min;
    m_max = max;
    m_pos = Clamp(m_pos);
    return previous;
}

int Values::SetPos(long long pos)
{
    int previous = m_pos;
    m_pos = Clamp(pos);
    return previous;
}

int Values::DeltaPos(int delta) { return SetPos(static_cast<long long>(m_pos) + delta); }

int Values::StepIt()
{
    int previous = m_pos;
    long long next = static_cast<long long>(m_pos) + m_step;
    if (next > m_max)
        next = m_min;
    else if (next < m_min)
        next = m_max;
    m_pos = Clamp(next);
    return previous;
}

int Values::SetStep(int step)
{
    int previous = m_step;
    m_step = step;
    return previous;
}

Fill Measure(const RECT& client, DWORD style, const Values& values)
{
    Fill fill;
    fill.vertical = (style & PBS_VERTICAL) != 0;
    fill.smooth = (style & PBS_SMOOTH) != 0;
    RECT bar = BarOf(client);
    int along = std::max(0, static_cast<int>(fill.vertical ? bar.bottom - bar.top : bar.right - bar.left));
    int across = std::max(0, static_cast<int>(fill.vertical ? bar.right - bar.left : bar.bottom - bar.top));
    long long span = static_cast<long long>(values.Max()) - values.Min();
    long long done = static_cast<long long>(values.Pos()) - values.Min();
    int pixels = span > 0 ? static_cast<int>(done * along / span) : 0;
    if (fill.smooth) {
        fill.length = pixels;
        return fill;
    }
    // Blocks two thirds as long as the bar is thick; the last one may stand past the fill.
    fill.block = std::max(1, across * 2 / 3);
    int pitch = fill.block + kBlockGap;
    fill.length = (pixels + pitch - 1) / pitch;
    return fill;
}

RECT ChangedPart(const RECT& client, const Fill& before, const Fill& after)
{
    if (before.vertical != after.vertical || before.smooth != after.smooth || before.block != after.block)
        return client;
    // From the end of the shorter fill to that of the longer.
    int pitch = after.smooth ? 1 : after.block + kBlockGap;
    return Stretch(BarOf(client), after.vertical, std::min(before.length, after.length) * pitch,
                   std::max(before.length, after.length) * pitch);
}

void Paint(HDC dc, const RECT& client, const Fill& fill, COLORREF bar)
{
    HBRUSH own = bar == CLR_DEFAULT ? nullptr : CreateSolidBrush(bar);
    RECT inside = client;
    DrawEdge(dc, &inside, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    if (!IsRectEmpty(&inside))
        gdi::FillWithRole(dc, inside, COLOR_BTNFACE);
    RECT blocks = BarOf(client);
    auto piece = [&](int from, int to) {
        RECT shown = Stretch(blocks, fill.vertical, from, to);
        if (IsRectEmpty(&shown))
            return;
        if (own != nullptr)
            FillRect(dc, &shown, own);
        else
            gdi::FillWithRole(dc, shown, COLOR_HIGHLIGHT);
    };
    if (fill.smooth)
        piece(0, fill.length);
    else
        for (int i = 0; i < fill.length; ++i)
            piece(i * (fill.block + kBlockGap), i * (fill.block + kBlockGap) + fill.block);
    if (own != nullptr)
        DeleteObject(own);
}

ProgressControl::ProgressControl(HWND hwnd, const CREATESTRUCTA&) : Control(hwnd) {}

Fill ProgressControl::CurrentFill() const { return Measure(Client(), Style(), m_values); }

template <typename Change>
LRESULT ProgressControl::Move(Change change)
{
    Fill before = CurrentFill();
    int pos = m_values.Pos();
    LRESULT result = change(m_values);
    Fill after = CurrentFill();
    if (m_values.Pos() != pos)
        NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, m_hwnd, OBJID_CLIENT, CHILDID_SELF);
    if (after != before) {
        RECT part = ChangedPart(Client(), before, after);
        InvalidateRect(m_hwnd, &part, FALSE);
    }
    return result;
}

LRESULT ProgressControl::GetRange(WPARAM wantLow, LPARAM range) const
{
    if (auto* r = reinterpret_cast<PBRANGE*>(range)) {
        r->iLow = m_values.Min();
        r->iHigh = m_values.Max();
    }
    return wantLow ? m_values.Min() : m_values.Max();
}

LRESULT ProgressControl::SetBarColor(COLORREF color)
{
    COLORREF previous = m_barColor;
    m_barColor = color;
    if (color != previous)
        InvalidateRect(m_hwnd, nullptr, FALSE);
    return static_cast<LRESULT>(previous);
}

void ProgressControl::Paint(HDC given)
{
    PAINTSTRUCT ps;
    HDC dc = given != nullptr ? given : BeginPaint(m_hwnd, &ps);
    if (dc != nullptr)
        progress::Paint(dc, Client(), CurrentFill(), m_barColor);
    if (given == nullptr)
        EndPaint(m_hwnd, &ps);
}

user::AccessibleDescription ProgressControl::Describe() const
{
    user::AccessibleDescription d;
    d.role = user::AccessibleRole::ProgressBar;
    d.states = (Style() & PBS_VERTICAL) != 0 ? user::kAccVertical : user::kAccHorizontal;
    d.value = user::AccessibleValue{static_cast<double>(m_values.Pos()), static_cast<double>(m_values.Min()),
                                    static_cast<double>(m_values.Max()), 1};
    return d;
}

LRESULT ProgressControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    const auto value = static_cast<int>(static_cast<LONG>(lParam));
    switch (msg) {
    case WM_GETOBJECT: return user::AnswerDescription(wParam, lParam, Describe());
    case WM_PAINT:
        Paint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_ERASEBKGND:
        return 1;  // the painting covers every pixel
    case WM_SIZE:
    case WM_STYLECHANGED:
    case WM_SYSCOLORCHANGE:
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;
    case PBM_SETRANGE:
        return Move([&](Values& v) { return v.SetRange(LOWORD(lParam), HIWORD(lParam)); });
    case PBM_SETRANGE32:
        return Move([&](Values& v) { return v.SetRange(static_cast<int>(wParam), value); });
    case PBM_GETRANGE:
        return GetRange(wParam, lParam);
    case PBM_SETPOS:
        return Move([&](Values& v) { return v.SetPos(static_cast<int>(wParam)); });
    case PBM_DELTAPOS:
        return Move([&](Values& v) { return v.DeltaPos(static_cast<int>(wParam)); });
    case PBM_STEPIT:
        return Move([](Values& v) { return v.StepIt(); });
    case PBM_SETSTEP:
        return m_values.SetStep(static_cast<int>(wParam));
    case PBM_GETPOS:
        return m_values.Pos();
    case PBM_SETBARCOLOR:
        return SetBarColor(static_cast<COLORREF>(lParam));
    default:
        return Default(msg, wParam, lParam);
    }
}

}  // namespace progress

LRESULT CALLBACK ProgressProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return user::ControlProc<progress::ProgressControl>(hwnd, msg, wParam, lParam);
}

}  // namespace comctl
