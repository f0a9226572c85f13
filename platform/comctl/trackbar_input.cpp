// The trackbar's mouse and keyboard: dragging the thumb, paging towards a press with repeats
// while the button is held, the wheel and the keys, each telling the parent what moved.
//
// The notifications that end a press go out before the processing of the button's release
// returns, so a subclass that calls the trackbar's procedure for WM_LBUTTONUP has seen its
// parent take them when the call comes back. When the capture goes to another window in the
// middle of a press, the press ends where it stands: the position is kept and only
// TB_ENDTRACK is sent, there being no release to report a final position for.
#include <algorithm>
#include <cstdlib>

#include "comctl/trackbar_control.h"

namespace comctl::trackbar {

// A page towards the mouse, stopping at the position under it: nothing once the thumb has
// reached it, or while the mouse is on the other side of the thumb.
void TrackbarControl::PageTowardsPointer()
{
    Layout l = CurrentLayout();
    long long target = l.PositionAt(m_values, m_pointer);
    long long pos = m_values.Pos();
    long long page = m_values.PageSize();
    bool up = m_pageCode == TB_PAGEUP;
    long long next = up ? std::max(pos - page, target) : std::min(pos + page, target);
    if (up ? next >= pos : next <= pos)
        return;
    MoveThumb(next, true);
    Scroll(m_pageCode);
}

// The press is over before anyone hears of it, so that losing the capture here is no cancel.
Track TrackbarControl::EndTracking()
{
    Track track = m_track;
    m_track = Track::None;
    if (track == Track::Thumb)
        InvalidateThumb();  // the held look goes
    m_press.End();
    return track;
}

LRESULT TrackbarControl::OnPress(LPARAM lParam)
{
    HWND hwnd = m_hwnd;
    const Control* self = this;
    if (m_track != Track::None)
        return 0;
    if (GetFocus() != hwnd) {
        SetFocus(hwnd);
        if (!Alive(hwnd, self))
            return 0;
    }
    m_press.Capture();
    if (!Alive(hwnd, self))
        return 0;
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    Layout l = CurrentLayout();
    RECT thumb = l.Thumb(m_values);
    int middle = l.PixelOf(m_values, m_values.Pos());
    int along = l.Along(p);
    if ((Style() & TBS_NOTHUMB) == 0 && PtInRect(&thumb, p)) {
        m_track = Track::Thumb;
        m_grab = along - middle;
        InvalidateThumb();  // the held look
        return 0;
    }
    m_track = Track::Page;
    m_pointer = along;
    m_pageCode = along < middle ? TB_PAGEUP : TB_PAGEDOWN;
    m_press.Repeat();
    PageTowardsPointer();
    return 0;
}

LRESULT TrackbarControl::OnMouseMove(LPARAM lParam)
{
    if (m_track == Track::None)
        return 0;
    Layout l = CurrentLayout();
    int along = l.Along(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    if (m_track == Track::Page) {
        m_pointer = along;  // the next repeat pages towards it
        return 0;
    }
    int pos = l.PositionAt(m_values, along - m_grab);
    if (MoveThumb(pos, true))
        Scroll(TB_THUMBTRACK, pos);
    return 0;
}

LRESULT TrackbarControl::OnRelease()
{
    HWND hwnd = m_hwnd;
    const Control* self = this;
    if (m_track == Track::None)
        return 0;
    Track track = EndTracking();
    if (!Alive(hwnd, self))
        return 0;
    if (track == Track::Thumb && !Scroll(TB_THUMBPOSITION, m_values.Pos()))
        return 0;
    Scroll(TB_ENDTRACK);
    return 0;
}

LRESULT TrackbarControl::OnTimer(WPARAM timer, LPARAM lParam)
{
    if (!m_press.IsTimer(timer))
        return Default(WM_TIMER, timer, lParam);
    if (m_press.Tick())
        PageTowardsPointer();
    return 0;
}

LRESULT TrackbarControl::OnCaptureChanged(HWND capture)
{
    HWND hwnd = m_hwnd;
    const Control* self = this;
    if (m_track == Track::None || !m_press.LostTo(capture))
        return 0;
    EndTracking();
    if (Alive(hwnd, self))
        Scroll(TB_ENDTRACK);
    return 0;
}

bool TrackbarControl::Step(user::KeyStep step)
{
    long long target = user::StepTarget(
        step, m_values.Pos(), {m_values.LineSize(), m_values.PageSize(), m_values.Min(), m_values.Max()});
    return !MoveThumb(target, true) || Scroll(user::ScrollCodeOf(step));
}

LRESULT TrackbarControl::OnKey(UINT msg, WPARAM key, LPARAM flags)
{
    user::KeyStep step = user::KeyStepOf(key);
    if (step == user::KeyStep::None)
        return Default(msg, key, flags);
    // At an end a key moves nothing and tells nothing; its release still ends the move.
    if (msg == WM_KEYUP)
        Scroll(TB_ENDTRACK);
    else
        Step(step);
    return 0;
}

// Each whole notch is a line, as the arrow keys go: a turn away from the user goes back, as Up
// does, and a turn towards the user forward. The notches of one message end with one
// TB_ENDTRACK, as a held key ends with its release.
LRESULT TrackbarControl::OnWheel(short delta)
{
    m_wheelDelta += delta;
    int notches = m_wheelDelta / WHEEL_DELTA;
    m_wheelDelta -= notches * WHEEL_DELTA;
    if (notches == 0)
        return 0;
    user::KeyStep step = notches > 0 ? user::KeyStep::LineBack : user::KeyStep::LineForward;
    for (int i = 0; i < std::abs(notches); ++i)
        if (!Step(step))
            return 0;
    Scroll(TB_ENDTRACK);
    return 0;
}

}  // namespace comctl::trackbar
