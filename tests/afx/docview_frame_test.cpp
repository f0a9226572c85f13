// The single-document template's document, frame and view at start-up; the commands' routing,
// menu items and accelerators; closing; and how start-ups that fail end.
#include <string>
#include <vector>

#include "docview_fixture.h"
#include "winreg.h"

namespace docviewtest {
namespace {

using wintest::kModCtrl;

// Everything is recorded in seen while the program runs and checked after Run, when the windows no
// longer exist.
TEST_F(DocViewTest, StartsWithAnUntitledDocumentInAFrameThatItsViewFills)
{
    struct Seen {
        std::string caption;
        bool viewIsOnlyChild = false;
        DWORD viewStyle = 0, viewExStyle = 0, frameStyle = 0, frameExStyle = 0;
        int viewId = 0;
        RECT frameClient{}, viewInFrame{}, viewClient{}, resizedClient{}, resizedView{};
        bool hasIcon = false, hasMenu = false, viewHasFocus = false, viewIsActive = false;
        int nativeIconWidth = 0;
        std::string documentTitle, nativeTitle;
    } seen;
    h.WhenIdle([&] {
        HWND main = MainWindow();
        HWND view = View();
        seen.caption = Caption();
        // The view is the frame's first child and has no sibling after it, so no bar or other pane
        // is there.
        seen.viewIsOnlyChild = GetWindow(main, GW_CHILD) == view && GetWindow(view, GW_HWNDNEXT) == nullptr;
        seen.viewId = GetDlgCtrlID(view);
        seen.viewStyle = static_cast<DWORD>(GetWindowLongA(view, GWL_STYLE));
        seen.viewExStyle = static_cast<DWORD>(GetWindowLongA(view, GWL_EXSTYLE));
        seen.frameStyle = static_cast<DWORD>(GetWindowLongA(main, GWL_STYLE));
        seen.frameExStyle = static_cast<DWORD>(GetWindowLongA(main, GWL_EXSTYLE));
        GetClientRect(main, &seen.frameClient);
        GetWindowRect(view, &seen.viewInFrame);
        // A RECT is passed as two points, turning screen coordinates into the frame's client
        // coordinates so that the two rectangles can be compared.
        MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&seen.viewInFrame), 2);
        GetClientRect(view, &seen.viewClient);
        seen.hasIcon = GetClassLongPtrA(main, GCL_HICON) != 0;
        if (const auto* native = h.Native(main)) {
            seen.nativeIconWidth = native->iconWidth;
            seen.nativeTitle = native->title;
        }
        seen.hasMenu = GetMenu(main) != nullptr;
        seen.viewHasFocus = GetFocus() == view;
        // FromHandlePermanent gives only objects already attached to a window and never makes a
        // temporary one, so a match means the framework's own frame and view.
        auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(main));
        seen.viewIsActive = frame != nullptr && frame->GetActiveView() == CWnd::FromHandlePermanent(view);
        if (frame != nullptr && frame->GetActiveDocument() != nullptr)
            seen.documentTitle = frame->GetActiveDocument()->GetTitle();
        // The view is moved while this call runs, so the new rectangles can be read straight away.
        // The default-size measurements had to be taken before it.
        MoveWindow(main, 20, 20, 700, 520, TRUE);
        GetClientRect(main, &seen.resizedClient);
        GetWindowRect(view, &seen.resizedView);
        MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&seen.resizedView), 2);
        // Posted, not sent, so the step finishes before the frame and its view are destroyed.
        PostMessageA(main, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(Run(), 0);

    EXPECT_EQ(seen.caption, "Untitled - DocTest");
    EXPECT_EQ(seen.documentTitle, "Untitled");
    EXPECT_TRUE(seen.viewIsOnlyChild) << "no toolbar, no status bar";
    EXPECT_EQ(seen.viewId, AFX_IDW_PANE_FIRST);
    // WS_BORDER is in the mask but not in the expected value, so the check also demands that it is
    // absent.
    EXPECT_EQ(seen.viewStyle & (WS_CHILD | WS_VISIBLE | WS_BORDER), static_cast<DWORD>(WS_CHILD | WS_VISIBLE));
    EXPECT_TRUE(seen.viewExStyle & WS_EX_CLIENTEDGE) << "the border became the sunken edge";
    EXPECT_FALSE(seen.frameExStyle & WS_EX_CLIENTEDGE) << "the edge is drawn once, around the view";
    EXPECT_EQ(seen.frameStyle & (WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE | FWS_PREFIXTITLE),
              static_cast<DWORD>(WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE | FWS_PREFIXTITLE));
    EXPECT_TRUE(EqualRect(&seen.viewInFrame, &seen.frameClient)) << "the view fills the client area";
    EXPECT_GE(seen.viewClient.right, CFrameWnd::kDefaultViewSize.cx) << "every view's controls fit at start";
    EXPECT_GE(seen.viewClient.bottom, CFrameWnd::kDefaultViewSize.cy);
    EXPECT_TRUE(EqualRect(&seen.resizedView, &seen.resizedClient)) << "the view follows the frame's size";
    EXPECT_TRUE(seen.hasIcon);
    EXPECT_EQ(seen.nativeIconWidth, 32) << "icon 128 is also the native window's";
    EXPECT_EQ(seen.nativeTitle, "Untitled - DocTest");
    EXPECT_TRUE(seen.hasMenu);
    EXPECT_TRUE(seen.viewIsActive);
    EXPECT_TRUE(seen.viewHasFocus);
    EXPECT_GE(CTestView::s_draws, 1) << "the view painted through OnDraw";
    EXPECT_EQ(CTestDoc::s_newDocuments, 1);
    // Closing the main window closed the document; document and view deleted themselves.
    EXPECT_EQ(CTestDoc::s_live, 0);
    EXPECT_EQ(CTestView::s_live, 0);
    // The application object outlives Run, which is why its main window pointer can still be
    // examined.
    EXPECT_EQ(App().m_pMainWnd, nullptr);
}

// The commands are handed straight to the frame's OnCmdMsg, so no message loop is needed.
TEST_F(DocViewTest, CommandsGoToTheViewThenTheDocumentThenTheFrameThenTheApplication)
{
    CTestApp& app = StartWithoutLoop();
    // Creates the document, frame and view, which StartWithoutLoop leaves out.
    app.OnFileNew();
    auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
    ASSERT_NE(frame, nullptr);
    std::vector<std::string> routed;
    CTestDoc::s_routed = &routed;
    struct Case {
        UINT id;
        std::vector<std::string> routed;
    };
    // Both the view and the document handle kSharedCommand. Only the view's entry appears, because
    // the first handler found ends the search.
    const Case cases[] = {
        {kViewCommand, {"view"}},
        {kDocCommand, {"document"}},
        {kSharedCommand, {"view shared"}},
    };
    for (const Case& c : cases) {
        routed.clear();
        EXPECT_TRUE(frame->OnCmdMsg(c.id, CN_COMMAND, nullptr, nullptr)) << c.id;
        EXPECT_EQ(routed, c.routed) << c.id;
    }
    // With a handler info passed, OnCmdMsg only reports who would handle the command and runs
    // nothing. That is why Save and Exit can be asked about here without saving or ending
    // anything.
    AFX_CMDHANDLERINFO info;
    EXPECT_TRUE(frame->OnCmdMsg(ID_FILE_SAVE, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, frame->GetActiveDocument());
    EXPECT_TRUE(frame->OnCmdMsg(ID_APP_EXIT, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &app);
    EXPECT_FALSE(frame->OnCmdMsg(ID_EDIT_PASTE, CN_COMMAND, nullptr, &info)) << "nobody handles Paste";
    // routed is about to go out of scope, and the document and view must not be left with a
    // pointer to it.
    CTestDoc::s_routed = nullptr;
}

// The steps run in order. Keys pushed in one step are handled after it returns, so their effect is
// read in the next one.
TEST_F(DocViewTest, CommandsNothingEnablesAreGrayedAndTheirAcceleratorsDoNothing)
{
    std::vector<std::pair<std::string, bool>> file, edit, editEnabled;
    // Starting at -1 makes the checks fail if the steps that set these values never ran.
    int copiesWhileGrayed = -1;
    int newDocumentsBefore = -1;
    h.WhenIdle([&] {
        file = MenuItems(0);
        edit = MenuItems(1);
        PushKey('C', kModCtrl);
        PushKey(VK_F6);  // no handler and no menu item: nothing at all
    });
    h.WhenIdle([&] {
        // Read before copying is enabled, so it holds only the effect of the first Ctrl+C.
        copiesWhileGrayed = CTestView::s_copies;
        CTestView::s_copyEnabled = true;
        // Noted before Ctrl+N is pushed, since start-up has already made one new document.
        newDocumentsBefore = CTestDoc::s_newDocuments;
        PushKey('N', kModCtrl);
    });
    h.WhenIdle([&] {
        editEnabled = MenuItems(1);
        PushKey('C', kModCtrl);
    });
    h.WhenIdle([&] { PostMessageA(MainWindow(), WM_CLOSE, 0, 0); });
    EXPECT_EQ(Run(), 0);

    using Items = std::vector<std::pair<std::string, bool>>;
    EXPECT_EQ(file, (Items{{"&New\tCtrl+N", false},
                           {"&Open...\tCtrl+O", false},
                           {"&Save\tCtrl+S", false},
                           {"Save &As...", false},
                           {"", false},
                           {"Recent File", true},
                           {"", false},
                           {"E&xit", false}}));
    // Copy is gray because the view's update handler disables it, Paste because no object handles
    // it.
    EXPECT_EQ(edit, (Items{{"&Copy\tCtrl+C", true}, {"&Paste", true}}));
    EXPECT_EQ(copiesWhileGrayed, 0) << "the accelerator of a grayed command does nothing";
    EXPECT_EQ(CTestDoc::s_newDocuments, newDocumentsBefore + 1) << "Ctrl+N is File New";
    EXPECT_EQ(editEnabled, (Items{{"&Copy\tCtrl+C", false}, {"&Paste", true}}));
    // Ctrl+C was pressed twice, and only the press after enabling counted.
    EXPECT_EQ(CTestView::s_copies, 1);
}

TEST_F(DocViewTest, AStartUpThatFailsEndsWithANonZeroStatusAndNoWindow)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool failView;
        std::string message;  // the box the user is shown, if any
    };
    // The path is only composed; no file is made there.
    const std::string missing = Path("missing.txt");
    const Case cases[] = {
        {"a view that cannot be made", {}, true, "Failed to create empty document."},
        {"a file that cannot be opened", {missing}, false, missing + " was not found."},
        {"the DDE switch", {"/dde"}, false, ""},
        {"a file to print that cannot be opened", {"-p", missing}, false, missing + " was not found."},
    };
    for (const Case& c : cases) {
        // Set for every row, because the fixture's constructor cleared it only once and Run does
        // not reset it.
        CTestView::s_failCreate = c.failView;
        std::string shown;
        // A step is added only where a box is expected. For the DDE switch nothing may appear, and
        // shown stays empty.
        if (!c.message.empty()) {
            h.WhenIdle([&] {
                shown = MessageText();
                Answer(IDOK);
            });
        }
        EXPECT_NE(Run(c.args), 0) << c.name;
        EXPECT_EQ(shown, c.message) << c.name;
        EXPECT_EQ(App().m_pMainWnd, nullptr) << c.name;
        // Checked inside the loop, so a document or view left over from one failed start is blamed
        // on the right row.
        EXPECT_EQ(CTestDoc::s_live, 0) << c.name;
        EXPECT_EQ(CTestView::s_live, 0) << c.name;
    }
}

TEST_F(DocViewTest, ThePrintSwitchOpensTheFileWithoutShowingItAndEnds)
{
    std::string path = MakeFile("print.txt", "text");
    // Status 0 although the shell command returned FALSE: ending after the print switch is a
    // normal end, unlike the row above where the file to print is missing.
    EXPECT_EQ(Run({"/p", path}), 0);
    EXPECT_FALSE(App().m_shellCommandResult);
    EXPECT_EQ(CTestDoc::s_loads, 1);
    EXPECT_EQ(App().m_pMainWnd, nullptr) << "the hidden frame went with the program";
    // The file was opened in the ordinary way, so it enters the recent list even though no window
    // was shown.
    EXPECT_EQ(StoredRecentFiles(), std::vector<std::string>{path});
}

TEST_F(DocViewTest, TheUnregisterSwitchRemovesTheProgramsKeysAndSaysSo)
{
    // The settings and the document type's key are both put in place first, so that finding them
    // gone afterwards proves they were removed.
    StoreRecentFiles({MakeFile("a.txt")});
    HKEY type = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, kTypeId, 0, nullptr, 0, KEY_WRITE, nullptr, &type, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(type);
    std::string shown;
    // The program waits for this box to be answered, so the answer must be ready before Run.
    h.WhenIdle([&] {
        shown = MessageText();
        Answer(IDOK);
    });
    EXPECT_EQ(Run({"-UNREGISTER"}), 0);
    EXPECT_EQ(shown, "System registry entries have been removed and the INI file (if any) was deleted.");
    HKEY key = nullptr;
    EXPECT_NE(RegOpenKeyExA(HKEY_CLASSES_ROOT, kTypeId, 0, KEY_READ, &key), ERROR_SUCCESS);
    // Looks for the company key itself, so the whole branch above the program's own settings has
    // to be gone, not just the recent files.
    EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, (std::string("Software\\") + kRegistryKey).c_str(), 0, KEY_READ, &key),
              ERROR_SUCCESS)
        << "the settings are gone, and not written back at exit";
    EXPECT_EQ(App().m_pMainWnd, nullptr);
}

}  // namespace
}  // namespace docviewtest
