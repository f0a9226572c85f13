#include "commdlg/file_dialog_template.h"

#include "commdlg.h"

namespace commdlg {

namespace {

constexpr short kWidth = 280;
constexpr short kMargin = 7;
constexpr short kButtonX = 216;
constexpr short kButtonWidth = 57;
constexpr short kFieldX = 62;
constexpr short kFieldWidth = 146;
constexpr short kNameRow = 120;
constexpr short kTypeRow = 138;
constexpr short kTypeListHeight = 24;
constexpr short kReadOnlyRow = 166;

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
    t.cy = look.readOnlyBox ? kReadOnlyRow + 10 + 6 : kTypeRow + kTypeListHeight + kMargin;
    t.caption = look.title;
    t.font = res::DialogFont{8, "MS Shell Dlg", FW_NORMAL, 0, 1};

    using res::kButtonClass, res::kEditClass, res::kListBoxClass, res::kStaticClass;
    auto& c = t.controls;
    // The order is the tab order, and each label comes just before the field its mnemonic
    // leads to.
    c.push_back(Control(kStaticClass, look.save ? "Save &in:" : "Look &in:", FILEDLG_LOOKIN_LABEL, SS_LEFT | WS_GROUP,
                        kMargin, 8, 42, 8));
    c.push_back(Control(kEditClass, "", FILEDLG_LOOKIN, ES_READONLY | ES_AUTOHSCROLL | WS_TABSTOP, 50, 6, 158, 12,
                        WS_EX_CLIENTEDGE));
    c.push_back(Control(kButtonClass, "&Up one level", FILEDLG_UP, BS_PUSHBUTTON | WS_TABSTOP, 212, 5, 61, 14));
    c.push_back(Control(kListBoxClass, "", FILEDLG_LIST,
                        LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_WANTKEYBOARDINPUT | WS_VSCROLL | WS_TABSTOP, kMargin,
                        24, kWidth - 2 * kMargin, 90, WS_EX_CLIENTEDGE));
    c.push_back(Control(kStaticClass, "File &name:", FILEDLG_NAME_LABEL, SS_LEFT, kMargin, kNameRow + 2, 52, 8));
    c.push_back(Control(kEditClass, "", FILEDLG_NAME, ES_AUTOHSCROLL | WS_TABSTOP, kFieldX, kNameRow, kFieldWidth,
                        12, WS_EX_CLIENTEDGE));
    c.push_back(Control(kStaticClass, "Files of &type:", FILEDLG_TYPE_LABEL, SS_LEFT, kMargin, kTypeRow + 2, 52, 8));
    c.push_back(Control(kListBoxClass, "", FILEDLG_TYPE, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP,
                        kFieldX, kTypeRow, kFieldWidth, kTypeListHeight, WS_EX_CLIENTEDGE));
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
    switch (controlId) {
    case FILEDLG_LOOKIN:
        return kGrowX;
    case FILEDLG_UP:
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
