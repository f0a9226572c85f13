// The input method's context: the backend's compositions as WM_IME_* messages to the focused
// window, what that window reads of them, and where it wants the candidates shown.
#include <algorithm>

#include "gdi/text.h"
#include "user/state.h"

namespace user {

namespace {

InputMethodContext& Context() { return Sys().inputMethod; }

// A context is its window's handle: what the context sets applies to that window.
HIMC ContextOf(HWND hwnd) { return reinterpret_cast<HIMC>(hwnd); }
HWND WindowOf(HIMC context) { return reinterpret_cast<HWND>(context); }

// Turns a cursor counted in code points into a byte offset. For "aé", 1 gives 1 and 2 gives 3, as
// é takes two bytes. Zero or less gives 0, and a count past the end stops after the last
// character.
std::size_t ByteOffsetOf(const std::string& utf8, int codePoints)
{
    std::size_t offset = 0;
    for (const gdi::DecodedChar& c : gdi::DecodeUtf8(utf8)) {
        if (codePoints-- <= 0)
            break;
        offset = c.offset + c.length;
    }
    return offset;
}

WPARAM FirstCodePoint(const std::string& utf8)
{
    auto chars = gdi::DecodeUtf8(utf8);
    return chars.empty() ? 0 : static_cast<WPARAM>(chars.front().codePoint);
}

// Leaves the result alone, so the text of a commit can still be read after its composition has
// ended.
void Reset(InputMethodContext& context)
{
    context.composing = nullptr;
    context.composition.clear();
    context.cursor = 0;
}

// Returns whether the window that has asked for the input method still exists.
bool StartComposition(InputMethodContext& context)
{
    // A composition already under way for this window goes on without a second start message.
    if (context.composing == context.textInput)
        return true;
    // Set before the message goes out: if the handler gives up text input, LeaveTextInput finds
    // the composition here and ends it, and the check below then stops Compose.
    context.composing = context.textInput;
    Window* w = FromHandle(context.composing);
    if (w != nullptr)
        Send(w, WM_IME_STARTCOMPOSITION, 0, 0);
    return FromHandle(context.textInput) != nullptr && context.composing == context.textInput;
}

// The handle is copied and the state emptied before the message is sent, so a handler that reads
// the composition finds it empty.
void EndComposition(InputMethodContext& context)
{
    HWND composing = context.composing;
    Reset(context);
    if (Window* w = FromHandle(composing))
        Send(w, WM_IME_ENDCOMPOSITION, 0, 0);
}

void Compose(InputMethodContext& context, const backend::Event& e)
{
    // An empty preedit means the composition was dropped. It ends without a result, and if none
    // was running no message is sent.
    if (e.type == backend::EventType::Preedit && e.text.empty()) {
        if (context.composing != nullptr)
            EndComposition(context);
        return;
    }
    if (!StartComposition(context))
        return;
    bool commit = e.type == backend::EventType::Commit;
    context.composition = commit ? std::string() : e.text;
    // The event counts the cursor in code points; the context keeps it in bytes, to match the
    // string a window reads.
    context.cursor = commit ? 0 : ByteOffsetOf(e.text, e.x);
    if (commit)
        context.result = e.text;
    // A commit with no preedit before it still makes the full series: WM_IME_STARTCOMPOSITION,
    // WM_IME_COMPOSITION with GCS_RESULTSTR, then WM_IME_ENDCOMPOSITION.
    LPARAM changed = commit ? GCS_RESULTSTR : GCS_COMPSTR | GCS_CURSORPOS;
    if (Window* w = FromHandle(context.composing))
        Send(w, WM_IME_COMPOSITION, FirstCodePoint(e.text), changed);
    if (commit)
        EndComposition(context);
}

}  // namespace

void HandleInputMethodEvent(const backend::Event& e)
{
    System& sys = Sys();
    InputMethodContext& context = sys.inputMethod;
    if (context.textInput == nullptr || context.textInput != sys.focus || FromHandle(context.textInput) == nullptr) {
        // Text composed for a window that has not asked for it (the focus moved meanwhile) is
        // typed as it is; its composition has no one to show it.
        if (e.type == backend::EventType::Commit && FromHandle(sys.focus) != nullptr)
            QueueTypedText(sys.focus, e.text);
        return;
    }
    Compose(context, e);
}

// SetFocus calls this before WM_KILLFOCUS, so a composition ends while its window still has the
// focus. The backend is stopped before the window hears of the end.
void LeaveTextInput(HWND hwnd)
{
    System& sys = Sys();
    InputMethodContext& context = sys.inputMethod;
    if (hwnd == nullptr || context.textInput != hwnd)
        return;
    context.textInput = nullptr;
    sys.backend->StopTextInput(context.native);
    if (context.composing == hwnd)
        EndComposition(context);
}

// For a window being destroyed: the same clearing as LeaveTextInput, but through Reset, so the
// window is sent nothing.
void ForgetTextInput(HWND hwnd)
{
    System& sys = Sys();
    InputMethodContext& context = sys.inputMethod;
    if (context.composing == hwnd)
        Reset(context);
    if (hwnd != nullptr && context.textInput == hwnd) {
        context.textInput = nullptr;
        sys.backend->StopTextInput(context.native);
    }
}

}  // namespace user

using namespace user;

HIMC ImmGetContext(HWND hwnd) { return Started() && FromHandle(hwnd) != nullptr ? ContextOf(hwnd) : nullptr; }

// Nothing was allocated for the context, so this just checks that the two belong together.
BOOL ImmReleaseContext(HWND hwnd, HIMC context) { return context != nullptr && WindowOf(context) == hwnd; }

LONG ImmGetCompositionStringA(HIMC context, DWORD index, LPVOID buffer, DWORD size)
{
    if (!Started() || FromHandle(WindowOf(context)) == nullptr)
        return IMM_ERROR_GENERAL;
    const InputMethodContext& state = Context();
    const std::string* text = nullptr;
    switch (index) {
    case GCS_COMPSTR: text = &state.composition; break;
    case GCS_RESULTSTR: text = &state.result; break;
    case GCS_CURSORPOS: return static_cast<LONG>(state.cursor);
    default: return IMM_ERROR_NODATA;
    }
    // Without a buffer the answer is the length in bytes, so a caller can ask first and allocate
    // after.
    if (size == 0 || buffer == nullptr)
        return static_cast<LONG>(text->size());
    // No terminating null is written, and a short buffer may cut a multi-byte character in two.
    std::size_t copied = std::min<std::size_t>(size, text->size());
    text->copy(static_cast<char*>(buffer), copied);
    return static_cast<LONG>(copied);
}

// This is also how a window asks for the input method: until it has placed its composition,
// textInput is not set and commits reach it as typed characters.
BOOL ImmSetCompositionWindow(HIMC context, LPCOMPOSITIONFORM form)
{
    if (!Started() || form == nullptr)
        return FALSE;
    HWND hwnd = WindowOf(context);
    Window* w = FromHandle(hwnd);
    if (w == nullptr)
        return FALSE;
    System& sys = Sys();
    // A window without the focus is told TRUE, but nothing is recorded; it has to call again once
    // it has the focus.
    if (sys.focus != hwnd)
        return TRUE;
    InputMethodContext& state = sys.inputMethod;
    Window* top = TopOf(w);
    if (top->top == nullptr || top->top->native == 0)
        return TRUE;
    state.textInput = hwnd;
    state.native = top->top->native;
    state.form = *form;
    RECT client = ClientRectOnSurface(w);
    POINT at = form->ptCurrentPos;
    // A bare point becomes a rectangle of one pixel. With the client area at (30, 40) on the
    // surface, the point (10, 20) becomes (40, 60, 41, 61).
    RECT caret = (form->dwStyle & CFS_RECT) != 0 ? form->rcArea : RECT{at.x, at.y, at.x + 1, at.y + 1};
    OffsetRect(&caret, client.left, client.top);
    sys.backend->StartTextInput(state.native, caret);
    return TRUE;
}

BOOL ImmGetCompositionWindow(HIMC context, LPCOMPOSITIONFORM form)
{
    if (!Started() || form == nullptr || FromHandle(WindowOf(context)) == nullptr)
        return FALSE;
    const InputMethodContext& state = Context();
    if (state.textInput != WindowOf(context))
        return FALSE;
    *form = state.form;
    return TRUE;
}
