// CDocManager: the application's document templates, File New, File Open and its dialog, and
// opening a document by path.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "afx/state.h"
#include "afxdoc.h"
#include "commdlg.h"
#include "winreg.h"

// Keeps the application's list of document templates and answers File New, File Open and opening
// by path from it. New uses the first template; opening asks the templates in turn how well they
// match the path, then hands it to the best one or brings forward a document that is open already.
// The file dialog builds its filter from the same list, and a path chosen there goes through the
// application object. Saving, closing, counting and unregistering walk the list in the order the
// templates were added.
IMPLEMENT_DYNAMIC(CDocManager, CObject)

namespace {

// Room for any path the system can name, not only the platform's MAX_PATH.
constexpr std::size_t kPathBuffer = 4096;

// A position is the index plus one, so that index 0 becomes 1 and null stays free to mean the end.
POSITION PositionOf(std::size_t index) { return reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(index + 1)); }

// Null wraps round to the largest size_t, so the result counts only when the position is not null.
std::size_t IndexOf(POSITION position) { return reinterpret_cast<std::uintptr_t>(position) - 1; }

// A template's filter ("name\0*.ext\0") when its document string names both, and its extension
// as the dialog's default when `defaultExtension` asks for it.
void AppendFilter(std::string& filter, CDocTemplate* docTemplate, CString* defaultExtension)
{
    CString name;
    CString extension;
    // A template lacking either part adds nothing and leaves the default extension as it was.
    if (!docTemplate->GetDocString(name, CDocTemplate::filterName) || name.IsEmpty() ||
        !docTemplate->GetDocString(extension, CDocTemplate::filterExt) || extension.IsEmpty())
        return;
    // The dialog wants its default extension without the dot: ".txt" becomes "txt", while the
    // filter below keeps the dot and gives "*.txt".
    if (defaultExtension != nullptr)
        *defaultExtension = static_cast<LPCSTR>(extension) + (extension[0] == '.' ? 1 : 0);
    filter += static_cast<LPCSTR>(name);
    // Appended as a character, because appending a C string stops at its terminator and would lose
    // the zero.
    filter += '\0';
    filter += '*';
    filter += static_cast<LPCSTR>(extension);
    filter += '\0';
}

// True only when the default value of the extension's key is a string exactly equal to the type
// id. A missing key, another value type or a value too long for the buffer all answer false.
bool ExtensionNamesType(LPCSTR extension, LPCSTR typeId)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CLASSES_ROOT, extension, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    char value[256] = {};
    // One byte is held back so the value ends in a zero even if the stored data has none.
    DWORD size = sizeof value - 1;
    DWORD type = 0;
    bool names = ::RegQueryValueExA(key, "", nullptr, &type, reinterpret_cast<LPBYTE>(value), &size) ==
                     ERROR_SUCCESS &&
                 type == REG_SZ && std::strcmp(value, typeId) == 0;
    ::RegCloseKey(key);
    return names;
}

}  // namespace

// Templates without m_bAutoDelete are left for their owner to delete.
CDocManager::~CDocManager()
{
    for (CDocTemplate* docTemplate : m_templateList)
        if (docTemplate->m_bAutoDelete)
            delete docTemplate;
}

void CDocManager::AddDocTemplate(CDocTemplate* docTemplate)
{
    if (docTemplate == nullptr)
        return;
    // The document string is loaded before the template joins the list, so the filters and type
    // ids can be read from then on.
    docTemplate->LoadTemplate();
    m_templateList.push_back(docTemplate);
}

POSITION CDocManager::GetFirstDocTemplatePosition() const
{
    return m_templateList.empty() ? nullptr : PositionOf(0);
}

CDocTemplate* CDocManager::GetNextDocTemplate(POSITION& position) const
{
    std::size_t index = IndexOf(position);
    if (position == nullptr || index >= m_templateList.size()) {
        position = nullptr;
        return nullptr;
    }
    // With three templates the position runs 1, 2, 3 and then null, which ends the caller's loop.
    position = index + 1 < m_templateList.size() ? PositionOf(index + 1) : nullptr;
    return m_templateList[index];
}

int CDocManager::GetDocumentCount() const
{
    int count = 0;
    // GetNextDoc is called only to move the position on; its document is not needed.
    for (CDocTemplate* docTemplate : m_templateList)
        for (POSITION position = docTemplate->GetFirstDocPosition(); position != nullptr;
             docTemplate->GetNextDoc(position))
            ++count;
    return count;
}

// On entry fileName holds the name to propose, and on success the chosen path; a cancelled dialog
// leaves it unchanged. With a template given, only that template's filter is offered beside the
// one for all files.
BOOL CDocManager::DoPromptFileName(CString& fileName, UINT titleId, DWORD flags, BOOL openFileDialog,
                                   CDocTemplate* docTemplate)
{
    CString title;
    title.LoadString(titleId);
    std::string filter;
    CString defaultExtension;
    if (docTemplate != nullptr) {
        AppendFilter(filter, docTemplate, &defaultExtension);
    } else {
        bool first = true;
        for (CDocTemplate* each : m_templateList) {
            // The dialog takes a single default extension, and only the first template in the list
            // may set it.
            AppendFilter(filter, each, first ? &defaultExtension : nullptr);
            first = false;
        }
    }
    CString allFilter;
    allFilter.LoadString(AFX_IDS_ALLFILTER);
    filter += static_cast<LPCSTR>(allFilter);
    filter += '\0';
    filter += "*.*";
    filter += '\0';
    // The dialog reads pairs of strings until it meets an empty one, so a second zero closes the
    // list.
    filter += '\0';

    std::vector<char> file(kPathBuffer, '\0');
    // Cut to 4095 characters, which leaves the buffer's last zero as the terminator.
    CString proposed = fileName.Left(static_cast<int>(kPathBuffer) - 1);
    std::copy_n(static_cast<LPCSTR>(proposed), proposed.GetLength(), file.begin());

    OPENFILENAMEA ofn;
    CWnd* main = AfxGetMainWnd();
    ofn.hwndOwner = afx::SafeOwner(main != nullptr ? main->m_hWnd : nullptr);
    // The structure only borrows these pointers, so the filter, buffer, title and extension must
    // outlive the dialog call.
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrTitle = title;
    ofn.lpstrDefExt = defaultExtension.IsEmpty() ? nullptr : static_cast<LPCSTR>(defaultExtension);
    // The platform's file dialog asks before replacing a file, and only hides the read-only box.
    ofn.Flags = OFN_HIDEREADONLY | (openFileDialog ? 0 : OFN_OVERWRITEPROMPT) | flags;
    BOOL chosen = openFileDialog ? ::GetOpenFileNameA(&ofn) : ::GetSaveFileNameA(&ofn);
    if (chosen)
        fileName = file.data();
    return chosen;
}

CDocument* CDocManager::OpenDocumentFile(LPCSTR fileName)
{
    CString path;
    if (!AfxFullPath(path, fileName)) {
        CFileException(CFileException::badPath, -1, fileName).ReportError(MB_ICONEXCLAMATION);
        return nullptr;
    }
    CDocTemplate::Confidence best = CDocTemplate::noAttempt;
    CDocTemplate* bestTemplate = nullptr;
    CDocument* openDocument = nullptr;
    for (CDocTemplate* docTemplate : m_templateList) {
        CDocument* match = nullptr;
        CDocTemplate::Confidence confidence = docTemplate->MatchDocType(path, match);
        // The comparison is strict, so among equal matches the template added first wins, and one
        // that answers noAttempt is not chosen.
        if (confidence > best) {
            best = confidence;
            bestTemplate = docTemplate;
        }
        if (confidence == CDocTemplate::yesAlreadyOpen) {
            openDocument = match;
            break;
        }
    }
    // A document that is open already is only brought to the front.
    if (openDocument != nullptr) {
        // Only the frame of the first view is activated; a document without views is returned as
        // it is.
        POSITION position = openDocument->GetFirstViewPosition();
        if (CView* view = openDocument->GetNextView(position)) {
            if (CFrameWnd* frame = view->GetParentFrame())
                frame->ActivateFrame();
        }
        return openDocument;
    }
    if (bestTemplate == nullptr) {
        AfxMessageBox(AFX_IDP_FAILED_TO_OPEN_DOC);
        return nullptr;
    }
    return bestTemplate->OpenDocumentFile(path);
}

// Stops at the first template that refuses, so later ones are not asked, and documents saved
// before that stay saved.
BOOL CDocManager::SaveAllModified()
{
    for (CDocTemplate* docTemplate : m_templateList)
        if (!docTemplate->SaveAllModified())
            return FALSE;
    return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL endSession)
{
    for (CDocTemplate* docTemplate : m_templateList)
        docTemplate->CloseAllDocuments(endSession);
}

void CDocManager::OnFileNew()
{
    if (m_templateList.empty()) {
        TRACE("File New without a document template\n");
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return;
    }
    // A null path asks for a new document instead of one read from a file.
    m_templateList.front()->OpenDocumentFile(nullptr);
}

void CDocManager::OnFileOpen()
{
    CString newName;
    if (!DoPromptFileName(newName, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr))
        return;
    if (CWinApp* app = AfxGetApp())
        app->OpenDocumentFile(newName);
}

void CDocManager::UnregisterShellFileTypes()
{
    for (CDocTemplate* docTemplate : m_templateList) {
        CString typeId;
        // An empty id must be skipped: as a subkey name it would stand for the root key itself,
        // not for one type.
        if (docTemplate->GetDocString(typeId, CDocTemplate::regFileTypeId) && !typeId.IsEmpty())
            ::RegDeleteTreeA(HKEY_CLASSES_ROOT, typeId);
        // The extension's key goes only while it still names this type: another program may
        // have taken the extension over since.
        CString extension;
        // The id is tested again because an empty one would equal an extension's empty default
        // value.
        if (!typeId.IsEmpty() && docTemplate->GetDocString(extension, CDocTemplate::filterExt) &&
            !extension.IsEmpty() && ExtensionNamesType(extension, typeId))
            ::RegDeleteTreeA(HKEY_CLASSES_ROOT, extension);
    }
}
