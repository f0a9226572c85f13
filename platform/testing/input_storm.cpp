/*
 * Makes one random action per call of PushAction and pushes its events to the headless backend
 * without pumping them. Each action advances the clock, draws modifiers and a kind, picks a point
 * if the mouse is involved, and then goes out through Push, PushKey or the harness's PushText. All
 * choices draw from m_random in sequence, so adding or reordering a draw changes what follows for
 * a given seed. The windows shown also bound some draws, so a run repeats only if the program
 * behaves alike. The last click is remembered between actions.
 */
#include "testing/input_storm.h"

#include <iterator>
#include <vector>

namespace wintest {

namespace {

using backend::EventType;
using backend::MouseButton;

// The keys a storm presses: those that work menus, dialogs and edit fields, and letters that
// are mnemonics somewhere.
constexpr int kKeys[] = {VK_MENU, VK_F10, VK_F2, VK_RETURN, VK_ESCAPE, VK_TAB, VK_SPACE, VK_BACK, VK_DELETE,
                         VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END, VK_PRIOR, VK_NEXT,
                         'A', 'E', 'F', 'H', 'N', 'O', 'S', 'X', 'Y', 'C', 'V', 'Z', '1', '5'};

// Walks the z-order from the top down, so front() is the topmost window; PickPoint and TopWindowAt
// both rely on that.
std::vector<HWND> ShownTopWindows()
{
    std::vector<HWND> shown;
    for (HWND t = GetTopWindow(nullptr); t != nullptr; t = GetWindow(t, GW_HWNDNEXT))
        if (IsWindowVisible(t))
            shown.push_back(t);
    return shown;
}

void CollectShownChildren(HWND parent, std::vector<HWND>& out)
{
    // Goes depth first and appends to `out`. Everything below a hidden child is skipped, since it
    // cannot be seen either.
    for (HWND c = GetWindow(parent, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
        if (IsWindowVisible(c)) {
            out.push_back(c);
            CollectShownChildren(c, out);
        }
}

// The top-level window the pointer at `screen` is over, the one on top first.
HWND TopWindowAt(POINT screen, const std::vector<HWND>& shown)
{
    for (HWND t : shown) {
        RECT r;
        if (GetWindowRect(t, &r) && PtInRect(&r, screen))
            return t;
    }
    // Reached when a drag has left every window. The list must not be empty, which Push checks
    // before calling.
    return shown.front();
}

}  // namespace

unsigned InputStorm::Modifiers()
{
    // The three keys are drawn independently, so about 66 actions in 100 have none (0.85 x 0.88 x
    // 0.88).
    unsigned mods = 0;
    if (Chance(15))
        mods |= kModShift;
    if (Chance(12))
        mods |= kModCtrl;
    if (Chance(12))
        mods |= kModAlt;
    return mods;
}

bool InputStorm::PickPoint(POINT& screen)
{
    std::vector<HWND> shown = ShownTopWindows();
    if (shown.empty())
        return false;
    // Mostly the window on top (an open menu, a box, a dialog), sometimes one under it.
    HWND top = Chance(75) ? shown.front() : shown[static_cast<std::size_t>(Below(static_cast<int>(shown.size())))];
    HWND target = top;
    // Half the time a control at any depth is the target; otherwise the whole window is, frame
    // included.
    if (Chance(50)) {
        std::vector<HWND> children;
        CollectShownChildren(top, children);
        if (!children.empty())
            target = children[static_cast<std::size_t>(Below(static_cast<int>(children.size())))];
    }
    RECT r;
    // An empty rectangle has to be refused, because Below(0) would ask for a number from 0 to -1.
    if (!GetWindowRect(target, &r) || r.right <= r.left || r.bottom <= r.top)
        return false;
    // Below leaves out its limit, so left 10 and right 50 give 10 to 49, inside the window.
    screen.x = r.left + Below(r.right - r.left);
    screen.y = r.top + Below(r.bottom - r.top);
    return true;
}

void InputStorm::Push(EventType type, POINT screen, unsigned mods, MouseButton button, int wheel)
{
    std::vector<HWND> shown = ShownTopWindows();
    if (shown.empty())
        return;
    // The window is looked up again from the point, so a point picked on a covered window goes to
    // the one above it. Outside all windows the offsets below can be negative.
    HWND target = TopWindowAt(screen, shown);
    RECT r{};
    GetWindowRect(target, &r);
    backend::Event e;
    e.type = type;
    e.window = m_harness->NativeId(target);
    e.x = screen.x - r.left;
    e.y = screen.y - r.top;
    e.mods = mods;
    e.button = button;
    e.wheel = wheel;
    m_harness->Backend().SetModifierState(mods);
    m_harness->Backend().Push(e);
    ++m_events;
}

void InputStorm::PushKey(int vk, unsigned mods)
{
    // Both events carry the same modifiers, and each one counts in m_events.
    for (EventType type : {EventType::KeyDown, EventType::KeyUp}) {
        backend::Event e;
        e.type = type;
        e.virtualKey = vk;
        e.mods = mods;
        m_harness->Backend().SetModifierState(mods);
        m_harness->Backend().Push(e);
        ++m_events;
    }
}

void InputStorm::Click(POINT at, unsigned mods, MouseButton button)
{
    Push(EventType::MouseDown, at, mods, button);
    Push(EventType::MouseUp, at, mods, button);
}

void InputStorm::PushAction(Harness& harness)
{
    m_harness = &harness;
    // Sometimes no time passes at all: a click where the last one was is then a double-click.
    bool sameInstant = Chance(15);
    // 1 to 600 ms and never 0, so sameInstant alone decides whether the clock stands still.
    if (!sameInstant)
        m_harness->Backend().Time().Advance(1 + Below(600));

    unsigned mods = Modifiers();
    // The limits below are cumulative: 15 in 100 are moves, 18 clicks, 4 double-clicks, 5 drags, 3
    // wheel turns, 45 keys and 10 text.
    int kind = Below(100);
    POINT at{};
    // Only kinds below 45 need a point, so this limit must match the end of the wheel branch. When
    // no point is found the action is dropped, though the clock has already moved.
    if (kind < 45 && !PickPoint(at))
        return;
    if (kind < 15) {
        Push(EventType::MouseMove, at, mods, MouseButton::None);
    } else if (kind < 33) {
        // m_clicked guards the first click, when m_lastClick holds no real point. Only this branch
        // records a click; double-clicks and drags leave it alone.
        if (sameInstant && m_clicked)
            at = m_lastClick;
        Click(at, mods, Chance(80) ? MouseButton::Left : MouseButton::Right);
        m_lastClick = at;
        m_clicked = true;
    } else if (kind < 37) {
        Click(at, mods, MouseButton::Left);
        Click(at, mods, MouseButton::Left);
    } else if (kind < 42) {
        Push(EventType::MouseDown, at, mods, MouseButton::Left);
        // One to three moves, each by -40 to 40 across and -20 to 20 down, so a drag may leave its
        // window.
        for (int moves = 1 + Below(3); moves > 0; --moves) {
            at.x += Below(81) - 40;
            at.y += Below(41) - 20;
            // In 30 of 100 cases the modifiers are drawn anew, so keys can change in the middle of
            // a drag.
            Push(EventType::MouseMove, at, Chance(70) ? mods : Modifiers(), MouseButton::None);
        }
        Push(EventType::MouseUp, at, Chance(70) ? mods : Modifiers(), MouseButton::Left);
    } else if (kind < 45) {
        Push(EventType::MouseWheel, at, mods, MouseButton::None, Chance(50) ? 1 : -1);
    } else if (kind < 90) {
        PushKey(kKeys[Below(static_cast<int>(std::size(kKeys)))], mods);
    } else {
        std::string text;
        // One to four entries of the alphabet. Whole strings are picked, so the two-byte letter is
        // never split.
        for (int n = 1 + Below(4); n > 0; --n)
            text += kTextAlphabet[Below(static_cast<int>(std::size(kTextAlphabet)))];
        m_harness->PushText(text);
        // PushText bypasses Push, so the event is counted here: one, however long the text.
        ++m_events;
    }
}

}  // namespace wintest
