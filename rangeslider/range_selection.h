// The range-marking rule of the range slider: a Shift-press records where the thumb was, a
// Shift-release completes the range from there to where the thumb is, and the parent takes the
// news once. Kept apart from the control so that the rule can be read, and exercised, on its own.
#pragma once

#include "windows.h"

struct RangeSelection {
    BOOL m_bSelChanged = FALSE;  // a completed range the parent has not taken yet
    int m_nSelLength = 0;
    int m_nSelEnd = 0;
    int m_nSelStart = 0;  // the anchor; after a Shift-release, the lower end of the range

    // Before the control processes a left-button press. `readPosition` gives the thumb's
    // position now, before the press has moved it.
    template <typename ReadPosition>
    void Press(UINT nFlags, ReadPosition readPosition)
    {
        m_bSelChanged = FALSE;
        if (nFlags & MK_SHIFT) {
            m_nSelStart = readPosition();
            m_nSelLength = 0;
        }
    }

    // Before the control processes a left-button release: everything the parent reads during
    // that processing is final by then. `showSelection(start, end)` marks the range on the control.
    template <typename ReadPosition, typename ShowSelection>
    void Release(UINT nFlags, ReadPosition readPosition, ShowSelection showSelection)
    {
        if ((nFlags & MK_SHIFT) == 0)
            return;
        m_bSelChanged = TRUE;
        int position = readPosition();
        if (position < m_nSelStart) {
            m_nSelEnd = m_nSelStart;
            m_nSelStart = position;
        } else {
            m_nSelEnd = position;
        }
        showSelection(m_nSelStart, m_nSelEnd);
        m_nSelLength = m_nSelEnd - m_nSelStart;
    }

    // Whether a completed range is waiting; it is then taken, so each range is reported once.
    BOOL TakeSelChanged()
    {
        BOOL changed = m_bSelChanged;
        m_bSelChanged = FALSE;
        return changed;
    }
};
