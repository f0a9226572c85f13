// The up-down control's values, its acceleration and the buddy's number, as text both ways.
#include "comctl/updown_values.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>

namespace comctl::updown {

namespace {

// Letters count as digits here whatever the base; ParseNumber turns away those that its base
// doesn't have.
int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Above both bases, so the digit >= base test in ParseNumber ends the number here.
    return 99;
}

}  // namespace

int Values::Clamp(long long pos) const
{
    // The upper limit may stand below the lower one, and std::clamp needs its bounds in order.
    return static_cast<int>(std::clamp<long long>(pos, std::min(m_lower, m_upper), std::max(m_lower, m_upper)));
}

// A wrapped step lands on the far limit and drops the excess: from 98 in 0 to 100, a step of 5
// ends at 0, not 2. The sum is taken in long long because position plus delta may not fit an int.
int Values::Target(int delta, bool wrap) const
{
    long long target = static_cast<long long>(m_pos) + delta;
    int low = std::min(m_lower, m_upper);
    int high = std::max(m_lower, m_upper);
    if (target > high)
        return wrap ? low : high;
    if (target < low)
        return wrap ? high : low;
    return static_cast<int>(target);
}

int Values::DeltaOf(Arrow arrow, int increment) const
{
    // With the initial limits, lower 100 and upper 0, rising is false, so Up by 1 gives -1.
    bool rising = m_upper >= m_lower;
    return (arrow == Arrow::Up) == rising ? increment : -increment;
}

void Values::SetRange(int lower, int upper)
{
    m_lower = lower;
    m_upper = upper;
    m_pos = Clamp(m_pos);
}

int Values::SetPos(long long pos)
{
    int previous = m_pos;
    m_pos = Clamp(pos);
    return previous;
}

int IncrementAfter(const std::vector<UDACCEL>& accels, DWORD heldMs)
{
    UINT increment = accels.empty() ? 1 : accels.front().nInc;
    // The last entry whose time has passed wins, so the table must run from short to long times:
    // with the default one, 2500 ms gives 5.
    for (const UDACCEL& a : accels)
        if (heldMs >= a.nSec * 1000ULL)
            increment = a.nInc;
    return static_cast<int>(std::min<UINT>(increment, INT_MAX));
}

std::string NumberText(int pos, int base, bool thousands)
{
    char digits[16];
    if (base == 16) {
        std::snprintf(digits, sizeof digits, "0x%04X", static_cast<unsigned>(pos));
        return digits;
    }
    // Negated as unsigned, since INT_MIN has no positive int: its digits come out as 2147483648.
    std::snprintf(digits, sizeof digits, "%u", pos < 0 ? 0U - static_cast<unsigned>(pos) : static_cast<unsigned>(pos));
    std::string text = pos < 0 ? "-" : "";
    std::size_t count = std::char_traits<char>::length(digits);
    for (std::size_t i = 0; i < count; ++i) {
        // There are count - i digits still to write: 1234567 gets its commas at i = 1 and i = 4.
        if (thousands && i > 0 && (count - i) % 3 == 0)
            text += ',';
        text += digits[i];
    }
    return text;
}

// Writes value only on success; a text without digits, or with anything but spaces after the
// number, fails.
bool ParseNumber(const std::string& text, int base, int& value)
{
    std::size_t i = 0;
    auto skipSpaces = [&] {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
    };
    skipSpaces();
    bool negative = false;
    if (base == 16) {
        if (text.compare(i, 2, "0x") == 0 || text.compare(i, 2, "0X") == 0)
            i += 2;
    } else if (i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    long long number = 0;
    bool any = false;
    for (; i < text.size(); ++i) {
        if (base == 10 && text[i] == ',' && any)
            continue;  // a thousands separator, as the control writes them
        int digit = DigitValue(text[i]);
        if (digit >= base)
            break;
        number = number * base + digit;
        // One past INT_MAX is let through for -2147483648; testing after each digit also keeps
        // number itself from overflowing.
        if (number > static_cast<long long>(INT_MAX) + 1)
            return false;
        any = true;
    }
    skipSpaces();
    if (!any || i != text.size())
        return false;
    number = negative ? -number : number;
    if (number > INT_MAX)
        return false;
    value = static_cast<int>(number);
    return true;
}

}  // namespace comctl::updown
