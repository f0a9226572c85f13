// Creating and destroying windows, and the window tree.
#include <algorithm>
#include <cstring>

#include "gdi/icon.h"
#include "user/class.h"
#include "user/geometry.h"
#include "user/state.h"

namespace user {

namespace {

// Every window has room for the dialog manager's longs (DWLP_MSGRESULT, DWLP_DLGPROC and
// DWLP_USER) besides what its class reserved: a dialog template may name a class of the
// program's own that reserves fewer than DLGWINDOWEXTRA bytes.
constexpr std::size_t kDialogLongs = DWLP_USER / sizeof(LONG_PTR) + 1;

// Where the next default-placed overlapped window goes.
POINT NextCascadePosition()
{
    RECT screen = Sys().backend->ScreenRect();
    // The offset cycles through eight places: step 0 is 32 in from the screen's corner, step 7 is
    // 32 + 24 * 7 = 200, and step 8 is back at 32.
    int n = Sys().cascadeStep++ % 8;
    return POINT{screen.left + 32 + 24 * n, screen.top + 32 + 24 * n};
}

// Takes w out of the one list that holds its place in the z-order. Neither list owns the window
// (allWindows does), and w->parent stays set.
void Unlink(Window* w)
{
    System& sys = Sys();
    if (w->parent != nullptr) {
        auto& siblings = w->parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), w), siblings.end());
    } else {
        sys.topLevels.erase(std::remove(sys.topLevels.begin(), sys.topLevels.end(), w), sys.topLevels.end());
    }
}

// Tells the ancestors one by one that w was created or is being destroyed. The walk ends after the
// first ancestor that is not a child itself or has WS_EX_NOPARENTNOTIFY: for a button in a child
// panel of a frame, the panel is told, then the frame, and nobody beyond.
void SendParentNotify(Window* w, UINT event)
{
    if ((w->style & WS_CHILD) == 0 || (w->exStyle & WS_EX_NOPARENTNOTIFY) != 0)
        return;
    // The handle and id are read up front because a handler may destroy w; the loop does not touch
    // w again.
    HWND self = w->handle;
    WPARAM wp = MAKEWPARAM(event, static_cast<WORD>(w->id));
    for (Window* p = w->parent; p != nullptr; p = p->parent) {
        HWND ph = p->handle;
        Send(p, WM_PARENTNOTIFY, wp, reinterpret_cast<LPARAM>(self));
        // The ancestor may have been destroyed by its own handler, so it is looked up again before
        // its parent link is followed.
        p = FromHandle(ph);
        if (p == nullptr || (p->style & WS_CHILD) == 0 || (p->exStyle & WS_EX_NOPARENTNOTIFY) != 0)
            break;
    }
}

// Sends WM_DESTROY to w and then to its descendants, parent before child. Nothing is freed here;
// FreeWindow does that afterwards. Setting destroying first makes a DestroyWindow call from inside
// a handler return FALSE instead of starting over.
void SendDestroyMessages(Window* w)
{
    w->destroying = true;
    HWND h = w->handle;
    Send(w, WM_DESTROY, 0, 0);
    w = FromHandle(h);
    if (w == nullptr)
        return;
    // Handles are copied because a child's handler may destroy its siblings, which would change
    // w->children during the loop and leave pointers to windows already gone.
    std::vector<HWND> children;
    for (Window* c : w->children)
        children.push_back(c->handle);
    for (HWND c : children)
        if (Window* cw = FromHandle(c))
            SendDestroyMessages(cw);
}

// Takes w and its descendants out of every list and sends WM_NCDESTROY, children before parent,
// the reverse of the order of WM_DESTROY. The loop keeps taking the first child and ends only
// because each call unlinks that child from w->children.
void FreeWindow(Window* w)
{
    System& sys = Sys();
    while (!w->children.empty())
        FreeWindow(w->children.front());
    HWND h = w->handle;
    Send(w, WM_NCDESTROY, 0, 0);
    // A top-level window's menu goes with it, whatever its procedure did with WM_NCDESTROY.
    if (w->parent == nullptr && w->id != 0)
        DestroyMenu(reinterpret_cast<HMENU>(w->id));
    RemoveTimersOf(h);
    OnWindowDestroyed(w);
    ForgetWindowPaint(w);
    Unlink(w);
    // The map entry goes before the native window does, so a look-up made while the backend
    // destroys it no longer finds w.
    if (w->top && w->top->native != 0) {
        sys.byNative.erase(w->top->native);
        sys.backend->DestroyNativeWindow(w->top->native);
        w->top->native = 0;
    }
    sys.windows.Remove(reinterpret_cast<std::uintptr_t>(h));
    auto it = std::find_if(sys.allWindows.begin(), sys.allWindows.end(),
                           [w](const std::unique_ptr<Window>& p) { return p.get() == w; });
    if (it != sys.allWindows.end()) {
        // Ownership moves to the graveyard instead of ending here, so a raw pointer to w still
        // held further up the call stack, as by a running Send, stays valid until the graveyard is
        // emptied.
        sys.graveyard.push_back(std::move(*it));
        sys.allWindows.erase(it);
    }
}

// Translates styles into the backend's terms. The size is at least 1 by 1, even for a window
// created with no size.
backend::WindowDesc NativeDescription(const Window* w)
{
    backend::WindowDesc desc;
    desc.title = w->text;
    desc.x = w->rect.left;
    desc.y = w->rect.top;
    desc.width = std::max<int>(1, w->rect.right - w->rect.left);
    desc.height = std::max<int>(1, w->rect.bottom - w->rect.top);
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME together, so both must be set; a window
    // with only a border counts as a popup.
    bool captioned = (w->style & WS_CAPTION) == WS_CAPTION;
    desc.decorated = captioned;
    desc.resizable = captioned && (w->style & WS_THICKFRAME) != 0;
    desc.popup = !captioned;
    desc.minimizeBox = captioned && (w->style & WS_MINIMIZEBOX) != 0;
    desc.maximizeBox = captioned && (w->style & WS_MAXIMIZEBOX) != 0;
    // An owned window with a caption is described as a dialog; one without stays a popup that
    // merely has an owner.
    if (w->owner != nullptr && w->owner->top) {
        desc.owner = w->owner->top->native;
        desc.dialog = captioned;
    }
    return desc;
}

}  // namespace

// Calls the window's current procedure directly. That procedure may destroy windows, w included,
// so callers that go on afterwards keep the handle and look the window up again.
LRESULT Send(Window* w, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return CallProc(w->proc, w, msg, wParam, lParam);
}

// Does nothing for a child, which has no native window of its own.
void ShowTopLevelNative(Window* w, bool visible)
{
    if (w->top && w->top->native != 0)
        Sys().backend->Show(w->top->native, visible);
}

void SetTopLevelModal(Window* w, bool modal)
{
    if (w->top && w->top->native != 0)
        Sys().backend->SetModal(w->top->native, modal);
}

}  // namespace user

using namespace user;

// Links the window into the tree and gives a top-level one its native window, and only then sends
// WM_NCCREATE, WM_CREATE, WM_SIZE and WM_MOVE, followed by the parent notification and the event
// hooks. Handlers can therefore already use the handle, but may also destroy the window, so it is
// looked up again after each step and null is returned once it is gone.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parentHandle, HMENU menuOrId, HINSTANCE instance, LPVOID param)
{
    if (!Started())
        return nullptr;
    System& sys = Sys();
    WindowClass* cls = FindClass(className);
    if (cls == nullptr)
        return nullptr;
    Window* parent = nullptr;
    Window* owner = nullptr;
    if (parentHandle != nullptr) {
        Window* given = FromHandle(parentHandle);
        if (given == nullptr)
            return nullptr;
        // Without WS_CHILD the given window becomes the owner, and a child given as owner is
        // replaced by its top-level window.
        if (style & WS_CHILD)
            parent = given;
        else
            owner = TopOf(given);
    } else if (style & WS_CHILD) {
        return nullptr;  // a child needs a parent
    }

    auto object = std::make_unique<Window>();
    Window* w = object.get();
    // Nothing else refers to the object yet, so if no handle can be had the unique_ptr frees it on
    // return.
    w->handle = reinterpret_cast<HWND>(sys.windows.Add(w));
    if (w->handle == nullptr)
        return nullptr;
    w->cls = cls;
    w->proc = cls->proc;
    // WS_VISIBLE is held back until ShowWindow at the end, so the window does not count as visible
    // while its creation messages run.
    w->style = style & ~static_cast<DWORD>(WS_VISIBLE);
    w->exStyle = exStyle;
    w->id = reinterpret_cast<UINT_PTR>(menuOrId);
    // A top-level window given no menu takes the one its class names, if any.
    if (menuOrId == nullptr && (style & WS_CHILD) == 0 && !cls->menuName.empty())
        w->id = reinterpret_cast<UINT_PTR>(LoadMenuA(cls->instance, cls->menuName.c_str()));
    w->instance = instance;
    // windowExtra is in bytes and a slot holds 8, rounded up: 12 bytes take (12 + 7) / 8 = 2
    // slots, before the dialog longs are added.
    w->extra.assign(static_cast<std::size_t>((cls->windowExtra + 7) / 8) + kDialogLongs, 0);
    w->parent = parent;
    w->owner = owner;
    if ((style & (WS_CHILD | WS_POPUP)) == 0) {
        // Overlapped windows always have a caption and clip their siblings.
        w->style |= WS_CAPTION | WS_CLIPSIBLINGS;
        w->exStyle |= WS_EX_WINDOWEDGE;
    }

    bool overlapped = (style & (WS_CHILD | WS_POPUP)) == 0;
    // CW_USEDEFAULT in x decides for y as well, whatever y holds; width does the same for height
    // below.
    if (x == CW_USEDEFAULT) {
        if (overlapped) {
            POINT p = NextCascadePosition();
            x = p.x;
            y = p.y;
        } else {
            x = y = 0;
        }
    }
    // Three quarters of the screen: 1920 by 1080 gives 1440 by 810.
    if (width == CW_USEDEFAULT) {
        if (overlapped) {
            RECT screen = sys.backend->ScreenRect();
            width = (screen.right - screen.left) * 3 / 4;
            height = (screen.bottom - screen.top) * 3 / 4;
        } else {
            width = height = 0;
        }
    }
    w->rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
    // Only provisional: the client area is the whole window until RecalcClient runs after
    // WM_NCCREATE.
    w->client = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};

    // Both lists run from the top of the z-order down, so a new top-level window goes in front.
    if (parent != nullptr)
        parent->children.push_back(w);  // children start at the bottom of the z-order
    else
        sys.topLevels.insert(sys.topLevels.begin(), w);
    // allWindows takes over ownership. w stays valid, since only the unique_ptr moves and not the
    // window.
    sys.allWindows.push_back(std::move(object));

    if (parent == nullptr) {
        w->top = std::make_unique<TopLevel>();
        w->top->surface.scale = sys.scale;
        w->top->surface.Resize(std::max(1, width), std::max(1, height),
                               gdi::PixelFromColor(GetSysColor(COLOR_WINDOW)));
        // Must come before the native window is made, as NativeDescription takes the title from
        // w->text.
        if (windowName != nullptr)
            w->text = windowName;
        w->top->native = sys.backend->CreateNativeWindow(NativeDescription(w));
        sys.byNative[w->top->native] = w;
        if (HICON icon = cls->icon ? cls->icon : cls->smallIcon) {
            std::vector<std::uint32_t> argb;
            if (gdi::IconPixels(icon, 32, 32, argb))
                sys.backend->SetIcon(w->top->native, argb.data(), 32, 32);
        }
    }

    HWND hwnd = w->handle;
    // Handlers see the position and size with the defaults filled in, but the style as the caller
    // gave it: with WS_VISIBLE and without the caption bits added above.
    CREATESTRUCTA cs;
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menuOrId;
    cs.hwndParent = parentHandle;
    cs.cx = width;
    cs.cy = height;
    cs.x = x;
    cs.y = y;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;

    // A zero result refuses the window. It is freed directly, so it gets WM_NCDESTROY but no
    // WM_DESTROY, having never seen WM_CREATE.
    if (Send(w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) == 0) {
        if ((w = FromHandle(hwnd)) != nullptr) {
            w->destroying = true;
            FreeWindow(w);
        }
        return nullptr;
    }
    if ((w = FromHandle(hwnd)) == nullptr)
        return nullptr;
    w->nccreated = true;
    RecalcClient(w);
    // A result of -1 refuses the window as well, but by now it takes the full DestroyWindow path,
    // WM_DESTROY included.
    if (Send(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if ((w = FromHandle(hwnd)) == nullptr)
        return nullptr;
    Send(w, WM_SIZE, SIZE_RESTORED,
         MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
    if ((w = FromHandle(hwnd)) == nullptr)
        return nullptr;
    POINT origin = ClientOriginInParent(w);
    Send(w, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
    if ((w = FromHandle(hwnd)) == nullptr)
        return nullptr;
    SendParentNotify(w, WM_CREATE);
    if ((w = FromHandle(hwnd)) == nullptr)
        return nullptr;
    NotifyWinEvent(EVENT_OBJECT_CREATE, hwnd, OBJID_WINDOW, CHILDID_SELF);
    if (!IsWindow(hwnd))
        return nullptr;
    // Tests the caller's style, because w->style was stored without WS_VISIBLE.
    if (style & WS_VISIBLE) {
        ShowWindow(hwnd, SW_SHOW);
        if (style & WS_MAXIMIZE)
            ShowWindow(hwnd, SW_MAXIMIZE);
    }
    return IsWindow(hwnd) ? hwnd : nullptr;
}

// Works in a fixed order: event hooks, parent notification, owned windows, hiding, WM_DESTROY from
// the top down, then freeing from the bottom up. If a handler destroys the window along the way
// the answer is still TRUE, since it is gone as asked; FALSE means that the handle was unknown or
// its destruction had already begun.
BOOL DestroyWindow(HWND hwnd)
{
    Window* w = FromHandle(hwnd);
    if (w == nullptr || w->destroying)
        return FALSE;
    System& sys = Sys();
    NotifyWinEvent(EVENT_OBJECT_DESTROY, hwnd, OBJID_WINDOW, CHILDID_SELF);
    if ((w = FromHandle(hwnd)) == nullptr || w->destroying)
        return TRUE;
    SendParentNotify(w, WM_DESTROY);
    if ((w = FromHandle(hwnd)) == nullptr)
        return TRUE;

    // Owned windows go first.
    if (w->parent == nullptr) {
        // Collected as handles first, because destroying one window changes sys.topLevels and may
        // take others with it. A handle that has gone stale by its turn just makes the inner call
        // return FALSE.
        std::vector<HWND> owned;
        for (Window* t : sys.topLevels)
            if (t->owner == w)
                owned.push_back(t->handle);
        for (HWND o : owned)
            DestroyWindow(o);
        if ((w = FromHandle(hwnd)) == nullptr)
            return TRUE;
    }

    if (IsWindowVisible(hwnd))
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if ((w = FromHandle(hwnd)) == nullptr)
        return TRUE;
    SendDestroyMessages(w);
    if ((w = FromHandle(hwnd)) == nullptr)
        return TRUE;
    FreeWindow(w);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) { return FromHandle(hwnd) != nullptr; }

// Follows parent links upwards, so a descendant at any depth counts. A window is not its own
// child, and being owned does not count.
BOOL IsChild(HWND parent, HWND hwnd)
{
    Window* p = FromHandle(parent);
    Window* w = FromHandle(hwnd);
    if (p == nullptr || w == nullptr)
        return FALSE;
    for (Window* a = w->parent; a != nullptr; a = a->parent)
        if (a == p)
            return TRUE;
    return FALSE;
}

// The WS_CHILD bit decides which link is reported: the parent for a child, the owner for the rest.
HWND GetParent(HWND hwnd)
{
    Window* w = FromHandle(hwnd);
    if (w == nullptr)
        return nullptr;
    if (w->style & WS_CHILD)
        return w->parent ? w->parent->handle : nullptr;
    return w->owner ? w->owner->handle : nullptr;
}

// Moves a child to the top of its new parent's z-order and returns the old parent. A null
// newParent is refused, so a child cannot be turned into a top-level window this way.
HWND SetParent(HWND hwnd, HWND newParent)
{
    Window* w = FromHandle(hwnd);
    Window* p = newParent ? FromHandle(newParent) : nullptr;
    if (w == nullptr || (newParent != nullptr && p == nullptr) || w->parent == nullptr)
        return nullptr;  // only children move between parents here
    // Putting a window under itself or a descendant would close the parent links into a ring, and
    // walks such as the one in IsChild would not end.
    for (Window* a = p; a != nullptr; a = a->parent)
        if (a == w)
            return nullptr;
    if (p == nullptr)
        return nullptr;
    HWND old = w->parent->handle;
    bool visible = IsWindowVisible(hwnd);
    if (visible)
        ShowWindow(hwnd, SW_HIDE);
    auto& siblings = w->parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), w), siblings.end());
    w->parent = p;
    p->children.insert(p->children.begin(), w);
    // SW_SHOWNA shows the window again without activating it.
    if (visible)
        ShowWindow(hwnd, SW_SHOWNA);
    return old;
}

// GA_PARENT does not answer with an owner, unlike GetParent. GA_ROOT stops at the top-level
// window, and GA_ROOTOWNER goes on from there along the owners to the last one.
HWND GetAncestor(HWND hwnd, UINT flags)
{
    Window* w = FromHandle(hwnd);
    if (w == nullptr)
        return nullptr;
    switch (flags) {
    case GA_PARENT:
        return w->parent ? w->parent->handle : nullptr;
    case GA_ROOT:
        return TopOf(w)->handle;
    case GA_ROOTOWNER: {
        Window* r = TopOf(w);
        while (r->owner != nullptr)
            r = r->owner;
        return r->handle;
    }
    default:
        return nullptr;
    }
}

HWND GetWindow(HWND hwnd, UINT cmd)
{
    Window* w = FromHandle(hwnd);
    if (w == nullptr)
        return nullptr;
    // The front of the list is the top of the z-order, so GW_HWNDNEXT is one place lower and
    // GW_HWNDPREV one place higher. Both give null at the ends instead of wrapping round.
    const std::vector<Window*>& siblings = w->parent ? w->parent->children : Sys().topLevels;
    auto it = std::find(siblings.begin(), siblings.end(), w);
    switch (cmd) {
    case GW_HWNDFIRST:
        return siblings.empty() ? nullptr : siblings.front()->handle;
    case GW_HWNDLAST:
        return siblings.empty() ? nullptr : siblings.back()->handle;
    case GW_HWNDNEXT:
        return (it == siblings.end() || it + 1 == siblings.end()) ? nullptr : (*(it + 1))->handle;
    case GW_HWNDPREV:
        return (it == siblings.begin() || it == siblings.end()) ? nullptr : (*(it - 1))->handle;
    case GW_OWNER:
        return w->owner ? w->owner->handle : nullptr;
    case GW_CHILD:
        return w->children.empty() ? nullptr : w->children.front()->handle;
    default:
        return nullptr;
    }
}

// A null window stands for the desktop, whose children are the top-level windows.
HWND GetTopWindow(HWND hwnd)
{
    if (hwnd == nullptr)
        return (Started() && !Sys().topLevels.empty()) ? Sys().topLevels.front()->handle : nullptr;
    return GetWindow(hwnd, GW_CHILD);
}

// Searches direct children only, in z-order, and the first match wins when ids repeat. Only the
// low 16 bits are compared, so an id of -1 finds a child whose id is 0xFFFF.
HWND GetDlgItem(HWND dialog, int id)
{
    Window* w = FromHandle(dialog);
    if (w == nullptr)
        return nullptr;
    for (Window* c : w->children)
        if (static_cast<int>(static_cast<WORD>(c->id)) == static_cast<int>(static_cast<WORD>(id)))
            return c->handle;
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd)
{
    Window* w = FromHandle(hwnd);
    // For a top-level window the id field holds its menu, so it is not reported as a control id.
    if (w == nullptr || (w->style & WS_CHILD) == 0)
        return 0;
    return static_cast<int>(w->id);
}

HWND GetDesktopWindow() { return nullptr; }

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index)
{
    Window* w = FromHandle(hwnd);
    if (w == nullptr)
        return 0;
    switch (index) {
    case GWL_WNDPROC:
        return reinterpret_cast<LONG_PTR>(w->proc);
    case GWL_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(w->instance);
    case GWL_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>(GetParent(hwnd));
    case GWL_STYLE:
        // Passing through LONG extends the sign: a style with WS_POPUP, the top bit, comes back
        // negative.
        return static_cast<LONG>(w->style);
    case GWL_EXSTYLE:
        return static_cast<LONG>(w->exStyle);
    case GWL_USERDATA:
        return w->userData;
    case GWL_ID:
        return static_cast<LONG_PTR>(w->id);
    default:
        // The index is a byte offset and must be a multiple of 8: 8 reads the second slot, while 4
        // or an offset past the end gives 0.
        if (index >= 0 && index % 8 == 0 && static_cast<std::size_t>(index / 8) < w->extra.size())
            return w->extra[static_cast<std::size_t>(index / 8)];
        return 0;
    }
}

// Returns the previous value, or 0 on failure, so a previous value of 0 looks the same as a
// failure.
LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value)
{
    Window* w = FromHandle(hwnd);
    if (w == nullptr)
        return 0;
    LONG_PTR old = GetWindowLongPtrA(hwnd, index);
    switch (index) {
    case GWL_WNDPROC:
        if (value == 0)
            return 0;
        w->proc = reinterpret_cast<WNDPROC>(value);
        return old;
    case GWL_HINSTANCE:
        w->instance = reinterpret_cast<HINSTANCE>(value);
        return old;
    case GWL_USERDATA:
        w->userData = value;
        return old;
    case GWL_ID:
        w->id = static_cast<UINT_PTR>(value);
        return old;
    case GWL_STYLE:
    case GWL_EXSTYLE: {
        STYLESTRUCT ss;
        ss.styleOld = static_cast<DWORD>(old);
        ss.styleNew = static_cast<DWORD>(value);
        // The handler may change styleNew through the pointer, so the style stored below is taken
        // from ss and not from value.
        Send(w, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
        if ((w = FromHandle(hwnd)) == nullptr)
            return 0;
        if (index == GWL_STYLE)
            w->style = ss.styleNew;
        else
            w->exStyle = ss.styleNew;
        Send(w, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
        return old;
    }
    default:
        if (index >= 0 && index % 8 == 0 && static_cast<std::size_t>(index / 8) < w->extra.size()) {
            w->extra[static_cast<std::size_t>(index / 8)] = value;
            return old;
        }
        return 0;
    }
}

BOOL SetPropA(HWND hwnd, LPCSTR name, void* data)
{
    Window* w = FromHandle(hwnd);
    if (w == nullptr || name == nullptr)
        return FALSE;
    w->props[name] = data;
    return TRUE;
}

void* GetPropA(HWND hwnd, LPCSTR name)
{
    Window* w = FromHandle(hwnd);
    if (w == nullptr || name == nullptr)
        return nullptr;
    auto it = w->props.find(name);
    return it == w->props.end() ? nullptr : it->second;
}

// Hands the stored pointer back to the caller and frees nothing, so what it points to remains the
// caller's concern.
void* RemovePropA(HWND hwnd, LPCSTR name)
{
    Window* w = FromHandle(hwnd);
    if (w == nullptr || name == nullptr)
        return nullptr;
    auto it = w->props.find(name);
    if (it == w->props.end())
        return nullptr;
    void* data = it->second;
    w->props.erase(it);
    return data;
}

// The text travels as a message, so a subclass procedure can see or alter it. Null is sent as an
// empty string.
BOOL SetWindowTextA(HWND hwnd, LPCSTR text)
{
    Window* w = FromHandle(hwnd);
    if (w == nullptr)
        return FALSE;
    return static_cast<BOOL>(Send(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")));
}

int GetWindowTextA(HWND hwnd, LPSTR buffer, int maxCount)
{
    Window* w = FromHandle(hwnd);
    if (w == nullptr || buffer == nullptr || maxCount <= 0)
        return 0;
    return static_cast<int>(Send(w, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND hwnd)
{
    Window* w = FromHandle(hwnd);
    if (w == nullptr)
        return 0;
    return static_cast<int>(Send(w, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text) { return SetWindowTextA(GetDlgItem(dialog, id), text); }

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int maxCount)
{
    HWND item = GetDlgItem(dialog, id);
    if (item == nullptr) {
        // Leaves a valid empty string when the control does not exist, so a caller that ignores
        // the result does not read an unset buffer.
        if (buffer != nullptr && maxCount > 0)
            buffer[0] = '\0';
        return 0;
    }
    return static_cast<UINT>(GetWindowTextA(item, buffer, maxCount));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned)
{
    // The longest result, "-2147483648", takes 12 bytes with its terminator.
    char text[16];
    if (isSigned)
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    else
        std::snprintf(text, sizeof text, "%u", value);
    return SetDlgItemTextA(dialog, id, text);
}

// Accepts spaces on either side, a minus sign only if isSigned, and decimal digits. Other text
// gives 0 with *translated left FALSE, which is the only way to tell it from a real 0.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned)
{
    char text[64];
    if (translated)
        *translated = FALSE;
    if (GetDlgItemTextA(dialog, id, text, sizeof text) == 0)
        return 0;
    const char* p = text;
    while (*p == ' ')
        ++p;
    bool negative = false;
    if (isSigned && *p == '-') {
        negative = true;
        ++p;
    }
    if (*p < '0' || *p > '9')
        return 0;
    long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        // Checked after every digit, so value cannot overflow however long the text is: it is at
        // most 4294967295 before the next multiplication.
        if (value > 0xFFFFFFFFLL)
            return 0;
    }
    while (*p == ' ')
        ++p;
    if (*p != '\0')
        return 0;
    if (negative)
        value = -value;
    // Signed, "-2147483648" passes and "2147483648" does not; unsigned, the latter is fine.
    if (isSigned ? (value < INT32_MIN || value > INT32_MAX) : value > 0xFFFFFFFFLL)
        return 0;
    if (translated)
        *translated = TRUE;
    // A negative number comes back as its unsigned bits, -5 as 4294967291, and the caller casts it
    // to int.
    return static_cast<UINT>(value);
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return SendMessageA(GetDlgItem(dialog, id), msg, wParam, lParam);
}

// Returns whether the window was disabled before, not whether the call worked. A call that changes
// nothing sends no message.
BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    Window* w = FromHandle(hwnd);
    if (w == nullptr)
        return FALSE;
    BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    if ((enable != FALSE) == !wasDisabled)
        return wasDisabled;
    System& sys = Sys();
    if (enable) {
        w->style &= ~static_cast<DWORD>(WS_DISABLED);
    } else {
        // Whatever the window or its children were tracking (a drag, a menu) ends first.
        Send(w, WM_CANCELMODE, 0, 0);
        if ((w = FromHandle(hwnd)) == nullptr)
            return wasDisabled;
        w->style |= WS_DISABLED;
        // Keyboard focus must not stay in a disabled window or in one of its descendants, so it is
        // given up.
        if (sys.focus != nullptr && (sys.focus == hwnd || IsChild(hwnd, sys.focus)))
            SetFocus(nullptr);
    }
    if ((w = FromHandle(hwnd)) != nullptr)
        Send(w, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

// Looks at the window's own bit only: a child of a disabled parent still counts as enabled.
BOOL IsWindowEnabled(HWND hwnd)
{
    Window* w = FromHandle(hwnd);
    return (w != nullptr && (w->style & WS_DISABLED) == 0) ? TRUE : FALSE;
}
