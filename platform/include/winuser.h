// The window manager's public interface: windows, messages, input, timers and painting.
#pragma once

#include "wintypes.h"

using WNDPROC = LRESULT(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void(CALLBACK*)(HWND, UINT, UINT_PTR, DWORD);

// ---- window messages ----
#define WM_NULL 0x0000
// The numbers rise through the list and leave gaps, and other blocks of this header sit in those
// gaps: EM_ from 0x00B0, SBM_ from 0x00E0, BM_ from 0x00F0, CB_ from 0x0140, STM_ from 0x0170 and
// LB_ from 0x0180. A new message needs a number that is free in all of them.
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUERYENDSESSION 0x0011
// Ends a message loop rather than reaching a window: PostQuitMessage asks for it, GetMessage
// answers 0 when it takes it out, and its wParam holds the exit code.
#define WM_QUIT 0x0012
#define WM_QUERYOPEN 0x0013
#define WM_ERASEBKGND 0x0014
#define WM_SYSCOLORCHANGE 0x0015
#define WM_ENDSESSION 0x0016
#define WM_SHOWWINDOW 0x0018
#define WM_SETTINGCHANGE 0x001A
#define WM_DEVMODECHANGE 0x001B
#define WM_ACTIVATEAPP 0x001C
#define WM_FONTCHANGE 0x001D
#define WM_TIMECHANGE 0x001E
#define WM_CANCELMODE 0x001F
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_CHILDACTIVATE 0x0022
#define WM_QUEUESYNC 0x0023
#define WM_GETMINMAXINFO 0x0024
#define WM_PAINTICON 0x0026
#define WM_ICONERASEBKGND 0x0027
#define WM_NEXTDLGCTL 0x0028
#define WM_SPOOLERSTATUS 0x002A
#define WM_DRAWITEM 0x002B
#define WM_MEASUREITEM 0x002C
#define WM_DELETEITEM 0x002D
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_SETHOTKEY 0x0032
#define WM_GETHOTKEY 0x0033
#define WM_QUERYDRAGICON 0x0037
#define WM_COMPAREITEM 0x0039
#define WM_GETOBJECT 0x003D
#define WM_COMPACTING 0x0041
#define WM_COMMNOTIFY 0x0044
#define WM_WINDOWPOSCHANGING 0x0046
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_POWER 0x0048
#define WM_COPYDATA 0x004A
#define WM_CANCELJOURNAL 0x004B
#define WM_NOTIFY 0x004E
#define WM_INPUTLANGCHANGEREQUEST 0x0050
#define WM_INPUTLANGCHANGE 0x0051
#define WM_TCARD 0x0052
#define WM_HELP 0x0053
#define WM_USERCHANGED 0x0054
#define WM_NOTIFYFORMAT 0x0055
#define WM_CONTEXTMENU 0x007B
#define WM_STYLECHANGING 0x007C
#define WM_STYLECHANGED 0x007D
#define WM_DISPLAYCHANGE 0x007E
#define WM_GETICON 0x007F
#define WM_SETICON 0x0080
// Sent before WM_CREATE in spite of its higher number, so data a window needs for its other
// messages is best attached here. WM_NCDESTROY is its counterpart at the end, the last message of
// a window and the place to free that data.
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_NCCALCSIZE 0x0083
#define WM_NCHITTEST 0x0084
#define WM_NCPAINT 0x0085
#define WM_NCACTIVATE 0x0086
#define WM_GETDLGCODE 0x0087
#define WM_SYNCPAINT 0x0088
// These mirror the client-area mouse messages at a fixed distance of 0x0160: WM_NCLBUTTONDOWN
// 0x00A1 matches WM_LBUTTONDOWN 0x0201, and WM_NCXBUTTONUP 0x00AC matches WM_XBUTTONUP 0x020C. The
// unused 0x00AA is where the wheel would fall. Their wParam holds a hit-test code, not the MK_
// flags.
#define WM_NCMOUSEMOVE 0x00A0
#define WM_NCLBUTTONDOWN 0x00A1
#define WM_NCLBUTTONUP 0x00A2
#define WM_NCLBUTTONDBLCLK 0x00A3
#define WM_NCRBUTTONDOWN 0x00A4
#define WM_NCRBUTTONUP 0x00A5
#define WM_NCRBUTTONDBLCLK 0x00A6
#define WM_NCMBUTTONDOWN 0x00A7
#define WM_NCMBUTTONUP 0x00A8
#define WM_NCMBUTTONDBLCLK 0x00A9
#define WM_NCXBUTTONDOWN 0x00AB
#define WM_NCXBUTTONUP 0x00AC
#define WM_NCXBUTTONDBLCLK 0x00AD
#define WM_INPUT 0x00FF
// WM_KEYFIRST and WM_KEYLAST bound the keyboard range for filters and comparisons. They share
// their numbers with WM_KEYDOWN and WM_UNICHAR, so a switch can't have a case for both names. The
// WM_IME_ messages from 0x010D on lie outside the range.
#define WM_KEYFIRST 0x0100
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_DEADCHAR 0x0103
// The four WM_SYS key messages are the plain ones plus 4: WM_KEYDOWN 0x0100 becomes 0x0104, and
// WM_DEADCHAR 0x0103 becomes 0x0107. They report keys pressed with Alt held, or while no window
// has the focus.
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_SYSDEADCHAR 0x0107
#define WM_KEYLAST 0x0109
#define WM_UNICHAR 0x0109
#define WM_IME_STARTCOMPOSITION 0x010D
#define WM_IME_ENDCOMPOSITION 0x010E
#define WM_IME_COMPOSITION 0x010F
#define WM_INITDIALOG 0x0110
// The low word of wParam is the identifier and the high word the notification code; lParam is the
// control, or null from a menu or an accelerator. Check lParam before trusting the code: a menu
// sends 0, which is also BN_CLICKED, and an accelerator sends 1, which is also LBN_SELCHANGE and
// CBN_SELCHANGE.
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_INITMENU 0x0116
#define WM_INITMENUPOPUP 0x0117
#define WM_MENUSELECT 0x011F
#define WM_MENUCHAR 0x0120
#define WM_ENTERIDLE 0x0121
#define WM_MENURBUTTONUP 0x0122
#define WM_MENUDRAG 0x0123
#define WM_MENUGETOBJECT 0x0124
#define WM_UNINITMENUPOPUP 0x0125
#define WM_MENUCOMMAND 0x0126
#define WM_CHANGEUISTATE 0x0127
#define WM_UPDATEUISTATE 0x0128
#define WM_QUERYUISTATE 0x0129
#define WM_CTLCOLORMSGBOX 0x0132
#define WM_CTLCOLOREDIT 0x0133
#define WM_CTLCOLORLISTBOX 0x0134
#define WM_CTLCOLORBTN 0x0135
#define WM_CTLCOLORDLG 0x0136
#define WM_CTLCOLORSCROLLBAR 0x0137
#define WM_CTLCOLORSTATIC 0x0138
#define MN_GETHMENU 0x01E1
// WM_MOUSEFIRST and WM_MOUSELAST bound the client mouse messages, both wheels included. Left,
// right and middle buttons are three apart (down, up, double click), but the next step from
// WM_MBUTTONDOWN, 0x020A, is the wheel, so the X buttons can't be reached by the same arithmetic.
#define WM_MOUSEFIRST 0x0200
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
// Its lParam is a position on the screen, unlike that of the button and move messages, which is
// relative to the client area. Pass it through ScreenToClient before comparing it with anything in
// the window.
#define WM_MOUSEWHEEL 0x020A
#define WM_XBUTTONDOWN 0x020B
#define WM_XBUTTONUP 0x020C
#define WM_XBUTTONDBLCLK 0x020D
#define WM_MOUSEHWHEEL 0x020E
#define WM_MOUSELAST 0x020E
#define WM_PARENTNOTIFY 0x0210
#define WM_ENTERMENULOOP 0x0211
#define WM_EXITMENULOOP 0x0212
#define WM_NEXTMENU 0x0213
#define WM_SIZING 0x0214
#define WM_CAPTURECHANGED 0x0215
#define WM_MOVING 0x0216
#define WM_POWERBROADCAST 0x0218
#define WM_DEVICECHANGE 0x0219
#define WM_MDICREATE 0x0220
#define WM_MDIDESTROY 0x0221
#define WM_MDIACTIVATE 0x0222
#define WM_MDIRESTORE 0x0223
#define WM_MDINEXT 0x0224
#define WM_MDIMAXIMIZE 0x0225
#define WM_MDITILE 0x0226
#define WM_MDICASCADE 0x0227
#define WM_MDIICONARRANGE 0x0228
#define WM_MDIGETACTIVE 0x0229
#define WM_MDISETMENU 0x0230
#define WM_ENTERSIZEMOVE 0x0231
#define WM_EXITSIZEMOVE 0x0232
#define WM_DROPFILES 0x0233
#define WM_MDIREFRESHMENU 0x0234
#define WM_IME_SETCONTEXT 0x0281
#define WM_IME_NOTIFY 0x0282
#define WM_NCMOUSEHOVER 0x02A0
#define WM_MOUSEHOVER 0x02A1
#define WM_NCMOUSELEAVE 0x02A2
#define WM_MOUSELEAVE 0x02A3
#define WM_CUT 0x0300
#define WM_COPY 0x0301
#define WM_PASTE 0x0302
#define WM_CLEAR 0x0303
#define WM_UNDO 0x0304
#define WM_RENDERFORMAT 0x0305
#define WM_RENDERALLFORMATS 0x0306
#define WM_DESTROYCLIPBOARD 0x0307
#define WM_DRAWCLIPBOARD 0x0308
#define WM_PAINTCLIPBOARD 0x0309
#define WM_VSCROLLCLIPBOARD 0x030A
#define WM_SIZECLIPBOARD 0x030B
#define WM_ASKCBFORMATNAME 0x030C
#define WM_CHANGECBCHAIN 0x030D
#define WM_HSCROLLCLIPBOARD 0x030E
#define WM_QUERYNEWPALETTE 0x030F
#define WM_PALETTEISCHANGING 0x0310
#define WM_PALETTECHANGED 0x0311
#define WM_HOTKEY 0x0312
#define WM_PRINT 0x0317
#define WM_PRINTCLIENT 0x0318
#define WM_APPCOMMAND 0x0319
#define WM_THEMECHANGED 0x031A
#define WM_CLIPBOARDUPDATE 0x031D
// From here up to WM_APP the numbers belong to each window class, and the same one means different
// things to different classes. Dialogs already use the first three (DM_GETDEFID is WM_USER + 0),
// so a program's own messages to a dialog are better taken from WM_APP on.
#define WM_USER 0x0400
#define WM_APP 0x8000

// WM_UNICHAR's wParam when the sender only asks whether WM_UNICHAR is understood
#define UNICODE_NOCHAR 0xFFFF

// WM_ACTIVATE
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

// WM_SIZE
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2
#define SIZE_MAXSHOW 3
#define SIZE_MAXHIDE 4

// WM_SHOWWINDOW's lParam: why a window is shown or hidden other than by ShowWindow
#define SW_PARENTCLOSING 1
#define SW_OTHERZOOM 2
#define SW_PARENTOPENING 3
#define SW_OTHERUNZOOM 4

// WM_SIZING: the edge or corner being dragged
#define WMSZ_LEFT 1
// Edges are 1, 2, 3 and 6, and a corner is the sum of its two edges: top 3 plus right 2 is
// WMSZ_TOPRIGHT 5, and bottom 6 plus left 1 is WMSZ_BOTTOMLEFT 7. These are values to compare, not
// bits to test.
#define WMSZ_RIGHT 2
#define WMSZ_TOP 3
#define WMSZ_TOPLEFT 4
#define WMSZ_TOPRIGHT 5
#define WMSZ_BOTTOM 6
#define WMSZ_BOTTOMLEFT 7
#define WMSZ_BOTTOMRIGHT 8

// WM_GETICON / WM_SETICON
#define ICON_SMALL 0
#define ICON_BIG 1
#define ICON_SMALL2 2

// WM_NOTIFYFORMAT's lParam
#define NF_QUERY 3
#define NF_REQUERY 4

// WM_PRINT / WM_PRINTCLIENT: what to draw
#define PRF_CHECKVISIBLE 0x00000001L
#define PRF_NONCLIENT 0x00000002L
#define PRF_CLIENT 0x00000004L
#define PRF_ERASEBKGND 0x00000008L
#define PRF_CHILDREN 0x00000010L
#define PRF_OWNED 0x00000020L

// WM_NCHITTEST results
#define HTERROR (-2)
// Says that the point belongs to a window underneath, so the search goes on there. As it is
// negative, the answer to WM_NCHITTEST has to be read as a signed number.
#define HTTRANSPARENT (-1)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
#define HTSYSMENU 3
#define HTGROWBOX 4
#define HTMENU 5
#define HTHSCROLL 6
#define HTVSCROLL 7
#define HTMINBUTTON 8
#define HTMAXBUTTON 9
// From HTLEFT to HTBOTTOMRIGHT each value is the matching WMSZ_ value plus 9: HTLEFT 10 is
// WMSZ_LEFT 1, and HTBOTTOMRIGHT 17 is WMSZ_BOTTOMRIGHT 8. Changing the order of either list would
// break a conversion by subtraction.
#define HTLEFT 10
#define HTRIGHT 11
#define HTTOP 12
#define HTTOPLEFT 13
#define HTTOPRIGHT 14
#define HTBOTTOM 15
#define HTBOTTOMLEFT 16
#define HTBOTTOMRIGHT 17
#define HTBORDER 18
#define HTOBJECT 19
#define HTCLOSE 20
#define HTHELP 21

// WM_SYSCOMMAND
#define SC_SIZE 0xF000
// All of these end in a zero digit because the platform keeps the low four bits of wParam for
// itself. Compare wParam & 0xFFF0: 0xF012, for example, masks to SC_MOVE, while a direct
// comparison would miss it.
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_NEXTWINDOW 0xF040
#define SC_PREVWINDOW 0xF050
#define SC_CLOSE 0xF060
#define SC_VSCROLL 0xF070
#define SC_HSCROLL 0xF080
#define SC_MOUSEMENU 0xF090
#define SC_KEYMENU 0xF100
#define SC_ARRANGE 0xF110
#define SC_RESTORE 0xF120
#define SC_TASKLIST 0xF130
#define SC_SCREENSAVE 0xF140
#define SC_HOTKEY 0xF150
#define SC_DEFAULT 0xF160
#define SC_MONITORPOWER 0xF170
#define SC_CONTEXTHELP 0xF180

// Key-state word of mouse messages
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010
#define MK_XBUTTON1 0x0020
#define MK_XBUTTON2 0x0040
// One notch of an ordinary wheel. Finer devices send parts of it, so keep the remainder between
// messages: three turns of 40 add up to one step, where dividing each by 120 would give none. The
// sign tells the direction.
#define WHEEL_DELTA 120

// ---- window styles ----
#define WS_OVERLAPPED 0x00000000L
// With a 64-bit long this constant is positive, while a LONG that holds the same bit is negative.
// Test the style with &, which works for both, and not with ==.
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
// WS_BORDER and WS_DLGFRAME together (0x00800000 | 0x00400000). A window with only a border has
// one of the two bits, so a test for a caption must be (style & WS_CAPTION) == WS_CAPTION.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
// Shares its bit with WS_MINIMIZEBOX, as WS_TABSTOP does with WS_MAXIMIZEBOX. The bit is read as
// group or tab stop on a control and as a caption button on a top-level window, so look at the
// kind of window first.
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_OVERLAPPEDWINDOW (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)
#define WS_CHILDWINDOW WS_CHILD
#define WS_TILED WS_OVERLAPPED
#define WS_ICONIC WS_MINIMIZE
#define WS_SIZEBOX WS_THICKFRAME
#define WS_TILEDWINDOW WS_OVERLAPPEDWINDOW

// Extended styles are a word of their own (GWL_EXSTYLE) and must not be mixed with the WS_ bits.
// WS_EX_LEFT, WS_EX_LTRREADING and WS_EX_RIGHTSCROLLBAR are 0: they name the default, and only the
// absence of the opposite bit shows them.
#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_ACCEPTFILES 0x00000010L
#define WS_EX_TRANSPARENT 0x00000020L
#define WS_EX_MDICHILD 0x00000040L
#define WS_EX_TOOLWINDOW 0x00000080L
#define WS_EX_WINDOWEDGE 0x00000100L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_CONTEXTHELP 0x00000400L
#define WS_EX_RIGHT 0x00001000L
#define WS_EX_LEFT 0x00000000L
#define WS_EX_RTLREADING 0x00002000L
#define WS_EX_LTRREADING 0x00000000L
#define WS_EX_LEFTSCROLLBAR 0x00004000L
#define WS_EX_RIGHTSCROLLBAR 0x00000000L
#define WS_EX_CONTROLPARENT 0x00010000L
#define WS_EX_STATICEDGE 0x00020000L
#define WS_EX_APPWINDOW 0x00040000L
#define WS_EX_LAYERED 0x00080000L
#define WS_EX_NOINHERITLAYOUT 0x00100000L
#define WS_EX_LAYOUTRTL 0x00400000L
#define WS_EX_COMPOSITED 0x02000000L
#define WS_EX_NOACTIVATE 0x08000000L
#define WS_EX_OVERLAPPEDWINDOW (WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE)
#define WS_EX_PALETTEWINDOW (WS_EX_WINDOWEDGE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST)

// ---- class styles ----
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
// Without this style a window gets the second press of a double click as another button-down
// message and never sees the double-click form. With it, the second press arrives only as the
// double click, so code counting presses has to handle both.
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_CLASSDC 0x0040
#define CS_PARENTDC 0x0080
#define CS_NOCLOSE 0x0200
#define CS_SAVEBITS 0x0800
#define CS_GLOBALCLASS 0x4000

// The most negative int, -2147483648, which no real coordinate takes. A test for it has to come
// before any arithmetic on the position or size.
#define CW_USEDEFAULT (static_cast<int>(0x80000000))

// GetWindowLong / SetWindowLong
#define GWL_WNDPROC (-4)
// Negative indexes name values the window system keeps for a window; indexes from 0 up are byte
// offsets into the cbWndExtra bytes of its class. That is why the dialog offsets below start at 0.
#define GWL_HINSTANCE (-6)
#define GWL_HWNDPARENT (-8)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
// Room for one value of the program's own, often a pointer to the object behind the window. A
// pointer needs the LongPtr functions, as the Long ones keep only 32 bits.
#define GWL_USERDATA (-21)
#define GWL_ID (-12)
#define GWLP_WNDPROC GWL_WNDPROC
#define GWLP_HINSTANCE GWL_HINSTANCE
#define GWLP_USERDATA GWL_USERDATA
#define GWLP_ID GWL_ID
#define DWLP_MSGRESULT 0
// The dialog values lie 8 bytes apart, room for one 64-bit pointer each: 0 to 7 the message
// result, 8 to 15 the procedure, and from 16 on what the program keeps.
#define DWLP_DLGPROC 8
#define DWLP_USER 16
#define DWL_MSGRESULT DWLP_MSGRESULT

// GetClassLong
#define GCL_HBRBACKGROUND (-10)
#define GCL_HCURSOR (-12)
#define GCL_HICON (-14)
#define GCL_STYLE (-26)
#define GCL_WNDPROC (-24)
#define GCL_HICONSM (-34)

// ShowWindow
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
// SW_NORMAL and SW_SHOWNORMAL are one value, as are SW_MAXIMIZE and SW_SHOWMAXIMIZED. The
// SW_PARENT and SW_OTHER names above reuse 1 to 4 as reasons in WM_SHOWWINDOW and are no commands:
// SW_PARENTOPENING is 3, which ShowWindow would take as maximize.
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10

// SetWindowPos
#define SWP_NOSIZE 0x0001
// The SWP_NO flags switch parts of the call off, so flags of 0 apply the position, the size and
// the order all at once. To change only the order, pass SWP_NOMOVE | SWP_NOSIZE, or the window
// goes to the x, y, cx and cy given.
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOCOPYBITS 0x0100
#define SWP_NOOWNERZORDER 0x0200
#define SWP_NOSENDCHANGING 0x0400
#define SWP_NOCLIENTSIZE 0x0800
#define SWP_NOCLIENTMOVE 0x1000
#define SWP_DEFERERASE 0x2000
#define SWP_ASYNCWINDOWPOS 0x4000
#define HWND_TOP (reinterpret_cast<HWND>(0))
// These are markers for the insertAfter argument and no windows, so pass them to nothing else.
// HWND_TOP and HWND_DESKTOP are both null, and only the function they are passed to tells which is
// meant.
#define HWND_BOTTOM (reinterpret_cast<HWND>(1))
#define HWND_TOPMOST (reinterpret_cast<HWND>(-1))
#define HWND_NOTOPMOST (reinterpret_cast<HWND>(-2))
#define HWND_DESKTOP (static_cast<HWND>(nullptr))

// GetWindow
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5
#define GA_PARENT 1
// GA_ROOT climbs the chain of parents to the top-level window; GA_ROOTOWNER goes on from there
// through the owners. For a control in an owned dialog the first gives the dialog, the second the
// window that owns it.
#define GA_ROOT 2
#define GA_ROOTOWNER 3

// RedrawWindow
#define RDW_INVALIDATE 0x0001
// Several flags come in opposing pairs, such as RDW_INVALIDATE with RDW_VALIDATE and RDW_ERASE
// with RDW_NOERASE. Marking an area only makes a WM_PAINT due; RDW_UPDATENOW is what has it
// painted before the call returns.
#define RDW_INTERNALPAINT 0x0002
#define RDW_ERASE 0x0004
#define RDW_VALIDATE 0x0008
#define RDW_NOINTERNALPAINT 0x0010
#define RDW_NOERASE 0x0020
#define RDW_NOCHILDREN 0x0040
#define RDW_ALLCHILDREN 0x0080
#define RDW_UPDATENOW 0x0100
#define RDW_ERASENOW 0x0200
#define RDW_FRAME 0x0400
#define RDW_NOFRAME 0x0800

// PeekMessage
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

// Virtual keys
#define VK_LBUTTON 0x01
// Letters and digits have no names in this list: their key codes are the character codes of 'A' to
// 'Z' and '0' to '9'. A key code is not the character typed, which arrives in WM_CHAR. The mouse
// buttons are not consecutive, as VK_CANCEL sits between the right and the middle one.
#define VK_RBUTTON 0x02
#define VK_CANCEL 0x03
#define VK_MBUTTON 0x04
#define VK_XBUTTON1 0x05
#define VK_XBUTTON2 0x06
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_CLEAR 0x0C
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_KANA 0x15
#define VK_JUNJA 0x17
#define VK_FINAL 0x18
#define VK_KANJI 0x19
#define VK_ESCAPE 0x1B
#define VK_CONVERT 0x1C
#define VK_NONCONVERT 0x1D
#define VK_ACCEPT 0x1E
#define VK_MODECHANGE 0x1F
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_SELECT 0x29
#define VK_PRINT 0x2A
#define VK_EXECUTE 0x2B
#define VK_SNAPSHOT 0x2C
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_HELP 0x2F
#define VK_LWIN 0x5B
#define VK_RWIN 0x5C
#define VK_APPS 0x5D
#define VK_SLEEP 0x5F
// The numpad digits are consecutive, so digit n is VK_NUMPAD0 + n: 7 is 0x67. They are separate
// codes from the digits of the main keyboard, and a shortcut meant for both has to test both.
#define VK_NUMPAD0 0x60
#define VK_NUMPAD1 0x61
#define VK_NUMPAD2 0x62
#define VK_NUMPAD3 0x63
#define VK_NUMPAD4 0x64
#define VK_NUMPAD5 0x65
#define VK_NUMPAD6 0x66
#define VK_NUMPAD7 0x67
#define VK_NUMPAD8 0x68
#define VK_NUMPAD9 0x69
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SEPARATOR 0x6C
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
// Function key n is VK_F1 + (n - 1): F12 is 0x70 + 11, or 0x7B. The run has no gap up to VK_F24.
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
#define VK_F13 0x7C
#define VK_F14 0x7D
#define VK_F15 0x7E
#define VK_F16 0x7F
#define VK_F17 0x80
#define VK_F18 0x81
#define VK_F19 0x82
#define VK_F20 0x83
#define VK_F21 0x84
#define VK_F22 0x85
#define VK_F23 0x86
#define VK_F24 0x87
#define VK_NUMLOCK 0x90
#define VK_SCROLL 0x91
// Codes for one side of the keyboard, meant for asking about a key's state. Key messages carry
// VK_SHIFT, VK_CONTROL or VK_MENU whichever side was pressed, so a handler waiting for VK_LSHIFT
// in wParam waits in vain.
#define VK_LSHIFT 0xA0
#define VK_RSHIFT 0xA1
#define VK_LCONTROL 0xA2
#define VK_RCONTROL 0xA3
#define VK_LMENU 0xA4
#define VK_RMENU 0xA5
#define VK_BROWSER_BACK 0xA6
#define VK_BROWSER_FORWARD 0xA7
#define VK_BROWSER_REFRESH 0xA8
#define VK_BROWSER_STOP 0xA9
#define VK_BROWSER_SEARCH 0xAA
#define VK_BROWSER_FAVORITES 0xAB
#define VK_BROWSER_HOME 0xAC
#define VK_VOLUME_MUTE 0xAD
#define VK_VOLUME_DOWN 0xAE
#define VK_VOLUME_UP 0xAF
#define VK_MEDIA_NEXT_TRACK 0xB0
#define VK_MEDIA_PREV_TRACK 0xB1
#define VK_MEDIA_STOP 0xB2
#define VK_MEDIA_PLAY_PAUSE 0xB3
#define VK_LAUNCH_MAIL 0xB4
#define VK_LAUNCH_MEDIA_SELECT 0xB5
#define VK_LAUNCH_APP1 0xB6
#define VK_LAUNCH_APP2 0xB7
// What the numbered OEM keys type depends on the keyboard layout. Use them for the place of a key,
// and take text from WM_CHAR.
#define VK_OEM_1 0xBA
#define VK_OEM_PLUS 0xBB
#define VK_OEM_COMMA 0xBC
#define VK_OEM_MINUS 0xBD
#define VK_OEM_PERIOD 0xBE
#define VK_OEM_2 0xBF
#define VK_OEM_3 0xC0
#define VK_OEM_4 0xDB
#define VK_OEM_5 0xDC
#define VK_OEM_6 0xDD
#define VK_OEM_7 0xDE
#define VK_OEM_8 0xDF
#define VK_OEM_102 0xE2
#define VK_PROCESSKEY 0xE5
#define VK_PACKET 0xE7
#define VK_ATTN 0xF6
#define VK_CRSEL 0xF7
#define VK_EXSEL 0xF8
#define VK_EREOF 0xF9
#define VK_PLAY 0xFA
#define VK_ZOOM 0xFB
#define VK_NONAME 0xFC
#define VK_PA1 0xFD
#define VK_OEM_CLEAR 0xFE

// System metrics
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CYVTHUMB 9
#define SM_CXHTHUMB 10
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYMENU 15
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_CYVSCROLL 20
#define SM_CXHSCROLL 21
#define SM_CXMIN 28
#define SM_CYMIN 29
#define SM_CXSIZE 30
#define SM_CYSIZE 31
#define SM_CXFRAME 32
#define SM_CYFRAME 33
#define SM_CXMINTRACK 34
#define SM_CYMINTRACK 35
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
#define SM_CXICONSPACING 38
#define SM_CYICONSPACING 39
#define SM_CXEDGE 45
#define SM_CYEDGE 46
#define SM_CXSMICON 49
#define SM_CYSMICON 50
#define SM_CXMENUCHECK 71
#define SM_CYMENUCHECK 72
// How far the pointer may move with the button down before a press counts as a drag. Without this
// margin a slight tremble during a click would start one.
#define SM_CXDRAG 68
#define SM_CYDRAG 69
#define SM_CXFIXEDFRAME SM_CXDLGFRAME
#define SM_CYFIXEDFRAME SM_CYDLGFRAME
#define SM_CXSIZEFRAME SM_CXFRAME
#define SM_CYSIZEFRAME SM_CYFRAME

// System parameters
#define SPI_GETICONTITLELOGFONT 0x001F
#define SPI_GETWORKAREA 0x0030

// System colours
#define COLOR_SCROLLBAR 0
// Index 0 is a real colour, so where a class takes a colour in place of a background brush the
// platform wants the index plus 1; otherwise COLOR_SCROLLBAR would look like no brush. The names
// run to 28 with none for 25, so a table indexed by them needs 29 places.
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_3DDKSHADOW 21
#define COLOR_3DLIGHT 22
#define COLOR_INFOTEXT 23
#define COLOR_INFOBK 24
#define COLOR_HOTLIGHT 26
#define COLOR_GRADIENTACTIVECAPTION 27
#define COLOR_GRADIENTINACTIVECAPTION 28
#define COLOR_DESKTOP COLOR_BACKGROUND
// The COLOR_3D names are further names for the button colours and not colours of their own:
// changing one changes both, and a switch can't list the two as separate cases.
#define COLOR_3DFACE COLOR_BTNFACE
#define COLOR_3DSHADOW COLOR_BTNSHADOW
#define COLOR_3DHIGHLIGHT COLOR_BTNHIGHLIGHT
#define COLOR_3DHILIGHT COLOR_BTNHIGHLIGHT
#define COLOR_BTNHILIGHT COLOR_BTNHIGHLIGHT

// Standard cursors and icons
#define IDC_ARROW MAKEINTRESOURCE(32512)
// Cursors and icons are numbered apart, and the numbers overlap: IDC_ARROW and IDI_APPLICATION are
// both 32512. Only the function that loads the name decides which of the two comes back.
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
#define IDC_HAND MAKEINTRESOURCE(32649)
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)
#define IDI_ERROR IDI_HAND
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_INFORMATION IDI_ASTERISK

// Goes with RegisterClassExA. Compared with WNDCLASSA it adds cbSize, which is filled in already,
// and hIconSm. Clearing the struct with memset would wipe cbSize as well; a plain declaration or
// {} leaves it right.
struct WNDCLASSEXA {
    UINT cbSize = sizeof(WNDCLASSEXA);
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    // Bytes reserved for each window of the class, reached by the indexes from 0 up of
    // GetWindowLongPtr. Two pointers need 16 bytes where a pointer has 8; a class used for dialogs
    // needs DLGWINDOWEXTRA before its own.
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    LPCSTR lpszMenuName = nullptr;
    LPCSTR lpszClassName = nullptr;
    HICON hIconSm = nullptr;
};

struct WNDCLASSA {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    LPCSTR lpszMenuName = nullptr;
    LPCSTR lpszClassName = nullptr;
};
using WNDCLASSEX = WNDCLASSEXA;
using WNDCLASS = WNDCLASSA;

// What WM_NCCREATE and WM_CREATE point to in lParam. The fields run in nearly the reverse order of
// CreateWindowExA's arguments, with cy before cx and y before x, so filling it by position is easy
// to get wrong.
struct CREATESTRUCTA {
    // The `param` given to CreateWindowExA. It is the usual way to hand a window its object, since
    // the first messages arrive before CreateWindowExA has returned the handle.
    LPVOID lpCreateParams = nullptr;
    HINSTANCE hInstance = nullptr;
    HMENU hMenu = nullptr;
    HWND hwndParent = nullptr;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    LONG style = 0;
    LPCSTR lpszName = nullptr;
    LPCSTR lpszClass = nullptr;
    DWORD dwExStyle = 0;
};
using CREATESTRUCT = CREATESTRUCTA;
using LPCREATESTRUCT = CREATESTRUCTA*;

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    // Milliseconds in 32 bits, starting again from 0 after about 49.7 days. Compare two times by
    // unsigned subtraction: 0x00000010 - 0xFFFFFFF0 is 32 ms, where a plain less-than would put
    // them in the wrong order.
    DWORD time = 0;
    POINT pt;
};
using LPMSG = MSG*;

// In WM_WINDOWPOSCHANGING a handler may still alter these fields and so the outcome; in
// WM_WINDOWPOSCHANGED they only report it. Look at `flags` first: x and y count only without
// SWP_NOMOVE, and cx and cy only without SWP_NOSIZE.
struct WINDOWPOS {
    HWND hwnd = nullptr;
    HWND hwndInsertAfter = nullptr;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
};

// In WM_NCCALCSIZE rgrc[0] comes in as the window's new rectangle and goes back as its client
// area, so a handler makes room for a frame by shrinking it in place. Leaving it untouched gives a
// window that is all client area.
struct NCCALCSIZE_PARAMS {
    RECT rgrc[3];
    WINDOWPOS* lppos = nullptr;
};

// The limits come filled with defaults in WM_GETMINMAXINFO, and a handler overwrites just those it
// cares about. The sizes are of the whole window, so a smallest client area has to be enlarged by
// the frame first.
struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

struct STYLESTRUCT {
    DWORD styleOld = 0;
    DWORD styleNew = 0;
};

// Filled by BeginPaint and handed back to EndPaint unchanged. hdc is good only between the two
// calls, and rcPaint bounds the part that needs drawing, in client coordinates. fErase set means
// that the background is still to be erased by the painter.
struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = FALSE;
    RECT rcPaint;
    BOOL fRestore = FALSE;
    BOOL fIncUpdate = FALSE;
    BYTE rgbReserved[32] = {};
};

// Heads the larger structs of the controls that send WM_NOTIFY: read `hwndFrom` and `code` through
// it, and only then cast lParam to the struct that code calls for. `code` is unsigned, so a
// negative constant must be compared as a UINT.
struct NMHDR {
    HWND hwndFrom = nullptr;
    UINT_PTR idFrom = 0;
    UINT code = 0;
};

// ---- classes and windows ----
ATOM RegisterClassExA(const WNDCLASSEXA* wc);
ATOM RegisterClassA(const WNDCLASSA* wc);
BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance);
BOOL GetClassInfoExA(HINSTANCE instance, LPCSTR className, WNDCLASSEXA* wc);
int GetClassNameA(HWND hwnd, LPSTR buffer, int maxCount);
ULONG_PTR GetClassLongPtrA(HWND hwnd, int index);
// Changes the class and so what its other windows use too, not just the one passed. To alter a
// single window, use SetWindowLongPtrA.
ULONG_PTR SetClassLongPtrA(HWND hwnd, int index, LONG_PTR value);

// `menuOrId` has two meanings: for a WS_CHILD window it is the control's identifier cast to HMENU,
// the number GetDlgItem later looks for, and for other windows the menu bar. The window procedure
// already runs during this call, before the caller has the handle.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param);
inline HWND CreateWindowA(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height,
                          HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param)
{
    return CreateWindowExA(0, className, windowName, style, x, y, width, height, parent, menuOrId, instance, param);
}
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
BOOL IsChild(HWND parent, HWND hwnd);
// For a top-level window the answer may be its owner and not a parent. Where only a true parent
// will do, use GetAncestor with GA_PARENT.
HWND GetParent(HWND hwnd);
HWND SetParent(HWND hwnd, HWND newParent);
HWND GetAncestor(HWND hwnd, UINT flags);
HWND GetWindow(HWND hwnd, UINT cmd);
HWND GetTopWindow(HWND hwnd);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND hwnd);
HWND GetDesktopWindow();

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index);
LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value);
// Keeps only the low 32 bits: a stored 0x123456789A comes back as 0x3456789A. That is enough for
// styles and identifiers but ruins a pointer.
inline LONG GetWindowLongA(HWND hwnd, int index) { return static_cast<LONG>(GetWindowLongPtrA(hwnd, index)); }
// The 32-bit value is widened with its sign and passed on as a full LONG_PTR, so -1 is stored as
// all ones in 64 bits. The old value in the result is cut to 32 bits, so a previous procedure or
// pointer can't be restored from it.
inline LONG SetWindowLongA(HWND hwnd, int index, LONG value)
{
    return static_cast<LONG>(SetWindowLongPtrA(hwnd, index, value));
}

BOOL SetWindowTextA(HWND hwnd, LPCSTR text);
// `maxCount` includes the terminating zero, so a buffer for the whole text needs
// GetWindowTextLengthA plus 1. With a smaller one the text is cut.
int GetWindowTextA(HWND hwnd, LPSTR buffer, int maxCount);
int GetWindowTextLengthA(HWND hwnd);
BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text);
UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int maxCount);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// 0 is the answer both for a field holding 0 and for one that is no number; only `translated`
// tells them apart.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);

// Answers whether the window was visible before, not whether the call succeeded: FALSE is the
// normal result of showing a hidden window.
BOOL ShowWindow(HWND hwnd, int cmdShow);
BOOL IsWindowVisible(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL BringWindowToTop(HWND hwnd);
BOOL GetClientRect(HWND hwnd, LPRECT rect);
BOOL GetWindowRect(HWND hwnd, LPRECT rect);
BOOL ClientToScreen(HWND hwnd, LPPOINT point);
BOOL ScreenToClient(HWND hwnd, LPPOINT point);
// A RECT can be passed as two points with a count of 2, since its four LONGs lie in the order of
// two POINTs. A null window stands for the screen.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);
// Takes the client rectangle wanted and turns it into the window rectangle that holds it. Starting
// from {0, 0, 800, 600}, left and top go negative by the frame, so the size to create is right -
// left by bottom - top and not right by bottom.
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);
HWND WindowFromPoint(POINT point);
HWND ChildWindowFromPoint(HWND parent, POINT point);

// Window properties, by name.
BOOL SetPropA(HWND hwnd, LPCSTR name, void* data);
void* GetPropA(HWND hwnd, LPCSTR name);
// Hands back the pointer that was stored. The property list knows nothing of what a void* points
// to, so whoever allocated the data must also free it, at the latest in WM_NCDESTROY.
void* RemovePropA(HWND hwnd, LPCSTR name);

// ---- messages ----
LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Returns before the message is handled, unlike SendMessageA, so lParam must not point to a local
// variable: it would be gone when the message is read. A heap object passed this way has to be
// freed by the receiver, or by the sender if posting fails.
BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Answers 0 for WM_QUIT, and the platform has -1 for an error although the type is BOOL. A loop
// should therefore go on while the result is greater than 0.
BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax);
// The answer says only that there was a message, so WM_QUIT also gives TRUE and a loop has to look
// for it by hand. With PM_NOREMOVE the message stays queued and the next call finds it again.
BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL WaitMessage();
// Turns key-down messages into posted WM_CHAR messages and leaves the original as it was, so
// DispatchMessageA must still follow. Accelerators and IsDialogMessageA come before it: a key that
// one of them used must not type a character as well.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
// For a procedure that replaces another: SetWindowLongPtrA with GWLP_WNDPROC returns the former
// one, and messages not handled are passed to it through here. Sending them back with SendMessageA
// would enter the new procedure again without end.
LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL InSendMessage();
DWORD GetMessageTime();
DWORD GetMessagePos();
DWORD GetTickCount();
LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam);

// ---- timers ----
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
// For a timer set without a window, `id` must be the number SetTimer returned, since the one
// passed to it is not used then.
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// Events for those who follow what happens to the windows (assistive technologies). A hook is
// called as the event happens, from within the call that caused it.
using WINEVENTPROC = void(CALLBACK*)(HWINEVENTHOOK hook, DWORD event, HWND hwnd, LONG idObject, LONG idChild,
                                     DWORD idEventThread, DWORD eventTimeMs);
// This number lies far below the EVENT_OBJECT_ ones from 0x8000 up, and a hook takes a single
// range from eventMin to eventMax. To follow both groups, set two hooks, or take the wide range
// and filter by event.
#define EVENT_SYSTEM_FOREGROUND 0x0003  // hwnd: the window now active (null: none of this program's)
#define EVENT_OBJECT_CREATE 0x8000
#define EVENT_OBJECT_DESTROY 0x8001
#define EVENT_OBJECT_FOCUS 0x8005
#define EVENT_OBJECT_LOCATIONCHANGE 0x800B  // with OBJID_CARET: the caret moved
#define EVENT_OBJECT_VALUECHANGE 0x800E
#define WINEVENT_OUTOFCONTEXT 0x0000
#define WINEVENT_SKIPOWNTHREAD 0x0001
#define WINEVENT_SKIPOWNPROCESS 0x0002
#define WINEVENT_INCONTEXT 0x0004
#define OBJID_WINDOW 0
// Negative numbers, so `idObject` has to stay a signed LONG: held in an unsigned 64-bit value,
// OBJID_CLIENT would be 0x00000000FFFFFFFC or all ones above, depending on how it was widened.
#define OBJID_CLIENT (-4)
#define OBJID_CARET (-8)
#define CHILDID_SELF 0
// Since `proc` runs inside the call that caused the event, a window call made from it can raise
// another event before the first has returned. Such a procedure has to cope with being entered
// again.
HWINEVENTHOOK SetWinEventHook(DWORD eventMin, DWORD eventMax, HMODULE module, WINEVENTPROC proc, DWORD idProcess,
                              DWORD idThread, DWORD flags);
BOOL UnhookWinEvent(HWINEVENTHOOK hook);
void NotifyWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild);

// ---- painting ----
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
// Pairs with each BeginPaint, even when nothing was drawn. It is BeginPaint that marks the area as
// painted: a WM_PAINT handler that skips both without calling DefWindowProc gets the message over
// and over.
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
HDC GetDC(HWND hwnd);
HDC GetWindowDC(HWND hwnd);
// The counterpart of GetDC and GetWindowDC. A context from BeginPaint goes to EndPaint instead.
int ReleaseDC(HWND hwnd, HDC dc);
// Only adds to the area waiting to be painted, and a null `rect` means the whole client area.
// Several calls before the next WM_PAINT are joined into one painting; UpdateWindow has it done at
// once.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL UpdateWindow(HWND hwnd);
BOOL RedrawWindow(HWND hwnd, const RECT* update, HRGN region, UINT flags);
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
HWND WindowFromDC(HDC dc);

// ---- input ----
HWND SetCapture(HWND hwnd);
// The window that loses the capture gets WM_CAPTURECHANGED, also when another window takes it.
// Ending a drag in that message rather than only on button-up keeps it from being left half done.
BOOL ReleaseCapture();
HWND GetCapture();
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
HWND GetForegroundWindow();
BOOL SetForegroundWindow(HWND hwnd);
// The key is down when the result is negative, and bit 0 is the toggle of keys such as VK_CAPITAL,
// so testing for nonzero mixes the two. The state is that at the message being handled;
// GetAsyncKeyState asks about this moment.
SHORT GetKeyState(int virtualKey);
SHORT GetAsyncKeyState(int virtualKey);
BOOL GetCursorPos(LPPOINT point);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
UINT GetDoubleClickTime();

// ---- system ----
int GetSystemMetrics(int index);
// SPI_GETWORKAREA: the screen less the desktop's panels, as a RECT in `param`.
// SPI_GETICONTITLELOGFONT: the LOGFONTA, whose size `uiParam` gives, of the font icon titles,
// and the list and tree views by default, are drawn in. No other action is known.
BOOL SystemParametersInfoA(UINT action, UINT uiParam, void* param, UINT winIni);
DWORD GetSysColor(int index);
// The brush belongs to the system, so the caller doesn't delete it.
HBRUSH GetSysColorBrush(int index);
// Formats into `buffer` as printf does, at most 1024 characters with the terminating zero.
int wsprintfA(LPSTR buffer, LPCSTR format, ...) __attribute__((format(printf, 2, 3)));
int wvsprintfA(LPSTR buffer, LPCSTR format, __builtin_va_list args);
// The program's own module for a null name; there is no other module.
HINSTANCE GetModuleHandleA(LPCSTR name);
int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int maxCount);

// ---- rectangles ----
BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(LPRECT rect);
BOOL CopyRect(LPRECT dest, const RECT* src);
BOOL IsRectEmpty(const RECT* rect);
// Left and top are inside, right and bottom are not: {0, 0, 10, 10} holds (9, 9) but not (10, 10).
// Rectangles that share an edge therefore never both claim a point.
BOOL PtInRect(const RECT* rect, POINT point);
BOOL OffsetRect(LPRECT rect, int dx, int dy);
// Moves each side outwards, so the width grows by twice dx: {10, 10, 20, 20} with 2 and 2 becomes
// {8, 8, 22, 22}. Negative amounts shrink it.
BOOL InflateRect(LPRECT rect, int dx, int dy);
BOOL IntersectRect(LPRECT dest, const RECT* a, const RECT* b);
BOOL UnionRect(LPRECT dest, const RECT* a, const RECT* b);
// The result must itself be a rectangle, so `a` is cut only where `b` covers its full width or
// height: {0, 0, 10, 10} less {5, 0, 10, 10} is {0, 0, 5, 10}, while taking away just a corner
// leaves `a` whole.
BOOL SubtractRect(LPRECT dest, const RECT* a, const RECT* b);
BOOL EqualRect(const RECT* a, const RECT* b);

// The platform's plain names for the text ("A") forms.
#define RegisterClassEx RegisterClassExA
// These are macros and replace the word wherever it stands, including a method or variable of the
// same name. A class with its own GetMessage, say, is renamed in files that include this header
// and not in the others, which shows up only when linking.
#define RegisterClass RegisterClassA
#define UnregisterClass UnregisterClassA
#define GetClassInfoEx GetClassInfoExA
#define GetClassName GetClassNameA
#define GetClassLongPtr GetClassLongPtrA
#define SetClassLongPtr SetClassLongPtrA
#define CreateWindowEx CreateWindowExA
#define CreateWindow CreateWindowA
#define GetWindowLong GetWindowLongA
#define SetWindowLong SetWindowLongA
#define GetWindowLongPtr GetWindowLongPtrA
#define SetWindowLongPtr SetWindowLongPtrA
#define SetWindowText SetWindowTextA
#define GetWindowText GetWindowTextA
#define GetWindowTextLength GetWindowTextLengthA
#define SetDlgItemText SetDlgItemTextA
#define GetDlgItemText GetDlgItemTextA
#define SetProp SetPropA
#define GetProp GetPropA
#define RemoveProp RemovePropA
#define SendMessage SendMessageA
#define PostMessage PostMessageA
#define GetMessage GetMessageA
#define PeekMessage PeekMessageA
#define DispatchMessage DispatchMessageA
#define CallWindowProc CallWindowProcA
#define DefWindowProc DefWindowProcA
#define SendDlgItemMessage SendDlgItemMessageA
#define LoadCursor LoadCursorA
#define GetModuleHandle GetModuleHandleA
#define SystemParametersInfo SystemParametersInfoA
#define LoadString LoadStringA
#define wsprintf wsprintfA
#define wvsprintf wvsprintfA

// ---- static and button controls ----
// Static styles
#define SS_LEFT 0x00000000L
// The low five bits hold one kind and are not flags: SS_ICON is 3, the same bits as SS_CENTER with
// SS_RIGHT. Compare (style & SS_TYPEMASK) with the kind wanted. The separate flags start above, at
// 0x0040.
#define SS_CENTER 0x00000001L
#define SS_RIGHT 0x00000002L
#define SS_ICON 0x00000003L
#define SS_BLACKRECT 0x00000004L
#define SS_GRAYRECT 0x00000005L
#define SS_WHITERECT 0x00000006L
#define SS_BLACKFRAME 0x00000007L
#define SS_GRAYFRAME 0x00000008L
#define SS_WHITEFRAME 0x00000009L
#define SS_USERITEM 0x0000000AL
#define SS_SIMPLE 0x0000000BL
#define SS_LEFTNOWORDWRAP 0x0000000CL
#define SS_OWNERDRAW 0x0000000DL
#define SS_BITMAP 0x0000000EL
#define SS_ENHMETAFILE 0x0000000FL
#define SS_ETCHEDHORZ 0x00000010L
#define SS_ETCHEDVERT 0x00000011L
#define SS_ETCHEDFRAME 0x00000012L
#define SS_TYPEMASK 0x0000001FL
#define SS_REALSIZECONTROL 0x00000040L
#define SS_NOPREFIX 0x00000080L
#define SS_NOTIFY 0x00000100L
#define SS_CENTERIMAGE 0x00000200L
#define SS_RIGHTJUST 0x00000400L
#define SS_REALSIZEIMAGE 0x00000800L
#define SS_SUNKEN 0x00001000L
#define SS_EDITCONTROL 0x00002000L
#define SS_ENDELLIPSIS 0x00004000L
// The two ellipsis bits form one field as well: SS_WORDELLIPSIS is SS_ENDELLIPSIS and
// SS_PATHELLIPSIS together, so mask with SS_ELLIPSISMASK and compare.
#define SS_PATHELLIPSIS 0x00008000L
#define SS_WORDELLIPSIS 0x0000C000L
#define SS_ELLIPSISMASK 0x0000C000L

// Static messages and notifications
#define STM_SETICON 0x0170
#define STM_GETICON 0x0171
#define STM_SETIMAGE 0x0172
#define STM_GETIMAGE 0x0173
#define STN_CLICKED 0
#define STN_DBLCLK 1
#define STN_ENABLE 2
#define STN_DISABLE 3

// The kinds of image of STM_SETIMAGE and BM_SETIMAGE
#define IMAGE_BITMAP 0
#define IMAGE_ICON 1
#define IMAGE_CURSOR 2
#define IMAGE_ENHMETAFILE 3

// Button styles
#define BS_PUSHBUTTON 0x00000000L
// As with the static kinds, the low four bits are one number: BS_AUTOCHECKBOX 3 contains the bit
// of BS_DEFPUSHBUTTON 1. Mask with BS_TYPEMASK first, or a check box passes for a default button.
#define BS_DEFPUSHBUTTON 0x00000001L
#define BS_CHECKBOX 0x00000002L
#define BS_AUTOCHECKBOX 0x00000003L
#define BS_RADIOBUTTON 0x00000004L
#define BS_3STATE 0x00000005L
#define BS_AUTO3STATE 0x00000006L
#define BS_GROUPBOX 0x00000007L
#define BS_USERBUTTON 0x00000008L
#define BS_AUTORADIOBUTTON 0x00000009L
#define BS_PUSHBOX 0x0000000AL
#define BS_OWNERDRAW 0x0000000BL
#define BS_TYPEMASK 0x0000000FL
#define BS_LEFTTEXT 0x00000020L
#define BS_RIGHTBUTTON BS_LEFTTEXT
#define BS_TEXT 0x00000000L
#define BS_ICON 0x00000040L
#define BS_BITMAP 0x00000080L
#define BS_LEFT 0x00000100L
#define BS_RIGHT 0x00000200L
// Both BS_LEFT and BS_RIGHT, as BS_VCENTER is both BS_TOP and BS_BOTTOM. With neither bit set the
// kind of button decides, so "not stated" and "centred" are different things.
#define BS_CENTER 0x00000300L
#define BS_TOP 0x00000400L
#define BS_BOTTOM 0x00000800L
#define BS_VCENTER 0x00000C00L
#define BS_PUSHLIKE 0x00001000L
#define BS_MULTILINE 0x00002000L
#define BS_NOTIFY 0x00004000L
#define BS_FLAT 0x00008000L

// Button messages, states and notifications
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_GETSTATE 0x00F2
#define BM_SETSTATE 0x00F3
#define BM_SETSTYLE 0x00F4
#define BM_CLICK 0x00F5
#define BM_GETIMAGE 0x00F6
#define BM_SETIMAGE 0x00F7
#define BM_SETDONTCLICK 0x00F8
// The check state takes the low two bits as a number from 0 to 2, and BST_PUSHED and BST_FOCUS are
// flags beside it. BM_GETSTATE may answer 0x0009 for a checked button with the focus, so mask with
// 3 before comparing.
#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
#define BST_INDETERMINATE 0x0002
#define BST_PUSHED 0x0004
#define BST_FOCUS 0x0008
#define BN_CLICKED 0
#define BN_PAINT 1
#define BN_HILITE 2
#define BN_UNHILITE 3
#define BN_DISABLE 4
#define BN_DOUBLECLICKED 5
#define BN_DBLCLK BN_DOUBLECLICKED
#define BN_SETFOCUS 6
#define BN_KILLFOCUS 7

// WM_GETDLGCODE answers, shared by every control and the dialog manager
#ifndef DLGC_WANTARROWS
#define DLGC_WANTARROWS 0x0001
// The guard tests DLGC_WANTARROWS alone and stands for the whole block: a header that defines that
// name earlier has to define all the others too.
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000
#endif

// Owner-drawn controls (WM_DRAWITEM)
#define ODT_MENU 1
#define ODT_LISTBOX 2
#define ODT_COMBOBOX 3
#define ODT_BUTTON 4
#define ODT_STATIC 5
#define ODA_DRAWENTIRE 0x0001
#define ODA_SELECT 0x0002
#define ODA_FOCUS 0x0004
// Actions and states use the same small bits for different things: 0x0004 is ODA_FOCUS in
// itemAction but ODS_DISABLED in itemState. Draw from itemState; itemAction says only what made
// the drawing necessary.
#define ODS_SELECTED 0x0001
#define ODS_GRAYED 0x0002
#define ODS_DISABLED 0x0004
#define ODS_CHECKED 0x0008
#define ODS_FOCUS 0x0010
#define ODS_DEFAULT 0x0020

// lParam of WM_DRAWITEM points to it. hDC is lent for the message, so fonts and brushes selected
// into it have to be put back before returning. An empty list can ask for its focus to be drawn
// with itemID -1, which is 0xFFFFFFFF in this unsigned field.
struct DRAWITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemAction = 0;
    UINT itemState = 0;
    HWND hwndItem = nullptr;
    HDC hDC = nullptr;
    RECT rcItem;
    ULONG_PTR itemData = 0;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks `check` and clears every other button whose identifier lies in [first, last].
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);

// ---- scroll bars ----
#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2
#define SB_BOTH 3

// WM_HSCROLL / WM_VSCROLL codes
#define SB_LINEUP 0
// The horizontal codes repeat the numbers of the vertical ones, so one routine can serve
// WM_HSCROLL and WM_VSCROLL. They also overlap with the bar names above: 1 is SB_VERT in a bar
// argument and SB_LINEDOWN in a message.
#define SB_LINELEFT 0
#define SB_LINEDOWN 1
#define SB_LINERIGHT 1
#define SB_PAGEUP 2
#define SB_PAGELEFT 2
#define SB_PAGEDOWN 3
#define SB_PAGERIGHT 3
#define SB_THUMBPOSITION 4
// The message carries the thumb position in 16 bits: 70000 would arrive as 4464. For longer ranges
// ask GetScrollInfo with SIF_TRACKPOS while the thumb is dragged.
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_LEFT 6
#define SB_BOTTOM 7
#define SB_RIGHT 7
#define SB_ENDSCROLL 8

#define SBS_HORZ 0x0000
#define SBS_VERT 0x0001
#define SBS_TOPALIGN 0x0002
#define SBS_LEFTALIGN 0x0002
#define SBS_BOTTOMALIGN 0x0004
#define SBS_RIGHTALIGN 0x0004
#define SBS_SIZEBOXTOPLEFTALIGN 0x0002
#define SBS_SIZEBOXBOTTOMRIGHTALIGN 0x0004
#define SBS_SIZEBOX 0x0008
#define SBS_SIZEGRIP 0x0010

#define SIF_RANGE 0x0001
#define SIF_PAGE 0x0002
#define SIF_POS 0x0004
#define SIF_DISABLENOSCROLL 0x0008
#define SIF_TRACKPOS 0x0010
// Comes to 0x0017 and leaves out SIF_DISABLENOSCROLL, which is no field to copy but a request to
// grey the bar instead of hiding it when there is nothing to scroll.
#define SIF_ALL (SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS)

#define ESB_ENABLE_BOTH 0x0000
// Bits name the arrows to switch off, so ESB_ENABLE_BOTH is 0 and ESB_DISABLE_BOTH is the two bits
// together.
#define ESB_DISABLE_LEFT 0x0001
#define ESB_DISABLE_RIGHT 0x0002
#define ESB_DISABLE_UP 0x0001
#define ESB_DISABLE_DOWN 0x0002
#define ESB_DISABLE_LTUP ESB_DISABLE_LEFT
#define ESB_DISABLE_RTDN ESB_DISABLE_RIGHT
#define ESB_DISABLE_BOTH 0x0003

#define SBM_SETPOS 0x00E0
#define SBM_GETPOS 0x00E1
#define SBM_SETRANGE 0x00E2
#define SBM_GETRANGE 0x00E3
#define SBM_ENABLE_ARROWS 0x00E4
#define SBM_SETRANGEREDRAW 0x00E6
#define SBM_SETSCROLLINFO 0x00E9
#define SBM_GETSCROLLINFO 0x00EA
#define SBM_GETSCROLLBARINFO 0x00EB

struct SCROLLINFO {
    UINT cbSize = sizeof(SCROLLINFO);
    // Says which of the other fields count, in both directions: a field whose SIF_ bit is missing
    // is neither read by SetScrollInfo nor filled by GetScrollInfo.
    UINT fMask = 0;
    int nMin = 0;
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
};
using LPSCROLLINFO = SCROLLINFO*;
using LPCSCROLLINFO = const SCROLLINFO*;

// `bar` is SB_HORZ or SB_VERT for a window's own scroll bars, SB_CTL for a SCROLLBAR control.
int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw);
BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info);
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw);
BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos);
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show);
BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows);

// ---- list boxes ----
#define LBS_NOTIFY 0x0001
#define LBS_SORT 0x0002
#define LBS_NOREDRAW 0x0004
#define LBS_MULTIPLESEL 0x0008
#define LBS_OWNERDRAWFIXED 0x0010
#define LBS_OWNERDRAWVARIABLE 0x0020
#define LBS_HASSTRINGS 0x0040
#define LBS_USETABSTOPS 0x0080
#define LBS_NOINTEGRALHEIGHT 0x0100
#define LBS_MULTICOLUMN 0x0200
#define LBS_WANTKEYBOARDINPUT 0x0400
#define LBS_EXTENDEDSEL 0x0800
#define LBS_DISABLENOSCROLL 0x1000
#define LBS_NODATA 0x2000
#define LBS_NOSEL 0x4000
#define LBS_COMBOBOX 0x8000
// Mixes list box bits with general window styles and comes to 0x00A00003, so it belongs in the
// style argument as it stands. Because it sorts, an item's index has to be taken from the answer
// to LB_ADDSTRING.
#define LBS_STANDARD (LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER)

// Arrives in the high word of WM_COMMAND as 0xFFFE. HIWORD gives 65534, which never equals -2
// until it is cast to short; the same goes for CBN_ERRSPACE.
#define LBN_ERRSPACE (-2)
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2
#define LBN_SELCANCEL 3
#define LBN_SETFOCUS 4
#define LBN_KILLFOCUS 5

#define LB_ADDSTRING 0x0180
// Puts the item at the index given even in a list with LBS_SORT, which can leave it out of order;
// LB_ADDSTRING is the one that looks for the sorted place.
#define LB_INSERTSTRING 0x0181
#define LB_DELETESTRING 0x0182
#define LB_SELITEMRANGEEX 0x0183
#define LB_RESETCONTENT 0x0184
// For lists with multiple selection, while LB_SETCURSEL and LB_GETCURSEL are for single selection.
// Code shared between both kinds has to look at the style first.
#define LB_SETSEL 0x0185
#define LB_SETCURSEL 0x0186
#define LB_GETSEL 0x0187
#define LB_GETCURSEL 0x0188
// Takes no buffer size, so ask LB_GETTEXTLEN first and allow one more for the terminating zero.
#define LB_GETTEXT 0x0189
#define LB_GETTEXTLEN 0x018A
#define LB_GETCOUNT 0x018B
#define LB_SELECTSTRING 0x018C
#define LB_DIR 0x018D
#define LB_GETTOPINDEX 0x018E
#define LB_FINDSTRING 0x018F
#define LB_GETSELCOUNT 0x0190
#define LB_GETSELITEMS 0x0191
#define LB_SETTABSTOPS 0x0192
#define LB_GETHORIZONTALEXTENT 0x0193
#define LB_SETHORIZONTALEXTENT 0x0194
#define LB_SETCOLUMNWIDTH 0x0195
#define LB_ADDFILE 0x0196
#define LB_SETTOPINDEX 0x0197
#define LB_GETITEMRECT 0x0198
#define LB_GETITEMDATA 0x0199
#define LB_SETITEMDATA 0x019A
#define LB_SELITEMRANGE 0x019B
#define LB_SETANCHORINDEX 0x019C
#define LB_GETANCHORINDEX 0x019D
#define LB_SETCARETINDEX 0x019E
#define LB_GETCARETINDEX 0x019F
#define LB_SETITEMHEIGHT 0x01A0
#define LB_GETITEMHEIGHT 0x01A1
#define LB_FINDSTRINGEXACT 0x01A2
#define LB_SETLOCALE 0x01A5
#define LB_GETLOCALE 0x01A6
#define LB_SETCOUNT 0x01A7
#define LB_INITSTORAGE 0x01A8
#define LB_ITEMFROMPOINT 0x01A9

#define LB_OKAY 0
// Index 0 is a valid answer and errors are negative, so compare with LB_ERR instead of testing for
// zero.
#define LB_ERR (-1)
#define LB_ERRSPACE (-2)

// Sent to the parent of a list box with LBS_WANTKEYBOARDINPUT: MAKEWPARAM(key or character,
// caret index), the list box. The answer is -2 (handled), -1 (go on as usual) or an index to go to.
#define WM_VKEYTOITEM 0x002E
#define WM_CHARTOITEM 0x002F

// ---- combo boxes ----
// The "ComboBox" class. Every style behaves as CBS_DROPDOWNLIST: a face showing the chosen
// item over a drop-down list; CBS_SORT sorts the items, which are always strings.
#define CBS_SIMPLE 0x0001L
#define CBS_DROPDOWN 0x0002L
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_OWNERDRAWFIXED 0x0010L
#define CBS_OWNERDRAWVARIABLE 0x0020L
#define CBS_AUTOHSCROLL 0x0040L
#define CBS_OEMCONVERT 0x0080L
#define CBS_SORT 0x0100L
#define CBS_HASSTRINGS 0x0200L
#define CBS_NOINTEGRALHEIGHT 0x0400L
#define CBS_DISABLENOSCROLL 0x0800L
#define CBS_UPPERCASE 0x2000L
#define CBS_LOWERCASE 0x4000L

#define CB_GETEDITSEL 0x0140
#define CB_LIMITTEXT 0x0141
#define CB_SETEDITSEL 0x0142
// The combo box numbers don't follow the list box ones at a fixed distance: LB_ADDSTRING is 0x3D
// higher than CB_ADDSTRING, but LB_DELETESTRING is 0x3E higher than CB_DELETESTRING. Passing a
// message on to a list needs a translation by name.
#define CB_ADDSTRING 0x0143
#define CB_DELETESTRING 0x0144
#define CB_DIR 0x0145
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
// Like LB_GETTEXT it can't know how large the buffer is; CB_GETLBTEXTLEN plus 1 is the room
// needed.
#define CB_GETLBTEXT 0x0148
#define CB_GETLBTEXTLEN 0x0149
#define CB_INSERTSTRING 0x014A
#define CB_RESETCONTENT 0x014B
#define CB_FINDSTRING 0x014C
#define CB_SELECTSTRING 0x014D
#define CB_SETCURSEL 0x014E
#define CB_SHOWDROPDOWN 0x014F
#define CB_GETITEMDATA 0x0150
#define CB_SETITEMDATA 0x0151
#define CB_GETDROPPEDCONTROLRECT 0x0152
#define CB_SETITEMHEIGHT 0x0153
#define CB_GETITEMHEIGHT 0x0154
#define CB_SETEXTENDEDUI 0x0155
#define CB_GETEXTENDEDUI 0x0156
#define CB_GETDROPPEDSTATE 0x0157
#define CB_FINDSTRINGEXACT 0x0158
#define CB_GETTOPINDEX 0x015B
#define CB_SETTOPINDEX 0x015C
#define CB_GETDROPPEDWIDTH 0x015F
#define CB_SETDROPPEDWIDTH 0x0160
#define CB_INITSTORAGE 0x0161
#define CB_GETCOMBOBOXINFO 0x0164

// CB_GETCOMBOBOXINFO: the face's parts in client coordinates and the windows it is made of.
#define STATE_SYSTEM_PRESSED 0x00000008
struct COMBOBOXINFO {
    DWORD cbSize = sizeof(COMBOBOXINFO);
    RECT rcItem{};
    RECT rcButton{};
    DWORD stateButton = 0;  // STATE_SYSTEM_PRESSED while the button is held
    HWND hwndCombo = nullptr;
    HWND hwndItem = nullptr;  // the edit field; the combo box itself when it has none
    HWND hwndList = nullptr;  // the drop-down list
};
using PCOMBOBOXINFO = COMBOBOXINFO*;

#define CB_OKAY 0
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)

// Combo box notifications (WM_COMMAND)
#define CBN_ERRSPACE (-1)
// 1 and 2 mean the same as for a list box, but the numbers part after that: 3 is LBN_SELCANCEL
// there and CBN_SETFOCUS here, and 4 is LBN_SETFOCUS there and CBN_KILLFOCUS here. Find out which
// control sent the code before reading it.
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_EDITUPDATE 6
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
#define CBN_SELENDCANCEL 10

// ---- edit controls ----
// Edit styles
#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_PASSWORD 0x0020L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL 0x0100L
#define ES_OEMCONVERT 0x0400L
#define ES_READONLY 0x0800L
// Keeps Enter in a multi-line field of a dialog as a new line; without it the key goes to the
// default button.
#define ES_WANTRETURN 0x1000L
#define ES_NUMBER 0x2000L

// Edit messages; positions are in characters, text lengths (WM_GETTEXTLENGTH) in bytes
#define EM_GETSEL 0x00B0
// 0 and -1 select the whole text. Don't use WM_GETTEXTLENGTH as the end: it counts bytes, and goes
// past the last position as soon as a character takes more than one.
#define EM_SETSEL 0x00B1
#define EM_GETRECT 0x00B2
#define EM_SETRECT 0x00B3
#define EM_SETRECTNP 0x00B4
#define EM_SCROLL 0x00B5
#define EM_LINESCROLL 0x00B6
#define EM_SCROLLCARET 0x00B7
#define EM_GETMODIFY 0x00B8
#define EM_SETMODIFY 0x00B9
#define EM_GETLINECOUNT 0x00BA
#define EM_LINEINDEX 0x00BB
#define EM_SETHANDLE 0x00BC
#define EM_GETHANDLE 0x00BD
#define EM_GETTHUMB 0x00BE
#define EM_LINELENGTH 0x00C1
#define EM_REPLACESEL 0x00C2
// The first WORD of the buffer must hold its size when the message is sent, and the line comes
// back without a terminating zero; the answer is its length.
#define EM_GETLINE 0x00C4
#define EM_LIMITTEXT 0x00C5
#define EM_SETLIMITTEXT EM_LIMITTEXT
#define EM_CANUNDO 0x00C6
#define EM_UNDO 0x00C7
#define EM_FMTLINES 0x00C8
#define EM_LINEFROMCHAR 0x00C9
#define EM_SETTABSTOPS 0x00CB
#define EM_SETPASSWORDCHAR 0x00CC
#define EM_EMPTYUNDOBUFFER 0x00CD
#define EM_GETFIRSTVISIBLELINE 0x00CE
#define EM_SETREADONLY 0x00CF
#define EM_SETWORDBREAKPROC 0x00D0
#define EM_GETWORDBREAKPROC 0x00D1
#define EM_GETPASSWORDCHAR 0x00D2
#define EM_SETMARGINS 0x00D3
#define EM_GETMARGINS 0x00D4
#define EM_GETLIMITTEXT 0x00D5
#define EM_POSFROMCHAR 0x00D6
#define EM_CHARFROMPOS 0x00D7

// EM_SETMARGINS
#define EC_LEFTMARGIN 0x0001
#define EC_RIGHTMARGIN 0x0002
#define EC_USEFONTINFO 0xFFFF

// Edit notifications (WM_COMMAND)
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
// Comes after the display has changed, EN_UPDATE before it. Setting the field's text from its
// handler can raise the notification again, so such a handler needs a guard.
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_ERRSPACE 0x0500
#define EN_MAXTEXT 0x0501
#define EN_HSCROLL 0x0601
#define EN_VSCROLL 0x0602

// The time the caret stays shown, and then hidden, as it blinks.
UINT GetCaretBlinkTime();

// ---- dialogs and message boxes ----
// A dialog procedure answers TRUE for a message it handled and FALSE to leave it to the
// default processing; the result of a message that has one goes in DWLP_MSGRESULT.
using DLGPROC = INT_PTR(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);

// Unlike the platform's binary DLGTEMPLATE, a template given in memory is the resource
// model's typed template (res/model.h), whether it came from a script or was built in code.
namespace res {
// A declaration is enough, since only pointers to the template pass through this header; code that
// builds or reads one includes the model's header. The global names below keep the platform's
// spelling.
struct DialogTemplate;
}
using LPCDLGTEMPLATEA = const res::DialogTemplate*;
using LPCDLGTEMPLATE = LPCDLGTEMPLATEA;

#define WC_DIALOG "#32770"
// A class of the program's own for dialogs must have at least this in cbWndExtra, or the DWLP_
// offsets reach past its bytes. The last of them, 16, plus 8 for a pointer ends at 24, within the
// 32.
#define DLGWINDOWEXTRA 32

// Dialog styles
#define DS_ABSALIGN 0x0001L
#define DS_SYSMODAL 0x0002L
#define DS_3DLOOK 0x0004L
#define DS_FIXEDSYS 0x0008L
#define DS_NOFAILCREATE 0x0010L
#define DS_LOCALEDIT 0x0020L
#define DS_SETFONT 0x0040L
#define DS_MODALFRAME 0x0080L
#define DS_NOIDLEMSG 0x0100L
#define DS_SETFOREGROUND 0x0200L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L
#define DS_CENTERMOUSE 0x1000L
#define DS_CONTEXTHELP 0x2000L
// Two bits, 0x0048. DS_SETFONT alone is common, so test for both bits together and not for either.
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)

// Dialog messages
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DM_REPOSITION (WM_USER + 2)
// Stands in the high word of the answer to DM_GETDEFID, with the identifier in the low word. An
// answer of 0 therefore means that there is no default button.
#define DC_HASDEFID 0x534B

// WM_ENTERIDLE's wParam: what kind of modal loop went idle.
#define MSGF_DIALOGBOX 0
#define MSGF_MESSAGEBOX 1
#define MSGF_MENU 2

// Command identifiers of the standard buttons, and the answers of MessageBox.
#define IDOK 1
// Also what Escape and the close button of a dialog send as WM_COMMAND, even when no button has
// this identifier, so every dialog procedure should expect it.
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDCLOSE 8
#define IDHELP 9

// MessageBox types
#define MB_OK 0x00000000L
// Each group of bits is a number chosen from a list, and one of each group is joined with |:
// MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 is 0x0124. Within a group they don't combine: hand
// 0x10 with question 0x20 gives 0x30, the exclamation mark.
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONHAND 0x00000010L
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONASTERISK 0x00000040L
#define MB_ICONMASK 0x000000F0L
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_DEFMASK 0x00000F00L
#define MB_APPLMODAL 0x00000000L
#define MB_SYSTEMMODAL 0x00001000L
#define MB_TASKMODAL 0x00002000L
#define MB_MODEMASK 0x00003000L
#define MB_SETFOREGROUND 0x00010000L
#define MB_TOPMOST 0x00040000L

// Runs its own message loop and returns only when the procedure calls EndDialog, whose `result` is
// the answer. -1 reports failure, so a dialog should not use it as a result.
INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param);
INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND owner, DLGPROC proc,
                                LPARAM param);
// Returns at once with a dialog that relies on the caller's message loop, which has to offer it
// each message through IsDialogMessageA for Tab, Enter and Escape to work. It is closed with
// DestroyWindow, not EndDialog.
HWND CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param);
HWND CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND owner, DLGPROC proc,
                                LPARAM param);
// Leaves out `param`, so WM_INITDIALOG arrives with an lParam of 0 and the procedure must not take
// it for a pointer.
inline INT_PTR DialogBoxA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc)
{
    return DialogBoxParamA(instance, templateName, owner, proc, 0);
}
inline INT_PTR DialogBoxIndirectA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND owner, DLGPROC proc)
{
    return DialogBoxIndirectParamA(instance, dialogTemplate, owner, proc, 0);
}
inline HWND CreateDialogA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc)
{
    return CreateDialogParamA(instance, templateName, owner, proc, 0);
}
inline HWND CreateDialogIndirectA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND owner, DLGPROC proc)
{
    return CreateDialogIndirectParamA(instance, dialogTemplate, owner, proc, 0);
}
// Only marks the dialog as finished: the procedure that called it goes on to its end first, and
// the dialog is destroyed after that.
BOOL EndDialog(HWND dialog, INT_PTR result);
// The window procedure of the dialog class, which itself calls the DLGPROC. Calling it from a
// DLGPROC would come straight back; return FALSE there instead.
LRESULT DefDlgProcA(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
// The system font's dialog base units: MAKELONG(horizontal, vertical).
LONG GetDialogBaseUnits();
// Converts a rectangle from the dialog units of `dialog`'s font to pixels.
BOOL MapDialogRect(HWND dialog, LPRECT rect);

// TRUE means that the message has already been dealt with, so the loop must skip TranslateMessage
// and DispatchMessageA for it, or it is handled twice.
BOOL IsDialogMessageA(HWND dialog, LPMSG msg);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

#define DialogBoxParam DialogBoxParamA
#define DialogBoxIndirectParam DialogBoxIndirectParamA
#define CreateDialogParam CreateDialogParamA
#define CreateDialogIndirectParam CreateDialogIndirectParamA
#define DialogBox DialogBoxA
#define DialogBoxIndirect DialogBoxIndirectA
#define CreateDialog CreateDialogA
#define CreateDialogIndirect CreateDialogIndirectA
#define DefDlgProc DefDlgProcA
#define IsDialogMessage IsDialogMessageA
#define MessageBox MessageBoxA

// ---- menus and accelerators ----
// Unlike the platform's binary MENUTEMPLATE, a template given in memory is the resource
// model's typed template (res/model.h), whether it came from a script or was built in code.
namespace res {
struct MenuTemplate;
}
using LPCMENUTEMPLATEA = const res::MenuTemplate*;

// Menu item flags (AppendMenu, InsertMenu, ModifyMenu, GetMenuState, ...)
#define MF_BYCOMMAND 0x0000
// Several names are 0 (MF_BYCOMMAND, MF_STRING, MF_ENABLED, MF_UNCHECKED, MF_UNHILITE) and can't
// be found with &; test for the opposite bit. MF_BYPOSITION changes what the item argument means,
// and forgetting it makes a position be taken for a command identifier.
#define MF_BYPOSITION 0x0400
#define MF_STRING 0x0000
#define MF_BITMAP 0x0004
#define MF_OWNERDRAW 0x0100
#define MF_SEPARATOR 0x0800
#define MF_ENABLED 0x0000
#define MF_GRAYED 0x0001
#define MF_DISABLED 0x0002
#define MF_UNCHECKED 0x0000
#define MF_CHECKED 0x0008
#define MF_POPUP 0x0010
#define MF_MENUBARBREAK 0x0020
#define MF_MENUBREAK 0x0040
#define MF_UNHILITE 0x0000
#define MF_HILITE 0x0080
#define MF_DEFAULT 0x1000
#define MF_SYSMENU 0x2000
#define MF_HELP 0x4000
#define MF_RIGHTJUSTIFY 0x4000
#define MF_MOUSESELECT 0x8000

// MENUITEMINFO types and states
#define MFT_STRING MF_STRING
#define MFT_BITMAP MF_BITMAP
#define MFT_MENUBARBREAK MF_MENUBARBREAK
#define MFT_MENUBREAK MF_MENUBREAK
#define MFT_OWNERDRAW MF_OWNERDRAW
#define MFT_RADIOCHECK 0x0200
#define MFT_SEPARATOR MF_SEPARATOR
// The same bit as MF_SYSMENU, so a value's meaning depends on whether it came from fType or from
// the MF_ flags.
#define MFT_RIGHTORDER 0x2000
#define MFT_RIGHTJUSTIFY MF_RIGHTJUSTIFY
// Both MF_GRAYED and MF_DISABLED, so writing it sets the two bits while the MF_ functions can set
// just one. Test it with & against nonzero to catch either.
#define MFS_GRAYED 0x0003
#define MFS_DISABLED MFS_GRAYED
#define MFS_CHECKED MF_CHECKED
#define MFS_HILITE MF_HILITE
#define MFS_ENABLED MF_ENABLED
#define MFS_UNCHECKED MF_UNCHECKED
#define MFS_UNHILITE MF_UNHILITE
#define MFS_DEFAULT MF_DEFAULT

// MENUITEMINFO.fMask
#define MIIM_STATE 0x0001
#define MIIM_ID 0x0002
#define MIIM_SUBMENU 0x0004
#define MIIM_CHECKMARKS 0x0008
// The older way to ask for kind and content at once. MIIM_FTYPE, MIIM_STRING and MIIM_BITMAP ask
// for them separately, and the two ways are not to be mixed in one mask.
#define MIIM_TYPE 0x0010
#define MIIM_DATA 0x0020
#define MIIM_STRING 0x0040
#define MIIM_BITMAP 0x0080
#define MIIM_FTYPE 0x0100

// TrackPopupMenu
#define TPM_LEFTBUTTON 0x0000
#define TPM_RIGHTBUTTON 0x0002
#define TPM_LEFTALIGN 0x0000
#define TPM_CENTERALIGN 0x0004
#define TPM_RIGHTALIGN 0x0008
#define TPM_TOPALIGN 0x0000
#define TPM_VCENTERALIGN 0x0010
#define TPM_BOTTOMALIGN 0x0020
#define TPM_NONOTIFY 0x0080
#define TPM_RETURNCMD 0x0100

// WM_MENUCHAR answers, in the high word
#define MNC_IGNORE 0
// The item goes in the low word: to choose the item at position 2, answer MAKELRESULT(2,
// MNC_SELECT), or 0x00030002.
#define MNC_CLOSE 1
#define MNC_EXECUTE 2
#define MNC_SELECT 3

struct MENUITEMINFOA {
    UINT cbSize = sizeof(MENUITEMINFOA);
    UINT fMask = 0;
    UINT fType = 0;
    UINT fState = 0;
    UINT wID = 0;
    HMENU hSubMenu = nullptr;
    HBITMAP hbmpChecked = nullptr;
    HBITMAP hbmpUnchecked = nullptr;
    ULONG_PTR dwItemData = 0;
    LPSTR dwTypeData = nullptr;
    // Holds the buffer's size on the way in and the text's length on the way out, so set it anew
    // before each reading. With dwTypeData null only the length is given; allocate one more than
    // that and ask again.
    UINT cch = 0;
    HBITMAP hbmpItem = nullptr;
};
using LPMENUITEMINFOA = MENUITEMINFOA*;
using LPCMENUITEMINFOA = const MENUITEMINFOA*;
using MENUITEMINFO = MENUITEMINFOA;

struct TPMPARAMS {
    UINT cbSize = sizeof(TPMPARAMS);
    RECT rcExclude;
};
using LPTPMPARAMS = TPMPARAMS*;

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and every pop-up it holds.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
HMENU LoadMenuA(HINSTANCE instance, LPCSTR name);
HMENU LoadMenuIndirectA(LPCMENUTEMPLATEA menuTemplate);
// With MF_POPUP in `flags`, `idNewItem` is the pop-up's HMENU cast to UINT_PTR and not a command.
// The pop-up then belongs to this menu and goes with it when it is destroyed.
BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCSTR newItem);
BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCSTR newItem);
BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCSTR newItem);
// DeleteMenu destroys the pop-up the item opens; RemoveMenu leaves it to the caller.
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
// Both answer the item's previous state, or -1 when there is no such item.
BOOL EnableMenuItem(HMENU menu, UINT idEnableItem, UINT enable);
// The answer is unsigned, so a missing item shows as 0xFFFFFFFF and a test for less than zero
// never succeeds.
DWORD CheckMenuItem(HMENU menu, UINT idCheckItem, UINT check);
BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags);
int GetMenuItemCount(HMENU menu);
// An item that opens a pop-up has no command and gives -1, seen as 0xFFFFFFFF in this unsigned
// result.
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuStringA(HMENU menu, UINT item, LPSTR buffer, int maxCount, UINT flags);
UINT GetMenuState(HMENU menu, UINT id, UINT flags);
BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFOA info);
BOOL SetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOA info);
BOOL InsertMenuItemA(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOA info);

HMENU GetMenu(HWND hwnd);
// Gives a top-level window its menu bar (or takes it away, with null); the client area changes.
BOOL SetMenu(HWND hwnd, HMENU menu);
// Needed after changing the items of a bar already on a window, since altering the menu doesn't by
// itself redraw the frame.
BOOL DrawMenuBar(HWND hwnd);
// The screen rectangle of an item of a window's menu bar, or of a pop-up menu on screen.
BOOL GetMenuItemRect(HWND hwnd, HMENU menu, UINT item, LPRECT rect);

// Runs the menu loop until an item is chosen or the menu is dismissed. With TPM_RETURNCMD
// the chosen command is the answer (0 for none); without, it is posted to `owner` as WM_COMMAND.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* reserved2);
// The result is a BOOL that may carry a command number, so don't compare it with TRUE when
// TPM_RETURNCMD is given. x, y and the rectangle in `params`, which the menu should not cover, are
// in screen coordinates.
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS params);
// Dismisses the menu that is open, if any.
BOOL EndMenu();

// Accelerator tables
#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

struct ACCEL {
    // The F flags above joined together. With FVIRTKEY, `key` is a virtual key code, otherwise a
    // character: Ctrl+S is FVIRTKEY | FCONTROL, or 0x09, with 'S' as the key.
    BYTE fVirt = 0;
    WORD key = 0;
    WORD cmd = 0;
};
using LPACCEL = ACCEL*;

HACCEL CreateAcceleratorTableA(LPACCEL entries, int count);
BOOL DestroyAcceleratorTable(HACCEL accel);
// Copies up to `count` entries and answers how many it copied; with no buffer, answers how many there are.
int CopyAcceleratorTableA(HACCEL accel, LPACCEL entries, int count);
HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR name);
// Turns a key message that matches an entry into WM_COMMAND (MAKEWPARAM(cmd, 1)) sent to `hwnd`.
int TranslateAcceleratorA(HWND hwnd, HACCEL accel, LPMSG msg);

#define LoadMenu LoadMenuA
#define LoadMenuIndirect LoadMenuIndirectA
#define AppendMenu AppendMenuA
#define InsertMenu InsertMenuA
#define ModifyMenu ModifyMenuA
#define GetMenuString GetMenuStringA
#define GetMenuItemInfo GetMenuItemInfoA
#define SetMenuItemInfo SetMenuItemInfoA
#define InsertMenuItem InsertMenuItemA
#define CreateAcceleratorTable CreateAcceleratorTableA
#define CopyAcceleratorTable CopyAcceleratorTableA
#define LoadAccelerators LoadAcceleratorsA
#define TranslateAccelerator TranslateAcceleratorA

// The clipboard. It is opened by one window at a time (or by no window, for reading); the
// window that empties it becomes its owner and alone may put data on it, and the previous
// owner is sent WM_DESTROYCLIPBOARD. Data goes in and comes out as global memory: the clipboard
// owns a handle given to SetClipboardData, and one from GetClipboardData stays valid until the
// clipboard is closed. The text formats are the desktop's clipboard text: CF_TEXT is UTF-8 in
// this system and CF_UNICODETEXT a string of WCHAR; either is available when the other is.
#define CF_TEXT 1
// A WCHAR is a char32_t, 4 bytes, so five characters with their terminating zero need 24 bytes.
// Code written for 2-byte units would allocate half of that.
#define CF_UNICODETEXT 13

// The order for writing is open with a window, empty, set, close. Opening without emptying leaves
// the former owner in place, so setting data is refused; without CloseClipboard no one else can
// open it.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
// Null when the clipboard is not open and owned by the window that opened it, for a format
// other than the text formats, or for no data (this system renders no data on demand).
HANDLE SetClipboardData(UINT format, HANDLE data);
// The caller neither frees nor keeps the handle: copy the text out before CloseClipboard.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();
