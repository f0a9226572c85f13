/*
 * Turns numbers that messages carry into names. Each set of constants is a constant array that a
 * small function hands out as a NameTable; VirtualKeyText alone does its own lookup and returns
 * finished text. Which table fits can depend on where a number came from: CommandCodes picks by
 * the class of the control that sent it, ScrollCodes by the direction of the bar. Nothing here
 * changes at run time, so the calls may come in any order.
 */
#include "user/trace/codes.h"

#include "user/trace/format.h"
#include "winuser.h"

namespace trace::detail {

namespace {

// Digits, letters and the function keys are left out because VirtualKeyText deals with them before
// it looks here.
constexpr NamedValue kVirtualKeys[] = {
    {SYM(VK_LBUTTON)},
    {SYM(VK_RBUTTON)},
    {SYM(VK_CANCEL)},
    {SYM(VK_MBUTTON)},
    {SYM(VK_XBUTTON1)},
    {SYM(VK_XBUTTON2)},
    {SYM(VK_BACK)},
    {SYM(VK_TAB)},
    {SYM(VK_CLEAR)},
    {SYM(VK_RETURN)},
    {SYM(VK_SHIFT)},
    {SYM(VK_CONTROL)},
    {SYM(VK_MENU)},
    {SYM(VK_PAUSE)},
    {SYM(VK_CAPITAL)},
    {SYM(VK_KANA)},
    {SYM(VK_JUNJA)},
    {SYM(VK_FINAL)},
    {SYM(VK_KANJI)},
    {SYM(VK_ESCAPE)},
    {SYM(VK_CONVERT)},
    {SYM(VK_NONCONVERT)},
    {SYM(VK_ACCEPT)},
    {SYM(VK_MODECHANGE)},
    {SYM(VK_SPACE)},
    {SYM(VK_PRIOR)},
    {SYM(VK_NEXT)},
    {SYM(VK_END)},
    {SYM(VK_HOME)},
    {SYM(VK_LEFT)},
    {SYM(VK_UP)},
    {SYM(VK_RIGHT)},
    {SYM(VK_DOWN)},
    {SYM(VK_SELECT)},
    {SYM(VK_PRINT)},
    {SYM(VK_EXECUTE)},
    {SYM(VK_SNAPSHOT)},
    {SYM(VK_INSERT)},
    {SYM(VK_DELETE)},
    {SYM(VK_HELP)},
    {SYM(VK_LWIN)},
    {SYM(VK_RWIN)},
    {SYM(VK_APPS)},
    {SYM(VK_SLEEP)},
    {SYM(VK_NUMPAD0)},
    {SYM(VK_NUMPAD1)},
    {SYM(VK_NUMPAD2)},
    {SYM(VK_NUMPAD3)},
    {SYM(VK_NUMPAD4)},
    {SYM(VK_NUMPAD5)},
    {SYM(VK_NUMPAD6)},
    {SYM(VK_NUMPAD7)},
    {SYM(VK_NUMPAD8)},
    {SYM(VK_NUMPAD9)},
    {SYM(VK_MULTIPLY)},
    {SYM(VK_ADD)},
    {SYM(VK_SEPARATOR)},
    {SYM(VK_SUBTRACT)},
    {SYM(VK_DECIMAL)},
    {SYM(VK_DIVIDE)},
    {SYM(VK_NUMLOCK)},
    {SYM(VK_SCROLL)},
    {SYM(VK_LSHIFT)},
    {SYM(VK_RSHIFT)},
    {SYM(VK_LCONTROL)},
    {SYM(VK_RCONTROL)},
    {SYM(VK_LMENU)},
    {SYM(VK_RMENU)},
    {SYM(VK_BROWSER_BACK)},
    {SYM(VK_BROWSER_FORWARD)},
    {SYM(VK_BROWSER_REFRESH)},
    {SYM(VK_BROWSER_STOP)},
    {SYM(VK_BROWSER_SEARCH)},
    {SYM(VK_BROWSER_FAVORITES)},
    {SYM(VK_BROWSER_HOME)},
    {SYM(VK_VOLUME_MUTE)},
    {SYM(VK_VOLUME_DOWN)},
    {SYM(VK_VOLUME_UP)},
    {SYM(VK_MEDIA_NEXT_TRACK)},
    {SYM(VK_MEDIA_PREV_TRACK)},
    {SYM(VK_MEDIA_STOP)},
    {SYM(VK_MEDIA_PLAY_PAUSE)},
    {SYM(VK_LAUNCH_MAIL)},
    {SYM(VK_LAUNCH_MEDIA_SELECT)},
    {SYM(VK_LAUNCH_APP1)},
    {SYM(VK_LAUNCH_APP2)},
    {SYM(VK_OEM_1)},
    {SYM(VK_OEM_PLUS)},
    {SYM(VK_OEM_COMMA)},
    {SYM(VK_OEM_MINUS)},
    {SYM(VK_OEM_PERIOD)},
    {SYM(VK_OEM_2)},
    {SYM(VK_OEM_3)},
    {SYM(VK_OEM_4)},
    {SYM(VK_OEM_5)},
    {SYM(VK_OEM_6)},
    {SYM(VK_OEM_7)},
    {SYM(VK_OEM_8)},
    {SYM(VK_OEM_102)},
    {SYM(VK_PROCESSKEY)},
    {SYM(VK_PACKET)},
    {SYM(VK_ATTN)},
    {SYM(VK_CRSEL)},
    {SYM(VK_EXSEL)},
    {SYM(VK_EREOF)},
    {SYM(VK_PLAY)},
    {SYM(VK_ZOOM)},
    {SYM(VK_NONAME)},
    {SYM(VK_PA1)},
    {SYM(VK_OEM_CLEAR)},
};

// HTERROR (-2) and HTTRANSPARENT (-1) are negative, so a hit-test code taken from a 16-bit half of
// a parameter must be sign-extended to equal them.
constexpr NamedValue kHitTestCodes[] = {
    {SYM(HTERROR)},     {SYM(HTTRANSPARENT)}, {SYM(HTNOWHERE)}, {SYM(HTCLIENT)},     {SYM(HTCAPTION)},
    {SYM(HTSYSMENU)},   {SYM(HTGROWBOX)},     {SYM(HTMENU)},    {SYM(HTHSCROLL)},    {SYM(HTVSCROLL)},
    {SYM(HTMINBUTTON)}, {SYM(HTMAXBUTTON)},   {SYM(HTLEFT)},    {SYM(HTRIGHT)},      {SYM(HTTOP)},
    {SYM(HTTOPLEFT)},   {SYM(HTTOPRIGHT)},    {SYM(HTBOTTOM)},  {SYM(HTBOTTOMLEFT)}, {SYM(HTBOTTOMRIGHT)},
    {SYM(HTBORDER)},    {SYM(HTOBJECT)},      {SYM(HTCLOSE)},   {SYM(HTHELP)},
};

// Single bits that combine: 0x0009 is MK_LBUTTON (1) with MK_CONTROL (8).
constexpr NamedValue kMouseKeyFlags[] = {
    {SYM(MK_LBUTTON)}, {SYM(MK_RBUTTON)},  {SYM(MK_SHIFT)},    {SYM(MK_CONTROL)},
    {SYM(MK_MBUTTON)}, {SYM(MK_XBUTTON1)}, {SYM(MK_XBUTTON2)},
};

// Each bit is listed under one name only: SWP_DRAWFRAME and SWP_NOREPOSITION are second names for
// SWP_FRAMECHANGED and SWP_NOOWNERZORDER.
constexpr NamedValue kWindowPosFlags[] = {
    {SYM(SWP_NOSIZE)},       {SYM(SWP_NOMOVE)},        {SYM(SWP_NOZORDER)},       {SYM(SWP_NOREDRAW)},
    {SYM(SWP_NOACTIVATE)},   {SYM(SWP_FRAMECHANGED)},  {SYM(SWP_SHOWWINDOW)},     {SYM(SWP_HIDEWINDOW)},
    {SYM(SWP_NOCOPYBITS)},   {SYM(SWP_NOOWNERZORDER)}, {SYM(SWP_NOSENDCHANGING)}, {SYM(SWP_NOCLIENTSIZE)},
    {SYM(SWP_NOCLIENTMOVE)}, {SYM(SWP_DEFERERASE)},    {SYM(SWP_ASYNCWINDOWPOS)},
};

// These values have their low four bits clear, while WM_SYSCOMMAND uses those bits of wParam for
// itself. A value has to be masked with 0xFFF0 before it equals an entry: 0xF012 becomes 0xF010,
// SC_MOVE.
constexpr NamedValue kSysCommands[] = {
    {SYM(SC_SIZE)},       {SYM(SC_MOVE)},    {SYM(SC_MINIMIZE)},     {SYM(SC_MAXIMIZE)},    {SYM(SC_NEXTWINDOW)},
    {SYM(SC_PREVWINDOW)}, {SYM(SC_CLOSE)},   {SYM(SC_VSCROLL)},      {SYM(SC_HSCROLL)},     {SYM(SC_MOUSEMENU)},
    {SYM(SC_KEYMENU)},    {SYM(SC_ARRANGE)}, {SYM(SC_RESTORE)},      {SYM(SC_TASKLIST)},    {SYM(SC_SCREENSAVE)},
    {SYM(SC_HOTKEY)},     {SYM(SC_DEFAULT)}, {SYM(SC_MONITORPOWER)}, {SYM(SC_CONTEXTHELP)},
};

// MF_ENABLED, MF_STRING and MF_UNCHECKED are zero, so they have no bit to be named by and are not
// listed.
constexpr NamedValue kMenuFlags[] = {
    {SYM(MF_GRAYED)},    {SYM(MF_DISABLED)},     {SYM(MF_BITMAP)},    {SYM(MF_CHECKED)},
    {SYM(MF_POPUP)},     {SYM(MF_MENUBARBREAK)}, {SYM(MF_MENUBREAK)}, {SYM(MF_HILITE)},
    {SYM(MF_OWNERDRAW)}, {SYM(MF_SEPARATOR)},    {SYM(MF_SYSMENU)},   {SYM(MF_MOUSESELECT)},
};

constexpr NamedValue kActivateStates[] = {{SYM(WA_INACTIVE)}, {SYM(WA_ACTIVE)}, {SYM(WA_CLICKACTIVE)}};

// Both indexes are negative (-16 and -20), so they match only as signed values.
constexpr NamedValue kStyleIndexes[] = {{SYM(GWL_STYLE)}, {SYM(GWL_EXSTYLE)}};

// Button codes count from 0, as static, list box and combo box codes nearly do, so a number means
// nothing without its sender: 1 is BN_PAINT here but LBN_SELCHANGE from a list box.
constexpr NamedValue kButtonCodes[] = {
    {SYM(BN_CLICKED)}, {SYM(BN_PAINT)},         {SYM(BN_HILITE)},   {SYM(BN_UNHILITE)},
    {SYM(BN_DISABLE)}, {SYM(BN_DOUBLECLICKED)}, {SYM(BN_SETFOCUS)}, {SYM(BN_KILLFOCUS)},
};

constexpr NamedValue kEditCodes[] = {
    {SYM(EN_SETFOCUS)}, {SYM(EN_KILLFOCUS)}, {SYM(EN_CHANGE)},  {SYM(EN_UPDATE)},
    {SYM(EN_ERRSPACE)}, {SYM(EN_MAXTEXT)},   {SYM(EN_HSCROLL)}, {SYM(EN_VSCROLL)},
};

// LBN_ERRSPACE is -2, and CBN_ERRSPACE below is -1; in the high word of a WM_COMMAND they travel
// as 0xFFFE and 0xFFFF.
constexpr NamedValue kListBoxCodes[] = {
    {SYM(LBN_ERRSPACE)},  {SYM(LBN_SELCHANGE)}, {SYM(LBN_DBLCLK)},
    {SYM(LBN_SELCANCEL)}, {SYM(LBN_SETFOCUS)},  {SYM(LBN_KILLFOCUS)},
};

constexpr NamedValue kComboBoxCodes[] = {
    {SYM(CBN_ERRSPACE)},  {SYM(CBN_SELCHANGE)},  {SYM(CBN_DBLCLK)},       {SYM(CBN_SETFOCUS)},
    {SYM(CBN_KILLFOCUS)}, {SYM(CBN_EDITCHANGE)}, {SYM(CBN_EDITUPDATE)},   {SYM(CBN_DROPDOWN)},
    {SYM(CBN_CLOSEUP)},   {SYM(CBN_SELENDOK)},   {SYM(CBN_SELENDCANCEL)},
};

constexpr NamedValue kStaticCodes[] = {{SYM(STN_CLICKED)}, {SYM(STN_DBLCLK)}, {SYM(STN_ENABLE)}, {SYM(STN_DISABLE)}};

// The horizontal and vertical names share their numbers, hence two tables: 0 is SB_LINELEFT in
// this one and SB_LINEUP in the next.
constexpr NamedValue kHorizontalScrollCodes[] = {
    {SYM(SB_LINELEFT)},   {SYM(SB_LINERIGHT)}, {SYM(SB_PAGELEFT)}, {SYM(SB_PAGERIGHT)}, {SYM(SB_THUMBPOSITION)},
    {SYM(SB_THUMBTRACK)}, {SYM(SB_LEFT)},      {SYM(SB_RIGHT)},    {SYM(SB_ENDSCROLL)},
};

constexpr NamedValue kVerticalScrollCodes[] = {
    {SYM(SB_LINEUP)},     {SYM(SB_LINEDOWN)}, {SYM(SB_PAGEUP)}, {SYM(SB_PAGEDOWN)},  {SYM(SB_THUMBPOSITION)},
    {SYM(SB_THUMBTRACK)}, {SYM(SB_TOP)},      {SYM(SB_BOTTOM)}, {SYM(SB_ENDSCROLL)},
};

}  // namespace

std::string VirtualKeyText(unsigned long long vk)
{
    // The key codes of digits and letters are their ASCII characters, letters in upper case only.
    // Lower-case values belong to other keys: 0x61 is 'a' in ASCII but falls through to the table
    // as VK_NUMPAD1.
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
        return std::string{'\'', static_cast<char>(vk), '\''};
    // VK_F1 to VK_F24 are consecutive, so the number follows from the distance: 0x74 - 0x70 + 1
    // gives VK_F5.
    if (vk >= VK_F1 && vk <= VK_F24)
        return "VK_F" + Unsigned(vk - VK_F1 + 1);
    if (const char* name = FindName(kVirtualKeys, static_cast<long long>(vk)))
        return name;
    // A code without a name still shows its number.
    return Hex(vk);
}

// The arrays last for the whole run, so a NameTable made from one stays valid after the return.
NameTable HitTestCodes() { return kHitTestCodes; }
NameTable MouseKeyFlags() { return kMouseKeyFlags; }
NameTable WindowPosFlags() { return kWindowPosFlags; }
NameTable SysCommands() { return kSysCommands; }
NameTable MenuFlags() { return kMenuFlags; }
NameTable ActivateStates() { return kActivateStates; }
NameTable StyleIndexes() { return kStyleIndexes; }

NameTable CommandCodes(ControlClass sender)
{
    switch (sender) {
    case ControlClass::Button:
        return kButtonCodes;
    case ControlClass::Edit:
        return kEditCodes;
    case ControlClass::ListBox:
        return kListBoxCodes;
    case ControlClass::ComboBox:
        return kComboBoxCodes;
    case ControlClass::Static:
        return kStaticCodes;
    // Any other sender gets an empty table, so its code goes unnamed instead of taking another
    // control's name.
    default:
        return {};
    }
}

NameTable ScrollCodes(bool vertical) { return vertical ? kVerticalScrollCodes : kHorizontalScrollCodes; }

}  // namespace trace::detail
