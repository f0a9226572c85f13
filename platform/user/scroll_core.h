// What every scroll bar shares, whether a SCROLLBAR control or a window's own bar in its
// non-client area: its values, its layout, its painting and following a press to its release.
#pragma once

#include "user/held_press.h"
#include "user/press_repeat.h"
#include "windows.h"

namespace user::scroll {

constexpr int kMinThumb = 8;               // pixels along the bar
constexpr UINT_PTR kRepeatTimer = 0x5C01;  // the host window's timer while a part is held

struct Values {
    int min{0};
    int max{100};
    UINT page{0};
    int pos{0};
    UINT disabledArrows{ESB_ENABLE_BOTH};
    bool disabledForRange{false};  // disabled by SIF_DISABLENOSCROLL, enabled again by a range
    bool tracking{false};          // the thumb is being dragged
    int trackPos{0};

    // The highest position: the one that shows the last page.
    int MaxPos() const;
    bool Scrollable() const { return MaxPos() > min; }
    // Takes the parts of `info` its mask names and clamps; true when anything changed.
    bool Apply(const SCROLLINFO& info);
    void Fill(SCROLLINFO& info) const;
    // After a change of range or page: enables the arrows that a missing range disabled, or
    // disables them when `disableNoScroll` asks. Returns true when the arrows changed.
    bool FollowRange(bool disableNoScroll);
};

bool ValidInfo(const SCROLLINFO* info);

enum class Part { None, LineUp, PageUp, Thumb, PageDown, LineDown };

// Where the parts of a bar lie, as offsets along it from its start.
struct Layout {
    RECT bar;
    bool vertical{true};
    int length{0};
    int arrow{0};        // length of each arrow button
    int thumbStart{0};
    int thumbLength{0};  // 0: no thumb

    int Along(POINT p) const { return vertical ? p.y - bar.top : p.x - bar.left; }
    RECT Span(int from, int to) const;
    RECT PartRect(Part part) const;
};

// The thumb stands at the tracking position while it is dragged.
Layout Measure(const RECT& bar, bool vertical, const Values& values);
Part HitPart(const Layout& layout, POINT p);
// The position a thumb starting `thumbStart` pixels along the bar stands for.
int PositionAt(const Layout& layout, const Values& values, int thumbStart);
WORD CodeOf(Part part);

struct Look {
    Part pressed{Part::None};  // the part drawn held down
    HBRUSH channel{nullptr};   // fills the track
    bool enabled{true};        // false for a bar whose window is disabled
    bool focused{false};
};

void Paint(HDC dc, const Layout& layout, const Values& values, const Look& look);

// What a tracker works on. Points are in the coordinates of the bar's rectangle.
class Bar {
public:
    virtual ~Bar() = default;
    // The bar as it is now; false once it is gone (its window destroyed, the bar hidden).
    virtual bool Get(RECT& rect, bool& vertical, Values*& values) = 0;
    virtual void Notify(WORD code, int pos) = 0;
    virtual void Invalidate() = 0;
};

// A press on a bar followed to its release. The host window holds the capture and the repeat
// timer, and hands on its mouse, timer and capture messages. The owner's answers to the
// notifications may destroy the host: each step stops when it is gone.
class Tracker {
public:
    explicit constexpr Tracker(HWND host) : m_host(host), m_press(host, kRepeatTimer, kScrollBarRepeat) {}

    bool Active() const { return m_part != Part::None; }
    bool IsTimer(WPARAM timer) const { return m_press.IsTimer(timer); }
    // Whether the capture going to `capture` takes it from the press.
    bool LostTo(HWND capture) const { return m_press.LostTo(capture); }
    // The part to draw held down: the one pressed, while the mouse is on it.
    Part Pressed() const { return m_hot ? m_part : Part::None; }

    void Press(Bar& bar, POINT p);
    void Move(POINT p);
    void Repeat();
    void Release();
    // The capture went to another window: stop without a final position.
    void Cancel();

private:
    bool Send(WORD code, int pos);
    void Finish(bool released);

    HWND m_host;
    Bar* m_bar{nullptr};
    Part m_part{Part::None};
    bool m_hot{false};
    HeldPress m_press;
    int m_grab{0};  // where along the thumb it was taken
    POINT m_point{};
};

}  // namespace user::scroll
