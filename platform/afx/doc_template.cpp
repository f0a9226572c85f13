// CDocTemplate: the document string, and the document, frame and view it makes from its
// run-time classes.
#include <cstring>

#include "afx/state.h"
#include "afxdoc.h"

// Describes one kind of document by a resource id and three run-time classes, and makes the
// document and its frame from them. The resource string is split into fields that supply the
// filter, extension and type id, and the extension also decides how well a path matches.
// CreateNewDocument links the document to this template, and CreateNewFrame passes document and
// view class on to the frame through a creation context. The walks over open documents rely on
// GetFirstDocPosition and GetNextDoc.
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

BOOL AfxExtractSubString(CString& field, LPCSTR fullString, int index, char separator)
{
    // Emptied first, so a failed call leaves no old text behind.
    field.Empty();
    if (fullString == nullptr || index < 0)
        return FALSE;
    const char* start = fullString;
    // Skips one separator for each step of the index. With "one,two,,four" and a comma, index 1
    // gives "two", index 2 gives an empty field and TRUE, and index 4 gives FALSE.
    for (; index > 0; --index) {
        const char* next = std::strchr(start, separator);
        if (next == nullptr)
            return FALSE;
        start = next + 1;
    }
    const char* end = std::strchr(start, separator);
    field = end != nullptr ? CString(start, static_cast<int>(end - start)) : CString(start);
    return TRUE;
}

CDocTemplate::CDocTemplate(UINT resourceId, CRuntimeClass* docClass, CRuntimeClass* frameClass,
                           CRuntimeClass* viewClass)
    : m_nIDResource(resourceId), m_pDocClass(docClass), m_pFrameClass(frameClass), m_pViewClass(viewClass)
{
}

CDocTemplate::~CDocTemplate() = default;

void CDocTemplate::LoadTemplate()
{
    // A string that is already there is kept, and a failed load is only traced: the fields then
    // come out empty or missing.
    if (m_strDocStrings.IsEmpty() && !m_strDocStrings.LoadString(m_nIDResource))
        TRACE("no document string %u for a document template\n", m_nIDResource);
}

BOOL CDocTemplate::GetDocString(CString& text, DocStringIndex index) const
{
    return AfxExtractSubString(text, m_strDocStrings, static_cast<int>(index));
}

void CDocTemplate::AddDocument(CDocument* document)
{
    document->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* document)
{
    // A document that has since moved to another template keeps its new link.
    if (document->m_pDocTemplate == this)
        document->m_pDocTemplate = nullptr;
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCSTR pathName, CDocument*& match)
{
    match = nullptr;
    for (POSITION position = GetFirstDocPosition(); position != nullptr;) {
        CDocument* document = GetNextDoc(position);
        if (!document->GetPathName().IsEmpty() && AfxComparePath(document->GetPathName(), pathName)) {
            match = document;
            return yesAlreadyOpen;
        }
    }
    CString extension;
    if (GetDocString(extension, filterExt) && !extension.IsEmpty()) {
        const char* dot = std::strrchr(pathName, '.');
        // The text compared starts at the last dot, so the extension field needs its dot: ".txt"
        // matches "/docs/A.TXT" regardless of case, while "/docs/a.bak" falls through to the
        // foreign answer.
        if (dot != nullptr && extension.CompareNoCase(dot) == 0)
            return yesAttemptNative;
    }
    return yesAttemptForeign;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (m_pDocClass == nullptr)
        return nullptr;
    CObject* made = m_pDocClass->CreateObject();
    // The class is checked before the cast, and an object of another kind is deleted below rather
    // than returned.
    auto* document = made != nullptr && made->IsKindOf(RUNTIME_CLASS(CDocument)) ? static_cast<CDocument*>(made)
                                                                                : nullptr;
    if (document == nullptr) {
        TRACE("the document class %s cannot be created\n", m_pDocClass->m_lpszClassName);
        delete made;
        return nullptr;
    }
    AddDocument(document);
    return document;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* document, CFrameWnd* other)
{
    // The context lives on the stack, so it is good only until this call returns.
    CCreateContext context;
    context.m_pCurrentFrame = other;
    context.m_pCurrentDoc = document;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    if (m_pFrameClass == nullptr)
        return nullptr;
    CObject* made = m_pFrameClass->CreateObject();
    auto* frame = made != nullptr && made->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(made)
                                                                             : nullptr;
    if (frame == nullptr) {
        TRACE("the frame class %s cannot be created\n", m_pFrameClass->m_lpszClassName);
        delete made;
        return nullptr;
    }
    // A frame that fails deletes itself as its window goes.
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible)
{
    frame->InitialUpdateFrame(document, makeVisible);
}

BOOL CDocTemplate::SaveAllModified()
{
    for (POSITION position = GetFirstDocPosition(); position != nullptr;) {
        CDocument* document = GetNextDoc(position);
        if (!document->SaveModified())
            return FALSE;
    }
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    for (POSITION position = GetFirstDocPosition(); position != nullptr;) {
        // The position moves on before the close, because OnCloseDocument may delete the document.
        CDocument* document = GetNextDoc(position);
        document->OnCloseDocument();
    }
}
