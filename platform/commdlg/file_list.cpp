// The folder's entries in the dialog's list view: small icons in columns (the list view) or
// one row each with its size, type and date (the details view), what the user does with them,
// and a new folder made and named in place.
#include <fcntl.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

#include "commdlg/file_details.h"
#include "commdlg/file_dialog.h"
#include "commdlg/file_path.h"

namespace commdlg {

namespace {

constexpr int kIcon = 16;

// The two images as the platform draws them: a yellow folder and a white page with its corner
// turned down. '.' is clear.
constexpr std::array<const char*, kIcon> kFolderArt = {
    "................", "................", "..kkkkk.........", ".kYYYYYk........",
    "kYYYYYYYkkkkkkk.", "kYyyyyyyyyyyyyk.", "kYyyyyyyyyyyyyk.", "kYyyyyyyyyyyyyk.",
    "kYyyyyyyyyyyyyk.", "kYyyyyyyyyyyyyk.", "kYyyyyyyyyyyyyk.", "kYyyyyyyyyyyyyk.",
    "kYyyyyyyyyyyyyk.", "kkkkkkkkkkkkkkk.", "................", "................",
};
constexpr std::array<const char*, kIcon> kFileArt = {
    "................", "..bbbbbbbb......", "..bwwwwwwbb.....", "..bwwwwwwbgb....",
    "..bwwwwwwbbbb...", "..bwwwwwwwwwb...", "..bwwwwwwwwwb...", "..bwwwwwwwwwb...",
    "..bwwwwwwwwwb...", "..bwwwwwwwwwb...", "..bwwwwwwwwwb...", "..bwwwwwwwwwb...",
    "..bwwwwwwwwwb...", "..bwwwwwwwwwb...", "..bbbbbbbbbbb...", "................",
};

std::uint32_t ArtColour(char c)
{
    switch (c) {
    case 'k': return 0x907020;  // the folder's edge
    case 'Y': return 0xFFF0A0;  // its lit side
    case 'y': return 0xF0D050;
    case 'w': return 0xFFFFFF;
    case 'g': return 0xC0C0C0;
    default: return 0x000000;
    }
}

// The folder and the document, images FILEDLG_IMAGE_FOLDER and FILEDLG_IMAGE_FILE.
HIMAGELIST MakeIcons()
{
    constexpr int kWidth = 2 * kIcon;
    std::array<std::uint32_t, kWidth * kIcon> pixels{};
    std::array<unsigned char, kWidth / 8 * kIcon> mask{};  // a bit set where the image is clear
    const std::array<const char*, kIcon>* art[] = {&kFolderArt, &kFileArt};
    for (int image = 0; image < 2; ++image) {
        for (int y = 0; y < kIcon; ++y) {
            for (int x = 0; x < kIcon; ++x) {
                char c = (*art[image])[static_cast<std::size_t>(y)][x];
                int at = y * kWidth + image * kIcon + x;
                pixels[static_cast<std::size_t>(at)] = ArtColour(c);
                if (c == '.')
                    mask[static_cast<std::size_t>(at / 8)] |= static_cast<unsigned char>(0x80 >> (at % 8));
            }
        }
    }
    HIMAGELIST list = ImageList_Create(kIcon, kIcon, ILC_COLOR32 | ILC_MASK, 2, 0);
    HBITMAP image = CreateBitmap(kWidth, kIcon, 1, 32, pixels.data());
    HBITMAP clear = CreateBitmap(kWidth, kIcon, 1, 1, mask.data());
    ImageList_Add(list, image, clear);
    DeleteObject(image);
    DeleteObject(clear);
    return list;
}

struct ColumnRow {
    const char* title;
    int width;  // pixels
    int format;
};

constexpr ColumnRow kColumns[] = {
    {"Name", 190, LVCFMT_LEFT},
    {"Size", 70, LVCFMT_RIGHT},
    {"Type", 100, LVCFMT_LEFT},
    {"Modified", 115, LVCFMT_LEFT},
};

}  // namespace

void FileDialog::SetUpList()
{
    HWND list = Item(FILEDLG_LIST);
    m_icons = MakeIcons();
    SendMessageA(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(m_icons));
    for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i) {
        LVCOLUMNA column;
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
        column.fmt = kColumns[i].format;
        column.cx = kColumns[i].width;
        column.pszText = const_cast<LPSTR>(kColumns[i].title);
        column.iSubItem = i;
        SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
    }
    CheckRadioButton(m_hwnd, FILEDLG_VIEWLIST, FILEDLG_VIEWDETAILS, FILEDLG_VIEWLIST);
}

// The list is filled once per change, with its drawing held off, in the order already sorted
// here: a folder of tens of thousands of entries fills at once. Only the details view reads
// more of each entry than its directory tells.
void FileDialog::FillList()
{
    m_shown = VisibleEntries(m_listing, m_pattern, (m_ofn.Flags & OFN_FORCESHOWHIDDEN) != 0);
    HWND list = Item(FILEDLG_LIST);
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    SendMessageA(list, LVM_SETITEMCOUNT, m_shown.size(), LVSICF_NOINVALIDATEALL);
    LVITEMA item;
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    for (std::size_t row = 0; row < m_shown.size(); ++row) {
        const FolderEntry& e = m_listing.entries[m_shown[row]];
        item.iItem = static_cast<int>(row);
        item.pszText = const_cast<LPSTR>(e.name.c_str());
        item.iImage = e.isFolder ? FILEDLG_IMAGE_FOLDER : FILEDLG_IMAGE_FILE;
        item.lParam = static_cast<LPARAM>(row);
        SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
    if (m_details)
        FillDetails();
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    m_folderPicked = false;
}

void FileDialog::FillDetails()
{
    HWND list = Item(FILEDLG_LIST);
    FolderDetails folder(m_folder);
    LVITEMA item;
    for (std::size_t row = 0; row < m_shown.size(); ++row) {
        const FolderEntry& e = m_listing.entries[m_shown[row]];
        EntryDetails details = folder.Of(e.name, e.isFolder, FollowLinks());
        const std::string* cells[] = {&details.size, &details.type, &details.modified};
        for (int k = 1; k <= 3; ++k) {
            item.iSubItem = k;
            item.pszText = const_cast<LPSTR>(cells[k - 1]->c_str());
            SendMessageA(list, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
        }
    }
}

void FileDialog::SetView(bool details)
{
    CheckRadioButton(m_hwnd, FILEDLG_VIEWLIST, FILEDLG_VIEWDETAILS, details ? FILEDLG_VIEWDETAILS : FILEDLG_VIEWLIST);
    if (details == m_details)
        return;
    m_details = details;
    HWND list = Item(FILEDLG_LIST);
    auto style = static_cast<DWORD>(GetWindowLongPtrA(list, GWL_STYLE));
    SetWindowLongPtrA(list, GWL_STYLE, static_cast<LONG_PTR>((style & ~LVS_TYPEMASK) | (details ? LVS_REPORT : LVS_LIST)));
    if (!details)
        return;
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    FillDetails();
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

LRESULT FileDialog::OnListNotify(const NMHDR& nm)
{
    switch (nm.code) {
    case LVN_ITEMCHANGED: {
        const auto& change = reinterpret_cast<const NMLISTVIEW&>(nm);
        if ((change.uChanged & LVIF_STATE) && (change.uNewState & LVIS_SELECTED) &&
            !(change.uOldState & LVIS_SELECTED))
            SelectionChanged(change.iItem);
        return 0;
    }
    case NM_DBLCLK:
        if (reinterpret_cast<const NMLISTVIEW&>(nm).iItem >= 0)
            OpenSelected();
        return 0;
    case LVN_KEYDOWN:
        // Backspace in the list goes up a level, as in the platform's own browser.
        if (reinterpret_cast<const NMLVKEYDOWN&>(nm).wVKey == VK_BACK)
            GoUp();
        return 0;
    case LVN_DELETEALLITEMS:
        return TRUE;  // no word of each row
    case LVN_BEGINLABELEDITA: {
        // Only the folder just made is named here; the list renames nothing else.
        int row = reinterpret_cast<const NMLVDISPINFOA&>(nm).item.iItem;
        bool naming = !m_naming.empty() && row >= 0 && static_cast<std::size_t>(row) < m_shown.size() &&
                      m_listing.entries[m_shown[static_cast<std::size_t>(row)]].name == m_naming;
        return naming ? FALSE : TRUE;
    }
    case LVN_ENDLABELEDITA: {
        const char* typed = reinterpret_cast<const NMLVDISPINFOA&>(nm).item.pszText;
        if (m_naming.empty())
            return FALSE;
        if (typed == nullptr) {
            m_naming.clear();
            return FALSE;
        }
        // The folder is renamed once the list has finished with its edit field.
        m_typedName = typed;
        PostMessageA(m_hwnd, kNameNewFolder, 0, 0);
        return FALSE;
    }
    default:
        return 0;
    }
}

const FolderEntry* FileDialog::SelectedEntry() const
{
    LRESULT row = SendMessageA(Item(FILEDLG_LIST), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
    if (row < 0 || static_cast<std::size_t>(row) >= m_shown.size())
        return nullptr;
    return &m_listing.entries[m_shown[static_cast<std::size_t>(row)]];
}

void FileDialog::SelectionChanged(int row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_shown.size())
        return;
    const FolderEntry& e = m_listing.entries[m_shown[static_cast<std::size_t>(row)]];
    m_folderPicked = e.isFolder;
    if (!e.isFolder)
        SetName(e.name);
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

int FileDialog::RowNamed(const std::string& name) const
{
    for (std::size_t row = 0; row < m_shown.size(); ++row)
        if (m_listing.entries[m_shown[row]].name == name)
            return static_cast<int>(row);
    return -1;
}

void FileDialog::ShowRow(int row)
{
    HWND list = Item(FILEDLG_LIST);
    LVITEMA state;
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
    SendMessageA(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}

// "New Folder", or "New Folder (2)" and so on when that is taken, then its name typed in place.
void FileDialog::NewFolder()
{
    constexpr int kTries = 1000;
    std::string name;
    int error = EEXIST;
    for (int n = 1; n <= kTries && error == EEXIST; ++n) {
        name = n == 1 ? std::string("New Folder") : "New Folder (" + std::to_string(n) + ")";
        error = mkdir(ResolvePath(m_folder, name).c_str(), 0777) == 0 ? 0 : errno;
    }
    if (error != 0) {
        Ask("A new folder cannot be made in " + m_folder + ".\n\n" + std::strerror(error) + ".", MB_OK | MB_ICONHAND);
        return;
    }
    if (!Navigate(m_folder, true))
        return;
    int row = RowNamed(name);
    if (row < 0)
        return;
    HWND list = Item(FILEDLG_LIST);
    SendMessageA(m_hwnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(list), TRUE);
    ShowRow(row);
    m_naming = name;
    if (SendMessageA(list, LVM_EDITLABELA, static_cast<WPARAM>(row), 0) == 0)
        m_naming.clear();
}

// The name typed is the user's: a folder of this one, never a path. An existing entry is
// never replaced.
void FileDialog::NameNewFolder()
{
    std::string from = std::exchange(m_naming, {});
    std::string to = Trimmed(std::exchange(m_typedName, {}));
    if (from.empty() || to.empty() || to == from)
        return;
    std::string chosen = from;
    if (to.find('/') != std::string::npos || to == "." || to == "..") {
        Ask("A folder name cannot contain \"/\" and cannot be \".\" or \"..\".", MB_OK | MB_ICONEXCLAMATION);
    } else if (renameat2(AT_FDCWD, ResolvePath(m_folder, from).c_str(), AT_FDCWD, ResolvePath(m_folder, to).c_str(),
                         RENAME_NOREPLACE) != 0) {
        int error = errno;
        Ask(error == EEXIST ? "Cannot rename " + from + ": an entry named " + to + " is already there."
                            : "Cannot rename " + from + ".\n\n" + std::strerror(error) + ".",
            MB_OK | MB_ICONEXCLAMATION);
    } else {
        chosen = to;
    }
    if (!Navigate(m_folder, true))
        return;
    if (int row = RowNamed(chosen); row >= 0)
        ShowRow(row);
}

}  // namespace commdlg
