// The view of Tavrin2, which fills the main frame's client area: on the left the team as a
// list whose display mode four radio buttons switch, on the right the team as a tree.
#pragma once

#include "stdafx.h"

#include "afxcmn.h"

class CTavrin2View : public CView {
protected:
    // Only the document template makes views, through the run-time class.
    CTavrin2View() = default;
    DECLARE_DYNCREATE(CTavrin2View)

public:
    ~CTavrin2View() override = default;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    // Every notification of the two controls comes here first: the begin of a label edit is
    // announced in a box, and a non-empty new label is written back; then the message map.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnDraw(CDC* pDC) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnLargeView();
    afx_msg void OnSmallView();
    afx_msg void OnListView();
    afx_msg void OnReportView();
    // A double-click describes the list's lowest selected row, or shows the tree's selected label.
    afx_msg void OnDblclkList(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDblclkTree(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void CreateLabels();
    void CreateListControl();
    void InsertListColumns();
    void InsertListItems();
    void CreateRadioButtons();
    void CreateTreeControl();
    HTREEITEM InsertTreeItem(LPCSTR text, int cchTextMax, int image, int selectedImage, HTREEITEM parent,
                             HTREEITEM insertAfter);

    // Constructed in this order, destroyed in the reverse: the image lists go after the
    // controls' windows, which use them without owning them.
    CStatic m_treeLabel;
    CTreeCtrl m_treeCtrl;
    CImageList m_treeImages;
    CBrush m_whiteBrush;
    CStatic m_listLabel;
    CButton m_settingsGroup;
    CButton m_largeViewButton;
    CButton m_smallViewButton;
    CButton m_listViewButton;
    CButton m_reportViewButton;
    CListCtrl m_listCtrl;
    CImageList m_largeImages;
    CImageList m_smallImages;
};
