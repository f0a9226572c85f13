// The up-down control's mouse and keys: an arrow pressed steps at once, again after a delay
// while it is held and faster the longer it is held; Up and Down in the buddy do the same.
//
// Each step asks the parent first with UDN_DELTAPOS, whose non-zero answer refuses it; a step
// that moves reports SB_THUMBPOSITION with the new position, and the end of the press or of
// the key reports SB_ENDSCROLL. Before a step the number in the buddy is taken as the
// position, so a step after the user typed into the buddy starts from what was typed.
#include "comctl/updown_control.h"
#include "user/controls/control_class.h"

namespace comctl::updown {

bool UpDownControl::Report(WORD code)
{
    HWND hwnd = m_hwnd;
    if (HWND parent = GetParent(hwnd))
        SendMessageA(parent, Vertical() ? WM_VSCROLL : WM_HSCROLL,
                     MAKEWPARAM(code, static_cast<WORD>(m_values.Pos())), reinterpret_cast<LPARAM>(hwnd));
    return Alive(hwnd, this);
}

bool UpDownControl::Step(Arrow arrow, int increment)
{
    HWND hwnd = m_hwnd;
    const Control* self = this;
    ReadBuddy();
    NMUPDOWN change{};
    change.iPos = m_values.Pos();
    change.iDelta = m_values.DeltaOf(arrow, increment);
    LRESULT refused = 0;
    if (!Notify(change.hdr, UDN_DELTAPOS, &refused))
        return false;
    if (refused != 0)
        return true;
    // The parent may have changed the step it was asked about.
    int target = m_values.Target(change.iDelta, (Style() & UDS_WRAP) != 0);
    if (target == m_values.Pos())
        return true;
    m_values.SetPos(target);
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, m_hwnd, OBJID_CLIENT, CHILDID_SELF);
    ShowInBuddy();
    return Alive(hwnd, self) && Report(SB_THUMBPOSITION);
}

LRESULT UpDownControl::OnPress(LPARAM lParam)
{
    HWND hwnd = m_hwnd;
    const Control* self = this;
    Arrow arrow = ArrowAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    if (m_pressed != Arrow::None || arrow == Arrow::None)
        return 0;
    m_press.Capture();
    if (!Alive(hwnd, self))
        return 0;
    m_pressed = arrow;
    m_over = true;
    m_pressStart = GetTickCount();
    InvalidateArrow(arrow);
    m_press.Repeat();
    Step(arrow, HeldIncrement(m_pressStart));
    return 0;
}

// Off the pressed arrow the arrow comes up and the repeats pause; back on it, they go on.
LRESULT UpDownControl::OnMouseMove(LPARAM lParam)
{
    if (m_pressed == Arrow::None)
        return 0;
    bool over = ArrowAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) == m_pressed;
    if (over != m_over) {
        m_over = over;
        InvalidateArrow(m_pressed);
    }
    return 0;
}

void UpDownControl::EndPress()
{
    Arrow pressed = m_pressed;
    m_pressed = Arrow::None;
    InvalidateArrow(pressed);
    m_press.End();
}

LRESULT UpDownControl::FinishPress()
{
    HWND hwnd = m_hwnd;
    const Control* self = this;
    if (m_pressed == Arrow::None)
        return 0;
    EndPress();
    if (Alive(hwnd, self))
        Report(SB_ENDSCROLL);
    return 0;
}

LRESULT UpDownControl::OnCaptureChanged(HWND capture) { return m_press.LostTo(capture) ? FinishPress() : 0; }

LRESULT UpDownControl::OnTimer(WPARAM timer, LPARAM lParam)
{
    if (!m_press.IsTimer(timer))
        return Default(WM_TIMER, timer, lParam);
    if (m_press.Tick() && m_over)
        Step(m_pressed, HeldIncrement(m_pressStart));
    return 0;
}

bool UpDownControl::OnBuddyKey(UINT msg, WPARAM key, LPARAM flags)
{
    Arrow arrow = key == VK_UP ? Arrow::Up : key == VK_DOWN ? Arrow::Down : Arrow::None;
    if (arrow == Arrow::None)
        return false;
    if (msg == WM_KEYUP) {
        if (m_key != Arrow::None) {
            m_key = Arrow::None;
            Report(SB_ENDSCROLL);
        }
        return true;
    }
    // A key held down repeats as the keyboard repeats it, faster the longer it is held.
    bool repeated = (flags & (1L << 30)) != 0;
    if (!repeated || m_key != arrow) {
        m_key = arrow;
        m_keyStart = GetTickCount();
    }
    Step(arrow, HeldIncrement(m_keyStart));
    return true;
}

}  // namespace comctl::updown
