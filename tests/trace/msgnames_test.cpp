// Message names: the window messages, the controls' messages by class, and the fallbacks.
#include "user/trace/msgnames.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "user/trace/codes.h"
#include "user/trace/format.h"
#include "user/trace/tables.h"
#include "winuser.h"

namespace {

// A message number, the class it is sent to and the name expected. An empty class stands for a
// receiver about which nothing is known.
struct NameCase {
    UINT msg;
    std::string_view className;
    std::string_view expected;
};

// The failure text gives the number in hexadecimal and the class in quotes, so an empty class is
// still visible.
void ExpectNames(const std::vector<NameCase>& cases)
{
    for (const NameCase& c : cases) {
        EXPECT_EQ(trace::MessageName(c.msg, c.className), c.expected)
            << "message 0x" << std::hex << c.msg << " to \"" << c.className << '"';
    }
}

// The argument becomes the number in one place and its own spelling in the other. The empty class
// means these names must be found without help from the receiver.
#define NAMED(msg) NameCase{msg, "", #msg}

// One number can return only one name, so two macros in this list that shared a value would make
// one of the rows fail.
TEST(MessageName, NamesEveryWindowMessageOfThePublicHeaderByItsOwnNumber)
{
    ExpectNames({
        NAMED(WM_NULL), NAMED(WM_CREATE), NAMED(WM_DESTROY), NAMED(WM_MOVE), NAMED(WM_SIZE), NAMED(WM_ACTIVATE),
        NAMED(WM_SETFOCUS), NAMED(WM_KILLFOCUS), NAMED(WM_ENABLE), NAMED(WM_SETREDRAW), NAMED(WM_SETTEXT),
        NAMED(WM_GETTEXT), NAMED(WM_GETTEXTLENGTH), NAMED(WM_PAINT), NAMED(WM_CLOSE), NAMED(WM_QUIT),
        NAMED(WM_ERASEBKGND), NAMED(WM_SYSCOLORCHANGE), NAMED(WM_SHOWWINDOW), NAMED(WM_ACTIVATEAPP),
        NAMED(WM_CANCELMODE), NAMED(WM_SETCURSOR), NAMED(WM_MOUSEACTIVATE), NAMED(WM_GETMINMAXINFO),
        NAMED(WM_NEXTDLGCTL), NAMED(WM_DRAWITEM), NAMED(WM_MEASUREITEM), NAMED(WM_SETFONT), NAMED(WM_GETFONT),
        NAMED(WM_WINDOWPOSCHANGING), NAMED(WM_WINDOWPOSCHANGED), NAMED(WM_NOTIFY), NAMED(WM_HELP),
        NAMED(WM_NOTIFYFORMAT), NAMED(WM_CONTEXTMENU), NAMED(WM_STYLECHANGING), NAMED(WM_STYLECHANGED),
        NAMED(WM_GETICON), NAMED(WM_SETICON), NAMED(WM_NCCREATE), NAMED(WM_NCDESTROY), NAMED(WM_NCCALCSIZE),
        NAMED(WM_NCHITTEST), NAMED(WM_NCPAINT), NAMED(WM_NCACTIVATE), NAMED(WM_GETDLGCODE), NAMED(WM_NCMOUSEMOVE),
        NAMED(WM_NCLBUTTONDOWN), NAMED(WM_NCLBUTTONUP), NAMED(WM_NCLBUTTONDBLCLK), NAMED(WM_NCRBUTTONDOWN),
        NAMED(WM_NCRBUTTONUP), NAMED(WM_NCRBUTTONDBLCLK), NAMED(WM_NCMBUTTONDOWN), NAMED(WM_NCMBUTTONUP),
        NAMED(WM_NCMBUTTONDBLCLK), NAMED(WM_KEYDOWN), NAMED(WM_KEYUP), NAMED(WM_CHAR), NAMED(WM_DEADCHAR),
        NAMED(WM_SYSKEYDOWN), NAMED(WM_SYSKEYUP), NAMED(WM_SYSCHAR), NAMED(WM_SYSDEADCHAR), NAMED(WM_INITDIALOG),
        NAMED(WM_COMMAND), NAMED(WM_SYSCOMMAND), NAMED(WM_TIMER), NAMED(WM_HSCROLL), NAMED(WM_VSCROLL),
        NAMED(WM_INITMENU), NAMED(WM_INITMENUPOPUP), NAMED(WM_MENUSELECT), NAMED(WM_MENUCHAR), NAMED(WM_ENTERIDLE),
        NAMED(WM_CTLCOLORMSGBOX), NAMED(WM_CTLCOLOREDIT), NAMED(WM_CTLCOLORLISTBOX), NAMED(WM_CTLCOLORBTN),
        NAMED(WM_CTLCOLORDLG), NAMED(WM_CTLCOLORSCROLLBAR), NAMED(WM_CTLCOLORSTATIC), NAMED(WM_MOUSEMOVE),
        NAMED(WM_LBUTTONDOWN), NAMED(WM_LBUTTONUP), NAMED(WM_LBUTTONDBLCLK), NAMED(WM_RBUTTONDOWN),
        NAMED(WM_RBUTTONUP), NAMED(WM_RBUTTONDBLCLK), NAMED(WM_MBUTTONDOWN), NAMED(WM_MBUTTONUP),
        NAMED(WM_MBUTTONDBLCLK), NAMED(WM_MOUSEWHEEL), NAMED(WM_MOUSEHWHEEL), NAMED(WM_PARENTNOTIFY),
        NAMED(WM_ENTERMENULOOP), NAMED(WM_EXITMENULOOP), NAMED(WM_CAPTURECHANGED), NAMED(WM_ENTERSIZEMOVE),
        NAMED(WM_EXITSIZEMOVE), NAMED(WM_MOUSEHOVER), NAMED(WM_MOUSELEAVE), NAMED(WM_CUT), NAMED(WM_COPY),
        NAMED(WM_PASTE), NAMED(WM_CLEAR), NAMED(WM_UNDO),
    });
}

// The numbers are written out instead of taken from macros. The tables are built from macros, so a
// macro with a wrong value would agree with itself in the test above. None of these names is in
// that list.
TEST(MessageName, NamesWindowMessagesByThePlatformsNumbers)
{
    ExpectNames({
        {0x0011, "", "WM_QUERYENDSESSION"},
        {0x0022, "", "WM_CHILDACTIVATE"},
        {0x0109, "", "WM_UNICHAR"},
        {0x0125, "", "WM_UNINITMENUPOPUP"},
        {0x020B, "", "WM_XBUTTONDOWN"},
        {0x0214, "", "WM_SIZING"},
        {0x0318, "", "WM_PRINTCLIENT"},
    });
}

// Below WM_USER (0x400) the class must be ignored, so several rows deliberately name an unrelated
// receiver: 0x00F1 sent to an Edit is still BM_SETCHECK, and 0x00B1 sent to a Button is still
// EM_SETSEL.
TEST(MessageName, StandardControlMessagesBelowWmUserMeanTheSameToEveryClass)
{
    ExpectNames({
        {0x00F5, "", "BM_CLICK"},
        {0x00F1, "Edit", "BM_SETCHECK"},
        {0x00B1, "Button", "EM_SETSEL"},
        {0x00C5, "Edit", "EM_LIMITTEXT"},
        {0x00D5, "Edit", "EM_GETLIMITTEXT"},
        {0x00E9, "ScrollBar", "SBM_SETSCROLLINFO"},
        {0x0171, "Static", "STM_GETICON"},
        {0x0186, "ListBox", "LB_SETCURSEL"},
        {0x0197, "ListBox", "LB_SETTOPINDEX"},
        {0x019A, "ListBox", "LB_SETITEMDATA"},
        {0x014E, "ComboBox", "CB_SETCURSEL"},
    });
}

// The same number changes meaning with the class: WM_USER + 5 is TBM_SETPOS for a trackbar and
// PBM_STEPIT for a progress bar. Case doesn't matter in the class name, but the whole name must
// match, so "msctls_trackbar" without its 32 finds nothing. The fallback shows the distance from
// WM_USER: 0x1004 - 0x400 = 0x0C04.
TEST(MessageName, MessagesFromWmUserUpTakeTheirNameFromTheReceivingClass)
{
    ExpectNames({
        {WM_USER + 5, "msctls_trackbar32", "TBM_SETPOS"},
        {WM_USER + 5, "MSCTLS_TRACKBAR32", "TBM_SETPOS"},
        {WM_USER + 10, "msctls_trackbar32", "TBM_SETSEL"},
        {WM_USER + 28, "msctls_trackbar32", "TBM_GETTHUMBLENGTH"},
        {WM_USER + 5, "msctls_progress32", "PBM_STEPIT"},
        {WM_USER + 8, "msctls_progress32", "PBM_GETPOS"},
        {WM_USER + 101, "msctls_updown32", "UDM_SETRANGE"},
        {WM_USER + 112, "msctls_updown32", "UDM_GETRANGE32"},
        {0x1000 + 4, "SysListView32", "LVM_GETITEMCOUNT"},
        {0x1000 + 54, "syslistview32", "LVM_SETEXTENDEDLISTVIEWSTYLE"},
        {0x1100 + 2, "SysTreeView32", "TVM_EXPAND"},
        {0x1100 + 22, "SysTreeView32", "TVM_ENDEDITLABELNOW"},
        {0x1200 + 2, "SysHeader32", "HDM_DELETEITEM"},
        {0x2001, "msctls_progress32", "CCM_SETBKCOLOR"},
        // The same numbers sent elsewhere are nobody's.
        {WM_USER + 5, "Button", "WM_USER+0x0005"},
        {WM_USER + 5, "", "WM_USER+0x0005"},
        {WM_USER + 5, "msctls_trackbar", "WM_USER+0x0005"},
        {0x1000 + 4, "SysTreeView32", "WM_USER+0x0C04"},
        {0x2001, "Edit", "WM_USER+0x1C01"},
    });
}

// The rows sit on the range boundaries. WM_USER runs up to 0x7FFF, printed as an offset of 0x7FFF
// - 0x400 = 0x7BFF; WM_APP runs from 0x8000 to 0xBFFF, offset 0x3FFF. Outside both the plain
// number is shown, padded to four digits and longer when needed. A known class must not claim a
// WM_APP number.
TEST(MessageName, NumbersNobodyNamesShowWhichRangeTheyAreIn)
{
    ExpectNames({
        {WM_USER, "", "WM_USER+0x0000"},
        {0x7FFF, "", "WM_USER+0x7BFF"},
        {WM_APP, "", "WM_APP+0x0000"},
        {WM_APP + 1, "msctls_trackbar32", "WM_APP+0x0001"},
        {0xBFFF, "", "WM_APP+0x3FFF"},
        {0xC123, "", "0xC123"},
        {0x0004, "", "0x0004"},
        {0x03FF, "Edit", "0x03FF"},
        {0x12345, "", "0x12345"},
    });
}

// The tables are built from the public headers' macros; two of them given one number would
// leave one name unreachable.
TEST(MessageName, EveryNameInTheTablesComesBackForItsOwnNumber)
{
    using namespace trace::detail;
    // Compares addresses, not contents: the lookup has to return this very entry. If an earlier
    // entry had the same number, its address would come back instead. This works only while the
    // table is a view of one shared array, because a copy would have other addresses.
    auto expectReachable = [](MessageTable table, ControlClass cls) {
        for (const MessageInfo& entry : table)
            EXPECT_EQ(FindMessage(entry.msg, cls), &entry) << entry.name;
    };
    // These two tables must be reachable with no class at all, as a message to an unrecognised
    // window still needs its name.
    expectReachable(WindowMessages(), ControlClass::Unknown);
    expectReachable(StandardControlMessages(), ControlClass::Unknown);
    // The common control messages are looked up again under each class, which also shows that no
    // class table hides one of them behind an entry with the same number.
    for (ControlClass cls : {ControlClass::Trackbar, ControlClass::Progress, ControlClass::UpDown,
                             ControlClass::ListView, ControlClass::TreeView, ControlClass::Header}) {
        expectReachable(ClassMessages(cls), cls);
        expectReachable(CommonControlMessages(), cls);
    }

    // Values have no entry address to compare, so the text is checked instead. A duplicate value
    // would return the name of the other entry.
    auto expectNamed = [](NameTable names) {
        for (const NamedValue& v : names)
            EXPECT_EQ(EnumText(names, v.value), v.name);
    };
    expectNamed(NotifyCodes());
    // Command codes are tested one class at a time because their numbers overlap between controls,
    // so one combined table couldn't give each its own name.
    for (ControlClass cls : {ControlClass::Button, ControlClass::Edit, ControlClass::ListBox, ControlClass::ComboBox,
                             ControlClass::Static})
        expectNamed(CommandCodes(cls));
    expectNamed(HitTestCodes());
    expectNamed(SysCommands());
}

}  // namespace
