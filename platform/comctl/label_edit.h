// In-place editing of a label, as the tree view and the list view offer it: an edit field laid
// over the label, with the label's text selected, that ends with Enter or when it loses the
// focus (the text typed) or with Escape (cancelled).
//
// A control that edits its labels holds one LabelEdit and
//   1. asks its parent first (TVN_BEGINLABELEDIT, LVN_BEGINLABELEDIT) and stops on a non-zero
//      answer, before anything is on the screen;
//   2. calls Begin with itself as the owner, the label's rectangle in its client area, the text
//      and its font, and what to do at the end;
//   3. is called back once, through `onEnd`, with the text typed, or with null when the edit
//      was cancelled. By then the field is gone and the LabelEdit may begin again; the callback
//      sends the end notification (TVN_ENDLABELEDIT, LVN_ENDLABELEDIT) and stores the text itself
//      when the parent answers non-zero.
// End finishes an edit from the control's side (TVM_ENDEDITLABELNOW, LVM_... alike, a scroll or
// a click elsewhere), with the same callback. Abandon drops the field without a callback, for a
// control that is going away. Field is the edit window while an edit is open (TVM_GETEDITCONTROL,
// LVM_GETEDITCONTROL).
//
// A press on the label of the item already selected edits it once the double-click time has
// passed without a second press, so that a double-click never starts an edit. The control keeps
// which label it waits on; Wait starts the wait on its timer, StopWaiting drops it, and the
// control's WM_TIMER for IsWait ends it.
#pragma once

#include <functional>
#include <string_view>

#include "windows.h"

namespace comctl {

// The width of `text` as `window` draws it in `font`, or in its device context's own font when
// `font` is null: how wide a label is, and how wide its edit field must be.
int TextWidthIn(HWND window, HFONT font, std::string_view text);

class LabelEdit {
public:
    enum class Outcome { Accept, Cancel };
    using EndHandler = std::function<void(const char* text)>;

    explicit LabelEdit(UINT_PTR waitTimer) : m_waitTimer(waitTimer) {}
    LabelEdit(const LabelEdit&) = delete;
    LabelEdit& operator=(const LabelEdit&) = delete;
    ~LabelEdit() { Abandon(); }

    // Null when the field could not be made.
    HWND Begin(HWND owner, const RECT& label, std::string_view text, HFONT font, EndHandler onEnd);
    void End(Outcome outcome);
    void Abandon();
    HWND Field() const { return m_field; }
    bool Editing() const { return m_field != nullptr; }

    void Wait(HWND owner);
    void StopWaiting();
    bool IsWait(WPARAM timer) const { return timer == m_waitTimer; }

    // The field's procedure while it is open (prop_subclass.h).
    static LRESULT CALLBACK FieldProc(HWND field, UINT msg, WPARAM wParam, LPARAM lParam);

private:
    // Widens the field to the text, from the label's width up to the owner's right edge.
    void Fit();

    HWND m_owner{nullptr};
    HWND m_field{nullptr};
    HFONT m_font{nullptr};
    RECT m_label{};
    bool m_ending{false};
    EndHandler m_onEnd;
    UINT_PTR m_waitTimer;
    HWND m_waiting{nullptr};  // the owner, while a press waits for the double-click time
};

}  // namespace comctl
