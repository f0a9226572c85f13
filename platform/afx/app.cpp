// CWinApp: the application's name and arguments, its command table, message boxes, the wait
// cursor and its resources.
#include <cstring>
#include <string>

#include "afx/state.h"
#include "res/module.h"

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
    ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
END_MESSAGE_MAP()

namespace {

CWinApp* g_app = nullptr;

// The program's file name without its folder and extension.
std::string ExeName(const char* path)
{
    std::string name = path != nullptr ? path : "";
    if (std::size_t slash = name.find_last_of("/\\"); slash != std::string::npos)
        name.erase(0, slash + 1);
    if (std::size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

// The arguments as one command line, quoted where they hold spaces.
std::string JoinArguments(int argc, char** argv)
{
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (!line.empty())
            line += ' ';
        std::string argument = argv[i] != nullptr ? argv[i] : "";
        if (argument.find_first_of(" \t") != std::string::npos)
            line += '"' + argument + '"';
        else
            line += argument;
    }
    return line;
}

}  // namespace

CWinApp* AfxGetApp() { return g_app; }

CWinThread* AfxGetThread() { return g_app; }

CWinApp::CWinApp(LPCSTR appName)
{
    if (appName != nullptr)
        SetAppName(appName);
    g_app = this;
}

CWinApp::~CWinApp()
{
    // The templates close what documents are left; the list and the record go with them.
    delete m_pDocManager;
    delete m_pRecentFileList;
    delete m_pCmdInfo;
    if (g_app == this)
        g_app = nullptr;
}

void CWinApp::SetAppName(LPCSTR name)
{
    m_appName = name;
    m_pszAppName = m_appName;
}

void CWinApp::SetCurrentHandles(HINSTANCE instance, int argc, char** argv)
{
    m_hInstance = instance;
    m_argc = argc;
    m_argv = argv;
    m_exeName = ExeName(argc > 0 ? argv[0] : nullptr).c_str();
    m_pszExeName = m_exeName;
    m_commandLine = JoinArguments(argc, argv).c_str();
    m_lpCmdLine = m_commandLine.GetBuffer(m_commandLine.GetLength());
    if (m_pszAppName == nullptr) {
        CString title;
        SetAppName(title.LoadString(AFX_IDS_APP_TITLE) ? static_cast<LPCSTR>(title) : m_pszExeName);
    }
    // Until SetRegistryKey chooses the settings store, the profile is named after the program.
    if (m_pszProfileName == nullptr) {
        m_profileName = m_exeName + ".INI";
        m_pszProfileName = m_profileName;
    }
}

int CWinApp::Run()
{
    // An application that made no main window has nothing to wait for.
    if (m_pMainWnd == nullptr)
        AfxPostQuitMessage(0);
    return CWinThread::Run();
}

BOOL CWinApp::OnIdle(LONG count)
{
    if (count <= 0) {
        CWinThread::OnIdle(count);
        return TRUE;
    }
    if (count == 1)
        CWinThread::OnIdle(count);
    return count < 1;
}

int CWinApp::ExitInstance()
{
    // An unregistered program leaves nothing of itself in the settings.
    if (m_pCmdInfo == nullptr || m_pCmdInfo->m_nShellCommand != CCommandLineInfo::AppUnregister)
        SaveStdProfileSettings();
    return CWinThread::ExitInstance();
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd != nullptr)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

int CWinApp::DoMessageBox(LPCSTR prompt, UINT type, UINT)
{
    // A box that names no icon gets the one its buttons call for.
    if ((type & MB_ICONMASK) == 0) {
        switch (type & MB_TYPEMASK) {
        case MB_OK:
        case MB_OKCANCEL:
        case MB_YESNO:
        case MB_YESNOCANCEL:
            type |= MB_ICONEXCLAMATION;
            break;
        default:
            break;
        }
    }
    return ::MessageBoxA(afx::SafeOwner(nullptr), prompt, m_pszAppName, type);
}

void CWinApp::DoWaitCursor(int code)
{
    if (code > 0) {
        if (m_waitCursorCount++ == 0)
            m_cursorBeforeWait = ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
    } else if (code < 0) {
        if (m_waitCursorCount > 0 && --m_waitCursorCount == 0)
            ::SetCursor(m_cursorBeforeWait);
    } else if (m_waitCursorCount > 0) {
        ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
    }
}

HICON CWinApp::LoadIcon(LPCSTR name) const { return ::LoadIconA(AfxGetResourceHandle(), name); }

HICON CWinApp::LoadStandardIcon(LPCSTR name) const { return ::LoadIconA(nullptr, name); }

HCURSOR CWinApp::LoadCursor(LPCSTR name) const { return ::LoadCursorA(AfxGetResourceHandle(), name); }

HCURSOR CWinApp::LoadStandardCursor(LPCSTR name) const { return ::LoadCursorA(nullptr, name); }
