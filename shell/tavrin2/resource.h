// Resource numbers of Tavrin2, shared by its resource script and its code.
#pragma once

#define IDD_ABOUTBOX 100

// The main frame's document string, menu and icon all go by this one number.
#define IDR_MAINFRAME 128
// The document type's icon.
#define IDR_TAVRIN2TYPE 129

// The image of the list's rows and of the tree's root.
#define IDI_TEAM 130
// The image of the tree's member nodes.
#define IDI_MEMBER 133
// The image of the lines under each member (ID number, age and gender).
#define IDI_MEMBER_FIELD 134

// The view's controls: the four display-mode buttons, the list and the tree.
#define IDC_LARGE_VIEW 101
#define IDC_SMALL_VIEW 102
#define IDC_LIST_VIEW 103
#define IDC_REPORT_VIEW 104
#define IDC_TEAM_LIST 105
#define IDC_TEAM_TREE 106
