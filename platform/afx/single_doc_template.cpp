// CSingleDocTemplate: one document in the main frame, made once and reused by File New and Open.
#include <cstdint>

#include "afx/state.h"
#include "afxdoc.h"

// Keeps at most one document and reuses it, with its frame, when a file is opened or a new one
// started. OpenDocumentFile drives this: it gets or creates the document, makes a frame if there
// is none, fills the document from the path or as new, and hands both to InitialUpdateFrame.
// AddDocument and RemoveDocument keep m_pOnlyDoc in step with the base class, and that pointer
// decides whether the next call reuses or creates.
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

namespace {

// The frame that shows `document`: that of its first view, else the main window.
CFrameWnd* FrameOf(CDocument* document)
{
    POSITION position = document->GetFirstViewPosition();
    if (CView* view = document->GetNextView(position)) {
        if (CFrameWnd* frame = view->GetParentFrame())
            return frame;
    }
    CWnd* main = AfxGetMainWnd();
    return main != nullptr && main->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(main) : nullptr;
}

}  // namespace

CSingleDocTemplate::CSingleDocTemplate(UINT resourceId, CRuntimeClass* docClass, CRuntimeClass* frameClass,
                                       CRuntimeClass* viewClass)
    : CDocTemplate(resourceId, docClass, frameClass, viewClass)
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    if (m_pOnlyDoc != nullptr)
        m_pOnlyDoc->OnCloseDocument();
}

POSITION CSingleDocTemplate::GetFirstDocPosition() const
{
    // Just a non-null mark for "there is one", not an address to read. GetNextDoc sets it back to
    // null, so a loop over the documents ends after one round.
    return m_pOnlyDoc != nullptr ? reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(1)) : nullptr;
}

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& position) const
{
    CDocument* document = position != nullptr ? m_pOnlyDoc : nullptr;
    position = nullptr;
    return document;
}

void CSingleDocTemplate::AddDocument(CDocument* document)
{
    ASSERT(m_pOnlyDoc == nullptr);
    CDocTemplate::AddDocument(document);
    m_pOnlyDoc = document;
}

void CSingleDocTemplate::RemoveDocument(CDocument* document)
{
    CDocTemplate::RemoveDocument(document);
    // Compared first, so that removing some other document does not drop the one held.
    if (m_pOnlyDoc == document)
        m_pOnlyDoc = nullptr;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* document)
{
    CString name;
    if (!GetDocString(name, docName) || name.IsEmpty())
        name.LoadString(AFX_IDS_UNTITLED);
    document->SetTitle(name);
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCSTR pathName, BOOL makeVisible)
{
    CDocument* document = nullptr;
    CFrameWnd* frame = nullptr;
    bool created = false;
    if (m_pOnlyDoc != nullptr) {
        document = m_pOnlyDoc;
        // Asked before the new contents go in: when it returns false the call ends and the
        // document stays open in its frame.
        if (!document->SaveModified())
            return nullptr;
        frame = FrameOf(document);
    } else {
        document = CreateNewDocument();
        created = true;
    }
    if (document == nullptr) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return nullptr;
    }
    if (frame == nullptr) {
        // Nothing that goes wrong while the frame is made may delete the document under us.
        BOOL autoDelete = document->m_bAutoDelete;
        document->m_bAutoDelete = FALSE;
        frame = CreateNewFrame(document, nullptr);
        document->m_bAutoDelete = autoDelete;
        if (frame == nullptr) {
            AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
            // A reused document existed before this call and outlives the failure.
            if (created)
                delete document;
            return nullptr;
        }
    }

    if (pathName == nullptr) {
        SetDefaultTitle(document);
        if (!makeVisible)
            document->m_bEmbedded = TRUE;
        if (!document->OnNewDocument()) {
            if (created)
                frame->DestroyWindow();  // and with its view, the document
            return nullptr;
        }
    } else {
        BOOL wasModified = document->IsModified();
        // Cleared so that the flag can serve as a sign after a failed load: still clear means that
        // the load changed nothing, set means that it stopped halfway.
        document->SetModifiedFlag(FALSE);
        if (!document->OnOpenDocument(pathName)) {
            if (created) {
                frame->DestroyWindow();
            } else if (!document->IsModified()) {
                // The document the user had is untouched.
                document->SetModifiedFlag(wasModified);
            } else {
                // The failed load left the document in pieces: it starts afresh.
                SetDefaultTitle(document);
                document->OnNewDocument();
            }
            return nullptr;
        }
        document->SetPathName(pathName);
    }

    CWinThread* thread = AfxGetThread();
    // Only a frame from a call that created the document can become the main window, and only
    // while the thread has none.
    if (created && thread != nullptr && thread->m_pMainWnd == nullptr)
        thread->m_pMainWnd = frame;
    // Comes last, so that the views are first updated with the document already filled.
    InitialUpdateFrame(frame, document, makeVisible);
    return document;
}
