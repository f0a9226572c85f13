/*
 * Builds a window of child controls that shows one fixed table of people twice, as a list and as a
 * tree, and answers the user's actions on them. OnCreate makes the controls and fills both from
 * g_teamMembers; after that the table is not read again. Radio buttons switch the list's display
 * mode by replacing its window style. Notifications pass through OnNotify, which handles label
 * edits, and then through the message map to the double-click handlers. These read their text back
 * from the controls, so they show edited labels, while an edit in one control changes neither the
 * other control nor the table.
 */
#include "Tavrin2View.h"

#include "TeamMembers.h"
#include "resource.h"

IMPLEMENT_DYNCREATE(CTavrin2View, CView)

BEGIN_MESSAGE_MAP(CTavrin2View, CView)
    ON_WM_CREATE()
    ON_WM_CTLCOLOR()
    ON_BN_CLICKED(IDC_LARGE_VIEW, OnLargeView)
    ON_BN_CLICKED(IDC_SMALL_VIEW, OnSmallView)
    ON_BN_CLICKED(IDC_LIST_VIEW, OnListView)
    ON_BN_CLICKED(IDC_REPORT_VIEW, OnReportView)
    ON_NOTIFY(NM_DBLCLK, IDC_TEAM_LIST, OnDblclkList)
    ON_NOTIFY(NM_DBLCLK, IDC_TEAM_TREE, OnDblclkTree)
END_MESSAGE_MAP()

namespace {

constexpr UINT kNoId = 0xFFFF;
// The style words, each with the value the controls are known by.
constexpr DWORD kLabelStyle = WS_CHILD | WS_VISIBLE | SS_LEFT;
static_assert(kLabelStyle == 0x50000000);
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_NOSORTHEADER | LVS_EDITLABELS | LVS_REPORT;
static_assert(kListStyle == 0x50808201);
constexpr DWORD kGroupStyle = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;
static_assert(kGroupStyle == 0x50000007);
constexpr DWORD kRadioStyle = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON;
static_assert(kRadioStyle == 0x50000009);
// WS_GROUP opens the set within which the automatic radio buttons clear one another: 0x50000009
// with 0x00020000 added gives 0x50020009. The other three must follow without the bit to stay in
// the same set.
constexpr DWORD kFirstRadioStyle = kRadioStyle | WS_GROUP;  // the first of the group
static_assert(kFirstRadioStyle == 0x50020009);
// The display modes keep the frame but neither LVS_EDITLABELS nor LVS_NOSORTHEADER.
constexpr DWORD kModeFrame = WS_CHILD | WS_VISIBLE | WS_BORDER;
// LVS_ICON is zero, so this value is the bare frame, 0x50800000; the other modes differ from it
// only in the lowest two bits.
constexpr DWORD kLargeViewStyle = kModeFrame | LVS_ICON;
constexpr DWORD kSmallViewStyle = kModeFrame | LVS_SMALLICON;
constexpr DWORD kListViewStyle = kModeFrame | LVS_LIST;
constexpr DWORD kReportViewStyle = kModeFrame | LVS_REPORT;
static_assert(kLargeViewStyle == 0x50800000 && kSmallViewStyle == 0x50800002 && kListViewStyle == 0x50800003 &&
              kReportViewStyle == 0x50800001);

constexpr DWORD kTreeStyle =
    WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_EDITLABELS | TVS_LINESATROOT | TVS_HASLINES | TVS_HASBUTTONS;
static_assert(kTreeStyle == 0x5080000F);

// The position of a heading is also its subitem number. InsertListItems writes and OnDblclkList
// reads by the same numbers, so a change of order must be made in all three places.
constexpr const char* kColumnHeadings[] = {"Name", "ID Number", "Age", "Gender"};
// Four columns of 75 take 300 pixels in a control 230 wide, so the report view scrolls sideways.
constexpr int kColumnWidth = 75;

// The tree's images, in the order the image list holds them.
constexpr int kRootImage = 0;
constexpr int kMemberImage = 1;
constexpr int kFieldImage = 2;
// These two sizes cut nothing: on insertion the tree reads a text up to its terminating null and
// ignores cchTextMax.
constexpr int kRootTextMax = 15;
constexpr int kItemTextMax = 12;

}  // namespace

// Kept as the program's own step of creation, though it adds nothing to the base class's.
BOOL CTavrin2View::PreCreateWindow(CREATESTRUCT& cs) { return CView::PreCreateWindow(cs); }

// The view's child controls draw themselves over the background the view's class paints.
void CTavrin2View::OnDraw(CDC*) {}

int CTavrin2View::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The base class comes first, and its -1 is handed on so that creation of the window fails.
    // The steps below need this view's window as the parent of their controls.
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    CreateLabels();
    CreateListControl();
    CreateRadioButtons();
    CreateTreeControl();
    // Made once and owned by the member; OnCtlColor lends out this same handle for each request
    // instead of creating a brush each time.
    m_whiteBrush.Attach(::CreateSolidBrush(RGB(255, 255, 255)));
    return 0;
}

void CTavrin2View::CreateLabels()
{
    m_listLabel.Create("LIST VIEW", kLabelStyle, CRect(20, 20, 180, 40), this, kNoId);
    m_treeLabel.Create("TREE VIEW", kLabelStyle, CRect(300, 20, 460, 40), this, kNoId);
}

void CTavrin2View::CreateListControl()
{
    m_largeImages.Create(32, 32, ILC_COLOR4, 1, 0);
    m_smallImages.Create(16, 16, ILC_COLOR4, 1, 0);
    HINSTANCE resources = AfxGetResourceHandle();
    // Index -1 appends, so the icon becomes image 0 in each list, the index that every row uses.
    // The image list copies the picture, and LoadIcon returns a shared icon that needs no
    // destroying.
    ImageList_ReplaceIcon(m_largeImages.GetSafeHandle(), -1, ::LoadIcon(resources, MAKEINTRESOURCE(IDI_TEAM)));
    ImageList_ReplaceIcon(m_smallImages.GetSafeHandle(), -1, ::LoadIcon(resources, MAKEINTRESOURCE(IDI_TEAM)));
    m_listCtrl.Create(kListStyle, CRect(20, 40, 250, 220), this, IDC_TEAM_LIST);
    // The small images serve the small-icon, list and report modes, the normal ones only the
    // large-icon mode. Setting both now lets the mode change later by style alone.
    m_listCtrl.SendMessage(LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(m_smallImages.GetSafeHandle()));
    m_listCtrl.SendMessage(LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(m_largeImages.GetSafeHandle()));
    InsertListColumns();
    InsertListItems();
}

void CTavrin2View::InsertListColumns()
{
    LVCOLUMN column;
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = LVCFMT_CENTER;
    column.cx = kColumnWidth;
    for (int k = 0; k < 4; ++k) {
        column.pszText = const_cast<LPSTR>(kColumnHeadings[k]);
        column.iSubItem = k;
        m_listCtrl.SendMessage(LVM_INSERTCOLUMN, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(&column));
    }
}

void CTavrin2View::InsertListItems()
{
    LVITEM item;
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_STATE;
    item.iSubItem = 0;
    item.state = 0;
    item.stateMask = 0;
    item.iImage = 0;
    for (int i = 0; i < static_cast<int>(g_teamMembers.size()); ++i) {
        const TeamMember& member = g_teamMembers[static_cast<std::size_t>(i)];
        item.iItem = i;
        item.pszText = const_cast<LPSTR>(member.name);
        // The row must exist before SetItem can fill its subitems 1 to 3. The list has no sorting
        // style, so row i stays member i of the table.
        m_listCtrl.SendMessage(LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
        m_listCtrl.SetItem(i, 1, LVIF_TEXT, member.idNumber, 0, 0, 0, 0);
        m_listCtrl.SetItem(i, 2, LVIF_TEXT, member.age, 0, 0, 0, 0);
        m_listCtrl.SetItem(i, 3, LVIF_TEXT, member.gender, 0, 0, 0, 0);
    }
}

void CTavrin2View::CreateRadioButtons()
{
    m_settingsGroup.Create("List View Settings", kGroupStyle, CRect(20, 240, 170, 330), this, 0);
    m_largeViewButton.Create("Large View", kFirstRadioStyle, CRect(40, 260, 130, 275), this, IDC_LARGE_VIEW);
    m_smallViewButton.Create("Small View", kRadioStyle, CRect(40, 275, 130, 290), this, IDC_SMALL_VIEW);
    m_listViewButton.Create("List View", kRadioStyle, CRect(40, 290, 130, 305), this, IDC_LIST_VIEW);
    m_reportViewButton.Create("Report View", kRadioStyle, CRect(40, 305, 150, 320), this, IDC_REPORT_VIEW);
    // The check mark matches the LVS_REPORT style the list was created with. Setting it by message
    // sends no BN_CLICKED, so OnReportView does not run and the list keeps its editable labels at
    // the start.
    m_reportViewButton.SendMessage(BM_SETCHECK, BST_CHECKED, 0);
}

// SetWindowLong replaces the whole style word, so a bit missing from the constant is lost. That
// holds for all four handlers: even Report View turns the initial 0x50808201 into 0x50800001,
// after which labels can no longer be edited in place.
void CTavrin2View::OnLargeView() { ::SetWindowLong(m_listCtrl.m_hWnd, GWL_STYLE, kLargeViewStyle); }

void CTavrin2View::OnSmallView() { ::SetWindowLong(m_listCtrl.m_hWnd, GWL_STYLE, kSmallViewStyle); }

void CTavrin2View::OnListView() { ::SetWindowLong(m_listCtrl.m_hWnd, GWL_STYLE, kListViewStyle); }

void CTavrin2View::OnReportView() { ::SetWindowLong(m_listCtrl.m_hWnd, GWL_STYLE, kReportViewStyle); }

void CTavrin2View::CreateTreeControl()
{
    m_treeImages.Create(16, 16, ILC_COLOR4, 3, 0);
    HINSTANCE resources = AfxGetResourceHandle();
    // The order of this list fixes the image indexes 0, 1 and 2, and must agree with kRootImage,
    // kMemberImage and kFieldImage.
    for (UINT icon : {IDI_TEAM, IDI_MEMBER, IDI_MEMBER_FIELD})
        ImageList_ReplaceIcon(m_treeImages.GetSafeHandle(), -1, ::LoadIcon(resources, MAKEINTRESOURCE(icon)));
    m_treeCtrl.Create(kTreeStyle, CRect(300, 40, 560, 360), this, IDC_TEAM_TREE);
    m_treeCtrl.SendMessage(TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(m_treeImages.GetSafeHandle()));
    HTREEITEM root = InsertTreeItem("Team Members", kRootTextMax, kRootImage, kRootImage, TVI_ROOT, TVI_FIRST);
    // Each member becomes a node with three children, so six members and the root make 25 items.
    // TVI_LAST keeps the table's order.
    for (std::size_t i = 0; i < g_teamMembers.size(); ++i) {
        const TeamMember& member = g_teamMembers[i];
        HTREEITEM node = InsertTreeItem(member.name, kItemTextMax, kMemberImage, kMemberImage, root,
                                        i == 0 ? TVI_FIRST : TVI_LAST);
        CString id = CString("ID: ") + member.idNumber;
        CString age = CString("Age: ") + member.age;
        CString gender = CString("Gender: ") + member.gender;
        InsertTreeItem(id, kItemTextMax, kFieldImage, kFieldImage, node, TVI_FIRST);
        InsertTreeItem(age, kItemTextMax, kFieldImage, kFieldImage, node, TVI_LAST);
        InsertTreeItem(gender, kItemTextMax, kFieldImage, kFieldImage, node, TVI_LAST);
    }
}

HTREEITEM CTavrin2View::InsertTreeItem(LPCSTR text, int cchTextMax, int image, int selectedImage, HTREEITEM parent,
                                       HTREEITEM insertAfter)
{
    TVINSERTSTRUCT insert;
    insert.hParent = parent;
    insert.hInsertAfter = insertAfter;
    // The mask tells the tree which fields to read; the others are left unset, so a new field
    // needs its flag here as well.
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.pszText = const_cast<LPSTR>(text);
    insert.item.cchTextMax = cchTextMax;
    insert.item.iImage = image;
    insert.item.iSelectedImage = selectedImage;
    return reinterpret_cast<HTREEITEM>(m_treeCtrl.SendMessage(TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&insert)));
}

// The result stays at the framework's 0: an edit goes ahead, and the controls store no new text
// themselves, so a label changes only by the write-back here.
BOOL CTavrin2View::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Each notification structure begins with an NMHDR. Only after the control and the code are
    // known may lParam be read as the larger type.
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (wParam == IDC_TEAM_LIST) {
        if (header->code == LVN_BEGINLABELEDIT) {
            MessageBox("Begin List View Editing");
        } else if (header->code == LVN_ENDLABELEDIT) {
            const auto* info = reinterpret_cast<const NMLVDISPINFO*>(lParam);
            // A cancelled edit arrives with a null text. It becomes an empty string here and is
            // then skipped, just like a label the user has cleared, so the old label stays.
            CString text = info->item.pszText != nullptr ? info->item.pszText : "";
            if (!text.IsEmpty())
                m_listCtrl.SetItem(info->item.iItem, 0, LVIF_TEXT, text, 0, 0, 0, 0);
        }
    } else if (wParam == IDC_TEAM_TREE) {
        if (header->code == TVN_BEGINLABELEDIT) {
            MessageBox("Begin Tree View Editing");
        } else if (header->code == TVN_ENDLABELEDIT) {
            const auto* info = reinterpret_cast<const NMTVDISPINFO*>(lParam);
            CString text = info->item.pszText != nullptr ? info->item.pszText : "";
            if (!text.IsEmpty())
                m_treeCtrl.SetItem(info->item.hItem, TVIF_TEXT, text, 0, 0, 0, 0, 0);
        }
    }
    // The base class runs the message map, which is how NM_DBLCLK reaches its two handlers.
    return CView::OnNotify(wParam, lParam, pResult);
}

void CTavrin2View::OnDblclkList(NMHDR*, LRESULT*)
{
    // The search starts before row 0 and returns the first selected row, or -1 when nothing is
    // selected.
    int row = static_cast<int>(m_listCtrl.SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    if (row == -1)
        return;
    CString description = "NAME:\t" + m_listCtrl.GetItemText(row, 0);
    description += "\nID:\t" + m_listCtrl.GetItemText(row, 1);
    description += "\nAGE:\t" + m_listCtrl.GetItemText(row, 2);
    description += "\nGENDER: " + m_listCtrl.GetItemText(row, 3);
    MessageBox(description);
}

void CTavrin2View::OnDblclkTree(NMHDR*, LRESULT*)
{
    auto item = reinterpret_cast<HTREEITEM>(m_treeCtrl.SendMessage(TVM_GETNEXTITEM, TVGN_CARET, 0));
    if (item == nullptr)
        return;
    // Shows the label as the tree holds it, prefix included, for example "ID: 176498" for the
    // first child of John.
    MessageBox(m_treeCtrl.GetItemText(item));
}

// The captions, the group box and the radio buttons all ask with the static kind.
HBRUSH CTavrin2View::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (nCtlColor == CTLCOLOR_STATIC)
        return static_cast<HBRUSH>(m_whiteBrush.GetSafeHandle());
    return CView::OnCtlColor(pDC, pWnd, nCtlColor);
}
