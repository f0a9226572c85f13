// The static control. Text statics are painted on the brush and in the colours that the parent
// chooses in WM_CTLCOLORSTATIC; icon statics take the size of their icon; rectangles and frames
// are drawn in system colours. Without SS_NOTIFY a static is transparent to the mouse, so a
// label never steals a click from the window beneath it.
#include "user/controls/static.h"

#include <charconv>
#include <string>

#include "gdi/saved_dc.h"
#include "user/class.h"
#include "windows.h"

namespace user {

namespace {

constexpr char kClassName[] = "Static";

struct StaticState {
    HFONT font{nullptr};  // null: the system font
    HICON icon{nullptr};  // SS_ICON only; not owned, as icons from LoadIcon are shared
};

StaticState* StateOf(HWND hwnd) { return reinterpret_cast<StaticState*>(GetWindowLongPtrA(hwnd, 0)); }

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE)); }

UINT TypeOf(HWND hwnd) { return StyleOf(hwnd) & SS_TYPEMASK; }

void Notify(HWND hwnd, WORD code)
{
    if ((StyleOf(hwnd) & SS_NOTIFY) == 0)
        return;
    if (HWND parent = GetParent(hwnd))
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetWindowLongPtrA(hwnd, GWLP_ID)), code),
                     reinterpret_cast<LPARAM>(hwnd));
}

void Redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

std::string TextOf(HWND hwnd)
{
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(hwnd)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

// An icon named as a dialog template names it: an ordinal, "#<number>", or a resource name.
HICON LoadNamedIcon(HINSTANCE instance, LPCSTR name)
{
    if (name == nullptr)
        return nullptr;
    if (IS_INTRESOURCE(name))
        return LoadIconA(instance, name);
    std::string_view text(name);
    if (text.empty())
        return nullptr;
    if (text.front() != '#')
        return LoadIconA(instance, name);
    unsigned id = 0;
    auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), id);
    if (error != std::errc{} || end != text.data() + text.size() || id == 0 || id > 0xFFFF)
        return nullptr;
    return LoadIconA(instance, MAKEINTRESOURCE(id));
}

// An icon static is exactly as large as its icon, unless it centres the icon in itself.
void FitToIcon(HWND hwnd, HICON icon)
{
    SIZE size;
    if (icon == nullptr || (StyleOf(hwnd) & SS_CENTERIMAGE) || !GetIconSize(icon, &size))
        return;
    RECT window, client;
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    int frameWidth = (window.right - window.left) - client.right;
    int frameHeight = (window.bottom - window.top) - client.bottom;
    SetWindowPos(hwnd, nullptr, 0, 0, size.cx + frameWidth, size.cy + frameHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HICON SetIcon(HWND hwnd, StaticState& state, HICON icon)
{
    HICON old = state.icon;
    if (TypeOf(hwnd) != SS_ICON)
        return nullptr;
    if (icon == old)
        return old;
    state.icon = icon;
    FitToIcon(hwnd, icon);
    Redraw(hwnd);
    return old;
}

// The brush the parent gives for the background, with the colours it chose left in `dc`; a
// parent that gives none gets the default choice.
HBRUSH BackgroundBrush(HWND hwnd, HDC dc)
{
    HWND parent = GetParent(hwnd);
    if (parent == nullptr)
        parent = hwnd;
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageA(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd)));
    if (brush == nullptr && IsWindow(parent))
        brush = reinterpret_cast<HBRUSH>(
            DefWindowProcA(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd)));
    return brush;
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

void PaintText(HWND hwnd, const StaticState& state, HDC dc, const RECT& client)
{
    gdi::SavedDC saved(dc);
    SelectObject(dc, state.font ? static_cast<HGDIOBJ>(state.font) : GetStockObject(SYSTEM_FONT));
    HBRUSH brush = BackgroundBrush(hwnd, dc);
    if (!IsWindow(hwnd))
        return;
    if (brush != nullptr)
        FillRect(dc, &client, brush);
    if (!IsWindowEnabled(hwnd))
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    std::string text = TextOf(hwnd);
    RECT area = client;
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &area, TextFormat(StyleOf(hwnd)));
}

void PaintIcon(HWND hwnd, const StaticState& state, HDC dc, const RECT& client)
{
    gdi::SavedDC saved(dc);
    HBRUSH brush = BackgroundBrush(hwnd, dc);
    if (!IsWindow(hwnd))
        return;
    if (brush != nullptr)
        FillRect(dc, &client, brush);
    SIZE size;
    if (state.icon == nullptr || !GetIconSize(state.icon, &size))
        return;
    int x = 0, y = 0;
    if (StyleOf(hwnd) & SS_CENTERIMAGE) {
        x = (client.right - size.cx) / 2;
        y = (client.bottom - size.cy) / 2;
    }
    DrawIconEx(dc, x, y, state.icon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
}

void PaintFill(HDC dc, RECT client, int role, bool frameOnly)
{
    HBRUSH brush = GetSysColorBrush(role);
    if (frameOnly)
        FrameRect(dc, &client, brush);
    else
        FillRect(dc, &client, brush);
}

void Paint(HWND hwnd, const StaticState& state, HDC dc)
{
    RECT client;
    GetClientRect(hwnd, &client);
    switch (TypeOf(hwnd)) {
    case SS_ICON:
        PaintIcon(hwnd, state, dc, client);
        break;
    case SS_BLACKRECT:
        PaintFill(dc, client, COLOR_3DDKSHADOW, false);
        break;
    case SS_GRAYRECT:
        PaintFill(dc, client, COLOR_BTNSHADOW, false);
        break;
    case SS_WHITERECT:
        PaintFill(dc, client, COLOR_BTNHIGHLIGHT, false);
        break;
    case SS_BLACKFRAME:
        PaintFill(dc, client, COLOR_3DDKSHADOW, true);
        break;
    case SS_GRAYFRAME:
        PaintFill(dc, client, COLOR_BTNSHADOW, true);
        break;
    case SS_WHITEFRAME:
        PaintFill(dc, client, COLOR_BTNHIGHLIGHT, true);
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
        PaintText(hwnd, state, dc, client);
        break;
    }
}

LRESULT OnNcCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(new StaticState));
    // The sunken look is the half-sunken non-client edge, so the text keeps clear of it.
    if (StyleOf(hwnd) & SS_SUNKEN)
        SetWindowLongPtrA(hwnd, GWL_EXSTYLE, GetWindowLongPtrA(hwnd, GWL_EXSTYLE) | WS_EX_STATICEDGE);
    return DefWindowProcA(hwnd, WM_NCCREATE, wParam, lParam);
}

void OnCreate(HWND hwnd, StaticState& state, const CREATESTRUCTA* cs)
{
    if (cs != nullptr && TypeOf(hwnd) == SS_ICON)
        SetIcon(hwnd, state, LoadNamedIcon(cs->hInstance, cs->lpszName));
}

void OnNcDestroy(HWND hwnd)
{
    delete StateOf(hwnd);
    SetWindowLongPtrA(hwnd, 0, 0);
}

void OnPaint(HWND hwnd, const StaticState& state)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc != nullptr)
        Paint(hwnd, StaticState(state), dc);
    EndPaint(hwnd, &ps);
}

LRESULT OnSetText(HWND hwnd, LPARAM lParam)
{
    LRESULT result = DefWindowProcA(hwnd, WM_SETTEXT, 0, lParam);
    if (TypeOf(hwnd) == SS_ICON) {
        if (StaticState* state = StateOf(hwnd))
            if (HICON icon = LoadNamedIcon(reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hwnd, GWLP_HINSTANCE)),
                                           reinterpret_cast<LPCSTR>(lParam)))
                SetIcon(hwnd, *state, icon);
    }
    Redraw(hwnd);
    return result;
}

void OnSetFont(HWND hwnd, StaticState& state, HFONT font, bool redraw)
{
    state.font = font;
    if (redraw)
        Redraw(hwnd);
}

void OnEnable(HWND hwnd, bool enabled)
{
    Redraw(hwnd);
    Notify(hwnd, enabled ? STN_ENABLE : STN_DISABLE);
}

LRESULT OnNcHitTest(HWND hwnd, LPARAM lParam)
{
    if ((StyleOf(hwnd) & SS_NOTIFY) == 0)
        return HTTRANSPARENT;
    return DefWindowProcA(hwnd, WM_NCHITTEST, 0, lParam);
}

LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NCCREATE)
        return OnNcCreate(hwnd, wParam, lParam);
    StaticState* state = StateOf(hwnd);
    if (state == nullptr)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_CREATE:
        OnCreate(hwnd, *state, reinterpret_cast<const CREATESTRUCTA*>(lParam));
        return 0;
    case WM_NCDESTROY:
        OnNcDestroy(hwnd);
        return 0;
    case WM_NCHITTEST:
        return OnNcHitTest(hwnd, lParam);
    case WM_ERASEBKGND:
        return TRUE;  // the paint fills what it shows
    case WM_PAINT:
        OnPaint(hwnd, *state);
        return 0;
    case WM_SIZE:
        Redraw(hwnd);  // centred and wrapped text moves with the size
        return 0;
    case WM_SETTEXT:
        return OnSetText(hwnd, lParam);
    case WM_SETFONT:
        OnSetFont(hwnd, *state, reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state->font);
    case WM_ENABLE:
        OnEnable(hwnd, wParam != 0);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_LBUTTONDOWN:
        Notify(hwnd, STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        Notify(hwnd, STN_DBLCLK);
        return 0;
    case STM_SETICON:
        return reinterpret_cast<LRESULT>(SetIcon(hwnd, *state, reinterpret_cast<HICON>(wParam)));
    case STM_GETICON:
        return reinterpret_cast<LRESULT>(state->icon);
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

void RegisterStaticClass()
{
    WNDCLASSEXA wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = StaticProc;
    wc.cbWndExtra = sizeof(StaticState*);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    AddClass(wc, true);
}

}  // namespace user
