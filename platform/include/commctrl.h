// The common controls: window classes beyond the window system's own, registered on demand by
// InitCommonControls or InitCommonControlsEx. Each control has a section of its own below.
#pragma once

#include "windows.h"

// ---- initialisation ----
struct INITCOMMONCONTROLSEX {
    DWORD dwSize = sizeof(INITCOMMONCONTROLSEX);
    DWORD dwICC = 0;
};
using LPINITCOMMONCONTROLSEX = INITCOMMONCONTROLSEX*;

// INITCOMMONCONTROLSEX.dwICC: which classes to register
#define ICC_LISTVIEW_CLASSES 0x00000001
#define ICC_TREEVIEW_CLASSES 0x00000002
#define ICC_BAR_CLASSES 0x00000004
#define ICC_TAB_CLASSES 0x00000008
#define ICC_UPDOWN_CLASS 0x00000010
#define ICC_PROGRESS_CLASS 0x00000020
#define ICC_WIN95_CLASSES 0x000000FF

// The classes of the window system's current start: a new start has none of them until it
// asks again. Asking again within one start changes nothing.
void InitCommonControls();
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* icc);

// ---- trackbar ----
#define TRACKBAR_CLASSA "msctls_trackbar32"
#define TRACKBAR_CLASS TRACKBAR_CLASSA

// Trackbar styles
#define TBS_AUTOTICKS 0x0001
#define TBS_VERT 0x0002
#define TBS_HORZ 0x0000
#define TBS_TOP 0x0004
#define TBS_BOTTOM 0x0000
#define TBS_LEFT 0x0004
#define TBS_RIGHT 0x0000
#define TBS_BOTH 0x0008
#define TBS_NOTICKS 0x0010
#define TBS_ENABLESELRANGE 0x0020
#define TBS_FIXEDLENGTH 0x0040
#define TBS_NOTHUMB 0x0080

// Trackbar messages. Those that take a redraw flag in wParam do not repaint at all when it is 0.
#define TBM_GETPOS (WM_USER + 0)
#define TBM_GETRANGEMIN (WM_USER + 1)
#define TBM_GETRANGEMAX (WM_USER + 2)
#define TBM_GETTIC (WM_USER + 3)
#define TBM_SETTIC (WM_USER + 4)
#define TBM_SETPOS (WM_USER + 5)
#define TBM_SETRANGE (WM_USER + 6)  // lParam MAKELONG(min, max), each a signed 16-bit value
#define TBM_SETRANGEMIN (WM_USER + 7)
#define TBM_SETRANGEMAX (WM_USER + 8)
#define TBM_CLEARTICS (WM_USER + 9)
#define TBM_SETSEL (WM_USER + 10)  // lParam MAKELONG(start, end), each a signed 16-bit value
#define TBM_SETSELSTART (WM_USER + 11)
#define TBM_SETSELEND (WM_USER + 12)
#define TBM_GETPTICS (WM_USER + 14)
#define TBM_GETTICPOS (WM_USER + 15)
#define TBM_GETNUMTICS (WM_USER + 16)
#define TBM_GETSELSTART (WM_USER + 17)
#define TBM_GETSELEND (WM_USER + 18)
#define TBM_CLEARSEL (WM_USER + 19)
#define TBM_SETTICFREQ (WM_USER + 20)
#define TBM_SETPAGESIZE (WM_USER + 21)  // answers the previous size
#define TBM_GETPAGESIZE (WM_USER + 22)
#define TBM_SETLINESIZE (WM_USER + 23)  // answers the previous size
#define TBM_GETLINESIZE (WM_USER + 24)
#define TBM_GETTHUMBRECT (WM_USER + 25)
#define TBM_GETCHANNELRECT (WM_USER + 26)
#define TBM_SETTHUMBLENGTH (WM_USER + 27)  // only with TBS_FIXEDLENGTH
#define TBM_GETTHUMBLENGTH (WM_USER + 28)

// Trackbar notification codes: the low word of WM_HSCROLL (WM_VSCROLL with TBS_VERT) to the
// parent, whose high word is the position for TB_THUMBTRACK and TB_THUMBPOSITION.
#define TB_LINEUP 0
#define TB_LINEDOWN 1
#define TB_PAGEUP 2
#define TB_PAGEDOWN 3
#define TB_THUMBPOSITION 4
#define TB_THUMBTRACK 5
#define TB_TOP 6
#define TB_BOTTOM 7
#define TB_ENDTRACK 8

// A control's own colour, where one can be set: none given.
#define CLR_DEFAULT 0xFF000000L

// ---- progress bar ----
#define PROGRESS_CLASSA "msctls_progress32"
#define PROGRESS_CLASS PROGRESS_CLASSA

// Progress bar styles
#define PBS_SMOOTH 0x01
#define PBS_VERTICAL 0x04

// Progress bar messages. Those that move the bar answer the previous position; the ranges
// are answered as MAKELONG(min, max).
#define PBM_SETRANGE (WM_USER + 1)  // lParam MAKELPARAM(min, max), each an unsigned 16-bit value
#define PBM_SETPOS (WM_USER + 2)
#define PBM_DELTAPOS (WM_USER + 3)
#define PBM_SETSTEP (WM_USER + 4)  // answers the previous step
#define PBM_STEPIT (WM_USER + 5)
#define PBM_SETRANGE32 (WM_USER + 6)  // wParam the minimum, lParam the maximum
#define PBM_GETRANGE (WM_USER + 7)    // wParam TRUE: answers the minimum, else the maximum
#define PBM_GETPOS (WM_USER + 8)
#define PBM_SETBARCOLOR (WM_USER + 9)  // lParam the colour, CLR_DEFAULT for the highlight; answers the previous

struct PBRANGE {
    int iLow = 0;
    int iHigh = 0;
};
using PPBRANGE = PBRANGE*;

// ---- up-down ----
#define UPDOWN_CLASSA "msctls_updown32"
#define UPDOWN_CLASS UPDOWN_CLASSA

// Up-down styles
#define UDS_WRAP 0x0001
#define UDS_SETBUDDYINT 0x0002
#define UDS_ALIGNRIGHT 0x0004
#define UDS_ALIGNLEFT 0x0008
#define UDS_AUTOBUDDY 0x0010
#define UDS_ARROWKEYS 0x0020
#define UDS_HORZ 0x0040
#define UDS_NOTHOUSANDS 0x0080

// Up-down messages. The 16-bit range goes as MAKELONG(upper, lower): the up arrow goes
// towards the upper limit, which may be below the lower one.
#define UDM_SETRANGE (WM_USER + 101)  // lParam MAKELONG(upper, lower)
#define UDM_GETRANGE (WM_USER + 102)  // answers MAKELONG(upper, lower)
#define UDM_SETPOS (WM_USER + 103)    // lParam MAKELONG(pos, 0); answers the previous position
#define UDM_GETPOS (WM_USER + 104)    // answers MAKELONG(pos, error): error when the buddy holds no number
#define UDM_SETBUDDY (WM_USER + 105)  // wParam the buddy; answers the previous one
#define UDM_GETBUDDY (WM_USER + 106)
#define UDM_SETACCEL (WM_USER + 107)  // wParam the count, lParam the UDACCEL array, by rising nSec
#define UDM_GETACCEL (WM_USER + 108)  // wParam the room in lParam's array; answers the count
#define UDM_SETBASE (WM_USER + 109)  // wParam 10 or 16; answers the previous base, 0 for another
#define UDM_GETBASE (WM_USER + 110)
#define UDM_SETRANGE32 (WM_USER + 111)  // wParam the lower limit, lParam the upper
#define UDM_GETRANGE32 (WM_USER + 112)  // wParam and lParam: where the lower and upper limits go
#define UDM_SETPOS32 (WM_USER + 113)    // lParam the position; answers the previous one
#define UDM_GETPOS32 (WM_USER + 114)    // lParam: null, or a BOOL set when the buddy holds no number

// After nSec seconds of holding an arrow, each step is nInc.
struct UDACCEL {
    UINT nSec = 0;
    UINT nInc = 0;
};
using LPUDACCEL = UDACCEL*;

// Up-down notification codes, sent as WM_NOTIFY to the parent.
#define UDN_FIRST (0U - 721)
#define UDN_DELTAPOS (UDN_FIRST - 1)  // with NMUPDOWN; a non-zero answer refuses the step

struct NMUPDOWN {
    NMHDR hdr;
    int iPos = 0;    // the position before the step
    int iDelta = 0;  // the step proposed
};
using LPNMUPDOWN = NMUPDOWN*;
