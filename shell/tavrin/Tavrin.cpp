#include "Tavrin.h"

#include "AboutBox.h"
#include "MainFrm.h"
#include "TavrinDoc.h"
#include "TavrinView.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CTavrinApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
END_MESSAGE_MAP()

// No name of its own: the framework takes the application's name from string 57344.
CTavrinApp::CTavrinApp() : CWinApp(nullptr) {}

CTavrinApp theApp;

BOOL CTavrinApp::InitInstance()
{
    AfxEnableControlContainer();
    Enable3dControlsStatic();

    SetRegistryKey("Local Applications");
    LoadStdProfileSettings(4);

    // The template belongs to the application from here on and goes with it.
    CSingleDocTemplate* pDocTemplate = new CSingleDocTemplate(
        IDR_MAINFRAME, RUNTIME_CLASS(CTavrinDoc), RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CTavrinView));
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
void CTavrinApp::OnAppAbout()
{
    CAboutBox aboutDlg;
    aboutDlg.DoModal();
}
