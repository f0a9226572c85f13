// What the document/view tests share: resources of their own (document string, menu,
// accelerators and icon 128), a tiny document and view, an application that starts as a
// document program does, and for each test a fresh window system, settings store and folder.
#pragma once

#include <string>
#include <vector>

#include "afx_test.h"
#include "testing/test_folders.h"

namespace docviewtest {

inline constexpr char kAppName[] = "DocTest";
inline constexpr char kRegistryKey[] = "Doc Test Company";
inline constexpr char kTypeId[] = "DocTest.Document";
// Commands the view and the document handle, to see which one the routing reaches first.
inline constexpr UINT kViewCommand = 0x8001;
inline constexpr UINT kDocCommand = 0x8002;
inline constexpr UINT kSharedCommand = 0x8003;

// The test resources' instance: the frame's resource 128 and its icon.
HINSTANCE Resources();

class CTestDoc : public CDocument {
    DECLARE_DYNCREATE(CTestDoc)
public:
    CTestDoc();
    ~CTestDoc() override;
    BOOL OnNewDocument() override;
    // Loads write nothing and read nothing; what the archive saw is kept.
    void Serialize(CArchive& archive) override;

    static inline int s_live = 0;
    static inline int s_newDocuments = 0;
    static inline int s_loads = 0;
    static inline int s_stores = 0;
    static inline ULONGLONG s_positionWhenLoaded = 0;
    static inline std::vector<std::string>* s_routed = nullptr;

protected:
    afx_msg void OnDocCommand();
    afx_msg void OnSharedCommand();
    DECLARE_MESSAGE_MAP()
};

class CTestView : public CView {
    DECLARE_DYNCREATE(CTestView)
public:
    CTestView();
    ~CTestView() override;
    void OnDraw(CDC* dc) override;

    static inline int s_live = 0;
    static inline int s_draws = 0;
    static inline bool s_failCreate = false;
    // Edit Copy is the view's, enabled as this says.
    static inline bool s_copyEnabled = false;
    static inline int s_copies = 0;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnViewCommand();
    afx_msg void OnSharedCommand();
    afx_msg void OnEditCopy() { ++s_copies; }
    afx_msg void OnUpdateEditCopy(CCmdUI* cmdUI) { cmdUI->Enable(s_copyEnabled); }
    DECLARE_MESSAGE_MAP()
};

// InitInstance as a document program's: settings key, recent-file list of 4, the template on
// resource 128, the command line and its shell command, then the main window shown.
class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp(kAppName) {}
    BOOL InitInstance() override;

    BOOL m_shellCommandResult{FALSE};

protected:
    DECLARE_MESSAGE_MAP()
};

class DocViewTest : public afxtest::AfxTest {
protected:
    DocViewTest();
    ~DocViewTest() override;

    // Runs a fresh application through the framework's main routine with these arguments.
    int Run(const std::vector<std::string>& args = {});
    // The application of the last Run, still there for looking at afterwards.
    CTestApp& App() { return *m_app; }
    // A new application object for tests that work without AfxWinMain: the arguments are
    // taken, the settings key set and the template registered, but no document made.
    CTestApp& StartWithoutLoop();

    // ---- files ----
    std::string Path(const std::string& name) const { return m_folders.Path(name); }
    std::string MakeFile(const std::string& name, const std::string& contents = "") const
    {
        return m_folders.MakeFile(name, contents);
    }
    static std::string ReadFile(const std::string& path) { return wintest::TestFolders::ReadFile(path); }
    static bool Exists(const std::string& path) { return wintest::TestFolders::Exists(path); }

    // ---- settings ----
    std::vector<std::string> StoredRecentFiles() const;
    void StoreRecentFiles(const std::vector<std::string>& paths) const;

    // ---- inside steps ----
    static HWND MainWindow();
    static HWND View() { return GetDlgItem(MainWindow(), AFX_IDW_PANE_FIRST); }
    static std::string Caption() { return TextOf(MainWindow()); }
    // The message box being answered: its text, and a button pressed.
    static std::string MessageText();
    void Answer(int button);
    // The file dialog being answered: its name field, replaced as the user types over it.
    static std::string FileName();
    void TypeFileName(const std::string& text);
    // The items of a pop-up of the main menu: text, and whether grayed.
    static std::vector<std::pair<std::string, bool>> MenuItems(int popup);

private:
    wintest::TestFolders m_folders{"dv"};
    std::unique_ptr<CTestApp> m_app;
    std::vector<std::string> m_arguments;
    std::vector<char*> m_argv;
};

}  // namespace docviewtest
