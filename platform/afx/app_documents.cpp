// CWinApp and documents: the templates, File New and Open, the recent-file list and its
// commands, the command line and the shell command it asks for.
#include <cstring>
#include <string>
#include <vector>

#include "afx/state.h"
#include "afxdoc.h"
#include "winreg.h"

namespace {

// Most calls about documents are passed to m_pDocManager, which is made when the first template is
// added; until then each caller has its own answer for a null manager. The recent-file list
// likewise exists only after LoadStdProfileSettings is given a nonzero size. At startup
// ParseCommandLine fills a record from the arguments and ProcessShellCommand acts on it, returning
// whether the program should go on and noting in m_bStartupFailed whether it went wrong.
// Unregistering also leaves a record in m_pCmdInfo, which ExitInstance reads later.
constexpr char kRecentFileSection[] = "Recent File List";
constexpr char kRecentFileEntry[] = "File%d";
constexpr char kPreviewSection[] = "Settings";
constexpr char kPreviewEntry[] = "PreviewPages";

// A key that cannot be opened or queried counts as not empty, so the caller deletes only a key
// shown to hold no subkeys and no values.
bool KeyIsEmpty(HKEY parent, LPCSTR name)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExA(parent, name, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    DWORD subKeys = 0;
    DWORD values = 0;
    bool empty = ::RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, nullptr,
                                    nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
                 subKeys == 0 && values == 0;
    ::RegCloseKey(key);
    return empty;
}

}  // namespace

void CWinApp::LoadStdProfileSettings(UINT maxMRU)
{
    if (maxMRU != 0) {
        // A second call replaces the list, so the old one is freed first.
        delete m_pRecentFileList;
        m_pRecentFileList =
            new CRecentFileList(0, kRecentFileSection, kRecentFileEntry, static_cast<int>(maxMRU));
        m_pRecentFileList->ReadList();
    }
    m_nNumPreviewPages = GetProfileInt(kPreviewSection, kPreviewEntry, 0);
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList != nullptr)
        m_pRecentFileList->WriteList();
    // A count of 0 is not written, which leaves any stored value as it is.
    if (m_nNumPreviewPages != 0)
        WriteProfileInt(kPreviewSection, kPreviewEntry, static_cast<int>(m_nNumPreviewPages));
}

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate)
{
    if (m_pDocManager == nullptr)
        m_pDocManager = new CDocManager;
    m_pDocManager->AddDocTemplate(docTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const
{
    return m_pDocManager != nullptr ? m_pDocManager->GetFirstDocTemplatePosition() : nullptr;
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& position) const
{
    if (m_pDocManager == nullptr) {
        // Clearing the position ends a caller's loop that runs until it is null.
        position = nullptr;
        return nullptr;
    }
    return m_pDocManager->GetNextDocTemplate(position);
}

CDocument* CWinApp::OpenDocumentFile(LPCSTR fileName)
{
    if (m_pDocManager == nullptr) {
        AfxMessageBox(AFX_IDP_FAILED_TO_OPEN_DOC);
        return nullptr;
    }
    return m_pDocManager->OpenDocumentFile(fileName);
}

void CWinApp::AddToRecentFileList(LPCSTR pathName)
{
    if (m_pRecentFileList != nullptr)
        m_pRecentFileList->Add(pathName);
}

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT titleId, DWORD flags, BOOL openFileDialog,
                               CDocTemplate* docTemplate)
{
    // A manager without templates stands in, so the file prompt works even in a program that has
    // added none.
    CDocManager noTemplates;
    CDocManager* manager = m_pDocManager != nullptr ? m_pDocManager : &noTemplates;
    return manager->DoPromptFileName(fileName, titleId, flags, openFileDialog, docTemplate);
}

BOOL CWinApp::SaveAllModified()
{
    // With no manager there are no documents to save, so the answer is TRUE and closing may go on.
    return m_pDocManager == nullptr || m_pDocManager->SaveAllModified();
}

void CWinApp::CloseAllDocuments(BOOL endSession)
{
    if (m_pDocManager != nullptr)
        m_pDocManager->CloseAllDocuments(endSession);
}

void CWinApp::HideApplication()
{
    if (m_pMainWnd != nullptr && m_pMainWnd->m_hWnd != nullptr && m_pMainWnd->IsWindowVisible())
        m_pMainWnd->ShowWindow(SW_HIDE);
}

void CWinApp::OnFileNew()
{
    if (m_pDocManager == nullptr) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return;
    }
    m_pDocManager->OnFileNew();
}

void CWinApp::OnFileOpen()
{
    if (m_pDocManager != nullptr)
        m_pDocManager->OnFileOpen();
}

BOOL CWinApp::OnOpenRecentFile(UINT id)
{
    if (m_pRecentFileList == nullptr)
        return FALSE;
    // The first id gives index 0 and the third index 2. An id below the first wraps round and
    // becomes negative in the cast, which the next test refuses.
    int index = static_cast<int>(id - ID_FILE_MRU_FILE1);
    if (index < 0 || index >= m_pRecentFileList->GetSize() || (*m_pRecentFileList)[index].IsEmpty())
        return FALSE;
    // A copy: opening the file reorders the list.
    CString path = (*m_pRecentFileList)[index];
    // The path is looked up again after a failure, because the entry may no longer stand at index.
    if (OpenDocumentFile(path) == nullptr) {
        // The user has been told why; the entry is of no more use.
        for (int i = 0; i < m_pRecentFileList->GetSize(); ++i) {
            if ((*m_pRecentFileList)[i] == path) {
                m_pRecentFileList->Remove(i);
                break;
            }
        }
    }
    // The command counts as handled even when the file did not open; FALSE is kept for ids with no
    // entry behind them.
    return TRUE;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* cmdUI)
{
    if (m_pRecentFileList == nullptr)
        cmdUI->Enable(FALSE);
    else
        m_pRecentFileList->UpdateMenu(cmdUI);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info)
{
    // The text points into m_argv or at a literal and is not copied, so the arguments must outlive
    // the parsing.
    struct Param {
        LPCSTR text;
        BOOL flag;
    };
    std::vector<Param> params;
    bool switchesEnded = false;
    for (int i = 1; i < m_argc; ++i) {
        LPCSTR param = m_argv[i] != nullptr ? m_argv[i] : "";
        // As on Linux, "--" ends the switches: every argument after it names a file.
        if (!switchesEnded && std::strcmp(param, "--") == 0) {
            switchesEnded = true;
            continue;
        }
        // A leading '-' always marks a switch, but a leading '/' does so only before a known
        // switch word, since Linux paths start with it too. For "-p -- -b" the record is given "p"
        // as a switch, then "-b" whole as a file name.
        if (!switchesEnded &&
            (param[0] == '-' || (param[0] == '/' && CCommandLineInfo::IsSwitchWord(param + 1))))
            params.push_back({param + 1, TRUE});
        else
            params.push_back({param, FALSE});
    }
    // The last argument the record is told of is the last one it is given, not a closing "--".
    for (std::size_t i = 0; i < params.size(); ++i)
        info.ParseParam(params[i].text, params[i].flag, i + 1 == params.size());
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info)
{
    BOOL result = TRUE;
    bool failed = false;
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // The command is routed first, so a handler in the message map can take it; OnFileNew is
        // called directly only when none does.
        if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr))
            OnFileNew();
        result = m_pMainWnd != nullptr;
        failed = !result;
        break;
    case CCommandLineInfo::FileOpen:
        result = OpenDocumentFile(info.m_strFileName) != nullptr;
        failed = !result;
        break;
    case CCommandLineInfo::FilePrintTo:
    case CCommandLineInfo::FilePrint:
        // Printing needs no window on the screen; the program ends when it is done.
        m_nCmdShow = SW_HIDE;
        if (OpenDocumentFile(info.m_strFileName) != nullptr && m_pMainWnd != nullptr) {
            // The record belongs to the caller, while the destructor deletes m_pCmdInfo, so the
            // pointer must be cleared again. SendMessage returns only after the command is
            // handled, so the record is there throughout.
            m_pCmdInfo = &info;
            m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
            m_pCmdInfo = nullptr;
        } else {
            failed = true;
        }
        // FALSE even after a good print, to end the program; only failed tells the two outcomes
        // apart.
        result = FALSE;
        break;
    case CCommandLineInfo::FileDDE:
        // No shell conversation ever comes, so there is nothing to wait for and no window.
        result = FALSE;
        failed = true;
        break;
    case CCommandLineInfo::AppUnregister: {
        UnregisterShellFileTypes();
        BOOL unregistered = Unregister();
        if (!info.m_bRunEmbedded)
            AfxMessageBox(unregistered ? AFX_IDP_UNREG_DONE : AFX_IDP_UNREG_FAILURE);
        result = FALSE;
        failed = !unregistered;
        // Remembered for ExitInstance, which then writes no settings back.
        if (m_pCmdInfo == nullptr) {
            // This record is made on the heap and left in place, because it must last until
            // ExitInstance; the destructor frees it.
            m_pCmdInfo = new CCommandLineInfo;
            m_pCmdInfo->m_nShellCommand = CCommandLineInfo::AppUnregister;
        }
        break;
    }
    case CCommandLineInfo::FileNothing:
        break;
    }
    // Kept apart from the result, since FALSE can also mean that the work was done and the program
    // should end.
    m_bStartupFailed = failed ? TRUE : FALSE;
    return result;
}

BOOL CWinApp::Unregister()
{
    // Without both names there is no settings key to remove, which counts as success.
    if (m_pszRegistryKey == nullptr || m_pszProfileName == nullptr)
        return TRUE;
    std::string company = std::string("Software\\") + m_pszRegistryKey;
    std::string application = company + "\\" + m_pszProfileName;
    LSTATUS status = ::RegDeleteTreeA(HKEY_CURRENT_USER, application.c_str());
    // A key that was not there is as good as deleted, so unregistering twice still succeeds.
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
        return FALSE;
    // The company's key goes too once no program keeps anything under it.
    if (KeyIsEmpty(HKEY_CURRENT_USER, company.c_str()))
        ::RegDeleteKeyA(HKEY_CURRENT_USER, company.c_str());
    return TRUE;
}

void CWinApp::UnregisterShellFileTypes()
{
    if (m_pDocManager != nullptr)
        m_pDocManager->UnregisterShellFileTypes();
}
