#include "commdlg/file_dialog.h"

#include <algorithm>
#include <cstring>

#include "commdlg/file_dialog_template.h"
#include "commdlg/file_path.h"
#include "user/dialog.h"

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
    std::size_t name = strnlen(ofn.lpstrCustomFilter, ofn.nMaxCustFilter);
    if (name + 1 >= ofn.nMaxCustFilter)
        return {};
    return Bounded(ofn.lpstrCustomFilter + name + 1, ofn.nMaxCustFilter - static_cast<DWORD>(name) - 1);
}

}  // namespace

FileDialog::FileDialog(const OPENFILENAMEA& ofn, bool save) : m_ofn{ofn}, m_save{save}
{
    m_title = ofn.lpstrTitle != nullptr && *ofn.lpstrTitle != '\0' ? ofn.lpstrTitle : (save ? "Save As" : "Open");

    m_filters = ParseFilterList(ofn.lpstrFilter);
    int count = static_cast<int>(m_filters.size());
    m_filterIndex = std::clamp(static_cast<int>(ofn.nFilterIndex), 1, count) - 1;
    std::string pattern = m_filters[static_cast<std::size_t>(m_filterIndex)].patterns;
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
        if (file.back() == '/') {
            fileFolder = resolved;
            name.clear();
        } else {
            fileFolder = FolderOf(resolved);
            name = NameOf(resolved);
        }
    }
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

FileDialogOutcome FileDialog::Run()
{
    FileDialogLook look{m_title, m_save, ShowsReadOnlyBox(), (m_ofn.Flags & OFN_ENABLESIZING) != 0};
    res::DialogTemplate t = BuildFileDialogTemplate(look);
    INT_PTR result = DialogBoxIndirectParamA(nullptr, &t, m_ofn.hwndOwner, Proc, reinterpret_cast<LPARAM>(this));
    if (result == -1)
        m_outcome.kind = FileDialogOutcome::Kind::Failed;
    else if (result != IDOK)
        m_outcome.kind = FileDialogOutcome::Kind::Cancelled;
    return m_outcome;
}

INT_PTR CALLBACK FileDialog::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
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
    case WM_VKEYTOITEM:
        // Backspace in the list goes up a level, as in the platform's own browser.
        if (reinterpret_cast<HWND>(lParam) == Item(FILEDLG_LIST) && LOWORD(wParam) == VK_BACK) {
            GoUp();
            return -2;
        }
        return -1;
    case WM_SIZE:
        if (!sizable || wParam == SIZE_MINIMIZED)
            return FALSE;
        LayOut(LOWORD(lParam), HIWORD(lParam));
        return TRUE;
    case WM_GETMINMAXINFO:
        if (!sizable || m_startRects.empty())
            return FALSE;
        MinimumSize(lParam);
        return TRUE;
    default:
        return FALSE;
    }
}

void FileDialog::Init()
{
    if (HWND box = Item(FILEDLG_READONLY))
        SendMessageA(box, BM_SETCHECK, (m_ofn.Flags & OFN_READONLY) ? BST_CHECKED : BST_UNCHECKED, 0);
    FillTypes();
    // A starting folder that cannot be read gives way quietly, to the current directory and
    // then the root: the dialog is not up yet to report it.
    bool shown = Navigate(m_startFolder, false) || Navigate(CurrentDirectory(), false) || Navigate("/", false);
    if (!shown) {
        m_folder = "/";
        SetDlgItemTextA(m_hwnd, FILEDLG_LOOKIN, m_folder.c_str());
    }
    SetName(m_startName);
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
    case FILEDLG_LIST:
        if (code == LBN_SELCHANGE)
            SelectionChanged();
        else if (code == LBN_DBLCLK) {
            // The double-click is over for the list, but its button is still held: a message
            // box opened now must not find the mouse captured by a window it disabled.
            if (GetCapture() == Item(FILEDLG_LIST))
                ReleaseCapture();
            OpenSelected();
        }
        break;
    case FILEDLG_TYPE:
        if (code == LBN_SELCHANGE)
            TypeChanged();
        break;
    case FILEDLG_NAME:
        if (code == EN_CHANGE && !m_settingName)
            m_folderPicked = false;
        break;
    default:
        break;
    }
}

bool FileDialog::Navigate(const std::string& folder, bool reportErrors)
{
    FolderListing listing;
    if (int error = ReadFolder(folder, FollowLinks(), listing); error != 0) {
        if (reportErrors)
            Ask(folder + " is not accessible.\n\n" + std::strerror(error) + ".", MB_OK | MB_ICONHAND);
        return false;
    }
    m_folder = folder;
    m_listing = std::move(listing);
    SetDlgItemTextA(m_hwnd, FILEDLG_LOOKIN, m_folder.c_str());
    EnableWindow(Item(FILEDLG_UP), m_folder != "/");
    FillList();
    return true;
}

void FileDialog::GoUp()
{
    if (m_folder != "/")
        Navigate(std::string(FolderOf(m_folder)), true);
}

void FileDialog::FillTypes()
{
    HWND types = Item(FILEDLG_TYPE);
    for (const FilterEntry& f : m_filters)
        SendMessageA(types, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.name.c_str()));
    SendMessageA(types, LB_SETCURSEL, static_cast<WPARAM>(m_filterIndex), 0);
}

// The list box is filled once per change, unsorted and with its storage set aside, in the
// order already sorted here: a folder of tens of thousands of entries fills at once.
void FileDialog::FillList()
{
    m_shown = VisibleEntries(m_listing, m_pattern, (m_ofn.Flags & OFN_FORCESHOWHIDDEN) != 0);
    std::size_t bytes = 0;
    for (std::size_t index : m_shown)
        bytes += m_listing.entries[index].name.size() + 2;
    HWND list = Item(FILEDLG_LIST);
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    SendMessageA(list, LB_INITSTORAGE, m_shown.size(), static_cast<LPARAM>(bytes));
    std::string row;
    for (std::size_t index : m_shown) {
        const FolderEntry& e = m_listing.entries[index];
        row.assign(e.name);
        if (e.isFolder)
            row += '/';
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
    }
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    m_folderPicked = false;
}

void FileDialog::SetPattern(std::string_view patterns)
{
    m_pattern = FilePattern(patterns);
    FillList();
}

void FileDialog::TypeChanged()
{
    LRESULT sel = SendMessageA(Item(FILEDLG_TYPE), LB_GETCURSEL, 0, 0);
    if (sel == LB_ERR)
        return;
    m_filterIndex = static_cast<int>(sel);
    m_typedPattern.clear();
    SetPattern(m_filters[static_cast<std::size_t>(sel)].patterns);
}

const FolderEntry* FileDialog::SelectedEntry() const
{
    LRESULT sel = SendMessageA(Item(FILEDLG_LIST), LB_GETCURSEL, 0, 0);
    if (sel < 0 || static_cast<std::size_t>(sel) >= m_shown.size())
        return nullptr;
    return &m_listing.entries[m_shown[static_cast<std::size_t>(sel)]];
}

void FileDialog::SelectionChanged()
{
    const FolderEntry* e = SelectedEntry();
    if (e == nullptr)
        return;
    m_folderPicked = e->isFolder;
    if (!e->isFolder)
        SetName(e->name);
}

void FileDialog::OpenSelected()
{
    const FolderEntry* e = SelectedEntry();
    if (e == nullptr)
        return;
    std::string path = ResolvePath(m_folder, e->name);
    if (e->isFolder) {
        Navigate(path, true);
        return;
    }
    std::string name = e->name;  // the entry goes when the list is refilled
    SetName(name);
    if (!Choose(path, name))
        FocusName();
}

void FileDialog::RememberLayout()
{
    RECT client, window;
    GetClientRect(m_hwnd, &client);
    GetWindowRect(m_hwnd, &window);
    m_startClient = SIZE{client.right, client.bottom};
    m_startWindow = SIZE{window.right - window.left, window.bottom - window.top};
    m_startRects.clear();
    for (HWND child = GetWindow(m_hwnd, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r;
        GetWindowRect(child, &r);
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
    DefWindowProcA(m_hwnd, WM_GETMINMAXINFO, 0, lParam);
    info->ptMinTrackSize = POINT{m_startWindow.cx, m_startWindow.cy};
}

}  // namespace commdlg
