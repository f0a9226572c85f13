// What a trackbar holds apart from its looks: the range, the position, the steps, the ticks and
// the selection. Positions are signed throughout; every setter clamps and tells whether
// anything changed, so the control repaints only for real changes.
#pragma once

#include <vector>

#include "windows.h"

namespace comctl::trackbar {

class Values {
public:
    int Min() const { return m_min; }
    int Max() const { return m_max; }
    // The width of the range, wider than an int can hold when the range spans most of it.
    long long Span() const { return static_cast<long long>(m_max) - m_min; }
    int Pos() const { return m_pos; }
    int Clamp(long long pos) const;

    // A minimum above the maximum takes the maximum with it, and the other way round.
    bool SetRange(int min, int max);
    bool SetMin(int min);
    bool SetMax(int max);
    bool SetPos(long long pos);

    int LineSize() const { return m_lineSize; }
    // A fifth of the range until a page size is set, as on the platform.
    int PageSize() const;
    // Both answer the previous size; a size below 1 is taken as 1.
    int SetLineSize(int size);
    int SetPageSize(int size);

    // The ticks between the ends; the ends themselves are always ticks. With automatic ticks
    // the list is one every frequency from the minimum, made again when the range or the
    // frequency changes, and ticks set one by one are added to it.
    const std::vector<LONG>& Tics() const { return m_tics; }
    int TicFreq() const { return m_ticFreq; }
    bool SetAutoTicks(bool autoTicks);
    bool SetTicFreq(int freq);
    // False for a position outside the range.
    bool AddTic(int pos);
    bool ClearTics();

    // A selection never set, or cleared, reports 0 for both ends and shows nothing.
    int SelStart() const { return m_selStart; }
    int SelEnd() const { return m_selEnd; }
    bool HasSelection() const { return m_selShown; }
    bool SetSelStart(int start);
    bool SetSelEnd(int end);
    bool SetSel(int start, int end);
    bool ClearSel();

private:
    // After a change of range: the position and the selection back inside, automatic ticks anew.
    void FollowRange();
    void MakeAutoTics();

    int m_min{0};
    int m_max{100};
    int m_pos{0};
    int m_lineSize{1};
    int m_pageSize{0};
    bool m_pageSizeSet{false};
    std::vector<LONG> m_tics;
    int m_ticFreq{1};
    bool m_autoTicks{false};
    int m_selStart{0};
    int m_selEnd{0};
    bool m_selShown{false};
};

}  // namespace comctl::trackbar
