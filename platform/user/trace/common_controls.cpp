// The common controls' messages, from WM_USER up: only the class they are sent to gives them
// a meaning.
#include "user/trace/tables.h"

namespace trace::detail {

namespace {

constexpr UINT kUser = 0x0400;
constexpr UINT kListViewFirst = 0x1000;
constexpr UINT kTreeViewFirst = 0x1100;
constexpr UINT kHeaderFirst = 0x1200;
constexpr UINT kCommonControlFirst = 0x2000;

constexpr NamedValue kTipSides[] = {{0, "TBTS_TOP"}, {1, "TBTS_LEFT"}, {2, "TBTS_BOTTOM"}, {3, "TBTS_RIGHT"}};

constexpr NamedValue kListViewImageLists[] = {{0, "LVSIL_NORMAL"}, {1, "LVSIL_SMALL"}, {2, "LVSIL_STATE"}};

constexpr NamedValue kNextItemFlags[] = {
    {0x0000, "LVNI_ALL"},         {0x0001, "LVNI_FOCUSED"}, {0x0002, "LVNI_SELECTED"}, {0x0004, "LVNI_CUT"},
    {0x0008, "LVNI_DROPHILITED"}, {0x0100, "LVNI_ABOVE"},   {0x0200, "LVNI_BELOW"},    {0x0400, "LVNI_TOLEFT"},
    {0x0800, "LVNI_TORIGHT"},
};

constexpr NamedValue kItemStates[] = {
    {0x0001, "LVIS_FOCUSED"},     {0x0002, "LVIS_SELECTED"},    {0x0004, "LVIS_CUT"},
    {0x0008, "LVIS_DROPHILITED"}, {0x0F00, "LVIS_OVERLAYMASK"}, {0xF000, "LVIS_STATEIMAGEMASK"},
};

constexpr NamedValue kArrangeCodes[] = {
    {0, "LVA_DEFAULT"}, {1, "LVA_ALIGNLEFT"}, {2, "LVA_ALIGNTOP"}, {5, "LVA_SNAPTOGRID"}};

constexpr NamedValue kItemCountFlags[] = {{1, "LVSICF_NOINVALIDATEALL"}, {2, "LVSICF_NOSCROLL"}};

constexpr NamedValue kExtendedListViewStyles[] = {
    {0x00001, "LVS_EX_GRIDLINES"},        {0x00002, "LVS_EX_SUBITEMIMAGES"},    {0x00004, "LVS_EX_CHECKBOXES"},
    {0x00008, "LVS_EX_TRACKSELECT"},      {0x00010, "LVS_EX_HEADERDRAGDROP"},   {0x00020, "LVS_EX_FULLROWSELECT"},
    {0x00040, "LVS_EX_ONECLICKACTIVATE"}, {0x00080, "LVS_EX_TWOCLICKACTIVATE"}, {0x00100, "LVS_EX_FLATSB"},
    {0x00200, "LVS_EX_REGIONAL"},         {0x00400, "LVS_EX_INFOTIP"},          {0x00800, "LVS_EX_UNDERLINEHOT"},
    {0x01000, "LVS_EX_UNDERLINECOLD"},    {0x02000, "LVS_EX_MULTIWORKAREAS"},   {0x04000, "LVS_EX_LABELTIP"},
    {0x08000, "LVS_EX_BORDERSELECT"},     {0x10000, "LVS_EX_DOUBLEBUFFER"},
};

// TVE_TOGGLE is both action bits, so it comes first.
constexpr NamedValue kExpandActions[] = {
    {0x0003, "TVE_TOGGLE"},         {0x0001, "TVE_COLLAPSE"},      {0x0002, "TVE_EXPAND"},
    {0x4000, "TVE_EXPANDPARTIAL"},  {0x8000, "TVE_COLLAPSERESET"},
};

constexpr NamedValue kTreeImageLists[] = {{0, "TVSIL_NORMAL"}, {2, "TVSIL_STATE"}};

constexpr NamedValue kTreeRelations[] = {
    {0x0, "TVGN_ROOT"},        {0x1, "TVGN_NEXT"},         {0x2, "TVGN_PREVIOUS"},
    {0x3, "TVGN_PARENT"},      {0x4, "TVGN_CHILD"},        {0x5, "TVGN_FIRSTVISIBLE"},
    {0x6, "TVGN_NEXTVISIBLE"}, {0x7, "TVGN_PREVIOUSVISIBLE"}, {0x8, "TVGN_DROPHILITE"},
    {0x9, "TVGN_CARET"},       {0xA, "TVGN_LASTVISIBLE"},
};

constexpr MessageInfo kTrackbarMessages[] = {
    {kUser + 0, "TBM_GETPOS", kNone, kNone},
    {kUser + 1, "TBM_GETRANGEMIN", kNone, kNone},
    {kUser + 2, "TBM_GETRANGEMAX", kNone, kNone},
    {kUser + 3, "TBM_GETTIC", Int("index"), kNone},
    {kUser + 4, "TBM_SETTIC", kNone, Int("pos")},
    {kUser + 5, "TBM_SETPOS", Bool("redraw"), Int("pos")},
    {kUser + 6, "TBM_SETRANGE", Bool("redraw"), Shorts("min", "max")},
    {kUser + 7, "TBM_SETRANGEMIN", Bool("redraw"), Int("min")},
    {kUser + 8, "TBM_SETRANGEMAX", Bool("redraw"), Int("max")},
    {kUser + 9, "TBM_CLEARTICS", Bool("redraw"), kNone},
    {kUser + 10, "TBM_SETSEL", Bool("redraw"), Shorts("start", "end")},
    {kUser + 11, "TBM_SETSELSTART", Bool("redraw"), Int("start")},
    {kUser + 12, "TBM_SETSELEND", Bool("redraw"), Int("end")},
    {kUser + 14, "TBM_GETPTICS", kNone, kNone},
    {kUser + 15, "TBM_GETTICPOS", Int("index"), kNone},
    {kUser + 16, "TBM_GETNUMTICS", kNone, kNone},
    {kUser + 17, "TBM_GETSELSTART", kNone, kNone},
    {kUser + 18, "TBM_GETSELEND", kNone, kNone},
    {kUser + 19, "TBM_CLEARSEL", Bool("redraw"), kNone},
    {kUser + 20, "TBM_SETTICFREQ", Int("freq"), kNone},
    {kUser + 21, "TBM_SETPAGESIZE", kNone, Int("size")},
    {kUser + 22, "TBM_GETPAGESIZE", kNone, kNone},
    {kUser + 23, "TBM_SETLINESIZE", kNone, Int("size")},
    {kUser + 24, "TBM_GETLINESIZE", kNone, kNone},
    {kUser + 25, "TBM_GETTHUMBRECT", kNone, Hex("rect")},
    {kUser + 26, "TBM_GETCHANNELRECT", kNone, Hex("rect")},
    {kUser + 27, "TBM_SETTHUMBLENGTH", Int("length"), kNone},
    {kUser + 28, "TBM_GETTHUMBLENGTH", kNone, kNone},
    {kUser + 29, "TBM_SETTOOLTIPS", Hex("tooltips"), kNone},
    {kUser + 30, "TBM_GETTOOLTIPS", kNone, kNone},
    {kUser + 31, "TBM_SETTIPSIDE", EnumOf("side", kTipSides), kNone},
    {kUser + 32, "TBM_SETBUDDY", Bool("left"), Hex("buddy")},
    {kUser + 33, "TBM_GETBUDDY", Bool("left"), kNone},
};
static_assert(IsInMessageOrder(kTrackbarMessages));

constexpr MessageInfo kListViewMessages[] = {
    {kListViewFirst + 0, "LVM_GETBKCOLOR", kNone, kNone},
    {kListViewFirst + 1, "LVM_SETBKCOLOR", kNone, Hex("color")},
    {kListViewFirst + 2, "LVM_GETIMAGELIST", EnumOf("type", kListViewImageLists), kNone},
    {kListViewFirst + 3, "LVM_SETIMAGELIST", EnumOf("type", kListViewImageLists), Hex("imagelist")},
    {kListViewFirst + 4, "LVM_GETITEMCOUNT", kNone, kNone},
    {kListViewFirst + 5, "LVM_GETITEMA", kNone, Hex("lvitem")},
    {kListViewFirst + 6, "LVM_SETITEMA", kNone, Hex("lvitem")},
    {kListViewFirst + 7, "LVM_INSERTITEMA", kNone, Hex("lvitem")},
    {kListViewFirst + 8, "LVM_DELETEITEM", Int("item"), kNone},
    {kListViewFirst + 9, "LVM_DELETEALLITEMS", kNone, kNone},
    {kListViewFirst + 10, "LVM_GETCALLBACKMASK", kNone, kNone},
    {kListViewFirst + 11, "LVM_SETCALLBACKMASK", FlagsOf("mask", kItemStates), kNone},
    {kListViewFirst + 12, "LVM_GETNEXTITEM", Int("start"), FlagsOf("flags", kNextItemFlags)},
    {kListViewFirst + 13, "LVM_FINDITEMA", Int("start"), Hex("findinfo")},
    {kListViewFirst + 14, "LVM_GETITEMRECT", Int("item"), Hex("rect")},
    {kListViewFirst + 15, "LVM_SETITEMPOSITION", Int("item"), Shorts("x", "y")},
    {kListViewFirst + 16, "LVM_GETITEMPOSITION", Int("item"), Hex("point")},
    {kListViewFirst + 17, "LVM_GETSTRINGWIDTHA", kNone, Text("text")},
    {kListViewFirst + 18, "LVM_HITTEST", kNone, Hex("hittestinfo")},
    {kListViewFirst + 19, "LVM_ENSUREVISIBLE", Int("item"), Bool("partial")},
    {kListViewFirst + 20, "LVM_SCROLL", Int("dx"), Int("dy")},
    {kListViewFirst + 21, "LVM_REDRAWITEMS", Int("first"), Int("last")},
    {kListViewFirst + 22, "LVM_ARRANGE", EnumOf("code", kArrangeCodes), kNone},
    {kListViewFirst + 23, "LVM_EDITLABELA", Int("item"), kNone},
    {kListViewFirst + 24, "LVM_GETEDITCONTROL", kNone, kNone},
    {kListViewFirst + 25, "LVM_GETCOLUMNA", Int("column"), Hex("lvcolumn")},
    {kListViewFirst + 26, "LVM_SETCOLUMNA", Int("column"), Hex("lvcolumn")},
    {kListViewFirst + 27, "LVM_INSERTCOLUMNA", Int("column"), Hex("lvcolumn")},
    {kListViewFirst + 28, "LVM_DELETECOLUMN", Int("column"), kNone},
    {kListViewFirst + 29, "LVM_GETCOLUMNWIDTH", Int("column"), kNone},
    {kListViewFirst + 30, "LVM_SETCOLUMNWIDTH", Int("column"), Shorts("width")},
    {kListViewFirst + 31, "LVM_GETHEADER", kNone, kNone},
    {kListViewFirst + 33, "LVM_CREATEDRAGIMAGE", Int("item"), Hex("point")},
    {kListViewFirst + 34, "LVM_GETVIEWRECT", kNone, Hex("rect")},
    {kListViewFirst + 35, "LVM_GETTEXTCOLOR", kNone, kNone},
    {kListViewFirst + 36, "LVM_SETTEXTCOLOR", kNone, Hex("color")},
    {kListViewFirst + 37, "LVM_GETTEXTBKCOLOR", kNone, kNone},
    {kListViewFirst + 38, "LVM_SETTEXTBKCOLOR", kNone, Hex("color")},
    {kListViewFirst + 39, "LVM_GETTOPINDEX", kNone, kNone},
    {kListViewFirst + 40, "LVM_GETCOUNTPERPAGE", kNone, kNone},
    {kListViewFirst + 41, "LVM_GETORIGIN", kNone, Hex("point")},
    {kListViewFirst + 42, "LVM_UPDATE", Int("item"), kNone},
    {kListViewFirst + 43, "LVM_SETITEMSTATE", Int("item"), Hex("lvitem")},
    {kListViewFirst + 44, "LVM_GETITEMSTATE", Int("item"), FlagsOf("mask", kItemStates)},
    {kListViewFirst + 45, "LVM_GETITEMTEXTA", Int("item"), Hex("lvitem")},
    {kListViewFirst + 46, "LVM_SETITEMTEXTA", Int("item"), Hex("lvitem")},
    {kListViewFirst + 47, "LVM_SETITEMCOUNT", Int("count"), FlagsOf("flags", kItemCountFlags)},
    {kListViewFirst + 48, "LVM_SORTITEMS", Hex("param"), Hex("compare")},
    {kListViewFirst + 49, "LVM_SETITEMPOSITION32", Int("item"), Hex("point")},
    {kListViewFirst + 50, "LVM_GETSELECTEDCOUNT", kNone, kNone},
    {kListViewFirst + 51, "LVM_GETITEMSPACING", Bool("small"), kNone},
    {kListViewFirst + 52, "LVM_GETISEARCHSTRINGA", kNone, kIgnored},
    {kListViewFirst + 53, "LVM_SETICONSPACING", kNone, Shorts("cx", "cy")},
    {kListViewFirst + 54, "LVM_SETEXTENDEDLISTVIEWSTYLE", FlagsOf("mask", kExtendedListViewStyles),
     FlagsOf("style", kExtendedListViewStyles)},
    {kListViewFirst + 55, "LVM_GETEXTENDEDLISTVIEWSTYLE", kNone, kNone},
    {kListViewFirst + 56, "LVM_GETSUBITEMRECT", Int("item"), Hex("rect")},
    {kListViewFirst + 57, "LVM_SUBITEMHITTEST", kNone, Hex("hittestinfo")},
    {kListViewFirst + 58, "LVM_SETCOLUMNORDERARRAY", Int("count"), Hex("order")},
    {kListViewFirst + 59, "LVM_GETCOLUMNORDERARRAY", Int("count"), kIgnored},
    {kListViewFirst + 60, "LVM_SETHOTITEM", Int("item"), kNone},
    {kListViewFirst + 61, "LVM_GETHOTITEM", kNone, kNone},
    {kListViewFirst + 66, "LVM_GETSELECTIONMARK", kNone, kNone},
    {kListViewFirst + 67, "LVM_SETSELECTIONMARK", kNone, Int("item")},
};
static_assert(IsInMessageOrder(kListViewMessages));

constexpr MessageInfo kTreeViewMessages[] = {
    {kTreeViewFirst + 0, "TVM_INSERTITEMA", kNone, Hex("insert")},
    {kTreeViewFirst + 1, "TVM_DELETEITEM", kNone, Hex("item")},
    {kTreeViewFirst + 2, "TVM_EXPAND", FlagsOf("action", kExpandActions), Hex("item")},
    {kTreeViewFirst + 4, "TVM_GETITEMRECT", Bool("textonly"), Hex("rect")},
    {kTreeViewFirst + 5, "TVM_GETCOUNT", kNone, kNone},
    {kTreeViewFirst + 6, "TVM_GETINDENT", kNone, kNone},
    {kTreeViewFirst + 7, "TVM_SETINDENT", Int("indent"), kNone},
    {kTreeViewFirst + 8, "TVM_GETIMAGELIST", EnumOf("type", kTreeImageLists), kNone},
    {kTreeViewFirst + 9, "TVM_SETIMAGELIST", EnumOf("type", kTreeImageLists), Hex("imagelist")},
    {kTreeViewFirst + 10, "TVM_GETNEXTITEM", EnumOf("code", kTreeRelations), Hex("item")},
    {kTreeViewFirst + 11, "TVM_SELECTITEM", EnumOf("code", kTreeRelations), Hex("item")},
    {kTreeViewFirst + 12, "TVM_GETITEMA", kNone, Hex("tvitem")},
    {kTreeViewFirst + 13, "TVM_SETITEMA", kNone, Hex("tvitem")},
    {kTreeViewFirst + 14, "TVM_EDITLABELA", kNone, Hex("item")},
    {kTreeViewFirst + 15, "TVM_GETEDITCONTROL", kNone, kNone},
    {kTreeViewFirst + 16, "TVM_GETVISIBLECOUNT", kNone, kNone},
    {kTreeViewFirst + 17, "TVM_HITTEST", kNone, Hex("hittestinfo")},
    {kTreeViewFirst + 18, "TVM_CREATEDRAGIMAGE", kNone, Hex("item")},
    {kTreeViewFirst + 19, "TVM_SORTCHILDREN", Bool("recurse"), Hex("item")},
    {kTreeViewFirst + 20, "TVM_ENSUREVISIBLE", kNone, Hex("item")},
    {kTreeViewFirst + 21, "TVM_SORTCHILDRENCB", Bool("recurse"), Hex("sort")},
    {kTreeViewFirst + 22, "TVM_ENDEDITLABELNOW", Bool("cancel"), kNone},
    {kTreeViewFirst + 23, "TVM_GETISEARCHSTRINGA", kNone, kIgnored},
    {kTreeViewFirst + 27, "TVM_SETITEMHEIGHT", Int("height"), kNone},
    {kTreeViewFirst + 28, "TVM_GETITEMHEIGHT", kNone, kNone},
    {kTreeViewFirst + 29, "TVM_SETBKCOLOR", kNone, Hex("color")},
    {kTreeViewFirst + 30, "TVM_SETTEXTCOLOR", kNone, Hex("color")},
    {kTreeViewFirst + 31, "TVM_GETBKCOLOR", kNone, kNone},
    {kTreeViewFirst + 32, "TVM_GETTEXTCOLOR", kNone, kNone},
};
static_assert(IsInMessageOrder(kTreeViewMessages));

constexpr MessageInfo kHeaderMessages[] = {
    {kHeaderFirst + 0, "HDM_GETITEMCOUNT", kNone, kNone},
    {kHeaderFirst + 1, "HDM_INSERTITEMA", Int("index"), Hex("hditem")},
    {kHeaderFirst + 2, "HDM_DELETEITEM", Int("index"), kNone},
    {kHeaderFirst + 3, "HDM_GETITEMA", Int("index"), Hex("hditem")},
    {kHeaderFirst + 4, "HDM_SETITEMA", Int("index"), Hex("hditem")},
    {kHeaderFirst + 5, "HDM_LAYOUT", kNone, Hex("layout")},
    {kHeaderFirst + 6, "HDM_HITTEST", kNone, Hex("hittestinfo")},
    {kHeaderFirst + 7, "HDM_GETITEMRECT", Int("index"), Hex("rect")},
    {kHeaderFirst + 8, "HDM_SETIMAGELIST", kNone, Hex("imagelist")},
    {kHeaderFirst + 9, "HDM_GETIMAGELIST", kNone, kNone},
    {kHeaderFirst + 15, "HDM_ORDERTOINDEX", Int("order"), kNone},
    {kHeaderFirst + 16, "HDM_CREATEDRAGIMAGE", Int("index"), kNone},
    {kHeaderFirst + 17, "HDM_GETORDERARRAY", Int("count"), kIgnored},
    {kHeaderFirst + 18, "HDM_SETORDERARRAY", Int("count"), Hex("order")},
    {kHeaderFirst + 19, "HDM_SETHOTDIVIDER"},
};
static_assert(IsInMessageOrder(kHeaderMessages));

constexpr MessageInfo kCommonControlMessages[] = {
    {kCommonControlFirst + 1, "CCM_SETBKCOLOR", kNone, Hex("color")},
    {kCommonControlFirst + 2, "CCM_SETCOLORSCHEME", kNone, Hex("scheme")},
    {kCommonControlFirst + 3, "CCM_GETCOLORSCHEME", kNone, Hex("scheme")},
    {kCommonControlFirst + 4, "CCM_GETDROPTARGET", kNone, kIgnored},
    {kCommonControlFirst + 5, "CCM_SETUNICODEFORMAT", Bool("unicode"), kNone},
    {kCommonControlFirst + 6, "CCM_GETUNICODEFORMAT", kNone, kNone},
    {kCommonControlFirst + 7, "CCM_SETVERSION", Int("version"), kNone},
    {kCommonControlFirst + 8, "CCM_GETVERSION", kNone, kNone},
};
static_assert(IsInMessageOrder(kCommonControlMessages));

}  // namespace

MessageTable CommonControlMessages() { return kCommonControlMessages; }

bool IsCommonControl(ControlClass cls)
{
    switch (cls) {
    case ControlClass::Trackbar:
    case ControlClass::Progress:
    case ControlClass::UpDown:
    case ControlClass::ListView:
    case ControlClass::TreeView:
    case ControlClass::Header:
        return true;
    default:
        return false;
    }
}

MessageTable ClassMessages(ControlClass cls)
{
    switch (cls) {
    case ControlClass::Trackbar:
        return kTrackbarMessages;
    case ControlClass::Progress:
        return ProgressMessages();
    case ControlClass::UpDown:
        return UpDownMessages();
    case ControlClass::ListView:
        return kListViewMessages;
    case ControlClass::TreeView:
        return kTreeViewMessages;
    case ControlClass::Header:
        return kHeaderMessages;
    default:
        return {};
    }
}

}  // namespace trace::detail
