// Decoded message parameters: packed values, named codes, structures behind lParam, quoted
// text, and the promise that whatever comes in, one printable line comes out.
#include "user/trace/msgnames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "commctrl.h"
#include "winuser.h"

namespace {

// One message and the line expected for it. The two class names come last and have defaults, so
// rows that don't depend on a class can leave them out.
struct ParamCase {
    std::string_view label;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    // A view, although some rows build this text from temporary strings. Those temporaries live
    // until the end of the full expression, which includes the ExpectParams call. Storing such
    // rows in a named vector first would leave the views dangling.
    std::string_view expected;
    std::string_view className = "";
    std::string_view senderClass = "";
};

// Each row is compared as a whole line, so field order and spacing count too. A failure prints the
// label and the loop goes on.
void ExpectParams(const std::vector<ParamCase>& cases)
{
    for (const ParamCase& c : cases) {
        EXPECT_EQ(trace::DescribeParams(c.msg, c.wParam, c.lParam, c.className, c.senderClass), c.expected)
            << c.label;
    }
}

// Also accepts string literals, which decay to const char*. The address is passed on as it is, so
// whatever it points at must live through the call.
template <typename T>
LPARAM Ptr(const T* p)
{
    return reinterpret_cast<LPARAM>(p);
}

// Makes a handle that belongs to nothing. It suits fields that are only printed; passing it to a
// call that uses the handle would be meaningless.
template <typename H>
H FakeHandle(std::uintptr_t value)
{
    return reinterpret_cast<H>(value);
}

// Packs a keystroke's lParam: repeat count in bits 0-15, scan code in bits 16-23, flags above.
// Arguments aren't masked, so a scan code over 0xFF would spill into the flags. The left arrow
// release below gives 0xC14B0001. Going through DWORD keeps bit 31 from being sign-extended into
// the upper half of the 64-bit LPARAM.
LPARAM KeyData(unsigned repeat, unsigned scan, DWORD flags)
{
    return static_cast<LPARAM>(static_cast<DWORD>(repeat | (scan << 16) | flags));
}

// Set for keys such as the arrows that sit apart from the numeric keypad and share its scan codes.
constexpr DWORD kExtended = 1u << 24;
constexpr DWORD kAltDown = 1u << 29;
// The key's state before this message: set on a repeat and on a release.
constexpr DWORD kWasDown = 1u << 30;
constexpr DWORD kGoingUp = 1u << 31;

// Packed halves must be read as signed 16-bit values. An x of -5 is stored as 0xFFFB and a wheel
// step of -120 as 0xFF88; read unsigned, they would print as 65531 and 65416. HTERROR is negative
// as well, so its name is found only after sign extension. Flag bits without a name stay in the
// line as a hexadecimal remainder, such as |0x100.
TEST(DescribeParams, MouseAndHitTestMessages)
{
    ExpectParams({
        {"button with shift", WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(10, 20),
         "x=10 y=20 keys=MK_LBUTTON|MK_SHIFT"},
        {"left of the window, no keys", WM_MOUSEMOVE, 0, MAKELPARAM(-5, 7), "x=-5 y=7 keys=0"},
        {"unknown key bits kept", WM_RBUTTONUP, MK_CONTROL | 0x100, MAKELPARAM(1, 2), "x=1 y=2 keys=MK_CONTROL|0x100"},
        {"wheel", WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, -WHEEL_DELTA), MAKELPARAM(300, 400),
         "delta=-120 keys=MK_CONTROL x=300 y=400"},
        {"non-client button", WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(5, 6), "hit=HTCAPTION x=5 y=6"},
        {"hit test", WM_NCHITTEST, 0, MAKELPARAM(100, -1), "x=100 y=-1"},
        {"set cursor", WM_SETCURSOR, 0x1234, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE),
         "hwnd=0x1234 hit=HTCLIENT mouse=WM_MOUSEMOVE"},
        {"set cursor over an error", WM_SETCURSOR, 0x1234, MAKELPARAM(HTERROR, WM_LBUTTONDOWN),
         "hwnd=0x1234 hit=HTERROR mouse=WM_LBUTTONDOWN"},
        {"mouse activate", WM_MOUSEACTIVATE, 0x88, MAKELPARAM(HTBOTTOMRIGHT, WM_RBUTTONDOWN),
         "top=0x88 hit=HTBOTTOMRIGHT mouse=WM_RBUTTONDOWN"},
    });
}

// Virtual keys for letters and digits equal their ASCII codes, so they print as quoted characters
// and the others by VK_ name or number. WM_CHAR shows the character as UTF-8 with its code point,
// so 0xE9 becomes the bytes C3 A9 and U+00E9. Control characters and a lone surrogate have no
// printable form and show only the code point.
TEST(DescribeParams, KeyAndCharacterMessages)
{
    ExpectParams({
        {"extended key released", WM_KEYUP, VK_LEFT, KeyData(1, 0x4b, kExtended | kWasDown | kGoingUp),
         "vk=VK_LEFT repeat=1 scan=0x4b flags=extended|previous-down|up"},
        {"letter", WM_KEYDOWN, 'A', KeyData(1, 0x1e, 0), "vk='A' repeat=1 scan=0x1e flags=0"},
        {"digit, repeating", WM_KEYDOWN, '7', KeyData(3, 0x08, kWasDown),
         "vk='7' repeat=3 scan=0x08 flags=previous-down"},
        {"function key with alt", WM_SYSKEYDOWN, VK_F4, KeyData(1, 0x3e, kAltDown),
         "vk=VK_F4 repeat=1 scan=0x3e flags=alt"},
        {"last function key", WM_KEYDOWN, 0x87, KeyData(1, 0, 0), "vk=VK_F24 repeat=1 scan=0x00 flags=0"},
        {"unassigned key", WM_KEYDOWN, 0x07, KeyData(1, 0, 0), "vk=0x7 repeat=1 scan=0x00 flags=0"},
        {"character", WM_CHAR, 'a', KeyData(1, 0x1e, 0), "char='a' (U+0061) repeat=1 scan=0x1e flags=0"},
        {"backspace", WM_CHAR, 0x08, KeyData(1, 0x0e, 0), "char=U+0008 repeat=1 scan=0x0e flags=0"},
        {"delete character", WM_CHAR, 0x7F, KeyData(1, 0, 0), "char=U+007F repeat=1 scan=0x00 flags=0"},
        {"accented", WM_CHAR, 0xE9, KeyData(1, 0, 0), "char='\xC3\xA9' (U+00E9) repeat=1 scan=0x00 flags=0"},
        {"beyond the BMP", WM_CHAR, 0x1F600, KeyData(1, 0, 0),
         "char='\xF0\x9F\x98\x80' (U+1F600) repeat=1 scan=0x00 flags=0"},
        {"quote", WM_CHAR, '\'', KeyData(1, 0, 0), "char='\\'' (U+0027) repeat=1 scan=0x00 flags=0"},
        {"lone surrogate", WM_CHAR, 0xD800, KeyData(1, 0, 0), "char=U+D800 repeat=1 scan=0x00 flags=0"},
        {"alt+letter", WM_SYSCHAR, 'f', KeyData(1, 0x21, kAltDown), "char='f' (U+0066) repeat=1 scan=0x21 flags=alt"},
    });
}

// The low word of wParam is the id and the high word the code. Code names come from the sender's
// class: code 5 with only the receiver known to be a Button stays a number. With no control in
// lParam the high word tells a menu (0) from an accelerator (1). LBN_ERRSPACE is negative and
// arrives as 0xFFFE, while the id is unsigned, so 57600 must not turn negative.
TEST(DescribeParams, CommandsNameTheSendersNotificationCodes)
{
    const LPARAM from = 0xab;
    ExpectParams({
        {"button", WM_COMMAND, MAKEWPARAM(1001, 0), from, "id=1001 code=BN_CLICKED from=0xab", "Dialog", "Button"},
        {"button focus", WM_COMMAND, MAKEWPARAM(1001, 6), from, "id=1001 code=BN_SETFOCUS from=0xab", "", "BUTTON"},
        {"edit", WM_COMMAND, MAKEWPARAM(7, 0x300), from, "id=7 code=EN_CHANGE from=0xab", "", "Edit"},
        {"edit full", WM_COMMAND, MAKEWPARAM(7, 0x501), from, "id=7 code=EN_MAXTEXT from=0xab", "", "edit"},
        {"list box", WM_COMMAND, MAKEWPARAM(8, 2), from, "id=8 code=LBN_DBLCLK from=0xab", "", "ListBox"},
        {"list box out of memory", WM_COMMAND, MAKEWPARAM(8, 0xFFFE), from, "id=8 code=LBN_ERRSPACE from=0xab", "",
         "ListBox"},
        {"receiver's class does not name it", WM_COMMAND, MAKEWPARAM(7, 5), from, "id=7 code=5 from=0xab", "Button"},
        {"unknown sender", WM_COMMAND, MAKEWPARAM(7, 0), from, "id=7 code=0 from=0xab", "", "MyControl"},
        {"menu", WM_COMMAND, MAKEWPARAM(57600, 0), 0, "id=57600 source=menu"},
        {"accelerator", WM_COMMAND, MAKEWPARAM(57600, 1), 0, "id=57600 source=accelerator"},
    });
}

// One code has different names: 5 is TB_THUMBTRACK from a trackbar and SB_THUMBTRACK from a scroll
// bar, and without a trackbar the message's direction picks between names such as SB_LINERIGHT and
// SB_LINEUP. Signedness differs as well: a trackbar position may be -10, but a scroll bar's 40000
// read as signed would print as -25536.
TEST(DescribeParams, ScrollCodesFollowTheDirectionOrTheTrackbar)
{
    const LPARAM from = 0xcd;
    ExpectParams({
        {"trackbar drag", WM_HSCROLL, MAKEWPARAM(5, 40), from, "code=TB_THUMBTRACK pos=40 from=0xcd", "Dialog",
         "msctls_trackbar32"},
        {"trackbar below zero", WM_VSCROLL, MAKEWPARAM(4, -10), from, "code=TB_THUMBPOSITION pos=-10 from=0xcd", "",
         "msctls_trackbar32"},
        {"trackbar done", WM_HSCROLL, MAKEWPARAM(8, 0), from, "code=TB_ENDTRACK pos=0 from=0xcd", "",
         "msctls_trackbar32"},
        {"window's horizontal bar", WM_HSCROLL, MAKEWPARAM(1, 0), 0, "code=SB_LINERIGHT pos=0 from=0x0"},
        {"window's vertical bar", WM_VSCROLL, MAKEWPARAM(0, 0), 0, "code=SB_LINEUP pos=0 from=0x0"},
        {"scroll bar past 32767", WM_VSCROLL, MAKEWPARAM(5, 40000), from, "code=SB_THUMBTRACK pos=40000 from=0xcd",
         "", "ScrollBar"},
        {"unknown code", WM_VSCROLL, MAKEWPARAM(42, 0), 0, "code=42 pos=0 from=0x0"},
    });
}

// Codes are written as raw negative numbers, which checks the notification macros against the
// platform's values. No sender class is given, so the structures past the header must be chosen
// from the code alone.
TEST(DescribeParams, NotificationsReadTheHeaderOnlyWhenThereIsOne)
{
    HWND from = FakeHandle<HWND>(0x77);
    // Only a bare header exists here. With no sender class to say more follows it, the decoder
    // must stop after the code.
    NMHDR dblclk{from, 101, static_cast<UINT>(-3)};
    // Apart from the header the fields keep their defaults, and they are all expected in the line,
    // zeros included.
    NMLISTVIEW itemChanged;
    itemChanged.hdr = {from, 102, static_cast<UINT>(-101)};
    NMLISTVIEW columnClick;
    columnClick.hdr = {from, 102, static_cast<UINT>(-108)};
    NMTREEVIEWA selChanged;
    selChanged.hdr = {from, 103, static_cast<UINT>(-402)};
    // The action is named from a different set than in a selection change. Zero is TVC_UNKNOWN
    // there but has no name here, so it prints as 0, and the old item is left out.
    NMTREEVIEWA expanding;
    expanding.hdr = {from, 103, static_cast<UINT>(-405)};
    NMUPDOWN deltaPos{{from, 104, static_cast<UINT>(-722)}, 5, -1};  // an up-down's step, with its fields
    // The code field is unsigned, but an unnamed one must print as -9999 and not as its large
    // unsigned equivalent.
    NMHDR unknown{from, 105, static_cast<UINT>(-9999)};
    ExpectParams({
        {"common", WM_NOTIFY, 101, Ptr(&dblclk), "id=101 code=NM_DBLCLK from=0x77"},
        {"list view", WM_NOTIFY, 102, Ptr(&itemChanged),
         "id=102 code=LVN_ITEMCHANGED from=0x77 item=-1 subitem=0 newState=0 oldState=0 changed=0 pt=0,0"},
        {"list view column", WM_NOTIFY, 102, Ptr(&columnClick),
         "id=102 code=LVN_COLUMNCLICK from=0x77 item=-1 subitem=0 newState=0 oldState=0 changed=0 pt=0,0"},
        {"tree view", WM_NOTIFY, 103, Ptr(&selChanged),
         "id=103 code=TVN_SELCHANGEDA from=0x77 action=TVC_UNKNOWN old=0x0 new=0x0 newState=0"},
        {"tree view expanding", WM_NOTIFY, 103, Ptr(&expanding),
         "id=103 code=TVN_ITEMEXPANDINGA from=0x77 action=0 new=0x0 newState=0"},
        {"up-down", WM_NOTIFY, 104, Ptr(&deltaPos), "id=104 code=UDN_DELTAPOS from=0x77 pos=5 delta=-1"},
        {"unknown code", WM_NOTIFY, 105, Ptr(&unknown), "id=105 code=-9999 from=0x77"},
        {"no header", WM_NOTIFY, 101, 0, "id=101 nmhdr=null"},
    });
}

// The system uses the low four bits of a WM_SYSCOMMAND command, so they are dropped before the
// name lookup: SC_MOVE | 2 still gives SC_MOVE. WM_PARENTNOTIFY changes layout with its event: a
// created child brings its handle and id, a click brings coordinates. A WM_MENUSELECT with flags
// 0xFFFF and no menu means closed. Messages with no fields of their own, or no name, show only
// parameters that aren't zero.
TEST(DescribeParams, WindowStateMessages)
{
    ExpectParams({
        {"timer", WM_TIMER, 1, 0, "id=1"},
        {"timer with a procedure", WM_TIMER, 2, 0x4000, "id=2 proc=0x4000"},
        {"size", WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(640, 480), "type=SIZE_MAXIMIZED cx=640 cy=480"},
        {"move", WM_MOVE, 0, MAKELPARAM(-10, 20), "x=-10 y=20"},
        {"get text", WM_GETTEXT, 256, 0x5000, "max=256"},
        {"set font", WM_SETFONT, 0x5000, TRUE, "font=0x5000 redraw=1"},
        {"focus", WM_SETFOCUS, 0x42, 0, "other=0x42"},
        {"activate", WM_ACTIVATE, MAKEWPARAM(WA_CLICKACTIVE, 1), 0x99, "state=WA_CLICKACTIVE minimized=1 other=0x99"},
        {"enable", WM_ENABLE, TRUE, 0, "enabled=1"},
        {"show", WM_SHOWWINDOW, TRUE, 0, "show=1 status=0"},
        {"hidden with parent", WM_SHOWWINDOW, FALSE, 1, "show=0 status=SW_PARENTCLOSING"},
        {"erase", WM_ERASEBKGND, 0x10, 0, "hdc=0x10"},
        {"control colour", WM_CTLCOLORSTATIC, 0x10, 0x20, "hdc=0x10 control=0x20"},
        {"capture", WM_CAPTURECHANGED, 0, 0x21, "new=0x21"},
        {"close", WM_SYSCOMMAND, SC_CLOSE, 0, "cmd=SC_CLOSE"},
        {"move by mouse, with the system's low bits", WM_SYSCOMMAND, SC_MOVE | 2, MAKELPARAM(50, 60),
         "cmd=SC_MOVE x=50 y=60"},
        {"menu key", WM_SYSCOMMAND, SC_KEYMENU, 'f', "cmd=SC_KEYMENU key='f' (U+0066)"},
        {"program's own system menu item", WM_SYSCOMMAND, 0x10, 0, "cmd=16"},
        {"popup", WM_INITMENUPOPUP, 0x30, MAKELPARAM(2, 0), "menu=0x30 index=2 system=0"},
        {"menu select", WM_MENUSELECT, MAKEWPARAM(3, 0x0010 | 0x0080), 0x40,
         "item=3 flags=MF_POPUP|MF_HILITE menu=0x40"},
        {"menu closed", WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0, "closed=1"},
        {"child created", WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, 1001), 0x50, "event=WM_CREATE child=0x50 id=1001"},
        {"child clicked", WM_PARENTNOTIFY, WM_LBUTTONDOWN, MAKELPARAM(3, 4), "event=WM_LBUTTONDOWN x=3 y=4"},
        {"nothing to say", WM_PAINT, 0, 0, ""},
        {"stray value kept", WM_PAINT, 5, 0, "wParam=0x5"},
        {"unknown message", 0xC123, 1, 2, "wParam=0x1 lParam=0x2"},
        {"all ones", 0xC123, ~WPARAM{0}, -1, "wParam=0xffffffffffffffff lParam=0xffffffffffffffff"},
    });
}

TEST(DescribeParams, StructuresBehindLParam)
{
    // 0x8000 has no flag name in this test's expectation, so it must remain visible as a number
    // after the named flags.
    WINDOWPOS pos{FakeHandle<HWND>(0x1), nullptr, 1, 2, 3, 4, SWP_NOSIZE | SWP_NOZORDER | 0x8000};
    STYLESTRUCT styles{0, WS_EX_CLIENTEDGE};
    // dwExStyle is left at its default and the line has no exstyle field; the dialog below sets it
    // and gets one. The style adds up to 0x40000000 + 0x10000000 + 0x10000 + 1 = 0x50010001.
    CREATESTRUCTA button;
    button.lpszClass = "Button";
    button.lpszName = "OK";
    button.style = static_cast<LONG>(WS_CHILD | WS_VISIBLE | WS_TABSTOP | 1);
    button.x = 1;
    button.y = 2;
    button.cx = 75;
    button.cy = 23;
    CREATESTRUCTA dialog;
    // A class can be given as an atom: a small number stored in the pointer itself. Reading it as
    // a string would fault, so it has to be recognised first and printed as #32770.
    dialog.lpszClass = MAKEINTRESOURCE(32770);
    dialog.style = static_cast<LONG>(WS_POPUP);
    dialog.dwExStyle = WS_EX_DLGMODALFRAME;
    // CW_USEDEFAULT is a special value meaning that the system picks the position, so its name
    // says more than its number.
    dialog.x = CW_USEDEFAULT;
    // WM_NCCALCSIZE points at a plain RECT when wParam is FALSE and at NCCALCSIZE_PARAMS when it
    // is TRUE. In the second case only the first of the three rectangles is shown.
    RECT proposed{0, 0, 100, 50};
    NCCALCSIZE_PARAMS calc{{{10, 20, 110, 70}, {}, {}}, &pos};
    // ptMaxPosition isn't set, and the expected line still has maxpos=0,0.
    MINMAXINFO limits;
    limits.ptMaxSize = {800, 600};
    limits.ptMinTrackSize = {112, 27};
    limits.ptMaxTrackSize = {1024, 768};
    ExpectParams({
        {"window pos", WM_WINDOWPOSCHANGED, 0, Ptr(&pos), "x=1 y=2 cx=3 cy=4 flags=SWP_NOSIZE|SWP_NOZORDER|0x8000"},
        {"no window pos", WM_WINDOWPOSCHANGING, 0, 0, "windowpos=null"},
        {"style", WM_STYLECHANGED, static_cast<WPARAM>(GWL_EXSTYLE), Ptr(&styles),
         "which=GWL_EXSTYLE old=0x0 new=0x200"},
        {"no style", WM_STYLECHANGING, static_cast<WPARAM>(GWL_STYLE), 0, "which=GWL_STYLE stylestruct=null"},
        {"create", WM_CREATE, 0, Ptr(&button),
         "class=\"Button\" text=\"OK\" style=0x50010001 x=1 y=2 cx=75 cy=23"},
        {"create by atom", WM_NCCREATE, 0, Ptr(&dialog),
         "class=#32770 text=null style=0x80000000 exstyle=0x1 x=CW_USEDEFAULT y=0 cx=0 cy=0"},
        {"no create", WM_CREATE, 0, 0, "createstruct=null"},
        {"calc size of a rectangle", WM_NCCALCSIZE, FALSE, Ptr(&proposed), "valid=0 rect=(0,0)-(100,50)"},
        {"calc size with the old and new", WM_NCCALCSIZE, TRUE, Ptr(&calc), "valid=1 rect=(10,20)-(110,70)"},
        {"calc size of nothing", WM_NCCALCSIZE, TRUE, 0, "valid=1 rect=null"},
        {"limits", WM_GETMINMAXINFO, 0, Ptr(&limits), "maxsize=800x600 maxpos=0,0 mintrack=112x27 maxtrack=1024x768"},
    });
}

// The limit is 60 bytes of the original text, not characters and not escaped output. Dots after
// the closing quote mark a cut, so they can't be mistaken for part of the text.
TEST(DescribeParams, QuotedTextIsEscapedAndCutAtACharacterBoundary)
{
    std::string ascii70(70, 'x');
    // A text of just 60 bytes must have no dots, which catches a limit test that is off by one.
    std::string exactly60(60, 'y');
    // A two-byte character starting at byte 59 would end past the limit, so it goes whole.
    std::string accentAcrossLimit = std::string(59, 'a') + "\xC3\xA9" + "zz";
    // A four-byte character ending exactly at the limit stays.
    std::string emojiAtLimit = std::string(56, 'b') + "\xF0\x9F\x98\x80" + "c";
    // Valid UTF-8 passes through and bad bytes are escaped one at a time: FF is never valid, C3
    // lacks its second byte, and ED A0 80 would encode a surrogate. U+0085 and U+2028 are valid,
    // but they can break a line, so they are escaped too. Some input literals are split after an
    // escape because a hexadecimal escape would otherwise swallow the digit that follows.
    ExpectParams({
        {"plain", WM_SETTEXT, 0, Ptr("OK"), "text=\"OK\""},
        {"null", WM_SETTEXT, 0, 0, "text=null"},
        {"empty", WM_SETTEXT, 0, Ptr(""), "text=\"\""},
        {"control characters", WM_SETTEXT, 0, Ptr("a\nb\tc\r\x01\x7f\"q\"\\"),
         "text=\"a\\nb\\tc\\r\\x01\\x7f\\\"q\\\"\\\\\""},
        {"multi-byte passes through", WM_SETTEXT, 0, Ptr("Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC"),
         "text=\"Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC\""},
        {"invalid bytes escaped", WM_SETTEXT, 0, Ptr("a\xFF\xC3(\xED\xA0\x80"),
         "text=\"a\\xff\\xc3(\\xed\\xa0\\x80\""},
        {"invisible line breaks escaped", WM_SETTEXT, 0, Ptr("1\xC2\x85" "2\xE2\x80\xA8" "3"),
         "text=\"1\\xc2\\x85" "2\\xe2\\x80\\xa8" "3\""},
        {"long", WM_SETTEXT, 0, Ptr(ascii70.c_str()), "text=\"" + std::string(60, 'x') + "\"..."},
        {"exactly the limit", WM_SETTEXT, 0, Ptr(exactly60.c_str()), "text=\"" + exactly60 + "\""},
        {"character across the limit", WM_SETTEXT, 0, Ptr(accentAcrossLimit.c_str()),
         "text=\"" + std::string(59, 'a') + "\"..."},
        {"character ending at the limit", WM_SETTEXT, 0, Ptr(emojiAtLimit.c_str()),
         "text=\"" + std::string(56, 'b') + "\xF0\x9F\x98\x80\"..."},
        {"replace selection", 0x00C2, TRUE, Ptr("new"), "undo=1 text=\"new\"", "Edit"},
    });
}

// TVM_EXPAND mixes a numbered action with a flag: 3 must print as TVE_TOGGLE, not as collapse and
// expand together, while 0x8001 is a collapse plus the reset bit. An index of -1 may arrive in all
// 64 bits or just the low 32, and both must read as -1. The up-down range holds the upper limit in
// the low word. An added list box item may be plain data, so its address isn't followed.
TEST(DescribeParams, ControlMessagesOfTheReceivingClass)
{
    constexpr UINT kUser = WM_USER;
    ExpectParams({
        {"trackbar position", kUser + 5, TRUE, 40, "redraw=1 pos=40", "msctls_trackbar32"},
        {"trackbar selection", kUser + 10, FALSE, MAKELPARAM(30, 70), "redraw=0 start=30 end=70", "msctls_trackbar32"},
        {"trackbar range below zero", kUser + 6, TRUE, MAKELPARAM(-50, 50), "redraw=1 min=-50 max=50",
         "msctls_trackbar32"},
        {"trackbar getter", kUser + 0, 0, 0, "", "msctls_trackbar32"},
        {"progress range", kUser + 1, 0, MAKELPARAM(0, 100), "min=0 max=100", "msctls_progress32"},
        {"progress position", kUser + 2, 75, 0, "pos=75", "msctls_progress32"},
        {"up-down range", kUser + 101, 0, MAKELPARAM(10, 1), "upper=10 lower=1", "msctls_updown32"},
        {"up-down buddy", kUser + 105, 0x66, 0, "buddy=0x66", "msctls_updown32"},
        {"same number, other class", kUser + 5, TRUE, 40, "wParam=0x1 lParam=0x28", "Dialog"},
        {"edit selection to the end", 0x00B1, 0, -1, "start=0 end=-1", "Edit"},
        {"check", 0x00F1, 1, 0, "state=BST_CHECKED", "Button"},
        {"list box selection cleared", 0x0186, static_cast<WPARAM>(-1), 0, "index=-1", "ListBox"},
        {"list box selection cleared, as unsigned", 0x0186, 0xFFFFFFFF, 0, "index=-1", "ListBox"},
        {"list box strings are not read", 0x0180, 0, 0x1234, "item=0x1234", "ListBox"},
        {"next selected item", 0x1000 + 12, static_cast<WPARAM>(-1), 2, "start=-1 flags=LVNI_SELECTED",
         "SysListView32"},
        {"any next item", 0x1000 + 12, 3, 0, "start=3 flags=LVNI_ALL", "SysListView32"},
        {"extended styles", 0x1000 + 54, 0, 0x20 | 0x01, "mask=0 style=LVS_EX_GRIDLINES|LVS_EX_FULLROWSELECT",
         "SysListView32"},
        {"collapse and reset", 0x1100 + 2, 0x8001, 0x60, "action=TVE_COLLAPSE|TVE_COLLAPSERESET item=0x60",
         "SysTreeView32"},
        {"toggle", 0x1100 + 2, 3, 0x60, "action=TVE_TOGGLE item=0x60", "SysTreeView32"},
        {"select caret", 0x1100 + 11, 9, 0x60, "code=TVGN_CARET item=0x60", "SysTreeView32"},
        {"shared by the common controls", 0x2001, 0, 0xff, "color=0xff", "msctls_progress32"},
    });
}

// Calls both functions for 0x2100 messages, 6 classes, 4 wParams and 2 lParams, 405504 decodings
// in all, and compares no text. It guards against crashes and against characters that would break
// a one-line log.
TEST(DescribeParams, EveryMessageGivesOnePrintableLineWhateverItsParameters)
{
    // Zeroed memory stands for any structure a message may point to: strings in it are empty
    // and pointers in it are null.
    alignas(std::max_align_t) static unsigned char zeroed[512] = {};
    // The same class serves as receiver and as sender, which reaches both the class's own messages
    // and its notifications.
    const std::string_view classes[] = {"",           "Button",        "msctls_trackbar32", "SysListView32",
                                        "SysTreeView32", "SysHeader32"};
    // Covers nothing, one, a high word of ones over an empty low word, and all bits set. A decoder
    // that took such a value as an unsigned element count would run far past the 512 bytes
    // supplied.
    const WPARAM wParams[] = {0, 1, 0xFFFF0000u, ~WPARAM{0}};
    const LPARAM lParams[] = {0, reinterpret_cast<LPARAM>(zeroed)};
    // The bound takes in the window messages, the WM_USER range and the list view, tree view,
    // header and shared control blocks at 0x1000, 0x1100, 0x1200 and 0x2000.
    for (UINT msg = 0; msg < 0x2100; ++msg) {
        for (std::string_view cls : classes) {
            std::string name = trace::MessageName(msg, cls);
            // ASSERT leaves the test at the first failure, so one fault doesn't flood the output
            // with thousands of reports.
            ASSERT_FALSE(name.empty()) << msg;
            for (WPARAM w : wParams) {
                for (LPARAM l : lParams) {
                    std::string text = trace::DescribeParams(msg, w, l, cls, cls);
                    for (char c : text) {
                        // The cast matters where char is signed: bytes of 0x80 and up would be
                        // negative, count as below 0x20 and make valid UTF-8 fail. 0x7F is tested
                        // separately, being a control character above the others.
                        ASSERT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                            << name << " gave " << text;
                    }
                }
            }
        }
    }
}

}  // namespace

namespace {

// None of the notification rows names a sender class, so the TVN_ code alone must lead to the
// right structure.
TEST(DescribeParams, TreeViewStructuresShowTheirFields)
{
    HWND from = FakeHandle<HWND>(0x77);
    auto item = FakeHandle<HTREEITEM>(0x100001);
    TVINSERTSTRUCTA insert;
    // TVI_ROOT and TVI_FIRST are reserved handle values and must print by name, while an ordinary
    // item prints as a number.
    insert.hParent = TVI_ROOT;
    insert.hInsertAfter = TVI_FIRST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.pszText = const_cast<char*>("Team Members");
    // Zero is a valid image index. It is shown because the mask includes TVIF_IMAGE, not because
    // the value differs from a default.
    insert.item.iImage = 0;
    insert.item.iSelectedImage = 1;
    TVITEMA get;
    get.mask = TVIF_TEXT | TVIF_HANDLE;
    get.hItem = item;
    get.pszText = nullptr;  // what a real caller's buffer holds is never read
    get.cchTextMax = 64;
    // The same fields sent as a set: the text now belongs to the caller and is shown, and the
    // copied cchTextMax, which matters only when text is fetched, drops out of the line.
    TVITEMA set = get;
    set.pszText = const_cast<char*>("Age: 46");
    // A selection change shows both the old and the new item. No old item prints as 0x0, the
    // normal case for a first selection.
    NMTREEVIEWA changed;
    changed.hdr = {from, 106, TVN_SELCHANGEDA};
    changed.action = TVC_BYMOUSE;
    changed.itemOld.hItem = nullptr;
    changed.itemNew.hItem = item;
    changed.itemNew.state = TVIS_SELECTED;
    // Here the action comes from the TVE_ names, the ones TVM_EXPAND uses, and the line carries no
    // old item.
    NMTREEVIEWA expanded;
    expanded.hdr = {from, 106, TVN_ITEMEXPANDEDA};
    expanded.action = TVE_EXPAND;
    expanded.itemNew.hItem = item;
    expanded.itemNew.state = TVIS_EXPANDED;
    // No mask is set, and the text must still be shown, because the pointer itself carries the
    // outcome of the edit.
    NMTVDISPINFOA ended;
    ended.hdr = {from, 106, TVN_ENDLABELEDITA};
    ended.item.hItem = item;
    ended.item.pszText = const_cast<char*>("Crew");
    // Null is how the control reports an abandoned edit, so it must print as text=null and not as
    // empty quotes.
    NMTVDISPINFOA cancelled = ended;
    cancelled.item.pszText = nullptr;
    NMTVKEYDOWN key;
    key.hdr = {from, 106, TVN_KEYDOWN};
    key.wVKey = VK_F2;
    ExpectParams({
        {"insert", TVM_INSERTITEMA, 0, Ptr(&insert),
         "parent=TVI_ROOT after=TVI_FIRST mask=TVIF_TEXT|TVIF_IMAGE|TVIF_SELECTEDIMAGE hItem=0x0 "
         "text=\"Team Members\" image=0 selectedImage=1",
         "SysTreeView32"},
        {"get", TVM_GETITEMA, 0, Ptr(&get), "mask=TVIF_TEXT|TVIF_HANDLE hItem=0x100001 cchTextMax=64", "SysTreeView32"},
        {"set", TVM_SETITEMA, 0, Ptr(&set), "mask=TVIF_TEXT|TVIF_HANDLE hItem=0x100001 text=\"Age: 46\"",
         "SysTreeView32"},
        {"selection", WM_NOTIFY, 106, Ptr(&changed),
         "id=106 code=TVN_SELCHANGEDA from=0x77 action=TVC_BYMOUSE old=0x0 new=0x100001 newState=TVIS_SELECTED"},
        {"expanded", WM_NOTIFY, 106, Ptr(&expanded),
         "id=106 code=TVN_ITEMEXPANDEDA from=0x77 action=TVE_EXPAND new=0x100001 newState=TVIS_EXPANDED"},
        {"edit ended", WM_NOTIFY, 106, Ptr(&ended), "id=106 code=TVN_ENDLABELEDITA from=0x77 item=0x100001 text=\"Crew\""},
        {"edit cancelled", WM_NOTIFY, 106, Ptr(&cancelled),
         "id=106 code=TVN_ENDLABELEDITA from=0x77 item=0x100001 text=null"},
        {"key", WM_NOTIFY, 106, Ptr(&key), "id=106 code=TVN_KEYDOWN from=0x77 key=VK_F2"},
    });
}

}  // namespace
