// CDialog and dialog data exchange. A dialog is built by the dialog manager from a template of
// the application's resources; its object is bound to the window before WM_INITDIALOG, so the
// dialog's map sees its messages, and Enter, Escape and the close box end it through the
// dialog manager and the map's IDOK and IDCANCEL entries.
#pragma once

#include "afxctrls.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    explicit CDialog(LPCSTR templateName, CWnd* parent = nullptr);

    // Runs the dialog modally over its parent (by default the application's main window) and
    // answers the value given to EndDialog, or -1 when the dialog could not be made.
    virtual INT_PTR DoModal();
    // A modeless dialog; the caller shows it unless its template has WS_VISIBLE.
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    BOOL Create(LPCSTR templateName, CWnd* parent = nullptr);
    void EndDialog(int result) { ::EndDialog(m_hWnd, result); }

    // Fills the controls from the members (UpdateData(FALSE)); TRUE gives the focus to the first
    // control that takes it.
    virtual BOOL OnInitDialog();
    // Takes the values back (UpdateData(TRUE)) and ends the dialog with IDOK when they are valid.
    virtual void OnOK();
    virtual void OnCancel();
    BOOL PreTranslateMessage(MSG* msg) override;

    void NextDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
    void PrevDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
    void GotoDlgCtrl(CWnd* control);
    void SetDefID(UINT id) { ::SendMessageA(m_hWnd, DM_SETDEFID, id, 0); }
    DWORD GetDefID() const { return static_cast<DWORD>(::SendMessageA(m_hWnd, DM_GETDEFID, 0, 0)); }
    void MapDialogRect(LPRECT rect) const { ::MapDialogRect(m_hWnd, rect); }

    LPCSTR m_lpszTemplateName{nullptr};
    UINT m_nIDHelp{0};
    CWnd* m_pParentWnd{nullptr};

protected:
    DECLARE_MESSAGE_MAP()

private:
    HWND OwnerWindow() const;
    // The template's name as given, kept when it is a string.
    CString m_templateName;
};

// What UpdateData hands DoDataExchange: the direction and the dialog.
class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate);

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    HWND m_hWndLastControl{nullptr};
    BOOL m_bEditLastControl{FALSE};

    // The control `id` of the dialog, remembered as the one to go back to when a value fails.
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    // Puts the focus back on the last control and abandons the exchange: UpdateData answers FALSE.
    [[noreturn]] void Fail();
};

void DDX_Text(CDataExchange* dx, int id, CString& value);
// A value that is not a number is refused with a message and fails the exchange.
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);
void DDX_Check(CDataExchange* dx, int id, int& value);
// Binds `control` to the dialog's control `id` (subclassing it) the first time.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars);
