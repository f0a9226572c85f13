// What an up-down control keeps per window and how it answers its messages. updown.cpp holds
// the UDM_ messages, the buddy and painting, updown_input.cpp the mouse, the keys and stepping.
#pragma once

#include <string>
#include <iterator>
#include <vector>

#include "commctrl.h"
#include "user/controls/press_repeat.h"

namespace comctl::updown {

constexpr UINT_PTR kRepeatTimer = 0x7D01;  // while an arrow is held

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

class UpDownControl {
public:
    UpDownControl(HWND hwnd, const CREATESTRUCTA& cs);
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);

    // From the buddy's procedure: Up and Down in the buddy step the control.
    bool OnBuddyKey(UINT msg, WPARAM key, LPARAM flags);

private:
    DWORD Style() const { return static_cast<DWORD>(GetWindowLongPtrA(m_hwnd, GWL_STYLE)); }
    bool Vertical() const { return (Style() & UDS_HORZ) == 0; }
    // Whether the control is still there: the parent's answer to a notification may destroy it.
    static bool Alive(HWND hwnd);

    // The buddy (updown.cpp).
    HWND SetBuddy(HWND buddy);
    void ReleaseBuddy();
    void AlignToBuddy();
    // With UDS_SETBUDDYINT: the position as the buddy's text, and the buddy's number read back.
    void ShowInBuddy();
    bool ReadBuddy();
    LRESULT SetAccels(WPARAM count, const UDACCEL* accels);
    LRESULT GetAccels(WPARAM room, UDACCEL* accels) const;
    int HeldIncrement(DWORD since) const { return IncrementAfter(m_accels, GetTickCount() - since); }
    LRESULT OnUpDownMessage(UINT msg, WPARAM wParam, LPARAM lParam);

    RECT ArrowRect(Arrow arrow) const;
    Arrow ArrowAt(POINT p) const;
    void InvalidateArrow(Arrow arrow);
    void Paint(HDC given);

    // Stepping (updown_input.cpp). Step asks the parent with UDN_DELTAPOS, moves and reports
    // with WM_VSCROLL (WM_HSCROLL with UDS_HORZ); false once the control is gone.
    bool Step(Arrow arrow, int increment);
    bool Report(WORD code);
    void OnPress(LPARAM lParam);
    void OnMouseMove(LPARAM lParam);
    // The press ends without a word, as when the control goes away.
    void EndPress();
    // The press ends and the parent hears SB_ENDSCROLL.
    void FinishPress();
    void OnRepeat();

    HWND m_hwnd{nullptr};
    Values m_values;
    HWND m_buddy{nullptr};
    int m_base{10};
    std::vector<UDACCEL> m_accels{std::begin(kDefaultAccels), std::end(kDefaultAccels)};
    Arrow m_pressed{Arrow::None};
    bool m_over{false};  // the mouse is over the pressed arrow
    DWORD m_pressStart{0};
    Arrow m_key{Arrow::None};  // the arrow key held in the buddy
    DWORD m_keyStart{0};
    user::PressRepeat m_repeat{kRepeatTimer, user::kUpDownRepeat};
};

}  // namespace comctl::updown
