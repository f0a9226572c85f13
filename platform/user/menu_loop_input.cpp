// The menu loop's mouse and keyboard: what a pointer over the menus, a press, a release, the
// arrows, Enter, Escape and the mnemonic letters do.
#include <algorithm>

#include "user/geometry.h"
#include "user/menu_bar.h"
#include "user/menu_loop.h"

namespace user {

namespace {

// Turns mouse and key messages into the loop's shared operations, such as Select, Open, Truncate,
// Activate and Cancel. A mouse message is brought to screen coordinates, resolved by HitTest to a
// level and an item, and passed to the move, press or release handler; arrows, Enter and Escape
// have handlers of their own, and characters are matched against the innermost menu's mnemonics.
// The handlers share m_levels, in which a tracked bar is level 0 and the deepest pop-up is last,
// and the flags m_barOpen and m_dragging.
char32_t Folded(char32_t c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

}  // namespace

// Searches from the deepest pop-up outwards, so where pop-ups overlap the innermost one wins; the
// bar is tried last.
MenuHit MenuLoop::HitTest(POINT screen) const
{
    // The index is compared before it is decremented, so the unsigned loop can stop at
    // FirstPopup(): with a bar and two pop-ups (size 3) the body sees 2, then 1.
    for (std::size_t l = m_levels.size(); l-- > FirstPopup();) {
        RECT frame{};
        if (m_levels[l].window == nullptr || !GetWindowRect(m_levels[l].window, &frame) || !Contains(frame, screen))
            continue;
        Menu* menu = MenuAt(l);
        POINT local{screen.x - frame.left, screen.y - frame.top};
        for (std::size_t i = 0; menu != nullptr && i < menu->items.size(); ++i)
            if (Contains(menu->items[i].rect, local))
                return MenuHit{static_cast<int>(l), static_cast<int>(i)};
        // On the border or between columns the pointer is still inside this menu, so a press here
        // does not cancel and no menu underneath is tried.
        return MenuHit{static_cast<int>(l), -1};
    }
    if (m_bar)
        if (Window* w = FromHandle(m_owner); w != nullptr && Contains(MenuBarRectOnScreen(w), screen))
            return MenuHit{0, MenuBarItemAt(w, screen)};
    return MenuHit{};
}

void MenuLoop::OnMouse(const MSG& msg)
{
    bool client = msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST;
    // Non-client mouse messages run in the same order as client ones, so shifting by the two bases
    // lets one switch serve both: WM_NCLBUTTONDOWN, 0xA1 - 0xA0 + 0x200, becomes 0x201,
    // WM_LBUTTONDOWN. Their coordinates are already on the screen, so only client ones are
    // converted.
    UINT m = client ? msg.message : msg.message - WM_NCMOUSEMOVE + WM_MOUSEMOVE;
    POINT screen{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
    if (client)
        ClientToScreen(msg.hwnd, &screen);
    switch (m) {
    case WM_MOUSEMOVE: {
        // For a non-client message wParam is a hit-test code, not the button state, so the buttons
        // are asked for separately.
        bool held = client ? (msg.wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) != 0
                           : GetKeyState(VK_LBUTTON) < 0 || GetKeyState(VK_RBUTTON) < 0;
        OnMove(HitTest(screen), held);
        break;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        OnPress(HitTest(screen));
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        OnRelease(HitTest(screen));
        break;
    default:
        break;
    }
}

void MenuLoop::OnMove(MenuHit hit, bool held)
{
    // Lets OnRelease tell a drag that left the menu, which cancels, from the release of a button
    // that never reached it.
    if (held && hit.level >= 0)
        m_dragging = true;
    if (hit.level < 0) {
        // Off the menus, the innermost pop-up shows nothing highlighted.
        if (m_levels.size() > FirstPopup())
            Select(Deepest(), -1, true);
        return;
    }
    auto level = static_cast<std::size_t>(hit.level);
    // On the bar, the pointer switches items only once m_barOpen is set. The test against the
    // selected item keeps each small movement from opening the same pop-up again.
    if (level == 0 && m_bar) {
        if (m_barOpen && hit.item >= 0 && hit.item != m_levels[0].selected) {
            Select(0, hit.item, true);
            Open(0, false);
        }
        return;
    }
    const MenuItem* item = ItemAt(level, hit.item);
    // In an outer level the highlight marks the item whose sub-menu is open, so only the deepest
    // pop-up loses its highlight over a separator or gap.
    if (item == nullptr || item->IsSeparator()) {
        if (level == Deepest())
            Select(level, -1, true);
        return;
    }
    // Open is given no item, so the selection has to be made first.
    Select(level, hit.item, true);
    Open(level, false);
}

void MenuLoop::OnPress(MenuHit hit)
{
    m_dragging = hit.level >= 0;
    if (hit.level < 0) {
        Cancel();  // a press outside the menu closes it, and goes no further
        return;
    }
    auto level = static_cast<std::size_t>(hit.level);
    if (level == 0 && m_bar) {
        // A second press on the item whose pop-up is open closes the menu.
        if (hit.item < 0 || (hit.item == m_levels[0].selected && m_levels.size() > 1)) {
            Cancel();
            return;
        }
        m_barOpen = true;
        Select(0, hit.item, true);
        Open(0, false);
        return;
    }
    const MenuItem* item = ItemAt(level, hit.item);
    if (item == nullptr || item->IsSeparator())
        return;
    Select(level, hit.item, true);
    Open(level, false);
}

// Commands are chosen on release, so a click and a press-drag-release both work. An item with a
// sub-menu needs nothing here, as the press or the move has already asked for it to open.
void MenuLoop::OnRelease(MenuHit hit)
{
    bool dragged = m_dragging;
    m_dragging = false;
    if (hit.level < 0) {
        // Dragging from the menu and letting go elsewhere is changing one's mind.
        if (dragged)
            Cancel();
        return;
    }
    const MenuItem* item = ItemAt(static_cast<std::size_t>(hit.level), hit.item);
    if (item != nullptr && item->submenu == nullptr)
        Choose(static_cast<std::size_t>(hit.level), hit.item);
}

void MenuLoop::OnKey(MSG& msg)
{
    // Bit 30 is set when the key was already down, so an Alt or F10 still held and repeating does
    // not close the menu.
    bool repeat = (msg.lParam & (1L << 30)) != 0;
    switch (msg.wParam) {
    case VK_MENU:
    case VK_F10:
        if (!repeat)
            Cancel();
        break;
    case VK_ESCAPE:
        Escape();
        break;
    case VK_LEFT:
        Left();
        break;
    case VK_RIGHT:
        Right();
        break;
    case VK_UP:
        Vertical(-1);
        break;
    case VK_DOWN:
        Vertical(+1);
        break;
    case VK_RETURN:
        Enter();
        break;
    default:
        TranslateMessage(&msg);  // a letter with Alt comes back as WM_SYSCHAR
        break;
    }
}

void MenuLoop::OnChar(WPARAM ch)
{
    // Control characters are no mnemonics. The empty test must precede Deepest(), whose size - 1
    // would wrap round.
    if (ch < 0x20 || m_levels.empty())
        return;
    std::size_t level = Deepest();  // the innermost pop-up, or the bar when none is open
    Menu* menu = MenuAt(level);
    if (menu == nullptr)
        return;
    char32_t key = Folded(static_cast<char32_t>(ch));
    std::vector<int> matches;
    for (std::size_t i = 0; i < menu->items.size(); ++i)
        if (menu->items[i].Mnemonic() == key)
            matches.push_back(static_cast<int>(i));
    if (matches.empty()) {
        if (!m_notify)
            return;
        WORD kind = level >= FirstPopup() ? MF_POPUP : 0;
        LRESULT answer = SendMessageA(m_owner, WM_MENUCHAR, MAKEWPARAM(static_cast<WORD>(ch), kind),
                                      reinterpret_cast<LPARAM>(menu->handle));
        // The owner's handler may have ended the loop or closed levels, so `level` is checked
        // again before it is used.
        if (m_done || !Alive() || level >= m_levels.size())
            return;
        switch (HIWORD(answer)) {
        case MNC_CLOSE:
            Cancel();
            break;
        case MNC_EXECUTE:
            Activate(level, LOWORD(answer));
            break;
        case MNC_SELECT:
            Select(level, LOWORD(answer), false);
            break;
        default:
            break;
        }
        return;
    }
    // The matches are in index order, as upper_bound needs. With matches 1, 4 and 6, item 4 leads
    // to 6, 6 wraps to 1, and no selection (-1) starts at 1.
    if (matches.size() > 1) {
        // Items that share a letter: each press moves on to the next of them.
        auto next = std::upper_bound(matches.begin(), matches.end(), m_levels[level].selected);
        Select(level, next == matches.end() ? matches.front() : *next, false);
        return;
    }
    Activate(level, matches.front());
}

void MenuLoop::Escape()
{
    std::size_t count = m_levels.size();
    // With a bar, three levels or more mean that a sub-menu is open; without one, two are enough.
    if (count > FirstPopup() + 1) {
        Truncate(count - 1);  // a sub-menu closes, back to the item that opened it
    } else if (m_bar && count == 2) {
        Truncate(1);  // the bar's pop-up closes and its item stays highlighted
        m_barOpen = false;
    } else {
        Cancel();
    }
}

void MenuLoop::Left()
{
    if (m_levels.size() > FirstPopup() + 1)
        Truncate(m_levels.size() - 1);
    else if (m_bar)
        MoveAlongBar(-1);
}

void MenuLoop::Right()
{
    // A closed bar fails the first test, so there Right moves along the bar instead of opening the
    // item.
    if (Deepest() >= FirstPopup() && Open(Deepest(), true))
        return;
    if (m_bar)
        MoveAlongBar(+1);
}

void MenuLoop::Vertical(int step)
{
    if (Deepest() >= FirstPopup()) {
        MoveInPopup(Deepest(), step);
        return;
    }
    // The pop-up opens without a selection, so Down starts at its first item and Up at its last.
    // Deepest() is asked again because Open has added a level.
    if (Open(0, false))
        MoveInPopup(Deepest(), step);
}

void MenuLoop::Enter()
{
    std::size_t level = Deepest();
    if (!m_levels.empty())
        Activate(level, m_levels[level].selected);
}

void MenuLoop::MoveAlongBar(int step)
{
    Menu* menu = MenuAt(0);
    Window* w = FromHandle(m_owner);
    if (menu == nullptr || w == nullptr)
        return;
    std::vector<RECT> rects = MenuBarItemRects(w);
    auto n = static_cast<int>(rects.size());
    int i = m_levels[0].selected;
    for (int tries = 0; tries < n; ++tries) {
        // Adding n keeps the remainder from going negative: with n = 4, stepping back from 0 gives
        // (0 - 1 + 4) % 4 = 3. Items with an empty rectangle are passed over, and n tries end the
        // search when there is no other kind.
        i = i < 0 ? (step > 0 ? 0 : n - 1) : (i + step + n) % n;
        if (!IsRectEmpty(&rects[static_cast<std::size_t>(i)])) {
            Select(0, i, false);
            if (m_barOpen)
                Open(0, true);
            return;
        }
    }
}

// Wraps round like MoveAlongBar but skips separators; disabled items can be highlighted. A menu of
// separators alone keeps its selection.
void MenuLoop::MoveInPopup(std::size_t level, int step)
{
    Menu* menu = MenuAt(level);
    if (menu == nullptr)
        return;
    auto n = static_cast<int>(menu->items.size());
    int i = m_levels[level].selected;
    for (int tries = 0; tries < n; ++tries) {
        i = i < 0 ? (step > 0 ? 0 : n - 1) : (i + step + n) % n;
        if (!menu->items[static_cast<std::size_t>(i)].IsSeparator()) {
            Select(level, i, false);
            return;
        }
    }
}

}  // namespace user
