// Velnor's File menu and file dialogs, as its tests use them.
#pragma once

#include <string>

#include "afxwin.h"
#include "commdlg.h"
#include "program_fixture.h"

namespace programtest {

class VelnorTest : public ProgramTest {
protected:
    // Positions in the File menu; the recent files start where the placeholder is.
    static constexpr int kFileMenu = 0;
    static constexpr int kNew = 0;
    static constexpr int kOpen = 1;
    static constexpr int kSave = 2;
    static constexpr int kSaveAs = 3;
    static constexpr int kFirstRecent = 5;
    static constexpr int kEditMenu = 1;

    static std::string Titled(const std::string& title) { return title + " - Velnor"; }
    static bool FileDialogUp() { return GetDlgItem(Active(), FILEDLG_NAME) != nullptr; }
    static std::string NameField() { return Text(GetDlgItem(Active(), FILEDLG_NAME)); }
    // The folder the file dialog shows, as it tells it.
    static std::string FolderShown()
    {
        char folder[4096] = {};
        SendMessageA(Active(), CDM_GETFOLDERPATH, sizeof folder, reinterpret_cast<LPARAM>(folder));
        return folder;
    }
    // Types `name` over the file dialog's name field and presses Enter.
    void Accept(const std::string& name)
    {
        TypeInto(GetDlgItem(Active(), FILEDLG_NAME), name);
        PushKey(VK_RETURN);
    }
    // Steps: File, Save As, `name` accepted, and the box that refuses it answered, its text kept
    // in `shown`. A box of the program's own ends the dialog; when the dialog refused the name
    // itself, it stays up and Escape ends it. Either way, the document keeps `caption`.
    void SaveAsRefused(const std::string& name, std::string& shown, bool dialogStays, const std::string& caption)
    {
        ChooseMenuItem(kFileMenu, kSaveAs);
        H().WhenIdle([this, name] { Accept(name); });
        H().WhenIdle([this, &shown, dialogStays] {
            ASSERT_FALSE(FileDialogUp()) << "the save went through";
            if (!dialogStays) {
                EXPECT_EQ(Text(Active()), "Velnor");
            }
            shown = MessageText();
            PushKey(VK_RETURN);
        });
        if (dialogStays) {
            H().WhenIdle([this] {
                ASSERT_TRUE(FileDialogUp());
                PushKey(VK_ESCAPE);
            });
        }
        H().WhenIdle([caption] {
            EXPECT_EQ(Active(), MainWindow());
            EXPECT_EQ(Caption(), caption);
        });
    }
    // Whether a recent-file item shows entry `number` for the file `name`: "&1 ", then the path,
    // shortened from the front as the menu needs, ending in the name.
    static bool ShowsRecent(const MenuItemState& item, int number, const std::string& name)
    {
        std::string prefix = "&" + std::to_string(number) + " ";
        return item.id == static_cast<UINT>(ID_FILE_MRU_FILE1 + number - 1) && !item.grayed &&
               item.text.starts_with(prefix) && item.text.ends_with(name);
    }
};

}  // namespace programtest
