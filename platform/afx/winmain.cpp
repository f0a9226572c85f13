// The framework's main routine and its global calls.
#include <string>

#include "afx/state.h"
#include "res/module.h"
#include "winreg.h"
#include "winsys.h"

namespace {

// What the settings store could not read or save, the user hears of in a box; once the session
// is ending, no one is there to answer one, and it would only hold the end up: the store's line
// on stderr says it then.
void ReportSettingsProblem(const registry::SettingsReport& report)
{
    if (winsys::SessionEnding())
        return;
    CString prompt;
    UINT id = 0;
    switch (report.kind) {
    case registry::SettingsReport::Kind::KeptAside:
        id = AFX_IDP_SETTINGS_CORRUPT;
        AfxFormatString2(prompt, id, report.keptAs.c_str(), report.reason.c_str());
        break;
    case registry::SettingsReport::Kind::NotMovable:
        id = AFX_IDP_SETTINGS_NOT_MOVED;
        AfxFormatString2(prompt, id, report.path.c_str(), report.reason.c_str());
        break;
    case registry::SettingsReport::Kind::ChangeRefused:
        id = AFX_IDP_SETTINGS_NOT_SAVED;
        AfxFormatString2(prompt, id, report.path.c_str(), report.reason.c_str());
        break;
    }
    AfxMessageBox(prompt, MB_OK | MB_ICONEXCLAMATION, id);
}

// The display went away: of the settings, only the recent-file list is still held unwritten.
// As at a normal exit, an unregistered program leaves nothing of itself behind. No window can
// be painted or shown any more: a wait for the settings lock only sleeps, and what could not be
// saved is told on stderr alone. If the display went while a change waited for the lock, that
// change is never made, and this save, made from within its wait, fails at once.
void SaveSettingsOnDisplayLoss()
{
    registry::SetLockWaitHandler(nullptr);
    registry::SetReportHandler(nullptr);
    CWinApp* app = AfxGetApp();
    if (app != nullptr &&
        (app->m_pCmdInfo == nullptr || app->m_pCmdInfo->m_nShellCommand != CCommandLineInfo::AppUnregister))
        app->SaveStdProfileSettings();
}

}  // namespace

HINSTANCE AfxGetInstanceHandle()
{
    HINSTANCE instance = afx::TheState().instance;
    return instance != nullptr ? instance : res::MainInstance();
}

HINSTANCE AfxGetResourceHandle()
{
    HINSTANCE resources = afx::TheState().resources;
    return resources != nullptr ? resources : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE instance) { afx::TheState().resources = instance; }

CWnd* AfxGetMainWnd()
{
    CWinThread* thread = AfxGetThread();
    return thread != nullptr ? thread->GetMainWnd() : nullptr;
}

LPCSTR AfxGetAppName()
{
    CWinApp* app = AfxGetApp();
    return app != nullptr ? app->m_pszAppName : nullptr;
}

void AfxPostQuitMessage(int exitCode) { ::PostQuitMessage(exitCode); }

void AfxDeleteTempMaps()
{
    CWnd::DeleteTempMap();
    CMenu::DeleteTempMap();
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
}

BOOL AfxWinInit(HINSTANCE instance, int argc, char** argv, int cmdShow)
{
    afx::State& state = afx::TheState();
    state.instance = instance;
    state.resources = instance;
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return FALSE;
    app->m_nCmdShow = cmdShow;
    app->m_msgCur = MSG{};
    app->SetCurrentHandles(instance, argc, argv);
    registry::SetReportHandler(ReportSettingsProblem);
    registry::SetLockWaitHandler(winsys::WaitBusy);
    winsys::SetDisplayLostHandler(SaveSettingsOnDisplayLoss);
    return TRUE;
}

void AfxWinTerm()
{
    winsys::SetDisplayLostHandler(nullptr);
    registry::SetLockWaitHandler(nullptr);
    registry::SetReportHandler(nullptr);
    AfxDeleteTempMaps();
}

int AfxWinMain(int argc, char** argv)
{
    CWinApp* app = AfxGetApp();
    // Whoever calls this has started the window system on its backend: a program on the
    // display, a test on the headless one.
    if (app == nullptr || !winsys::IsStarted())
        return 1;
    int result = 1;
    if (AfxWinInit(res::MainInstance(), argc, argv, SW_SHOWNORMAL) && app->InitApplication()) {
        if (app->InitInstance()) {
            result = app->Run();
        } else {
            if (app->m_pMainWnd != nullptr && app->m_pMainWnd->m_hWnd != nullptr)
                app->m_pMainWnd->DestroyWindow();
            result = app->ExitInstance();
            // Whoever started the program must not take a failed start for success.
            if (result == 0 && app->StartupFailed())
                result = 1;
        }
    }
    AfxWinTerm();
    return result;
}

namespace afx {

HWND SafeOwner(HWND preferred)
{
    HWND owner = preferred;
    if (owner == nullptr) {
        CWnd* main = AfxGetMainWnd();
        owner = main != nullptr ? main->m_hWnd : nullptr;
    }
    if (owner == nullptr || !::IsWindow(owner))
        return ::GetActiveWindow();
    owner = ::GetAncestor(owner, GA_ROOT);
    // A box asked for while a dialog is up belongs over that dialog.
    HWND active = ::GetActiveWindow();
    if (active != nullptr && active != owner &&
        ::GetAncestor(active, GA_ROOTOWNER) == ::GetAncestor(owner, GA_ROOTOWNER))
        return active;
    return owner;
}

}  // namespace afx

int AfxMessageBox(LPCSTR text, UINT type, UINT helpId)
{
    if (CWinApp* app = AfxGetApp())
        return app->DoMessageBox(text, type, helpId);
    return ::MessageBoxA(afx::SafeOwner(nullptr), text, nullptr, type);
}

int AfxMessageBox(UINT promptId, UINT type, UINT helpId)
{
    CString prompt;
    if (!prompt.LoadString(promptId))
        TRACE("no string %u for a message box\n", promptId);
    return AfxMessageBox(prompt, type, helpId == static_cast<UINT>(-1) ? promptId : helpId);
}

void AfxFormatStrings(CString& result, LPCSTR format, LPCSTR const* strings, int count)
{
    std::string out;
    for (const char* p = format != nullptr ? format : ""; *p != '\0'; ++p) {
        // "%1" to "%9", then "%A" and on for the tenth string and beyond.
        bool marker = p[0] == '%' && ((p[1] >= '1' && p[1] <= '9') || (p[1] >= 'A' && p[1] <= 'Z'));
        if (!marker) {
            out += *p;
            continue;
        }
        int index = p[1] <= '9' ? p[1] - '1' : 9 + (p[1] - 'A');
        ++p;
        if (index >= count)
            out += '?';
        else if (strings[index] != nullptr)
            out += strings[index];
    }
    result = CString(std::move(out));
}

void AfxFormatStrings(CString& result, UINT formatId, LPCSTR const* strings, int count)
{
    CString format;
    format.LoadString(formatId);
    AfxFormatStrings(result, format, strings, count);
}

void AfxFormatString1(CString& result, UINT formatId, LPCSTR string1)
{
    AfxFormatStrings(result, formatId, &string1, 1);
}

void AfxFormatString2(CString& result, UINT formatId, LPCSTR string1, LPCSTR string2)
{
    LPCSTR strings[] = {string1, string2};
    AfxFormatStrings(result, formatId, strings, 2);
}

void AfxEnableControlContainer(COccManager*) { afx::TheState().controlContainer = true; }

BOOL AfxControlContainerEnabled() { return afx::TheState().controlContainer ? TRUE : FALSE; }
