// Window size, position, visibility and z-order.
#include <algorithm>

#include "user/geometry.h"
#include "user/menu_bar.h"
#include "user/state.h"

namespace user {

// SetWindowPos's own flags for the default processing of WM_WINDOWPOSCHANGED.
constexpr UINT kNoClientSize = 0x0800;
// SetWindowPos sets these two in the flags it reports when the client area kept its place in the
// parent, or its size.
constexpr UINT kNoClientMove = 0x1000;

// A top-level rect is already in screen coordinates; a child's counts from its parent's client
// corner, so this and ClientRectOnScreen call each other up the parent chain. With a top-level
// window at (100,100), its client at (4,24) and a child at (10,10), the child is at (114,134) on
// screen.
RECT WindowRectOnScreen(const Window* w)
{
    if (w->parent == nullptr)
        return w->rect;
    RECT pc = ClientRectOnScreen(w->parent);
    return Offset(w->rect, pc.left, pc.top);
}

RECT ClientRectOnScreen(const Window* w)
{
    RECT wr = WindowRectOnScreen(w);
    return Offset(w->client, wr.left, wr.top);
}

// Surface coordinates count from the corner of the top-level window, frame included. A child at
// (114,134) on screen in a window at (100,100) is at (14,34) on the surface.
RECT WindowRectOnSurface(const Window* w)
{
    const Window* top = w;
    while (top->parent != nullptr)
        top = top->parent;
    RECT r = WindowRectOnScreen(w);
    return Offset(r, -top->rect.left, -top->rect.top);
}

RECT ClientRectOnSurface(const Window* w)
{
    RECT r = WindowRectOnSurface(w);
    return Offset(w->client, r.left, r.top);
}

// Tests the window and all its ancestors, since a visible child of a hidden parent does not show.
// Being covered or off the screen does not count, and a null window yields true.
bool IsVisibleOnScreen(const Window* w)
{
    for (; w != nullptr; w = w->parent)
        if ((w->style & WS_VISIBLE) == 0)
            return false;
    return true;
}

POINT ClientOriginInParent(const Window* w) { return POINT{w->rect.left + w->client.left, w->rect.top + w->client.top}; }

// How far the client area lies inside each edge of the window. RecalcClient gets the actual client
// area through WM_NCCALCSIZE, and AdjustWindowRectEx uses these insets to go from client size to
// window size.
RECT NonClientInsets(const Window* w)
{
    RECT in{};
    auto add = [&in](int n) {
        in.left += n;
        in.top += n;
        in.right += n;
        in.bottom += n;
    };
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so both must be set; testing for either
    // would take a plain border for a caption.
    bool native = w->parent == nullptr && (w->style & WS_CAPTION) == WS_CAPTION;
    if (!native) {
        // The native window draws a top-level window's caption and frame; everything else is ours.
        if (w->style & WS_THICKFRAME)
            add(GetSystemMetrics(SM_CXFRAME));
        else if ((w->style & WS_DLGFRAME) || (w->exStyle & WS_EX_DLGMODALFRAME))
            add(GetSystemMetrics(SM_CXDLGFRAME));
        else if (w->style & WS_BORDER)
            add(GetSystemMetrics(SM_CXBORDER));
        // Edges add to the border chosen above, whereas the border styles exclude each other, with
        // the sizing frame first.
        if (w->exStyle & WS_EX_CLIENTEDGE)
            add(GetSystemMetrics(SM_CXEDGE));
        if (w->exStyle & WS_EX_STATICEDGE)
            add(GetSystemMetrics(SM_CXBORDER));
    }
    // A top-level window's menu bar lies inside its frame, above any client edge.
    in.top += MenuBarHeight(w);
    // The window's own scroll bars lie inside its borders and edges, beside the client area.
    if (w->style & WS_VSCROLL)
        in.right += GetSystemMetrics(SM_CXVSCROLL);
    if (w->style & WS_HSCROLL)
        in.bottom += GetSystemMetrics(SM_CYHSCROLL);
    return in;
}

// Asks the window for its client area: the message receives the window rectangle and the handler
// shrinks it in place. The window can be destroyed meanwhile, so callers must look it up again.
void RecalcClient(Window* w)
{
    HWND h = w->handle;
    RECT r = w->rect;
    Send(w, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
    if ((w = FromHandle(h)) == nullptr)
        return;
    // The answer is in the same coordinates as w->rect; it is stored relative to the window, so a
    // plain move needs no new calculation.
    RECT c = Offset(r, -w->rect.left, -w->rect.top);
    int width = w->rect.right - w->rect.left, height = w->rect.bottom - w->rect.top;
    // Keeps the client inside the window and never negative in size. In a window 5 wide with 3
    // taken from each side the answer is 3 to 2; right is raised to 3 and the width is 0. Left and
    // top go first because they are the lower limits for right and bottom.
    c.left = std::clamp<LONG>(c.left, 0, width);
    c.top = std::clamp<LONG>(c.top, 0, height);
    c.right = std::clamp<LONG>(c.right, c.left, width);
    c.bottom = std::clamp<LONG>(c.bottom, c.top, height);
    w->client = c;
}

// Finds the window that should get mouse input at a screen point, asking each level with
// WM_NCHITTEST. `hit` receives the code of the window returned and is left unset when null is
// returned because the top window was destroyed.
Window* HitTest(Window* top, POINT screen, int& hit)
{
    Window* w = top;
    HWND th = top->handle;
    LRESULT code = Send(top, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    if ((w = FromHandle(th)) == nullptr)
        return nullptr;
    hit = static_cast<int>(code);
    // Descend through the children under the point: topmost first; a disabled child leaves the
    // input with its parent; a transparent one lets the next one under it answer.
    for (;;) {
        // A border, caption or other special answer belongs to this window; its children are tried
        // only for HTCLIENT.
        if (hit != HTCLIENT)
            return w;
        // A handler may answer HTCLIENT for its frame as well, but children exist only within the
        // client area.
        RECT client = ClientRectOnScreen(w);
        if (!Contains(client, screen))
            return w;
        Window* found = nullptr;
        int foundHit = HTCLIENT;
        // Handles are gathered before any message goes out, since a handler can alter the list of
        // children.
        std::vector<HWND> candidates;
        for (Window* c : w->children)
            if ((c->style & WS_VISIBLE) && Contains(WindowRectOnScreen(c), screen))
                candidates.push_back(c->handle);
        for (HWND ch : candidates) {
            Window* c = FromHandle(ch);
            if (c == nullptr)
                continue;
            // The search stops at a disabled child without asking it: the parent is returned with
            // HTCLIENT, and siblings beneath are not tried.
            if (c->style & WS_DISABLED)
                return w;
            LRESULT r = Send(c, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
            if ((c = FromHandle(ch)) == nullptr)
                continue;
            if (r == HTTRANSPARENT)
                continue;
            found = c;
            foundHit = static_cast<int>(r);
            break;
        }
        if (found == nullptr)
            return w;
        // Go round again with the child as the new parent, until no child takes the point.
        w = found;
        hit = foundHit;
    }
}

}  // namespace user

using namespace user;

namespace {

// Passes activation on after a top-level window has been hidden. A visible, enabled owner comes
// first, so closing a dialog returns to the window it belongs to; otherwise the topmost other
// usable window is taken.
void ActivateNextAfter(Window* w)
{
    System& sys = Sys();
    if (sys.active != w->handle) {
        // A pop-up that never took activation (a menu) may have held the native focus; where no
        // window manager hands it on, it would go to no window at all.
        if (Window* active = FromHandle(sys.active); active != nullptr && active->top && active->top->native != 0)
            sys.backend->Focus(active->top->native);
        return;
    }
    Window* next = nullptr;
    if (w->owner != nullptr && IsVisibleOnScreen(w->owner) && (w->owner->style & WS_DISABLED) == 0)
        next = w->owner;
    else
        for (Window* t : sys.topLevels)
            if (t != w && IsVisibleOnScreen(t) && (t->style & WS_DISABLED) == 0 && (t->style & WS_CHILD) == 0) {
                // topLevels runs from topmost down, so the first match is the nearest to the top.
                next = t;
                break;
            }
    if (next != nullptr) {
        ActivateWindow(next, WA_ACTIVE);
    } else {
        // No candidate is left, so the active window is cleared rather than left pointing at the
        // hidden one.
        ActivateWindow(nullptr, WA_INACTIVE);
    }
}

// Reorders the sibling list, whose first entry is the topmost. It does no repainting and sends no
// messages.
void MoveInZOrder(Window* w, HWND insertAfter)
{
    std::vector<Window*>& list = w->parent ? w->parent->children : Sys().topLevels;
    auto it = std::find(list.begin(), list.end(), w);
    if (it == list.end())
        return;
    list.erase(it);
    // There is no separate topmost layer: HWND_TOPMOST and HWND_NOTOPMOST act as HWND_TOP.
    if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
        list.insert(list.begin(), w);
    } else if (insertAfter == HWND_BOTTOM) {
        list.push_back(w);
    } else {
        // Looked up after the erase, which invalidates earlier iterators. In A, B, C, moving C
        // after A gives A, C, B. A handle that is unknown, not a sibling, or the window itself is
        // not found, and the window goes on top.
        Window* after = FromHandle(insertAfter);
        auto pos = std::find(list.begin(), list.end(), after);
        if (pos == list.end())
            list.insert(list.begin(), w);
        else
            list.insert(pos + 1, w);
    }
}

}  // namespace

// The single path for moving, sizing, showing, hiding and reordering. It first lets the window
// amend the request, then updates rectangle, client area and surface, then invalidates, then
// settles focus and activation, and finally reports the result. The messages sent on the way can
// destroy the window, hence the repeated lookups.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    Window* w = FromHandle(hwnd);
    if (w == nullptr)
        return FALSE;
    System& sys = Sys();
    WINDOWPOS wp;
    wp.hwnd = hwnd;
    wp.hwndInsertAfter = insertAfter;
    // Values that the flags say to keep are filled in from the current rectangle, so the handler
    // of the next message sees complete numbers. Negative sizes become 0.
    wp.x = (flags & SWP_NOMOVE) ? w->rect.left : x;
    wp.y = (flags & SWP_NOMOVE) ? w->rect.top : y;
    wp.cx = (flags & SWP_NOSIZE) ? w->rect.right - w->rect.left : std::max(0, cx);
    wp.cy = (flags & SWP_NOSIZE) ? w->rect.bottom - w->rect.top : std::max(0, cy);
    wp.flags = flags;
    if ((flags & SWP_NOSENDCHANGING) == 0) {
        Send(w, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
        if ((w = FromHandle(hwnd)) == nullptr)
            return FALSE;
        // The handler may have edited the flags as well as the position, so the local copy is
        // refreshed.
        flags = wp.flags;
    }

    // The old state is taken after WM_WINDOWPOSCHANGING, whose handler may itself have moved the
    // window.
    bool wasVisible = IsVisibleOnScreen(w);
    RECT oldRect = w->rect;
    RECT oldClient = w->client;
    // Sizes are limited again because the handler can have written negative ones.
    RECT newRect{wp.x, wp.y, wp.x + std::max(0, wp.cx), wp.y + std::max(0, wp.cy)};
    bool moved = newRect.left != oldRect.left || newRect.top != oldRect.top;
    bool sized = (newRect.right - newRect.left) != (oldRect.right - oldRect.left) ||
                 (newRect.bottom - newRect.top) != (oldRect.bottom - oldRect.top);

    if ((flags & SWP_NOZORDER) == 0)
        MoveInZOrder(w, wp.hwndInsertAfter);
    if (flags & SWP_SHOWWINDOW)
        w->style |= WS_VISIBLE;
    // Tested after SWP_SHOWWINDOW, so hiding wins when both are given.
    if (flags & SWP_HIDEWINDOW)
        w->style &= ~static_cast<DWORD>(WS_VISIBLE);
    // Must be set before RecalcClient, which starts from w->rect.
    w->rect = newRect;
    if (sized || (flags & SWP_FRAMECHANGED)) {
        RecalcClient(w);
        if ((w = FromHandle(hwnd)) == nullptr)
            return FALSE;
    }
    if (w->top && sized) {
        // At least 1 by 1, even for a window of size 0. Resizing marks the whole surface dirty
        // through OnSurfaceResized, and the repaint follows from the invalidation below.
        w->top->surface.Resize(std::max<int>(1, newRect.right - newRect.left),
                               std::max<int>(1, newRect.bottom - newRect.top),
                               gdi::PixelFromColor(GetSysColor(COLOR_WINDOW)));
        OnSurfaceResized(w);
    }
    // Position and size are not sent to the native window while sys.applyingNative is set.
    if (w->top && w->top->native != 0 && (moved || sized) && !sys.applyingNative)
        sys.backend->SetBounds(w->top->native, newRect.left, newRect.top, newRect.right - newRect.left,
                               newRect.bottom - newRect.top);

    bool nowVisible = IsVisibleOnScreen(w);
    bool geometryChanged = moved || sized || (flags & SWP_FRAMECHANGED);
    if ((flags & SWP_NOREDRAW) == 0) {
        // What the window no longer covers shows its parent, or its siblings, again.
        if (w->parent != nullptr && wasVisible && (geometryChanged || !nowVisible)) {
            // oldRect is in the parent's client coordinates, as InvalidateClient expects. A child
            // moved from 0..10 to 5..15 uncovers 0..5; a hidden one uncovers its whole old
            // rectangle. Passing allChildren makes the siblings underneath redraw even if the
            // parent clips its children.
            gdi::Region uncovered(oldRect);
            if (nowVisible)
                uncovered.Subtract(newRect);
            InvalidateClient(w->parent, uncovered, true, true);
        }
        // Pixels are not carried along with a window, so even a plain move redraws all of it.
        if (nowVisible && (geometryChanged || !wasVisible))
            InvalidateAll(w, true);
    }
    if (w->top && (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)))
        ShowTopLevelNative(w, nowVisible);
    if (!nowVisible && wasVisible) {
        // Focus inside the hidden window goes to its parent, or to none for a top-level window,
        // before activation moves on. If the handlers destroy the window here, TRUE is still
        // returned because the change was made.
        if (sys.focus != nullptr && (sys.focus == hwnd || IsChild(hwnd, sys.focus)))
            SetFocus(w->parent ? w->parent->handle : nullptr);
        if ((w = FromHandle(hwnd)) == nullptr)
            return TRUE;
        if (w->parent == nullptr)
            ActivateNextAfter(w);
        if ((w = FromHandle(hwnd)) == nullptr)
            return TRUE;
    }

    // Read back from the window, as the messages sent since may have moved it again.
    wp.x = w->rect.left;
    wp.y = w->rect.top;
    wp.cx = w->rect.right - w->rect.left;
    wp.cy = w->rect.bottom - w->rect.top;
    UINT changed = flags;
    // Compared in the parent's coordinates, so the client counts as moved when the window moves or
    // when its border changes thickness on the left or top.
    bool clientMoved = (oldRect.left + oldClient.left) != (w->rect.left + w->client.left) ||
                       (oldRect.top + oldClient.top) != (w->rect.top + w->client.top);
    bool clientSized = (oldClient.right - oldClient.left) != (w->client.right - w->client.left) ||
                       (oldClient.bottom - oldClient.top) != (w->client.bottom - w->client.top);
    // The flags are only added to, telling the receiver what did not change: a call that keeps the
    // position but widens the window reports SWP_NOMOVE without SWP_NOSIZE.
    if (!moved)
        changed |= SWP_NOMOVE;
    if (!sized)
        changed |= SWP_NOSIZE;
    if (!clientMoved)
        changed |= kNoClientMove;
    if (!clientSized)
        changed |= kNoClientSize;
    wp.flags = changed;
    Send(w, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
    // Activation comes last, once the geometry is settled and reported, and only when a top-level
    // window has just become visible.
    if ((w = FromHandle(hwnd)) != nullptr && nowVisible && !wasVisible && w->parent == nullptr &&
        (flags & SWP_NOACTIVATE) == 0)
        ActivateWindow(w, WA_ACTIVE);
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    // Without repaint, neither the window nor the area it uncovers is invalidated; a later
    // invalidation must bring them up to date.
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : static_cast<UINT>(SWP_NOREDRAW)));
}

BOOL BringWindowToTop(HWND hwnd)
{
    // Reorders without activating: SetWindowPos activates only a window that has just become
    // visible.
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// Returns the window's earlier WS_VISIBLE bit, regardless of its ancestors. Every command but
// SW_HIDE counts as showing, so minimizing a hidden window makes it visible first.
BOOL ShowWindow(HWND hwnd, int cmdShow)
{
    Window* w = FromHandle(hwnd);
    if (w == nullptr)
        return FALSE;
    System& sys = Sys();
    BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
    bool show = cmdShow != SW_HIDE;
    // Children are not activated, nor are windows shown by the commands that ask for no
    // activation.
    bool activate = w->parent == nullptr && cmdShow != SW_SHOWNA && cmdShow != SW_SHOWNOACTIVATE &&
                    cmdShow != SW_SHOWMINNOACTIVE && cmdShow != SW_HIDE && cmdShow != SW_MINIMIZE;
    if (show != static_cast<bool>(wasVisible)) {
        Send(w, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        if ((w = FromHandle(hwnd)) == nullptr)
            return wasVisible;
        UINT flags = SWP_NOMOVE | SWP_NOSIZE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
        // A show that does not activate also keeps its place in the z-order, while one that does
        // comes to the top. Hiding takes this branch too.
        if (!activate)
            flags |= SWP_NOACTIVATE | SWP_NOZORDER;
        SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, flags);
        if ((w = FromHandle(hwnd)) == nullptr)
            return wasVisible;
    } else if (show && activate) {
        // The window is already visible, so only activation is left to do.
        ActivateWindow(w, WA_ACTIVE);
        if ((w = FromHandle(hwnd)) == nullptr)
            return wasVisible;
    }
    if (w->top && w->top->native != 0) {
        // Minimizing, maximizing and restoring are left to the native window; children and windows
        // without one skip this.
        switch (cmdShow) {
        case SW_MAXIMIZE:
            sys.backend->Maximize(w->top->native);
            break;
        case SW_MINIMIZE:
        case SW_SHOWMINIMIZED:
        case SW_SHOWMINNOACTIVE:
            sys.backend->Minimize(w->top->native);
            break;
        case SW_RESTORE:
            sys.backend->Restore(w->top->native);
            break;
        default:
            break;
        }
    }
    return wasVisible;
}

// Unlike the value ShowWindow returns, this also needs every ancestor to be visible.
BOOL IsWindowVisible(HWND hwnd)
{
    Window* w = FromHandle(hwnd);
    return (w != nullptr && IsVisibleOnScreen(w)) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd)
{
    Window* w = FromHandle(hwnd);
    return (w != nullptr && w->top && w->top->minimized) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd)
{
    Window* w = FromHandle(hwnd);
    return (w != nullptr && w->top && w->top->maximized) ? TRUE : FALSE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect)
{
    Window* w = FromHandle(hwnd);
    if (w == nullptr || rect == nullptr)
        return FALSE;
    *rect = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect)
{
    Window* w = FromHandle(hwnd);
    if (w == nullptr || rect == nullptr)
        return FALSE;
    *rect = WindowRectOnScreen(w);
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point)
{
    Window* w = FromHandle(hwnd);
    if (w == nullptr || point == nullptr)
        return FALSE;
    RECT c = ClientRectOnScreen(w);
    point->x += c.left;
    point->y += c.top;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point)
{
    Window* w = FromHandle(hwnd);
    if (w == nullptr || point == nullptr)
        return FALSE;
    RECT c = ClientRectOnScreen(w);
    point->x -= c.left;
    point->y -= c.top;
    return TRUE;
}

// Shifts points from one window's client coordinates to another's, a null window standing for the
// screen. Both handles are resolved before a point is touched, so a bad one leaves the array as it
// was. With client origins (114,134) and (100,124) each point moves by (14,10).
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count)
{
    POINT fromOrigin{}, toOrigin{};
    if (from != nullptr) {
        Window* w = FromHandle(from);
        if (w == nullptr)
            return 0;
        RECT c = ClientRectOnScreen(w);
        fromOrigin = POINT{c.left, c.top};
    }
    if (to != nullptr) {
        Window* w = FromHandle(to);
        if (w == nullptr)
            return 0;
        RECT c = ClientRectOnScreen(w);
        toOrigin = POINT{c.left, c.top};
    }
    int dx = fromOrigin.x - toOrigin.x, dy = fromOrigin.y - toOrigin.y;
    for (UINT i = 0; points != nullptr && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    // The shift is packed into 16 bits each, horizontal in the low word. 0 means either failure or
    // no shift at all.
    return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

// Grows a client rectangle to the window rectangle around it by running NonClientInsets on a
// temporary window with the given styles. A captioned top-level style gains no border, since the
// native window draws it.
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle)
{
    if (rect == nullptr)
        return FALSE;
    Window probe;
    probe.style = style & ~static_cast<DWORD>(WS_HSCROLL | WS_VSCROLL);  // as the platform: bars are not counted
    probe.exStyle = exStyle;
    bool child = (style & WS_CHILD) != 0;
    Window parent;
    if (child)
        probe.parent = &parent;
    RECT in = NonClientInsets(&probe);
    rect->left -= in.left;
    rect->top -= in.top;
    rect->right += in.right;
    rect->bottom += in.bottom;
    if (menu && !child)
        rect->top -= GetSystemMetrics(SM_CYMENU);
    return TRUE;
}

HWND WindowFromPoint(POINT point)
{
    if (!Started())
        return nullptr;
    // The first visible top-level window containing the point decides. If it is destroyed while
    // being asked, the result is null and the windows beneath are not tried.
    for (Window* t : Sys().topLevels) {
        if (IsVisibleOnScreen(t) && Contains(t->rect, point)) {
            int hit = HTNOWHERE;
            Window* w = HitTest(t, point, hit);
            return w ? w->handle : nullptr;
        }
    }
    return nullptr;
}

// Looks at direct children only, topmost first, with the point in the parent's client coordinates.
// It sends no messages, and hidden or disabled children count as well. A point outside the client
// area gives null; one on no child gives the parent.
HWND ChildWindowFromPoint(HWND parent, POINT point)
{
    Window* p = FromHandle(parent);
    if (p == nullptr)
        return nullptr;
    RECT client{0, 0, p->client.right - p->client.left, p->client.bottom - p->client.top};
    if (!Contains(client, point))
        return nullptr;
    for (Window* c : p->children)
        if (Contains(c->rect, point))
            return c->handle;
    return parent;
}
