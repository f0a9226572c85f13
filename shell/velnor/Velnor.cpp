#include "Velnor.h"

#include "AboutBox.h"
#include "MainFrm.h"
#include "VelnorDoc.h"
#include "VelnorView.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CVelnorApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
END_MESSAGE_MAP()

// No name of its own: the framework takes the application's name from string 57344.
CVelnorApp::CVelnorApp() : CWinApp(nullptr) {}

CVelnorApp theApp;

BOOL CVelnorApp::InitInstance()
{
    AfxEnableControlContainer();
    Enable3dControlsStatic();

    SetRegistryKey("Local Applications");
    LoadStdProfileSettings(4);

    // The template belongs to the application from here on and goes with it.
    CSingleDocTemplate* pDocTemplate = new CSingleDocTemplate(
        IDR_MAINFRAME, RUNTIME_CLASS(CVelnorDoc), RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CVelnorView));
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
void CVelnorApp::OnAppAbout()
{
    CAboutBox aboutDlg;
    aboutDlg.DoModal();
}
