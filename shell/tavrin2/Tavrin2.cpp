#include "Tavrin2.h"

#include "AboutBox.h"
#include "MainFrm.h"
#include "Tavrin2Doc.h"
#include "Tavrin2View.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CTavrin2App, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
END_MESSAGE_MAP()

// No name of its own: the framework takes the application's name from string 57344.
CTavrin2App::CTavrin2App() : CWinApp(nullptr) {}

CTavrin2App theApp;

BOOL CTavrin2App::InitInstance()
{
    AfxEnableControlContainer();
    Enable3dControlsStatic();

    SetRegistryKey("Local Applications");
    LoadStdProfileSettings(4);

    // The template belongs to the application from here on and goes with it.
    CSingleDocTemplate* pDocTemplate = new CSingleDocTemplate(
        IDR_MAINFRAME, RUNTIME_CLASS(CTavrin2Doc), RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CTavrin2View));
    AddDocTemplate(pDocTemplate);

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;

    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

// Which button closed the box makes no difference.
void CTavrin2App::OnAppAbout()
{
    CAboutBox aboutDlg;
    aboutDlg.DoModal();
}
