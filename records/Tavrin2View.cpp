#include "Tavrin2View.h"

#include "TeamMembers.h"
#include "resource.h"

IMPLEMENT_DYNCREATE(CTavrin2View, CView)

BEGIN_MESSAGE_MAP(CTavrin2View, CView)
    ON_WM_CREATE()
    ON_BN_CLICKED(IDC_LARGE_VIEW, OnLargeView)
    ON_BN_CLICKED(IDC_SMALL_VIEW, OnSmallView)
    ON_BN_CLICKED(IDC_LIST_VIEW, OnListView)
    ON_BN_CLICKED(IDC_REPORT_VIEW, OnReportView)
END_MESSAGE_MAP()

namespace {

constexpr UINT kNoId = 0xFFFF;
// WS_CHILD | WS_VISIBLE (SS_LEFT)
constexpr DWORD kLabelStyle = 0x50000000;
// WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_NOSORTHEADER | LVS_EDITLABELS | LVS_REPORT
constexpr DWORD kListStyle = 0x50808201;
// WS_CHILD | WS_VISIBLE | BS_GROUPBOX
constexpr DWORD kGroupStyle = 0x50000007;
// WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON: the first of the group
constexpr DWORD kFirstRadioStyle = 0x50020009;
// WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON
constexpr DWORD kRadioStyle = 0x50000009;
// WS_CHILD | WS_VISIBLE | WS_BORDER and the display mode; no LVS_EDITLABELS, no LVS_NOSORTHEADER.
constexpr DWORD kLargeViewStyle = 0x50800000;
constexpr DWORD kSmallViewStyle = 0x50800002;
constexpr DWORD kListViewStyle = 0x50800003;
constexpr DWORD kReportViewStyle = 0x50800001;

constexpr const char* kColumnHeadings[] = {"Name", "ID Number", "Age", "Gender"};
constexpr int kColumnWidth = 75;

}  // namespace

BOOL CTavrin2View::PreCreateWindow(CREATESTRUCT& cs) { return CView::PreCreateWindow(cs); }

// The view's child controls draw themselves over the background the view's class paints.
void CTavrin2View::OnDraw(CDC*) {}

int CTavrin2View::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    CreateLabels();
    CreateListControl();
    CreateRadioButtons();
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
    ImageList_ReplaceIcon(m_largeImages.GetSafeHandle(), -1, ::LoadIcon(resources, MAKEINTRESOURCE(IDI_TEAM)));
    ImageList_ReplaceIcon(m_smallImages.GetSafeHandle(), -1, ::LoadIcon(resources, MAKEINTRESOURCE(IDI_TEAM)));
    m_listCtrl.Create(kListStyle, CRect(20, 40, 250, 220), this, IDC_TEAM_LIST);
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
    m_reportViewButton.SendMessage(BM_SETCHECK, BST_CHECKED, 0);
}

void CTavrin2View::OnLargeView() { ::SetWindowLong(m_listCtrl.m_hWnd, GWL_STYLE, kLargeViewStyle); }

void CTavrin2View::OnSmallView() { ::SetWindowLong(m_listCtrl.m_hWnd, GWL_STYLE, kSmallViewStyle); }

void CTavrin2View::OnListView() { ::SetWindowLong(m_listCtrl.m_hWnd, GWL_STYLE, kListViewStyle); }

void CTavrin2View::OnReportView() { ::SetWindowLong(m_listCtrl.m_hWnd, GWL_STYLE, kReportViewStyle); }
