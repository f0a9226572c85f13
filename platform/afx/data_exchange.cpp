// Dialog data exchange: values between a dialog's members and its controls.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "afx/state.h"

// Carries values between a dialog's members and its controls, towards the members when
// m_bSaveAndValidate is set and towards the controls otherwise. A DDX function first has the
// CDataExchange object find the control and remember it as the last one. DDV_MaxChars and Fail
// work on that remembered control, so a check must directly follow the exchange it belongs to.
// Fail ends the exchange by throwing, and members stored before that keep their new values.
CDataExchange::CDataExchange(CWnd* dialog, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog)
{
}

// Never returns null, as Fail throws when the control is missing. The edit mark is cleared here so
// that one left by an earlier control does not carry over.
HWND CDataExchange::PrepareCtrl(int id)
{
    HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
    if (control == nullptr) {
        TRACE("the dialog has no control %d to exchange a value with\n", id);
        Fail();
    }
    m_hWndLastControl = control;
    m_bEditLastControl = FALSE;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int id)
{
    HWND control = PrepareCtrl(id);
    // Must follow PrepareCtrl, which clears this mark.
    m_bEditLastControl = TRUE;
    return control;
}

// Does not return. When saving, it puts the focus on the control at fault and selects an edit
// control's whole text, ready to be typed over.
void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_hWndLastControl != nullptr) {
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl)
            ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    throw afx::DataExchangeFailed{};
}

namespace {

CString TextOf(HWND control)
{
    CString text;
    // GetWindowTextA counts the terminator in its limit, hence the length plus one.
    int length = ::GetWindowTextLengthA(control);
    ::GetWindowTextA(control, text.GetBuffer(length), length + 1);
    text.ReleaseBuffer();
    return text;
}

// A whole decimal number, with white space around it allowed.
bool ParseNumber(const CString& text, bool allowNegative, long long& value)
{
    const char* begin = text;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    value = std::strtoll(begin, &end, 10);
    // An unmoved end means no digits, as in an empty field or "abc". Text after the number fails
    // further down: "12 " passes and "12x" does not.
    if (end == begin || errno == ERANGE)
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    if (*end != '\0')
        return false;
    // The 64-bit value is compared before it is narrowed. 4294967295 passes as unsigned but not as
    // signed, and -1 is refused for an unsigned field instead of wrapping.
    return allowNegative ? value >= INT32_MIN && value <= INT32_MAX : value >= 0 && value <= UINT32_MAX;
}

// Ends in Fail and so never returns. The assignments after it in the DDX_Text functions therefore
// see only parsed values, and the member keeps its old number when the text is bad.
void RefuseValue(CDataExchange* dx, UINT promptId)
{
    AfxMessageBox(promptId, MB_ICONEXCLAMATION, promptId);
    dx->Fail();
}

}  // namespace

void DDX_Text(CDataExchange* dx, int id, CString& value)
{
    HWND control = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = TextOf(control);
    else
        ::SetWindowTextA(control, value);
}

void DDX_Text(CDataExchange* dx, int id, int& value)
{
    HWND control = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate) {
        long long parsed = 0;
        if (!ParseNumber(TextOf(control), true, parsed))
            RefuseValue(dx, AFX_IDP_PARSE_INT);
        value = static_cast<int>(parsed);
    } else {
        ::SetWindowTextA(control, std::to_string(value).c_str());
    }
}

void DDX_Text(CDataExchange* dx, int id, UINT& value)
{
    HWND control = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate) {
        long long parsed = 0;
        if (!ParseNumber(TextOf(control), false, parsed))
            RefuseValue(dx, AFX_IDP_PARSE_UINT);
        value = static_cast<UINT>(parsed);
    } else {
        ::SetWindowTextA(control, std::to_string(value).c_str());
    }
}

// The button's check state passes unchanged in both directions, so a third state of 2 survives.
void DDX_Check(CDataExchange* dx, int id, int& value)
{
    HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageA(control, BM_GETCHECK, 0, 0));
    else
        ::SendMessageA(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    // Binding happens once. Later exchanges return here before PrepareCtrl, and the remembered
    // last control stays that of the previous call.
    if (control.m_hWnd != nullptr)
        return;
    HWND window = dx->PrepareCtrl(id);
    if (!control.SubclassWindow(window)) {
        TRACE("control %d of the dialog is bound to another wrapper already\n", id);
        dx->Fail();
    }
}

// When loading, the edit control is told to limit typing; when saving, the length is checked,
// since that limit does not cover text set by the program. A value of exactly maxChars is
// accepted.
void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars)
{
    if (dx->m_bSaveAndValidate) {
        if (value.GetLength() > maxChars) {
            CString prompt;
            AfxFormatString1(prompt, AFX_IDP_PARSE_STRING_SIZE, std::to_string(maxChars).c_str());
            AfxMessageBox(prompt, MB_ICONEXCLAMATION, AFX_IDP_PARSE_STRING_SIZE);
            dx->Fail();
        }
    } else if (dx->m_hWndLastControl != nullptr && dx->m_bEditLastControl) {
        ::SendMessageA(dx->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(maxChars), 0);
    }
}
