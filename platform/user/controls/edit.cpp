// The edit control's window procedure: its messages, focus, painting and notifications to
// the parent. The text and its rules live in EditText, the pixels in EditView.
#include "user/controls/edit.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "user/controls/control_class.h"
#include "user/controls/edit_control.h"

namespace user {

namespace {

// ES_LEFT is zero and has no bit to test, so left alignment is what remains when neither of these
// matches.
constexpr DWORD kAlignMask = ES_CENTER | ES_RIGHT;

}  // namespace

EditControl::EditControl(HWND hwnd, const CREATESTRUCTA& cs) : Control(hwnd)
{
    m_view.SetFont(nullptr, LineHeightOf(nullptr));
    // The name in a CREATESTRUCT may be a resource ordinal instead of a pointer, and reading it as
    // text would fault. The text goes straight into m_text, so the parent gets no EN_UPDATE or
    // EN_CHANGE while the window is still being created.
    if (cs.lpszName != nullptr && !IS_INTRESOURCE(cs.lpszName))
        m_text.SetText(CaseStyled(cs.lpszName));
}

// Uppercase wins when both styles are set. The style is read at each call, so a later style change
// affects only text that passes through here afterwards.
std::string EditControl::CaseStyled(std::string_view text) const
{
    DWORD style = Style();
    if (style & ES_UPPERCASE)
        return ToUpperText(text);
    if (style & ES_LOWERCASE)
        return ToLowerText(text);
    return std::string(text);
}

// The result is a view, not a copy: it points into m_text or m_mask and is good only until either
// changes. The mask is a member so that it outlives this call.
std::string_view EditControl::Shown()
{
    if (!Masked())
        return m_text.Text();
    m_mask = MaskedText(m_passwordChar, m_text.Length());
    return m_mask;
}

// The layout is brought up to date at each call, from the present text, client size and style.
// Code that needs positions must therefore go through here; m_view alone may still hold the layout
// of an earlier text.
EditView& EditControl::View()
{
    Lay(m_view, Shown(), (Style() & ES_AUTOHSCROLL) != 0);
    return m_view;
}

// The view and the text are parameters, so a text other than Shown() can be laid out with the same
// client area and alignment.
void EditControl::Lay(EditView& view, std::string_view shown, bool scrolls)
{
    RECT client = Client();
    DWORD style = Style();
    EditView::Align align = EditView::Align::Left;
    // The masked bits are compared as a whole: ES_CENTER is 1 and ES_RIGHT is 2, so a style with
    // both gives 3, matches neither and stays left-aligned.
    if ((style & kAlignMask) == ES_CENTER)
        align = EditView::Align::Center;
    else if ((style & kAlignMask) == ES_RIGHT)
        align = EditView::Align::Right;
    view.Update(shown, client, align, scrolls);
}

int EditControl::LineHeightOf(HFONT font)
{
    return MetricsOf(font != nullptr ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT))).tmHeight;
}

// Setting a timer that already runs starts its interval again, so the caret stays visible for a
// full blink time after each move and does not vanish while the user types. Without the focus no
// timer is started.
void EditControl::RestartBlink()
{
    m_caretOn = true;
    if (m_focused)
        SetTimer(m_hwnd, kBlinkTimer, GetCaretBlinkTime(), nullptr);
}

// The common end of whatever moves the caret. Scrolling comes before the repaint is requested and
// the composition window is placed, so both follow the new scroll position.
void EditControl::CaretMoved()
{
    NotifyWinEvent(EVENT_OBJECT_LOCATIONCHANGE, m_hwnd, OBJID_CARET, CHILDID_SELF);
    View().ScrollToShow(m_text.Caret());
    RestartBlink();
    Invalidate();
    PlaceCompositionWindow();
}

// A change shows between EN_UPDATE and EN_CHANGE, so a parent hears of it both before and
// after the user sees it.
bool EditControl::Changed()
{
    // The handle is copied because m_hwnd can't be read once a notification has destroyed the
    // control. False tells the caller to return without touching a member.
    HWND hwnd = m_hwnd;
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
    CaretMoved();
    if (!NotifyParent(EN_UPDATE))
        return false;
    // This paints at once, and painting asks the parent for its colours, which is another chance
    // for the control to be destroyed. Hence the check before EN_CHANGE is sent.
    UpdateWindow(hwnd);
    return Alive(hwnd, this) && NotifyParent(EN_CHANGE);
}

void EditControl::Paint()
{
    HWND hwnd = m_hwnd;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc != nullptr) {
        bool enabled = IsWindowEnabled(hwnd) != FALSE;
        // A disabled or read-only field asks for the colours of a static control, so by default it
        // takes on the look of its surroundings instead of an editable field's.
        UINT query = (!enabled || ReadOnly()) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
        HBRUSH brush = ParentBrush(query, dc);
        // The colour query may have destroyed the control. The painting is then closed with the
        // copied handle and no member is used.
        if (!Alive(hwnd, this)) {
            EndPaint(hwnd, &ps);
            return;
        }
        RECT client = Client();
        FillRect(dc, &client, brush);
        EditView::Look look;
        look.selectionStart = m_text.SelectionStart();
        look.selectionEnd = m_text.SelectionEnd();
        // Without the focus the selection is hidden, unless ES_NOHIDESEL keeps it in view; a
        // disabled field hides it in either case.
        look.showSelection = enabled && (m_focused || (Style() & ES_NOHIDESEL));
        look.grayed = !enabled;
        look.caret = enabled && m_focused && m_caretOn;
        look.caretIndex = m_text.Caret();
        if (Composing())
            PaintComposition(dc, look);
        else
            View().Paint(dc, look);
    }
    EndPaint(hwnd, &ps);
}

// A null text counts as empty. The old scroll position is dropped before Changed, which scrolls to
// the caret in the new text. The answer of Changed can be ignored because no member is used after
// it.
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
    // A size of 0 has to leave here, since size - 1 would wrap round to a huge number below.
    if (buffer == nullptr || size == 0)
        return 0;
    std::size_t chars = m_text.Length();
    // Whole characters are dropped until the bytes fit beside the terminator. For a one-byte and a
    // two-byte character with a size of 3, the offset 3 exceeds 2, so one character remains and
    // one byte is copied. The loop ends at the latest at zero characters, whose offset is 0.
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
    // The values are taken as signed so that -1 can be recognised. On a text of five characters, 0
    // and -1 become Select(0, 5), the whole text.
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

// Both pointers are optional and receive the full 32-bit positions. The return value has only 16
// bits for each: a selection from 2 to 5 answers 0x00050002, while a position above 65535 makes it
// -1, and the caller must use the pointers.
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
    // EC_USEFONTINFO has the bits of both margins set, so it must be tested before them. Otherwise
    // a side whose flag is missing keeps its margin: EC_LEFTMARGIN with 4 and 9 sets the left to 4
    // and ignores the 9.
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
    // Writing the style sends WM_STYLECHANGED, which Handle answers by scrolling to the caret and
    // repainting, so an unchanged style is not written.
    if (changed != style)
        SetWindowLongPtrA(m_hwnd, GWL_STYLE, static_cast<LONG_PTR>(changed));
}

void EditControl::SetFont(HFONT font, bool redraw)
{
    m_view.SetFont(font, LineHeightOf(font));
    if (redraw)
        Invalidate();
}

// Also the answer to a new size or style. Unlike CaretMoved it raises no location event and leaves
// the blinking as it is, because the caret's place in the text has not changed.
void EditControl::ScrollToCaret()
{
    View().ScrollToShow(m_text.Caret());
    Invalidate();
    PlaceCompositionWindow();
}

void EditControl::OnEnable(bool enabled)
{
    // Losing the capture brings WM_CAPTURECHANGED, whose handler ends a drag in progress, so a
    // disabled field does not go on selecting.
    if (!enabled && GetCapture() == m_hwnd)
        ReleaseCapture();
    Invalidate();
}

void EditControl::OnSetFocus()
{
    // The flag must be set before RestartBlink, which starts the timer only for a focused field.
    // The notification comes last because the control may not outlive it.
    m_focused = true;
    RestartBlink();
    Invalidate();
    PlaceCompositionWindow();
    NotifyParent(EN_SETFOCUS);
}

void EditControl::OnKillFocus()
{
    HWND hwnd = m_hwnd;
    m_focused = false;
    KillTimer(hwnd, kBlinkTimer);
    // Releasing the capture sends WM_CAPTURECHANGED before it returns, so EndDrag has already run
    // by the next line. The control is checked for before its members are used again.
    if (GetCapture() == hwnd)
        ReleaseCapture();
    if (Alive(hwnd, this)) {
        Invalidate();
        NotifyParent(EN_KILLFOCUS);
    }
}

void EditControl::OnTimer(WPARAM id)
{
    if (id == kBlinkTimer) {
        m_caretOn = !m_caretOn;
        // Only the caret's own rectangle is repainted at each blink, not the whole field.
        RECT caret = View().CaretRect(m_text.Caret());
        InvalidateRect(m_hwnd, &caret, FALSE);
    } else if (id == kDragScrollTimer && m_dragging) {
        // Repeats the drag at the last known mouse position, so the selection can go on growing
        // while the mouse rests and sends no moves.
        DragTo(m_dragX);
    }
}

void EditControl::OnMouseMove(int x)
{
    if (m_dragging)
        DragTo(x);
}

// Letting the capture go ends the drag through WM_CAPTURECHANGED.
void EditControl::OnButtonUp()
{
    // Without the capture there is no WM_CAPTURECHANGED to wait for, so the drag is ended
    // directly.
    if (m_dragging && GetCapture() == m_hwnd)
        ReleaseCapture();
    else
        EndDrag();
}

void EditControl::CancelMode()
{
    if (GetCapture() == m_hwnd)
        ReleaseCapture();
}

// Zero clears ES_PASSWORD but keeps the last character in m_passwordChar, so there is still one to
// mask with if the style is set again.
void EditControl::SetPasswordChar(WPARAM c)
{
    if (c != 0)
        m_passwordChar = static_cast<char32_t>(c);
    SetStyleBit(ES_PASSWORD, c != 0);
    Invalidate();
}

void EditControl::GetRect(RECT* rect)
{
    if (rect != nullptr)
        *rect = View().Format();
}

// An index equal to the length already answers -1, so the position after the last character can't
// be asked for. The coordinates are cut to 16 bits: an x of -5 travels as 0xFFFB and reads as -5
// again only through a signed macro such as GET_X_LPARAM.
LRESULT EditControl::PosFromChar(WPARAM index)
{
    if (index >= m_text.Length())
        return -1;
    EditView& view = View();
    return MAKELRESULT(static_cast<WORD>(view.XOf(index)), static_cast<WORD>(view.Format().top));
}

void EditControl::ReplaceSelection(const char* text, bool undoable)
{
    Insert(text ? text : "", EditSource::Program, undoable ? EditText::Undo::Step : EditText::Undo::None);
}

// The high word is the line number, which is 0 because the text is treated as one line. The answer
// is the boundary nearest to x, so a point in the right half of a character gives the position
// after it.
LRESULT EditControl::CharFromPos(int x) { return MAKELRESULT(static_cast<WORD>(View().NearestBoundary(x)), 0); }

AccessibleDescription EditControl::Describe() const
{
    AccessibleDescription d;
    d.role = AccessibleRole::Entry;
    d.states = kAccFocusable | ((Style() & ES_MULTILINE) != 0 ? kAccMultiLine : kAccSingleLine);
    d.states |= ReadOnly() ? kAccReadOnly : kAccEditable;
    // A masked field hands out its mask, never its text. The mask is built from the text's length
    // in characters, the unit the caret and anchor are counted in.
    d.text = AccessibleText{Masked() ? MaskedText(m_passwordChar, m_text.Length()) : m_text.Text(), m_text.Caret(),
                            m_text.Anchor()};
    return d;
}

LRESULT EditControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Decoded for each message but used only by the mouse messages and EM_CHARFROMPOS. The macro
    // keeps the sign, which a drag past the left edge of the window needs.
    const int x = GET_X_LPARAM(lParam);
    switch (msg) {
    case WM_GETOBJECT: return AnswerDescription(wParam, lParam, Describe());
    // Asking for the arrows keeps a dialog from using them to move the focus, and DLGC_HASSETSEL
    // lets it select the whole text when the user tabs into the field.
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_PAINT: Paint(); return 0;
    case WM_ERASEBKGND: return 1;  // the paint fills the whole field with the parent's brush
    case WM_SETTEXT: return SetText(reinterpret_cast<const char*>(lParam));
    case WM_GETTEXT: return GetText(wParam, reinterpret_cast<char*>(lParam));
    // The length is in bytes, as in GetText, so a buffer of this size plus one holds the whole
    // text.
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(m_text.Text().size());
    case WM_SETFONT: SetFont(reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(m_view.Font());
    case WM_SIZE:
    case WM_STYLECHANGED: ScrollToCaret(); return 0;
    case WM_ENABLE: OnEnable(wParam != 0); return 0;
    case WM_SETFOCUS: OnSetFocus(); return 0;
    case WM_KILLFOCUS: OnKillFocus(); return 0;
    case WM_TIMER: OnTimer(wParam); return 0;
    case WM_MOVE: PlaceCompositionWindow(); return 0;
    case WM_IME_STARTCOMPOSITION: StartComposition(); return 0;
    case WM_IME_COMPOSITION: return Composition(wParam, lParam);
    case WM_IME_ENDCOMPOSITION: EndComposition(); return 0;
    case WM_KEYDOWN: KeyDown(wParam); return 0;
    case WM_CHAR: Char(static_cast<char32_t>(wParam)); return 0;
    case WM_LBUTTONDOWN: ButtonDown(x, wParam); return 0;
    case WM_LBUTTONDBLCLK: DoubleClick(x); return 0;
    case WM_MOUSEMOVE: OnMouseMove(x); return 0;
    case WM_LBUTTONUP: OnButtonUp(); return 0;
    case WM_CAPTURECHANGED: EndDrag(); return 0;
    case WM_CONTEXTMENU: ContextMenu(lParam); return 0;
    case WM_CANCELMODE: CancelMode(); return 0;
    case WM_COPY: Copy(); return 0;
    case WM_CUT: Cut(); return 0;
    case WM_PASTE: Paste(); return 0;
    case WM_CLEAR: Clear(); return 0;
    case WM_UNDO:
    case EM_UNDO: Undo(); return TRUE;
    case EM_CANUNDO: return m_text.CanUndo() ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER: m_text.ForgetUndo(); return 0;
    case EM_GETSEL: return GetSelection(wParam, lParam);
    case EM_SETSEL: return SetSelection(wParam, lParam);
    case EM_REPLACESEL: ReplaceSelection(reinterpret_cast<const char*>(lParam), wParam != 0); return 0;
    case EM_SCROLLCARET: ScrollToCaret(); return TRUE;
    case EM_LIMITTEXT: m_text.SetLimit(wParam); return 0;
    case EM_GETLIMITTEXT: return static_cast<LRESULT>(m_text.Limit());
    case EM_GETMODIFY: return m_text.Modified() ? TRUE : FALSE;
    case EM_SETMODIFY: m_text.SetModified(wParam != 0); return 0;
    case EM_SETREADONLY: SetStyleBit(ES_READONLY, wParam != 0); return TRUE;
    case EM_SETPASSWORDCHAR: SetPasswordChar(wParam); return 0;
    case EM_GETPASSWORDCHAR: return Masked() ? static_cast<LRESULT>(m_passwordChar) : 0;
    case EM_GETRECT: GetRect(reinterpret_cast<RECT*>(lParam)); return 0;
    case EM_SETMARGINS: return SetMargins(wParam, lParam);
    case EM_GETMARGINS: return MAKELRESULT(m_view.LeftMargin(), m_view.RightMargin());
    case EM_POSFROMCHAR: return PosFromChar(wParam);
    case EM_CHARFROMPOS: return CharFromPos(x);
    default: return Default(msg, wParam, lParam);
    }
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return ControlProc<EditControl>(hwnd, msg, wParam, lParam);
}

}  // namespace user
