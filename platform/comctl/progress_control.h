// What a progress bar keeps per window and how it answers its messages.
#pragma once

#include "commctrl.h"
#include "user/accessible.h"
#include "user/controls/control.h"

namespace comctl::progress {

// The range, the position and the step. The position stays inside the range; every setter
// answers what the platform's message answers.
class Values {
public:
    int Min() const { return m_min; }
    int Max() const { return m_max; }
    int Pos() const { return m_pos; }
    int Step() const { return m_step; }

    // Answers the previous range as MAKELONG(min, max). A minimum above the maximum is kept as
    // given; the position then stays at the minimum.
    LRESULT SetRange(int min, int max);
    // Each answers the previous position.
    int SetPos(long long pos);
    int DeltaPos(int delta);
    // A step past the maximum starts over: the position goes back to the minimum. A step
    // below the minimum starts over the other way, at the maximum.
    int StepIt();
    // Answers the previous step.
    int SetStep(int step);

private:
    int Clamp(long long pos) const;

    int m_min{0};
    int m_max{100};
    int m_pos{0};
    int m_step{10};
};

// How much of the bar is drawn: the blocks shown, or the pixels of a smooth fill.
struct Fill {
    bool vertical{false};
    bool smooth{false};
    int length{0};  // along: pixels of the fill, or blocks
    int block{0};   // along: a block's length (0 when smooth)
    bool operator==(const Fill&) const = default;
};

constexpr int kBlockGap = 2;  // between two blocks, and between the blocks and the edge

Fill Measure(const RECT& client, DWORD style, const Values& values);
// What must be drawn again when the fill goes from `before` to `after`: the stretch of the bar
// between their ends, or the whole client area when the two are laid out differently.
RECT ChangedPart(const RECT& client, const Fill& before, const Fill& after);
// The blocks in `bar`, or the highlight colour for CLR_DEFAULT.
void Paint(HDC dc, const RECT& client, const Fill& fill, COLORREF bar);

class ProgressControl : public user::Control {
public:
    ProgressControl(HWND hwnd, const CREATESTRUCTA& cs);
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);

private:
    user::AccessibleDescription Describe() const;
    Fill CurrentFill() const;
    // Runs `change` on the values and repaints when the drawn fill is no longer the same.
    template <typename Change>
    LRESULT Move(Change change);
    LRESULT GetRange(WPARAM wantLow, LPARAM range) const;
    LRESULT SetBarColor(COLORREF color);
    void Paint(HDC given);

    Values m_values;
    COLORREF m_barColor{CLR_DEFAULT};
};

}  // namespace comctl::progress
