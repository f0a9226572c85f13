// The default processing of messages that no window procedure handled.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "user/geometry.h"
#include "user/menu_bar.h"
#include "user/scroll_nc.h"
#include "user/state.h"

using namespace user;

namespace {

// Gives messages that a window procedure passes on their default effect, working on the Window
// record behind the handle. One default often leads to the next message: a changed position
// becomes WM_MOVE and WM_SIZE, a close command becomes WM_CLOSE, which destroys the window, and a
// right click becomes WM_CONTEXTMENU, which climbs from child to parent. A sent message can run
// any code and destroy the window, so the record is looked up again where it is needed after such
// a call. Frame painting and frame hit testing both depend on the style bits and SM_CXFRAME, so
// they have to change together.
constexpr UINT kNoClientSize = 0x0800;
// Read from WINDOWPOS::flags, like the flag above. A set bit means that this part of the client
// area did not change, so WM_WINDOWPOSCHANGED leaves out WM_MOVE for this one and WM_SIZE for the
// other.
constexpr UINT kNoClientMove = 0x1000;
// The point of a WM_CONTEXTMENU that the keyboard asked for: x and y both -1.
constexpr LPARAM kContextMenuFromKeyboard = -1;

// A class brush of value 1 to 31 stands for a system colour plus one, as on the platform.
HBRUSH ClassBrush(const WindowClass* cls)
{
    auto value = reinterpret_cast<ULONG_PTR>(cls->background);
    // Such a value is a number and not a handle: COLOR_WINDOW + 1 is 6 and yields the brush of
    // colour 5. The added one keeps colour 0 distinct from a null brush, which is returned as null
    // and means no erasing.
    if (value >= 1 && value <= COLOR_GRADIENTINACTIVECAPTION + 1)
        return GetSysColorBrush(static_cast<int>(value - 1));
    return cls->background;
}

// What a control is drawn in when its parent leaves the colour query to the default: the
// window text on the background of the control's kind.
struct ControlBackground {
    UINT query;
    int colour;
};

// Needs a row for every query that DefWindowProcA hands to DefaultControlColours, because the
// search result there is used without a check for the end.
constexpr ControlBackground kControlBackgrounds[] = {
    {WM_CTLCOLORMSGBOX, COLOR_BTNFACE}, {WM_CTLCOLOREDIT, COLOR_WINDOW}, {WM_CTLCOLORLISTBOX, COLOR_WINDOW},
    {WM_CTLCOLORBTN, COLOR_BTNFACE},    {WM_CTLCOLORDLG, COLOR_BTNFACE}, {WM_CTLCOLORSCROLLBAR, COLOR_SCROLLBAR},
    {WM_CTLCOLORSTATIC, COLOR_BTNFACE},
};

LRESULT DefaultControlColours(UINT query, HDC dc)
{
    const auto* entry = std::find_if(std::begin(kControlBackgrounds), std::end(kControlBackgrounds),
                                     [query](const ControlBackground& b) { return b.query == query; });
    // The colours are left set in the caller's DC, and the returned brush has the same colour as
    // the text background, so text drawn opaquely does not stand out from the filled area.
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(entry->colour));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(entry->colour));
}

// Copies at most `max - 1` bytes of `text`, never cutting a character in two.
int CopyText(const std::string& text, char* buffer, std::size_t max)
{
    if (buffer == nullptr || max == 0)
        return 0;
    std::size_t n = std::min(text.size(), max - 1);
    // Steps back while the first byte left out is a UTF-8 continuation byte. With "aé" (61 C3 A9)
    // and max 3, n starts at 2, text[2] is A9, so n drops to 1 and only "a" is copied. Text that
    // fits whole skips the loop.
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

void PaintNonClient(Window* w)
{
    HWND hwnd = w->handle;
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so both must be compared; testing for
    // nonzero would also match a window with a plain border.
    bool native = w->parent == nullptr && (w->style & WS_CAPTION) == WS_CAPTION;
    if (native)
        return;
    HDC dc = GetWindowDC(hwnd);
    if (dc == nullptr)
        return;
    // A window DC has its origin at the window's corner, hence a rectangle from 0,0. Each layer
    // below shrinks r, so the next one is drawn just inside it.
    RECT r{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    if (w->style & WS_THICKFRAME) {
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        // The raised edge has already used 2 pixels of the frame, and face-coloured rings fill the
        // rest: with SM_CXFRAME at 4, two rings are drawn.
        int rest = GetSystemMetrics(SM_CXFRAME) - 2;
        for (int i = 0; i < rest; ++i) {
            FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
            InflateRect(&r, -1, -1);
        }
    } else if ((w->style & WS_DLGFRAME) || (w->exStyle & WS_EX_DLGMODALFRAME)) {
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
        InflateRect(&r, -1, -1);
    } else if (w->style & WS_BORDER) {
        FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&r, -1, -1);
    }
    if (w->exStyle & WS_EX_CLIENTEDGE)
        DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    if (w->exStyle & WS_EX_STATICEDGE)
        DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    ReleaseDC(hwnd, dc);
}

// Tests from the inside outwards: client area, menu bar, scroll bars, then the sizing frame. What
// remains inside the window but matches none of them is plain border.
LRESULT HitTestNonClient(Window* w, POINT screen)
{
    RECT wr = WindowRectOnScreen(w);
    if (!Contains(wr, screen))
        return HTNOWHERE;
    RECT cr = ClientRectOnScreen(w);
    if (Contains(cr, screen))
        return HTCLIENT;
    if (Contains(MenuBarRectOnScreen(w), screen))
        return HTMENU;
    if (LRESULT bar = HitTestWindowScrollBars(w, screen); bar != HTNOWHERE)
        return bar;
    if (w->style & WS_THICKFRAME) {
        int f = GetSystemMetrics(SM_CXFRAME);
        // Right and bottom edges are exclusive. For a window from x 10 to 110 with f = 4, the left
        // strip is 10 to 13 and the right strip is 106 to 109.
        bool left = screen.x < wr.left + f, right = screen.x >= wr.right - f;
        bool top = screen.y < wr.top + f, bottom = screen.y >= wr.bottom - f;
        // Corners come before sides, since a point in a corner also satisfies both side tests.
        if (top && left)
            return HTTOPLEFT;
        if (top && right)
            return HTTOPRIGHT;
        if (bottom && left)
            return HTBOTTOMLEFT;
        if (bottom && right)
            return HTBOTTOMRIGHT;
        if (left)
            return HTLEFT;
        if (right)
            return HTRIGHT;
        if (top)
            return HTTOP;
        if (bottom)
            return HTBOTTOM;
    }
    return HTBORDER;
}

}  // namespace

LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Window* w = FromHandle(hwnd);
    if (w == nullptr)
        return 0;
    System& sys = Sys();
    switch (msg) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        // A name that is a resource number is not a pointer to text and must not be read as a
        // string.
        if (cs != nullptr && cs->lpszName != nullptr && !IS_INTRESOURCE(cs->lpszName))
            w->text = cs->lpszName;
        return TRUE;
    }
    case WM_NCCALCSIZE: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (r == nullptr)
            return 0;
        RECT in = NonClientInsets(w);
        r->left += in.left;
        r->top += in.top;
        // The client rectangle never turns inside out: a width of 5 with insets of 4 on both sides
        // gives left 4 and right max(4, 1) = 4, an empty area.
        r->right = std::max(r->left, r->right - in.right);
        r->bottom = std::max(r->top, r->bottom - in.bottom);
        return 0;
    }
    case WM_NCHITTEST:
        // The coordinates are taken as signed values, because points on a monitor left of or above
        // the primary one are negative.
        return HitTestNonClient(w, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCPAINT:
        PaintNonClient(w);
        // The menu bar and scroll bars are painted even when PaintNonClient returned early for a
        // captioned top-level window.
        PaintMenuBar(w);
        PaintWindowScrollBars(hwnd);
        return 0;
    case WM_NCACTIVATE:
        return TRUE;
    case WM_NCLBUTTONDOWN:
        if (wParam == HTVSCROLL || wParam == HTHSCROLL)
            TrackWindowScrollBar(hwnd, wParam == HTVSCROLL ? SB_VERT : SB_HORZ,
                                 POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (wParam == HTMENU)
            TrackMenuBarFromMouse(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // The empty paint validates the update region; without it WM_PAINT would keep coming back.
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: {
        HBRUSH brush = ClassBrush(w->cls);
        // Zero tells the sender that the background was not erased.
        if (brush == nullptr)
            return 0;
        HDC dc = reinterpret_cast<HDC>(wParam);
        RECT clip;
        GetClipBox(dc, &clip);
        FillRect(dc, &clip, brush);
        return 1;
    }
    case WM_SETTEXT: {
        const char* text = reinterpret_cast<const char*>(lParam);
        w->text = text ? text : "";
        if (w->top && w->top->native != 0)
            sys.backend->SetTitle(w->top->native, w->text);
        return TRUE;
    }
    case WM_GETTEXT:
        // wParam is the buffer size with the terminator, while the result and WM_GETTEXTLENGTH
        // count bytes without it.
        return CopyText(w->text, reinterpret_cast<char*>(lParam), wParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_CANCELMODE: {
        HWND capture = GetCapture();
        // A capture held by an unrelated window is left alone.
        if (capture != nullptr && (capture == hwnd || IsChild(hwnd, capture)))
            ReleaseCapture();
        return 0;
    }
    case WM_SYSCOMMAND:
        // The low four bits of a system command are reserved for the system: 0xF061 masked is
        // 0xF060, SC_CLOSE.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            // Goes through WM_CLOSE rather than destroying at once, so the window procedure can
            // ask or refuse.
            SendMessageA(hwnd, WM_CLOSE, 0, 0);
            return 0;
        case SC_MINIMIZE:
            ShowWindow(hwnd, SW_MINIMIZE);
            return 0;
        case SC_MAXIMIZE:
            ShowWindow(hwnd, SW_MAXIMIZE);
            return 0;
        case SC_RESTORE:
            ShowWindow(hwnd, SW_RESTORE);
            return 0;
        case SC_KEYMENU:
            TrackMenuBarFromKeyboard(TopOf(w)->handle, static_cast<char32_t>(lParam));
            return 0;
        default:
            return 0;
        }
    case WM_SYSKEYDOWN:
        NoteKeyPressed(wParam);
        // 0x2000 in the high word is bit 29 of lParam, set while Alt is down. The close command
        // goes to the top-level window even when a child has the focus.
        if (wParam == VK_F4 && (HIWORD(lParam) & 0x2000) != 0)
            PostMessageA(TopOf(w)->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
        // Shift+F10 asks for the context menu, as the menu key does.
        if (wParam == VK_F10 && GetKeyState(VK_SHIFT) < 0)
            SendMessageA(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), kContextMenuFromKeyboard);
        return 0;
    case WM_KEYDOWN:
        NoteKeyPressed(wParam);
        return 0;
    case WM_KEYUP:
        if (wParam == VK_APPS)
            SendMessageA(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), kContextMenuFromKeyboard);
        return 0;
    case WM_RBUTTONUP: {
        POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(hwnd, &at);
        // The casts to WORD keep negative coordinates intact: -5 is packed as 0xFFFB and read back
        // as -5 by GET_X_LPARAM.
        SendMessageA(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd),
                     MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
        return 0;
    }
    case WM_SYSKEYUP:
        // Alt or F10 pressed and released on its own goes to the menu bar.
        if (MenuKeyReleasedAlone(wParam))
            SendMessageA(TopOf(w)->handle, WM_SYSCOMMAND, SC_KEYMENU, 0);
        return 0;
    case WM_SYSCHAR:
        // Alt with a letter opens the bar menu that the letter marks.
        if ((lParam & (1L << 29)) != 0 && wParam != VK_SPACE)
            SendMessageA(TopOf(w)->handle, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
        return 0;
    case WM_IME_COMPOSITION:
        // Text composed for a window that does not read compositions reaches it as typed.
        if ((lParam & GCS_RESULTSTR) != 0)
            QueueTypedText(hwnd, Sys().inputMethod.result);
        return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return DefaultControlColours(msg, reinterpret_cast<HDC>(wParam));
    case WM_SETCURSOR: {
        if (w->parent != nullptr && (w->style & WS_CHILD)) {
            // The parent is asked first and can set the cursor for its children; a nonzero answer
            // ends the search.
            if (SendMessageA(w->parent->handle, WM_SETCURSOR, wParam, lParam))
                return TRUE;
            if ((w = FromHandle(hwnd)) == nullptr)
                return FALSE;
        }
        if (LOWORD(lParam) == HTCLIENT && w->cls->cursor != nullptr) {
            SetCursor(w->cls->cursor);
            return TRUE;
        }
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
        return FALSE;
    }
    case WM_MOUSEACTIVATE:
        if (w->parent != nullptr && (w->style & WS_CHILD)) {
            // A parent's nonzero answer stands, so a dialog or frame can keep a click on its child
            // from activating it.
            LRESULT r = SendMessageA(w->parent->handle, WM_MOUSEACTIVATE, wParam, lParam);
            if (r != 0)
                return r;
        }
        return 1;  // activate
    case WM_MOUSEWHEEL:
    case WM_CONTEXTMENU:
        // A child passes the message up unchanged, so wParam still names the window where a
        // context menu was first asked for.
        if (w->parent != nullptr && (w->style & WS_CHILD))
            return SendMessageA(w->parent->handle, msg, wParam, lParam);
        return 0;
    case WM_ACTIVATE:
        // A nonzero high word means the window is minimized, and then it takes no focus. Focus
        // already on the window or one of its children stays where it is.
        if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0) {
            HWND focus = GetFocus();
            if (focus == nullptr || (focus != hwnd && !IsChild(hwnd, focus)))
                SetFocus(hwnd);
        }
        return 0;
    case WM_WINDOWPOSCHANGED: {
        auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
        if (wp == nullptr)
            return 0;
        // A window procedure that handles this message without passing it on gets no WM_MOVE or
        // WM_SIZE from here.
        if ((wp->flags & kNoClientMove) == 0) {
            POINT origin = ClientOriginInParent(w);
            SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
            // The WM_MOVE handler may have destroyed the window, and w is needed again for the
            // size.
            if ((w = FromHandle(hwnd)) == nullptr)
                return 0;
        }
        if ((wp->flags & kNoClientSize) == 0) {
            WPARAM type = SIZE_RESTORED;
            if (w->top && w->top->maximized)
                type = SIZE_MAXIMIZED;
            SendMessageA(hwnd, WM_SIZE, type,
                         MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
        }
        return 0;
    }
    case WM_GETMINMAXINFO: {
        auto* mmi = reinterpret_cast<MINMAXINFO*>(lParam);
        if (mmi != nullptr) {
            RECT screen = sys.backend->ScreenRect();
            mmi->ptMaxSize = POINT{screen.right - screen.left, screen.bottom - screen.top};
            mmi->ptMaxPosition = POINT{screen.left, screen.top};
            mmi->ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
            mmi->ptMaxTrackSize = mmi->ptMaxSize;
        }
        return 0;
    }
    case WM_SETREDRAW:
        // The platform's way: redrawing off is the visible bit cleared, without hiding.
        if (wParam)
            w->style |= WS_VISIBLE;
        else
            w->style &= ~static_cast<DWORD>(WS_VISIBLE);
        return 0;
    default:
        return 0;
    }
}
