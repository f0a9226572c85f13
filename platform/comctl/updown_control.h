// What an up-down control keeps per window and how it answers its messages. updown.cpp holds
// the UDM_ messages, the buddy and painting, updown_input.cpp the mouse, the keys and stepping.
#pragma once

#include <iterator>
#include <vector>

#include "comctl/updown_values.h"
#include "user/accessible.h"
#include "user/controls/control.h"
#include "user/held_press.h"

namespace comctl::updown {

constexpr UINT_PTR kRepeatTimer = 0x7D01;  // while an arrow is held

class UpDownControl : public user::Control {
public:
    UpDownControl(HWND hwnd, const CREATESTRUCTA& cs);
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);

    // From the buddy's procedure: Up and Down in the buddy step the control.
    bool OnBuddyKey(UINT msg, WPARAM key, LPARAM flags);

private:
    user::AccessibleDescription Describe() const;
    bool Vertical() const { return (Style() & UDS_HORZ) == 0; }

    LRESULT OnCreate();
    LRESULT OnDestroy();
    LRESULT InvalidateAll();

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
    // The UDM_ messages that are more than a question of the values.
    LRESULT SetRange(int lower, int upper);
    LRESULT SetPos(int pos);
    LRESULT GetPos();
    LRESULT GetPos32(BOOL* error);
    LRESULT GetRange32(int* lower, int* upper) const;
    LRESULT SetBase(WPARAM base);

    RECT ArrowRect(Arrow arrow) const;
    Arrow ArrowAt(POINT p) const;
    void InvalidateArrow(Arrow arrow);
    LRESULT Paint(HDC given);

    // Stepping (updown_input.cpp). Step asks the parent with UDN_DELTAPOS, moves and reports
    // with WM_VSCROLL (WM_HSCROLL with UDS_HORZ); false once the control is gone.
    bool Step(Arrow arrow, int increment);
    bool Report(WORD code);
    LRESULT OnPress(LPARAM lParam);
    LRESULT OnMouseMove(LPARAM lParam);
    // The press ends without a word, as when the control goes away.
    void EndPress();
    // The press ends and the parent hears SB_ENDSCROLL.
    LRESULT FinishPress();
    LRESULT OnCaptureChanged(HWND capture);
    LRESULT OnTimer(WPARAM timer, LPARAM lParam);

    Values m_values;
    HWND m_buddy{nullptr};
    int m_base{10};
    std::vector<UDACCEL> m_accels{std::begin(kDefaultAccels), std::end(kDefaultAccels)};
    Arrow m_pressed{Arrow::None};
    bool m_over{false};  // the mouse is over the pressed arrow
    DWORD m_pressStart{0};
    Arrow m_key{Arrow::None};  // the arrow key held in the buddy
    DWORD m_keyStart{0};
    user::HeldPress m_press{m_hwnd, kRepeatTimer, user::kUpDownRepeat};
};

}  // namespace comctl::updown
