// The standard controls' messages. The platform numbers them below WM_USER and apart from
// each other, so each means the same whichever class receives it (a subclassed edit, a class
// made from one): like the window messages they are the trace's own, not a class's to describe.
// Also which standard control a class name is, for the notification codes each sends.
#include <array>

#include "user/trace/format.h"
#include "user/trace/tables.h"
#include "winuser.h"

namespace trace::detail {

namespace {

// States for BM_SETCHECK. A value outside the list is printed as its number.
constexpr NamedValue kCheckStates[] = {{SYM(BST_UNCHECKED)}, {SYM(BST_CHECKED)}, {SYM(BST_INDETERMINATE)}};

// Shared by the image messages of buttons (BM_) and of static controls (STM_), so a change here
// shows in both.
constexpr NamedValue kImageTypes[] = {
    {SYM(IMAGE_BITMAP)}, {SYM(IMAGE_ICON)}, {SYM(IMAGE_CURSOR)}, {SYM(IMAGE_ENHMETAFILE)}};

// EM_SCROLL has its own short list because only the line and page moves apply to it; another SB_
// code sent with it is printed as a number.
constexpr NamedValue kEditScrollCodes[] = {{SYM(SB_LINEUP)}, {SYM(SB_LINEDOWN)}, {SYM(SB_PAGEUP)}, {SYM(SB_PAGEDOWN)}};

// EC_USEFONTINFO covers both margin bits, so it comes first.
constexpr NamedValue kMarginFlags[] = {{SYM(EC_USEFONTINFO)}, {SYM(EC_LEFTMARGIN)}, {SYM(EC_RIGHTMARGIN)}};

// Matched as whole values, not as bits. ESB_DISABLE_BOTH is 3, the sum of the two one-sided values
// 1 and 2, and EnumOf gives it its own name where FlagsOf would join the matching ones with '|'.
constexpr NamedValue kArrowStates[] = {
    {SYM(ESB_ENABLE_BOTH)}, {SYM(ESB_DISABLE_LTUP)}, {SYM(ESB_DISABLE_RTDN)}, {SYM(ESB_DISABLE_BOTH)}};

// Each row is a number and name from SYM, then the layout of wParam and of lParam. A layout left
// out defaults to Raw, so the EM_GETSEL row shows both parameters in hex, while kNone shows a
// parameter only when it is not zero and kIgnored hides it altogether. For example, EM_SETSEL with
// 0 and -1 gives start=0 end=-1, and EM_SETMARGINS with EC_LEFTMARGIN and an lParam of 0x00030005
// gives which=EC_LEFTMARGIN left=5 right=3. A new row goes at its place by number, not by name or
// topic.
constexpr MessageInfo kStandardControlMessages[] = {
    {SYM(EM_GETSEL)},
    {SYM(EM_SETSEL), Int("start"), Int("end")},
    {SYM(EM_GETRECT), kNone, Hex("rect")},
    {SYM(EM_SETRECT), kNone, Hex("rect")},
    {SYM(EM_SETRECTNP), kNone, Hex("rect")},
    {SYM(EM_SCROLL), EnumOf("code", kEditScrollCodes), kNone},
    {SYM(EM_LINESCROLL), Int("cx"), Int("cy")},
    {SYM(EM_SCROLLCARET), kNone, kNone},
    {SYM(EM_GETMODIFY), kNone, kNone},
    {SYM(EM_SETMODIFY), Bool("modified"), kNone},
    {SYM(EM_GETLINECOUNT), kNone, kNone},
    {SYM(EM_LINEINDEX), Int("line"), kNone},
    {SYM(EM_SETHANDLE), Hex("handle"), kNone},
    {SYM(EM_GETHANDLE), kNone, kNone},
    {SYM(EM_GETTHUMB), kNone, kNone},
    {SYM(EM_LINELENGTH), Int("index"), kNone},
    {SYM(EM_REPLACESEL), Bool("undo"), Text("text")},
    {SYM(EM_GETLINE), Int("line"), kIgnored},
    {SYM(EM_LIMITTEXT), UInt("max"), kNone},
    {SYM(EM_CANUNDO), kNone, kNone},
    {SYM(EM_UNDO), kNone, kNone},
    {SYM(EM_FMTLINES), Bool("soft"), kNone},
    {SYM(EM_LINEFROMCHAR), Int("index"), kNone},
    {SYM(EM_SETTABSTOPS), UInt("count"), Hex("tabs")},
    {SYM(EM_SETPASSWORDCHAR), Char("char"), kNone},
    {SYM(EM_EMPTYUNDOBUFFER), kNone, kNone},
    {SYM(EM_GETFIRSTVISIBLELINE), kNone, kNone},
    {SYM(EM_SETREADONLY), Bool("readonly"), kNone},
    {SYM(EM_SETWORDBREAKPROC), kNone, Hex("proc")},
    {SYM(EM_GETWORDBREAKPROC), kNone, kNone},
    {SYM(EM_GETPASSWORDCHAR), kNone, kNone},
    {SYM(EM_SETMARGINS), FlagsOf("which", kMarginFlags), Words("left", "right")},
    {SYM(EM_GETMARGINS), kNone, kNone},
    {SYM(EM_GETLIMITTEXT), kNone, kNone},
    {SYM(EM_POSFROMCHAR), Int("index"), kNone},
    {SYM(EM_CHARFROMPOS), kNone, Shorts("x", "y")},
    {SYM(SBM_SETPOS), Int("pos"), Bool("redraw")},
    {SYM(SBM_GETPOS), kNone, kNone},
    {SYM(SBM_SETRANGE), Int("min"), Int("max")},
    {SYM(SBM_GETRANGE)},
    {SYM(SBM_ENABLE_ARROWS), EnumOf("arrows", kArrowStates), kNone},
    {SYM(SBM_SETRANGEREDRAW), Int("min"), Int("max")},
    {SYM(SBM_SETSCROLLINFO), Bool("redraw"), Hex("info")},
    {SYM(SBM_GETSCROLLINFO), kNone, Hex("info")},
    {SYM(SBM_GETSCROLLBARINFO), kNone, Hex("info")},
    {SYM(BM_GETCHECK), kNone, kNone},
    {SYM(BM_SETCHECK), EnumOf("state", kCheckStates), kNone},
    {SYM(BM_GETSTATE), kNone, kNone},
    {SYM(BM_SETSTATE), Bool("pushed"), kNone},
    {SYM(BM_SETSTYLE), Hex("style"), Bool("redraw")},
    {SYM(BM_CLICK), kNone, kNone},
    {SYM(BM_GETIMAGE), EnumOf("type", kImageTypes), kNone},
    {SYM(BM_SETIMAGE), EnumOf("type", kImageTypes), Hex("image")},
    {SYM(BM_SETDONTCLICK), Bool("dontclick"), kNone},
    // Strings given to list and combo boxes may be item data instead (owner-drawn boxes
    // without strings), so their lParam is shown, never read.
    {SYM(CB_GETEDITSEL)},
    {SYM(CB_LIMITTEXT), UInt("max"), kNone},
    {SYM(CB_SETEDITSEL), kNone, Shorts("start", "end")},
    {SYM(CB_ADDSTRING), kNone, Hex("item")},
    {SYM(CB_DELETESTRING), Int("index"), kNone},
    {SYM(CB_DIR)},
    {SYM(CB_GETCOUNT), kNone, kNone},
    {SYM(CB_GETCURSEL), kNone, kNone},
    {SYM(CB_GETLBTEXT), Int("index"), kIgnored},
    {SYM(CB_GETLBTEXTLEN), Int("index"), kNone},
    {SYM(CB_INSERTSTRING), Int("index"), Hex("item")},
    {SYM(CB_RESETCONTENT), kNone, kNone},
    {SYM(CB_FINDSTRING), Int("start"), Hex("item")},
    {SYM(CB_SELECTSTRING), Int("start"), Hex("item")},
    {SYM(CB_SETCURSEL), Int("index"), kNone},
    {SYM(CB_SHOWDROPDOWN), Bool("show"), kNone},
    {SYM(CB_GETITEMDATA), Int("index"), kNone},
    {SYM(CB_SETITEMDATA), Int("index"), Hex("data")},
    {SYM(CB_GETDROPPEDCONTROLRECT), kNone, Hex("rect")},
    {SYM(CB_SETITEMHEIGHT), Int("index"), Int("height")},
    {SYM(CB_GETITEMHEIGHT), Int("index"), kNone},
    {SYM(CB_SETEXTENDEDUI), Bool("extended"), kNone},
    {SYM(CB_GETEXTENDEDUI), kNone, kNone},
    {SYM(CB_GETDROPPEDSTATE), kNone, kNone},
    {SYM(CB_FINDSTRINGEXACT), Int("start"), Hex("item")},
    {SYM(CB_GETTOPINDEX), kNone, kNone},
    {SYM(CB_SETTOPINDEX), Int("index"), kNone},
    {SYM(CB_GETDROPPEDWIDTH), kNone, kNone},
    {SYM(CB_SETDROPPEDWIDTH), Int("width"), kNone},
    {SYM(CB_INITSTORAGE), Int("items"), UInt("bytes")},
    {SYM(CB_GETCOMBOBOXINFO), kNone, Hex("info")},
    {SYM(STM_SETICON), Hex("icon"), kNone},
    {SYM(STM_GETICON), kNone, kNone},
    {SYM(STM_SETIMAGE), EnumOf("type", kImageTypes), Hex("image")},
    {SYM(STM_GETIMAGE), EnumOf("type", kImageTypes), kNone},
    {SYM(LB_ADDSTRING), kNone, Hex("item")},
    {SYM(LB_INSERTSTRING), Int("index"), Hex("item")},
    {SYM(LB_DELETESTRING), Int("index"), kNone},
    {SYM(LB_SELITEMRANGEEX), Int("first"), Int("last")},
    {SYM(LB_RESETCONTENT), kNone, kNone},
    {SYM(LB_SETSEL), Bool("select"), Int("index")},
    {SYM(LB_SETCURSEL), Int("index"), kNone},
    {SYM(LB_GETSEL), Int("index"), kNone},
    {SYM(LB_GETCURSEL), kNone, kNone},
    {SYM(LB_GETTEXT), Int("index"), kIgnored},
    {SYM(LB_GETTEXTLEN), Int("index"), kNone},
    {SYM(LB_GETCOUNT), kNone, kNone},
    {SYM(LB_SELECTSTRING), Int("start"), Hex("item")},
    {SYM(LB_DIR)},
    {SYM(LB_GETTOPINDEX), kNone, kNone},
    {SYM(LB_FINDSTRING), Int("start"), Hex("item")},
    {SYM(LB_GETSELCOUNT), kNone, kNone},
    {SYM(LB_GETSELITEMS), UInt("max"), kIgnored},
    {SYM(LB_SETTABSTOPS), UInt("count"), Hex("tabs")},
    {SYM(LB_GETHORIZONTALEXTENT), kNone, kNone},
    {SYM(LB_SETHORIZONTALEXTENT), Int("extent"), kNone},
    {SYM(LB_SETCOLUMNWIDTH), Int("width"), kNone},
    {SYM(LB_ADDFILE)},
    {SYM(LB_SETTOPINDEX), Int("index"), kNone},
    {SYM(LB_GETITEMRECT), Int("index"), Hex("rect")},
    {SYM(LB_GETITEMDATA), Int("index"), kNone},
    {SYM(LB_SETITEMDATA), Int("index"), Hex("data")},
    {SYM(LB_SELITEMRANGE), Bool("select"), Words("first", "last")},
    {SYM(LB_SETANCHORINDEX), Int("index"), kNone},
    {SYM(LB_GETANCHORINDEX), kNone, kNone},
    {SYM(LB_SETCARETINDEX), Int("index"), Bool("partial")},
    {SYM(LB_GETCARETINDEX), kNone, kNone},
    {SYM(LB_SETITEMHEIGHT), Int("index"), Shorts("height")},
    {SYM(LB_GETITEMHEIGHT), Int("index"), kNone},
    {SYM(LB_FINDSTRINGEXACT), Int("start"), Hex("item")},
    {SYM(LB_SETLOCALE), Hex("locale"), kNone},
    {SYM(LB_GETLOCALE), kNone, kNone},
    {SYM(LB_SETCOUNT), Int("count"), kNone},
    {SYM(LB_INITSTORAGE), Int("items"), UInt("bytes")},
    {SYM(LB_ITEMFROMPOINT), kNone, Shorts("x", "y")},
};
// FindIn halves this table, so a row out of place could be missed at run time; here it stops the
// build instead. Two rows with the same number fail too, so an alias such as EM_SETLIMITTEXT,
// which equals EM_LIMITTEXT, cannot have a row of its own.
static_assert(IsInMessageOrder(kStandardControlMessages));

// Pairs a class name with the control it stands for. The view does not own its characters, so the
// name must outlive the table, as a string literal does.
struct ClassName {
    std::string_view name;
    ControlClass cls;
};

// Several names may lead to one control: ComboLBox, the list that a combo box drops down, is
// treated as a ListBox. The array takes its length from its rows, so adding one needs no count
// changed, and the order matters only if a name were listed twice.
constexpr std::array kClassNames = {
    ClassName{"Button", ControlClass::Button},
    ClassName{"Edit", ControlClass::Edit},
    ClassName{"ListBox", ControlClass::ListBox},
    ClassName{"ComboLBox", ControlClass::ListBox},
    ClassName{"ComboBox", ControlClass::ComboBox},
    ClassName{"ScrollBar", ControlClass::ScrollBar},
    ClassName{"Static", ControlClass::Static},
};

}  // namespace

// Compares the whole name with each row until one fits, so "EDIT" gives Edit. A program's own
// class gives Unknown even when it was made from a standard control, because only the name is
// looked at, not the window procedure behind it.
ControlClass ClassFromName(std::string_view className)
{
    for (const ClassName& entry : kClassNames) {
        // The platform compares window class names without regard to case, so an exact comparison
        // would miss names that create the very same control.
        if (EqualIgnoringCase(entry.name, className))
            return entry.cls;
    }
    // Unknown is an ordinary answer, not a failure: callers get it for each class that is not in
    // the table and must be ready for it.
    return ControlClass::Unknown;
}

// The span refers to a table in static storage, so it, and the entry pointers that FindIn takes
// from it, stay valid for the whole run.
MessageTable StandardControlMessages() { return kStandardControlMessages; }

}  // namespace trace::detail
