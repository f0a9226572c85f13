// The window manager's own state: classes, windows, the message queue, timers, input state.
#pragma once

#include <array>
#include <cstdio>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/backend.h"
#include "common/handle_table.h"
#include "gdi/region.h"
#include "gdi/surface.h"
#include "user/clipboard.h"
#include "user/menu.h"
#include "user/scroll_core.h"
#include "user/trace/filter.h"
#include "imm.h"
#include "windows.h"

namespace user {

// The window system's own handles fit 32 bits, as the platform's do.
template <typename Holder> using HandleTable = common::HandleTable<Holder, 20, 12>;

struct WindowClass {
    std::string name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int classExtra = 0;
    int windowExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    std::string menuName;
    bool system = false;  // registered by the window system itself
};

// What a top-level window has of its own: its pixels and its native window.
struct TopLevel {
    gdi::Surface surface;
    backend::NativeWindow native = 0;
    gdi::Region dirty;  // painted since last presented, surface coordinates
    bool maximized = false;
    bool minimized = false;
};

struct Window {
    HWND handle = nullptr;
    WindowClass* cls = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    UINT_PTR id = 0;      // child identifier, or the menu of a top-level window
    HINSTANCE instance = nullptr;
    LONG_PTR userData = 0;
    std::vector<LONG_PTR> extra;
    std::string text;
    std::map<std::string, void*> props;

    Window* parent = nullptr;         // null for top-level windows
    Window* owner = nullptr;          // top-level windows only
    std::vector<Window*> children;    // z-order, topmost first

    RECT rect;        // window rectangle: parent client coordinates, or screen for top-level
    RECT client;      // client rectangle relative to the window rectangle's top left

    gdi::Region update;       // invalid part of the client area, client coordinates
    bool erasePending = false;
    bool framePending = false;  // the non-client area needs WM_NCPAINT
    bool internalPaint = false;
    bool inPaint = false;

    bool destroying = false;
    bool nccreated = false;
    std::unique_ptr<TopLevel> top;
};

// Every menu of this start of the window system; `changes` counts the edits, so a menu loop
// knows when what it shows is out of date.
struct MenuStore {
    HandleTable<Menu*> table;
    std::vector<std::unique_ptr<Menu>> menus;
    unsigned changes = 0;
};

struct AcceleratorTable {
    std::vector<ACCEL> entries;
};

struct AcceleratorStore {
    HandleTable<AcceleratorTable*> table;
    std::vector<std::unique_ptr<AcceleratorTable>> tables;
};

// The values of a window's own bars (SB_HORZ, SB_VERT). A window finds its own through a
// property; an entry whose window is gone no longer matches that property and is dropped when
// the store next grows.
struct WindowBars {
    HWND hwnd{nullptr};
    scroll::Values bars[2];
    scroll::Part pressed[2]{scroll::Part::None, scroll::Part::None};
};

struct Timer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT interval = 0;
    TIMERPROC proc = nullptr;
    std::int64_t due = 0;
};

// The input method's context, one for the program: the window whose keys go through the
// input method, and the composition under way.
struct InputMethodContext {
    HWND textInput = nullptr;  // has the focus and asked for the input method
    backend::NativeWindow native = 0;  // textInput's
    HWND composing = nullptr;  // between its WM_IME_STARTCOMPOSITION and WM_IME_ENDCOMPOSITION
    std::string composition;   // UTF-8
    std::size_t cursor = 0;    // a byte offset into composition
    std::string result;        // the text committed last
    COMPOSITIONFORM form;      // as textInput set it
};

class System {
public:
    std::unique_ptr<backend::Backend> backend;
    int scale = 1;  // screen pixels along each axis for each of the window system's
    unsigned startNumber = 0;

    HandleTable<Window*> windows;
    std::vector<std::unique_ptr<Window>> allWindows;   // owns every live window object
    std::vector<std::unique_ptr<Window>> graveyard;    // destroyed, freed when no call is in flight
    std::vector<Window*> topLevels;                    // z-order, topmost first

    std::list<std::unique_ptr<WindowClass>> classes;
    ATOM nextAtom = 0xC000;

    std::deque<MSG> posted;  // PostMessage
    std::deque<MSG> input;   // mouse and keyboard, as taken from the backend
    bool quitPosted = false;
    int quitCode = 0;
    bool sessionEnding = false;  // the backend has said the session is ending (a quit signal)
    std::vector<Timer> timers;
    UINT_PTR nextTimerId = 0x7FFF0000;
    struct EventHook {
        UINT_PTR id = 0;
        DWORD eventMin = 0;
        DWORD eventMax = 0;
        WINEVENTPROC proc = nullptr;
    };
    std::vector<EventHook> eventHooks;
    UINT_PTR nextEventHookId = 1;
    bool frameShown = false;  // a frame has reached the screen
    std::vector<std::function<void()>> afterFirstFrame;

    int sendDepth = 0;
    int dispatchDepth = 0;
    MSG lastMessage;

    // input
    std::array<BYTE, 256> keyState{};  // bit 0x80 down, bit 0x01 toggled
    HWND capture = nullptr;
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND lastMouseWindow = nullptr;
    POINT cursorPos;  // screen
    struct Click {
        HWND hwnd = nullptr;
        UINT message = 0;
        std::int64_t time = -100000;
        POINT pt;
    } lastClick;
    HCURSOR cursor = nullptr;
    Clipboard clipboard;
    MenuStore menus;
    AcceleratorStore accelerators;
    std::vector<std::unique_ptr<WindowBars>> windowBars;
    std::size_t windowBarsPruneAt = 64;
    InputMethodContext inputMethod;
    WPARAM menuKeyHeld = 0;  // Alt or F10 while it is held with nothing else pressed since; 0 otherwise

    std::map<backend::NativeWindow, Window*> byNative;
    struct OpenDC {
        HDC dc = nullptr;
        HWND hwnd = nullptr;
        Window* top = nullptr;
        gdi::Region clip;  // surface coordinates
    };
    std::vector<OpenDC> openDCs;
    gdi::Surface scratch;  // what a DC of no window draws on: nothing shows
    bool paintPending = false;
    bool applyingNative = false;
    int cascadeStep = 0;  // where the next default-placed overlapped window goes  // a change that came from the native window: not sent back
    std::size_t postedLimit = 10000;
    std::FILE* trace = nullptr;  // where the message trace goes, or null
    bool traceOwned = false;
    trace::Filter traceFilter;  // which of its lines the trace keeps (WINSYS_TRACE_FILTER)
};

System& Sys();
bool Started();

Window* FromHandle(HWND hwnd);
// The top-level window of `w`.
Window* TopOf(Window* w);
bool IsTopLevel(const Window* w);
// Calls a window procedure with tracing and with the window kept alive across the call.
LRESULT CallProc(WNDPROC proc, Window* w, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT Send(Window* w, UINT msg, WPARAM wParam, LPARAM lParam);

// Geometry, in screen coordinates.
RECT WindowRectOnScreen(const Window* w);
RECT ClientRectOnScreen(const Window* w);
// The window rectangle in its top-level's surface coordinates.
RECT WindowRectOnSurface(const Window* w);
RECT ClientRectOnSurface(const Window* w);
bool IsVisibleOnScreen(const Window* w);
// Sends WM_NCCALCSIZE and stores the client rectangle.
void RecalcClient(Window* w);

// Painting (paint.cpp)
// Adds `region` (client coordinates) to the window's update region, and to its children's
// where it lies over them: those the window does not clip, or all with `allChildren`.
void InvalidateClient(Window* w, const gdi::Region& region, bool erase, bool allChildren);
void InvalidateAll(Window* w, bool erase);
// The first window, parents before children, that needs painting (within `filter` if given).
Window* NextWindowToPaint(HWND filter);
void PresentAll();
void OnSurfaceResized(Window* top);
void ForgetWindowPaint(Window* w);
// The part of the surface where `w` may draw: its client or window area, clipped by ancestors
// and by siblings or children as their styles ask.
gdi::Region VisibleRegion(const Window* w, bool clientOnly);

// Timers (timer.cpp)
bool TakeDueTimer(HWND filter, MSG& msg, bool remove);
std::int64_t NextTimerDelay();  // ms until the next timer is due; -1 when none
void RemoveTimersOf(HWND hwnd);

// Input (input.cpp)
void HandleBackendEvent(const backend::Event& event);
void OnWindowDestroyed(Window* w);
void SyncModifiers(unsigned mods);
WORD MouseKeyState();
// Queues a WM_CHAR for each code point of `utf8` that is typed text, to `hwnd`.
void QueueTypedText(HWND hwnd, std::string_view utf8);

// The input method (imm.cpp)
void HandleInputMethodEvent(const backend::Event& event);
// The focus is leaving `hwnd`: a composition under way ends and its keys no longer go through
// the input method.
void LeaveTextInput(HWND hwnd);
// `hwnd` is being destroyed: it is sent nothing more of the input method's.
void ForgetTextInput(HWND hwnd);
// Makes `w` (a top-level window, or null) the active window; `raise` brings its native window
// to the front and gives it the keyboard focus.
void ActivateWindow(Window* w, UINT how, bool raise = true);

// Window objects (window.cpp)
void ShowTopLevelNative(Window* w, bool visible);
// Tells the native window whether it is a modal dialog over its owner.
void SetTopLevelModal(Window* w, bool modal);

// Trace (trace.cpp)
void TraceMessage(char kind, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void OpenTraceFromEnvironment();

}  // namespace user
