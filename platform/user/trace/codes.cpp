#include "user/trace/codes.h"

#include "user/trace/format.h"

namespace trace::detail {

namespace {

constexpr NamedValue kVirtualKeys[] = {
    {0x01, "VK_LBUTTON"},
    {0x02, "VK_RBUTTON"},
    {0x03, "VK_CANCEL"},
    {0x04, "VK_MBUTTON"},
    {0x05, "VK_XBUTTON1"},
    {0x06, "VK_XBUTTON2"},
    {0x08, "VK_BACK"},
    {0x09, "VK_TAB"},
    {0x0C, "VK_CLEAR"},
    {0x0D, "VK_RETURN"},
    {0x10, "VK_SHIFT"},
    {0x11, "VK_CONTROL"},
    {0x12, "VK_MENU"},
    {0x13, "VK_PAUSE"},
    {0x14, "VK_CAPITAL"},
    {0x15, "VK_KANA"},
    {0x17, "VK_JUNJA"},
    {0x18, "VK_FINAL"},
    {0x19, "VK_KANJI"},
    {0x1B, "VK_ESCAPE"},
    {0x1C, "VK_CONVERT"},
    {0x1D, "VK_NONCONVERT"},
    {0x1E, "VK_ACCEPT"},
    {0x1F, "VK_MODECHANGE"},
    {0x20, "VK_SPACE"},
    {0x21, "VK_PRIOR"},
    {0x22, "VK_NEXT"},
    {0x23, "VK_END"},
    {0x24, "VK_HOME"},
    {0x25, "VK_LEFT"},
    {0x26, "VK_UP"},
    {0x27, "VK_RIGHT"},
    {0x28, "VK_DOWN"},
    {0x29, "VK_SELECT"},
    {0x2A, "VK_PRINT"},
    {0x2B, "VK_EXECUTE"},
    {0x2C, "VK_SNAPSHOT"},
    {0x2D, "VK_INSERT"},
    {0x2E, "VK_DELETE"},
    {0x2F, "VK_HELP"},
    {0x5B, "VK_LWIN"},
    {0x5C, "VK_RWIN"},
    {0x5D, "VK_APPS"},
    {0x5F, "VK_SLEEP"},
    {0x60, "VK_NUMPAD0"},
    {0x61, "VK_NUMPAD1"},
    {0x62, "VK_NUMPAD2"},
    {0x63, "VK_NUMPAD3"},
    {0x64, "VK_NUMPAD4"},
    {0x65, "VK_NUMPAD5"},
    {0x66, "VK_NUMPAD6"},
    {0x67, "VK_NUMPAD7"},
    {0x68, "VK_NUMPAD8"},
    {0x69, "VK_NUMPAD9"},
    {0x6A, "VK_MULTIPLY"},
    {0x6B, "VK_ADD"},
    {0x6C, "VK_SEPARATOR"},
    {0x6D, "VK_SUBTRACT"},
    {0x6E, "VK_DECIMAL"},
    {0x6F, "VK_DIVIDE"},
    {0x90, "VK_NUMLOCK"},
    {0x91, "VK_SCROLL"},
    {0xA0, "VK_LSHIFT"},
    {0xA1, "VK_RSHIFT"},
    {0xA2, "VK_LCONTROL"},
    {0xA3, "VK_RCONTROL"},
    {0xA4, "VK_LMENU"},
    {0xA5, "VK_RMENU"},
    {0xA6, "VK_BROWSER_BACK"},
    {0xA7, "VK_BROWSER_FORWARD"},
    {0xA8, "VK_BROWSER_REFRESH"},
    {0xA9, "VK_BROWSER_STOP"},
    {0xAA, "VK_BROWSER_SEARCH"},
    {0xAB, "VK_BROWSER_FAVORITES"},
    {0xAC, "VK_BROWSER_HOME"},
    {0xAD, "VK_VOLUME_MUTE"},
    {0xAE, "VK_VOLUME_DOWN"},
    {0xAF, "VK_VOLUME_UP"},
    {0xB0, "VK_MEDIA_NEXT_TRACK"},
    {0xB1, "VK_MEDIA_PREV_TRACK"},
    {0xB2, "VK_MEDIA_STOP"},
    {0xB3, "VK_MEDIA_PLAY_PAUSE"},
    {0xB4, "VK_LAUNCH_MAIL"},
    {0xB5, "VK_LAUNCH_MEDIA_SELECT"},
    {0xB6, "VK_LAUNCH_APP1"},
    {0xB7, "VK_LAUNCH_APP2"},
    {0xBA, "VK_OEM_1"},
    {0xBB, "VK_OEM_PLUS"},
    {0xBC, "VK_OEM_COMMA"},
    {0xBD, "VK_OEM_MINUS"},
    {0xBE, "VK_OEM_PERIOD"},
    {0xBF, "VK_OEM_2"},
    {0xC0, "VK_OEM_3"},
    {0xDB, "VK_OEM_4"},
    {0xDC, "VK_OEM_5"},
    {0xDD, "VK_OEM_6"},
    {0xDE, "VK_OEM_7"},
    {0xDF, "VK_OEM_8"},
    {0xE2, "VK_OEM_102"},
    {0xE5, "VK_PROCESSKEY"},
    {0xE7, "VK_PACKET"},
    {0xF6, "VK_ATTN"},
    {0xF7, "VK_CRSEL"},
    {0xF8, "VK_EXSEL"},
    {0xF9, "VK_EREOF"},
    {0xFA, "VK_PLAY"},
    {0xFB, "VK_ZOOM"},
    {0xFC, "VK_NONAME"},
    {0xFD, "VK_PA1"},
    {0xFE, "VK_OEM_CLEAR"},
};

constexpr unsigned kFirstFunctionKey = 0x70;  // VK_F1; VK_F24 is 0x87
constexpr unsigned kFunctionKeyCount = 24;

constexpr NamedValue kHitTestCodes[] = {
    {-2, "HTERROR"},     {-1, "HTTRANSPARENT"}, {0, "HTNOWHERE"},     {1, "HTCLIENT"},       {2, "HTCAPTION"},
    {3, "HTSYSMENU"},    {4, "HTGROWBOX"},      {5, "HTMENU"},        {6, "HTHSCROLL"},      {7, "HTVSCROLL"},
    {8, "HTMINBUTTON"},  {9, "HTMAXBUTTON"},    {10, "HTLEFT"},       {11, "HTRIGHT"},       {12, "HTTOP"},
    {13, "HTTOPLEFT"},   {14, "HTTOPRIGHT"},    {15, "HTBOTTOM"},     {16, "HTBOTTOMLEFT"},  {17, "HTBOTTOMRIGHT"},
    {18, "HTBORDER"},    {19, "HTOBJECT"},      {20, "HTCLOSE"},      {21, "HTHELP"},
};

constexpr NamedValue kMouseKeyFlags[] = {
    {0x0001, "MK_LBUTTON"}, {0x0002, "MK_RBUTTON"},  {0x0004, "MK_SHIFT"},    {0x0008, "MK_CONTROL"},
    {0x0010, "MK_MBUTTON"}, {0x0020, "MK_XBUTTON1"}, {0x0040, "MK_XBUTTON2"},
};

constexpr NamedValue kWindowPosFlags[] = {
    {0x0001, "SWP_NOSIZE"},         {0x0002, "SWP_NOMOVE"},         {0x0004, "SWP_NOZORDER"},
    {0x0008, "SWP_NOREDRAW"},       {0x0010, "SWP_NOACTIVATE"},     {0x0020, "SWP_FRAMECHANGED"},
    {0x0040, "SWP_SHOWWINDOW"},     {0x0080, "SWP_HIDEWINDOW"},     {0x0100, "SWP_NOCOPYBITS"},
    {0x0200, "SWP_NOOWNERZORDER"},  {0x0400, "SWP_NOSENDCHANGING"}, {0x0800, "SWP_NOCLIENTSIZE"},
    {0x1000, "SWP_NOCLIENTMOVE"},   {0x2000, "SWP_DEFERERASE"},     {0x4000, "SWP_ASYNCWINDOWPOS"},
};

constexpr NamedValue kSysCommands[] = {
    {0xF000, "SC_SIZE"},         {0xF010, "SC_MOVE"},        {0xF020, "SC_MINIMIZE"},  {0xF030, "SC_MAXIMIZE"},
    {0xF040, "SC_NEXTWINDOW"},   {0xF050, "SC_PREVWINDOW"},  {0xF060, "SC_CLOSE"},     {0xF070, "SC_VSCROLL"},
    {0xF080, "SC_HSCROLL"},      {0xF090, "SC_MOUSEMENU"},   {0xF100, "SC_KEYMENU"},   {0xF110, "SC_ARRANGE"},
    {0xF120, "SC_RESTORE"},      {0xF130, "SC_TASKLIST"},    {0xF140, "SC_SCREENSAVE"}, {0xF150, "SC_HOTKEY"},
    {0xF160, "SC_DEFAULT"},      {0xF170, "SC_MONITORPOWER"}, {0xF180, "SC_CONTEXTHELP"},
};

constexpr NamedValue kMenuFlags[] = {
    {0x0001, "MF_GRAYED"},  {0x0002, "MF_DISABLED"},     {0x0004, "MF_BITMAP"},    {0x0008, "MF_CHECKED"},
    {0x0010, "MF_POPUP"},   {0x0020, "MF_MENUBARBREAK"}, {0x0040, "MF_MENUBREAK"}, {0x0080, "MF_HILITE"},
    {0x0100, "MF_OWNERDRAW"}, {0x0800, "MF_SEPARATOR"},  {0x2000, "MF_SYSMENU"},   {0x8000, "MF_MOUSESELECT"},
};

constexpr NamedValue kActivateStates[] = {{0, "WA_INACTIVE"}, {1, "WA_ACTIVE"}, {2, "WA_CLICKACTIVE"}};

constexpr NamedValue kStyleIndexes[] = {{-16, "GWL_STYLE"}, {-20, "GWL_EXSTYLE"}};

constexpr NamedValue kNotifyCodes[] = {
    // Every common control
    {-1, "NM_OUTOFMEMORY"},
    {-2, "NM_CLICK"},
    {-3, "NM_DBLCLK"},
    {-4, "NM_RETURN"},
    {-5, "NM_RCLICK"},
    {-6, "NM_RDBLCLK"},
    {-7, "NM_SETFOCUS"},
    {-8, "NM_KILLFOCUS"},
    {-12, "NM_CUSTOMDRAW"},
    {-13, "NM_HOVER"},
    {-14, "NM_NCHITTEST"},
    {-15, "NM_KEYDOWN"},
    {-16, "NM_RELEASEDCAPTURE"},
    {-17, "NM_SETCURSOR"},
    {-18, "NM_CHAR"},
    // List view, from -100
    {-100, "LVN_ITEMCHANGING"},
    {-101, "LVN_ITEMCHANGED"},
    {-102, "LVN_INSERTITEM"},
    {-103, "LVN_DELETEITEM"},
    {-104, "LVN_DELETEALLITEMS"},
    {-105, "LVN_BEGINLABELEDITA"},
    {-106, "LVN_ENDLABELEDITA"},
    {-108, "LVN_COLUMNCLICK"},
    {-109, "LVN_BEGINDRAG"},
    {-111, "LVN_BEGINRDRAG"},
    {-113, "LVN_ODCACHEHINT"},
    {-114, "LVN_ITEMACTIVATE"},
    {-115, "LVN_ODSTATECHANGED"},
    {-121, "LVN_HOTTRACK"},
    {-150, "LVN_GETDISPINFOA"},
    {-151, "LVN_SETDISPINFOA"},
    {-152, "LVN_ODFINDITEMA"},
    {-155, "LVN_KEYDOWN"},
    {-156, "LVN_MARQUEEBEGIN"},
    {-157, "LVN_GETINFOTIPA"},
    // Header, from -300
    {-300, "HDN_ITEMCHANGINGA"},
    {-301, "HDN_ITEMCHANGEDA"},
    {-302, "HDN_ITEMCLICKA"},
    {-303, "HDN_ITEMDBLCLICKA"},
    {-305, "HDN_DIVIDERDBLCLICKA"},
    {-306, "HDN_BEGINTRACKA"},
    {-307, "HDN_ENDTRACKA"},
    {-308, "HDN_TRACKA"},
    {-309, "HDN_GETDISPINFOA"},
    {-310, "HDN_BEGINDRAG"},
    {-311, "HDN_ENDDRAG"},
    // Tree view, from -400
    {-401, "TVN_SELCHANGINGA"},
    {-402, "TVN_SELCHANGEDA"},
    {-403, "TVN_GETDISPINFOA"},
    {-404, "TVN_SETDISPINFOA"},
    {-405, "TVN_ITEMEXPANDINGA"},
    {-406, "TVN_ITEMEXPANDEDA"},
    {-407, "TVN_BEGINDRAGA"},
    {-408, "TVN_BEGINRDRAGA"},
    {-409, "TVN_DELETEITEMA"},
    {-410, "TVN_BEGINLABELEDITA"},
    {-411, "TVN_ENDLABELEDITA"},
    {-412, "TVN_KEYDOWN"},
    {-413, "TVN_GETINFOTIPA"},
    {-415, "TVN_SINGLEEXPAND"},
    // Tooltip, from -520
    {-520, "TTN_GETDISPINFOA"},
    {-521, "TTN_SHOW"},
    {-522, "TTN_POP"},
    // Tab control, from -550
    {-550, "TCN_KEYDOWN"},
    {-551, "TCN_SELCHANGE"},
    {-552, "TCN_SELCHANGING"},
    // Up-down, from -721
    {-722, "UDN_DELTAPOS"},
    // Trackbar, from -1501
    {-1502, "TRBN_THUMBPOSCHANGING"},
};

constexpr NamedValue kButtonCodes[] = {
    {0, "BN_CLICKED"},  {1, "BN_PAINT"},         {2, "BN_HILITE"},   {3, "BN_UNHILITE"},
    {4, "BN_DISABLE"},  {5, "BN_DOUBLECLICKED"}, {6, "BN_SETFOCUS"}, {7, "BN_KILLFOCUS"},
};

constexpr NamedValue kEditCodes[] = {
    {0x0100, "EN_SETFOCUS"}, {0x0200, "EN_KILLFOCUS"}, {0x0300, "EN_CHANGE"},  {0x0400, "EN_UPDATE"},
    {0x0500, "EN_ERRSPACE"}, {0x0501, "EN_MAXTEXT"},   {0x0601, "EN_HSCROLL"}, {0x0602, "EN_VSCROLL"},
};

constexpr NamedValue kListBoxCodes[] = {
    {-2, "LBN_ERRSPACE"}, {1, "LBN_SELCHANGE"}, {2, "LBN_DBLCLK"},
    {3, "LBN_SELCANCEL"}, {4, "LBN_SETFOCUS"},  {5, "LBN_KILLFOCUS"},
};

constexpr NamedValue kComboBoxCodes[] = {
    {-1, "CBN_ERRSPACE"},   {1, "CBN_SELCHANGE"},  {2, "CBN_DBLCLK"},   {3, "CBN_SETFOCUS"},
    {4, "CBN_KILLFOCUS"},   {5, "CBN_EDITCHANGE"}, {6, "CBN_EDITUPDATE"}, {7, "CBN_DROPDOWN"},
    {8, "CBN_CLOSEUP"},     {9, "CBN_SELENDOK"},   {10, "CBN_SELENDCANCEL"},
};

constexpr NamedValue kStaticCodes[] = {{0, "STN_CLICKED"}, {1, "STN_DBLCLK"}, {2, "STN_ENABLE"}, {3, "STN_DISABLE"}};

constexpr NamedValue kHorizontalScrollCodes[] = {
    {0, "SB_LINELEFT"},       {1, "SB_LINERIGHT"},   {2, "SB_PAGELEFT"}, {3, "SB_PAGERIGHT"},  {4, "SB_THUMBPOSITION"},
    {5, "SB_THUMBTRACK"},     {6, "SB_LEFT"},        {7, "SB_RIGHT"},    {8, "SB_ENDSCROLL"},
};

constexpr NamedValue kVerticalScrollCodes[] = {
    {0, "SB_LINEUP"},         {1, "SB_LINEDOWN"},    {2, "SB_PAGEUP"},   {3, "SB_PAGEDOWN"},   {4, "SB_THUMBPOSITION"},
    {5, "SB_THUMBTRACK"},     {6, "SB_TOP"},         {7, "SB_BOTTOM"},   {8, "SB_ENDSCROLL"},
};

constexpr NamedValue kTrackbarScrollCodes[] = {
    {0, "TB_LINEUP"},         {1, "TB_LINEDOWN"},    {2, "TB_PAGEUP"},   {3, "TB_PAGEDOWN"},   {4, "TB_THUMBPOSITION"},
    {5, "TB_THUMBTRACK"},     {6, "TB_TOP"},         {7, "TB_BOTTOM"},   {8, "TB_ENDTRACK"},
};

}  // namespace

std::string VirtualKeyText(unsigned long long vk)
{
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
        return std::string{'\'', static_cast<char>(vk), '\''};
    if (vk >= kFirstFunctionKey && vk < kFirstFunctionKey + kFunctionKeyCount)
        return "VK_F" + Unsigned(vk - kFirstFunctionKey + 1);
    if (const char* name = FindName(kVirtualKeys, static_cast<long long>(vk)))
        return name;
    return Hex(vk);
}

NameTable HitTestCodes() { return kHitTestCodes; }
NameTable MouseKeyFlags() { return kMouseKeyFlags; }
NameTable WindowPosFlags() { return kWindowPosFlags; }
NameTable SysCommands() { return kSysCommands; }
NameTable MenuFlags() { return kMenuFlags; }
NameTable ActivateStates() { return kActivateStates; }
NameTable StyleIndexes() { return kStyleIndexes; }
NameTable NotifyCodes() { return kNotifyCodes; }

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
    default:
        return {};
    }
}

NameTable ScrollCodes(bool vertical, bool fromTrackbar)
{
    if (fromTrackbar)
        return kTrackbarScrollCodes;
    if (vertical)
        return kVerticalScrollCodes;
    return kHorizontalScrollCodes;
}

}  // namespace trace::detail
