/*
 * Gives each test a temporary folder tree and drives the file dialog over it as a user would.
 * Window contents are read back with messages, while typing, keys and clicks go in through the
 * harness. Controls are looked up in whichever window is active at the moment of the call, so
 * those helpers only make sense while a dialog or message box is up.
 */
#include "filedlg_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "user/msgbox.h"

namespace filedlgtest {

namespace fs = std::filesystem;

FileDialogTest::FileDialogTest()
{
    std::string pattern = (fs::temp_directory_path() / "filedlg-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the string must be writable and m_root is taken from
    // it afterwards.
    if (mkdtemp(pattern.data()) == nullptr)
        ADD_FAILURE() << "no temporary folder";
    m_root = pattern;
    m_savedCwd = fs::current_path().string();
}

FileDialogTest::~FileDialogTest()
{
    // The error_code overloads report instead of throwing, since an exception leaving a destructor
    // would end the program. The working folder is put back before the tree is removed.
    std::error_code ignored;
    fs::current_path(m_savedCwd, ignored);
    fs::remove_all(m_root, ignored);
}

std::string FileDialogTest::Path(const std::string& relative) const
{
    return relative.empty() ? m_root : m_root + "/" + relative;
}

void FileDialogTest::MakeFile(const std::string& relative) const
{
    // The stream creates the file but not its parent folders, so MakeFolder has to come first for
    // a nested path.
    std::ofstream out(Path(relative));
    ASSERT_TRUE(out.good()) << relative;
}

void FileDialogTest::MakeFolder(const std::string& relative) const { fs::create_directories(Path(relative)); }

FileRequest FileDialogTest::Request(const std::string& proposed, DWORD flags, std::size_t size) const
{
    FileRequest r;
    // At least one byte is kept so that size 0 still leaves a terminated string, while nMaxFile
    // reports the size asked for. With size 4, "abcdef" is stored as "abc" and its null.
    r.file.assign(std::max<std::size_t>(size, 1), '\0');
    proposed.copy(r.file.data(), std::min(proposed.size(), r.file.size() - 1));
    r.title.assign(MAX_PATH, '\0');
    // These pointers lead into the request's own vectors and the fixture's m_root: a copied
    // request would still point at the first one's buffers, and the fixture must outlive it.
    r.ofn.lpstrFile = r.file.data();
    r.ofn.nMaxFile = static_cast<DWORD>(size);
    r.ofn.lpstrFileTitle = r.title.data();
    r.ofn.nMaxFileTitle = MAX_PATH;
    r.ofn.lpstrInitialDir = m_root.c_str();
    r.ofn.Flags = flags;
    return r;
}

std::string FileDialogTest::Text(HWND hwnd) const
{
    char buffer[4096] = {};
    GetWindowTextA(hwnd, buffer, sizeof buffer);
    return buffer;
}

std::vector<std::string> FileDialogTest::ListRows(int id) const
{
    if (id != FILEDLG_LIST)
        return ComboRows(id);
    HWND list = Control(id);
    std::vector<std::string> rows;
    LRESULT count = SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char text[512] = {};
        LVITEMA item;
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        item.iItem = static_cast<int>(i);
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        rows.push_back(std::string(text) + (item.iImage == FILEDLG_IMAGE_FOLDER ? "/" : ""));
    }
    return rows;
}

std::vector<std::string> FileDialogTest::ComboRows(int id) const
{
    HWND combo = Control(id);
    std::vector<std::string> rows;
    LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // The reported length leaves out the null, so one byte is added to receive it and the
        // resize drops it again: "abc" is read into 4 bytes and kept as 3.
        std::string row(static_cast<std::size_t>(SendMessageA(combo, CB_GETLBTEXTLEN, i, 0)) + 1, '\0');
        row.resize(
            static_cast<std::size_t>(SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(row.data()))));
        rows.push_back(row);
    }
    return rows;
}

std::string FileDialogTest::LookIn() const
{
    char folder[4096] = {};
    SendMessageA(Active(), CDM_GETFOLDERPATH, sizeof folder, reinterpret_cast<LPARAM>(folder));
    return folder;
}

void FileDialogTest::TypeName(const std::string& text)
{
    HWND edit = Control(FILEDLG_NAME);
    SetFocus(edit);
    // Selecting everything makes the first typed character replace the old text.
    SendMessageA(edit, EM_SETSEL, 0, -1);
    h.Type(text);
}

void FileDialogTest::PressKey(int vk)
{
    backend::Event e;
    e.virtualKey = vk;
    e.type = backend::EventType::KeyDown;
    // Modifiers are cleared so that the key arrives plain.
    h.Backend().SetModifierState(0);
    h.Backend().Push(e);
    e.type = backend::EventType::KeyUp;
    h.Backend().Push(e);
}

void FileDialogTest::ClickControl(int id) { h.Click(Control(id), 3, 3); }

void FileDialogTest::ClickRow(int row, int id)
{
    HWND control = Control(id);
    RECT r{};
    if (id == FILEDLG_LIST) {
        // LVM_GETITEMRECT reads left on entry as the part wanted, then overwrites it with the
        // label's rectangle.
        r.left = LVIR_LABEL;
        ASSERT_TRUE(SendMessageA(control, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r)));
        h.Click(control, r.left + 4, (r.top + r.bottom) / 2);
        return;
    }
    COMBOBOXINFO info;
    SendMessageA(control, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info));
    // The drop-down must be open before its item is measured and clicked.
    h.Click(control, info.rcButton.left + 2, info.rcButton.top + 2);
    ASSERT_TRUE(SendMessageA(control, CB_GETDROPPEDSTATE, 0, 0));
    ASSERT_NE(SendMessageA(info.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r)),
              LB_ERR);
    h.Click(info.hwndList, r.left + 2, (r.top + r.bottom) / 2);
}

void FileDialogTest::DoubleClickRow(int row)
{
    ClickRow(row);
    ClickRow(row);
}

// The message box must be the active window, as its text control is looked up there.
std::string FileDialogTest::MessageText() const { return Text(GetDlgItem(Active(), user::kMessageBoxTextId)); }

void FileDialogTest::Answer(int button) { h.Click(GetDlgItem(Active(), button), 3, 3); }

}  // namespace filedlgtest
