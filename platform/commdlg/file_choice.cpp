// What the name field asks for when the user accepts it, and whether the file it names may be
// returned: the platform's checks and questions, each of which leaves the user in the dialog
// when it fails.
#include <unistd.h>

#include "commdlg/file_dialog.h"
#include "commdlg/file_path.h"

namespace commdlg {

namespace {

bool Writable(const std::string& path) { return access(path.c_str(), W_OK) == 0; }

}  // namespace

void FileDialog::Accept()
{
    // The Open button and Enter open a folder picked in the list, unless a name was typed since.
    if (m_folderPicked) {
        OpenSelected();
        return;
    }
    std::string text = Trimmed(NameText());
    if (!text.empty())
        TakeTyped(text);
}

void FileDialog::TakeTyped(const std::string& text)
{
    std::string path = ResolvePath(m_folder, text);
    std::string name{NameOf(path)};
    if (HasWildcards(name) && !Exists(path)) {
        std::string folder{FolderOf(path)};
        if (folder != m_folder && !Navigate(folder, true)) {
            FocusName();
            return;
        }
        m_typedPattern = name;
        SetPattern(name);
        SetName(name);
        FocusName();
        return;
    }
    if (IsFolder(path, FollowLinks())) {
        if (Navigate(path, true))
            SetName("");
        FocusName();
        return;
    }
    if (text.back() == '/') {
        Ask(text + "\nPath does not exist.\nPlease verify the correct path was given.", MB_OK | MB_ICONEXCLAMATION);
        FocusName();
        return;
    }
    if (!Choose(path, text))
        FocusName();
}

bool FileDialog::Choose(std::string path, const std::string& typed)
{
    const DWORD flags = m_ofn.Flags;
    std::string defExt = m_ofn.lpstrDefExt != nullptr ? m_ofn.lpstrDefExt : "";
    std::string_view name = NameOf(path);
    bool exists = Exists(path);
    // A name ending in '.' asks for no extension at all.
    if (!defExt.empty() && ExtensionStart(name) == std::string_view::npos && name.back() != '.' &&
        (m_save || !exists)) {
        path += '.';
        path += defExt;
        exists = Exists(path);
    }
    if (IsFolder(path, FollowLinks())) {
        if (Navigate(path, true))
            SetName("");
        return true;
    }
    std::string folder{FolderOf(path)};
    bool folderExists = IsFolder(folder, true);
    if (!folderExists && (flags & OFN_PATHMUSTEXIST)) {
        Ask(typed + "\nPath does not exist.\nPlease verify the correct path was given.", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (!exists) {
        if (flags & OFN_CREATEPROMPT) {
            if (Ask(typed + "\nThis file does not exist.\nDo you want to create it?", MB_YESNO | MB_ICONQUESTION) !=
                IDYES)
                return false;
        } else if (!m_save && (flags & OFN_FILEMUSTEXIST)) {
            Ask(typed + "\nFile not found.\nPlease verify the correct file name was given.",
                MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    }
    if (exists && (flags & OFN_NOREADONLYRETURN) && !Writable(path)) {
        Ask(path + "\nThis file is set to read-only.\nTry again with a different file name.",
            MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (m_save && exists && (flags & OFN_OVERWRITEPROMPT)) {
        if (Ask(path + " already exists.\nDo you want to replace it?", MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return false;
    }
    // Whether the file could be made is asked of the folder's permissions, rather than by
    // making and removing a file there as the platform does.
    if (m_save && !exists && folderExists && (flags & OFN_NOTESTFILECREATE) == 0 &&
        access(folder.c_str(), W_OK | X_OK) != 0) {
        Ask(path + "\nThe file cannot be created.\nYou may not write in this folder.", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    Finish(path);
    return true;
}

void FileDialog::Finish(const std::string& path)
{
    m_outcome.kind = FileDialogOutcome::Kind::Chosen;
    m_outcome.path = path;
    m_outcome.readOnly = ShowsReadOnlyBox() && IsDlgButtonChecked(m_hwnd, FILEDLG_READONLY) == BST_CHECKED;
    m_outcome.filterIndex = static_cast<DWORD>(m_filterIndex + 1);
    m_outcome.typedPattern = m_typedPattern;
    EndDialog(m_hwnd, IDOK);
}

void FileDialog::SetName(const std::string& text)
{
    m_settingName = true;
    SetDlgItemTextA(m_hwnd, FILEDLG_NAME, text.c_str());
    m_settingName = false;
}

std::string FileDialog::NameText() const
{
    HWND edit = Item(FILEDLG_NAME);
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(edit)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(edit, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Back to the name with all of it selected, so that the next keystroke replaces it.
void FileDialog::FocusName()
{
    if (m_outcome.kind != FileDialogOutcome::Kind::Chosen)
        SendMessageA(m_hwnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(FILEDLG_NAME)), TRUE);
}

int FileDialog::Ask(const std::string& text, UINT type) const
{
    return MessageBoxA(m_hwnd, text.c_str(), m_title.c_str(), type);
}

}  // namespace commdlg
