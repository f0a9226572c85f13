/*
 * Runs the open or save dialog from the program's OPENFILENAMEA to an outcome. The constructor
 * works out the starting folder, name and pattern; Run shows the dialog modally, and Proc passes
 * its messages to Handle, which shares them out. Browsing goes through Navigate, which replaces
 * m_folder and m_listing together and then refills the controls. Run marks m_outcome when the
 * dialog fails or is cancelled; after IDOK it returns what was stored there before the dialog
 * ended.
 */
#include "commdlg/file_dialog.h"

#include <algorithm>
#include <cstring>

#include "commdlg/file_dialog_template.h"
#include "commdlg/file_path.h"
#include "user/dialog_focus.h"

namespace commdlg {

namespace {

// At most `max` bytes of `text`, up to its terminator: the program's buffers are only as long
// as it says.
std::string Bounded(const char* text, DWORD max)
{
    if (text == nullptr || max == 0)
        return {};
    return std::string(text, strnlen(text, max));
}

std::string CustomPattern(const OPENFILENAMEA& ofn)
{
    if (ofn.lpstrCustomFilter == nullptr || ofn.nMaxCustFilter == 0)
        return {};
    // The buffer holds a name, its terminator, then the pattern. With a size of 10 and the name
    // "Mine", the pattern starts at byte 5 and may take the 5 bytes left. A name that fills the
    // buffer, or leaves nothing after its terminator, gives no pattern.
    std::size_t name = strnlen(ofn.lpstrCustomFilter, ofn.nMaxCustFilter);
    if (name + 1 >= ofn.nMaxCustFilter)
        return {};
    return Bounded(ofn.lpstrCustomFilter + name + 1, ofn.nMaxCustFilter - static_cast<DWORD>(name) - 1);
}

}  // namespace

// m_ofn refers to the program's structure rather than copying it, so that structure must outlive
// the dialog; its flags are read for as long as the dialog runs.
FileDialog::FileDialog(const OPENFILENAMEA& ofn, bool save) : m_ofn{ofn}, m_save{save}
{
    m_title = ofn.lpstrTitle != nullptr && *ofn.lpstrTitle != '\0' ? ofn.lpstrTitle : (save ? "Save As" : "Open");

    m_filters = ParseFilterList(ofn.lpstrFilter);
    int count = static_cast<int>(m_filters.size());
    // nFilterIndex counts from 1 and m_filterIndex from 0. With three filters, 0 and 1 both give
    // index 0, and 7 gives 2. The clamp needs at least one filter in the list, as does the lookup
    // that follows.
    m_filterIndex = std::clamp(static_cast<int>(ofn.nFilterIndex), 1, count) - 1;
    std::string pattern = m_filters[static_cast<std::size_t>(m_filterIndex)].patterns;
    // The custom pattern counts only when the program picks no filter by number. It is kept as a
    // typed pattern too, so that it is reported in the outcome unless the user changes the type.
    if (std::string custom = CustomPattern(ofn); ofn.nFilterIndex == 0 && !custom.empty()) {
        m_typedPattern = custom;
        pattern = custom;
    }

    // The proposed file: its folder is where to start when no initial folder is given, its
    // name is what the name field proposes, and a pattern in its place is the filter.
    std::string cwd = CurrentDirectory();
    std::string file = Bounded(ofn.lpstrFile, ofn.nMaxFile);
    std::string fileFolder;
    std::string name = file;
    if (file.find('/') != std::string::npos) {
        std::string resolved = ResolvePath(cwd, file);
        // A trailing slash means a folder alone, so no name is proposed. Otherwise the path is
        // split: "/tmp/a.txt" starts from "/tmp" with the name "a.txt".
        if (file.back() == '/') {
            fileFolder = resolved;
            name.clear();
        } else {
            fileFolder = FolderOf(resolved);
            name = NameOf(resolved);
        }
    }
    // This comes after the filter and the custom pattern are settled, so wildcards in the proposed
    // file override both.
    if (HasWildcards(name)) {
        m_typedPattern = name;
        pattern = name;
    }
    m_pattern = FilePattern(pattern);

    if (ofn.lpstrInitialDir != nullptr && *ofn.lpstrInitialDir != '\0')
        m_startFolder = ResolvePath(cwd, ofn.lpstrInitialDir);
    else if (!fileFolder.empty())
        m_startFolder = fileFolder;
    else
        m_startFolder = cwd;
    // A proposed file elsewhere than the starting folder keeps its whole path, so that
    // accepting the proposal still gives that file.
    m_startName = (fileFolder.empty() || fileFolder == m_startFolder) ? name : ResolvePath(cwd, file);
}

FileDialog::~FileDialog()
{
    if (m_icons != nullptr)
        ImageList_Destroy(m_icons);
}

FileDialogOutcome FileDialog::Run()
{
    // The list view's window class must exist before the dialog is created from its template,
    // which would otherwise fail on that control.
    INITCOMMONCONTROLSEX icc{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES};
    if (!InitCommonControlsEx(&icc)) {
        m_outcome.kind = FileDialogOutcome::Kind::Failed;
        return m_outcome;
    }
    FileDialogLook look{m_title, m_save, ShowsReadOnlyBox(), (m_ofn.Flags & OFN_ENABLESIZING) != 0};
    res::DialogTemplate t = BuildFileDialogTemplate(look);
    INT_PTR result = DialogBoxIndirectParamA(nullptr, &t, m_ofn.hwndOwner, Proc, reinterpret_cast<LPARAM>(this));
    // -1 means that the dialog could not be created, so it is told apart from a cancel before the
    // general test against IDOK.
    if (result == -1)
        m_outcome.kind = FileDialogOutcome::Kind::Failed;
    else if (result != IDOK)
        m_outcome.kind = FileDialogOutcome::Kind::Cancelled;
    return m_outcome;
}

INT_PTR CALLBACK FileDialog::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // WM_INITDIALOG brings the `this` that Run passed. Messages that arrive earlier find no
    // pointer in DWLP_USER and are left to the default handling. m_hwnd has to be set before
    // Handle runs, since Init looks up controls through it.
    if (msg == WM_INITDIALOG) {
        SetWindowLongPtrA(hwnd, DWLP_USER, lParam);
        reinterpret_cast<FileDialog*>(lParam)->m_hwnd = hwnd;
    }
    auto* self = reinterpret_cast<FileDialog*>(GetWindowLongPtrA(hwnd, DWLP_USER));
    return self != nullptr ? self->Handle(msg, wParam, lParam) : FALSE;
}

INT_PTR FileDialog::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    bool sizable = (m_ofn.Flags & OFN_ENABLESIZING) != 0;
    switch (msg) {
    case WM_INITDIALOG:
        Init();
        return FALSE;  // the focus is given
    case WM_COMMAND:
        Command(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_NOTIFY: {
        const auto* nm = reinterpret_cast<const NMHDR*>(lParam);
        if (nm == nullptr || nm->idFrom != FILEDLG_LIST)
            return FALSE;
        // A dialog procedure's own return value only says whether the message was handled; the
        // answer for the sender goes in DWLP_MSGRESULT.
        SetWindowLongPtrA(m_hwnd, DWLP_MSGRESULT, OnListNotify(*nm));
        return TRUE;
    }
    case kNameNewFolder:
        NameNewFolder();
        return TRUE;
    case CDM_GETSPEC:
    case CDM_GETFILEPATH:
    case CDM_GETFOLDERPATH:
        SetWindowLongPtrA(m_hwnd, DWLP_MSGRESULT, Tell(msg, wParam, reinterpret_cast<char*>(lParam)));
        return TRUE;
    case WM_SIZE:
        if (!sizable || wParam == SIZE_MINIMIZED)
            return FALSE;
        LayOut(LOWORD(lParam), HIWORD(lParam));
        return TRUE;
    case WM_GETMINMAXINFO:
        // Until RememberLayout has measured the dialog there is no smallest size to impose.
        if (!sizable || m_startRects.empty())
            return FALSE;
        MinimumSize(lParam);
        return TRUE;
    default:
        return FALSE;
    }
}

LRESULT FileDialog::Tell(UINT what, WPARAM size, char* buffer) const
{
    std::string text = what == CDM_GETFOLDERPATH ? m_folder
                       : what == CDM_GETSPEC     ? NameText()
                                                 : ResolvePath(m_folder, NameText());
    // The text is copied whole or not at all, and the answer is the size needed either way. "/tmp"
    // needs 5 bytes: a buffer of 4 is left untouched and 5 is returned.
    if (buffer != nullptr && text.size() < size)
        std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<LRESULT>(text.size() + 1);
}

void FileDialog::Init()
{
    if (HWND box = Item(FILEDLG_READONLY))
        SendMessageA(box, BM_SETCHECK, (m_ofn.Flags & OFN_READONLY) ? BST_CHECKED : BST_UNCHECKED, 0);
    // The list and the types are set up before the first Navigate, because a successful one fills
    // the list at once.
    SetUpList();
    FillTypes();
    // A starting folder that cannot be read gives way quietly, to the current directory and
    // then the root: the dialog is not up yet to report it.
    bool shown = Navigate(m_startFolder, false) || Navigate(CurrentDirectory(), false) || Navigate("/", false);
    // With not even the root readable, the dialog still opens, showing "/" as its folder.
    if (!shown) {
        m_folder = "/";
        FillFolders();
    }
    SetName(m_startName);
    // The layout is measured here, before the user can resize the dialog, as LayOut and
    // MinimumSize both work from these first sizes.
    RememberLayout();
    user::GiveInitialFocus(m_hwnd, Item(FILEDLG_NAME));
}

void FileDialog::Command(int id, int code)
{
    switch (id) {
    case IDOK:
        Accept();
        break;
    case IDCANCEL:
        EndDialog(m_hwnd, IDCANCEL);
        break;
    case FILEDLG_UP:
        if (code == BN_CLICKED)
            GoUp();
        break;
    case FILEDLG_NEWFOLDER:
        if (code == BN_CLICKED)
            NewFolder();
        break;
    case FILEDLG_VIEWLIST:
    case FILEDLG_VIEWDETAILS:
        if (code == BN_CLICKED)
            SetView(id == FILEDLG_VIEWDETAILS);
        break;
    case FILEDLG_LOOKIN:
        // A step through the closed list goes at once; in the open one, once it is chosen.
        if (code == CBN_SELENDOK ||
            (code == CBN_SELCHANGE && !SendMessageA(Item(FILEDLG_LOOKIN), CB_GETDROPPEDSTATE, 0, 0)))
            FolderChosen();
        break;
    case FILEDLG_TYPE:
        if (code == CBN_SELCHANGE)
            TypeChanged();
        break;
    case FILEDLG_NAME:
        // Setting the edit's text sends EN_CHANGE before the call returns, so m_settingName is
        // still true for the dialog's own changes and only the user's typing drops the picked
        // folder.
        if (code == EN_CHANGE && !m_settingName)
            m_folderPicked = false;
        break;
    default:
        break;
    }
}

bool FileDialog::Navigate(const std::string& folder, bool reportErrors)
{
    // Reading into a local listing means that a failure leaves m_folder and m_listing as they
    // were, still matching each other.
    FolderListing listing;
    if (int error = ReadFolder(folder, FollowLinks(), listing); error != 0) {
        if (reportErrors)
            Ask(folder + " is not accessible.\n\n" + std::strerror(error) + ".", MB_OK | MB_ICONHAND);
        FillFolders();  // back to the folder still shown
        return false;
    }
    m_folder = folder;
    m_listing = std::move(listing);
    FillFolders();
    EnableWindow(Item(FILEDLG_UP), m_folder != "/");
    FillList();
    return true;
}

void FileDialog::GoUp()
{
    if (m_folder != "/")
        Navigate(std::string(FolderOf(m_folder)), true);
}

// The root, then each folder down to the one shown, each indented one step further.
void FileDialog::FillFolders()
{
    // "/usr/lib" gives "/", "/usr" and "/usr/lib"; for "/" alone the loop does not run. Rows are
    // added in the same order, because FolderChosen uses the combo box's row number as an index
    // into m_chain.
    m_chain.assign(1, "/");
    for (std::size_t at = 1; at < m_folder.size();) {
        std::size_t end = m_folder.find('/', at);
        if (end == std::string::npos)
            end = m_folder.size();
        m_chain.push_back(m_folder.substr(0, end));
        at = end + 1;
    }
    HWND combo = Item(FILEDLG_LOOKIN);
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    for (std::size_t depth = 0; depth < m_chain.size(); ++depth) {
        std::string row(2 * depth, ' ');
        row += depth == 0 ? std::string("/") : std::string(NameOf(m_chain[depth]));
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
    }
    SendMessageA(combo, CB_SETCURSEL, m_chain.size() - 1, 0);
}

void FileDialog::FolderChosen()
{
    LRESULT sel = SendMessageA(Item(FILEDLG_LOOKIN), CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL answers -1 when nothing is selected.
    if (sel < 0 || static_cast<std::size_t>(sel) >= m_chain.size())
        return;
    // This must be a copy: Navigate rebuilds m_chain through FillFolders, which would leave a
    // reference into it dangling.
    std::string folder = m_chain[static_cast<std::size_t>(sel)];
    if (folder != m_folder)
        Navigate(folder, true);
}

void FileDialog::FillTypes()
{
    HWND types = Item(FILEDLG_TYPE);
    for (const FilterEntry& f : m_filters)
        SendMessageA(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.name.c_str()));
    SendMessageA(types, CB_SETCURSEL, static_cast<WPARAM>(m_filterIndex), 0);
}

void FileDialog::SetPattern(std::string_view patterns)
{
    m_pattern = FilePattern(patterns);
    FillList();
}

void FileDialog::TypeChanged()
{
    LRESULT sel = SendMessageA(Item(FILEDLG_TYPE), CB_GETCURSEL, 0, 0);
    if (sel == CB_ERR)
        return;
    m_filterIndex = static_cast<int>(sel);
    // Choosing a listed type replaces any pattern typed before, so the outcome must no longer
    // report that one.
    m_typedPattern.clear();
    SetPattern(m_filters[static_cast<std::size_t>(sel)].patterns);
}

void FileDialog::RememberLayout()
{
    RECT client, window;
    GetClientRect(m_hwnd, &client);
    GetWindowRect(m_hwnd, &window);
    // The client size is the base for LayOut's growth, as WM_SIZE reports client sizes; the outer
    // size, frame included, is what a minimum tracking size is measured in.
    m_startClient = SIZE{client.right, client.bottom};
    m_startWindow = SIZE{window.right - window.left, window.bottom - window.top};
    m_startRects.clear();
    for (HWND child = GetWindow(m_hwnd, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r;
        GetWindowRect(child, &r);
        // GetWindowRect answers in screen coordinates, while MoveWindow places a child in its
        // parent's client area. The rectangle is converted as two points.
        MapWindowPoints(nullptr, m_hwnd, reinterpret_cast<POINT*>(&r), 2);
        m_startRects.emplace_back(child, r);
    }
}

// Controls keep their first size and place when the dialog is smaller than it was at first.
void FileDialog::LayOut(int width, int height)
{
    if (m_startRects.empty())
        return;
    int dx = std::max(0, width - static_cast<int>(m_startClient.cx));
    int dy = std::max(0, height - static_cast<int>(m_startClient.cy));
    // Each place is worked out from the first rectangle, not the current one, so repeated resizing
    // adds up no error. If the client area goes from 400 to 500 wide, dx is 100: a control
    // spanning 300 to 380 moves to 400 to 480 with kMoveX, or stretches to 300 to 480 with kGrowX.
    for (const auto& [child, start] : m_startRects) {
        unsigned anchor = AnchorOf(GetDlgCtrlID(child));
        RECT r = start;
        if (anchor & kMoveX)
            OffsetRect(&r, dx, 0);
        if (anchor & kMoveY)
            OffsetRect(&r, 0, dy);
        if (anchor & kGrowX)
            r.right += dx;
        if (anchor & kGrowY)
            r.bottom += dy;
        MoveWindow(child, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    }
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

void FileDialog::MinimumSize(LPARAM lParam) const
{
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    // The default handling runs first, so that the minimum set after it is the one that stands.
    DefWindowProcA(m_hwnd, WM_GETMINMAXINFO, 0, lParam);
    info->ptMinTrackSize = POINT{m_startWindow.cx, m_startWindow.cy};
}

}  // namespace commdlg
