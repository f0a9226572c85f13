// What an up-down control keeps per window and how it answers its messages. updown.cpp holds
// the UDM_ messages, the buddy and painting, updown_input.cpp the mouse, the keys and stepping.
#pragma once

#include <iterator>
#include <vector>

#include "comctl/updown_values.h"
#include "user/controls/press_repeat.h"

namespace comctl::updown {

constexpr UINT_PTR kRepeatTimer = 0x7D01;  // while an arrow is held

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
