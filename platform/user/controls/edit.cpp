// The edit control's window procedure: its messages, focus, painting and notifications to
// the parent. The text and its rules live in EditText, the pixels in EditView.
#include "user/controls/edit.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "user/controls/edit_control.h"

namespace user {

namespace {

constexpr DWORD kAlignMask = ES_CENTER | ES_RIGHT;

}  // namespace

EditControl::EditControl(HWND hwnd, const CREATESTRUCTA& cs) : m_hwnd(hwnd)
{
    if (cs.lpszName != nullptr && !IS_INTRESOURCE(cs.lpszName))
        m_text.SetText(CaseStyled(cs.lpszName));
}

std::string EditControl::CaseStyled(std::string_view text) const
{
    DWORD style = Style();
    if (style & ES_UPPERCASE)
        return ToUpperText(text);
    if (style & ES_LOWERCASE)
        return ToLowerText(text);
    return std::string(text);
}

std::string_view EditControl::Shown()
{
    if (!Masked())
        return m_text.Text();
    m_mask = MaskedText(m_passwordChar, m_text.Length());
    return m_mask;
}

EditView& EditControl::View()
{
    RECT client;
    GetClientRect(m_hwnd, &client);
    DWORD style = Style();
    EditView::Align align = EditView::Align::Left;
    if ((style & kAlignMask) == ES_CENTER)
        align = EditView::Align::Center;
    else if ((style & kAlignMask) == ES_RIGHT)
        align = EditView::Align::Right;
    m_view.Update(Shown(), client, align, (style & ES_AUTOHSCROLL) != 0);
    return m_view;
}

bool EditControl::Notify(WORD code)
{
    HWND hwnd = m_hwnd;
    NotifyParent(hwnd, code);
    return Alive(hwnd, this);
}

void EditControl::RestartBlink()
{
    m_caretOn = true;
    if (m_focused)
        SetTimer(m_hwnd, kBlinkTimer, GetCaretBlinkTime(), nullptr);
}

void EditControl::CaretMoved()
{
    View().ScrollToShow(m_text.Caret());
    RestartBlink();
    Invalidate();
}

// A change shows between EN_UPDATE and EN_CHANGE, so a parent hears of it both before and
// after the user sees it.
bool EditControl::Changed()
{
    HWND hwnd = m_hwnd;
    CaretMoved();
    if (!Notify(EN_UPDATE))
        return false;
    UpdateWindow(hwnd);
    return Alive(hwnd, this) && Notify(EN_CHANGE);
}

void EditControl::Paint()
{
    HWND hwnd = m_hwnd;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc != nullptr) {
        bool enabled = IsWindowEnabled(hwnd) != FALSE;
        UINT query = (!enabled || ReadOnly()) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
        HBRUSH brush = ParentBrush(hwnd, query, dc);
        if (!Alive(hwnd, this)) {
            EndPaint(hwnd, &ps);
            return;
        }
        RECT client;
        GetClientRect(hwnd, &client);
        FillRect(dc, &client, brush);
        EditView::Look look;
        look.selectionStart = m_text.SelectionStart();
        look.selectionEnd = m_text.SelectionEnd();
        look.showSelection = enabled && (m_focused || (Style() & ES_NOHIDESEL));
        look.grayed = !enabled;
        look.caret = enabled && m_focused && m_caretOn;
        look.caretIndex = m_text.Caret();
        View().Paint(dc, look);
    }
    EndPaint(hwnd, &ps);
}

LRESULT EditControl::SetText(const char* text)
{
    m_text.SetText(CaseStyled(text != nullptr ? text : ""));
    m_view.ResetScroll();
    Changed();
    return TRUE;
}

// Copies at most `size - 1` bytes, never cutting a character in two.
LRESULT EditControl::GetText(std::size_t size, char* buffer) const
{
    if (buffer == nullptr || size == 0)
        return 0;
    std::size_t chars = m_text.Length();
    while (m_text.OffsetOf(chars) > size - 1)
        --chars;
    std::size_t bytes = m_text.OffsetOf(chars);
    std::memcpy(buffer, m_text.Text().data(), bytes);
    buffer[bytes] = '\0';
    return static_cast<LRESULT>(bytes);
}

// A start of -1 only takes the selection away; an end of -1 is the end of the text. As with the
// keyboard, the caret end comes into view.
LRESULT EditControl::SetSelection(WPARAM start, LPARAM end)
{
    auto first = static_cast<int>(start), last = static_cast<int>(end);
    if (first < 0) {
        m_text.Select(m_text.Caret(), m_text.Caret());
    } else {
        std::size_t length = m_text.Length();
        m_text.Select(static_cast<std::size_t>(first), last < 0 ? length : static_cast<std::size_t>(last));
    }
    CaretMoved();
    return 0;
}

LRESULT EditControl::GetSelection(WPARAM start, LPARAM end) const
{
    auto first = static_cast<DWORD>(m_text.SelectionStart()), last = static_cast<DWORD>(m_text.SelectionEnd());
    if (auto* out = reinterpret_cast<DWORD*>(start))
        *out = first;
    if (auto* out = reinterpret_cast<DWORD*>(end))
        *out = last;
    if (first > 0xFFFF || last > 0xFFFF)
        return -1;
    return MAKELRESULT(first, last);
}

LRESULT EditControl::SetMargins(WPARAM which, LPARAM margins)
{
    int left = m_view.LeftMargin(), right = m_view.RightMargin();
    auto pick = [](WORD value) { return value == EC_USEFONTINFO ? EditView::kDefaultMargin : static_cast<int>(value); };
    if (which == EC_USEFONTINFO) {
        left = right = EditView::kDefaultMargin;
    } else {
        if (which & EC_LEFTMARGIN)
            left = pick(LOWORD(margins));
        if (which & EC_RIGHTMARGIN)
            right = pick(HIWORD(margins));
    }
    m_view.SetMargins(left, right);
    Invalidate();
    return 0;
}

void EditControl::SetStyleBit(DWORD bit, bool on)
{
    DWORD style = Style();
    DWORD changed = on ? (style | bit) : (style & ~bit);
    if (changed != style)
        SetWindowLongPtrA(m_hwnd, GWL_STYLE, static_cast<LONG_PTR>(changed));
}

LRESULT EditControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    HWND hwnd = m_hwnd;
    switch (msg) {
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1;  // the paint fills the whole field with the parent's brush
    case WM_SETTEXT:
        return SetText(reinterpret_cast<const char*>(lParam));
    case WM_GETTEXT:
        return GetText(wParam, reinterpret_cast<char*>(lParam));
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(m_text.Text().size());
    case WM_SETFONT:
        m_view.SetFont(reinterpret_cast<HFONT>(wParam));
        if (LOWORD(lParam))
            Invalidate();
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_view.Font());
    case WM_SIZE:
    case WM_STYLECHANGED:
        View().ScrollToShow(m_text.Caret());
        Invalidate();
        return 0;
    case WM_ENABLE:
        if (!wParam && GetCapture() == hwnd)
            ReleaseCapture();
        Invalidate();
        return 0;
    case WM_SETFOCUS:
        m_focused = true;
        RestartBlink();
        Invalidate();
        Notify(EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        m_focused = false;
        KillTimer(hwnd, kBlinkTimer);
        if (GetCapture() == hwnd)
            ReleaseCapture();
        if (Alive(hwnd, this)) {
            Invalidate();
            Notify(EN_KILLFOCUS);
        }
        return 0;
    case WM_TIMER:
        if (wParam == kBlinkTimer) {
            m_caretOn = !m_caretOn;
            RECT caret = View().CaretRect(m_text.Caret());
            InvalidateRect(hwnd, &caret, FALSE);
        } else if (wParam == kDragScrollTimer && m_dragging) {
            DragTo(m_dragX);
        }
        return 0;
    case WM_KEYDOWN:
        KeyDown(wParam);
        return 0;
    case WM_CHAR:
        Char(static_cast<char32_t>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
        ButtonDown(GET_X_LPARAM(lParam), wParam);
        return 0;
    case WM_LBUTTONDBLCLK:
        DoubleClick(GET_X_LPARAM(lParam));
        return 0;
    case WM_MOUSEMOVE:
        if (m_dragging)
            DragTo(GET_X_LPARAM(lParam));
        return 0;
    case WM_LBUTTONUP:
        if (m_dragging && GetCapture() == hwnd)
            ReleaseCapture();
        else
            EndDrag();
        return 0;
    case WM_CAPTURECHANGED:
        EndDrag();
        return 0;
    case WM_CONTEXTMENU:
        ContextMenu(lParam);
        return 0;
    case WM_CANCELMODE:
        if (GetCapture() == hwnd)
            ReleaseCapture();
        return 0;
    case WM_COPY:
        Copy();
        return 0;
    case WM_CUT:
        Cut();
        return 0;
    case WM_PASTE:
        Paste();
        return 0;
    case WM_CLEAR:
        Clear();
        return 0;
    case WM_UNDO:
    case EM_UNDO:
        Undo();
        return TRUE;
    case EM_CANUNDO:
        return m_text.CanUndo() ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER:
        m_text.ForgetUndo();
        return 0;
    case EM_GETSEL:
        return GetSelection(wParam, lParam);
    case EM_SETSEL:
        return SetSelection(wParam, lParam);
    case EM_REPLACESEL:
        Insert(lParam ? reinterpret_cast<const char*>(lParam) : "", EditSource::Program,
               wParam ? EditText::Undo::Step : EditText::Undo::None);
        return 0;
    case EM_SCROLLCARET:
        View().ScrollToShow(m_text.Caret());
        Invalidate();
        return TRUE;
    case EM_LIMITTEXT:
        m_text.SetLimit(wParam);
        return 0;
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(m_text.Limit());
    case EM_GETMODIFY:
        return m_text.Modified() ? TRUE : FALSE;
    case EM_SETMODIFY:
        m_text.SetModified(wParam != 0);
        return 0;
    case EM_SETREADONLY:
        SetStyleBit(ES_READONLY, wParam != 0);
        return TRUE;
    case EM_SETPASSWORDCHAR:
        if (wParam != 0)
            m_passwordChar = static_cast<char32_t>(wParam);
        SetStyleBit(ES_PASSWORD, wParam != 0);
        Invalidate();
        return 0;
    case EM_GETPASSWORDCHAR:
        return Masked() ? static_cast<LRESULT>(m_passwordChar) : 0;
    case EM_GETRECT:
        if (auto* rect = reinterpret_cast<RECT*>(lParam))
            *rect = View().Format();
        return 0;
    case EM_SETMARGINS:
        return SetMargins(wParam, lParam);
    case EM_GETMARGINS:
        return MAKELRESULT(m_view.LeftMargin(), m_view.RightMargin());
    case EM_POSFROMCHAR: {
        if (wParam >= m_text.Length())
            return -1;
        EditView& view = View();
        return MAKELRESULT(static_cast<WORD>(view.XOf(wParam)), static_cast<WORD>(view.Format().top));
    }
    case EM_CHARFROMPOS:
        return MAKELRESULT(static_cast<WORD>(View().NearestBoundary(GET_X_LPARAM(lParam))), 0);
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return ControlProc<EditControl>(hwnd, msg, wParam, lParam);
}

}  // namespace user
