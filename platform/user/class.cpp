// Window classes.
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "user/class.h"
#include "user/state.h"
#include "user/trace/class_trace.h"

namespace user {

// A name that is really a small integer (IS_INTRESOURCE) is taken as an atom and matched by
// number; a string is compared without regard to case, so "BUTTON" finds a class registered as
// "Button". The list owns the class returned, so the pointer lasts only until UnregisterClassA
// removes it.
WindowClass* FindClass(LPCSTR name)
{
    if (!Started() || name == nullptr)
        return nullptr;
    for (auto& cls : Sys().classes) {
        if (IS_INTRESOURCE(name) ? cls->atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name))
                                 : strcasecmp(cls->name.c_str(), name) == 0)
            return cls.get();
    }
    return nullptr;
}

// Answers the new class's atom, or 0 when it is refused. The name must be a non-empty string,
// since an atom can only refer to a class that already exists. All checks come before an atom is
// taken, so a refused class uses none up.
ATOM AddClass(const WNDCLASSEXA& wc, bool system)
{
    if (!Started() || wc.lpszClassName == nullptr || IS_INTRESOURCE(wc.lpszClassName) ||
        wc.lpszClassName[0] == '\0' || wc.lpfnWndProc == nullptr || wc.cbWndExtra < 0 || wc.cbClsExtra < 0)
        return 0;
    // System classes are in the same list, so a program cannot register a second "button" beside a
    // system "Button".
    if (FindClass(wc.lpszClassName) != nullptr)
        return 0;
    auto cls = std::make_unique<WindowClass>();
    cls->name = wc.lpszClassName;
    cls->atom = Sys().nextAtom++;
    cls->style = wc.style;
    cls->proc = wc.lpfnWndProc;
    cls->classExtra = wc.cbClsExtra;
    cls->windowExtra = wc.cbWndExtra;
    cls->instance = wc.hInstance;
    cls->icon = wc.hIcon;
    cls->smallIcon = wc.hIconSm;
    cls->cursor = wc.hCursor;
    cls->background = wc.hbrBackground;
    // The name is copied, so the caller's string need not outlive the call. Menu number 101 is
    // kept as "#101"; with no menu the name stays empty, which GetClassInfoExA gives back as null.
    if (wc.lpszMenuName != nullptr) {
        // A menu given by number is kept in the "#n" form that LoadMenu also takes.
        cls->menuName = IS_INTRESOURCE(wc.lpszMenuName)
                            ? "#" + std::to_string(reinterpret_cast<ULONG_PTR>(wc.lpszMenuName))
                            : std::string(wc.lpszMenuName);
    }
    cls->system = system;
    // Read before the move below, which leaves `cls` null.
    ATOM atom = cls->atom;
    Sys().classes.push_back(std::move(cls));
    return atom;
}

void AddSystemClasses(std::span<const ClassRow> rows)
{
    for (const ClassRow& row : rows) {
        WNDCLASSEXA wc;
        wc.style = row.style;
        wc.lpfnWndProc = row.proc;
        wc.cbWndExtra = row.windowExtra;
        wc.hCursor = row.cursor != nullptr ? LoadCursorA(nullptr, row.cursor) : nullptr;
        wc.hbrBackground = row.brush;
        wc.lpszClassName = row.name;
        // A row whose name is already registered is passed over along with its trace description,
        // so the class registered first stays as it is.
        if (AddClass(wc, true) != 0 && row.trace != nullptr)
            trace::AddClassTrace(row.name, *row.trace);
    }
}

bool ClassRegistered(LPCSTR name) { return FindClass(name) != nullptr; }

}  // namespace user

using namespace user;

// The size is checked here because AddClass does not look at it.
ATOM RegisterClassExA(const WNDCLASSEXA* wc)
{
    if (wc == nullptr || wc->cbSize != sizeof(WNDCLASSEXA))
        return 0;
    return AddClass(*wc, false);
}

// Copied field by field into the larger structure so that both calls share the checks in AddClass;
// WNDCLASSA has no small icon to pass on.
ATOM RegisterClassA(const WNDCLASSA* wc)
{
    if (wc == nullptr)
        return 0;
    WNDCLASSEXA ex;
    ex.style = wc->style;
    ex.lpfnWndProc = wc->lpfnWndProc;
    ex.cbClsExtra = wc->cbClsExtra;
    ex.cbWndExtra = wc->cbWndExtra;
    ex.hInstance = wc->hInstance;
    ex.hIcon = wc->hIcon;
    ex.hCursor = wc->hCursor;
    ex.hbrBackground = wc->hbrBackground;
    ex.lpszMenuName = wc->lpszMenuName;
    ex.lpszClassName = wc->lpszClassName;
    return AddClass(ex, false);
}

// `className` may be a name or an atom, as FindClass takes either. The instance is ignored.
BOOL UnregisterClassA(LPCSTR className, HINSTANCE)
{
    WindowClass* cls = FindClass(className);
    if (cls == nullptr || cls->system)
        return FALSE;
    // Windows point straight at their class, so removing one still in use would leave them with a
    // dangling pointer.
    for (auto& w : Sys().allWindows)
        if (w->cls == cls)
            return FALSE;  // still in use
    Sys().classes.remove_if([cls](const std::unique_ptr<WindowClass>& c) { return c.get() == cls; });
    return TRUE;
}

// The strings handed out point into the class itself and hold only while it stays registered and
// unchanged.
BOOL GetClassInfoExA(HINSTANCE, LPCSTR className, WNDCLASSEXA* wc)
{
    WindowClass* cls = FindClass(className);
    if (cls == nullptr || wc == nullptr)
        return FALSE;
    wc->style = cls->style;
    wc->lpfnWndProc = cls->proc;
    wc->cbClsExtra = cls->classExtra;
    wc->cbWndExtra = cls->windowExtra;
    wc->hInstance = cls->instance;
    wc->hIcon = cls->icon;
    wc->hIconSm = cls->smallIcon;
    wc->hCursor = cls->cursor;
    wc->hbrBackground = cls->background;
    wc->lpszMenuName = cls->menuName.empty() ? nullptr : cls->menuName.c_str();
    wc->lpszClassName = cls->name.c_str();
    return TRUE;
}

// Gives the name as it was registered, cut to fit: "Button" with a `maxCount` of 4 gives "But" and
// answers 3, the zero not counted.
int GetClassNameA(HWND hwnd, LPSTR buffer, int maxCount)
{
    Window* w = FromHandle(hwnd);
    if (w == nullptr || buffer == nullptr || maxCount <= 0)
        return 0;
    int n = std::min<int>(static_cast<int>(w->cls->name.size()), maxCount - 1);
    std::memcpy(buffer, w->cls->name.data(), static_cast<std::size_t>(n));
    buffer[n] = '\0';
    return n;
}

// An answer of 0 may mean a dead window, an index not handled here, or a field that is itself
// null.
ULONG_PTR GetClassLongPtrA(HWND hwnd, int index)
{
    Window* w = FromHandle(hwnd);
    if (w == nullptr)
        return 0;
    WindowClass* cls = w->cls;
    switch (index) {
    case GCL_HBRBACKGROUND:
        return reinterpret_cast<ULONG_PTR>(cls->background);
    case GCL_HCURSOR:
        return reinterpret_cast<ULONG_PTR>(cls->cursor);
    case GCL_HICON:
        return reinterpret_cast<ULONG_PTR>(cls->icon);
    case GCL_HICONSM:
        return reinterpret_cast<ULONG_PTR>(cls->smallIcon);
    case GCL_STYLE:
        return cls->style;
    case GCL_WNDPROC:
        return reinterpret_cast<ULONG_PTR>(cls->proc);
    default:
        return 0;
    }
}

// The change is made to the class, so it shows in every window that shares it, not just `hwnd`.
ULONG_PTR SetClassLongPtrA(HWND hwnd, int index, LONG_PTR value)
{
    Window* w = FromHandle(hwnd);
    if (w == nullptr)
        return 0;
    WindowClass* cls = w->cls;
    // Taken before the switch overwrites the field, as the caller is owed the previous value.
    ULONG_PTR old = GetClassLongPtrA(hwnd, index);
    switch (index) {
    case GCL_HBRBACKGROUND:
        cls->background = reinterpret_cast<HBRUSH>(value);
        break;
    case GCL_HCURSOR:
        cls->cursor = reinterpret_cast<HCURSOR>(value);
        break;
    case GCL_HICON:
        cls->icon = reinterpret_cast<HICON>(value);
        break;
    case GCL_HICONSM:
        cls->smallIcon = reinterpret_cast<HICON>(value);
        break;
    case GCL_STYLE:
        cls->style = static_cast<UINT>(value);
        break;
    case GCL_WNDPROC:
        cls->proc = reinterpret_cast<WNDPROC>(value);
        break;
    default:
        return 0;
    }
    return old;
}
