// The application: AfxWinMain's start-up and exit status, the message loop's pre-translation
// and idle work, message boxes captioned with the application's name, and the settings store.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "afx_test.h"
#include "registry/store.h"
#include "winreg.h"

namespace {

using afxtest::AfxTest;
using afxtest::TopWindow;

// A main window that deletes itself with its window, as frames do.
class CMainWindow : public TopWindow {
public:
    // The test's list of keys, not owned; null records nothing. The list must outlive the window,
    // which writes to it for as long as messages arrive.
    std::vector<UINT>* m_translated{nullptr};

protected:
    // Returning TRUE ends the message here: it is neither translated nor dispatched. Only
    // Backspace gets that, and only while a list is set. Characters and other messages are not
    // recorded and go on their way.
    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (m_translated != nullptr && msg->message == WM_KEYDOWN) {
            m_translated->push_back(static_cast<UINT>(msg->wParam));
            return msg->wParam == VK_BACK;  // eaten, as an accelerator would be
        }
        return FALSE;
    }
    // The object must therefore come from new, and a pointer to it is dead once the window is
    // destroyed. That is why the tests keep the HWND, which IsWindow can still be asked about.
    void PostNcDestroy() override { delete this; }
};

// An application whose InitInstance is the test's.
class CTestApp : public CWinApp {
public:
    // Without a name the framework looks it up in string 57344, as it does for the three programs.
    explicit CTestApp(LPCSTR name = nullptr) : CWinApp(name) {}
    // Runs inside AfxWinMain, before the message loop. Left empty, InitInstance answers FALSE and
    // no loop runs.
    std::function<BOOL(CTestApp&)> m_init;
    BOOL InitInstance() override { return m_init ? m_init(*this) : FALSE; }

    // Makes the main window; answers it.
    CMainWindow* MakeMainWindow()
    {
        auto* main = new CMainWindow;
        // EXPECT and not ASSERT: a failing ASSERT returns without a value, which a function that
        // answers a pointer cannot do.
        EXPECT_TRUE(main->CreateTop(300, 200, "Main"));
        // The framework knows the main window through this pointer. Closing that window ends the
        // loop, and a failed start destroys it.
        m_pMainWnd = main;
        return main;
    }
};

// Runs the application as main would and answers its exit status. The strings and the pointer
// array live only until the return, so tests look at m_argv from within m_init.
int RunApp(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    // By reference, because the pointers must lead into the strings of `arguments`; a copy would
    // be gone after each turn.
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    // argv ends with a null pointer that argc does not count: {"prog"} gives argc 1 and two
    // entries.
    argv.push_back(nullptr);
    return AfxWinMain(static_cast<int>(arguments.size()), argv.data());
}

TEST_F(AfxTest, TheExitStatusIsTheQuitCodeOrZero)
{
    struct Case {
        const char* name;
        // What ends the program, called from within the running loop.
        std::function<void(CTestApp&)> end;
        int status;
    };
    const Case cases[] = {
        {"quit code", [](CTestApp&) { PostQuitMessage(7); }, 7},
        {"main window closed", [](CTestApp& app) { app.m_pMainWnd->PostMessage(WM_CLOSE); }, 0},
        {"File Exit", [](CTestApp& app) { app.OnCmdMsg(ID_APP_EXIT, CN_COMMAND, nullptr, nullptr); }, 0},
    };
    for (const Case& c : cases) {
        CTestApp app;
        HWND main = nullptr;
        // Set before RunApp, which does not come back until the loop has ended; the same holds for
        // the idle callback below.
        app.m_init = [&](CTestApp& self) {
            main = self.MakeMainWindow()->m_hWnd;
            return TRUE;
        };
        h.WhenIdle([&] { c.end(app); });
        EXPECT_EQ(RunApp({"prog"}), c.status) << c.name;
        EXPECT_FALSE(h.Hung()) << c.name;
        // Closing the main window and File Exit destroy it on the way to status 0. PostQuitMessage
        // only ends the loop, so after status 7 the window still stands and the test has to
        // destroy it, which also frees its object.
        if (c.status == 0)
            EXPECT_FALSE(IsWindow(main)) << c.name;
        else
            DestroyWindow(main);
        // Empties the queue between cases. A WM_QUIT left over from this one would end the next
        // case's loop before its own ending ran.
        MSG leftover;
        while (PeekMessageA(&leftover, nullptr, 0, 0, PM_REMOVE)) {}
    }
}

TEST_F(AfxTest, AFailedInitInstanceDestroysTheMainWindowAndRunsNoLoop)
{
    CTestApp app;
    HWND main = nullptr;
    app.m_init = [&](CTestApp& self) {
        // The window is made before the failure is reported, so there is something for the
        // framework to clean up.
        main = self.MakeMainWindow()->m_hWnd;
        return FALSE;
    };
    EXPECT_EQ(RunApp({"prog"}), 0);
    EXPECT_FALSE(IsWindow(main));
    // The window's object has deleted itself, so the application must not keep the pointer.
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_FALSE(h.Hung());
}

TEST_F(AfxTest, StartUpSetsTheNameAndTheCommandLine)
{
    CTestApp unnamed;
    // The checks run inside InitInstance, where start-up has filled in the fields. Answering FALSE
    // afterwards ends the run, so no window or loop is needed.
    unnamed.m_init = [](CTestApp& self) {
        EXPECT_STREQ(self.m_pszAppName, afxtest::kAppName) << "string 57344";
        EXPECT_STREQ(AfxGetAppName(), afxtest::kAppName);
        EXPECT_STREQ(self.m_pszExeName, "prog");
        EXPECT_STREQ(self.m_lpCmdLine, "first \"second one\"");
        EXPECT_EQ(self.m_argc, 3);
        EXPECT_STREQ(self.m_argv[2], "second one");
        EXPECT_EQ(self.m_hInstance, AfxGetInstanceHandle());
        EXPECT_EQ(AfxGetApp(), &self);
        return FALSE;
    };
    // The executable name loses its folder and its extension: "/usr/bin/prog.bin" becomes "prog".
    // The command line leaves the program out and puts quotes around the argument with a blank,
    // while m_argc still counts the program, so it is 3.
    RunApp({"/usr/bin/prog.bin", "first", "second one"});

    CTestApp named("Given Name");
    named.m_init = [](CTestApp& self) {
        EXPECT_STREQ(self.m_pszAppName, "Given Name");
        return FALSE;
    };
    RunApp({"prog"});

    AfxEnableControlContainer();
    EXPECT_TRUE(AfxControlContainerEnabled());
    EXPECT_TRUE(named.Enable3dControlsStatic());
}

TEST_F(AfxTest, TheLoopLetsTheWindowsOnTheWayUpTranslateFirstAndFreesTemporariesWhenIdle)
{
    CTestApp app;
    std::vector<UINT> translated;
    HWND edit = nullptr;
    app.m_init = [&](CTestApp& self) {
        CMainWindow* main = self.MakeMainWindow();
        main->m_translated = &translated;
        edit = CreateWindowExA(0, "Edit", "abc", WS_CHILD | WS_VISIBLE, 10, 10, 100, 24, main->m_hWnd, nullptr, nullptr,
                               nullptr);
        // Keys go to the window with the focus, here the edit field. The main window sees them
        // only because pre-translation walks up from the target through its parents.
        SetFocus(edit);
        // Puts the caret behind the "c", so that the result shows which keys arrived.
        SendMessageA(edit, EM_SETSEL, 3, 3);
        CWnd::FromHandle(edit);  // a temporary the idle time frees
        return TRUE;
    };
    // Two callbacks, because the keys must have been worked off before the field is read: the
    // first pushes the input, the second reads at a later idle moment and ends the loop.
    h.WhenIdle([&] {
        PushKey(VK_BACK);
        PushKey(VK_LEFT);
        PushText("X");
    });
    std::string typed;
    h.WhenIdle([&] {
        typed = TextOf(edit);
        PostQuitMessage(0);
    });
    EXPECT_EQ(RunApp({"prog"}), 0);
    // The "X" adds no entry, since the window notes only WM_KEYDOWN and the text arrives as a
    // character.
    EXPECT_EQ(translated, (std::vector<UINT>{VK_BACK, VK_LEFT})) << "each key went by the main window first";
    // From "abc" with the caret at 3, Left moves it to 2 and "X" goes in there: "abXc". Had
    // Backspace come through, the field would hold "aXb".
    EXPECT_EQ(typed, "abXc") << "the eaten key never reached the edit field";
    // The loop was ended by a quit message, not by closing the window, so the window may still
    // stand. It goes now, while the list it points to is alive.
    if (app.m_pMainWnd != nullptr)
        app.m_pMainWnd->DestroyWindow();
}

TEST_F(AfxTest, MessageBoxesAreCaptionedWithTheApplicationsName)
{
    CTestApp app("Box Test");
    char program[] = "prog";
    char* argv[] = {program, nullptr};
    // Gives the application its instance and arguments the way AfxWinMain does, but without
    // running it; a message box needs no more than that.
    app.SetCurrentHandles(AfxGetInstanceHandle(), 1, argv);
    struct Seen {
        std::string caption;
        std::string text;
        bool icon;
    } seen;
    // Called while a box is up, when the box is the active window. It reads the caption, the text
    // control and whether there is an icon control, then pushes Enter to press the default button.
    // Without that key AfxMessageBox would not return.
    auto read = [&] {
        HWND box = GetActiveWindow();
        seen = {TextOf(box), TextOf(GetDlgItem(box, 0xFFFF)), GetDlgItem(box, 0x14) != nullptr};
        PushKey(VK_RETURN);
    };
    h.WhenIdle(read);
    EXPECT_EQ(AfxMessageBox("Something to say."), IDOK);
    EXPECT_EQ(seen.caption, "Box Test");
    EXPECT_EQ(seen.text, "Something to say.");
    EXPECT_TRUE(seen.icon) << "a box that names no icon gets one";

    // A callback serves one box, so it is set again before the next.
    h.WhenIdle(read);
    // Given a number, AfxMessageBox takes the text from the string resource. Enter presses the
    // first button, which is Yes here.
    EXPECT_EQ(AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC, MB_YESNO | MB_ICONQUESTION), IDYES);
    EXPECT_EQ(seen.text, "Failed to create empty document.");
    EXPECT_EQ(seen.caption, "Box Test");

    TopWindow wnd;
    ASSERT_TRUE(wnd.CreateTop());
    h.WhenIdle(read);
    // No caption is given, so this way of showing a box also has to fall back on the application's
    // name.
    wnd.MessageBox("From a window.");
    EXPECT_EQ(seen.caption, "Box Test");
    EXPECT_FALSE(h.Hung());
}

// Each test gets a settings file of its own under a temporary XDG_CONFIG_HOME.
class Settings : public AfxTest {
protected:
    Settings()
    {
        std::string pattern = ::testing::TempDir() + "afx-settings-XXXXXX";
        // mkdtemp writes the folder's final name over the X's in place, so it needs the writable
        // buffer, and `pattern` is the real path only afterwards.
        EXPECT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        if (const char* old = getenv("XDG_CONFIG_HOME")) {
            // Copied, because the setenv below may invalidate what getenv returned. The separate
            // flag tells a variable that was set but empty from one that was not set, since the
            // destructor restores the two differently.
            m_oldConfigHome = old;
            m_hadConfigHome = true;
        }
        setenv("XDG_CONFIG_HOME", m_folder.c_str(), 1);
        char program[] = "prog";
        char* argv[] = {program, nullptr};
        // Settles the application's name for the tests that use m_app without running it.
        m_app.SetCurrentHandles(AfxGetInstanceHandle(), 1, argv);
    }
    // The environment belongs to the whole process, so it is put back for the tests that follow.
    ~Settings() override
    {
        if (m_hadConfigHome)
            setenv("XDG_CONFIG_HOME", m_oldConfigHome.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        std::filesystem::remove_all(m_folder);
    }
    std::string SettingsFile() const { return m_folder + "/winsys/registry.reg"; }

    // Runs a program that keeps a recent-file list, adds to it and ends at once, so that the
    // list is written at its exit. Answers the one box it may show: its text, and what went to
    // stderr, are handed back.
    std::string RunWithAListAndEnd(std::string& errors)
    {
        // Stays empty when no box comes up.
        std::string text;
        // One callback answers one box. Nothing would dismiss a second, and the harness would
        // report a hang, which is checked below.
        h.WhenIdle([&] {
            text = TextOf(GetDlgItem(GetActiveWindow(), 0xFFFF));
            PushKey(VK_RETURN);
        });
        // SetRegistryKey comes first, since it chooses the store that the list is loaded from.
        // FALSE means that no loop runs, yet the list is still saved on the way out.
        m_app.m_init = [](CTestApp& self) {
            self.SetRegistryKey("Local Applications");
            self.LoadStdProfileSettings(4);
            self.AddToRecentFileList("/tmp/new.txt");
            return FALSE;
        };
        ::testing::internal::CaptureStderr();
        RunApp({"prog"});
        errors = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(h.Hung()) << "a second box";
        return text;
    }

    CTestApp m_app{"Settings Test"};
    std::string m_folder;
    std::string m_oldConfigHome;
    bool m_hadConfigHome{false};
};

TEST_F(Settings, ProfileValuesRoundTripThroughTheRegistry)
{
    EXPECT_EQ(m_app.GetProfileString("Recent File List", "File1", "none"), "none") << "no store chosen yet";
    EXPECT_FALSE(m_app.WriteProfileString("Recent File List", "File1", "/tmp/a.txt"));

    m_app.SetRegistryKey("Local Applications");
    EXPECT_STREQ(m_app.m_pszProfileName, "Settings Test");
    // The keys a write makes go with its value: a value refused leaves none of them behind.
    EXPECT_FALSE(m_app.WriteProfileString("Settings", std::string(20000, 'n').c_str(), "x"));
    EXPECT_FALSE(m_app.WriteProfileInt("Settings", std::string(20000, 'n').c_str(), 1));
    // The refused writes came first, so the file must not exist at all: not even an empty key was
    // saved.
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
    EXPECT_TRUE(m_app.WriteProfileString("Recent File List", "File1", "/tmp/a b.txt"));
    EXPECT_TRUE(m_app.WriteProfileInt("Settings", "PreviewPages", 1));
    EXPECT_TRUE(m_app.WriteProfileInt("Settings", "Negative", -5));
    EXPECT_EQ(m_app.GetProfileString("Recent File List", "File1"), "/tmp/a b.txt");
    EXPECT_EQ(m_app.GetProfileString("Recent File List", "File2", "missing"), "missing");
    EXPECT_EQ(m_app.GetProfileInt("Settings", "PreviewPages", 0), 1u);
    // GetProfileInt answers an unsigned number, so -5 comes back as 4294967291 and the cast
    // restores the sign.
    EXPECT_EQ(static_cast<int>(m_app.GetProfileInt("Settings", "Negative", 0)), -5);
    EXPECT_EQ(m_app.GetProfileInt("Settings", "Missing", 9), 9u);
    EXPECT_EQ(m_app.GetProfileInt("Recent File List", "File1", 9), 9u) << "a string is no number";

    // Where the values went, read with the registry's own calls.
    HKEY key = nullptr;
    // The path is made of Software, the name given to SetRegistryKey, the application's name and
    // the section.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER,
                            "Software\\Local Applications\\Settings Test\\Recent File List", 0,
                            KEY_READ, &key),
              ERROR_SUCCESS);
    char value[64] = {};
    // In: the buffer's size in bytes. Out: the length of the value.
    DWORD size = sizeof value;
    DWORD type = 0;
    EXPECT_EQ(RegQueryValueExA(key, "File1", nullptr, &type, reinterpret_cast<LPBYTE>(value), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_STREQ(value, "/tmp/a b.txt");
    RegCloseKey(key);
    EXPECT_TRUE(std::filesystem::exists(SettingsFile()));

    // A null value removes the entry; a null entry removes the section.
    EXPECT_TRUE(m_app.WriteProfileString("Recent File List", "File1", nullptr));
    EXPECT_EQ(m_app.GetProfileString("Recent File List", "File1", "gone"), "gone");
    EXPECT_TRUE(m_app.WriteProfileString("Settings", nullptr, nullptr));
    // PreviewPages was stored as 1, so getting the default 3 shows that it went with its section.
    EXPECT_EQ(m_app.GetProfileInt("Settings", "PreviewPages", 3), 3u);
}

TEST_F(Settings, AProgramThatOnlyReadsItsSettingsWritesNothingFromStartToExit)
{
    // A well-formed file whose only key belongs to another program, so this program has no reason
    // to touch it.
    const std::string otherProgram =
        "winsys settings 1\n\n[HKEY_CURRENT_USER\\Software\\Other\\Program]\n\"n\"=dword:00000001\n";
    for (bool fresh : {true, false}) {
        SCOPED_TRACE(fresh ? "no settings yet" : "another program's settings");
        std::filesystem::remove_all(m_folder + "/winsys");
        if (!fresh) {
            std::filesystem::create_directories(m_folder + "/winsys");
            std::ofstream(SettingsFile()) << otherProgram;
        }
        struct stat before {};
        // With no file yet this fails and `before` stays zeroed; that pass ends before it is used.
        stat(SettingsFile().c_str(), &before);
        m_app.m_init = [](CTestApp& self) {
            self.SetRegistryKey("Local Applications");
            self.LoadStdProfileSettings(4);
            EXPECT_EQ(self.GetProfileInt("Settings", "Missing", 7), 7u);
            EXPECT_EQ(self.GetProfileString("Settings", "Missing", "none"), "none");
            EXPECT_FALSE(self.WriteProfileString("Settings", "Missing", nullptr)) << "nothing to remove";
            EXPECT_FALSE(self.WriteProfileString("Settings", nullptr, nullptr)) << "nothing to remove";
            HKEY key = nullptr;
            // Neither choosing the store nor reading from it may create the key.
            EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Local Applications", 0,
                                    KEY_READ, &key),
                      ERROR_FILE_NOT_FOUND);
            return FALSE;
        };
        RunApp({"prog"});
        if (fresh) {
            // Not even the folder is made, only the temporary one around it is there.
            EXPECT_FALSE(std::filesystem::exists(m_folder + "/winsys"));
            continue;
        }
        struct stat after {};
        ASSERT_EQ(stat(SettingsFile().c_str(), &after), 0);
        // Two ways of writing are ruled out: a new file moved into place would have another inode,
        // and one rewritten in place another modification time. Comparing the content alone would
        // miss a file rewritten with the same text.
        EXPECT_EQ(after.st_ino, before.st_ino) << "replaced";
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        std::ifstream in(SettingsFile());
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), otherProgram);
        EXPECT_FALSE(std::filesystem::exists(SettingsFile() + ".lock")) << "locked for a change";
    }
}

TEST_F(Settings, AListThatCannotBeSavedAtExitIsToldOnceOnStderrAndInABox)
{
    // The list's key is there from an earlier run; no change can be saved now.
    std::filesystem::create_directories(m_folder + "/winsys");
    std::ofstream(SettingsFile())
        << "winsys settings 1\n\n[HKEY_CURRENT_USER\\Software\\Local Applications\\Settings Test\\Recent File List]\n\"File1\"=\"/tmp/old.txt\"\n";
    // A directory stands where the lock file goes, so the lock cannot be opened for writing.
    std::filesystem::create_directory(SettingsFile() + ".lock");
    std::string errors;
    std::string text = RunWithAListAndEnd(errors);
    EXPECT_NE(text.find("could not be saved to " + SettingsFile()), std::string::npos) << text;
    EXPECT_NE(errors.find(SettingsFile()), std::string::npos) << errors;
    // The first line break is also the last character, so the message is a single line.
    EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one line: " << errors;
    std::filesystem::remove(SettingsFile() + ".lock");
    // The failed save has left the earlier entry as it was; the new path was not stored.
    EXPECT_EQ(m_app.GetProfileString("Recent File List", "File1"), "/tmp/old.txt");
}

TEST_F(Settings, ADamagedFileThatCannotBeMovedAsideIsToldWithoutAPlaceItWasKept)
{
    // A name so long that no longer one fits beside it: the file cannot be kept aside.
    const std::string path = m_folder + "/" + std::string(240, 's') + ".reg";
    // The name is 240 + 4 = 244 bytes long. File names on the usual Linux file systems end at 255,
    // and ".corrupt-" takes 9 more, which leaves 2 for the rest. The path is set directly because
    // the usual one has a short name.
    winreg_internal::SetRegistryPath(path);
    const std::string damaged = "winsys settings 1\n\n[HKEY_CURRENT_USER\\Software]\nno value\n";
    std::ofstream(path) << damaged;
    std::string errors;
    std::string text = RunWithAListAndEnd(errors);
    winreg_internal::SetRegistryPath("");
    EXPECT_NE(text.find(path + " could not be read (line 4: "), std::string::npos) << text;
    EXPECT_NE(text.find("nor moved aside"), std::string::npos) << text;
    EXPECT_EQ(text.find("kept as"), std::string::npos) << text;
    std::ifstream in(path);
    // The list was due to be saved at exit, but the file that could neither be read nor moved
    // still holds its old bytes.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);
}

TEST_F(Settings, AnUnreadableSettingsFileIsReportedInABox)
{
    std::filesystem::create_directories(m_folder + "/winsys");
    std::ofstream(SettingsFile())
        << "winsys settings 1\n\n[HKEY_CURRENT_USER\\Software]\n\"n\"=dword:xyz\n";
    std::string caption;
    std::string text;
    h.WhenIdle([&] {
        HWND box = GetActiveWindow();
        caption = TextOf(box);
        text = TextOf(GetDlgItem(box, 0xFFFF));
        PushKey(VK_RETURN);
    });
    // The box comes up while the application starts, and the read still answers its default, so a
    // damaged file does not keep the program from running.
    m_app.m_init = [](CTestApp& self) {
        self.SetRegistryKey("Local Applications");
        EXPECT_EQ(self.GetProfileString("Settings", "Anything", "default"), "default");
        return FALSE;
    };
    ::testing::internal::CaptureStderr();
    // What goes to stderr is caught and dropped here, since this test looks only at the box.
    RunApp({"prog"});
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(caption, "Settings Test");
    EXPECT_NE(text.find("could not be read (line 4: "), std::string::npos) << text;
    // Here the file could be moved aside, and the box names the place: the same path with
    // ".corrupt-" and a further ending.
    EXPECT_NE(text.find(SettingsFile() + ".corrupt-"), std::string::npos) << text;
    EXPECT_FALSE(h.Hung());
}

}  // namespace
