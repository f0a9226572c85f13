// The common controls' messages, from WM_USER up: only the class they are sent to gives them
// a meaning.
#include "commctrl.h"
#include "user/trace/decoders.h"
#include "user/trace/tables.h"

namespace trace::detail {

namespace {

constexpr NamedValue kTipSides[] = {{SYM(TBTS_TOP)}, {SYM(TBTS_LEFT)}, {SYM(TBTS_BOTTOM)}, {SYM(TBTS_RIGHT)}};

constexpr NamedValue kListViewImageLists[] = {{SYM(LVSIL_NORMAL)}, {SYM(LVSIL_SMALL)}, {SYM(LVSIL_STATE)}};

constexpr NamedValue kNextItemFlags[] = {
    {SYM(LVNI_ALL)},   {SYM(LVNI_FOCUSED)}, {SYM(LVNI_SELECTED)}, {SYM(LVNI_CUT)},     {SYM(LVNI_DROPHILITED)},
    {SYM(LVNI_ABOVE)}, {SYM(LVNI_BELOW)},   {SYM(LVNI_TOLEFT)},   {SYM(LVNI_TORIGHT)},
};

constexpr NamedValue kItemStates[] = {
    {SYM(LVIS_FOCUSED)},     {SYM(LVIS_SELECTED)},    {SYM(LVIS_CUT)},
    {SYM(LVIS_DROPHILITED)}, {SYM(LVIS_OVERLAYMASK)}, {SYM(LVIS_STATEIMAGEMASK)},
};

constexpr NamedValue kArrangeCodes[] = {
    {SYM(LVA_DEFAULT)}, {SYM(LVA_ALIGNLEFT)}, {SYM(LVA_ALIGNTOP)}, {SYM(LVA_SNAPTOGRID)}};

constexpr NamedValue kItemCountFlags[] = {{SYM(LVSICF_NOINVALIDATEALL)}, {SYM(LVSICF_NOSCROLL)}};

constexpr NamedValue kExtendedListViewStyles[] = {
    {SYM(LVS_EX_GRIDLINES)},        {SYM(LVS_EX_SUBITEMIMAGES)},    {SYM(LVS_EX_CHECKBOXES)},
    {SYM(LVS_EX_TRACKSELECT)},      {SYM(LVS_EX_HEADERDRAGDROP)},   {SYM(LVS_EX_FULLROWSELECT)},
    {SYM(LVS_EX_ONECLICKACTIVATE)}, {SYM(LVS_EX_TWOCLICKACTIVATE)}, {SYM(LVS_EX_FLATSB)},
    {SYM(LVS_EX_REGIONAL)},         {SYM(LVS_EX_INFOTIP)},          {SYM(LVS_EX_UNDERLINEHOT)},
    {SYM(LVS_EX_UNDERLINECOLD)},    {SYM(LVS_EX_MULTIWORKAREAS)},   {SYM(LVS_EX_LABELTIP)},
    {SYM(LVS_EX_BORDERSELECT)},     {SYM(LVS_EX_DOUBLEBUFFER)},
};

// TVE_TOGGLE is both action bits, so it comes first.
constexpr NamedValue kExpandActions[] = {
    {SYM(TVE_TOGGLE)}, {SYM(TVE_COLLAPSE)}, {SYM(TVE_EXPAND)}, {SYM(TVE_EXPANDPARTIAL)}, {SYM(TVE_COLLAPSERESET)},
};

constexpr NamedValue kTreeImageLists[] = {{SYM(TVSIL_NORMAL)}, {SYM(TVSIL_STATE)}};

constexpr NamedValue kTreeRelations[] = {
    {SYM(TVGN_ROOT)},       {SYM(TVGN_NEXT)},         {SYM(TVGN_PREVIOUS)},    {SYM(TVGN_PARENT)},
    {SYM(TVGN_CHILD)},      {SYM(TVGN_FIRSTVISIBLE)}, {SYM(TVGN_NEXTVISIBLE)}, {SYM(TVGN_PREVIOUSVISIBLE)},
    {SYM(TVGN_DROPHILITE)}, {SYM(TVGN_CARET)},        {SYM(TVGN_LASTVISIBLE)},
};

constexpr MessageInfo kTrackbarMessages[] = {
    {SYM(TBM_GETPOS), kNone, kNone},
    {SYM(TBM_GETRANGEMIN), kNone, kNone},
    {SYM(TBM_GETRANGEMAX), kNone, kNone},
    {SYM(TBM_GETTIC), Int("index"), kNone},
    {SYM(TBM_SETTIC), kNone, Int("pos")},
    {SYM(TBM_SETPOS), Bool("redraw"), Int("pos")},
    {SYM(TBM_SETRANGE), Bool("redraw"), Shorts("min", "max")},
    {SYM(TBM_SETRANGEMIN), Bool("redraw"), Int("min")},
    {SYM(TBM_SETRANGEMAX), Bool("redraw"), Int("max")},
    {SYM(TBM_CLEARTICS), Bool("redraw"), kNone},
    {SYM(TBM_SETSEL), Bool("redraw"), Shorts("start", "end")},
    {SYM(TBM_SETSELSTART), Bool("redraw"), Int("start")},
    {SYM(TBM_SETSELEND), Bool("redraw"), Int("end")},
    {SYM(TBM_GETPTICS), kNone, kNone},
    {SYM(TBM_GETTICPOS), Int("index"), kNone},
    {SYM(TBM_GETNUMTICS), kNone, kNone},
    {SYM(TBM_GETSELSTART), kNone, kNone},
    {SYM(TBM_GETSELEND), kNone, kNone},
    {SYM(TBM_CLEARSEL), Bool("redraw"), kNone},
    {SYM(TBM_SETTICFREQ), Int("freq"), kNone},
    {SYM(TBM_SETPAGESIZE), kNone, Int("size")},
    {SYM(TBM_GETPAGESIZE), kNone, kNone},
    {SYM(TBM_SETLINESIZE), kNone, Int("size")},
    {SYM(TBM_GETLINESIZE), kNone, kNone},
    {SYM(TBM_GETTHUMBRECT), kNone, Hex("rect")},
    {SYM(TBM_GETCHANNELRECT), kNone, Hex("rect")},
    {SYM(TBM_SETTHUMBLENGTH), Int("length"), kNone},
    {SYM(TBM_GETTHUMBLENGTH), kNone, kNone},
    {SYM(TBM_SETTOOLTIPS), Hex("tooltips"), kNone},
    {SYM(TBM_GETTOOLTIPS), kNone, kNone},
    {SYM(TBM_SETTIPSIDE), EnumOf("side", kTipSides), kNone},
    {SYM(TBM_SETBUDDY), Bool("left"), Hex("buddy")},
    {SYM(TBM_GETBUDDY), Bool("left"), kNone},
};
static_assert(IsInMessageOrder(kTrackbarMessages));

constexpr MessageInfo kListViewMessages[] = {
    {SYM(LVM_GETBKCOLOR), kNone, kNone},
    {SYM(LVM_SETBKCOLOR), kNone, Hex("color")},
    {SYM(LVM_GETIMAGELIST), EnumOf("type", kListViewImageLists), kNone},
    {SYM(LVM_SETIMAGELIST), EnumOf("type", kListViewImageLists), Hex("imagelist")},
    {SYM(LVM_GETITEMCOUNT), kNone, kNone},
    {SYM(LVM_GETITEMA), kNone, Hex("lvitem")},
    {SYM(LVM_SETITEMA), kNone, Hex("lvitem")},
    {SYM(LVM_INSERTITEMA), kNone, Hex("lvitem")},
    {SYM(LVM_DELETEITEM), Int("item"), kNone},
    {SYM(LVM_DELETEALLITEMS), kNone, kNone},
    {SYM(LVM_GETCALLBACKMASK), kNone, kNone},
    {SYM(LVM_SETCALLBACKMASK), FlagsOf("mask", kItemStates), kNone},
    {SYM(LVM_GETNEXTITEM), Int("start"), FlagsOf("flags", kNextItemFlags)},
    {SYM(LVM_FINDITEMA), Int("start"), Hex("findinfo")},
    {SYM(LVM_GETITEMRECT), Int("item"), Hex("rect")},
    {SYM(LVM_SETITEMPOSITION), Int("item"), Shorts("x", "y")},
    {SYM(LVM_GETITEMPOSITION), Int("item"), Hex("point")},
    {SYM(LVM_GETSTRINGWIDTHA), kNone, Text("text")},
    {SYM(LVM_HITTEST), kNone, Hex("hittestinfo")},
    {SYM(LVM_ENSUREVISIBLE), Int("item"), Bool("partial")},
    {SYM(LVM_SCROLL), Int("dx"), Int("dy")},
    {SYM(LVM_REDRAWITEMS), Int("first"), Int("last")},
    {SYM(LVM_ARRANGE), EnumOf("code", kArrangeCodes), kNone},
    {SYM(LVM_EDITLABELA), Int("item"), kNone},
    {SYM(LVM_GETEDITCONTROL), kNone, kNone},
    {SYM(LVM_GETCOLUMNA), Int("column"), Hex("lvcolumn")},
    {SYM(LVM_SETCOLUMNA), Int("column"), Hex("lvcolumn")},
    {SYM(LVM_INSERTCOLUMNA), Int("column"), Hex("lvcolumn")},
    {SYM(LVM_DELETECOLUMN), Int("column"), kNone},
    {SYM(LVM_GETCOLUMNWIDTH), Int("column"), kNone},
    {SYM(LVM_SETCOLUMNWIDTH), Int("column"), Shorts("width")},
    {SYM(LVM_GETHEADER), kNone, kNone},
    {SYM(LVM_CREATEDRAGIMAGE), Int("item"), Hex("point")},
    {SYM(LVM_GETVIEWRECT), kNone, Hex("rect")},
    {SYM(LVM_GETTEXTCOLOR), kNone, kNone},
    {SYM(LVM_SETTEXTCOLOR), kNone, Hex("color")},
    {SYM(LVM_GETTEXTBKCOLOR), kNone, kNone},
    {SYM(LVM_SETTEXTBKCOLOR), kNone, Hex("color")},
    {SYM(LVM_GETTOPINDEX), kNone, kNone},
    {SYM(LVM_GETCOUNTPERPAGE), kNone, kNone},
    {SYM(LVM_GETORIGIN), kNone, Hex("point")},
    {SYM(LVM_UPDATE), Int("item"), kNone},
    {SYM(LVM_SETITEMSTATE), Int("item"), Hex("lvitem")},
    {SYM(LVM_GETITEMSTATE), Int("item"), FlagsOf("mask", kItemStates)},
    {SYM(LVM_GETITEMTEXTA), Int("item"), Hex("lvitem")},
    {SYM(LVM_SETITEMTEXTA), Int("item"), Hex("lvitem")},
    {SYM(LVM_SETITEMCOUNT), Int("count"), FlagsOf("flags", kItemCountFlags)},
    {SYM(LVM_SORTITEMS), Hex("param"), Hex("compare")},
    {SYM(LVM_SETITEMPOSITION32), Int("item"), Hex("point")},
    {SYM(LVM_GETSELECTEDCOUNT), kNone, kNone},
    {SYM(LVM_GETITEMSPACING), Bool("small"), kNone},
    {SYM(LVM_GETISEARCHSTRINGA), kNone, kIgnored},
    {SYM(LVM_SETICONSPACING), kNone, Shorts("cx", "cy")},
    {SYM(LVM_SETEXTENDEDLISTVIEWSTYLE), FlagsOf("mask", kExtendedListViewStyles),
     FlagsOf("style", kExtendedListViewStyles)},
    {SYM(LVM_GETEXTENDEDLISTVIEWSTYLE), kNone, kNone},
    {SYM(LVM_GETSUBITEMRECT), Int("item"), Hex("rect")},
    {SYM(LVM_SUBITEMHITTEST), kNone, Hex("hittestinfo")},
    {SYM(LVM_SETCOLUMNORDERARRAY), Int("count"), Hex("order")},
    {SYM(LVM_GETCOLUMNORDERARRAY), Int("count"), kIgnored},
    {SYM(LVM_SETHOTITEM), Int("item"), kNone},
    {SYM(LVM_GETHOTITEM), kNone, kNone},
    {SYM(LVM_GETSELECTIONMARK), kNone, kNone},
    {SYM(LVM_SETSELECTIONMARK), kNone, Int("item")},
};
static_assert(IsInMessageOrder(kListViewMessages));

constexpr MessageInfo kTreeViewMessages[] = {
    {SYM(TVM_INSERTITEMA), {}, {}, DecodeTreeInsert},
    {SYM(TVM_DELETEITEM), kNone, Hex("item")},
    {SYM(TVM_EXPAND), FlagsOf("action", kExpandActions), Hex("item")},
    {SYM(TVM_GETITEMRECT), Bool("textonly"), Hex("rect")},
    {SYM(TVM_GETCOUNT), kNone, kNone},
    {SYM(TVM_GETINDENT), kNone, kNone},
    {SYM(TVM_SETINDENT), Int("indent"), kNone},
    {SYM(TVM_GETIMAGELIST), EnumOf("type", kTreeImageLists), kNone},
    {SYM(TVM_SETIMAGELIST), EnumOf("type", kTreeImageLists), Hex("imagelist")},
    {SYM(TVM_GETNEXTITEM), EnumOf("code", kTreeRelations), Hex("item")},
    {SYM(TVM_SELECTITEM), EnumOf("code", kTreeRelations), Hex("item")},
    {SYM(TVM_GETITEMA), {}, {}, DecodeTreeItem},
    {SYM(TVM_SETITEMA), {}, {}, DecodeTreeItem},
    {SYM(TVM_EDITLABELA), kNone, Hex("item")},
    {SYM(TVM_GETEDITCONTROL), kNone, kNone},
    {SYM(TVM_GETVISIBLECOUNT), kNone, kNone},
    {SYM(TVM_HITTEST), kNone, Hex("hittestinfo")},
    {SYM(TVM_CREATEDRAGIMAGE), kNone, Hex("item")},
    {SYM(TVM_SORTCHILDREN), Bool("recurse"), Hex("item")},
    {SYM(TVM_ENSUREVISIBLE), kNone, Hex("item")},
    {SYM(TVM_SORTCHILDRENCB), Bool("recurse"), Hex("sort")},
    {SYM(TVM_ENDEDITLABELNOW), Bool("cancel"), kNone},
    {SYM(TVM_GETISEARCHSTRINGA), kNone, kIgnored},
    {SYM(TVM_SETITEMHEIGHT), Int("height"), kNone},
    {SYM(TVM_GETITEMHEIGHT), kNone, kNone},
    {SYM(TVM_SETBKCOLOR), kNone, Hex("color")},
    {SYM(TVM_SETTEXTCOLOR), kNone, Hex("color")},
    {SYM(TVM_GETBKCOLOR), kNone, kNone},
    {SYM(TVM_GETTEXTCOLOR), kNone, kNone},
};
static_assert(IsInMessageOrder(kTreeViewMessages));

constexpr MessageInfo kHeaderMessages[] = {
    {SYM(HDM_GETITEMCOUNT), kNone, kNone},
    {SYM(HDM_INSERTITEMA), Int("index"), Hex("hditem")},
    {SYM(HDM_DELETEITEM), Int("index"), kNone},
    {SYM(HDM_GETITEMA), Int("index"), Hex("hditem")},
    {SYM(HDM_SETITEMA), Int("index"), Hex("hditem")},
    {SYM(HDM_LAYOUT), kNone, Hex("layout")},
    {SYM(HDM_HITTEST), kNone, Hex("hittestinfo")},
    {SYM(HDM_GETITEMRECT), Int("index"), Hex("rect")},
    {SYM(HDM_SETIMAGELIST), kNone, Hex("imagelist")},
    {SYM(HDM_GETIMAGELIST), kNone, kNone},
    {SYM(HDM_ORDERTOINDEX), Int("order"), kNone},
    {SYM(HDM_CREATEDRAGIMAGE), Int("index"), kNone},
    {SYM(HDM_GETORDERARRAY), Int("count"), kIgnored},
    {SYM(HDM_SETORDERARRAY), Int("count"), Hex("order")},
    {SYM(HDM_SETHOTDIVIDER)},
};
static_assert(IsInMessageOrder(kHeaderMessages));

constexpr MessageInfo kCommonControlMessages[] = {
    {SYM(CCM_SETBKCOLOR), kNone, Hex("color")},          {SYM(CCM_SETCOLORSCHEME), kNone, Hex("scheme")},
    {SYM(CCM_GETCOLORSCHEME), kNone, Hex("scheme")},     {SYM(CCM_GETDROPTARGET), kNone, kIgnored},
    {SYM(CCM_SETUNICODEFORMAT), Bool("unicode"), kNone}, {SYM(CCM_GETUNICODEFORMAT), kNone, kNone},
    {SYM(CCM_SETVERSION), Int("version"), kNone},        {SYM(CCM_GETVERSION), kNone, kNone},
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
