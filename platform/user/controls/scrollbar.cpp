// The SCROLLBAR control: a scroll bar as a child window of its own, telling its parent.
#include "user/controls/scrollbar.h"

#include <memory>

#include "user/class.h"
#include "user/controls/scroll_core.h"
#include "user/scroll_nc.h"

namespace user {

namespace {

using scroll::Values;

class ControlBar final : public scroll::Bar {
public:
    explicit ControlBar(HWND hwnd) : m_hwnd(hwnd) {}
    bool Get(RECT& rect, bool& vertical, Values*& values) override;
    void Notify(WORD code, int pos) override
    {
        bool vertical = (GetWindowLongA(m_hwnd, GWL_STYLE) & SBS_VERT) != 0;
        if (HWND parent = GetParent(m_hwnd))
            SendMessageA(parent, vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(pos)),
                         reinterpret_cast<LPARAM>(m_hwnd));
    }
    void Invalidate() override { InvalidateRect(m_hwnd, nullptr, FALSE); }

private:
    HWND m_hwnd{nullptr};
};

struct Control {
    explicit Control(HWND hwnd) : bar(hwnd) {}
    Values values;
    ControlBar bar;
    scroll::Tracker tracker;
};

Control* ControlOf(HWND hwnd) { return reinterpret_cast<Control*>(GetWindowLongPtrA(hwnd, 0)); }

bool ControlBar::Get(RECT& rect, bool& vertical, Values*& values)
{
    Control* c = ControlOf(m_hwnd);
    if (c == nullptr)
        return false;
    GetClientRect(m_hwnd, &rect);
    vertical = (GetWindowLongA(m_hwnd, GWL_STYLE) & SBS_VERT) != 0;
    values = &c->values;
    return true;
}

void SetInfo(Control* c, const SCROLLINFO& info, bool redraw)
{
    bool changed = c->values.Apply(info);
    if (info.fMask & (SIF_RANGE | SIF_PAGE))
        changed = c->values.FollowRange((info.fMask & SIF_DISABLENOSCROLL) != 0) || changed;
    if (changed && redraw)
        c->bar.Invalidate();
}

HBRUSH ChannelBrush(HWND hwnd, HDC dc)
{
    HWND parent = GetParent(hwnd);
    LRESULT brush = parent ? SendMessageA(parent, WM_CTLCOLORSCROLLBAR, reinterpret_cast<WPARAM>(dc),
                                          reinterpret_cast<LPARAM>(hwnd))
                           : 0;
    if (brush == 0)
        brush = DefWindowProcA(hwnd, WM_CTLCOLORSCROLLBAR, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd));
    return reinterpret_cast<HBRUSH>(brush);
}

void PaintControl(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    HBRUSH channel = ChannelBrush(hwnd, dc);
    Control* c = ControlOf(hwnd);
    RECT rect;
    bool vertical = true;
    Values* values = nullptr;
    if (c != nullptr && c->bar.Get(rect, vertical, values))
        scroll::Paint(dc, scroll::Measure(rect, vertical, *values), *values, c->tracker.Pressed(), channel,
                      IsWindowEnabled(hwnd) != FALSE, GetFocus() == hwnd);
    EndPaint(hwnd, &ps);
}

int KeyCode(WPARAM key)
{
    switch (key) {
    case VK_UP:
    case VK_LEFT:
        return SB_LINEUP;
    case VK_DOWN:
    case VK_RIGHT:
        return SB_LINEDOWN;
    case VK_PRIOR:
        return SB_PAGEUP;
    case VK_NEXT:
        return SB_PAGEDOWN;
    case VK_HOME:
        return SB_TOP;
    case VK_END:
        return SB_BOTTOM;
    default:
        return -1;
    }
}

LRESULT CALLBACK ScrollBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Control* c = ControlOf(hwnd);
    if (c == nullptr) {
        if (msg == WM_NCCREATE)
            SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(new Control(hwnd)));
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    POINT mouse{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (msg) {
    case WM_NCDESTROY: {
        std::unique_ptr<Control> owned(c);
        SetWindowLongPtrA(hwnd, 0, 0);
        return 0;
    }
    case WM_PAINT:
        PaintControl(hwnd);
        return 0;
    case WM_ERASEBKGND:
        return 1;  // the painting covers every pixel
    case WM_SIZE:
    case WM_ENABLE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        c->bar.Invalidate();
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if ((GetWindowLongA(hwnd, GWL_STYLE) & WS_TABSTOP) && GetFocus() != hwnd) {
            SetFocus(hwnd);
            if ((c = ControlOf(hwnd)) == nullptr)
                return 0;
        }
        c->tracker.Press(hwnd, c->bar, mouse);
        return 0;
    case WM_MOUSEMOVE:
        c->tracker.Move(mouse);
        return 0;
    case WM_LBUTTONUP:
        c->tracker.Release();
        return 0;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != hwnd)
            c->tracker.Cancel();
        return 0;
    case WM_TIMER:
        if (wParam == scroll::kRepeatTimer)
            c->tracker.Repeat();
        return 0;
    case WM_KEYDOWN:
        if (int code = KeyCode(wParam); code >= 0)
            c->bar.Notify(static_cast<WORD>(code), 0);
        return 0;
    case WM_KEYUP:
        if (KeyCode(wParam) >= 0)
            c->bar.Notify(SB_ENDSCROLL, 0);
        return 0;
    case SBM_SETPOS: {
        int old = c->values.pos;
        SCROLLINFO info;
        info.fMask = SIF_POS;
        info.nPos = static_cast<int>(wParam);
        SetInfo(c, info, lParam != 0);
        return old;
    }
    case SBM_GETPOS:
        return c->values.pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
        int old = c->values.pos;
        SCROLLINFO info;
        info.fMask = SIF_RANGE;
        info.nMin = static_cast<int>(wParam);
        info.nMax = static_cast<int>(lParam);
        SetInfo(c, info, msg == SBM_SETRANGEREDRAW);
        return old;
    }
    case SBM_GETRANGE:
        if (auto* lowest = reinterpret_cast<int*>(wParam))
            *lowest = c->values.min;
        if (auto* highest = reinterpret_cast<int*>(lParam))
            *highest = c->values.max;
        return 0;
    case SBM_SETSCROLLINFO: {
        auto* info = reinterpret_cast<const SCROLLINFO*>(lParam);
        if (!scroll::ValidInfo(info))
            return 0;
        SetInfo(c, *info, wParam != 0);
        return c->values.pos;
    }
    case SBM_GETSCROLLINFO: {
        auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
        if (!scroll::ValidInfo(info))
            return FALSE;
        c->values.Fill(*info);
        return TRUE;
    }
    case SBM_ENABLE_ARROWS: {
        UINT arrows = static_cast<UINT>(wParam) & ESB_DISABLE_BOTH;
        if (arrows == c->values.disabledArrows)
            return FALSE;
        c->values.disabledArrows = arrows;
        c->values.disabledForRange = false;
        c->bar.Invalidate();
        return TRUE;
    }
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

void RegisterScrollBarClasses()
{
    WNDCLASSEXA wc;
    wc.style = CS_DBLCLKS;  // a quick second press on an arrow is one more press, not lost
    wc.lpfnWndProc = ScrollBarProc;
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = "ScrollBar";
    AddClass(wc, true);
    RegisterWindowScrollBarTracking();
}

}  // namespace user
