// The file dialogs driven from inside their modal loop: a temporary folder tree to browse, a
// request to fill, and the moves a user makes, each for use in a step queued with
// h.WhenIdle before the dialog is run.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commctrl.h"
#include "commdlg.h"
#include "testing/harness.h"

namespace filedlgtest {

// An OPENFILENAMEA with buffers of its own.
struct FileRequest {
    std::vector<char> file;
    std::vector<char> title;
    OPENFILENAMEA ofn;

    std::string File() const { return file.data(); }
    std::string Title() const { return title.data(); }
};

class FileDialogTest : public ::testing::Test {
protected:
    FileDialogTest();
    ~FileDialogTest() override;

    // Paths under the temporary root, which is where requests start unless told otherwise.
    std::string Path(const std::string& relative = "") const;
    void MakeFile(const std::string& relative) const;
    void MakeFolder(const std::string& relative) const;

    // A request holding `proposed` in a buffer of `size` bytes; it starts in the root.
    FileRequest Request(const std::string& proposed = "", DWORD flags = OFN_NOCHANGEDIR,
                        std::size_t size = MAX_PATH) const;

    // Inside a step: the window being answered (the file dialog, or a message box over it).
    HWND Active() const { return GetActiveWindow(); }
    HWND Control(int id) const { return GetDlgItem(Active(), id); }
    bool FileDialogUp() const { return Control(FILEDLG_NAME) != nullptr; }
    std::string Text(HWND hwnd) const;
    // The folder shown, as the dialog tells it.
    std::string LookIn() const;
    std::string Name() const { return Text(Control(FILEDLG_NAME)); }
    // The list's rows, each folder's name ending in '/'; or a combo box's items.
    std::vector<std::string> ListRows(int id = FILEDLG_LIST) const;
    std::vector<std::string> ComboRows(int id) const;
    // Replaces the name field's text, as the user typing over it.
    void TypeName(const std::string& text);
    // A key for the dialog's own loop to take, so the dialog manager sees it (Enter, Escape).
    void PressKey(int vk);
    void ClickControl(int id);
    // A click on a row of the list, or on an item of a combo box's drop-down list once the
    // face's click has opened it.
    void ClickRow(int row, int id = FILEDLG_LIST);
    void DoubleClickRow(int row);
    // The text of the message box being answered, and answering it with a button.
    std::string MessageText() const;
    void Answer(int button);

    wintest::Harness h;

private:
    std::string m_root;
    std::string m_savedCwd;
};

}  // namespace filedlgtest
