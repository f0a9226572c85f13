// The standard controls' messages. The platform numbers them below WM_USER and apart from
// each other, so each means the same whichever class receives it. Also which class a name is.
#include <algorithm>
#include <array>

#include "user/trace/tables.h"

namespace trace::detail {

namespace {

constexpr NamedValue kCheckStates[] = {{0, "BST_UNCHECKED"}, {1, "BST_CHECKED"}, {2, "BST_INDETERMINATE"}};

constexpr NamedValue kImageTypes[] = {
    {0, "IMAGE_BITMAP"}, {1, "IMAGE_ICON"}, {2, "IMAGE_CURSOR"}, {3, "IMAGE_ENHMETAFILE"}};

constexpr NamedValue kEditScrollCodes[] = {
    {0, "SB_LINEUP"}, {1, "SB_LINEDOWN"}, {2, "SB_PAGEUP"}, {3, "SB_PAGEDOWN"}};

// EC_USEFONTINFO covers both margin bits, so it comes first.
constexpr NamedValue kMarginFlags[] = {{0xFFFF, "EC_USEFONTINFO"}, {1, "EC_LEFTMARGIN"}, {2, "EC_RIGHTMARGIN"}};

constexpr NamedValue kArrowStates[] = {
    {0, "ESB_ENABLE_BOTH"}, {1, "ESB_DISABLE_LTUP"}, {2, "ESB_DISABLE_RTDN"}, {3, "ESB_DISABLE_BOTH"}};

constexpr MessageInfo kStandardControlMessages[] = {
    {0x00B0, "EM_GETSEL"},
    {0x00B1, "EM_SETSEL", Int("start"), Int("end")},
    {0x00B2, "EM_GETRECT", kNone, Hex("rect")},
    {0x00B3, "EM_SETRECT", kNone, Hex("rect")},
    {0x00B4, "EM_SETRECTNP", kNone, Hex("rect")},
    {0x00B5, "EM_SCROLL", EnumOf("code", kEditScrollCodes), kNone},
    {0x00B6, "EM_LINESCROLL", Int("cx"), Int("cy")},
    {0x00B7, "EM_SCROLLCARET", kNone, kNone},
    {0x00B8, "EM_GETMODIFY", kNone, kNone},
    {0x00B9, "EM_SETMODIFY", Bool("modified"), kNone},
    {0x00BA, "EM_GETLINECOUNT", kNone, kNone},
    {0x00BB, "EM_LINEINDEX", Int("line"), kNone},
    {0x00BC, "EM_SETHANDLE", Hex("handle"), kNone},
    {0x00BD, "EM_GETHANDLE", kNone, kNone},
    {0x00BE, "EM_GETTHUMB", kNone, kNone},
    {0x00C1, "EM_LINELENGTH", Int("index"), kNone},
    {0x00C2, "EM_REPLACESEL", Bool("undo"), Text("text")},
    {0x00C4, "EM_GETLINE", Int("line"), kIgnored},
    {0x00C5, "EM_LIMITTEXT", UInt("max"), kNone},
    {0x00C6, "EM_CANUNDO", kNone, kNone},
    {0x00C7, "EM_UNDO", kNone, kNone},
    {0x00C8, "EM_FMTLINES", Bool("soft"), kNone},
    {0x00C9, "EM_LINEFROMCHAR", Int("index"), kNone},
    {0x00CB, "EM_SETTABSTOPS", UInt("count"), Hex("tabs")},
    {0x00CC, "EM_SETPASSWORDCHAR", Char("char"), kNone},
    {0x00CD, "EM_EMPTYUNDOBUFFER", kNone, kNone},
    {0x00CE, "EM_GETFIRSTVISIBLELINE", kNone, kNone},
    {0x00CF, "EM_SETREADONLY", Bool("readonly"), kNone},
    {0x00D0, "EM_SETWORDBREAKPROC", kNone, Hex("proc")},
    {0x00D1, "EM_GETWORDBREAKPROC", kNone, kNone},
    {0x00D2, "EM_GETPASSWORDCHAR", kNone, kNone},
    {0x00D3, "EM_SETMARGINS", FlagsOf("which", kMarginFlags), Words("left", "right")},
    {0x00D4, "EM_GETMARGINS", kNone, kNone},
    {0x00D5, "EM_GETLIMITTEXT", kNone, kNone},
    {0x00D6, "EM_POSFROMCHAR", Int("index"), kNone},
    {0x00D7, "EM_CHARFROMPOS", kNone, Shorts("x", "y")},
    {0x00E0, "SBM_SETPOS", Int("pos"), Bool("redraw")},
    {0x00E1, "SBM_GETPOS", kNone, kNone},
    {0x00E2, "SBM_SETRANGE", Int("min"), Int("max")},
    {0x00E3, "SBM_GETRANGE"},
    {0x00E4, "SBM_ENABLE_ARROWS", EnumOf("arrows", kArrowStates), kNone},
    {0x00E6, "SBM_SETRANGEREDRAW", Int("min"), Int("max")},
    {0x00E9, "SBM_SETSCROLLINFO", Bool("redraw"), Hex("info")},
    {0x00EA, "SBM_GETSCROLLINFO", kNone, Hex("info")},
    {0x00EB, "SBM_GETSCROLLBARINFO", kNone, Hex("info")},
    {0x00F0, "BM_GETCHECK", kNone, kNone},
    {0x00F1, "BM_SETCHECK", EnumOf("state", kCheckStates), kNone},
    {0x00F2, "BM_GETSTATE", kNone, kNone},
    {0x00F3, "BM_SETSTATE", Bool("pushed"), kNone},
    {0x00F4, "BM_SETSTYLE", Hex("style"), Bool("redraw")},
    {0x00F5, "BM_CLICK", kNone, kNone},
    {0x00F6, "BM_GETIMAGE", EnumOf("type", kImageTypes), kNone},
    {0x00F7, "BM_SETIMAGE", EnumOf("type", kImageTypes), Hex("image")},
    {0x00F8, "BM_SETDONTCLICK", Bool("dontclick"), kNone},
    // Strings given to list and combo boxes may be item data instead (owner-drawn boxes
    // without strings), so their lParam is shown, never read.
    {0x0140, "CB_GETEDITSEL"},
    {0x0141, "CB_LIMITTEXT", UInt("max"), kNone},
    {0x0142, "CB_SETEDITSEL", kNone, Shorts("start", "end")},
    {0x0143, "CB_ADDSTRING", kNone, Hex("item")},
    {0x0144, "CB_DELETESTRING", Int("index"), kNone},
    {0x0145, "CB_DIR"},
    {0x0146, "CB_GETCOUNT", kNone, kNone},
    {0x0147, "CB_GETCURSEL", kNone, kNone},
    {0x0148, "CB_GETLBTEXT", Int("index"), kIgnored},
    {0x0149, "CB_GETLBTEXTLEN", Int("index"), kNone},
    {0x014A, "CB_INSERTSTRING", Int("index"), Hex("item")},
    {0x014B, "CB_RESETCONTENT", kNone, kNone},
    {0x014C, "CB_FINDSTRING", Int("start"), Hex("item")},
    {0x014D, "CB_SELECTSTRING", Int("start"), Hex("item")},
    {0x014E, "CB_SETCURSEL", Int("index"), kNone},
    {0x014F, "CB_SHOWDROPDOWN", Bool("show"), kNone},
    {0x0150, "CB_GETITEMDATA", Int("index"), kNone},
    {0x0151, "CB_SETITEMDATA", Int("index"), Hex("data")},
    {0x0152, "CB_GETDROPPEDCONTROLRECT", kNone, Hex("rect")},
    {0x0153, "CB_SETITEMHEIGHT", Int("index"), Int("height")},
    {0x0154, "CB_GETITEMHEIGHT", Int("index"), kNone},
    {0x0155, "CB_SETEXTENDEDUI", Bool("extended"), kNone},
    {0x0156, "CB_GETEXTENDEDUI", kNone, kNone},
    {0x0157, "CB_GETDROPPEDSTATE", kNone, kNone},
    {0x0158, "CB_FINDSTRINGEXACT", Int("start"), Hex("item")},
    {0x0170, "STM_SETICON", Hex("icon"), kNone},
    {0x0171, "STM_GETICON", kNone, kNone},
    {0x0172, "STM_SETIMAGE", EnumOf("type", kImageTypes), Hex("image")},
    {0x0173, "STM_GETIMAGE", EnumOf("type", kImageTypes), kNone},
    {0x0180, "LB_ADDSTRING", kNone, Hex("item")},
    {0x0181, "LB_INSERTSTRING", Int("index"), Hex("item")},
    {0x0182, "LB_DELETESTRING", Int("index"), kNone},
    {0x0183, "LB_SELITEMRANGEEX", Int("first"), Int("last")},
    {0x0184, "LB_RESETCONTENT", kNone, kNone},
    {0x0185, "LB_SETSEL", Bool("select"), Int("index")},
    {0x0186, "LB_SETCURSEL", Int("index"), kNone},
    {0x0187, "LB_GETSEL", Int("index"), kNone},
    {0x0188, "LB_GETCURSEL", kNone, kNone},
    {0x0189, "LB_GETTEXT", Int("index"), kIgnored},
    {0x018A, "LB_GETTEXTLEN", Int("index"), kNone},
    {0x018B, "LB_GETCOUNT", kNone, kNone},
    {0x018C, "LB_SELECTSTRING", Int("start"), Hex("item")},
    {0x018D, "LB_DIR"},
    {0x018E, "LB_GETTOPINDEX", kNone, kNone},
    {0x018F, "LB_FINDSTRING", Int("start"), Hex("item")},
    {0x0190, "LB_GETSELCOUNT", kNone, kNone},
    {0x0191, "LB_GETSELITEMS", UInt("max"), kIgnored},
    {0x0192, "LB_SETTABSTOPS", UInt("count"), Hex("tabs")},
    {0x0193, "LB_GETHORIZONTALEXTENT", kNone, kNone},
    {0x0194, "LB_SETHORIZONTALEXTENT", Int("extent"), kNone},
    {0x0195, "LB_SETCOLUMNWIDTH", Int("width"), kNone},
    {0x0196, "LB_ADDFILE"},
    {0x0197, "LB_SETTOPINDEX", Int("index"), kNone},
    {0x0198, "LB_GETITEMRECT", Int("index"), Hex("rect")},
    {0x0199, "LB_GETITEMDATA", Int("index"), kNone},
    {0x019A, "LB_SETITEMDATA", Int("index"), Hex("data")},
    {0x019B, "LB_SELITEMRANGE", Bool("select"), Words("first", "last")},
    {0x019C, "LB_SETANCHORINDEX", Int("index"), kNone},
    {0x019D, "LB_GETANCHORINDEX", kNone, kNone},
    {0x019E, "LB_SETCARETINDEX", Int("index"), Bool("partial")},
    {0x019F, "LB_GETCARETINDEX", kNone, kNone},
    {0x01A0, "LB_SETITEMHEIGHT", Int("index"), Shorts("height")},
    {0x01A1, "LB_GETITEMHEIGHT", Int("index"), kNone},
    {0x01A2, "LB_FINDSTRINGEXACT", Int("start"), Hex("item")},
    {0x01A5, "LB_SETLOCALE", Hex("locale"), kNone},
    {0x01A6, "LB_GETLOCALE", kNone, kNone},
    {0x01A7, "LB_SETCOUNT", Int("count"), kNone},
    {0x01A8, "LB_INITSTORAGE", Int("items"), UInt("bytes")},
    {0x01A9, "LB_ITEMFROMPOINT", kNone, Shorts("x", "y")},
};
static_assert(IsInMessageOrder(kStandardControlMessages));

struct ClassName {
    std::string_view name;
    ControlClass cls;
};

constexpr std::array kClassNames = {
    ClassName{"Button", ControlClass::Button},
    ClassName{"Edit", ControlClass::Edit},
    ClassName{"ListBox", ControlClass::ListBox},
    ClassName{"ComboLBox", ControlClass::ListBox},
    ClassName{"ComboBox", ControlClass::ComboBox},
    ClassName{"ScrollBar", ControlClass::ScrollBar},
    ClassName{"Static", ControlClass::Static},
    ClassName{"msctls_trackbar32", ControlClass::Trackbar},
    ClassName{"msctls_progress32", ControlClass::Progress},
    ClassName{"msctls_updown32", ControlClass::UpDown},
    ClassName{"SysListView32", ControlClass::ListView},
    ClassName{"SysTreeView32", ControlClass::TreeView},
    ClassName{"SysHeader32", ControlClass::Header},
};

constexpr char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}

}  // namespace

ControlClass ClassFromName(std::string_view className)
{
    for (const ClassName& entry : kClassNames) {
        if (EqualIgnoringCase(entry.name, className))
            return entry.cls;
    }
    return ControlClass::Unknown;
}

MessageTable StandardControlMessages() { return kStandardControlMessages; }

}  // namespace trace::detail
