// The input method's context: what a window reads of a composition under way, and where it
// asks the input method to place its candidates.
#pragma once

#include "wintypes.h"

DECLARE_HANDLE(HIMC);

// What WM_IME_COMPOSITION's lParam says has changed, and what ImmGetCompositionStringA reads.
#define GCS_COMPSTR 0x0008
#define GCS_CURSORPOS 0x0080
#define GCS_RESULTSTR 0x0800

#define IMM_ERROR_NODATA (-1)
#define IMM_ERROR_GENERAL (-2)

// COMPOSITIONFORM's dwStyle.
#define CFS_DEFAULT 0x0000
#define CFS_RECT 0x0001
#define CFS_POINT 0x0002
#define CFS_FORCE_POSITION 0x0020

// Where the composition stands, in the client coordinates of the window that asked: the
// point is where it starts; with CFS_RECT, rcArea is the line it is typed on (the caret's
// rectangle), which the input method's candidates stay clear of.
struct COMPOSITIONFORM {
    DWORD dwStyle = CFS_DEFAULT;
    POINT ptCurrentPos;
    RECT rcArea;
};
using LPCOMPOSITIONFORM = COMPOSITIONFORM*;

// The context of the window `hwnd`: null for a window that does not exist.
HIMC ImmGetContext(HWND hwnd);
BOOL ImmReleaseContext(HWND hwnd, HIMC context);
// With GCS_COMPSTR or GCS_RESULTSTR: copies that string, UTF-8 without a terminating zero, and
// returns its length in bytes; a `size` of 0 only returns the length. With GCS_CURSORPOS:
// returns the cursor's offset in the composition string, in bytes.
LONG ImmGetCompositionStringA(HIMC context, DWORD index, LPVOID buffer, DWORD size);
// Tells the input method where the composition of the context's window is; a window that
// has the focus and says so has its keys go through the input method from then on.
BOOL ImmSetCompositionWindow(HIMC context, LPCOMPOSITIONFORM form);
BOOL ImmGetCompositionWindow(HIMC context, LPCOMPOSITIONFORM form);
