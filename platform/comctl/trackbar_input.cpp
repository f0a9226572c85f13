// The trackbar's mouse and keyboard: dragging the thumb, paging towards a press with repeats
// while the button is held, and the keys, each telling the parent what moved.
//
// The notifications that end a press go out before the processing of the button's release
// returns, so a subclass that calls the trackbar's procedure for WM_LBUTTONUP has seen its
// parent take them when the call comes back. When the capture goes to another window in the
// middle of a press, the press ends where it stands: the position is kept and only
// TB_ENDTRACK is sent, there being no release to report a final position for.
#include <algorithm>

#include "comctl/trackbar_control.h"

namespace comctl::trackbar {

namespace {

constexpr UINT kFirstRepeatMs = 500;
constexpr UINT kRepeatMs = 100;

// A page towards the mouse, stopping at the position under it: nothing once the thumb has
// reached it, or while the mouse is on the other side of the thumb.
void PageTowardsPointer(HWND hwnd, Control& c)
{
    Layout l = LayoutOf(hwnd, c);
    long long target = l.PositionAt(c.values, c.pointer);
    long long pos = c.values.Pos();
    long long page = c.values.PageSize();
    bool up = c.pageCode == TB_PAGEUP;
    long long next = up ? std::max(pos - page, target) : std::min(pos + page, target);
    if (up ? next >= pos : next <= pos)
        return;
    MoveThumb(hwnd, c, next, true);
    Notify(hwnd, c.pageCode);
}

// The press is over before anyone hears of it, so that losing the capture here is no cancel.
Track EndTracking(HWND hwnd, Control& c)
{
    Track track = c.track;
    c.track = Track::None;
    KillTimer(hwnd, kPageTimer);
    if (track == Track::Thumb)
        InvalidateThumb(hwnd, c);  // the held look goes
    if (GetCapture() == hwnd)
        ReleaseCapture();
    return track;
}

// The move a key asks for, if it is one of the trackbar's keys.
bool KeyMove(WPARAM key, const Values& v, WORD& code, long long& target)
{
    long long pos = v.Pos();
    switch (key) {
    case VK_LEFT:
    case VK_UP:
        code = TB_LINEUP;
        target = pos - v.LineSize();
        return true;
    case VK_RIGHT:
    case VK_DOWN:
        code = TB_LINEDOWN;
        target = pos + v.LineSize();
        return true;
    case VK_PRIOR:
        code = TB_PAGEUP;
        target = pos - v.PageSize();
        return true;
    case VK_NEXT:
        code = TB_PAGEDOWN;
        target = pos + v.PageSize();
        return true;
    case VK_HOME:
        code = TB_TOP;
        target = v.Min();
        return true;
    case VK_END:
        code = TB_BOTTOM;
        target = v.Max();
        return true;
    default:
        return false;
    }
}

}  // namespace

void OnPress(HWND hwnd, LPARAM lParam)
{
    Control* c = ControlOf(hwnd);
    if (c->track != Track::None)
        return;
    if (GetFocus() != hwnd) {
        SetFocus(hwnd);
        if ((c = ControlOf(hwnd)) == nullptr)
            return;
    }
    SetCapture(hwnd);
    if ((c = ControlOf(hwnd)) == nullptr)
        return;
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    Layout l = LayoutOf(hwnd, *c);
    RECT thumb = l.Thumb(c->values);
    int middle = l.PixelOf(c->values, c->values.Pos());
    int along = l.Along(p);
    if ((StyleOf(hwnd) & TBS_NOTHUMB) == 0 && PtInRect(&thumb, p)) {
        c->track = Track::Thumb;
        c->grab = along - middle;
        InvalidateThumb(hwnd, *c);  // the held look
        return;
    }
    c->track = Track::Page;
    c->pointer = along;
    c->pageCode = along < middle ? TB_PAGEUP : TB_PAGEDOWN;
    c->repeating = false;
    SetTimer(hwnd, kPageTimer, kFirstRepeatMs, nullptr);
    PageTowardsPointer(hwnd, *c);
}

void OnMouseMove(HWND hwnd, Control& c, LPARAM lParam)
{
    if (c.track == Track::None)
        return;
    Layout l = LayoutOf(hwnd, c);
    int along = l.Along(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    if (c.track == Track::Page) {
        c.pointer = along;  // the next repeat pages towards it
        return;
    }
    int pos = l.PositionAt(c.values, along - c.grab);
    if (MoveThumb(hwnd, c, pos, true))
        Notify(hwnd, TB_THUMBTRACK, pos);
}

void OnRelease(HWND hwnd, Control& c)
{
    if (c.track == Track::None)
        return;
    Track track = EndTracking(hwnd, c);
    Control* after = ControlOf(hwnd);
    if (after == nullptr)
        return;
    if (track == Track::Thumb && !Notify(hwnd, TB_THUMBPOSITION, after->values.Pos()))
        return;
    Notify(hwnd, TB_ENDTRACK);
}

void OnRepeat(HWND hwnd, Control& c)
{
    if (c.track != Track::Page) {
        KillTimer(hwnd, kPageTimer);
        return;
    }
    if (!c.repeating) {
        c.repeating = true;
        SetTimer(hwnd, kPageTimer, kRepeatMs, nullptr);
    }
    PageTowardsPointer(hwnd, c);
}

void OnCaptureLost(HWND hwnd, Control& c)
{
    if (c.track == Track::None)
        return;
    EndTracking(hwnd, c);
    if (ControlOf(hwnd) != nullptr)
        Notify(hwnd, TB_ENDTRACK);
}

bool OnKey(HWND hwnd, Control& c, UINT msg, WPARAM key)
{
    WORD code = 0;
    long long target = 0;
    if (!KeyMove(key, c.values, code, target))
        return false;
    // At an end a key moves nothing and tells nothing; its release still ends the move.
    if (msg == WM_KEYUP)
        Notify(hwnd, TB_ENDTRACK);
    else if (MoveThumb(hwnd, c, target, true))
        Notify(hwnd, code);
    return true;
}

}  // namespace comctl::trackbar
