// The common controls' messages, from WM_USER up: only the class they are sent to gives them
// a meaning.
#include "commctrl.h"
#include "user/trace/decoders.h"
#include "user/trace/tables.h"

namespace trace::detail {

namespace {

// Plain numbers from 0 to 3, so the message table reads them with EnumOf: 3 is TBTS_RIGHT, not
// left and bottom together.
constexpr NamedValue kTipSides[] = {{SYM(TBTS_TOP)}, {SYM(TBTS_LEFT)}, {SYM(TBTS_BOTTOM)}, {SYM(TBTS_RIGHT)}};

// TVE_TOGGLE is both action bits, so it comes first.
constexpr NamedValue kExpandActions[] = {
    {SYM(TVE_TOGGLE)}, {SYM(TVE_COLLAPSE)}, {SYM(TVE_EXPAND)}, {SYM(TVE_EXPANDPARTIAL)}, {SYM(TVE_COLLAPSERESET)},
};

// The values are 0 and 2; 1 has no name here.
constexpr NamedValue kTreeImageLists[] = {{SYM(TVSIL_NORMAL)}, {SYM(TVSIL_STATE)}};

// Consecutive numbers, not bits: 3 is TVGN_PARENT, not next and previous combined. TVM_GETNEXTITEM
// and TVM_SELECTITEM share the table, although selecting uses just a few of the relations.
constexpr NamedValue kTreeRelations[] = {
    {SYM(TVGN_ROOT)},       {SYM(TVGN_NEXT)},         {SYM(TVGN_PREVIOUS)},    {SYM(TVGN_PARENT)},
    {SYM(TVGN_CHILD)},      {SYM(TVGN_FIRSTVISIBLE)}, {SYM(TVGN_NEXTVISIBLE)}, {SYM(TVGN_PREVIOUSVISIBLE)},
    {SYM(TVGN_DROPHILITE)}, {SYM(TVGN_CARET)},        {SYM(TVGN_LASTVISIBLE)},
};

// Each row gives a message, then how to show wParam and lParam. These numbers start at WM_USER and
// mean something else to other classes: WM_USER + 1 is TBM_GETRANGEMIN here but PBM_SETRANGE for a
// progress bar. TBM_SETRANGE packs both ends into lParam as 16-bit halves, so 0x00640000 is min 0
// and max 100, while TBM_SETRANGEMIN and TBM_SETRANGEMAX use the whole parameter for one end.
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
// Rows must stay in the order of their message numbers; a new row put in the wrong place stops the
// build here instead of upsetting lookups at run time.
static_assert(IsInMessageOrder(kTrackbarMessages));

// Rows that name a decoder leave both parameter descriptions empty, because the useful values lie
// in the structure lParam points to and not in the parameters themselves. TVM_EXPAND takes flags,
// so its actions are split into bits, and there the order of kExpandActions matters: 3 must read
// as TVE_TOGGLE before collapse and expand can each claim a bit.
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

// These messages lie from 0x2000 up and have one meaning for all the common controls, so they are
// kept once here and not repeated in the table of each class.
constexpr MessageInfo kCommonControlMessages[] = {
    {SYM(CCM_SETBKCOLOR), kNone, Hex("color")},          {SYM(CCM_SETCOLORSCHEME), kNone, Hex("scheme")},
    {SYM(CCM_GETCOLORSCHEME), kNone, Hex("scheme")},     {SYM(CCM_GETDROPTARGET), kNone, kIgnored},
    {SYM(CCM_SETUNICODEFORMAT), Bool("unicode"), kNone}, {SYM(CCM_GETUNICODEFORMAT), kNone, kNone},
    {SYM(CCM_SETVERSION), Int("version"), kNone},        {SYM(CCM_GETVERSION), kNone, kNone},
};
static_assert(IsInMessageOrder(kCommonControlMessages));

}  // namespace

MessageTable CommonControlMessages() { return kCommonControlMessages; }

// Tells whether the shared messages above apply to a class. It names the same classes as
// ClassMessages, so a control added to one switch has to be added to the other; otherwise its own
// messages or the shared ones go without names.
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

// Picks the table by class because the numbers overlap between controls. Some of the tables are
// defined here, and the others are fetched through functions of their own.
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
        return ListViewMessages();
    case ControlClass::TreeView:
        return kTreeViewMessages;
    case ControlClass::Header:
        return HeaderMessages();
    // Other classes, the standard controls among them, get an empty table, so a number above
    // WM_USER is not given a common control's name by mistake.
    default:
        return {};
    }
}

}  // namespace trace::detail
