// What an input method composes in an edit control: the composition shown where the caret
// is, in place of the selection it will replace, underlined and with its own cursor, while the
// text itself stays as it was; the composed text arrives as typed characters, so that every
// rule of the field applies to it. The input method hears where the caret is, to place its
// candidates beside it.
#include <algorithm>
#include <string>

#include "common/utf8.h"
#include "imm.h"
#include "user/controls/edit_control.h"

namespace user {

void EditControl::StartComposition()
{
    m_composing = true;
    m_composition.clear();
    m_compositionCursor = 0;
    m_compositionView.ResetScroll();
}

LRESULT EditControl::Composition(WPARAM latest, LPARAM changed)
{
    if ((changed & GCS_COMPSTR) != 0) {
        HIMC context = ImmGetContext(m_hwnd);
        LONG size = std::max<LONG>(ImmGetCompositionStringA(context, GCS_COMPSTR, nullptr, 0), 0);
        std::string text(static_cast<std::size_t>(size), '\0');
        if (size > 0)
            ImmGetCompositionStringA(context, GCS_COMPSTR, text.data(), static_cast<DWORD>(size));
        LONG cursor =
            (changed & GCS_CURSORPOS) != 0 ? ImmGetCompositionStringA(context, GCS_CURSORPOS, nullptr, 0) : size;
        ImmReleaseContext(m_hwnd, context);
        m_composition = std::move(text);
        m_compositionCursor = utf8::Decode(std::string_view(m_composition).substr(
                                               0, static_cast<std::size_t>(std::clamp<LONG>(cursor, 0, size))))
                                  .size();
        m_composing = true;
        Invalidate();
        PlaceCompositionWindow();
    }
    if ((changed & GCS_RESULTSTR) != 0)
        return DefWindowProcA(m_hwnd, WM_IME_COMPOSITION, latest, GCS_RESULTSTR);
    return 0;
}

void EditControl::EndComposition()
{
    if (!m_composing)
        return;
    m_composing = false;
    m_composition.clear();
    m_compositionCursor = 0;
    Invalidate();
    PlaceCompositionWindow();
}

EditView& EditControl::CompositionView()
{
    std::string_view shown = Shown();
    std::size_t start = m_text.SelectionStart();
    std::string composed(shown.substr(0, m_text.OffsetOf(start)));
    composed += m_composition;
    composed += shown.substr(m_text.OffsetOf(m_text.SelectionEnd()));
    EditView& view = m_compositionView;
    view.SetFont(m_view.Font(), m_view.LineHeight());
    view.SetMargins(m_view.LeftMargin(), m_view.RightMargin());
    // A field that never scrolls still scrolls its composition, so that its cursor shows.
    Lay(view, composed, true);
    view.ScrollToShow(start + utf8::Decode(m_composition).size());
    view.ScrollToShow(start + m_compositionCursor);
    return view;
}

void EditControl::PaintComposition(HDC dc, EditView::Look look)
{
    EditView& view = CompositionView();
    std::size_t start = look.selectionStart;
    std::size_t length = utf8::Decode(m_composition).size();

    // The caret stays on while composing: the cursor says where the input method's keys act.
    look.showSelection = false;
    look.caret = !look.grayed && m_focused;
    look.caretIndex = start + m_compositionCursor;
    view.Paint(dc, look);

    RECT band = view.Format();
    RECT underline{view.XOf(start), band.bottom - 1, view.XOf(start + length), band.bottom};
    IntersectRect(&underline, &underline, &band);
    HBRUSH ink = CreateSolidBrush(GetTextColor(dc));
    FillRect(dc, &underline, ink);
    DeleteObject(ink);
}

void EditControl::PlaceCompositionWindow()
{
    if (!m_focused || Masked() || ReadOnly())
        return;
    RECT caret = Composing() ? CompositionView().CaretRect(m_text.SelectionStart() + m_compositionCursor)
                             : View().CaretRect(m_text.Caret());
    COMPOSITIONFORM form;
    form.dwStyle = CFS_POINT | CFS_RECT;
    form.ptCurrentPos = POINT{caret.left, caret.top};
    form.rcArea = caret;
    HIMC context = ImmGetContext(m_hwnd);
    ImmSetCompositionWindow(context, &form);
    ImmReleaseContext(m_hwnd, context);
}

}  // namespace user
