// What an edit control keeps per window and how it answers its messages. edit.cpp holds the
// window procedure, the messages and the painting; edit_input.cpp what typing, the mouse and
// the clipboard do to the text; edit_menu.cpp the context menu; edit_composition.cpp what an
// input method composes, shown in place until it is committed.
#pragma once

#include <string>
#include <string_view>

#include "user/accessible.h"
#include "user/controls/control.h"
#include "user/controls/edit_text.h"
#include "user/controls/edit_view.h"
#include "windows.h"

namespace user {

// Text from the user obeys every rule of the field; text from the program obeys the limit
// and the case styles only.
enum class EditSource { User, Program };

class EditControl : public Control {
public:
    static constexpr UINT_PTR kBlinkTimer = 1;
    static constexpr UINT_PTR kDragScrollTimer = 2;
    static constexpr UINT kDragScrollMs = 100;
    static constexpr char32_t kDefaultPasswordChar = U'*';

    EditControl(HWND hwnd, const CREATESTRUCTA& cs);

    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);

private:
    AccessibleDescription Describe() const;
    bool ReadOnly() const { return (Style() & ES_READONLY) != 0; }
    bool Masked() const { return (Style() & ES_PASSWORD) != 0; }
    std::string CaseStyled(std::string_view text) const;
    std::string_view Shown();
    EditView& View();
    // Lays out `shown` in `view` as the field's client area and alignment have it; `scrolls`
    // lets the text scroll.
    void Lay(EditView& view, std::string_view shown, bool scrolls);
    // The line height of `font`, null for the system font.
    static int LineHeightOf(HFONT font);

    // Changed and the editing members that return a bool send messages out and return
    // whether the control still exists; after a false nothing may touch it again.
    void Invalidate() { InvalidateRect(m_hwnd, nullptr, FALSE); }
    void RestartBlink();
    void CaretMoved();
    bool Changed();

    bool Insert(std::string_view input, EditSource source, EditText::Undo undo);
    bool DeleteTo(std::size_t to, EditText::Undo undo);
    bool Backspace(bool word);
    bool Copy();
    bool Cut();
    bool Paste();
    bool Clear();
    bool Undo();
    void MoveCaret(std::size_t to, bool extend);

    // The context menu (edit_menu.cpp): whether its command `command` would do anything now,
    // and the menu itself, shown and carried out.
    bool CanDo(UINT command) const;
    void ContextMenu(LPARAM at);

    // The input method's composition (edit_composition.cpp): shown at the caret, over the
    // selection it will replace, underlined and with its own cursor; the text changes only
    // when the composed text comes, as typed characters.
    bool Composing() const { return m_composing; }
    void StartComposition();
    LRESULT Composition(WPARAM latest, LPARAM changed);
    void EndComposition();
    // The text with the composition in it, laid out and scrolled to show the composition.
    EditView& CompositionView();
    void PaintComposition(HDC dc, EditView::Look look);
    // Tells the input method where the caret is, or the composition's cursor while composing.
    void PlaceCompositionWindow();

    void KeyDown(WPARAM vk);
    void Char(char32_t c);
    void ButtonDown(int x, WPARAM keys);
    void DoubleClick(int x);
    void DragTo(int x);
    void EndDrag();
    void Paint();

    LRESULT SetText(const char* text);
    LRESULT GetText(std::size_t size, char* buffer) const;
    LRESULT SetSelection(WPARAM start, LPARAM end);
    LRESULT GetSelection(WPARAM start, LPARAM end) const;
    LRESULT SetMargins(WPARAM which, LPARAM margins);
    void SetStyleBit(DWORD bit, bool on);
    void SetFont(HFONT font, bool redraw);
    void ScrollToCaret();
    void OnEnable(bool enabled);
    void OnSetFocus();
    void OnKillFocus();
    void OnTimer(WPARAM id);
    void OnMouseMove(int x);
    void OnButtonUp();
    void CancelMode();
    void SetPasswordChar(WPARAM c);
    void GetRect(RECT* rect);
    LRESULT PosFromChar(WPARAM index);
    LRESULT CharFromPos(int x);
    void ReplaceSelection(const char* text, bool undoable);

    EditText m_text;
    EditView m_view;
    EditView m_compositionView;  // the text with the composition in it
    std::string m_composition;
    std::size_t m_compositionCursor{0};  // in characters of m_composition
    bool m_composing{false};
    std::string m_mask;  // the shown text of a password field
    char32_t m_passwordChar{kDefaultPasswordChar};
    bool m_focused{false};
    bool m_caretOn{false};  // the blink's phase
    bool m_dragging{false};
    int m_dragX{0};
};

}  // namespace user
