// What the user does to an edit control's text: typing, deleting, the clipboard, the keys
// that move the caret, and selecting with the mouse.
#include <algorithm>
#include <cstring>

#include "common/utf8.h"
#include "user/controls/edit_control.h"

namespace user {

namespace {

// The clipboard's text, or nothing when another window has the clipboard open.
std::string ClipboardText(HWND hwnd)
{
    std::string text;
    if (!OpenClipboard(hwnd))
        return text;
    HGLOBAL data = GetClipboardData(CF_TEXT);
    if (const auto* chars = static_cast<const char*>(GlobalLock(data))) {
        // strnlen stops at the block's end, because another program may have left the text without
        // a terminator. The copy is made before the unlock, as the block belongs to the clipboard.
        text.assign(chars, strnlen(chars, GlobalSize(data)));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

void PutOnClipboard(HWND hwnd, std::string_view text)
{
    if (!OpenClipboard(hwnd))
        return;
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (auto* chars = static_cast<char*>(GlobalLock(data))) {
        std::memcpy(chars, text.data(), text.size());
        GlobalUnlock(data);
        // A block the clipboard accepts belongs to the system and must not be freed here; it stays
        // ours when emptying or setting fails.
        if (!EmptyClipboard() || SetClipboardData(CF_TEXT, data) == nullptr)
            GlobalFree(data);
    }
    CloseClipboard();
}

}  // namespace

bool EditControl::Insert(std::string_view input, EditSource source, EditText::Undo undo)
{
    DWORD style = Style();
    bool user = source == EditSource::User;
    if (user && ((style & ES_READONLY) || ((style & ES_NUMBER) && !IsAllDigits(input))))
        return true;
    std::string text = CaseStyled(input);
    std::size_t count = CountChars(text);
    std::size_t fit = std::min(count, m_text.Room());
    if (user && (style & ES_AUTOHSCROLL) == 0) {
        std::string shown = Masked() ? MaskedText(m_passwordChar, fit) : std::string(FirstChars(text, fit));
        fit = View().CharsThatFit(shown, m_text.SelectionStart(), m_text.SelectionEnd());
    }
    bool cut = fit < count;
    if (fit > 0 || !cut) {
        if (m_text.ReplaceSelection(FirstChars(text, fit), undo) && !Changed())
            return false;
    }
    return !cut || NotifyParent(EN_MAXTEXT);
}

// True also when nothing was deleted: the result tells of the control's survival, not of a change.
bool EditControl::DeleteTo(std::size_t to, EditText::Undo undo)
{
    if (ReadOnly() || !m_text.DeleteTo(to, undo))
        return true;
    return Changed();
}

bool EditControl::Backspace(bool word)
{
    std::size_t caret = m_text.Caret();
    if (m_text.HasSelection() || caret == 0)
        return DeleteTo(caret, EditText::Undo::Typing);
    return DeleteTo(word ? m_text.PreviousWord(caret) : m_text.PreviousCluster(caret), EditText::Undo::Typing);
}

// Emptying the clipboard tells its previous owner, whose answer may destroy this control.
bool EditControl::Copy()
{
    HWND hwnd = m_hwnd;
    // What a password field hides never leaves it.
    if (!Masked() && m_text.HasSelection())
        PutOnClipboard(hwnd, m_text.Selected());
    return Alive(hwnd, this);
}

bool EditControl::Cut()
{
    if (Masked() || ReadOnly() || !m_text.HasSelection())
        return true;
    return Copy() && DeleteTo(m_text.Caret(), EditText::Undo::Step);
}

bool EditControl::Paste()
{
    if (ReadOnly())
        return true;
    std::string clip = ClipboardText(m_hwnd);
    // Cut at the first line break, as the field holds one line; a clipboard that starts with a
    // break pastes nothing and leaves the selection.
    std::string_view line = FirstLine(clip);
    if (line.empty())
        return true;
    return Insert(line, EditSource::User, EditText::Undo::Step);
}

bool EditControl::Clear()
{
    if (!m_text.HasSelection())
        return true;
    return DeleteTo(m_text.Caret(), EditText::Undo::Step);
}

bool EditControl::Undo()
{
    if (ReadOnly() || !m_text.UndoLast())
        return true;
    return Changed();
}

void EditControl::MoveCaret(std::size_t to, bool extend)
{
    m_text.MoveCaret(to, extend);
    CaretMoved();
}

void EditControl::KeyDown(WPARAM vk)
{
    bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
    std::size_t caret = m_text.Caret(), length = m_text.Length();
    // Without Shift, an arrow first collapses a selection to the end it points at.
    bool collapse = m_text.HasSelection() && !shift && !ctrl;
    switch (vk) {
    case VK_LEFT:
    case VK_UP:
        if (ctrl)
            MoveCaret(m_text.PreviousWord(caret), shift);
        else
            MoveCaret(collapse ? m_text.SelectionStart() : m_text.PreviousCluster(caret), shift);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        if (ctrl)
            MoveCaret(m_text.NextWord(caret), shift);
        else
            MoveCaret(collapse ? m_text.SelectionEnd() : m_text.NextCluster(caret), shift);
        break;
    case VK_HOME:
        MoveCaret(0, shift);
        break;
    case VK_END:
        MoveCaret(length, shift);
        break;
    case VK_DELETE:
        if (shift && !ctrl)
            Cut();
        else if (m_text.HasSelection())
            Clear();
        else
            DeleteTo(m_text.NextCluster(caret), EditText::Undo::Typing);
        break;
    case VK_INSERT:
        if (ctrl && !shift)
            Copy();
        else if (shift && !ctrl)
            Paste();
        break;
    default:
        break;
    }
}

// The control keys arrive as characters: Ctrl+A is 1, Ctrl+C 3, Ctrl+V 22, Ctrl+X 24, Ctrl+Z 26.
void EditControl::Char(char32_t c)
{
    switch (c) {
    case 1:
        m_text.Select(0, m_text.Length());
        CaretMoved();
        return;
    case 3:
        Copy();
        return;
    case 22:
        Paste();
        return;
    case 24:
        Cut();
        return;
    case 26:
        Undo();
        return;
    case 8:
    case 0x7F:
        // 0x7F is what Ctrl+Backspace sends, so it deletes a word even if Ctrl is up again by now.
        Backspace(c == 0x7F || GetKeyState(VK_CONTROL) < 0);
        return;
    default:
        break;
    }
    if (c < 0x20)
        return;  // Enter, Escape and Tab belong to the dialog
    std::string typed;
    utf8::Append(typed, c);
    Insert(typed, EditSource::User, EditText::Undo::Typing);
}

void EditControl::ButtonDown(int x, WPARAM keys)
{
    HWND hwnd = m_hwnd;
    if (GetFocus() != hwnd) {
        SetFocus(hwnd);
        if (!Alive(hwnd, this))
            return;
    }
    m_text.MoveCaret(m_text.ClusterStart(View().NearestBoundary(x)), (keys & MK_SHIFT) != 0);
    m_dragging = true;
    m_dragX = x;
    SetCapture(hwnd);
    if (Alive(hwnd, this))
        CaretMoved();
}

void EditControl::DoubleClick(int x)
{
    // A masked field is selected whole; stopping at words would show where the hidden blanks are.
    std::size_t start = 0, end = m_text.Length();
    if (!Masked())
        m_text.WordAround(View().CharUnder(x), start, end);
    m_text.Select(start, end);
    CaretMoved();
}

// Past either edge of the field the caret goes one character beyond what shows, so the text
// scrolls; the timer keeps it going while the pointer rests outside.
void EditControl::DragTo(int x)
{
    m_dragX = x;
    EditView& view = View();
    RECT format = view.Format();
    std::size_t to = view.NearestBoundary(x);
    bool outside = x < format.left || x >= format.right;
    if (x < format.left) {
        to = m_text.PreviousCluster(view.NearestBoundary(format.left));
    } else if (x >= format.right) {
        to = m_text.NextCluster(view.NearestBoundary(format.right - 1));
    }
    to = m_text.ClusterStart(to);
    if (outside && (Style() & ES_AUTOHSCROLL))
        SetTimer(m_hwnd, kDragScrollTimer, kDragScrollMs, nullptr);
    else
        KillTimer(m_hwnd, kDragScrollTimer);
    MoveCaret(to, true);
}

void EditControl::EndDrag()
{
    m_dragging = false;
    KillTimer(m_hwnd, kDragScrollTimer);
}

}  // namespace user
