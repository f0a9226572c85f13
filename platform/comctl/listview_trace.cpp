// The list view's and the header's messages in the trace: LVITEM, LVCOLUMN and HDITEM behind
// their messages, and NMLISTVIEW, NMLVDISPINFO, NMLVKEYDOWN and NMHEADER behind their
// notifications. A buffer the control is about to fill is never read: only its room is shown.
#include <string>

#include "comctl/class_traces.h"
#include "commctrl.h"
#include "user/trace/codes.h"
#include "user/trace/decoders.h"

namespace comctl {

namespace {

using namespace trace::detail;

constexpr NamedValue kImageLists[] = {{SYM(LVSIL_NORMAL)}, {SYM(LVSIL_SMALL)}, {SYM(LVSIL_STATE)}};

constexpr NamedValue kNextItemFlags[] = {
    {SYM(LVNI_ALL)},   {SYM(LVNI_FOCUSED)}, {SYM(LVNI_SELECTED)}, {SYM(LVNI_CUT)},     {SYM(LVNI_DROPHILITED)},
    {SYM(LVNI_ABOVE)}, {SYM(LVNI_BELOW)},   {SYM(LVNI_TOLEFT)},   {SYM(LVNI_TORIGHT)},
};

// Serves both the states and the masks that select them, in items and in notifications. The last
// two entries cover fields several bits wide, the overlay and state image indexes, rather than
// single flags.
constexpr NamedValue kItemStates[] = {
    {SYM(LVIS_FOCUSED)},     {SYM(LVIS_SELECTED)},    {SYM(LVIS_CUT)},
    {SYM(LVIS_DROPHILITED)}, {SYM(LVIS_OVERLAYMASK)}, {SYM(LVIS_STATEIMAGEMASK)},
};

// Names the fields of an LVITEM, and also what uChanged reports in an NMLISTVIEW.
constexpr NamedValue kItemMask[] = {{SYM(LVIF_TEXT)}, {SYM(LVIF_IMAGE)}, {SYM(LVIF_PARAM)}, {SYM(LVIF_STATE)}};

constexpr NamedValue kColumnMask[] = {{SYM(LVCF_FMT)}, {SYM(LVCF_WIDTH)}, {SYM(LVCF_TEXT)}, {SYM(LVCF_SUBITEM)}};

// These are values and not bits: left is 0, right 1 and center 2. They must be compared whole,
// after the other bits are masked away, which FormatText does.
constexpr NamedValue kColumnAlignments[] = {{SYM(LVCFMT_LEFT)}, {SYM(LVCFMT_RIGHT)}, {SYM(LVCFMT_CENTER)}};

constexpr NamedValue kItemRectParts[] = {
    {SYM(LVIR_BOUNDS)}, {SYM(LVIR_ICON)}, {SYM(LVIR_LABEL)}, {SYM(LVIR_SELECTBOUNDS)}};

constexpr NamedValue kArrangeCodes[] = {
    {SYM(LVA_DEFAULT)}, {SYM(LVA_ALIGNLEFT)}, {SYM(LVA_ALIGNTOP)}, {SYM(LVA_SNAPTOGRID)}};

constexpr NamedValue kItemCountFlags[] = {{SYM(LVSICF_NOINVALIDATEALL)}, {SYM(LVSICF_NOSCROLL)}};

constexpr NamedValue kExtendedStyles[] = {
    {SYM(LVS_EX_GRIDLINES)},        {SYM(LVS_EX_SUBITEMIMAGES)},    {SYM(LVS_EX_CHECKBOXES)},
    {SYM(LVS_EX_TRACKSELECT)},      {SYM(LVS_EX_HEADERDRAGDROP)},   {SYM(LVS_EX_FULLROWSELECT)},
    {SYM(LVS_EX_ONECLICKACTIVATE)}, {SYM(LVS_EX_TWOCLICKACTIVATE)}, {SYM(LVS_EX_FLATSB)},
    {SYM(LVS_EX_REGIONAL)},         {SYM(LVS_EX_INFOTIP)},          {SYM(LVS_EX_UNDERLINEHOT)},
    {SYM(LVS_EX_UNDERLINECOLD)},    {SYM(LVS_EX_MULTIWORKAREAS)},   {SYM(LVS_EX_LABELTIP)},
    {SYM(LVS_EX_BORDERSELECT)},     {SYM(LVS_EX_DOUBLEBUFFER)},
};

constexpr NamedValue kHeaderMask[] = {{SYM(HDI_WIDTH)}, {SYM(HDI_TEXT)}, {SYM(HDI_FORMAT)}, {SYM(HDI_LPARAM)}};

// The header uses the same numbers in the same low two bits as the columns do, so FormatText can
// serve both with one mask.
constexpr NamedValue kHeaderAlignments[] = {{SYM(HDF_LEFT)}, {SYM(HDF_RIGHT)}, {SYM(HDF_CENTER)}};
// HDF_STRING lies above the alignment bits, so it is looked up among the flags that remain once
// the alignment is taken off.
constexpr NamedValue kHeaderFormats[] = {{SYM(HDF_STRING)}};

// Longest column order array shown; the rest is marked with "...".
constexpr int kMaxOrderShown = 16;

// Only reinterprets the parameter: nothing is copied or checked, so each caller must test for null
// before reading and must know that the message really carries a T.
template <typename T>
const T* Behind(LPARAM lParam)
{
    return reinterpret_cast<const T*>(lParam);
}

// What a message tells the list about one of its items: the fields the mask names. With
// `filled`, the call asks for them: the state mask and the text's room are all there is to see.
void AddItem(ParamList& out, const LVITEMA& item, bool filled)
{
    out.Add("mask", FlagsText(kItemMask, item.mask));
    out.AddInt("item", item.iItem);
    out.AddInt("subitem", item.iSubItem);
    // The state mask is input in both directions, as it says which state bits are set or asked
    // for. The state itself is a result when the item is being filled, so it is left out then.
    if (item.mask & LVIF_STATE) {
        if (!filled)
            out.Add("state", FlagsText(kItemStates, item.state));
        out.Add("stateMask", FlagsText(kItemStates, item.stateMask));
    }
    // For a call that asks for the text, pszText points to the caller's buffer, whose contents
    // mean nothing yet; only its size is shown.
    if (item.mask & LVIF_TEXT) {
        if (filled)
            out.AddInt("cchTextMax", item.cchTextMax);
        else
            out.Add("text", ItemTextOf(item.pszText));
    }
    // The image and lParam below are results of a filling call and would show stale values.
    if (filled)
        return;
    if (item.mask & LVIF_IMAGE)
        out.AddInt("image", item.iImage);
    if (item.mask & LVIF_PARAM)
        out.AddHex("lParam", static_cast<ULONG_PTR>(item.lParam));
}

// A column's format: the alignment, a value in the low two bits, then the flags beside it.
std::string FormatText(NameTable alignments, NameTable flags, int fmt)
{
    // A header format of 0x4002 splits into 2, which is HDF_CENTER, and 0x4000, which is
    // HDF_STRING; the two names are joined with a bar.
    std::string text = EnumText(alignments, fmt & LVCFMT_JUSTIFYMASK);
    // The test keeps a bare alignment free of a trailing bar: a format of 1 leaves no rest and
    // yields the alignment's name alone.
    if (unsigned rest = static_cast<unsigned>(fmt) & ~static_cast<unsigned>(LVCFMT_JUSTIFYMASK))
        text += "|" + FlagsText(flags, rest);
    return text;
}

// Shows only fields that the mask declares valid, since the caller need not set the others. When
// the column is to be filled, the mask and the text's room are the whole input, and the function
// stops there.
void AddColumn(ParamList& out, const LVCOLUMNA& column, bool filled)
{
    out.Add("mask", FlagsText(kColumnMask, column.mask));
    if (filled) {
        if (column.mask & LVCF_TEXT)
            out.AddInt("cchTextMax", column.cchTextMax);
        return;
    }
    // The flag table is empty here, so bits beside the alignment reach FlagsText without names.
    if (column.mask & LVCF_FMT)
        out.Add("fmt", FormatText(kColumnAlignments, {}, column.fmt));
    if (column.mask & LVCF_WIDTH)
        out.AddInt("cx", column.cx);
    if (column.mask & LVCF_TEXT)
        out.Add("text", ItemTextOf(column.pszText));
    if (column.mask & LVCF_SUBITEM)
        out.AddInt("subitem", column.iSubItem);
}

// Shared by the header's messages and its notifications. A notification passes false for `filled`,
// because its item carries values to report and is not a request.
void AddHeaderItem(ParamList& out, const HDITEMA& item, bool filled)
{
    out.Add("mask", FlagsText(kHeaderMask, item.mask));
    if (filled) {
        if (item.mask & HDI_TEXT)
            out.AddInt("cchTextMax", item.cchTextMax);
        return;
    }
    if (item.mask & HDI_WIDTH)
        out.AddInt("cxy", item.cxy);
    if (item.mask & HDI_TEXT)
        out.Add("text", ItemTextOf(item.pszText));
    if (item.mask & HDI_FORMAT)
        out.Add("fmt", FormatText(kHeaderAlignments, kHeaderFormats, item.fmt));
    if (item.mask & HDI_LPARAM)
        out.AddHex("lParam", static_cast<ULONG_PTR>(item.lParam));
}

// LVM_GETITEM, LVM_SETITEM and LVM_INSERTITEM: the item is named inside the structure.
void DecodeItem(ParamList& out, const Call& call)
{
    const auto* item = Behind<LVITEMA>(call.lParam);
    if (item == nullptr) {
        out.Add("lvitem", "null");
        return;
    }
    // Only LVM_GETITEMA asks for data; setting and inserting both bring their values along, so the
    // same fields are shown for those two.
    AddItem(out, *item, call.msg == LVM_GETITEMA);
}

// LVM_SETITEMSTATE, LVM_GETITEMTEXT and LVM_SETITEMTEXT: the item in wParam, the rest behind
// lParam, of which each reads only its own fields.
void DecodeItemPart(ParamList& out, const Call& call)
{
    // The cast turns an all-ones wParam back into -1, which LVM_SETITEMSTATE takes to mean every
    // item.
    out.AddInt("item", static_cast<int>(call.wParam));
    const auto* item = Behind<LVITEMA>(call.lParam);
    if (item == nullptr) {
        out.Add("lvitem", "null");
        return;
    }
    switch (call.msg) {
    // The structure's mask plays no part in this message, so state and stateMask are shown without
    // testing it; AddItem would drop them if LVIF_STATE were not set.
    case LVM_SETITEMSTATE:
        out.Add("state", FlagsText(kItemStates, item->state));
        out.Add("stateMask", FlagsText(kItemStates, item->stateMask));
        break;
    // The text pointer is the place for the answer, so its room is shown and the buffer is left
    // unread.
    case LVM_GETITEMTEXTA:
        out.AddInt("subitem", item->iSubItem);
        out.AddInt("cchTextMax", item->cchTextMax);
        break;
    // Among the messages that the table sends here, only LVM_SETITEMTEXTA is left for this branch.
    default:
        out.AddInt("subitem", item->iSubItem);
        out.Add("text", ItemTextOf(item->pszText));
        break;
    }
}

// The column's number comes from wParam: for an insertion it is the place wanted, for the others
// the column addressed. It is shown even when the structure is null.
void DecodeColumn(ParamList& out, const Call& call)
{
    out.AddInt("column", static_cast<int>(call.wParam));
    const auto* column = Behind<LVCOLUMNA>(call.lParam);
    if (column == nullptr) {
        out.Add("lvcolumn", "null");
        return;
    }
    AddColumn(out, *column, call.msg == LVM_GETCOLUMNA);
}

// LVM_GETITEMRECT and LVM_GETSUBITEMRECT: the caller says in the rectangle's left which part it
// wants, and in its top which subitem.
void DecodeItemRect(ParamList& out, const Call& call)
{
    out.AddInt("item", static_cast<int>(call.wParam));
    const auto* rect = Behind<RECT>(call.lParam);
    if (rect == nullptr) {
        out.Add("rect", "null");
        return;
    }
    // LVM_GETITEMRECT gives the top no meaning on the way in, so it is read only for the subitem
    // message.
    if (call.msg == LVM_GETSUBITEMRECT)
        out.AddInt("subitem", rect->top);
    // The part must be read before the control answers, because the answer overwrites the same
    // rectangle.
    out.Add("part", EnumText(kItemRectParts, rect->left));
}

// LVM_SETITEMPOSITION32 passes a POINT by address and so has full 32-bit coordinates, while
// LVM_SETITEMPOSITION packs two shorts into lParam and needs no decoder.
void DecodeItemPosition(ParamList& out, const Call& call)
{
    out.AddInt("item", static_cast<int>(call.wParam));
    const auto* point = Behind<POINT>(call.lParam);
    out.Add("pt", point ? PointText(*point) : "null");
}

// LVM_SETCOLUMNORDERARRAY and HDM_SETORDERARRAY: the columns left to right.
void DecodeOrder(ParamList& out, const Call& call)
{
    int count = static_cast<int>(call.wParam);
    out.AddInt("count", count);
    const auto* order = Behind<int>(call.lParam);
    if (order == nullptr) {
        out.Add("order", "null");
        return;
    }
    std::string text;
    // Stops at the caller's count or at kMaxOrderShown, whichever comes first, so a huge count
    // cannot flood the trace. A count of 20 shows 16 columns and then the dots.
    for (int i = 0; i < count && i < kMaxOrderShown; ++i)
        text += (i ? "," : "") + Decimal(order[i]);
    if (count > kMaxOrderShown)
        text += ",...";
    // A count of zero or less never enters the loop and shows as none, which keeps it apart from a
    // null array.
    out.Add("order", text.empty() ? "none" : text);
}

// Serves both list view hit tests. The point is the only input; the flags and the item found are
// filled in by the control, so they are not shown.
void DecodeListHitTest(ParamList& out, const Call& call)
{
    const auto* info = Behind<LVHITTESTINFO>(call.lParam);
    out.Add("pt", info ? PointText(info->pt) : "null");
}

void DecodeHeaderItem(ParamList& out, const Call& call)
{
    out.AddInt("index", static_cast<int>(call.wParam));
    const auto* item = Behind<HDITEMA>(call.lParam);
    if (item == nullptr) {
        out.Add("hditem", "null");
        return;
    }
    AddHeaderItem(out, *item, call.msg == HDM_GETITEMA);
}

// The rectangle is the space offered to the header and the only input. The WINDOWPOS beside it
// receives the result, so it is not shown. A missing rectangle is reported like a missing
// structure.
void DecodeHeaderLayout(ParamList& out, const Call& call)
{
    const auto* layout = Behind<HDLAYOUT>(call.lParam);
    if (layout == nullptr || layout->prc == nullptr) {
        out.Add("layout", "null");
        return;
    }
    out.Add("rect", RectText(*layout->prc));
}

// As in the list's hit test, only the point is known before the call; the flags and the item are
// results.
void DecodeHeaderHitTest(ParamList& out, const Call& call)
{
    const auto* info = Behind<HDHITTESTINFO>(call.lParam);
    out.Add("pt", info ? PointText(info->pt) : "null");
}

// Each row gives a message and how to show wParam and lParam, or leaves both empty and names a
// decoder when the meaning lies behind a pointer. kIgnored stands where lParam points to room for
// a result. Where several messages share a decoder, it tells them apart by call.msg.
constexpr MessageInfo kListViewMessages[] = {
    {SYM(LVM_GETBKCOLOR), kNone, kNone},
    {SYM(LVM_SETBKCOLOR), kNone, Hex("color")},
    {SYM(LVM_GETIMAGELIST), EnumOf("type", kImageLists), kNone},
    {SYM(LVM_SETIMAGELIST), EnumOf("type", kImageLists), Hex("imagelist")},
    {SYM(LVM_GETITEMCOUNT), kNone, kNone},
    {SYM(LVM_GETITEMA), {}, {}, DecodeItem},
    {SYM(LVM_SETITEMA), {}, {}, DecodeItem},
    {SYM(LVM_INSERTITEMA), {}, {}, DecodeItem},
    {SYM(LVM_DELETEITEM), Int("item"), kNone},
    {SYM(LVM_DELETEALLITEMS), kNone, kNone},
    {SYM(LVM_GETCALLBACKMASK), kNone, kNone},
    {SYM(LVM_SETCALLBACKMASK), FlagsOf("mask", kItemStates), kNone},
    {SYM(LVM_GETNEXTITEM), Int("start"), FlagsOf("flags", kNextItemFlags)},
    {SYM(LVM_FINDITEMA), Int("start"), Hex("findinfo")},
    {SYM(LVM_GETITEMRECT), {}, {}, DecodeItemRect},
    {SYM(LVM_SETITEMPOSITION), Int("item"), Shorts("x", "y")},
    {SYM(LVM_GETITEMPOSITION), Int("item"), kIgnored},
    {SYM(LVM_GETSTRINGWIDTHA), kNone, Text("text")},
    {SYM(LVM_HITTEST), {}, {}, DecodeListHitTest},
    {SYM(LVM_ENSUREVISIBLE), Int("item"), Bool("partial")},
    {SYM(LVM_SCROLL), Int("dx"), Int("dy")},
    {SYM(LVM_REDRAWITEMS), Int("first"), Int("last")},
    {SYM(LVM_ARRANGE), EnumOf("code", kArrangeCodes), kNone},
    {SYM(LVM_EDITLABELA), Int("item"), kNone},
    {SYM(LVM_GETEDITCONTROL), kNone, kNone},
    {SYM(LVM_GETCOLUMNA), {}, {}, DecodeColumn},
    {SYM(LVM_SETCOLUMNA), {}, {}, DecodeColumn},
    {SYM(LVM_INSERTCOLUMNA), {}, {}, DecodeColumn},
    {SYM(LVM_DELETECOLUMN), Int("column"), kNone},
    {SYM(LVM_GETCOLUMNWIDTH), Int("column"), kNone},
    {SYM(LVM_SETCOLUMNWIDTH), Int("column"), Shorts("width")},
    {SYM(LVM_GETHEADER), kNone, kNone},
    {SYM(LVM_CREATEDRAGIMAGE), Int("item"), kIgnored},
    {SYM(LVM_GETVIEWRECT), kNone, kIgnored},
    {SYM(LVM_GETTEXTCOLOR), kNone, kNone},
    {SYM(LVM_SETTEXTCOLOR), kNone, Hex("color")},
    {SYM(LVM_GETTEXTBKCOLOR), kNone, kNone},
    {SYM(LVM_SETTEXTBKCOLOR), kNone, Hex("color")},
    {SYM(LVM_GETTOPINDEX), kNone, kNone},
    {SYM(LVM_GETCOUNTPERPAGE), kNone, kNone},
    {SYM(LVM_GETORIGIN), kNone, kIgnored},
    {SYM(LVM_UPDATE), Int("item"), kNone},
    {SYM(LVM_SETITEMSTATE), {}, {}, DecodeItemPart},
    {SYM(LVM_GETITEMSTATE), Int("item"), FlagsOf("mask", kItemStates)},
    {SYM(LVM_GETITEMTEXTA), {}, {}, DecodeItemPart},
    {SYM(LVM_SETITEMTEXTA), {}, {}, DecodeItemPart},
    {SYM(LVM_SETITEMCOUNT), Int("count"), FlagsOf("flags", kItemCountFlags)},
    {SYM(LVM_SORTITEMS), Hex("param"), Hex("compare")},
    {SYM(LVM_SETITEMPOSITION32), {}, {}, DecodeItemPosition},
    {SYM(LVM_GETSELECTEDCOUNT), kNone, kNone},
    {SYM(LVM_GETITEMSPACING), Bool("small"), kNone},
    {SYM(LVM_GETISEARCHSTRINGA), kNone, kIgnored},
    {SYM(LVM_SETICONSPACING), kNone, Shorts("cx", "cy")},
    {SYM(LVM_SETEXTENDEDLISTVIEWSTYLE), FlagsOf("mask", kExtendedStyles), FlagsOf("style", kExtendedStyles)},
    {SYM(LVM_GETEXTENDEDLISTVIEWSTYLE), kNone, kNone},
    {SYM(LVM_GETSUBITEMRECT), {}, {}, DecodeItemRect},
    {SYM(LVM_SUBITEMHITTEST), {}, {}, DecodeListHitTest},
    {SYM(LVM_SETCOLUMNORDERARRAY), {}, {}, DecodeOrder},
    {SYM(LVM_GETCOLUMNORDERARRAY), Int("count"), kIgnored},
    {SYM(LVM_SETHOTITEM), Int("item"), kNone},
    {SYM(LVM_GETHOTITEM), kNone, kNone},
    {SYM(LVM_GETSELECTIONMARK), kNone, kNone},
    {SYM(LVM_SETSELECTIONMARK), kNone, Int("item")},
};
// A row added out of message order stops the build, so a new message goes to its place by number
// and not to the end.
static_assert(IsInMessageOrder(kListViewMessages));

// Follows the same scheme as the list's table and shares DecodeOrder with it, as both messages
// pass a count and an array of int. HDM_SETHOTDIVIDER describes neither parameter.
constexpr MessageInfo kHeaderMessages[] = {
    {SYM(HDM_GETITEMCOUNT), kNone, kNone},
    {SYM(HDM_INSERTITEMA), {}, {}, DecodeHeaderItem},
    {SYM(HDM_DELETEITEM), Int("index"), kNone},
    {SYM(HDM_GETITEMA), {}, {}, DecodeHeaderItem},
    {SYM(HDM_SETITEMA), {}, {}, DecodeHeaderItem},
    {SYM(HDM_LAYOUT), {}, {}, DecodeHeaderLayout},
    {SYM(HDM_HITTEST), {}, {}, DecodeHeaderHitTest},
    {SYM(HDM_GETITEMRECT), Int("index"), kIgnored},
    {SYM(HDM_SETIMAGELIST), kNone, Hex("imagelist")},
    {SYM(HDM_GETIMAGELIST), kNone, kNone},
    {SYM(HDM_ORDERTOINDEX), Int("order"), kNone},
    {SYM(HDM_CREATEDRAGIMAGE), Int("index"), kNone},
    {SYM(HDM_GETORDERARRAY), Int("count"), kIgnored},
    {SYM(HDM_SETORDERARRAY), {}, {}, DecodeOrder},
    {SYM(HDM_SETHOTDIVIDER)},
};
static_assert(IsInMessageOrder(kHeaderMessages));

// Shows the whole NMLISTVIEW for the codes that carry one. The old and new states share one name
// table, and uChanged says which fields of the item the change concerns.
void AddListNotify(ParamList& out, const NMLISTVIEW& nm)
{
    out.AddInt("item", nm.iItem);
    out.AddInt("subitem", nm.iSubItem);
    out.Add("newState", FlagsText(kItemStates, nm.uNewState));
    out.Add("oldState", FlagsText(kItemStates, nm.uOldState));
    out.Add("changed", FlagsText(kItemMask, nm.uChanged));
    out.Add("pt", PointText(nm.ptAction));
    // A zero lParam is left out to keep the line short, so its absence in the trace means zero.
    if (nm.lParam != 0)
        out.AddHex("lParam", static_cast<ULONG_PTR>(nm.lParam));
}

// NM_CLICK and its kin carry an NMLISTVIEW only when a list view sends them.
bool DecodeListClick(ParamList& out, const NMHDR& header)
{
    // The result tells DecodeListNotify whether the code was a click: true ends the decoding
    // there, false lets it go on to the list's own codes.
    switch (header.code) {
    case NM_CLICK:
    case NM_DBLCLK:
    case NM_RCLICK:
    case NM_RDBLCLK: {
        // NMHDR is the first member of the larger structure, so a reference to it also reaches the
        // fields behind it. That holds only if the sender really passed the larger structure,
        // hence the choice by code first.
        const auto& nm = reinterpret_cast<const NMLISTVIEW&>(header);
        out.AddInt("item", nm.iItem);
        out.AddInt("subitem", nm.iSubItem);
        out.Add("pt", PointText(nm.ptAction));
        return true;
    }
    default:
        return false;
    }
}

// The list's own codes, whichever control sends them, and NM_CLICK and its kin, which come here
// only when a list view sent them.
void DecodeListNotify(ParamList& out, const NMHDR& header)
{
    if (DecodeListClick(out, header))
        return;
    switch (header.code) {
    // Each code in this group carries a plain NMLISTVIEW. A code with another structure must not
    // join it, or unrelated memory would be read as item fields.
    case LVN_ITEMCHANGING:
    case LVN_ITEMCHANGED:
    case LVN_INSERTITEM:
    case LVN_DELETEITEM:
    case LVN_COLUMNCLICK:
    case LVN_BEGINDRAG:
    case LVN_BEGINRDRAG:
        AddListNotify(out, reinterpret_cast<const NMLISTVIEW&>(header));
        break;
    // These carry an item whose text is already there to read. At the end of a label edit, a null
    // text means that the edit was cancelled.
    case LVN_BEGINLABELEDITA:
    case LVN_ENDLABELEDITA:
    case LVN_SETDISPINFOA: {
        const auto& info = reinterpret_cast<const NMLVDISPINFOA&>(header);
        out.AddInt("item", info.item.iItem);
        out.Add("text", ItemTextOf(info.item.pszText));
        break;
    }
    // Here the parent is asked to supply the data: the mask tells which fields are wanted, and the
    // text is not read because it is still to be written.
    case LVN_GETDISPINFOA: {
        const auto& info = reinterpret_cast<const NMLVDISPINFOA&>(header);
        out.AddInt("item", info.item.iItem);
        out.AddInt("subitem", info.item.iSubItem);
        out.Add("mask", FlagsText(kItemMask, info.item.mask));
        break;
    }
    case LVN_KEYDOWN: {
        const auto& key = reinterpret_cast<const NMLVKEYDOWN&>(header);
        out.Add("key", VirtualKeyText(key.wVKey));
        break;
    }
    // Codes such as LVN_DELETEALLITEMS and LVN_ITEMACTIVATE add no parameters here, though
    // kListNotifyCodes still gives their names.
    default:
        break;
    }
}

void DecodeHeaderNotify(ParamList& out, const NMHDR& header)
{
    switch (header.code) {
    case HDN_ITEMCHANGINGA:
    case HDN_ITEMCHANGEDA:
    case HDN_ITEMCLICKA:
    case HDN_ITEMDBLCLICKA:
    case HDN_DIVIDERDBLCLICKA:
    case HDN_BEGINTRACKA:
    case HDN_ENDTRACKA:
    case HDN_TRACKA:
    case HDN_BEGINDRAG:
    case HDN_ENDDRAG: {
        const auto& nm = reinterpret_cast<const NMHEADERA&>(header);
        out.AddInt("item", nm.iItem);
        out.AddInt("button", nm.iButton);
        // The item is optional in this structure; without it only the index and the button are
        // shown. When present, its own mask decides which fields appear.
        if (nm.pitem != nullptr)
            AddHeaderItem(out, *nm.pitem, false);
        break;
    }
    // HDN_GETDISPINFOA ends up here: it has a name in the table below but carries a structure
    // other than NMHEADER, so nothing is decoded from it.
    default:
        break;
    }
}

// Supplies names only. A new code needs an entry here to be named and a case in DecodeListNotify
// to have its fields shown.
constexpr NamedValue kListNotifyCodes[] = {
    {NOTIFY_SYM(LVN_ITEMCHANGING)},   {NOTIFY_SYM(LVN_ITEMCHANGED)},     {NOTIFY_SYM(LVN_INSERTITEM)},
    {NOTIFY_SYM(LVN_DELETEITEM)},     {NOTIFY_SYM(LVN_DELETEALLITEMS)},  {NOTIFY_SYM(LVN_BEGINLABELEDITA)},
    {NOTIFY_SYM(LVN_ENDLABELEDITA)},  {NOTIFY_SYM(LVN_COLUMNCLICK)},     {NOTIFY_SYM(LVN_BEGINDRAG)},
    {NOTIFY_SYM(LVN_BEGINRDRAG)},     {NOTIFY_SYM(LVN_ODCACHEHINT)},     {NOTIFY_SYM(LVN_ITEMACTIVATE)},
    {NOTIFY_SYM(LVN_ODSTATECHANGED)}, {NOTIFY_SYM(LVN_HOTTRACK)},        {NOTIFY_SYM(LVN_GETDISPINFOA)},
    {NOTIFY_SYM(LVN_SETDISPINFOA)},   {NOTIFY_SYM(LVN_ODFINDITEMA)},     {NOTIFY_SYM(LVN_KEYDOWN)},
    {NOTIFY_SYM(LVN_MARQUEEBEGIN)},   {NOTIFY_SYM(LVN_GETINFOTIPA)},
};

constexpr NamedValue kHeaderNotifyCodes[] = {
    {NOTIFY_SYM(HDN_ITEMCHANGINGA)},   {NOTIFY_SYM(HDN_ITEMCHANGEDA)}, {NOTIFY_SYM(HDN_ITEMCLICKA)},
    {NOTIFY_SYM(HDN_ITEMDBLCLICKA)},   {NOTIFY_SYM(HDN_DIVIDERDBLCLICKA)}, {NOTIFY_SYM(HDN_BEGINTRACKA)},
    {NOTIFY_SYM(HDN_ENDTRACKA)},       {NOTIFY_SYM(HDN_TRACKA)},       {NOTIFY_SYM(HDN_GETDISPINFOA)},
    {NOTIFY_SYM(HDN_BEGINDRAG)},       {NOTIFY_SYM(HDN_ENDDRAG)},
};

}  // namespace

// Joins the list's messages, its notification names and their decoder into one description. The
// header has its own below, and both point to the same kin.
const trace::ClassTrace kListViewTrace{
    .messages = kListViewMessages,
    .kin = &kCommonControlTrace,
    .notifyCodes = kListNotifyCodes,
    .notify = DecodeListNotify,
};

const trace::ClassTrace kHeaderTrace{
    .messages = kHeaderMessages,
    .kin = &kCommonControlTrace,
    .notifyCodes = kHeaderNotifyCodes,
    .notify = DecodeHeaderNotify,
};

}  // namespace comctl
