// What an up-down control holds apart from its window: the limits and the position, the
// acceleration of a held arrow, and the number its buddy shows. Each stands alone, without
// windows, so it can be tested alone.
#pragma once

#include <string>
#include <vector>

#include "commctrl.h"

namespace comctl::updown {

// The arrow towards the upper limit, and the one towards the lower.
enum class Arrow { None, Up, Down };

// The limits and the position. The up arrow goes towards the upper limit, which may stand
// below the lower one: such a control counts down as its up arrow is pressed.
class Values {
public:
    int Lower() const { return m_lower; }
    int Upper() const { return m_upper; }
    int Pos() const { return m_pos; }
    int Clamp(long long pos) const;
    // Where a step by `delta` from the position ends: past a limit, at that limit, or with
    // `wrap` at the other one.
    int Target(int delta, bool wrap) const;
    // `increment` as a change of position in the direction of `arrow`.
    int DeltaOf(Arrow arrow, int increment) const;

    void SetRange(int lower, int upper);
    // Answers the previous position.
    int SetPos(long long pos);

private:
    // The platform's range until one is set: from 100 at the bottom to 0 at the top.
    int m_lower{100};
    int m_upper{0};
    int m_pos{0};
};

// How far each step goes after an arrow or a key has been held for a while: the platform's
// table until a program sets one.
constexpr UDACCEL kDefaultAccels[] = {{0, 1}, {2, 5}, {5, 20}};
int IncrementAfter(const std::vector<UDACCEL>& accels, DWORD heldMs);

// The buddy's text for `pos` in `base` (10 or 16), and the number a text holds.
std::string NumberText(int pos, int base, bool thousands);
bool ParseNumber(const std::string& text, int base, int& value);

}  // namespace comctl::updown
