// The menu loop: its levels of open menus, and what opening, highlighting and choosing do.
#include "user/menu_loop.h"

#include <algorithm>

#include "user/geometry.h"
#include "user/menu_bar.h"
#include "user/menu_popup.h"

namespace user {

namespace {

constexpr int kSubmenuOverlap = 3;  // how far a sub-menu lies over the menu it comes from

// The loop now running, or null. It points to the object on TrackMenu's stack: Run sets it and
// Finish clears it, so it never outlives that call.
MenuLoop* g_loop = nullptr;

// The right and bottom limits are applied first and the left and top ones last. On a screen from 0
// to 800, a menu 300 wide asked for at 700 moves to 500. One 900 wide would land at -100 and is
// brought back to 0, keeping its left edge in view.
POINT OnScreen(POINT at, SIZE size)
{
    RECT screen = Sys().backend->ScreenRect();
    at.x = std::max<LONG>(screen.left, std::min<LONG>(at.x, screen.right - size.cx));
    at.y = std::max<LONG>(screen.top, std::min<LONG>(at.y, screen.bottom - size.cy));
    return at;
}

}  // namespace

MenuLoop::MenuLoop(const MenuTrackRequest& request)
    : m_request{request}, m_owner{request.owner}, m_menu{request.menu}, m_bar{request.bar},
      m_notify{(request.flags & TPM_NONOTIFY) == 0}
{
}

// Only marks the end. Run leaves its loop at the next test and still goes through Finish, so this
// can be called from a message handler while the menu is open.
void MenuLoop::Cancel()
{
    m_done = true;
    m_chosen = 0;
}

Menu* MenuLoop::MenuAt(std::size_t level) const
{
    return level < m_levels.size() ? MenuFromHandle(m_levels[level].menu) : nullptr;
}

// Gives null for -1, the "nothing selected" value, and for a position past the end. The pointer
// leads into the menu's item vector, so it must not be kept across a message to the owner, whose
// handler may change the menu.
const MenuItem* MenuLoop::ItemAt(std::size_t level, int item) const
{
    Menu* menu = MenuAt(level);
    if (menu == nullptr || item < 0 || static_cast<std::size_t>(item) >= menu->items.size())
        return nullptr;
    return &menu->items[static_cast<std::size_t>(item)];
}

bool MenuLoop::Alive() const
{
    if (!IsWindow(m_owner))
        return false;
    // A bar's level has no window, so only its menu is checked. Every other level needs both its
    // menu and its window.
    for (const MenuLevel& level : m_levels)
        if (MenuFromHandle(level.menu) == nullptr || (level.window != nullptr && !IsWindow(level.window)))
            return false;
    return true;
}

// SendMessage runs the owner's handler before returning, and that handler may destroy menus or
// windows or call EndMenu. Callers that go on working afterwards look their menu up again.
// TPM_NONOTIFY silences what goes through here, but not the enter and exit messages sent directly.
void MenuLoop::Notify(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (m_notify && IsWindow(m_owner))
        SendMessageA(m_owner, msg, wParam, lParam);
}

UINT MenuLoop::Run()
{
    // Set before Begin, because the messages sent there can already lead to EndMenu or to an
    // attempt at a second menu.
    g_loop = this;
    Begin();
    bool idleTold = false;
    while (!m_done && Alive()) {
        // Done before the next message is taken, so that input is judged against the layout of the
        // changed menu.
        if (MenuChangeCount() != m_changes)
            Refresh();
        SyncBar();
        MSG msg;
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // The owner is told once per idle spell. The continue goes round again before waiting,
            // since the handler may have posted messages or ended the menu.
            if (!idleTold) {
                idleTold = true;
                HWND deepest = m_levels.empty() ? nullptr : m_levels.back().window;
                Notify(WM_ENTERIDLE, MSGF_MENU, reinterpret_cast<LPARAM>(deepest));
                continue;
            }
            WaitMessage();
            continue;
        }
        idleTold = false;
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));  // for the loop outside, which ends too
            Cancel();
            break;
        }
        Dispatch(msg);
        // Someone else taking the mouse, or another window becoming active, ends the menu.
        if (GetCapture() != m_owner || GetActiveWindow() != m_active)
            Cancel();
    }
    Finish();
    return m_chosen;
}

void MenuLoop::Begin()
{
    m_active = GetActiveWindow();
    // With the capture, mouse input goes to the owner even over the pop-ups. Run takes the loss of
    // it as a sign to stop.
    SetCapture(m_owner);
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    SendMessageA(m_owner, WM_ENTERMENULOOP, m_bar ? FALSE : TRUE, 0);
    Notify(WM_INITMENU, reinterpret_cast<WPARAM>(m_menu), 0);
    // The WM_INITMENU handler may have destroyed the menu or the owner. The change count is read
    // after it, so changes made by that handler do not cause a refresh.
    if (!Alive() || MenuFromHandle(m_menu) == nullptr) {
        Cancel();
        return;
    }
    m_changes = MenuChangeCount();
    if (m_bar) {
        m_dragging = m_request.buttonDown;
        // The bar is level 0, with no window of its own; its pop-ups follow from level 1. For a
        // context menu level 0 is the pop-up itself.
        m_levels.push_back(MenuLevel{m_menu, nullptr, -1});
        Select(0, m_request.barItem, m_request.buttonDown);
        if (!m_request.openItem)
            return;
        // Open fails for an item without a pop-up, and Choose then takes it as a command. A
        // disabled item is refused by both and stays merely highlighted.
        if (!Open(0, m_request.selectFirst))
            Choose(0, m_request.barItem);  // a command on the bar itself
        return;
    }
    Notify(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(m_menu), MAKELPARAM(0, FALSE));
    Menu* menu = MenuFromHandle(m_menu);
    if (!Alive() || menu == nullptr) {
        Cancel();
        return;
    }
    // Measured only after WM_INITMENUPOPUP, as owners commonly fill or update the menu there.
    SIZE size = LayoutPopup(*menu);
    POINT at = m_request.at;
    // For a menu of 120 by 200 asked for at 500, 300, right alignment gives x 380 and centring
    // gives 440; bottom alignment gives y 100. Without these flags the point is the top left
    // corner.
    if (m_request.flags & TPM_RIGHTALIGN)
        at.x -= size.cx;
    else if (m_request.flags & TPM_CENTERALIGN)
        at.x -= size.cx / 2;
    if (m_request.flags & TPM_BOTTOMALIGN)
        at.y -= size.cy;
    else if (m_request.flags & TPM_VCENTERALIGN)
        at.y -= size.cy / 2;
    HWND window = ShowPopupMenu(m_owner, m_menu, OnScreen(at, size), size);
    if (window == nullptr) {
        Cancel();
        return;
    }
    m_levels.push_back(MenuLevel{m_menu, window, -1});
}

void MenuLoop::Finish()
{
    Truncate(0);
    // Cleared before the bar is painted, so that MenuBarSelection reports nothing selected and the
    // highlight disappears.
    g_loop = nullptr;
    if (m_bar)
        if (Window* w = FromHandle(m_owner))
            PaintMenuBar(w);
    // Another window may have taken the capture, which is one way the menu ends, and then it is
    // not ours to release.
    if (GetCapture() == m_owner)
        ReleaseCapture();
    if (!IsWindow(m_owner))
        return;
    // Flags of 0xFFFF with a null menu are the platform's way of saying that the menu has closed.
    Notify(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    SendMessageA(m_owner, WM_EXITMENULOOP, m_bar ? FALSE : TRUE, 0);
    // Posted rather than sent, so the command is handled after this loop is over and its handler
    // can open a menu of its own. With TPM_RETURNCMD the caller gets the identifier as the return
    // value instead.
    if (m_chosen != 0 && (m_request.flags & TPM_RETURNCMD) == 0)
        PostMessageA(m_owner, WM_COMMAND, MAKEWPARAM(m_chosen, 0), 0);
}

void MenuLoop::SyncBar()
{
    // Runs on every pass of the loop, so it paints only when the selection or the open state
    // differs from what was last drawn.
    if (!m_bar || (BarSelection() == m_barDrawnItem && BarOpen() == m_barDrawnOpen))
        return;
    m_barDrawnItem = BarSelection();
    m_barDrawnOpen = BarOpen();
    if (Window* w = FromHandle(m_owner))
        PaintMenuBar(w);
}

// A menu changed while open: what shows it is laid out and drawn again.
void MenuLoop::Refresh()
{
    m_changes = MenuChangeCount();
    for (MenuLevel& level : m_levels) {
        Menu* menu = MenuFromHandle(level.menu);
        if (menu == nullptr)
            continue;
        // If item 4 of five was selected and two items are removed, 4 is past the new end and the
        // level goes back to no selection.
        if (level.selected >= static_cast<int>(menu->items.size()))
            level.selected = -1;
        if (level.window == nullptr)
            continue;
        SetPopupSelection(level.window, level.selected);
        // This also places the items anew, so it is needed even when the window's size turns out
        // unchanged.
        SIZE size = LayoutPopup(*menu);
        RECT now;
        GetWindowRect(level.window, &now);
        if (now.right - now.left != size.cx || now.bottom - now.top != size.cy)
            SetWindowPos(level.window, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        InvalidateRect(level.window, nullptr, TRUE);
    }
    if (m_bar)
        if (Window* w = FromHandle(m_owner))
            PaintMenuBar(w);
}

void MenuLoop::Dispatch(MSG& msg)
{
    UINT m = msg.message;
    // Mouse, key and character messages are kept from the windows they were meant for. Everything
    // outside those ranges, such as painting and timers, is dispatched as usual.
    if ((m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK))
        OnMouse(msg);
    else if (m == WM_KEYDOWN || m == WM_SYSKEYDOWN)
        OnKey(msg);
    else if (m == WM_CHAR || m == WM_SYSCHAR)
        OnChar(msg.wParam);
    else if (m < WM_KEYFIRST || m > WM_KEYLAST)
        DispatchMessageA(&msg);  // key releases are the menu's too, and end nothing
}

void MenuLoop::Select(std::size_t level, int item, bool byMouse)
{
    // Selecting the same item again changes nothing, so small mouse movements neither repeat
    // WM_MENUSELECT nor close the pop-up opened from that item.
    if (level >= m_levels.size() || m_levels[level].selected == item)
        return;
    // Deeper pop-ups belong to the item being left, so they close before the highlight moves.
    Truncate(level + 1);
    MenuLevel& l = m_levels[level];
    l.selected = item;
    HMENU menu = l.menu;
    if (l.window != nullptr)
        SetPopupSelection(l.window, item);
    const MenuItem* it = ItemAt(level, item);
    // An item of -1 clears the highlight without telling the owner.
    if (it == nullptr)
        return;
    // The flags travel in the high word of wParam, so only their low 16 bits are kept.
    UINT flags = (it->type | it->state | MF_HILITE) & 0xFFFF;
    if (it->submenu != nullptr)
        flags |= MF_POPUP;
    if (byMouse)
        flags |= MF_MOUSESELECT;
    // A pop-up item is known by its position, any other by its command.
    WORD id = it->submenu != nullptr ? static_cast<WORD>(item) : static_cast<WORD>(it->id);
    Notify(WM_MENUSELECT, MAKEWPARAM(id, flags), reinterpret_cast<LPARAM>(menu));
}

// Opens the pop-up of the level's selected item, so Select must come first. Returns true as well
// when that pop-up is already open, and selectFirst then has no effect.
bool MenuLoop::Open(std::size_t level, bool selectFirst)
{
    if (level >= m_levels.size())
        return false;
    int index = m_levels[level].selected;
    const MenuItem* item = ItemAt(level, index);
    if (item == nullptr || item->submenu == nullptr || !item->IsEnabled() || MenuFromHandle(item->submenu) == nullptr)
        return false;
    // Copied out because the item pointer may no longer hold once the owner has handled
    // WM_INITMENUPOPUP.
    HMENU sub = item->submenu;
    if (level == 0 && m_bar)
        m_barOpen = true;
    if (m_levels.size() > level + 1 && m_levels[level + 1].menu == sub)
        return true;
    Truncate(level + 1);
    Notify(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), MAKELPARAM(static_cast<WORD>(index), FALSE));
    Menu* menu = MenuFromHandle(sub);
    // The handler may have ended the loop, destroyed a menu or moved the selection. The pop-up is
    // opened only if all is still as it was when the message was sent.
    if (m_done || !Alive() || menu == nullptr || level >= m_levels.size() || m_levels[level].selected != index)
        return false;
    SIZE size = LayoutPopup(*menu);
    HWND window = ShowPopupMenu(m_owner, sub, PlacePopup(level, index, size), size);
    if (window == nullptr)
        return false;
    m_levels.push_back(MenuLevel{sub, window, -1});
    if (selectFirst)
        MoveInPopup(Deepest(), +1);
    return true;
}

void MenuLoop::Truncate(std::size_t count)
{
    while (m_levels.size() > count) {
        HWND window = m_levels.back().window;
        // The level is removed before its window is destroyed, so code that runs during the
        // destruction no longer finds it. The deepest menu goes first.
        m_levels.pop_back();
        if (window != nullptr)
            DestroyWindow(window);
    }
}

// Records the choice and ends the loop; Finish delivers it. Separators, disabled items and items
// with a pop-up are ignored, and the menu stays open.
void MenuLoop::Choose(std::size_t level, int item)
{
    const MenuItem* it = ItemAt(level, item);
    if (it == nullptr || it->IsSeparator() || !it->IsEnabled() || it->submenu != nullptr)
        return;
    m_chosen = it->id;
    m_done = true;
}

// What Enter, a mnemonic or a click does to an item: a pop-up opens, a command is chosen.
void MenuLoop::Activate(std::size_t level, int item)
{
    // Open works on the selected item, so the selection has to be made first. The item is looked
    // up only afterwards, because Select notifies the owner.
    Select(level, item, false);
    const MenuItem* it = ItemAt(level, item);
    if (it == nullptr)
        return;
    if (it->submenu != nullptr)
        Open(level, true);
    else
        Choose(level, item);
}

// Below a bar item, or beside a pop-up's item; turned to whichever side the screen has room on.
POINT MenuLoop::PlacePopup(std::size_t parentLevel, int item, SIZE size) const
{
    RECT screen = Sys().backend->ScreenRect();
    const MenuLevel& parent = m_levels[parentLevel];
    POINT at{};
    if (parent.window == nullptr) {
        RECT r{};
        GetMenuItemRect(m_owner, parent.menu, static_cast<UINT>(item), &r);
        at = POINT{r.left, r.bottom};
        // On a screen 768 high, a menu 300 high under an item from 700 to 720 would end at 1020,
        // so it goes above and starts at 400. If it fits on neither side it stays below, and
        // OnScreen pushes it up.
        if (at.y + size.cy > screen.bottom && r.top - size.cy >= screen.top)
            at.y = r.top - size.cy;
    } else {
        RECT frame{};
        GetWindowRect(parent.window, &frame);
        const MenuItem* it = ItemAt(parentLevel, item);
        // A parent from 300 to 450 puts the sub-menu at 447. If that is 200 wide on a screen 600
        // wide, it would end at 647, so it turns to the left side and starts at 103.
        at = POINT{frame.right - kSubmenuOverlap, frame.top + (it ? it->rect.top : 0) - kPopupBorder};
        if (at.x + size.cx > screen.right)
            at.x = frame.left - size.cx + kSubmenuOverlap;
    }
    return OnScreen(at, size);
}

// Blocks until the menu closes and returns the chosen command, or 0 when nothing was chosen or the
// menu could not start. Only one loop can run at a time.
UINT TrackMenu(const MenuTrackRequest& request)
{
    if (g_loop != nullptr || !IsWindow(request.owner) || MenuFromHandle(request.menu) == nullptr)
        return 0;
    MenuLoop loop(request);
    return loop.Run();
}

bool InMenuLoop() { return g_loop != nullptr; }

bool MenuBarSelection(HWND owner, int& item, bool& open)
{
    // Both outputs are set before any test, so a caller may use them without looking at the return
    // value.
    item = -1;
    open = false;
    if (g_loop == nullptr || !g_loop->TracksBarOf(owner))
        return false;
    item = g_loop->BarSelection();
    open = g_loop->BarOpen();
    return true;
}

bool OpenPopupItemRect(HMENU menu, UINT index, RECT& rect)
{
    if (g_loop == nullptr)
        return false;
    for (const MenuLevel& level : g_loop->Levels()) {
        Menu* m = MenuFromHandle(level.menu);
        RECT frame{};
        // The bar's level has no window and is passed over here; its items are measured by
        // MenuBarItemRects. On failure the caller's rectangle is left untouched.
        if (level.menu != menu || level.window == nullptr || m == nullptr || index >= m->items.size() ||
            !GetWindowRect(level.window, &frame))
            continue;
        rect = Offset(m->items[index].rect, frame.left, frame.top);
        return true;
    }
    return false;
}

}  // namespace user

using namespace user;

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS)
{
    if (!Started() || InMenuLoop() || MenuFromHandle(menu) == nullptr || !IsWindow(owner))
        return FALSE;
    MenuTrackRequest request;
    request.owner = owner;
    request.menu = menu;
    request.at = POINT{x, y};
    request.flags = flags;
    UINT chosen = TrackMenu(request);
    // With TPM_RETURNCMD a result of 0 covers both a dismissed menu and one that never opened.
    // Without it the result is TRUE even when nothing was chosen.
    return (flags & TPM_RETURNCMD) ? static_cast<BOOL>(chosen) : TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*)
{
    return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}

BOOL EndMenu()
{
    if (!Started() || !InMenuLoop())
        return FALSE;
    // The pop-ups are still open when this returns; they close once control is back in Run.
    g_loop->Cancel();
    return TRUE;
}
