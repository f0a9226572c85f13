// The list view's and the header's messages: their structures shown field by field, buffers the
// control is yet to fill never read, and the notifications as the list and its header send them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "commctrl.h"
#include "user/trace/msgnames.h"

namespace {

// className is the class the message is sent to. The label only serves to tell which row failed.
struct Case {
    std::string_view label;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    std::string_view className;
    std::string_view expected;
};

// Passes on the bare address, so the object must live until Expect has run; the tests keep theirs
// in local variables.
template <typename T>
LPARAM Ptr(const T* p)
{
    return reinterpret_cast<LPARAM>(p);
}

// senderClass matters for WM_NOTIFY, where className is the receiver, and stays empty for messages
// sent straight to a control. A failing row does not stop the rest.
void Expect(const std::vector<Case>& cases, std::string_view senderClass = "")
{
    for (const Case& c : cases)
        EXPECT_EQ(trace::DescribeParams(c.msg, c.wParam, c.lParam, c.className, senderClass), c.expected) << c.label;
}

// A buffer the caller hands over for the control to fill, holding what an earlier call left.
char g_stale[] = "stale text that must not show";

TEST(ListViewTrace, ShowsTheItemAndColumnFieldsTheCallerFilled)
{
    // Fields that are not set keep the structure's starting values, and the expected texts count
    // on that: this item never sets iSubItem, yet subitem=0 is expected.
    LVITEMA insert;
    insert.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
    insert.iItem = 3;
    insert.pszText = const_cast<char*>("Ilse Tavrin");
    insert.iImage = 2;
    insert.lParam = 0x40;
    // The flags are shown in the trace's own order, not as written here: the expected text has
    // LVIS_FOCUSED first.
    insert.state = insert.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    LVITEMA cell;
    cell.mask = LVIF_TEXT;
    cell.iItem = 3;
    cell.iSubItem = 2;
    cell.pszText = const_cast<char*>("46");
    LVITEMA callback = cell;
    // This is a marker, not the address of a text. The trace has to recognise it and print its
    // name, since reading it as a string would follow an invalid pointer.
    callback.pszText = LPSTR_TEXTCALLBACKA;
    // In a get, LVIF_TEXT asks for the text and pszText is where the control will write it. The
    // expected line therefore shows the size of the buffer, 64, and any trace of g_stale means
    // that the buffer was read too early.
    LVITEMA get;
    get.mask = LVIF_TEXT | LVIF_STATE;
    get.iItem = 3;
    get.iSubItem = 1;
    get.pszText = g_stale;
    get.cchTextMax = 64;
    get.stateMask = LVIS_SELECTED;
    // LVM_SETITEMSTATE takes the item from wParam, so neither mask nor iItem is filled. The row
    // sends -1, which stands for every item and must be shown as a signed number.
    LVITEMA state;
    state.state = LVIS_SELECTED;
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    LVCOLUMNA column;
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    column.pszText = const_cast<char*>("Age");
    column.cx = 60;
    column.fmt = LVCFMT_RIGHT;
    column.iSubItem = 2;
    LVCOLUMNA getColumn;
    getColumn.mask = LVCF_TEXT | LVCF_WIDTH;
    getColumn.pszText = g_stale;
    getColumn.cchTextMax = 32;
    // These rectangles are input as well as output. Before the call, left holds the part that is
    // wanted and, for a subitem, top holds its index, so {LVIR_BOUNDS, 2} reads as subitem=2
    // part=LVIR_BOUNDS and not as coordinates.
    RECT labelRect{LVIR_LABEL, 0, 0, 0};
    RECT subRect{LVIR_BOUNDS, 2, 0, 0};
    // Only the point is input; the control fills in the rest, so nothing but pt may appear.
    LVHITTESTINFO hit;
    hit.pt = POINT{12, 40};
    int order[] = {0, 2, 1};
    // The same cell is sent by two messages: LVM_SETITEM takes the item from the structure and
    // shows its mask, LVM_SETITEMTEXT takes the item from wParam and shows no mask. Null pointers
    // must be reported by name and not followed. LVM_GETORIGIN gets 0x1234, which is no usable
    // address, so the row only works if the trace leaves lParam alone. For the column order,
    // wParam tells how many entries to read and must not exceed the array.
    Expect({
        {"insert", LVM_INSERTITEMA, 0, Ptr(&insert), WC_LISTVIEWA,
         "mask=LVIF_TEXT|LVIF_IMAGE|LVIF_PARAM|LVIF_STATE item=3 subitem=0 state=LVIS_FOCUSED|LVIS_SELECTED "
         "stateMask=LVIS_FOCUSED|LVIS_SELECTED text=\"Ilse Tavrin\" image=2 lParam=0x40"},
        {"set a cell", LVM_SETITEMA, 0, Ptr(&cell), WC_LISTVIEWA, "mask=LVIF_TEXT item=3 subitem=2 text=\"46\""},
        {"text by callback", LVM_SETITEMA, 0, Ptr(&callback), WC_LISTVIEWA,
         "mask=LVIF_TEXT item=3 subitem=2 text=LPSTR_TEXTCALLBACK"},
        {"get: only the room", LVM_GETITEMA, 0, Ptr(&get), WC_LISTVIEWA,
         "mask=LVIF_TEXT|LVIF_STATE item=3 subitem=1 stateMask=LVIS_SELECTED cchTextMax=64"},
        {"get text: only the room", LVM_GETITEMTEXTA, 3, Ptr(&get), WC_LISTVIEWA, "item=3 subitem=1 cchTextMax=64"},
        {"set text", LVM_SETITEMTEXTA, 3, Ptr(&cell), WC_LISTVIEWA, "item=3 subitem=2 text=\"46\""},
        {"state of every row", LVM_SETITEMSTATE, static_cast<WPARAM>(-1), Ptr(&state), WC_LISTVIEWA,
         "item=-1 state=LVIS_SELECTED stateMask=LVIS_FOCUSED|LVIS_SELECTED"},
        {"no item", LVM_SETITEMA, 0, 0, WC_LISTVIEWA, "lvitem=null"},
        {"no item for its text", LVM_GETITEMTEXTA, 5, 0, WC_LISTVIEWA, "item=5 lvitem=null"},
        {"insert column", LVM_INSERTCOLUMNA, 2, Ptr(&column), WC_LISTVIEWA,
         "column=2 mask=LVCF_FMT|LVCF_WIDTH|LVCF_TEXT|LVCF_SUBITEM fmt=LVCFMT_RIGHT cx=60 text=\"Age\" subitem=2"},
        {"get column: only the room", LVM_GETCOLUMNA, 0, Ptr(&getColumn), WC_LISTVIEWA,
         "column=0 mask=LVCF_WIDTH|LVCF_TEXT cchTextMax=32"},
        {"no column", LVM_SETCOLUMNA, 1, 0, WC_LISTVIEWA, "column=1 lvcolumn=null"},
        {"column width", LVM_SETCOLUMNWIDTH, 1, 120, WC_LISTVIEWA, "column=1 width=120"},
        {"item rectangle", LVM_GETITEMRECT, 4, Ptr(&labelRect), WC_LISTVIEWA, "item=4 part=LVIR_LABEL"},
        {"subitem rectangle", LVM_GETSUBITEMRECT, 4, Ptr(&subRect), WC_LISTVIEWA,
         "item=4 subitem=2 part=LVIR_BOUNDS"},
        {"hit test", LVM_HITTEST, 0, Ptr(&hit), WC_LISTVIEWA, "pt=12,40"},
        {"origin is the list's to write", LVM_GETORIGIN, 0, 0x1234, WC_LISTVIEWA, ""},
        {"column order", LVM_SETCOLUMNORDERARRAY, 3, Ptr(order), WC_LISTVIEWA, "count=3 order=0,2,1"},
        {"ensure visible", LVM_ENSUREVISIBLE, 99999, FALSE, WC_LISTVIEWA, "item=99999 partial=0"},
    });
}

TEST(ListViewTrace, ShowsTheHeaderItemFields)
{
    HDITEMA insert;
    insert.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
    insert.pszText = const_cast<char*>("Name");
    insert.cxy = 140;
    insert.fmt = HDF_STRING | HDF_CENTER;
    // The same rule as for list items: the text buffer is output in a get, so only its size is
    // shown.
    HDITEMA get;
    get.mask = HDI_TEXT | HDI_LPARAM;
    get.pszText = g_stale;
    get.cchTextMax = 16;
    RECT client{0, 0, 300, 200};
    WINDOWPOS pos;
    // The layout holds two pointers, to the rectangle handed in and to the position the header
    // will write. Only the rectangle belongs in the trace.
    HDLAYOUT layout{&client, &pos};
    HDHITTESTINFO hit;
    hit.pt = POINT{141, 5};
    Expect({
        {"insert", HDM_INSERTITEMA, 0, Ptr(&insert), WC_HEADERA,
         "index=0 mask=HDI_WIDTH|HDI_TEXT|HDI_FORMAT cxy=140 text=\"Name\" fmt=HDF_CENTER|HDF_STRING"},
        {"get: only the room", HDM_GETITEMA, 1, Ptr(&get), WC_HEADERA, "index=1 mask=HDI_TEXT|HDI_LPARAM cchTextMax=16"},
        {"no item", HDM_SETITEMA, 1, 0, WC_HEADERA, "index=1 hditem=null"},
        {"layout", HDM_LAYOUT, 0, Ptr(&layout), WC_HEADERA, "rect=(0,0)-(300,200)"},
        {"no layout", HDM_LAYOUT, 0, 0, WC_HEADERA, "layout=null"},
        {"hit test", HDM_HITTEST, 0, Ptr(&hit), WC_HEADERA, "pt=141,5"},
        {"delete", HDM_DELETEITEM, 2, 0, WC_HEADERA, "index=2"},
    });
}

TEST(ListViewTrace, ShowsTheNotificationsAsTheListAndItsHeaderSendThem)
{
    HWND from = reinterpret_cast<HWND>(0x42);
    // The id in the header, 201, is repeated as wParam in each row, as WM_NOTIFY carries it in
    // both places.
    NMLISTVIEW click;
    click.hdr = {from, 201, NM_CLICK};
    click.iItem = 2;
    click.ptAction = POINT{30, 51};
    NMLISTVIEW dblclk = click;
    dblclk.hdr.code = NM_DBLCLK;
    // The same structure as for a click, but this code also shows the states and what changed, so
    // the fields printed depend on the code and not on the type alone.
    NMLISTVIEW changed;
    changed.hdr = {from, 201, LVN_ITEMCHANGED};
    changed.iItem = 2;
    changed.uOldState = 0;
    changed.uNewState = LVIS_SELECTED | LVIS_FOCUSED;
    changed.uChanged = LVIF_STATE;
    changed.lParam = 0x17;
    // A column click concerns no item. iItem is left alone, and the expected item=-1 comes from
    // the structure's starting value.
    NMLISTVIEW columnClick;
    columnClick.hdr = {from, 201, LVN_COLUMNCLICK};
    columnClick.iSubItem = 3;
    NMLVDISPINFOA begin;
    begin.hdr = {from, 201, LVN_BEGINLABELEDITA};
    begin.item.iItem = 4;
    begin.item.pszText = const_cast<char*>("Ilse");
    // Copied so that only the code and the text differ from the start of the edit.
    NMLVDISPINFOA ended = begin;
    ended.hdr.code = LVN_ENDLABELEDITA;
    ended.item.pszText = const_cast<char*>("Ilse T.");
    NMLVDISPINFOA cancelled = ended;
    // A null text is how the list reports a cancelled edit. It must show as text=null, distinct
    // from an edit that ended with an empty text.
    cancelled.item.pszText = nullptr;
    NMLVKEYDOWN key;
    key.hdr = {from, 201, LVN_KEYDOWN};
    key.wVKey = VK_END;
    // All these rows come from a list view, so that class is given once as the sender; the
    // receiver's class is left empty because the sender alone decides how the data is read.
    Expect(
        {
            {"click", WM_NOTIFY, 201, Ptr(&click), "", "id=201 code=NM_CLICK from=0x42 item=2 subitem=0 pt=30,51"},
            {"double click", WM_NOTIFY, 201, Ptr(&dblclk), "",
             "id=201 code=NM_DBLCLK from=0x42 item=2 subitem=0 pt=30,51"},
            {"selected", WM_NOTIFY, 201, Ptr(&changed), "",
             "id=201 code=LVN_ITEMCHANGED from=0x42 item=2 subitem=0 newState=LVIS_FOCUSED|LVIS_SELECTED oldState=0 "
             "changed=LVIF_STATE pt=0,0 lParam=0x17"},
            {"column clicked", WM_NOTIFY, 201, Ptr(&columnClick), "",
             "id=201 code=LVN_COLUMNCLICK from=0x42 item=-1 subitem=3 newState=0 oldState=0 changed=0 pt=0,0"},
            {"edit begins", WM_NOTIFY, 201, Ptr(&begin), "",
             "id=201 code=LVN_BEGINLABELEDITA from=0x42 item=4 text=\"Ilse\""},
            {"edit ends", WM_NOTIFY, 201, Ptr(&ended), "",
             "id=201 code=LVN_ENDLABELEDITA from=0x42 item=4 text=\"Ilse T.\""},
            {"edit cancelled", WM_NOTIFY, 201, Ptr(&cancelled), "",
             "id=201 code=LVN_ENDLABELEDITA from=0x42 item=4 text=null"},
            {"key", WM_NOTIFY, 201, Ptr(&key), "", "id=201 code=LVN_KEYDOWN from=0x42 key=VK_END"},
        },
        WC_LISTVIEWA);

    // A click from another control carries only the header: nothing past it is read.
    NMHDR treeClick{from, 202, NM_CLICK};
    EXPECT_EQ(trace::DescribeParams(WM_NOTIFY, 202, Ptr(&treeClick), "", WC_TREEVIEWA),
              "id=202 code=NM_CLICK from=0x42");

    HDITEMA width;
    width.mask = HDI_WIDTH;
    width.cxy = 96;
    // pitem stays unset for the click, and its expected line ends after the button. The two copies
    // below point to the width item, so their lines go on with its mask and cxy.
    NMHEADERA headerClick;
    headerClick.hdr = {from, 0, HDN_ITEMCLICKA};
    headerClick.iItem = 1;
    NMHEADERA track = headerClick;
    track.hdr.code = HDN_TRACKA;
    track.pitem = &width;
    // Copied from track and not from headerClick, so that pitem comes along.
    NMHEADERA resized = track;
    resized.hdr.code = HDN_ITEMCHANGEDA;
    // A header is a child of its list and notifies it, so here the list view is the receiver and
    // the header the sender. The HDN_ codes must be read by the sender's class.
    Expect(
        {
            {"header click", WM_NOTIFY, 0, Ptr(&headerClick), WC_LISTVIEWA,
             "id=0 code=HDN_ITEMCLICKA from=0x42 item=1 button=0"},
            {"header tracking", WM_NOTIFY, 0, Ptr(&track), WC_LISTVIEWA,
             "id=0 code=HDN_TRACKA from=0x42 item=1 button=0 mask=HDI_WIDTH cxy=96"},
            {"column resized", WM_NOTIFY, 0, Ptr(&resized), WC_LISTVIEWA,
             "id=0 code=HDN_ITEMCHANGEDA from=0x42 item=1 button=0 mask=HDI_WIDTH cxy=96"},
        },
        WC_HEADERA);
}

}  // namespace
