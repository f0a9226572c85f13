// Update regions, painting in order (parents before children), device contexts of windows,
// and presenting what was drawn.
#include <algorithm>

#include "gdi/gdi_internal.h"
#include "user/geometry.h"
#include "user/state.h"

namespace user {

namespace {

// `client` is held relative to the window's own corner, so subtracting its left and top gives the
// same area with its origin at 0,0, the coordinates update regions are kept in.
RECT ClientBounds(const Window* w) { return RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top}; }

// True when the client rectangle leaves some strip of the window uncovered. `client` is relative
// to the window's corner, so `rect` counts here only through its width and height.
bool HasNonClientArea(const Window* w)
{
    return w->client.left > 0 || w->client.top > 0 || w->client.right < w->rect.right - w->rect.left ||
           w->client.bottom < w->rect.bottom - w->rect.top;
}

bool NeedsPaint(const Window* w) { return !w->update.IsEmpty() || w->framePending || w->internalPaint; }

// `region` is in `w`'s client coordinates.
void PropagateToChildren(Window* w, const gdi::Region& region, bool erase, bool allChildren)
{
    // A parent with WS_CLIPCHILDREN does not draw over its children (VisibleRegion cuts them out),
    // so its invalidation need not reach them unless the caller asks for all of them.
    if (!allChildren && (w->style & WS_CLIPCHILDREN))
        return;
    for (Window* c : w->children) {
        if ((c->style & WS_VISIBLE) == 0)
            continue;
        // Example: a child with rect {10,10,110,60} and client {2,20,98,48}, and a region
        // {0,0,40,40}. The intersection {10,10,40,40} becomes {0,0,30,30} in the child's window
        // coordinates; its client part {2,20,30,30} becomes {0,0,28,10} in client coordinates, and
        // what is left over touches the frame.
        gdi::Region part = region;
        part.IntersectWith(c->rect);
        if (part.IsEmpty())
            continue;
        // Into the child's window coordinates, then its client coordinates.
        part.Offset(-c->rect.left, -c->rect.top);
        gdi::Region clientPart = part;
        clientPart.IntersectWith(c->client);
        if (HasNonClientArea(c)) {
            gdi::Region frame = part;
            frame.Subtract(c->client);
            // No region is kept for the frame: a touch anywhere on it has the whole frame redrawn.
            if (!frame.IsEmpty())
                c->framePending = true;
        }
        clientPart.Offset(-c->client.left, -c->client.top);
        // The recursion runs through InvalidateClient, which marks the child and comes back here
        // for the grandchildren.
        if (!clientPart.IsEmpty())
            InvalidateClient(c, clientPart, erase, allChildren);
    }
}

// Searches depth first and tests a parent before its children, so that children draw on top of
// what the parent drew. A hidden window ends the search of its whole subtree.
Window* FindPaintable(Window* w)
{
    if ((w->style & WS_VISIBLE) == 0)
        return nullptr;
    if (NeedsPaint(w))
        return w;
    for (Window* c : w->children)
        if (Window* found = FindPaintable(c))
            return found;
    return nullptr;
}

void Validate(Window* w, const gdi::Region* region, bool children)
{
    // A null region stands for everything, here and in the children. Only the update region
    // shrinks; the pending flags are left to RedrawWindow, which clears them by flags of its own.
    if (region == nullptr)
        w->update.Clear();
    else
        w->update.Subtract(*region);
    if (!children)
        return;
    for (Window* c : w->children) {
        if (region == nullptr) {
            Validate(c, nullptr, true);
            continue;
        }
        // A single shift by both corners leads from the parent's client coordinates to the
        // child's: with the child's rect at 10,10 and its client at 2,20, the point 15,35 becomes
        // 3,5.
        gdi::Region part = *region;
        part.IntersectWith(c->rect);
        part.Offset(-(c->rect.left + c->client.left), -(c->rect.top + c->client.top));
        if (!part.IsEmpty())
            Validate(c, &part, true);
    }
}

// `within` is relative to the corner of the area asked for, so it is moved onto the surface before
// it limits the visible region. The DC is listed together with its clip because ReleaseDC marks
// that clip as dirty.
HDC OpenWindowDC(Window* w, bool clientOnly, const gdi::Region* within)
{
    System& sys = Sys();
    Window* top = TopOf(w);
    gdi::Region clip = VisibleRegion(w, clientOnly);
    RECT area = clientOnly ? ClientRectOnSurface(w) : WindowRectOnSurface(w);
    if (within != nullptr) {
        gdi::Region limit = *within;
        limit.Offset(area.left, area.top);
        clip.IntersectWith(limit);
    }
    HDC dc = gdi::CreateSurfaceDC(&top->top->surface, POINT{area.left, area.top}, clip, w->handle);
    if (dc != nullptr)
        sys.openDCs.push_back(System::OpenDC{dc, w->handle, top, clip});
    return dc;
}

// Sends the erase message for what is waiting to be erased, with a DC over it.
void EraseNow(Window* w, const gdi::Region& region, BOOL* erased)
{
    // The handle is kept because the erase handler may destroy the window. The flag drops before
    // the message, so an erase requested by the handler itself stays pending.
    HWND h = w->handle;
    w->erasePending = false;
    HDC dc = OpenWindowDC(w, true, &region);
    LRESULT done = Send(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    if (erased != nullptr)
        *erased = done ? TRUE : FALSE;
    ReleaseDC(h, dc);
}

// Paints a subtree at once: frame, client area, then children. Each message runs a window
// procedure that may destroy windows, so this works from a handle and looks the window up again
// after every send.
void PaintTree(HWND hwnd)
{
    Window* w = FromHandle(hwnd);
    if (w == nullptr || (w->style & WS_VISIBLE) == 0)
        return;
    if (w->framePending) {
        w->framePending = false;
        Send(w, WM_NCPAINT, 1, 0);
        if ((w = FromHandle(hwnd)) == nullptr)
            return;
    }
    if (!w->update.IsEmpty() || w->internalPaint) {
        Send(w, WM_PAINT, 0, 0);
        if ((w = FromHandle(hwnd)) == nullptr)
            return;
    }
    // Handles are copied first because painting a child may change `children` during the walk; a
    // child destroyed meanwhile is dropped by the lookup at the top.
    std::vector<HWND> children;
    for (Window* c : w->children)
        children.push_back(c->handle);
    for (HWND c : children)
        PaintTree(c);
}

}  // namespace

// Gives the visible part of the window in the coordinates of its top level's surface: its own
// rectangle, cut to the surface and to the client area of each ancestor, less whatever covers it.
gdi::Region VisibleRegion(const Window* w, bool clientOnly)
{
    if (!IsVisibleOnScreen(w))
        return gdi::Region{};
    const Window* top = w;
    while (top->parent != nullptr)
        top = top->parent;
    gdi::Region region(clientOnly ? ClientRectOnSurface(w) : WindowRectOnSurface(w));
    region.IntersectWith(RECT{0, 0, top->top->surface.width, top->top->surface.height});
    for (const Window* a = w; a->parent != nullptr; a = a->parent) {
        region.IntersectWith(ClientRectOnSurface(a->parent));
        if (a->style & WS_CLIPSIBLINGS) {
            // Siblings listed before `a` lie in front of it, so the walk stops at `a`. It is
            // repeated for each ancestor, since what covers an ancestor covers this window too.
            for (const Window* s : a->parent->children) {
                if (s == a)
                    break;
                if (s->style & WS_VISIBLE)
                    region.Subtract(WindowRectOnSurface(s));
            }
        }
    }
    if (w->style & WS_CLIPCHILDREN)
        for (const Window* c : w->children)
            if (c->style & WS_VISIBLE)
                region.Subtract(WindowRectOnSurface(c));
    return region;
}

void InvalidateClient(Window* w, const gdi::Region& region, bool erase, bool allChildren)
{
    if (!IsVisibleOnScreen(w))
        return;
    gdi::Region part = region;
    part.IntersectWith(ClientBounds(w));
    if (part.IsEmpty())
        return;
    w->update.Add(part);
    if (erase)
        w->erasePending = true;
    // NextWindowToPaint without a filter gives up at once while this is false, so work recorded
    // without setting it would not be found.
    Sys().paintPending = true;
    PropagateToChildren(w, part, erase, allChildren);
}

void InvalidateAll(Window* w, bool erase)
{
    if (!IsVisibleOnScreen(w))
        return;
    // The update region covers client area only, so the frame has to be marked separately.
    if (HasNonClientArea(w))
        w->framePending = true;
    Sys().paintPending = true;
    InvalidateClient(w, gdi::Region(ClientBounds(w)), erase, true);
}

Window* NextWindowToPaint(HWND filter)
{
    System& sys = Sys();
    // A filter limits the search to one subtree. The search then neither consults nor clears
    // paintPending, as other windows may still have work.
    if (filter != nullptr) {
        Window* w = FromHandle(filter);
        return (w != nullptr && IsVisibleOnScreen(w)) ? FindPaintable(w) : nullptr;
    }
    if (!sys.paintPending)
        return nullptr;
    for (Window* t : sys.topLevels)
        if (Window* found = FindPaintable(t))
            return found;
    // Reached only when no top level had anything to paint, so later calls can skip the search
    // until something is invalidated.
    sys.paintPending = false;
    return nullptr;
}

void PresentAll()
{
    System& sys = Sys();
    for (Window* t : sys.topLevels) {
        TopLevel& top = *t->top;
        // Without a native window the dirty region is kept, to be presented once there is one.
        if (top.dirty.IsEmpty() || top.native == 0)
            continue;
        if (IsVisibleOnScreen(t)) {
            top.dirty.IntersectWith(RECT{0, 0, top.surface.width, top.surface.height});
            std::vector<RECT> rects = top.dirty.Rects();
            // Beyond 64 rectangles a single bounding one is sent: more pixels, but a short list.
            if (rects.size() > 64)
                rects = {top.dirty.Bounds()};
            for (RECT& r : rects)
                r = gdi::ScaledRect(r, top.surface.scale);
            if (!rects.empty() &&
                sys.backend->Present(top.native,
                                     {top.surface.pixels.data(), top.surface.PixelWidth(), top.surface.PixelHeight()},
                                     rects))
                sys.frameShown = true;
        }
        top.dirty.Clear();
    }
    if (sys.frameShown && !sys.afterFirstFrame.empty()) {
        // The list is moved out before it runs, so a handler may call AfterFirstFrame without
        // disturbing the loop; what it adds runs at a later PresentAll.
        std::vector<std::function<void()>> run = std::move(sys.afterFirstFrame);
        sys.afterFirstFrame.clear();
        for (const auto& handler : run)
            handler();
    }
}

void OnSurfaceResized(Window* top) { top->top->dirty.Add(RECT{0, 0, top->top->surface.width, top->top->surface.height}); }

// Drops the DCs still open on the window or, for a top level, on its whole tree. The entries hold
// a plain pointer to the top level that ReleaseDC follows, so they must not outlive it.
void ForgetWindowPaint(Window* w)
{
    System& sys = Sys();
    for (auto it = sys.openDCs.begin(); it != sys.openDCs.end();) {
        if (it->hwnd == w->handle || it->top == w) {
            gdi::DestroySurfaceDC(it->dc);
            it = sys.openDCs.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace user

using namespace user;

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps)
{
    Window* w = FromHandle(hwnd);
    if (w == nullptr || ps == nullptr)
        return nullptr;
    *ps = PAINTSTRUCT{};
    w->internalPaint = false;
    // The frame may still be pending when WM_PAINT did not come through PaintTree, which sends
    // WM_NCPAINT beforehand.
    if (w->framePending) {
        w->framePending = false;
        Send(w, WM_NCPAINT, 1, 0);
        if ((w = FromHandle(hwnd)) == nullptr)
            return nullptr;
    }
    // The region is copied and cleared before any drawing, so that what is invalidated during the
    // painting collects for the next round.
    gdi::Region region = w->update;
    w->update.Clear();
    bool erase = w->erasePending;
    w->erasePending = false;
    // Whatever this window draws over its children, they draw again afterwards.
    PropagateToChildren(w, region, true, false);
    HDC dc = OpenWindowDC(w, true, &region);
    w->inPaint = true;
    ps->hdc = dc;
    // The bounding box of the region, in client coordinates; the DC itself is clipped to the exact
    // region, which may be smaller.
    ps->rcPaint = gdi::RectIntersection(region.Bounds(), ClientBounds(w));
    ps->fErase = TRUE;
    if (erase && dc != nullptr) {
        LRESULT erased = Send(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        ps->fErase = erased ? FALSE : TRUE;
    }
    return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps)
{
    if (ps == nullptr)
        return FALSE;
    if (Window* w = FromHandle(hwnd))
        w->inPaint = false;
    // Releasing the DC is what marks the painted area for presenting. It happens even if the
    // window was destroyed while painting.
    ReleaseDC(hwnd, ps->hdc);
    return TRUE;
}

HDC GetDC(HWND hwnd)
{
    if (!Started())
        return nullptr;
    if (hwnd == nullptr) {
        // A DC of the screen: text can be measured with it, and what is drawn shows nowhere.
        System& sys = Sys();
        if (sys.scratch.width == 0)
            sys.scratch.Resize(1, 1);
        HDC dc = gdi::CreateSurfaceDC(&sys.scratch, POINT{}, gdi::Region{}, nullptr);
        if (dc != nullptr)
            sys.openDCs.push_back(System::OpenDC{dc, nullptr, nullptr, gdi::Region{}});
        return dc;
    }
    Window* w = FromHandle(hwnd);
    return w ? OpenWindowDC(w, true, nullptr) : nullptr;
}

HDC GetWindowDC(HWND hwnd)
{
    Window* w = FromHandle(hwnd);
    return w ? OpenWindowDC(w, false, nullptr) : nullptr;
}

int ReleaseDC(HWND, HDC dc)
{
    if (!Started() || dc == nullptr)
        return 0;
    // The DC alone identifies the entry; the window argument is ignored. A DC already released, or
    // dropped by ForgetWindowPaint, is no longer listed and gives 0.
    System& sys = Sys();
    for (auto it = sys.openDCs.begin(); it != sys.openDCs.end(); ++it) {
        if (it->dc != dc)
            continue;
        // The whole clip counts as drawn, whatever was really touched. A screen DC has no top
        // level and so marks nothing.
        if (it->top != nullptr)
            it->top->top->dirty.Add(it->clip);
        gdi::DestroySurfaceDC(dc);
        sys.openDCs.erase(it);
        return 1;
    }
    return 0;
}

HWND WindowFromDC(HDC dc) { return gdi::WindowOfDC(dc); }

BOOL RedrawWindow(HWND hwnd, const RECT* update, HRGN regionHandle, UINT flags)
{
    if (!Started())
        return FALSE;
    if (hwnd == nullptr) {
        // Handles are copied because RDW_UPDATENOW or RDW_ERASENOW can run window procedures that
        // change the list of top levels.
        std::vector<HWND> tops;
        for (Window* t : Sys().topLevels)
            tops.push_back(t->handle);
        for (HWND t : tops)
            RedrawWindow(t, update, regionHandle, flags | RDW_FRAME | RDW_ALLCHILDREN);
        return TRUE;
    }
    Window* w = FromHandle(hwnd);
    if (w == nullptr)
        return FALSE;
    gdi::Region region;
    // A region handle takes precedence over the rectangle; with neither, the whole client area is
    // meant.
    if (regionHandle != nullptr) {
        gdi::Region* r = gdi::RegionFromHandle(regionHandle);
        if (r == nullptr)
            return FALSE;
        region = *r;
    } else if (update != nullptr) {
        region = gdi::Region(*update);
    } else {
        region = gdi::Region(ClientBounds(w));
    }
    bool whole = regionHandle == nullptr && update == nullptr;
    bool allChildren = (flags & RDW_ALLCHILDREN) != 0;
    if (flags & RDW_INVALIDATE) {
        if (flags & RDW_NOCHILDREN) {
            if (IsVisibleOnScreen(w)) {
                region.IntersectWith(ClientBounds(w));
                w->update.Add(region);
                if (flags & RDW_ERASE)
                    w->erasePending = true;
                Sys().paintPending = true;
            }
        } else {
            InvalidateClient(w, region, (flags & RDW_ERASE) != 0, allChildren);
        }
        // Only a request for the whole window redraws the frame; one with a rectangle or region
        // leaves it alone, even with RDW_FRAME.
        if ((flags & RDW_FRAME) && whole && HasNonClientArea(w) && IsVisibleOnScreen(w)) {
            w->framePending = true;
            Sys().paintPending = true;
        }
        if (flags & RDW_INTERNALPAINT) {
            w->internalPaint = true;
            Sys().paintPending = true;
        }
    }
    if (flags & RDW_VALIDATE) {
        // Runs after the invalidation, so with both flags given the validation has the last word.
        // Children are included only with RDW_ALLCHILDREN and without RDW_NOCHILDREN.
        Validate(w, whole ? nullptr : &region, (flags & RDW_NOCHILDREN) == 0 && allChildren);
        if (flags & RDW_NOERASE)
            w->erasePending = false;
        if (flags & RDW_NOFRAME)
            w->framePending = false;
        if (flags & RDW_NOINTERNALPAINT)
            w->internalPaint = false;
    }
    if (flags & RDW_UPDATENOW) {
        UpdateWindow(hwnd);
    } else if (flags & RDW_ERASENOW) {
        if ((w = FromHandle(hwnd)) != nullptr && w->framePending) {
            w->framePending = false;
            Send(w, WM_NCPAINT, 1, 0);
        }
        // Looked up again because the WM_NCPAINT handler may have destroyed the window.
        if ((w = FromHandle(hwnd)) != nullptr && w->erasePending && !w->update.IsEmpty())
            EraseNow(w, w->update, nullptr);
    }
    return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    if (hwnd != nullptr && FromHandle(hwnd) == nullptr)
        return FALSE;
    return RedrawWindow(hwnd, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0u));
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase)
{
    if (FromHandle(hwnd) == nullptr)
        return FALSE;
    return RedrawWindow(hwnd, nullptr, region, RDW_INVALIDATE | (erase ? RDW_ERASE : 0u));
}

BOOL ValidateRect(HWND hwnd, const RECT* rect)
{
    if (FromHandle(hwnd) == nullptr)
        return FALSE;
    return RedrawWindow(hwnd, rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL UpdateWindow(HWND hwnd)
{
    if (FromHandle(hwnd) == nullptr)
        return FALSE;
    PaintTree(hwnd);
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase)
{
    Window* w = FromHandle(hwnd);
    if (w == nullptr)
        return FALSE;
    // Taken before the erase, whose handler may invalidate more or destroy the window; `w` is not
    // used after it.
    RECT bounds = w->update.Bounds();
    if (rect != nullptr)
        *rect = bounds;
    if (erase && w->erasePending && !w->update.IsEmpty())
        EraseNow(w, w->update, nullptr);
    return gdi::RectIsEmpty(bounds) ? FALSE : TRUE;
}

namespace winsys {

void AfterFirstFrame(std::function<void()> handler)
{
    // An empty handler is refused here, since calling an empty std::function in PresentAll would
    // throw.
    if (!user::Started() || !handler)
        return;
    user::Sys().afterFirstFrame.push_back(std::move(handler));
}

}  // namespace winsys
