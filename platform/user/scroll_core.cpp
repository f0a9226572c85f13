// The scroll bar parts every bar shares: values, layout, painting and press tracking.
#include "user/scroll_core.h"

#include <algorithm>
#include <cstddef>

namespace user::scroll {

// The last page begins page - 1 before max, so 0..100 with a page of 10 ends at 91, while a page
// of 0 or 1 leaves max itself. The result is held at min or above, which lets callers clamp a
// position to min..MaxPos() without checking the order of the bounds.
int Values::MaxPos() const
{
    long long last = static_cast<long long>(max) - std::max<long long>(static_cast<long long>(page) - 1, 0);
    return static_cast<int>(std::max<long long>(last, min));
}

// Range, page and position are taken first and clamped afterwards, the page before the position
// because MaxPos() depends on it. With a range of 0..100 a page of 200 becomes 101, and the
// position then falls to 0. Changes are judged on the clamped result, so a request that clamps
// back to the old values reports none.
bool Values::Apply(const SCROLLINFO& info)
{
    const Values before = *this;
    if (info.fMask & SIF_RANGE) {
        // A range the wrong way round, or wider than a position can count, empties the bar.
        long long span = static_cast<long long>(info.nMax) - info.nMin;
        // Keeping the span below 0x7FFFFFFF means max - min + 1, the largest page allowed, still
        // fits an int.
        bool valid = span >= 0 && span < 0x7FFFFFFFLL;
        min = valid ? info.nMin : 0;
        max = valid ? info.nMax : 0;
    }
    if (info.fMask & SIF_PAGE)
        page = info.nPage;
    if (info.fMask & SIF_POS)
        pos = info.nPos;
    page = static_cast<UINT>(std::min<long long>(page, static_cast<long long>(max) - min + 1));
    pos = std::clamp(pos, min, MaxPos());
    return min != before.min || max != before.max || page != before.page || pos != before.pos;
}

void Values::Fill(SCROLLINFO& info) const
{
    if (info.fMask & SIF_RANGE) {
        info.nMin = min;
        info.nMax = max;
    }
    if (info.fMask & SIF_PAGE)
        info.nPage = page;
    if (info.fMask & SIF_POS)
        info.nPos = pos;
    // The short form ends before nTrackPos, so the field is written for the full size alone.
    // Outside a drag it holds the plain position.
    if ((info.fMask & SIF_TRACKPOS) && info.cbSize == sizeof(SCROLLINFO))
        info.nTrackPos = tracking ? trackPos : pos;
}

// disabledForRange marks arrows that were disabled here, so a range that scrolls again enables
// those and leaves alone the ones EnableScrollBar disabled. With nothing to scroll and no request
// to stay, the arrows keep their state.
bool Values::FollowRange(bool disableNoScroll)
{
    UINT before = disabledArrows;
    if (Scrollable()) {
        if (disabledForRange) {
            disabledArrows = ESB_ENABLE_BOTH;
            disabledForRange = false;
        }
    } else if (disableNoScroll) {
        disabledArrows = ESB_DISABLE_BOTH;
        disabledForRange = true;
    }
    return before != disabledArrows;
}

bool ValidInfo(const SCROLLINFO* info)
{
    // Callers built for the platform before the tracking position existed pass the short form.
    return info != nullptr &&
           (info->cbSize == sizeof(SCROLLINFO) || info->cbSize == offsetof(SCROLLINFO, nTrackPos));
}

RECT Layout::Span(int from, int to) const
{
    if (vertical)
        return RECT{bar.left, bar.top + from, bar.right, bar.top + to};
    return RECT{bar.left + from, bar.top, bar.left + to, bar.bottom};
}

// Without a thumb the two page parts meet in the middle of the channel. HitPart splits it at the
// same offset, and the two must stay in step.
RECT Layout::PartRect(Part part) const
{
    int channel = length - 2 * arrow;
    switch (part) {
    case Part::LineUp:
        return Span(0, arrow);
    case Part::LineDown:
        return Span(length - arrow, length);
    case Part::PageUp:
        return Span(arrow, thumbLength > 0 ? thumbStart : arrow + channel / 2);
    case Part::PageDown:
        return Span(thumbLength > 0 ? thumbStart + thumbLength : arrow + channel / 2, length - arrow);
    case Part::Thumb:
        return thumbLength > 0 ? Span(thumbStart, thumbStart + thumbLength) : RECT{};
    case Part::None:
        break;
    }
    return RECT{};
}

Layout Measure(const RECT& bar, bool vertical, const Values& values)
{
    Layout l;
    l.bar = bar;
    l.vertical = vertical;
    l.length = std::max<int>(0, vertical ? bar.bottom - bar.top : bar.right - bar.left);
    // Halving the length caps the arrows on a short bar: 20 pixels with 16-pixel arrows gives two
    // of 10 and a channel of 0, not a negative one.
    l.arrow = std::min(GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL), l.length / 2);
    int channel = l.length - 2 * l.arrow;
    // This return also protects the division further down, since past it MaxPos() is greater than
    // min.
    if (values.disabledArrows == ESB_DISABLE_BOTH || !values.Scrollable())
        return l;
    int thumb = GetSystemMetrics(vertical ? SM_CYVTHUMB : SM_CXHTHUMB);
    // The thumb takes the page's share of the channel: 68 pixels, a page of 10 and a range of
    // 0..100 give 68 * 10 / 101 = 6, which kMinThumb then raises to 8. A page of 0 keeps the
    // system's thumb size.
    if (values.page > 0)
        thumb = static_cast<int>(static_cast<long long>(channel) * values.page /
                                 (static_cast<long long>(values.max) - values.min + 1));
    thumb = std::max(thumb, kMinThumb);
    if (thumb > channel)
        return l;  // no room for a thumb: the bar still pages and steps
    int position = std::clamp(values.tracking ? values.trackPos : values.pos, values.min, values.MaxPos());
    long long range = static_cast<long long>(values.MaxPos()) - values.min;
    l.thumbLength = thumb;
    l.thumbStart = l.arrow + static_cast<int>(static_cast<long long>(channel - thumb) * (position - values.min) / range);
    return l;
}

// The right and bottom edges lie outside, so an empty bar hits nothing. The parts are then tried
// in order along the bar, each test relying on the earlier ones having failed.
Part HitPart(const Layout& l, POINT p)
{
    if (p.x < l.bar.left || p.x >= l.bar.right || p.y < l.bar.top || p.y >= l.bar.bottom)
        return Part::None;
    int a = l.Along(p);
    if (a < l.arrow)
        return Part::LineUp;
    if (a >= l.length - l.arrow)
        return Part::LineDown;
    if (l.thumbLength == 0)
        return a < l.arrow + (l.length - 2 * l.arrow) / 2 ? Part::PageUp : Part::PageDown;
    if (a < l.thumbStart)
        return Part::PageUp;
    if (a < l.thumbStart + l.thumbLength)
        return Part::Thumb;
    return Part::PageDown;
}

// The inverse of Measure's thumb placement, rounded to the nearest position. With a 16-pixel
// arrow, 60 free pixels and positions 0..91, position 45 is drawn at 16 + 29 = 45, yet pixel 45
// maps back to (29 * 91 + 30) / 60 = 44, so the round trip is not exact.
int PositionAt(const Layout& l, const Values& values, int thumbStart)
{
    int free = l.length - 2 * l.arrow - l.thumbLength;
    if (free <= 0)
        return values.min;
    long long offset = std::clamp(thumbStart - l.arrow, 0, free);
    long long range = static_cast<long long>(values.MaxPos()) - values.min;
    return values.min + static_cast<int>((offset * range + free / 2) / free);
}

// The vertical codes serve horizontal bars too, as the platform gives the left and right codes the
// same values.
WORD CodeOf(Part part)
{
    switch (part) {
    case Part::LineUp:
        return SB_LINEUP;
    case Part::PageUp:
        return SB_PAGEUP;
    case Part::PageDown:
        return SB_PAGEDOWN;
    case Part::LineDown:
        return SB_LINEDOWN;
    case Part::Thumb:
        return SB_THUMBTRACK;
    case Part::None:
        break;
    }
    return SB_ENDSCROLL;
}

void Paint(HDC dc, const Layout& l, const Values& values, const Look& look)
{
    // Disabled wins over pressed, so a held arrow that becomes disabled is drawn inactive.
    auto arrowState = [&](Part part, UINT glyph, UINT disabledBit) {
        UINT state = glyph;
        if (!look.enabled || (values.disabledArrows & disabledBit))
            state |= DFCS_INACTIVE;
        else if (look.pressed == part)
            state |= DFCS_PUSHED;
        return state;
    };
    RECT up = l.PartRect(Part::LineUp), down = l.PartRect(Part::LineDown);
    if (!IsRectEmpty(&up))
        DrawFrameControl(dc, &up, DFC_SCROLL,
                         arrowState(Part::LineUp, l.vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT, ESB_DISABLE_LTUP));
    if (!IsRectEmpty(&down))
        DrawFrameControl(dc, &down, DFC_SCROLL,
                         arrowState(Part::LineDown, l.vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT, ESB_DISABLE_RTDN));
    RECT track = l.Span(l.arrow, l.length - l.arrow);
    if (!look.enabled || l.thumbLength == 0) {
        FillRect(dc, &track, look.channel);
        return;
    }
    HBRUSH held = GetSysColorBrush(COLOR_3DDKSHADOW);
    for (Part part : {Part::PageUp, Part::PageDown}) {
        RECT r = l.PartRect(part);
        FillRect(dc, &r, look.pressed == part ? held : look.channel);
    }
    RECT thumb = l.PartRect(Part::Thumb);
    DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    if (look.focused) {
        InflateRect(&thumb, -3, -3);
        DrawFocusRect(dc, &thumb);
    }
}

// A second press is ignored while one is active. The tracker's state is complete before the
// capture is taken and the owner is told, because the owner's answer may come back into the
// tracker or destroy the host. For that reason Send comes last and nothing follows it.
void Tracker::Press(Bar& bar, POINT p)
{
    RECT rect;
    bool vertical = true;
    Values* values = nullptr;
    if (Active() || !bar.Get(rect, vertical, values) || values->disabledArrows == ESB_DISABLE_BOTH)
        return;
    Layout l = Measure(rect, vertical, *values);
    Part part = HitPart(l, p);
    if (part == Part::None || (part == Part::LineUp && (values->disabledArrows & ESB_DISABLE_LTUP)) ||
        (part == Part::LineDown && (values->disabledArrows & ESB_DISABLE_RTDN)))
        return;
    m_bar = &bar;
    m_part = part;
    m_hot = true;
    m_point = p;
    m_press.Capture();
    if (part == Part::Thumb) {
        // Remembering where the thumb was taken keeps it from jumping to the mouse: taken at 48
        // with its start at 45, the grab is 3, and a move to 60 puts the start at 57. No
        // notification goes out until the thumb moves.
        m_grab = l.Along(p) - l.thumbStart;
        values->tracking = true;
        values->trackPos = values->pos;
        bar.Invalidate();
        return;
    }
    bar.Invalidate();
    m_press.Repeat();
    Send(CodeOf(part), 0);
}

void Tracker::Move(POINT p)
{
    RECT rect;
    bool vertical = true;
    Values* values = nullptr;
    if (!Active())
        return;
    m_point = p;
    if (!m_bar->Get(rect, vertical, values)) {
        Cancel();
        return;
    }
    Layout l = Measure(rect, vertical, *values);
    // Off the thumb, a move just changes whether the part looks held; the steps themselves come
    // from Press and Repeat.
    if (m_part != Part::Thumb) {
        bool hot = HitPart(l, p) == m_part;
        if (hot != m_hot) {
            m_hot = hot;
            m_bar->Invalidate();
        }
        return;
    }
    // The owner may have changed the range or the bar's size during the drag, leaving no thumb to
    // place.
    if (l.thumbLength == 0)
        return;
    int start = std::clamp(l.Along(p) - m_grab, l.arrow, l.length - l.arrow - l.thumbLength);
    if (start == l.thumbStart)
        return;  // the same pixel can stand for several positions: keep the one shown
    int pos = PositionAt(l, *values, start);
    if (pos == values->trackPos)
        return;
    // Stored before the owner is told, so a SIF_TRACKPOS query from its handler reads the new
    // position. pos is left for the owner to set.
    values->trackPos = pos;
    m_bar->Invalidate();
    Send(SB_THUMBTRACK, pos);
}

void Tracker::Repeat()
{
    RECT rect;
    bool vertical = true;
    Values* values = nullptr;
    if (!Active() || !m_press.Tick())
        return;
    if (!m_bar->Get(rect, vertical, values)) {
        Cancel();
        return;
    }
    // A page part is hit again with the thumb where the owner has put it since, so paging
    // stops once the thumb reaches the press point.
    bool hot = HitPart(Measure(rect, vertical, *values), m_point) == m_part;
    if (hot != m_hot) {
        m_hot = hot;
        m_bar->Invalidate();
    }
    // The page parts have no arrow bit of their own, so just a fully disabled bar stops them. The
    // press stays active and stepping resumes if the arrow is enabled again.
    UINT blocked = m_part == Part::LineUp ? ESB_DISABLE_LTUP : m_part == Part::LineDown ? ESB_DISABLE_RTDN : 0;
    bool disabled = values->disabledArrows == ESB_DISABLE_BOTH || (values->disabledArrows & blocked) != 0;
    if (hot && !disabled)
        Send(CodeOf(m_part), 0);
}

void Tracker::Release() { Finish(true); }

void Tracker::Cancel() { Finish(false); }

// The host is copied first because the notification may destroy it, and this tracker with it.
// False tells the caller to touch no member afterwards.
bool Tracker::Send(WORD code, int pos)
{
    HWND host = m_host;
    m_bar->Notify(code, pos);
    return IsWindow(host) != FALSE;
}

// Shared end of a press: a release reports the final thumb position, a cancel does not, and both
// finish with SB_ENDSCROLL if the window survives. It works from local copies of the host and the
// bar, since the notifications can destroy the owner of both.
void Tracker::Finish(bool released)
{
    if (!Active())
        return;
    HWND host = m_host;
    Bar* bar = m_bar;
    bool thumb = m_part == Part::Thumb;
    // Cleared before the press is ended, so a capture message arriving meanwhile finds the tracker
    // inactive and does not finish it twice.
    m_part = Part::None;
    m_hot = false;
    m_press.End();
    RECT rect;
    bool vertical = true;
    Values* values = nullptr;
    if (!IsWindow(host) || !bar->Get(rect, vertical, values))
        return;
    if (thumb) {
        if (released) {
            // tracking is still set here, so the owner can read the full final position through
            // SIF_TRACKPOS. The values are fetched again because its handler may have destroyed
            // the window.
            if (!Send(SB_THUMBPOSITION, values->trackPos) || !bar->Get(rect, vertical, values))
                return;
        }
        // From here the thumb is drawn at pos: where the owner put it, or back where it was if the
        // owner did nothing.
        values->tracking = false;
    }
    bar->Invalidate();
    Send(SB_ENDSCROLL, 0);
}

}  // namespace user::scroll
