// The open and save dialogs as one modal dialog: browsing folders (file_dialog.cpp), the list
// of a folder's entries and making folders in it (file_list.cpp), and deciding what the typed
// name means and whether it may be returned (file_choice.cpp).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "commctrl.h"
#include "commdlg.h"
#include "commdlg/file_filter.h"
#include "commdlg/folder_listing.h"

namespace commdlg {

struct FileDialogOutcome {
    enum class Kind { Cancelled, Chosen, Failed };
    Kind kind{Kind::Cancelled};
    std::string path;            // Chosen: absolute and normalised
    bool readOnly{false};        // the "Open as read-only" box, when shown
    DWORD filterIndex{1};        // 1-based, into the program's filter list
    std::string typedPattern;    // the last pattern the user typed as a filter, if any
};

class FileDialog {
public:
    FileDialog(const OPENFILENAMEA& ofn, bool save);
    FileDialog(const FileDialog&) = delete;
    FileDialog& operator=(const FileDialog&) = delete;
    ~FileDialog();

    FileDialogOutcome Run();

private:
    // Posted to the dialog once the list's label edit is over, to name the new folder.
    static constexpr UINT kNameNewFolder = WM_APP + 1;

    static INT_PTR CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    INT_PTR Handle(UINT msg, WPARAM wParam, LPARAM lParam);

    // file_dialog.cpp: the window and browsing
    void Init();
    void Command(int id, int code);
    bool Navigate(const std::string& folder, bool reportErrors);
    void GoUp();
    void FillFolders();
    void FolderChosen();
    void FillTypes();
    void SetPattern(std::string_view patterns);
    void TypeChanged();
    void RememberLayout();
    void LayOut(int width, int height);
    void MinimumSize(LPARAM lParam) const;
    // CDM_GETSPEC, CDM_GETFILEPATH, CDM_GETFOLDERPATH.
    LRESULT Tell(UINT what, WPARAM size, char* buffer) const;
    HWND Item(int id) const { return GetDlgItem(m_hwnd, id); }

    // file_list.cpp: the folder's entries in the list view, the two views, new folders
    void SetUpList();
    void FillList();
    void SetView(bool details);
    void FillDetails();
    LRESULT OnListNotify(const NMHDR& nm);
    void SelectionChanged(int row);
    void OpenSelected();
    const FolderEntry* SelectedEntry() const;
    int RowNamed(const std::string& name) const;
    void ShowRow(int row);
    void NewFolder();
    void NameNewFolder();

    // file_choice.cpp: what the typed text asks for, the checks and prompts, the result
    void Accept();
    void TakeTyped(const std::string& text);
    bool Choose(std::string path, const std::string& typed);
    void Finish(const std::string& path);
    void SetName(const std::string& text);
    std::string NameText() const;
    void FocusName();
    int Ask(const std::string& text, UINT type) const;
    bool FollowLinks() const { return (m_ofn.Flags & OFN_NODEREFERENCELINKS) == 0; }
    bool ShowsReadOnlyBox() const { return (m_ofn.Flags & OFN_HIDEREADONLY) == 0; }

    const OPENFILENAMEA& m_ofn;
    bool m_save{false};
    std::string m_title{};
    HWND m_hwnd{nullptr};

    std::vector<FilterEntry> m_filters{};
    int m_filterIndex{0};  // into m_filters
    FilePattern m_pattern{};
    std::string m_typedPattern{};

    std::string m_startFolder{};
    std::string m_startName{};
    std::string m_folder{};
    FolderListing m_listing{};
    std::vector<std::size_t> m_shown{};  // list view row -> m_listing entry
    std::vector<std::string> m_chain{};   // the folders in "Look in:", the root first
    HIMAGELIST m_icons{nullptr};          // the folder and the document, 16 by 16
    bool m_details{false};                // the list shows size, type and date
    std::string m_naming{};               // the new folder whose name is being typed
    std::string m_typedName{};            // what was typed for it, until it is taken

    bool m_folderPicked{false};  // a folder is selected in the list and the name was not typed since
    bool m_settingName{false};   // the name edit's change comes from the dialog, not the user

    SIZE m_startClient{};
    SIZE m_startWindow{};
    std::vector<std::pair<HWND, RECT>> m_startRects{};

    FileDialogOutcome m_outcome{};
};

}  // namespace commdlg
