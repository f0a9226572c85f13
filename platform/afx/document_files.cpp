// CDocument and its file: opening, saving, the Save and Save As commands, and how a failure
// is told to the user.
#include <sys/stat.h>
#include <unistd.h>

#include <exception>
#include <memory>

#include "afx/state.h"
#include "afxdoc.h"
#include "commdlg.h"

namespace {

bool Exists(LPCSTR path)
{
    struct stat info;
    return ::stat(path, &info) == 0;
}

// Runs `step`, answering the exception it threw (a copy, or a generic one for anything that is
// not the framework's), or null when it went through.
template <typename Step>
std::unique_ptr<CException> Attempt(Step step)
{
    try {
        step();
    } catch (const CFileException& failure) {
        return std::make_unique<CFileException>(failure);
    } catch (const CArchiveException& failure) {
        return std::make_unique<CArchiveException>(failure);
    } catch (const CException&) {
        return std::make_unique<CException>();
    } catch (const std::exception&) {
        return std::make_unique<CException>();
    }
    return nullptr;
}

}  // namespace

CFile* CDocument::GetFile(LPCSTR fileName, UINT openFlags, CFileException* error)
{
    auto* file = new CFile;
    if (!file->Open(fileName, openFlags, error)) {
        delete file;
        return nullptr;
    }
    return file;
}

void CDocument::ReleaseFile(CFile* file, BOOL abort)
{
    if (abort) {
        file->Abort();
        delete file;
        return;
    }
    try {
        file->Close();
    } catch (...) {
        delete file;
        throw;
    }
    delete file;
}

void CDocument::ReportSaveLoadException(LPCSTR pathName, const CException* error, BOOL, UINT defaultPrompt)
{
    UINT prompt = defaultPrompt;
    CString message;
    if (error != nullptr && error->IsKindOf(RUNTIME_CLASS(CFileException))) {
        CFileException named(*static_cast<const CFileException*>(error));
        if (named.m_strFileName.IsEmpty() && !AfxFullPath(named.m_strFileName, pathName))
            named.m_strFileName = pathName;
        message = named.GetErrorMessage();
        prompt = static_cast<UINT>(AFX_IDP_FILE_NONE + named.m_cause);
    } else if (error != nullptr && error->IsKindOf(RUNTIME_CLASS(CArchiveException))) {
        switch (static_cast<const CArchiveException*>(error)->m_cause) {
        case CArchiveException::badSchema:
        case CArchiveException::badClass:
        case CArchiveException::badIndex:
        case CArchiveException::endOfFile:
            prompt = AFX_IDP_FAILED_INVALID_FORMAT;
            break;
        default:
            break;
        }
    }
    if (message.IsEmpty())
        AfxFormatString1(message, prompt, AfxGetFileTitle(pathName));
    AfxMessageBox(message, MB_ICONEXCLAMATION, prompt);
}

BOOL CDocument::OnOpenDocument(LPCSTR pathName)
{
    CFileException error;
    CFile* file = GetFile(pathName, CFile::modeRead | CFile::shareDenyWrite, &error);
    if (file == nullptr) {
        ReportSaveLoadException(pathName, &error, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    DeleteContents();
    // Modified while it loads: a load that fails half way leaves a document that is neither
    // the old one nor the file's.
    SetModifiedFlag();
    std::unique_ptr<CException> failure = Attempt([&] {
        CArchive archive(file, CArchive::load | CArchive::bNoFlushOnDelete);
        archive.m_pDocument = this;
        // An empty file has nothing to load.
        if (file->GetLength() != 0)
            Serialize(archive);
        archive.Close();
    });
    if (failure != nullptr)
        ReleaseFile(file, TRUE);
    else
        failure = Attempt([&] { ReleaseFile(file, FALSE); });
    if (failure != nullptr) {
        DeleteContents();
        ReportSaveLoadException(pathName, failure.get(), FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCSTR pathName)
{
    bool existed = pathName != nullptr && Exists(pathName);
    CFileException error;
    CFile* file = GetFile(pathName, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &error);
    if (file == nullptr) {
        ReportSaveLoadException(pathName, &error, TRUE, AFX_IDP_INVALID_FILENAME);
        return FALSE;
    }
    CString fullPath = file->GetFilePath();
    std::unique_ptr<CException> failure = Attempt([&] {
        CArchive archive(file, CArchive::store | CArchive::bNoFlushOnDelete);
        archive.m_pDocument = this;
        Serialize(archive);
        archive.Close();
    });
    if (failure != nullptr)
        ReleaseFile(file, TRUE);
    else
        failure = Attempt([&] { ReleaseFile(file, FALSE); });
    if (failure != nullptr) {
        // Only a file this save made is taken away again; one that was there stays.
        if (!existed)
            ::unlink(fullPath);
        ReportSaveLoadException(pathName, failure.get(), TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::DoSave(LPCSTR pathName, BOOL replace)
{
    CString newName = pathName;
    if (newName.IsEmpty()) {
        CDocTemplate* docTemplate = GetDocTemplate();
        newName = m_strPathName;
        if (replace && newName.IsEmpty()) {
            // The title proposes a name in the current folder, not a path.
            newName = m_strTitle;
            if (int slash = newName.Find('/'); slash >= 0)
                newName = newName.Left(slash);
            CString extension;
            if (docTemplate != nullptr && docTemplate->GetDocString(extension, CDocTemplate::filterExt) &&
                !extension.IsEmpty())
                newName += extension;
        }
        CWinApp* app = AfxGetApp();
        if (app == nullptr ||
            !app->DoPromptFileName(newName, replace ? AFX_IDS_SAVEFILE : AFX_IDS_SAVEFILECOPY,
                                   OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, FALSE, docTemplate))
            return FALSE;
    }
    if (!OnSaveDocument(newName))
        return FALSE;
    if (replace)
        SetPathName(newName);
    return TRUE;
}

BOOL CDocument::DoFileSave()
{
    bool writable = !m_strPathName.IsEmpty() && ::access(m_strPathName, W_OK) == 0;
    if (!writable)
        return DoSave(nullptr);
    // Nothing was changed since the file was read or written: writing the document again could
    // only lose what the file holds beyond it.
    if (!IsModified())
        return TRUE;
    return DoSave(m_strPathName);
}
