// The application: CWinThread's message loop and CWinApp's start-up, settings and message
// boxes, and the framework's global calls.
#pragma once

#include "afxwnd.h"

class CCommandLineInfo;
class CDocManager;
class CDocTemplate;
class CDocument;
class CRecentFileList;

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread() = default;

    CWnd* m_pMainWnd{nullptr};
    CWnd* m_pActiveWnd{nullptr};
    // The message the loop took last; after the loop, the quit message.
    MSG m_msgCur{};

    virtual CWnd* GetMainWnd() { return m_pMainWnd; }
    virtual BOOL InitInstance() { return FALSE; }
    // Fetches and dispatches messages, with idle-time work whenever the queue runs dry, until
    // the quit message; answers ExitInstance's result.
    virtual int Run();
    // Thread messages to the map, then each window from the message's own up to the main window.
    virtual BOOL PreTranslateMessage(MSG* msg);
    virtual BOOL PumpMessage();
    // Called while the queue is empty with a count that grows from 0; TRUE asks for more calls.
    // Count 0 asks the main window and its descendants to update their command items; later
    // counts free the temporary wrappers.
    virtual BOOL OnIdle(LONG count);
    // FALSE for messages that come often and change nothing the user sees (a mouse move to the
    // same place, WM_PAINT), so that they do not start another round of idle work.
    virtual BOOL IsIdleMessage(MSG* msg);
    // Answers the quit message's code (0 when none was received).
    virtual int ExitInstance();

protected:
    BOOL DispatchThreadMessage(MSG* msg);

private:
    POINT m_lastMousePoint{-1, -1};
    UINT m_lastMouseMessage{0};
};

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    // With a null name, the application's name is string AFX_IDS_APP_TITLE of its resources
    // (else the program's file name), read when the framework starts.
    explicit CWinApp(LPCSTR appName = nullptr);
    ~CWinApp() override;

    HINSTANCE m_hInstance{nullptr};
    LPSTR m_lpCmdLine{nullptr};  // the arguments after the program's name, joined by spaces
    int m_nCmdShow{SW_SHOWNORMAL};
    int m_argc{0};  // the program's own argument vector
    char** m_argv{nullptr};
    LPCSTR m_pszAppName{nullptr};
    LPCSTR m_pszExeName{nullptr};
    LPCSTR m_pszRegistryKey{nullptr};
    LPCSTR m_pszProfileName{nullptr};

    virtual BOOL InitApplication() { return TRUE; }
    BOOL InitInstance() override { return TRUE; }
    int Run() override;
    BOOL OnIdle(LONG count) override;
    int ExitInstance() override;
    // What AfxMessageBox shows through: a box captioned with the application's name, owned by
    // the window the user is working in.
    virtual int DoMessageBox(LPCSTR prompt, UINT type, UINT promptId);
    virtual void DoWaitCursor(int code);

    // ---- settings ----
    // Settings go to HKEY_CURRENT_USER\Software\<key>\<application name>.
    void SetRegistryKey(LPCSTR registryKey);
    void SetRegistryKey(UINT registryKeyId);
    // The key of the application's settings, or of one section of them, created when missing;
    // null before SetRegistryKey. The caller closes it.
    HKEY GetAppRegistryKey();
    HKEY GetSectionKey(LPCSTR section);
    // Reading a setting, and removing one, only opens keys: a missing one gives the default, or
    // FALSE, and nothing is created.
    UINT GetProfileInt(LPCSTR section, LPCSTR entry, int defaultValue);
    BOOL WriteProfileInt(LPCSTR section, LPCSTR entry, int value);
    CString GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR defaultValue = nullptr);
    // A null value removes the entry; a null entry removes the whole section.
    BOOL WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value);

    // ---- resources ----
    HICON LoadIcon(LPCSTR name) const;
    HICON LoadIcon(UINT id) const { return LoadIcon(MAKEINTRESOURCE(id)); }
    HICON LoadStandardIcon(LPCSTR name) const;
    HCURSOR LoadCursor(LPCSTR name) const;
    HCURSOR LoadCursor(UINT id) const { return LoadCursor(MAKEINTRESOURCE(id)); }
    HCURSOR LoadStandardCursor(LPCSTR name) const;

    // The three-dimensional look is the window system's own; both only answer TRUE.
    BOOL Enable3dControls() { return TRUE; }
    BOOL Enable3dControlsStatic() { return TRUE; }

    // ID_APP_EXIT: closes the main window, which ends the loop.
    afx_msg void OnAppExit();

    // Called by the framework's start-up: the name, the arguments and the command line.
    void SetCurrentHandles(HINSTANCE instance, int argc, char** argv);

    // ---- documents ----
    CDocManager* m_pDocManager{nullptr};
    CRecentFileList* m_pRecentFileList{nullptr};
    // The command line being carried out, while ProcessShellCommand needs it known.
    CCommandLineInfo* m_pCmdInfo{nullptr};
    UINT m_nNumPreviewPages{0};

    // The recent-file list of `maxMRU` entries ("Recent File List", "File1"...) and the
    // print-preview page count ("Settings", "PreviewPages") from the settings.
    void LoadStdProfileSettings(UINT maxMRU = 4);
    void SaveStdProfileSettings();
    // The template belongs to the application from now on.
    void AddDocTemplate(CDocTemplate* docTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& position) const;
    virtual CDocument* OpenDocumentFile(LPCSTR fileName);
    virtual void AddToRecentFileList(LPCSTR pathName);
    BOOL DoPromptFileName(CString& fileName, UINT titleId, DWORD flags, BOOL openFileDialog,
                          CDocTemplate* docTemplate);
    virtual BOOL SaveAllModified();
    void CloseAllDocuments(BOOL endSession);
    void HideApplication();

    // Each argument is a switch when it starts with '-', or with '/' followed by exactly one of
    // the switch words; anything else names the file, so that an absolute path is one. After
    // "--" every argument names a file, one that starts with '-' too.
    void ParseCommandLine(CCommandLineInfo& info);
    // TRUE when the program is to go on running. A start-up that fails (no main window, a file
    // that cannot be opened, the DDE switch) makes the exit status non-zero.
    BOOL ProcessShellCommand(CCommandLineInfo& info);
    // Removes the application's settings key; the document types go with UnregisterShellFileTypes.
    virtual BOOL Unregister();
    void UnregisterShellFileTypes();
    // Whether the start-up failed, so that the program must end with a non-zero status.
    BOOL StartupFailed() const { return m_bStartupFailed; }

    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();
    // ID_FILE_MRU_FILE1..16: opens the entry; one whose file cannot be opened leaves the list.
    afx_msg BOOL OnOpenRecentFile(UINT id);
    afx_msg void OnUpdateRecentFileMenu(CCmdUI* cmdUI);

protected:
    DECLARE_MESSAGE_MAP()

private:
    void SetAppName(LPCSTR name);
    BOOL m_bStartupFailed{FALSE};
    CString m_appName;
    CString m_exeName;
    CString m_registryKey;
    CString m_profileName;
    CString m_commandLine;
    int m_waitCursorCount{0};
    HCURSOR m_cursorBeforeWait{nullptr};
};

// ---- the framework's global calls ----
// The framework's main routine, which a program's main() calls with its arguments: starts the
// window system on the display unless one is already running (a test's), initialises the
// application, runs InitInstance and the loop, and answers ExitInstance's result. Without a
// display it prints one line and answers 1.
int AfxWinMain(int argc, char** argv);
BOOL AfxWinInit(HINSTANCE instance, int argc, char** argv, int cmdShow);
void AfxWinTerm();

CWinApp* AfxGetApp();
CWinThread* AfxGetThread();
CWnd* AfxGetMainWnd();
LPCSTR AfxGetAppName();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE instance);
void AfxPostQuitMessage(int exitCode);
// Frees the temporary wrappers of windows, menus, DCs and graphics objects.
void AfxDeleteTempMaps();

int AfxMessageBox(LPCSTR text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(UINT promptId, UINT type = MB_OK, UINT helpId = static_cast<UINT>(-1));

// Loads string `formatId` and puts the strings given for its "%1", "%2", ... markers.
void AfxFormatString1(CString& result, UINT formatId, LPCSTR string1);
void AfxFormatString2(CString& result, UINT formatId, LPCSTR string1, LPCSTR string2);
void AfxFormatStrings(CString& result, UINT formatId, LPCSTR const* strings, int count);
void AfxFormatStrings(CString& result, LPCSTR format, LPCSTR const* strings, int count);

// The control-container support of the platform's framework hosts controls this window system
// does not have; enabling it only records that it was asked for.
class COccManager;
void AfxEnableControlContainer(COccManager* manager = nullptr);
BOOL AfxControlContainerEnabled();
