// CDialog: modal and modeless dialogs from the application's templates, bound to their objects
// by the dialog procedure.
#include <utility>

#include "afx/state.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

namespace {

// The dialog procedure behind every framework dialog. At the first message it sees, the dialog
// being built is bound to its window and subclassed, so the object's map gets every message
// from then on; WM_INITDIALOG reaches OnInitDialog here, through the dialog's own procedure.
INT_PTR CALLBACK AfxDlgProc(HWND hwnd, UINT message, WPARAM, LPARAM)
{
    CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
    if (wnd == nullptr) {
        CDialog* creating = std::exchange(afx::TheState().dialogBeingCreated, nullptr);
        if (creating == nullptr || !creating->SubclassWindow(hwnd))
            return FALSE;
        wnd = creating;
    }
    if (message == WM_INITDIALOG) {
        if (CDialog* dialog = DYNAMIC_DOWNCAST(CDialog, wnd))
            return dialog->OnInitDialog();
        return TRUE;
    }
    return FALSE;
}

}  // namespace

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_lpszTemplateName(MAKEINTRESOURCE(templateId)), m_nIDHelp(templateId), m_pParentWnd(parent)
{
}

CDialog::CDialog(LPCSTR templateName, CWnd* parent) : m_pParentWnd(parent)
{
    if (templateName != nullptr && !IS_INTRESOURCE(templateName)) {
        m_templateName = templateName;
        m_lpszTemplateName = m_templateName;
    } else {
        m_lpszTemplateName = templateName;
    }
}

HWND CDialog::OwnerWindow() const { return afx::SafeOwner(m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr); }

INT_PTR CDialog::DoModal()
{
    HWND owner = OwnerWindow();
    CDialog*& creating = afx::TheState().dialogBeingCreated;
    CDialog* outer = std::exchange(creating, this);
    INT_PTR result = ::DialogBoxParamA(AfxGetResourceHandle(), m_lpszTemplateName, owner, AfxDlgProc, 0);
    creating = outer;
    return result;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) { return Create(MAKEINTRESOURCE(templateId), parent); }

BOOL CDialog::Create(LPCSTR templateName, CWnd* parent)
{
    m_pParentWnd = parent;
    CDialog*& creating = afx::TheState().dialogBeingCreated;
    CDialog* outer = std::exchange(creating, this);
    HWND hwnd = ::CreateDialogParamA(AfxGetResourceHandle(), templateName, OwnerWindow(), AfxDlgProc, 0);
    creating = outer;
    return hwnd != nullptr && hwnd == m_hWnd;
}

BOOL CDialog::OnInitDialog()
{
    if (!UpdateData(FALSE)) {
        TRACE0("the dialog's values could not be shown: it ends\n");
        EndDialog(-1);
        return FALSE;
    }
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;  // the exchange put the focus on the value to correct
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::PreTranslateMessage(MSG* msg)
{
    // Only a modeless dialog's keys come this way; a modal dialog's loop has its own.
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST)
        return ::IsDialogMessageA(m_hWnd, msg);
    return FALSE;
}

void CDialog::GotoDlgCtrl(CWnd* control)
{
    if (control != nullptr)
        ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->m_hWnd), 1);
}
