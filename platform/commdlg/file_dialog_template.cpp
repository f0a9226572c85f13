/*
 * Builds the dialog template shared by the open and save dialogs and tells how their controls
 * follow a resize. Positions come from a few constants, while the caller's look changes the
 * caption, two texts, the sizing border and the read-only box. Control ids link the two halves: a
 * control added to the template stays at its place on a resize unless the anchor switch gets a
 * case for it.
 */
#include "commdlg/file_dialog_template.h"

#include "commctrl.h"
#include "commdlg.h"

namespace commdlg {

namespace {

constexpr short kWidth = 344;
constexpr short kMargin = 7;
constexpr short kButtonWidth = 57;
// The button column starts at 344 - 7 - 57 = 280, which makes the fields 280 - 6 - 62 = 212 wide.
constexpr short kButtonX = kWidth - kMargin - kButtonWidth;
constexpr short kFieldX = 62;
constexpr short kFieldWidth = kButtonX - 6 - kFieldX;
constexpr short kListTop = 24;
constexpr short kListHeight = 110;
// The rows below the list are chained: names at 24 + 110 + 6 = 140, types at 158, the read-only
// box at 176, so a taller list pushes all three down.
constexpr short kNameRow = kListTop + kListHeight + 6;
constexpr short kTypeRow = kNameRow + 18;
constexpr short kFieldHeight = 12;
constexpr short kReadOnlyRow = kTypeRow + 18;
// A combo box's height in a template holds its drop-down list as well.
constexpr short kFolderDropHeight = 150;
constexpr short kTypeDropHeight = 60;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

res::DialogControl Control(std::string_view className, const char* text, int id, DWORD style, short x, short y,
                           short cx, short cy, DWORD exStyle = 0)
{
    res::DialogControl c;
    c.className = className;
    c.text = res::ResourceId::Name(text);
    c.id = static_cast<DWORD>(id);
    c.style = kChild | style;
    c.exStyle = exStyle;
    c.x = x;
    c.y = y;
    c.cx = cx;
    c.cy = cy;
    return c;
}

}  // namespace

res::DialogTemplate BuildFileDialogTemplate(const FileDialogLook& look)
{
    res::DialogTemplate t;
    t.extended = true;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME | DS_3DLOOK | DS_SETFONT |
              (look.sizable ? WS_THICKFRAME : 0);
    t.cx = kWidth;
    // The height follows the last row present: 176 + 10 + 6 = 192 with the read-only box, 158 + 12
    // + 7 = 177 without it.
    t.cy = look.readOnlyBox ? kReadOnlyRow + 10 + 6 : kTypeRow + kFieldHeight + kMargin;
    t.caption = look.title;
    t.font = res::DialogFont{8, "MS Shell Dlg", FW_NORMAL, 0, 1};

    using res::kButtonClass, res::kComboBoxClass, res::kEditClass, res::kStaticClass;
    auto& c = t.controls;
    // The order is the tab order, and each label comes just before the field its mnemonic
    // leads to.
    c.push_back(Control(kStaticClass, look.save ? "Save &in:" : "Look &in:", FILEDLG_LOOKIN_LABEL, SS_LEFT | WS_GROUP,
                        kMargin, 8, 42, 8));
    c.push_back(Control(kComboBoxClass, "", FILEDLG_LOOKIN, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 50, 6, 120,
                        kFolderDropHeight));
    c.push_back(Control(kButtonClass, "&Up one level", FILEDLG_UP, BS_PUSHBUTTON | WS_TABSTOP, 176, 5, 52, 14));
    c.push_back(Control(kButtonClass, "New &folder", FILEDLG_NEWFOLDER, BS_PUSHBUTTON | WS_TABSTOP, 231, 5, 46, 14));
    // The two views are a pair of buttons of which one stays pressed.
    c.push_back(Control(kButtonClass, "&List", FILEDLG_VIEWLIST,
                        BS_AUTORADIOBUTTON | BS_PUSHLIKE | WS_GROUP | WS_TABSTOP, 280, 5, 24, 14));
    // Having no WS_GROUP keeps this button in the group that the List button begins, so pressing
    // one releases the other; the WS_GROUP on the list view ends that group.
    c.push_back(Control(kButtonClass, "&Details", FILEDLG_VIEWDETAILS, BS_AUTORADIOBUTTON | BS_PUSHLIKE, 305, 5, 32, 14));
    // Label editing must be on for a new folder to be named in place. With LVS_SHAREIMAGELISTS the
    // control does not destroy the icons, which stay the dialog's to free.
    c.push_back(Control(WC_LISTVIEWA, "", FILEDLG_LIST,
                        LVS_LIST | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_EDITLABELS | LVS_SHAREIMAGELISTS |
                            WS_GROUP | WS_TABSTOP,
                        kMargin, kListTop, kWidth - 2 * kMargin, kListHeight, WS_EX_CLIENTEDGE));
    c.push_back(Control(kStaticClass, "File &name:", FILEDLG_NAME_LABEL, SS_LEFT, kMargin, kNameRow + 2, 52, 8));
    c.push_back(Control(kEditClass, "", FILEDLG_NAME, ES_AUTOHSCROLL | WS_TABSTOP, kFieldX, kNameRow, kFieldWidth,
                        kFieldHeight, WS_EX_CLIENTEDGE));
    c.push_back(Control(kStaticClass, "Files of &type:", FILEDLG_TYPE_LABEL, SS_LEFT, kMargin, kTypeRow + 2, 52, 8));
    c.push_back(Control(kComboBoxClass, "", FILEDLG_TYPE, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, kFieldX,
                        kTypeRow, kFieldWidth, kTypeDropHeight));
    if (look.readOnlyBox)
        c.push_back(Control(kButtonClass, "Open as &read-only", FILEDLG_READONLY, BS_AUTOCHECKBOX | WS_TABSTOP,
                            kFieldX, kReadOnlyRow, 110, 10));
    c.push_back(Control(kButtonClass, look.save ? "&Save" : "&Open", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP,
                        kButtonX, kNameRow - 1, kButtonWidth, 14));
    c.push_back(Control(kButtonClass, "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, kButtonX, kTypeRow - 1,
                        kButtonWidth, 14));
    return t;
}

unsigned AnchorOf(int controlId)
{
    // If the client area grows by 40 across and 30 down, the name field moves down 30 and widens
    // by 40, while the Open button moves by both. Only the list takes up height, so what lies
    // below it has to move down or be covered.
    switch (controlId) {
    case FILEDLG_LOOKIN:
        return kGrowX;
    case FILEDLG_UP:
    case FILEDLG_NEWFOLDER:
    case FILEDLG_VIEWLIST:
    case FILEDLG_VIEWDETAILS:
        return kMoveX;
    case FILEDLG_LIST:
        return kGrowX | kGrowY;
    case FILEDLG_NAME_LABEL:
    case FILEDLG_TYPE_LABEL:
    case FILEDLG_READONLY:
        return kMoveY;
    case FILEDLG_NAME:
    case FILEDLG_TYPE:
        return kMoveY | kGrowX;
    case IDOK:
    case IDCANCEL:
        return kMoveX | kMoveY;
    default:
        return kAnchorNone;
    }
}

}  // namespace commdlg
