// System metrics and parameters, cursors and rectangle arithmetic.
#include <algorithm>
#include <cstring>

#include "res/module.h"
#include "user/state.h"

using namespace user;

// Answers the fixed sizes and settings that windows are laid out by, supplies the system cursors,
// and does the arithmetic on rectangles. Screen size and work area come from the backend, so they
// need a started window system, while the other metrics are constants and an index not listed
// gives 0. LoadCursorA and SetCursor share a table of shapes and a parallel array of handles. The
// rectangle functions keep no state, and they treat right and bottom as lying just outside the
// rectangle.
int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN: {
        if (!Started())
            return 0;
        RECT s = Sys().backend->ScreenRect();
        return s.right - s.left;
    }
    case SM_CYSCREEN:
    case SM_CYFULLSCREEN: {
        if (!Started())
            return 0;
        RECT s = Sys().backend->ScreenRect();
        return s.bottom - s.top;
    }
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return 16;
    case SM_CYCAPTION:
        return 19;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CYMENU:
        return 19;
    case SM_CXSIZE:
    case SM_CYSIZE:
        return 18;
    case SM_CXMIN:
        return 112;
    case SM_CYMIN:
        return 27;
    case SM_CXMINTRACK:
        return 112;
    case SM_CYMINTRACK:
        return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG:
        return 4;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING:
        return 75;
    // Pop-up menus derive their glyph columns and least row height from this size, so changing it
    // changes their layout.
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
        return 13;
    default:
        return 0;
    }
}

BOOL SystemParametersInfoA(UINT action, UINT uiParam, void* param, UINT)
{
    // Each action handled here writes its answer through `param`, so a null one is refused before
    // the action is looked at.
    if (param == nullptr)
        return FALSE;
    switch (action) {
    case SPI_GETWORKAREA:
        // The backend's screen rectangle is already the work area: the X11 backend reads the
        // desktop's _NET_WORKAREA, the SDL one the display's usable bounds.
        if (!Started())
            return FALSE;
        *static_cast<RECT*>(param) = Sys().backend->ScreenRect();
        return TRUE;
    case SPI_GETICONTITLELOGFONT: {
        // The size must match exactly, since the copy below writes a whole LOGFONTA into the
        // caller's buffer.
        if (uiParam != sizeof(LOGFONTA))
            return FALSE;
        // Icon titles are in the interface's own 8-point face.
        LOGFONTA lf;
        GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
        std::memcpy(param, &lf, sizeof lf);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

namespace {

struct SystemCursor {
    LPCSTR id;
    backend::CursorShape shape;
};

// A cursor's index here is also its index in g_cursorObjects, which is how LoadCursorA gets from a
// name to a handle and SetCursor from a handle back to a shape.
const SystemCursor kCursors[] = {
    {IDC_ARROW, backend::CursorShape::Arrow},   {IDC_IBEAM, backend::CursorShape::IBeam},
    {IDC_WAIT, backend::CursorShape::Wait},     {IDC_CROSS, backend::CursorShape::Cross},
    {IDC_SIZEWE, backend::CursorShape::SizeWE}, {IDC_SIZENS, backend::CursorShape::SizeNS},
    {IDC_HAND, backend::CursorShape::Hand},
};

// The system's cursors are fixed objects whose addresses serve as their handles.
HICON__ g_cursorObjects[std::size(kCursors)];

}  // namespace

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name)
{
    if (instance != nullptr)
        return nullptr;  // the programs carry no cursors of their own
    // The IDC_ names are small integers cast to pointers, not text, so they are compared as
    // pointers. Reading them as strings would follow an invalid address.
    for (std::size_t i = 0; i < std::size(kCursors); ++i)
        if (kCursors[i].id == name)
            return &g_cursorObjects[i];
    return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    if (!Started())
        return nullptr;
    System& sys = Sys();
    HCURSOR old = sys.cursor;
    // Setting the same cursor again, as happens on nearly every mouse move, returns without a call
    // to the backend.
    if (cursor == old)
        return old;
    sys.cursor = cursor;
    for (std::size_t i = 0; i < std::size(kCursors); ++i)
        if (cursor == &g_cursorObjects[i])
            sys.backend->SetCursor(kCursors[i].shape);
    return old;
}

HCURSOR GetCursor() { return Started() ? Sys().cursor : nullptr; }

// Only the program's own module can be asked for, by a null name; any named module answers null.
HINSTANCE GetModuleHandleA(LPCSTR name) { return name == nullptr ? res::MainInstance() : nullptr; }

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom)
{
    if (rect == nullptr)
        return FALSE;
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(LPRECT rect) { return SetRect(rect, 0, 0, 0, 0); }

BOOL CopyRect(LPRECT dest, const RECT* src)
{
    if (dest == nullptr || src == nullptr)
        return FALSE;
    *dest = *src;
    return TRUE;
}

BOOL IsRectEmpty(const RECT* rect)
{
    // A null rectangle counts as empty, and so does one turned inside out, such as left 10 and
    // right 5.
    return (rect == nullptr || rect->right <= rect->left || rect->bottom <= rect->top) ? TRUE : FALSE;
}

BOOL PtInRect(const RECT* rect, POINT p)
{
    // Left and top are inside, right and bottom are not: {0, 0, 10, 10} holds (9, 9) but not (10,
    // 9). Adjoining rectangles therefore never both claim a point.
    return (rect != nullptr && p.x >= rect->left && p.x < rect->right && p.y >= rect->top && p.y < rect->bottom)
               ? TRUE
               : FALSE;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy)
{
    if (rect == nullptr)
        return FALSE;
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
    return TRUE;
}

BOOL InflateRect(LPRECT rect, int dx, int dy)
{
    if (rect == nullptr)
        return FALSE;
    // Each side moves, so the size changes by twice the amount: {10, 10, 20, 20} inflated by 2 and
    // 3 becomes {8, 7, 22, 23}. Negative amounts shrink it, and may turn a small rectangle inside
    // out, which IsRectEmpty reports as empty.
    rect->left -= dx;
    rect->right += dx;
    rect->top -= dy;
    rect->bottom += dy;
    return TRUE;
}

BOOL IntersectRect(LPRECT dest, const RECT* a, const RECT* b)
{
    if (dest == nullptr || a == nullptr || b == nullptr)
        return FALSE;
    // The result is built apart from `dest`, so the caller may pass one of the sources as the
    // destination.
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    // Rectangles that only touch do not intersect: {0, 0, 10, 10} and {10, 0, 20, 10} give left 10
    // and right 10. The destination is then zeroed, not left holding inverted edges.
    if (r.right <= r.left || r.bottom <= r.top) {
        *dest = RECT{};
        return FALSE;
    }
    *dest = r;
    return TRUE;
}

BOOL UnionRect(LPRECT dest, const RECT* a, const RECT* b)
{
    if (dest == nullptr || a == nullptr || b == nullptr)
        return FALSE;
    // An empty rectangle adds nothing, wherever it lies: an all-zero one joined with {5, 5, 8, 8}
    // gives {5, 5, 8, 8}, not {0, 0, 8, 8}.
    if (IsRectEmpty(a)) {
        *dest = IsRectEmpty(b) ? RECT{} : *b;
    } else if (IsRectEmpty(b)) {
        *dest = *a;
    } else {
        *dest = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                     std::max(a->bottom, b->bottom)};
    }
    return IsRectEmpty(dest) ? FALSE : TRUE;
}

BOOL SubtractRect(LPRECT dest, const RECT* a, const RECT* b)
{
    // The platform's rule: the result is `a` unless `b` covers a whole side of it.
    if (dest == nullptr || a == nullptr || b == nullptr)
        return FALSE;
    RECT r = *a;
    // `b` must span the full height to cut from the left or right, or the full width to cut from
    // the top or bottom. Taking {6, -1, 20, 11} from {0, 0, 10, 10} leaves {0, 0, 6, 10}. A hole
    // or a band through the middle would leave more than one piece, so `a` stays whole.
    if (b->top <= r.top && b->bottom >= r.bottom) {
        if (b->left <= r.left && b->right > r.left)
            r.left = std::min(b->right, r.right);
        else if (b->right >= r.right && b->left < r.right)
            r.right = std::max(b->left, r.left);
    } else if (b->left <= r.left && b->right >= r.right) {
        if (b->top <= r.top && b->bottom > r.top)
            r.top = std::min(b->bottom, r.bottom);
        else if (b->bottom >= r.bottom && b->top < r.bottom)
            r.bottom = std::max(b->top, r.top);
    }
    *dest = r;
    // The min and max above stop at the far side, so a `b` that covers all of `a` leaves zero
    // width and the answer is FALSE.
    return IsRectEmpty(&r) ? FALSE : TRUE;
}

BOOL EqualRect(const RECT* a, const RECT* b)
{
    // Coordinates are compared, not areas, so two empty rectangles at different places are
    // unequal. A null pointer equals nothing, not even another null.
    return (a != nullptr && b != nullptr && a->left == b->left && a->top == b->top && a->right == b->right &&
            a->bottom == b->bottom)
               ? TRUE
               : FALSE;
}
