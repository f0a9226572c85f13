// The tree view's messages and structures in the trace: TVINSERTSTRUCT and TVITEM behind its
// messages, and NMTREEVIEW, NMTVDISPINFO and NMTVKEYDOWN behind its notifications. Buffers the
// tree is about to fill are never read.
#include <string>

#include "comctl/class_traces.h"
#include "commctrl.h"
#include "user/trace/codes.h"

namespace comctl {

namespace {

using namespace trace::detail;

// TVE_TOGGLE is both action bits, so it comes first.
constexpr NamedValue kExpandFlags[] = {
    {SYM(TVE_TOGGLE)}, {SYM(TVE_COLLAPSE)}, {SYM(TVE_EXPAND)}, {SYM(TVE_EXPANDPARTIAL)}, {SYM(TVE_COLLAPSERESET)},
};

constexpr NamedValue kImageLists[] = {{SYM(TVSIL_NORMAL)}, {SYM(TVSIL_STATE)}};

constexpr NamedValue kRelations[] = {
    {SYM(TVGN_ROOT)},       {SYM(TVGN_NEXT)},         {SYM(TVGN_PREVIOUS)},    {SYM(TVGN_PARENT)},
    {SYM(TVGN_CHILD)},      {SYM(TVGN_FIRSTVISIBLE)}, {SYM(TVGN_NEXTVISIBLE)}, {SYM(TVGN_PREVIOUSVISIBLE)},
    {SYM(TVGN_DROPHILITE)}, {SYM(TVGN_CARET)},        {SYM(TVGN_LASTVISIBLE)},
};

constexpr NamedValue kItemMask[] = {
    {SYM(TVIF_TEXT)},   {SYM(TVIF_IMAGE)},         {SYM(TVIF_PARAM)},    {SYM(TVIF_STATE)},
    {SYM(TVIF_HANDLE)}, {SYM(TVIF_SELECTEDIMAGE)}, {SYM(TVIF_CHILDREN)},
};

constexpr NamedValue kItemStates[] = {
    {SYM(TVIS_SELECTED)},     {SYM(TVIS_CUT)},          {SYM(TVIS_DROPHILITED)},
    {SYM(TVIS_BOLD)},         {SYM(TVIS_EXPANDED)},     {SYM(TVIS_EXPANDEDONCE)},
    {SYM(TVIS_EXPANDPARTIAL)}, {SYM(TVIS_OVERLAYMASK)}, {SYM(TVIS_STATEIMAGEMASK)},
};

constexpr NamedValue kSelectionCauses[] = {{SYM(TVC_UNKNOWN)}, {SYM(TVC_BYMOUSE)}, {SYM(TVC_BYKEYBOARD)}};

constexpr NamedValue kExpandActions[] = {{SYM(TVE_COLLAPSE)}, {SYM(TVE_EXPAND)}, {SYM(TVE_TOGGLE)}};

std::string ItemText(HTREEITEM item)
{
    auto value = reinterpret_cast<ULONG_PTR>(item);
    if (item == TVI_ROOT)
        return "TVI_ROOT";
    if (item == TVI_FIRST)
        return "TVI_FIRST";
    if (item == TVI_LAST)
        return "TVI_LAST";
    if (item == TVI_SORT)
        return "TVI_SORT";
    return Hex(value);
}

// The fields of `item` that its mask names; with `filled`, the text is the tree's to write and
// only its room is shown.
void AddItem(ParamList& out, std::string_view prefix, const TVITEMA& item, bool filled)
{
    auto name = [&](const char* field) { return std::string(prefix) + field; };
    out.Add(name("mask"), FlagsText(kItemMask, item.mask));
    out.Add(name("hItem"), ItemText(item.hItem));
    if (item.mask & TVIF_STATE) {
        if (!filled)
            out.Add(name("state"), FlagsText(kItemStates, item.state));
        out.Add(name("stateMask"), FlagsText(kItemStates, item.stateMask));
    }
    if (item.mask & TVIF_TEXT) {
        if (filled)
            out.AddInt(name("cchTextMax"), item.cchTextMax);
        else
            out.Add(name("text"), ItemTextOf(item.pszText));
    }
    if (filled)
        return;
    if (item.mask & TVIF_IMAGE)
        out.AddInt(name("image"), item.iImage);
    if (item.mask & TVIF_SELECTEDIMAGE)
        out.AddInt(name("selectedImage"), item.iSelectedImage);
    if (item.mask & TVIF_CHILDREN)
        out.AddInt(name("children"), item.cChildren);
    if (item.mask & TVIF_PARAM)
        out.AddHex(name("lParam"), static_cast<ULONG_PTR>(item.lParam));
}

template <typename T>
const T* Behind(LPARAM lParam)
{
    return reinterpret_cast<const T*>(lParam);
}

void DecodeInsert(ParamList& out, const Call& call)
{
    const auto* insert = Behind<TVINSERTSTRUCTA>(call.lParam);
    if (insert == nullptr) {
        out.Add("insert", "null");
        return;
    }
    out.Add("parent", ItemText(insert->hParent));
    out.Add("after", ItemText(insert->hInsertAfter));
    AddItem(out, "", insert->item, false);
}

void DecodeItem(ParamList& out, const Call& call)
{
    const auto* item = Behind<TVITEMA>(call.lParam);
    if (item == nullptr) {
        out.Add("tvitem", "null");
        return;
    }
    AddItem(out, "", *item, call.msg == TVM_GETITEMA);
}

void DecodeNotify(ParamList& out, const NMHDR& header)
{
    switch (header.code) {
    case TVN_SELCHANGINGA:
    case TVN_SELCHANGEDA:
    case TVN_ITEMEXPANDINGA:
    case TVN_ITEMEXPANDEDA:
    case TVN_DELETEITEMA:
    case TVN_BEGINDRAGA:
    case TVN_BEGINRDRAGA: {
        const auto& nm = reinterpret_cast<const NMTREEVIEWA&>(header);
        bool selection = header.code == TVN_SELCHANGINGA || header.code == TVN_SELCHANGEDA;
        bool expansion = header.code == TVN_ITEMEXPANDINGA || header.code == TVN_ITEMEXPANDEDA;
        if (selection)
            out.Add("action", EnumText(kSelectionCauses, nm.action));
        else if (expansion)
            out.Add("action", EnumText(kExpandActions, nm.action));
        if (header.code != TVN_ITEMEXPANDINGA && header.code != TVN_ITEMEXPANDEDA) {
            out.Add("old", ItemText(nm.itemOld.hItem));
            if (header.code == TVN_DELETEITEMA)
                out.AddHex("oldParam", static_cast<ULONG_PTR>(nm.itemOld.lParam));
        }
        if (header.code != TVN_DELETEITEMA) {
            out.Add("new", ItemText(nm.itemNew.hItem));
            out.Add("newState", FlagsText(kItemStates, nm.itemNew.state));
        }
        break;
    }
    case TVN_BEGINLABELEDITA:
    case TVN_ENDLABELEDITA:
    case TVN_SETDISPINFOA: {
        const auto& info = reinterpret_cast<const NMTVDISPINFOA&>(header);
        out.Add("item", ItemText(info.item.hItem));
        out.Add("text", ItemTextOf(info.item.pszText));
        break;
    }
    case TVN_GETDISPINFOA: {
        const auto& info = reinterpret_cast<const NMTVDISPINFOA&>(header);
        out.Add("item", ItemText(info.item.hItem));
        out.Add("mask", FlagsText(kItemMask, info.item.mask));
        break;
    }
    case TVN_KEYDOWN: {
        const auto& key = reinterpret_cast<const NMTVKEYDOWN&>(header);
        out.Add("key", VirtualKeyText(key.wVKey));
        break;
    }
    default:
        break;
    }
}

constexpr MessageInfo kMessages[] = {
    {SYM(TVM_INSERTITEMA), {}, {}, DecodeInsert},
    {SYM(TVM_DELETEITEM), kNone, Hex("item")},
    {SYM(TVM_EXPAND), FlagsOf("action", kExpandFlags), Hex("item")},
    {SYM(TVM_GETITEMRECT), Bool("textonly"), Hex("rect")},
    {SYM(TVM_GETCOUNT), kNone, kNone},
    {SYM(TVM_GETINDENT), kNone, kNone},
    {SYM(TVM_SETINDENT), Int("indent"), kNone},
    {SYM(TVM_GETIMAGELIST), EnumOf("type", kImageLists), kNone},
    {SYM(TVM_SETIMAGELIST), EnumOf("type", kImageLists), Hex("imagelist")},
    {SYM(TVM_GETNEXTITEM), EnumOf("code", kRelations), Hex("item")},
    {SYM(TVM_SELECTITEM), EnumOf("code", kRelations), Hex("item")},
    {SYM(TVM_GETITEMA), {}, {}, DecodeItem},
    {SYM(TVM_SETITEMA), {}, {}, DecodeItem},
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
static_assert(IsInMessageOrder(kMessages));

constexpr NamedValue kNotifyCodes[] = {
    {NOTIFY_SYM(TVN_SELCHANGINGA)},    {NOTIFY_SYM(TVN_SELCHANGEDA)},     {NOTIFY_SYM(TVN_GETDISPINFOA)},
    {NOTIFY_SYM(TVN_SETDISPINFOA)},    {NOTIFY_SYM(TVN_ITEMEXPANDINGA)},  {NOTIFY_SYM(TVN_ITEMEXPANDEDA)},
    {NOTIFY_SYM(TVN_BEGINDRAGA)},      {NOTIFY_SYM(TVN_BEGINRDRAGA)},     {NOTIFY_SYM(TVN_DELETEITEMA)},
    {NOTIFY_SYM(TVN_BEGINLABELEDITA)}, {NOTIFY_SYM(TVN_ENDLABELEDITA)},   {NOTIFY_SYM(TVN_KEYDOWN)},
    {NOTIFY_SYM(TVN_GETINFOTIPA)},     {NOTIFY_SYM(TVN_SINGLEEXPAND)},
};

}  // namespace

const trace::ClassTrace kTreeViewTrace{
    .messages = kMessages,
    .kin = &kCommonControlTrace,
    .notifyCodes = kNotifyCodes,
    .notify = DecodeNotify,
};

}  // namespace comctl
