/*
 * Keeps the numbers behind a trackbar consistent and reports whether a call changed them, so a
 * caller can repaint on true alone. The three range setters meet in SetRange, which stores the
 * ends in order and lets FollowRange bring the position, a shown selection and the ticks into
 * line. Later setters clamp or reject against those ends. The tick list stays sorted and free of
 * duplicates, because AddTic inserts in order and MakeAutoTics builds it ascending.
 */
#include "comctl/trackbar_values.h"

#include <algorithm>

namespace comctl::trackbar {

namespace {

// Beyond this many automatic ticks they could not be told apart on any screen, and the list
// would only cost memory: such a range gets its two end ticks alone.
constexpr long long kMaxAutoTics = 10000;

}  // namespace

// Takes a long long so that sums such as position plus page size reach the clamp without
// overflowing an int.
int Values::Clamp(long long pos) const { return static_cast<int>(std::clamp<long long>(pos, m_min, m_max)); }

bool Values::SetRange(int min, int max)
{
    if (min > max)
        std::swap(min, max);
    if (min == m_min && max == m_max)
        return false;
    m_min = min;
    m_max = max;
    FollowRange();
    return true;
}

// With a range of 0 to 100, a minimum of 150 gives 150 to 150.
bool Values::SetMin(int min) { return SetRange(min, std::max(min, m_max)); }

bool Values::SetMax(int max) { return SetRange(std::min(max, m_min), max); }

bool Values::SetPos(long long pos)
{
    int clamped = Clamp(pos);
    if (clamped == m_pos)
        return false;
    m_pos = clamped;
    return true;
}

int Values::PageSize() const
{
    if (m_pageSizeSet)
        return m_pageSize;
    // A range of 0 to 100 pages by 20; one of 0 to 3 divides to 0 and is raised to 1.
    return static_cast<int>(std::clamp<long long>(Span() / 5, 1, 0x7FFFFFFF));
}

int Values::SetLineSize(int size)
{
    int old = m_lineSize;
    m_lineSize = std::max(size, 1);
    return old;
}

int Values::SetPageSize(int size)
{
    int old = PageSize();
    m_pageSize = std::max(size, 1);
    m_pageSizeSet = true;
    return old;
}

bool Values::SetAutoTicks(bool autoTicks)
{
    if (autoTicks == m_autoTicks)
        return false;
    m_autoTicks = autoTicks;
    if (m_autoTicks)
        MakeAutoTics();
    return true;
}

bool Values::SetTicFreq(int freq)
{
    freq = std::max(freq, 1);
    if (freq == m_ticFreq)
        return false;
    m_ticFreq = freq;
    if (!m_autoTicks)
        return false;  // kept for when the style asks for automatic ticks: nothing shows yet
    std::vector<LONG> before = m_tics;
    MakeAutoTics();
    return m_tics != before;
}

bool Values::AddTic(int pos)
{
    if (pos < m_min || pos > m_max)
        return false;
    auto at = std::lower_bound(m_tics.begin(), m_tics.end(), pos);
    if (at != m_tics.end() && *at == pos)
        return false;
    m_tics.insert(at, pos);
    return true;
}

bool Values::ClearTics()
{
    if (m_tics.empty())
        return false;
    m_tics.clear();
    return true;
}

bool Values::SetSelStart(int start) { return SetSel(start, m_selEnd); }

bool Values::SetSelEnd(int end) { return SetSel(m_selStart, end); }

// The ends are clamped but not put in order, so a start above the end is stored as given.
bool Values::SetSel(int start, int end)
{
    start = Clamp(start);
    end = Clamp(end);
    if (m_selShown && start == m_selStart && end == m_selEnd)
        return false;
    m_selStart = start;
    m_selEnd = end;
    m_selShown = true;
    return true;
}

bool Values::ClearSel()
{
    if (!m_selShown && m_selStart == 0 && m_selEnd == 0)
        return false;
    m_selStart = 0;
    m_selEnd = 0;
    m_selShown = false;
    return true;
}

void Values::FollowRange()
{
    m_pos = Clamp(m_pos);
    // A cleared selection must keep reporting 0, even when 0 lies outside the new range.
    if (m_selShown) {
        m_selStart = Clamp(m_selStart);
        m_selEnd = Clamp(m_selEnd);
    }
    if (m_autoTicks)
        MakeAutoTics();
    else
        std::erase_if(m_tics, [this](LONG tic) { return tic < m_min || tic > m_max; });
}

void Values::MakeAutoTics()
{
    m_tics.clear();
    if (Span() / m_ticFreq > kMaxAutoTics)
        return;
    // The end is left out: 0 to 9 with a frequency of 3 lists 3 and 6. The long long counter can
    // step past the largest int without wrapping.
    for (long long tic = static_cast<long long>(m_min) + m_ticFreq; tic < m_max; tic += m_ticFreq)
        m_tics.push_back(static_cast<LONG>(tic));
}

}  // namespace comctl::trackbar
