// CDocument: its title and path, its views and the frames they are in, and its commands.
#include <algorithm>
#include <cstdint>

#include "afx/state.h"
#include "afxdoc.h"

// Ties a document to its views in both directions: it lists them, and each view points back to it.
// AddView and RemoveView keep both sides in step and end in OnChangedViewList, which closes an
// auto-deleting document once its last view has gone and otherwise renumbers the frames. The close
// command asks SaveModified first, then OnCloseDocument destroys the frames and possibly the
// document itself. Commands the document does not handle go on to its template.
IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

namespace {

// Positions are indexes, so the list must not change during a walk. With views A, B and C,
// removing A after it was returned leaves position 2, which then means C, and B is skipped.
POSITION PositionOf(std::size_t index) { return reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(index + 1)); }

std::size_t IndexOf(POSITION position) { return reinterpret_cast<std::uintptr_t>(position) - 1; }

}  // namespace

CDocument::~CDocument()
{
    // Views that outlive their document must not point at it.
    for (CView* view : m_viewList)
        view->m_pDocument = nullptr;
    m_viewList.clear();
    if (m_pDocTemplate != nullptr)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCSTR title)
{
    m_strTitle = title;
    UpdateFrameCounts();
}

void CDocument::SetPathName(LPCSTR pathName, BOOL addToMRU)
{
    CString full;
    // When no full path can be formed, the name is kept as given.
    if (!AfxFullPath(full, pathName))
        full = pathName;
    m_strPathName = full;
    m_bEmbedded = FALSE;
    // The title is taken from the path, replacing one set earlier, so a caller wanting another
    // must set it afterwards.
    SetTitle(AfxGetFileTitle(full));
    if (addToMRU) {
        if (CWinApp* app = AfxGetApp())
            app->AddToRecentFileList(m_strPathName);
    }
}

POSITION CDocument::GetFirstViewPosition() const { return m_viewList.empty() ? nullptr : PositionOf(0); }

CView* CDocument::GetNextView(POSITION& position) const
{
    std::size_t index = IndexOf(position);
    if (position == nullptr || index >= m_viewList.size()) {
        position = nullptr;
        return nullptr;
    }
    position = index + 1 < m_viewList.size() ? PositionOf(index + 1) : nullptr;
    return m_viewList[index];
}

void CDocument::AddView(CView* view)
{
    if (view == nullptr || std::find(m_viewList.begin(), m_viewList.end(), view) != m_viewList.end())
        return;
    // The view leaves its old document first. If it was the last view there, that document may
    // close and delete itself; the view is off its list by then and survives.
    if (view->m_pDocument != nullptr && view->m_pDocument != this)
        view->m_pDocument->RemoveView(view);
    m_viewList.push_back(view);
    view->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* view)
{
    auto it = std::find(m_viewList.begin(), m_viewList.end(), view);
    if (it == m_viewList.end())
        return;
    m_viewList.erase(it);
    view->m_pDocument = nullptr;
    // This may delete the document, so nothing may touch its members afterwards.
    OnChangedViewList();
}

void CDocument::OnChangedViewList()
{
    if (m_bAutoDelete && m_viewList.empty()) {
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject)
{
    // A copy: an update may change the list.
    std::vector<CView*> views = m_viewList;
    for (CView* view : views)
        if (view != sender)
            view->OnUpdate(sender, hint, hintObject);
}

void CDocument::UpdateFrameCounts()
{
    // Collects each frame once, in the order of its first view: with two views in one frame and a
    // third in another, the frames become 1 and 2.
    std::vector<CFrameWnd*> frames;
    for (CView* view : m_viewList) {
        CFrameWnd* frame = view->GetParentFrame();
        if (frame != nullptr && std::find(frames.begin(), frames.end(), frame) == frames.end())
            frames.push_back(frame);
    }
    // Frames are numbered only when there are several: "Untitled:1", "Untitled:2".
    int number = 0;
    for (CFrameWnd* frame : frames) {
        frame->m_nWindow = frames.size() == 1 ? 0 : ++number;
        frame->OnUpdateFrameTitle(TRUE);
    }
}

void CDocument::SendInitialUpdate()
{
    std::vector<CView*> views = m_viewList;
    for (CView* view : views)
        view->OnInitialUpdate();
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    // Cleared after DeleteContents, in case emptying the document marks it modified.
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    // While its frames go, the last view leaving must not delete the document under us.
    BOOL autoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    // Destroying one frame can take several views off the list, so each turn starts again from the
    // front instead of holding an iterator.
    while (!m_viewList.empty()) {
        CView* view = m_viewList.front();
        CFrameWnd* frame = view->GetParentFrame();
        if (frame != nullptr) {
            PreCloseFrame(frame);
            frame->DestroyWindow();
        } else {
            view->DestroyWindow();
        }
        // A view whose window was already gone leaves the list by hand.
        if (!m_viewList.empty() && m_viewList.front() == view)
            RemoveView(view);
    }
    m_bAutoDelete = autoDelete;
    DeleteContents();
    // The last use of the object: callers must not touch the document after closing it.
    if (m_bAutoDelete)
        delete this;
}

// TRUE means the caller may go on, either because nothing changed, the save succeeded or the user
// chose No. Cancel answers FALSE, and so does a Yes whose save fails or is cancelled in the file
// dialog.
BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    CString name = m_strPathName;
    if (name.IsEmpty()) {
        name = m_strTitle;
        if (name.IsEmpty())
            name.LoadString(AFX_IDS_UNTITLED);
    }
    CString prompt;
    AfxFormatString1(prompt, AFX_IDP_ASK_TO_SAVE, name);
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL, AFX_IDP_ASK_TO_SAVE)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return DoFileSave();
    default:
        return TRUE;
    }
}

// With the document in two frames, closing the first asks nothing and closing the second asks to
// save.
BOOL CDocument::CanCloseFrame(CFrameWnd* frame)
{
    // Another frame showing the document keeps it open, so closing this one loses nothing.
    for (CView* view : m_viewList)
        if (view->GetParentFrame() != frame)
            return TRUE;
    return SaveModified();
}

BOOL CDocument::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // The document's own handlers come first, so the template sees only what they leave.
    if (CCmdTarget::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    return m_pDocTemplate != nullptr && m_pDocTemplate->OnCmdMsg(id, code, extra, handlerInfo);
}

void CDocument::OnFileClose()
{
    if (!SaveModified())
        return;
    OnCloseDocument();
}

void CDocument::OnFileSave() { DoFileSave(); }

// Without a path DoSave asks the user for one, even when the document already has a file.
void CDocument::OnFileSaveAs() { DoSave(nullptr); }
