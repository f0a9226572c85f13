// The static control. Text statics are painted on the brush and in the colours that the parent
// chooses in WM_CTLCOLORSTATIC; icon statics take the size of their icon; rectangles and frames
// are drawn in system colours. Without SS_NOTIFY a static is transparent to the mouse, so a
// label never steals a click from the window beneath it.
#include "user/controls/static.h"

#include <charconv>
#include <string>

#include "gdi/saved_dc.h"
#include "user/controls/control_class.h"
#include "user/controls/static_control.h"
#include "windows.h"

namespace user {

namespace {

// An icon named as a dialog template names it: an ordinal, "#<number>", or a resource name.
HICON LoadNamedIcon(HINSTANCE instance, LPCSTR name)
{
    if (name == nullptr)
        return nullptr;
    // This test has to come before the name is read as text: an ordinal is a small number in a
    // pointer's clothes, and reading through it would fault.
    if (IS_INTRESOURCE(name))
        return LoadIconA(instance, name);
    std::string_view text(name);
    if (text.empty())
        return nullptr;
    if (text.front() != '#')
        return LoadIconA(instance, name);
    unsigned id = 0;
    auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), id);
    // The digits must run to the end of the text and fit a 16-bit ordinal: "#12" loads icon 12,
    // while "#12x", "#0", "#70000" and a bare "#" give null.
    if (error != std::errc{} || end != text.data() + text.size() || id == 0 || id > 0xFFFF)
        return nullptr;
    return LoadIconA(instance, MAKEINTRESOURCE(id));
}

UINT TextFormat(DWORD style)
{
    UINT format = DT_EXPANDTABS;
    switch (style & SS_TYPEMASK) {
    case SS_CENTER:
        format |= DT_CENTER | DT_WORDBREAK;
        break;
    case SS_RIGHT:
        format |= DT_RIGHT | DT_WORDBREAK;
        break;
    case SS_SIMPLE:
        format = DT_SINGLELINE;
        break;
    case SS_LEFTNOWORDWRAP:
        break;
    default:
        format |= DT_WORDBREAK;
        break;
    }
    if (style & SS_CENTERIMAGE)
        format = (format & ~static_cast<UINT>(DT_WORDBREAK)) | DT_SINGLELINE | DT_VCENTER;
    if (style & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    if (style & SS_EDITCONTROL)
        format |= DT_EDITCONTROL;  // a word wider than the line is broken, as a multiline edit breaks it
    switch (style & SS_ELLIPSISMASK) {
    case SS_ENDELLIPSIS:
        format |= DT_END_ELLIPSIS;
        break;
    case SS_PATHELLIPSIS:
        format |= DT_PATH_ELLIPSIS;
        break;
    default:
        break;
    }
    return format;
}

enum class Fill { Solid, Frame };

void PaintFill(HDC dc, RECT client, int role, Fill fill)
{
    // System colour brushes belong to the system, so the brush is not deleted after use. A frame
    // leaves the inside of the rectangle as it was.
    HBRUSH brush = GetSysColorBrush(role);
    if (fill == Fill::Frame)
        FrameRect(dc, &client, brush);
    else
        FillRect(dc, &client, brush);
}

}  // namespace

StaticControl::StaticControl(HWND hwnd, const CREATESTRUCTA&) : Control(hwnd)
{
    // The sunken look is the half-sunken non-client edge, so the text keeps clear of it.
    if (Style() & SS_SUNKEN)
        SetWindowLongPtrA(hwnd, GWL_EXSTYLE, ExStyle() | WS_EX_STATICEDGE);
}

void StaticControl::Report(WORD code)
{
    if (Style() & SS_NOTIFY)
        NotifyParent(code);
}

// An icon static is exactly as large as its icon, unless it centres the icon in itself.
void StaticControl::FitToIcon(HICON icon)
{
    SIZE size;
    if (icon == nullptr || (Style() & SS_CENTERIMAGE) || !GetIconSize(icon, &size))
        return;
    RECT window;
    GetWindowRect(m_hwnd, &window);
    RECT client = Client();
    int frameWidth = (window.right - window.left) - client.right;
    int frameHeight = (window.bottom - window.top) - client.bottom;
    SetWindowPos(m_hwnd, nullptr, 0, 0, size.cx + frameWidth, size.cy + frameHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Answers with the icon held before, or null for a static of another type. Setting the icon it
// already has skips the resize and the repaint.
HICON StaticControl::SetIcon(HICON icon)
{
    HICON old = m_icon;
    if (Type() != SS_ICON)
        return nullptr;
    if (icon == old)
        return old;
    // Stored before the resize, since SetWindowPos can bring messages back into this object, and
    // they should find the new icon.
    m_icon = icon;
    FitToIcon(icon);
    Redraw();
    return old;
}

// The colour query may run any code, even code that destroys the static: after it only the
// copies taken before it are used.
void StaticControl::PaintText(HDC dc, const RECT& client)
{
    HWND hwnd = m_hwnd;
    gdi::SavedDC saved(dc);
    SelectObject(dc, m_font ? static_cast<HGDIOBJ>(m_font) : GetStockObject(SYSTEM_FONT));
    const Control* self = this;
    HBRUSH brush = ParentBrush(WM_CTLCOLORSTATIC, dc);
    if (!Alive(hwnd, self))
        return;
    if (brush != nullptr)
        FillRect(dc, &client, brush);
    if (!IsWindowEnabled(hwnd))
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    std::string text = WindowTextOf(hwnd);
    RECT area = client;
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &area, TextFormat(Style()));
}

void StaticControl::PaintIcon(HDC dc, const RECT& client)
{
    HWND hwnd = m_hwnd;
    HICON icon = m_icon;
    gdi::SavedDC saved(dc);
    const Control* self = this;
    HBRUSH brush = ParentBrush(WM_CTLCOLORSTATIC, dc);
    if (!Alive(hwnd, self))
        return;
    if (brush != nullptr)
        FillRect(dc, &client, brush);
    SIZE size;
    if (icon == nullptr || !GetIconSize(icon, &size))
        return;
    int x = 0, y = 0;
    if (Style() & SS_CENTERIMAGE) {
        x = (client.right - size.cx) / 2;
        y = (client.bottom - size.cy) / 2;
    }
    DrawIconEx(dc, x, y, icon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
}

void StaticControl::Paint(HDC dc)
{
    RECT client = Client();
    switch (Type()) {
    case SS_ICON:
        PaintIcon(dc, client);
        break;
    case SS_BLACKRECT:
        PaintFill(dc, client, COLOR_3DDKSHADOW, Fill::Solid);
        break;
    case SS_GRAYRECT:
        PaintFill(dc, client, COLOR_BTNSHADOW, Fill::Solid);
        break;
    case SS_WHITERECT:
        PaintFill(dc, client, COLOR_BTNHIGHLIGHT, Fill::Solid);
        break;
    case SS_BLACKFRAME:
        PaintFill(dc, client, COLOR_3DDKSHADOW, Fill::Frame);
        break;
    case SS_GRAYFRAME:
        PaintFill(dc, client, COLOR_BTNSHADOW, Fill::Frame);
        break;
    case SS_WHITEFRAME:
        PaintFill(dc, client, COLOR_BTNHIGHLIGHT, Fill::Frame);
        break;
    case SS_ETCHEDHORZ:
        DrawEdge(dc, &client, EDGE_ETCHED, BF_TOP);
        break;
    case SS_ETCHEDVERT:
        DrawEdge(dc, &client, EDGE_ETCHED, BF_LEFT);
        break;
    case SS_ETCHEDFRAME:
        DrawEdge(dc, &client, EDGE_ETCHED, BF_RECT);
        break;
    default:
        PaintText(dc, client);
        break;
    }
}

void StaticControl::OnPaint()
{
    // Painting may destroy the static, so EndPaint works from this copy and not from the member.
    HWND hwnd = m_hwnd;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc != nullptr)
        Paint(dc);
    EndPaint(hwnd, &ps);
}

LRESULT StaticControl::OnSetText(LPARAM lParam)
{
    LRESULT result = Default(WM_SETTEXT, 0, lParam);
    if (Type() == SS_ICON)
        if (HICON icon = LoadNamedIcon(reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(m_hwnd, GWLP_HINSTANCE)),
                                       reinterpret_cast<LPCSTR>(lParam)))
            SetIcon(icon);
    Redraw();
    return result;
}

void StaticControl::OnSetFont(HFONT font, bool redraw)
{
    m_font = font;
    if (redraw)
        Redraw();
}

void StaticControl::OnEnable(bool enabled)
{
    Redraw();
    Report(enabled ? STN_ENABLE : STN_DISABLE);
}

LRESULT StaticControl::OnNcHitTest(LPARAM lParam)
{
    if ((Style() & SS_NOTIFY) == 0)
        return HTTRANSPARENT;
    return Default(WM_NCHITTEST, 0, lParam);
}

// An icon static made from a template shows the icon its text names.
void StaticControl::OnCreate(const CREATESTRUCTA* cs)
{
    if (cs != nullptr && Type() == SS_ICON)
        SetIcon(LoadNamedIcon(cs->hInstance, cs->lpszName));
}

AccessibleDescription StaticControl::Describe() const
{
    AccessibleDescription d;
    d.role = AccessibleRole::Label;
    if (Type() != SS_ICON)
        d.name = (Style() & SS_NOPREFIX) != 0 ? WindowText(m_hwnd) : CaptionName(m_hwnd);
    // Blanks after the text only paint over a longer text it replaced ("7   " after "100"); a
    // screen reader reads the text.
    d.name.erase(d.name.find_last_not_of(' ') + 1);
    return d;
}

LRESULT StaticControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE: OnCreate(reinterpret_cast<const CREATESTRUCTA*>(lParam)); return 0;
    case WM_NCHITTEST: return OnNcHitTest(lParam);
    case WM_ERASEBKGND: return TRUE;  // the paint fills what it shows
    case WM_PAINT: OnPaint(); return 0;
    case WM_SIZE: Redraw(); return 0;  // centred and wrapped text moves with the size
    case WM_SETTEXT: return OnSetText(lParam);
    case WM_SETFONT: OnSetFont(reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(m_font);
    case WM_ENABLE: OnEnable(wParam != 0); return 0;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_GETOBJECT: return AnswerDescription(wParam, lParam, Describe());
    case WM_LBUTTONDOWN: Report(STN_CLICKED); return 0;
    case WM_LBUTTONDBLCLK: Report(STN_DBLCLK); return 0;
    case STM_SETICON: return reinterpret_cast<LRESULT>(SetIcon(reinterpret_cast<HICON>(wParam)));
    case STM_GETICON: return reinterpret_cast<LRESULT>(m_icon);
    default: return Default(msg, wParam, lParam);
    }
}

LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return ControlProc<StaticControl>(hwnd, msg, wParam, lParam);
}

}  // namespace user
