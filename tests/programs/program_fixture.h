// One of the programs run in-process as a fresh process of it runs: a new window system on the
// headless backend, a renewed application object, and a settings folder and a folder of files
// of the test's own.
//
// The program's own loops wait for input: its message loop, a dialog's, a message box's or a
// menu's. Each step queued with H().WhenIdle runs, in order, when the program next waits; it
// looks at the windows and pushes input for the waiting loop to take, as the user's input
// arrives, so accelerators and the dialog manager see it as they would. Every step is queued
// before Run, and the last one closes the program.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "testing/harness.h"
#include "testing/test_folders.h"
#include "windows.h"

namespace programtest {

// The state of one menu item as the user sees it; a separator has no text and no id.
struct MenuItemState {
    std::string text;
    UINT id = 0;
    bool grayed = false;
    bool operator==(const MenuItemState&) const = default;
};
std::ostream& operator<<(std::ostream& out, const MenuItemState& item);

struct ExpectedPopup {
    std::string text;
    std::vector<MenuItemState> items;
};

// What the tests that hold for every program expect of this one; each test binary defines it.
struct ProgramFacts {
    std::string name;  // the application name, string 57344
    // The menu bar as the user finds it at start-up with an empty recent-file list.
    std::vector<ExpectedPopup> menu;
    bool hasAccelerators = false;
    // What must hold of the view whatever the user has done: one line for each thing that
    // does not, empty when all is well. Called while the program waits for input.
    std::vector<std::string> (*viewFaults)() = nullptr;
};

extern const ProgramFacts kProgram;

// What the user met in one run of the program.
struct RunOutcome {
    std::vector<std::string> boxes;  // the text of each message box, in the order shown
    std::string caption;             // the main window's, when it came up
    int status = 0;
};

// Puts the program's one application object back in the state of a process just started.
void RenewApplication();

class ProgramTest : public ::testing::Test {
protected:
    ProgramTest();
    ~ProgramTest() override;

    wintest::Harness& H() { return *m_harness; }
    // A new window system and application object, as the next process of the program has;
    // the settings and files stay.
    void NewInstance();
    // Runs the program with these arguments to its end, through the framework's main routine,
    // and answers its exit status.
    int Run(const std::vector<std::string>& args = {});
    // Runs the program with these arguments and answers whatever comes up: each box with
    // Enter, the main window, once it is the one waiting, with its close box.
    RunOutcome RunAnswering(const std::vector<std::string>& args = {});

    // ---- files and settings ----
    // A path in the test's folder of files, which is also the current directory.
    std::string Path(const std::string& name) const { return m_folders.Path(name); }
    std::string MakeFile(const std::string& name, const std::string& contents = "") const
    {
        return m_folders.MakeFile(name, contents);
    }
    static std::string ReadFile(const std::string& path) { return wintest::TestFolders::ReadFile(path); }
    static bool Exists(const std::string& path) { return wintest::TestFolders::Exists(path); }
    // The recent-file list as the settings store holds it, File1 first.
    std::vector<std::string> StoredRecentFiles() const;
    void StoreRecentFiles(const std::vector<std::string>& paths) const;

    // ---- looking, inside steps ----
    static HWND MainWindow();
    static HWND View();
    // The window being answered: a dialog, a message box, or the main window.
    static HWND Active() { return GetActiveWindow(); }
    static std::string Text(HWND hwnd);
    static std::string Caption() { return Text(MainWindow()); }
    // The text of the message box being answered.
    static std::string MessageText();
    static std::vector<HWND> VisibleTopWindows();
    static HMENU Popup(int index) { return GetSubMenu(GetMenu(MainWindow()), index); }
    static std::vector<MenuItemState> Items(HMENU popup);
    // Whether `popup` is open on the screen.
    static bool IsOpen(HMENU popup);
    // Screen points of the main menu bar's items and of an open pop-up's items.
    static POINT BarItem(int index);
    static POINT PopupItem(HMENU popup, int index);

    // ---- input, inside steps: pushed for the waiting loop ----
    void PushKey(int vk, unsigned mods = 0) { H().PushKey(vk, mods); }
    void PushText(const std::string& utf8) { H().PushText(utf8); }
    void PushMouse(backend::EventType type, POINT screen, unsigned mods = 0,
                   wintest::MouseButton button = wintest::MouseButton::Left);
    void PushClick(POINT screen, unsigned mods = 0, wintest::MouseButton button = wintest::MouseButton::Left);
    void PushClick(HWND hwnd, int x, int y, unsigned mods = 0,
                   wintest::MouseButton button = wintest::MouseButton::Left);
    // The wheel turned by `notches` (away from the user when positive) over `hwnd`.
    void PushWheel(HWND hwnd, int notches);
    // Replaces the text of a dialog's edit control, as the user typing over it.
    void TypeInto(HWND edit, const std::string& text);
    void PushCloseBox(HWND hwnd);
    // A press in the view, which ends an open menu and goes no further.
    void PushPressOutsideMenus();

    // ---- queued steps ----
    static constexpr int kLastItem = -1;
    static constexpr int kNoItem = -2;
    // Two steps: a press on the bar's menu `bar`, then, once it is open, `whileOpen` and a
    // release on its item `item` (kLastItem: the last one; kNoItem: none, `whileOpen` ends the
    // menu).
    void ChooseMenuItem(int bar, int item, std::function<void()> whileOpen = {});
    // File, Exit: the last item of the first menu.
    void ExitFromMenu();
    // Steps that open each menu of the bar in turn with the mouse and take what it shows.
    void ReadMenus(std::vector<std::vector<MenuItemState>>& menus);

private:
    void Answer(RunOutcome& outcome, int stepsLeft);

    wintest::TestFolders m_folders{"pg"};
    std::unique_ptr<wintest::Harness> m_harness;
    std::vector<std::string> m_arguments;
    std::vector<char*> m_argv;
};

}  // namespace programtest
