// A window's own scroll bars, and the calls that set and read every scroll bar's values.
#include "user/scroll_nc.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "user/control_proc.h"
#include "user/geometry.h"
#include "user/scroll_core.h"

namespace user {

namespace {

using scroll::Values;

// Short enough to stay inside a string's own storage: it is looked up on every change.
constexpr char kBarsProp[] = "#ScrollBars";

// The window property holds a plain pointer, null until EnsureBars has made the bars;
// Sys().windowBars owns the object.
WindowBars* FindBars(HWND hwnd) { return static_cast<WindowBars*>(GetPropA(hwnd, kBarsProp)); }

// Returns the window's bars, making them on first use, or null for a handle that is not a window.
// Pointers and references into them hold until the window goes and a later call prunes the entry,
// so look them up again after sending messages.
WindowBars* EnsureBars(HWND hwnd)
{
    if (WindowBars* found = FindBars(hwnd))
        return found;
    if (!IsWindow(hwnd))
        return nullptr;
    System& sys = Sys();
    if (sys.windowBars.size() >= sys.windowBarsPruneAt) {
        // An entry is dropped when its window no longer leads back to that very object. Comparing
        // pointers also catches a handle reused by a new window with bars of its own.
        std::erase_if(sys.windowBars, [](const std::unique_ptr<WindowBars>& b) { return FindBars(b->hwnd) != b.get(); });
        // Doubling the threshold keeps the sweep rare: 100 survivors put the next one at 200
        // entries, 20 put it at 64.
        sys.windowBarsPruneAt = std::max<std::size_t>(64, sys.windowBars.size() * 2);
    }
    auto bars = std::make_unique<WindowBars>();
    bars->hwnd = hwnd;
    // The property stays valid after the move into the vector and when the vector grows, as the
    // object itself does not change address.
    SetPropA(hwnd, kBarsProp, bars.get());
    sys.windowBars.push_back(std::move(bars));
    return sys.windowBars.back().get();
}

// Guards the indexing of WindowBars::bars, which is by SB_HORZ and SB_VERT; SB_CTL and SB_BOTH
// must be turned away first.
bool IsWindowBar(int bar) { return bar == SB_HORZ || bar == SB_VERT; }

// Whatever is not SB_VERT counts as horizontal, so callers check the bar beforehand.
DWORD StyleBit(int bar) { return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL; }

// The values of a window bar, made when the window shows a bar; null when it has none at all.
Values* WindowValues(HWND hwnd, int bar)
{
    Window* w = FromHandle(hwnd);
    if (w == nullptr || !IsWindowBar(bar))
        return nullptr;
    WindowBars* bars = FindBars(hwnd);
    // Bars once made are still found after both style bits are cleared, so a hidden bar keeps
    // answering with its values.
    if (bars == nullptr && (w->style & (WS_HSCROLL | WS_VSCROLL)))
        bars = EnsureBars(hwnd);
    return bars ? &bars->bars[bar] : nullptr;
}

// The bars are repainted with the rest of the frame, at the next painting.
void InvalidateBars(HWND hwnd)
{
    Window* w = FromHandle(hwnd);
    if (w == nullptr || !IsVisibleOnScreen(w))
        return;
    w->framePending = true;
    Sys().paintPending = true;
}

// Shows or hides bars by their style bits; the client area changes through WM_NCCALCSIZE.
bool SetShown(HWND hwnd, DWORD bits, bool show)
{
    Window* w = FromHandle(hwnd);
    if (w == nullptr)
        return false;
    DWORD before = w->style;
    if (show)
        w->style |= bits;
    else
        w->style &= ~bits;
    // Without a change of style no frame change is sent. False therefore also tells SetScrollInfo
    // that any repainting is still its own to ask for.
    if (w->style == before)
        return false;
    // This sends messages to the window, whose handlers may destroy it, so the window pointer is
    // not used afterwards.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

// Which bar of which window a tracker follows, handed to its creation.
struct TrackedBar {
    HWND target{nullptr};
    int which{SB_VERT};
};

// Follows a press on a window's bar. It is a hidden child of that window holding the capture,
// so the mouse and the repeat timer reach the bar and never the window's own procedure.
class TrackerHost final : public scroll::Bar {
public:
    // lpCreateParams points at a local of TrackWindowScrollBar, so its fields are copied here,
    // during creation.
    TrackerHost(HWND hwnd, const CREATESTRUCTA& cs)
        : m_hwnd(hwnd), m_target(static_cast<const TrackedBar*>(cs.lpCreateParams)->target),
          m_which(static_cast<const TrackedBar*>(cs.lpCreateParams)->which)
    {
    }
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);

    // Looks everything up afresh on each call, so a press survives changes of size and range. A
    // bar hidden in the meantime yields an empty rectangle, in which HitPart finds nothing and
    // Measure places no thumb.
    bool Get(RECT& rect, bool& vertical, Values*& values) override
    {
        Window* w = FromHandle(m_target);
        WindowBars* bars = w ? EnsureBars(m_target) : nullptr;
        if (bars == nullptr)
            return false;
        rect = WindowScrollBarRect(w, m_which);
        vertical = m_which == SB_VERT;
        values = &bars->bars[m_which];
        return true;
    }
    // The message has 16 bits for the position, so 70000 arrives as 4464; an owner with a larger
    // range reads the full value through GetScrollInfo. The send is synchronous and may destroy
    // the target together with this host.
    void Notify(WORD code, int pos) override
    {
        SendMessageA(m_target, m_which == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(pos)),
                     0);
    }
    void Invalidate() override
    {
        // PaintWindowScrollBars cannot see the tracker, so the part to draw held down is copied to
        // where it looks.
        if (WindowBars* bars = FindBars(m_target))
            bars->pressed[m_which] = m_tracker.Pressed();
        InvalidateBars(m_target);
    }

    void Press(POINT p) { m_tracker.Press(*this, p); }
    bool Active() const { return m_tracker.Active(); }

private:
    // From the host's client coordinates to the bar's window's.
    POINT ToBar(LPARAM lParam) const
    {
        // Mouse messages are relative to the host while it has the capture, and bar rectangles are
        // relative to the window's top left corner, frame included. Going through the screen joins
        // the two: a screen point of (390, 120) over a window at (100, 50) becomes (290, 70).
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(m_hwnd, &p);
        RECT wr;
        GetWindowRect(m_target, &wr);
        return POINT{p.x - wr.left, p.y - wr.top};
    }

    HWND m_hwnd{nullptr};
    HWND m_target{nullptr};
    int m_which{SB_VERT};
    // Initialized from m_hwnd, which must therefore stay declared before it.
    scroll::Tracker m_tracker{m_hwnd};
};

// Turns the host's messages into tracker calls and destroys the host when the press is over, since
// one host serves one press.
LRESULT TrackerHost::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_MOUSEMOVE:
        m_tracker.Move(ToBar(lParam));
        return 0;
    case WM_LBUTTONUP:
        m_tracker.Release();
        DestroyWindow(m_hwnd);
        return 0;
    case WM_TIMER:
        if (m_tracker.IsTimer(wParam))
            m_tracker.Repeat();
        return 0;
    case WM_CAPTURECHANGED:
        // Ending a press normally can change the capture too, but by then the tracker is inactive,
        // so this branch runs just for a capture lost in the middle of a press.
        if (m_tracker.Active()) {
            m_tracker.Cancel();
            DestroyWindow(m_hwnd);
        }
        return 0;
    default:
        return DefWindowProcA(m_hwnd, msg, wParam, lParam);
    }
}

}  // namespace

// The bars lie against the client area's right and bottom edges, in window coordinates. With a
// client of {4, 4, 280, 180} and 16-pixel bars, the vertical one is {280, 4, 296, 180}. Clipping
// to the window leaves an empty rectangle when there is no room, the same answer as for a bar that
// is not shown.
RECT WindowScrollBarRect(const Window* w, int bar)
{
    if (!IsWindowBar(bar) || (w->style & StyleBit(bar)) == 0)
        return RECT{};
    const RECT& c = w->client;
    RECT r = bar == SB_VERT ? RECT{c.right, c.top, c.right + GetSystemMetrics(SM_CXVSCROLL), c.bottom}
                            : RECT{c.left, c.bottom, c.right, c.bottom + GetSystemMetrics(SM_CYHSCROLL)};
    RECT bounds{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    IntersectRect(&r, &r, &bounds);
    return r;
}

// The window DC has its origin at the window's corner, so the rectangles used for hit testing
// serve for painting unchanged.
void PaintWindowScrollBars(HWND hwnd)
{
    Window* w = FromHandle(hwnd);
    if (w == nullptr || (w->style & (WS_HSCROLL | WS_VSCROLL)) == 0)
        return;
    WindowBars* bars = EnsureBars(hwnd);
    HDC dc = bars ? GetWindowDC(hwnd) : nullptr;
    if (dc == nullptr)
        return;
    bool enabled = (w->style & WS_DISABLED) == 0;
    for (int bar : {SB_HORZ, SB_VERT}) {
        RECT r = WindowScrollBarRect(w, bar);
        if (IsRectEmpty(&r))
            continue;
        const Values& values = bars->bars[bar];
        scroll::Paint(dc, scroll::Measure(r, bar == SB_VERT, values), values,
                      {.pressed = bars->pressed[bar], .channel = GetSysColorBrush(COLOR_SCROLLBAR), .enabled = enabled});
    }
    RECT vertical = WindowScrollBarRect(w, SB_VERT), horizontal = WindowScrollBarRect(w, SB_HORZ);
    if (!IsRectEmpty(&vertical) && !IsRectEmpty(&horizontal)) {
        // The square where two bars meet belongs to neither: a vertical bar at {280, 4, 296, 180}
        // and a horizontal one at {4, 180, 280, 196} leave {280, 180, 296, 196}.
        RECT corner{vertical.left, horizontal.top, vertical.right, horizontal.bottom};
        FillRect(dc, &corner, GetSysColorBrush(COLOR_BTNFACE));
    }
    ReleaseDC(hwnd, dc);
}

// The point is moved from the screen to window coordinates before the test. The corner between two
// bars is in neither rectangle and gives HTNOWHERE.
LRESULT HitTestWindowScrollBars(const Window* w, POINT screen)
{
    RECT wr = WindowRectOnScreen(w);
    POINT p{screen.x - wr.left, screen.y - wr.top};
    if (Contains(WindowScrollBarRect(w, SB_VERT), p))
        return HTVSCROLL;
    if (Contains(WindowScrollBarRect(w, SB_HORZ), p))
        return HTHSCROLL;
    return HTNOWHERE;
}

// Creates the host, passes it the press and returns while the button may still be down; the rest
// of the press reaches the host through its capture. WS_EX_NOPARENTNOTIFY spares the window the
// WM_PARENTNOTIFY messages for this hidden child. A press that starts nothing, such as one on a
// disabled arrow, has its host destroyed at once.
void TrackWindowScrollBar(HWND hwnd, int bar, POINT screen)
{
    Window* w = FromHandle(hwnd);
    if (w == nullptr || !IsWindowBar(bar) || (w->style & StyleBit(bar)) == 0)
        return;
    RECT wr = WindowRectOnScreen(w);
    TrackedBar tracked{hwnd, bar};
    HWND host = CreateWindowExA(WS_EX_NOPARENTNOTIFY, kScrollTrackerClass, nullptr, WS_CHILD, 0, 0, 0, 0, hwnd,
                                nullptr, nullptr, &tracked);
    TrackerHost* t = ControlOf<TrackerHost>(host);
    if (t == nullptr)
        return;
    t->Press(POINT{screen.x - wr.left, screen.y - wr.top});
    // The owner's answer to the first step may have destroyed the window, and the host with it.
    if ((t = ControlOf<TrackerHost>(host)) != nullptr && !t->Active())
        DestroyWindow(host);
}

LRESULT CALLBACK ScrollTrackerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return ControlProc<TrackerHost>(hwnd, msg, wParam, lParam);
}

}  // namespace user

using namespace user;

// Applies the values, then settles the arrows, then shows or hides the bar, each step depending on
// the one before. The result is the position after clamping, not the one asked for. A change of
// position alone does not affect whether the bar is shown.
int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw)
{
    if (!scroll::ValidInfo(info))
        return 0;
    if (bar == SB_CTL)
        return static_cast<int>(SendMessageA(hwnd, SBM_SETSCROLLINFO, static_cast<WPARAM>(redraw),
                                             reinterpret_cast<LPARAM>(info)));
    if (FromHandle(hwnd) == nullptr || !IsWindowBar(bar))
        return 0;
    WindowBars* bars = EnsureBars(hwnd);
    Values& values = bars->bars[bar];
    bool changed = values.Apply(*info);
    if (info->fMask & (SIF_RANGE | SIF_PAGE)) {
        // A bar with nothing to scroll goes, unless asked to stay, disabled.
        bool keep = (info->fMask & SIF_DISABLENOSCROLL) != 0;
        // FollowRange stands first because it has to run even when the values have already
        // changed.
        changed = values.FollowRange(keep) || changed;
        // A range of 0..9 with a page of 10 has nothing to scroll, so the bar is hidden unless
        // SIF_DISABLENOSCROLL was given.
        if (SetShown(hwnd, StyleBit(bar), values.Scrollable() || keep))
            changed = false;  // the frame change repaints it
    }
    if (changed && redraw)
        InvalidateBars(hwnd);
    bars = FindBars(hwnd);  // what the frame change sent may have destroyed the window
    return bars ? bars->bars[bar].pos : 0;
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info)
{
    if (!scroll::ValidInfo(info))
        return FALSE;
    if (bar == SB_CTL)
        return static_cast<BOOL>(SendMessageA(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
    const Values* values = WindowValues(hwnd, bar);
    if (values == nullptr)
        return FALSE;
    values->Fill(*info);
    return TRUE;
}

// Returns the position from before the call, unlike SetScrollInfo, so it is read before the new
// one is set.
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw)
{
    if (bar == SB_CTL)
        return static_cast<int>(SendMessageA(hwnd, SBM_SETPOS, static_cast<WPARAM>(pos), redraw));
    const Values* values = WindowValues(hwnd, bar);
    int old = values ? values->pos : 0;
    SCROLLINFO info;
    info.fMask = SIF_POS;
    info.nPos = pos;
    SetScrollInfo(hwnd, bar, &info, redraw);
    return old;
}

int GetScrollPos(HWND hwnd, int bar)
{
    if (bar == SB_CTL)
        return static_cast<int>(SendMessageA(hwnd, SBM_GETPOS, 0, 0));
    const Values* values = WindowValues(hwnd, bar);
    return values ? values->pos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw)
{
    // Subtracting in 64 bits keeps a range such as -2000000000..2000000000 from overflowing, and
    // it is refused. A reversed range passes this test and is emptied by Values::Apply.
    if (static_cast<long long>(maxPos) - minPos > 0x7FFFFFFFLL)
        return FALSE;
    if (bar == SB_CTL) {
        SendMessageA(hwnd, redraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, static_cast<WPARAM>(minPos), maxPos);
        return IsWindow(hwnd);
    }
    if (FromHandle(hwnd) == nullptr || !IsWindowBar(bar))
        return FALSE;
    SCROLLINFO info;
    info.fMask = SIF_RANGE;
    info.nMin = minPos;
    info.nMax = maxPos;
    // The mask leaves out SIF_DISABLENOSCROLL, so a range with nothing to scroll hides the bar.
    // The page set earlier is kept, clamped to the new range.
    SetScrollInfo(hwnd, bar, &info, redraw);
    return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos)
{
    // Past this check both results are zeroed, so a later failure still leaves them defined.
    if (minPos == nullptr || maxPos == nullptr)
        return FALSE;
    *minPos = *maxPos = 0;
    if (bar == SB_CTL) {
        SendMessageA(hwnd, SBM_GETRANGE, reinterpret_cast<WPARAM>(minPos), reinterpret_cast<LPARAM>(maxPos));
        return IsWindow(hwnd);
    }
    const Values* values = WindowValues(hwnd, bar);
    if (values == nullptr)
        return FALSE;
    *minPos = values->min;
    *maxPos = values->max;
    return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show)
{
    if (bar == SB_CTL) {
        ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
        return IsWindow(hwnd);
    }
    if (FromHandle(hwnd) == nullptr || (!IsWindowBar(bar) && bar != SB_BOTH))
        return FALSE;
    DWORD bits = bar == SB_BOTH ? (WS_HSCROLL | WS_VSCROLL) : StyleBit(bar);
    // The values are made before the frame change, whose handlers may already ask for them. Hiding
    // a bar keeps its values for the next time it is shown.
    if (show)
        EnsureBars(hwnd);
    SetShown(hwnd, bits, show != FALSE);
    return TRUE;
}

// Sets both arrow bits of each chosen bar outright, so arrows left out of the argument become
// enabled. It returns TRUE when some bar changed, not merely when the call was valid.
BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows)
{
    if (bar == SB_CTL)
        return static_cast<BOOL>(SendMessageA(hwnd, SBM_ENABLE_ARROWS, arrows, 0));
    if (FromHandle(hwnd) == nullptr || (!IsWindowBar(static_cast<int>(bar)) && bar != SB_BOTH))
        return FALSE;
    WindowBars* bars = EnsureBars(hwnd);
    bool changed = false;
    for (int which : {SB_HORZ, SB_VERT}) {
        if (bar != SB_BOTH && static_cast<int>(bar) != which)
            continue;
        Values& values = bars->bars[which];
        UINT wanted = arrows & ESB_DISABLE_BOTH;
        changed = changed || values.disabledArrows != wanted;
        values.disabledArrows = wanted;
        // The arrows are now the caller's choice, so a later range that scrolls will not enable
        // them through FollowRange.
        values.disabledForRange = false;
    }
    if (changed)
        InvalidateBars(hwnd);
    return changed ? TRUE : FALSE;
}
