// The menu loop: a nested message loop that holds the mouse capture, takes the mouse and the
// keyboard for the menu, and lets every other message through, so timers and painting go on
// while a menu is open.
#pragma once

#include <vector>

#include "user/menu.h"
#include "user/state.h"

namespace user {

// What opens a menu loop: a window's menu bar (from the mouse or the keyboard) or
// TrackPopupMenu.
struct MenuTrackRequest {
    HWND owner{nullptr};
    HMENU menu{nullptr};       // the bar, or the pop-up to show
    bool bar{false};
    int barItem{-1};           // the bar item to begin on
    bool openItem{false};      // open that item's pop-up (or choose it, when it is a command) at once
    bool selectFirst{false};   // highlight the first item of each pop-up the keyboard opens
    bool buttonDown{false};    // a mouse button that is still held opened the menu
    POINT at{};                // where TrackPopupMenu shows its pop-up, in screen coordinates
    UINT flags{0};             // TPM_*
};

// Runs the loop; answers the command chosen, or 0. Only one menu is open at a time: a second
// request while one is open answers 0 at once.
UINT TrackMenu(const MenuTrackRequest& request);
bool InMenuLoop();

// The bar item that is highlighted while `owner`'s bar is tracked, and whether its pop-up is open.
bool MenuBarSelection(HWND owner, int& item, bool& open);
// The screen rectangle of item `index` of `menu` while it is shown in a pop-up.
bool OpenPopupItemRect(HMENU menu, UINT index, RECT& rect);

// One menu the loop shows, and the item highlighted in it.
struct MenuLevel {
    HMENU menu{nullptr};
    HWND window{nullptr};  // the pop-up showing the menu; null for the bar
    int selected{-1};
};

struct MenuHit {
    int level{-1};  // -1: outside every menu
    int item{-1};
};

class MenuLoop {
public:
    explicit MenuLoop(const MenuTrackRequest& request);

    UINT Run();
    void Cancel();
    bool TracksBarOf(HWND owner) const { return m_bar && owner == m_owner; }
    int BarSelection() const { return m_bar && !m_levels.empty() ? m_levels[0].selected : -1; }
    bool BarOpen() const { return m_bar && m_levels.size() > 1; }
    const std::vector<MenuLevel>& Levels() const { return m_levels; }

private:
    // The levels: the bar (when tracking one) first, then each open pop-up.
    std::size_t FirstPopup() const { return m_bar ? 1 : 0; }
    std::size_t Deepest() const { return m_levels.size() - 1; }
    Menu* MenuAt(std::size_t level) const;
    const MenuItem* ItemAt(std::size_t level, int item) const;
    bool Alive() const;
    void Notify(UINT msg, WPARAM wParam, LPARAM lParam);
    void Begin();
    void Finish();
    void SyncBar();
    void Refresh();
    void Dispatch(MSG& msg);

    // What every way of using a menu comes down to.
    void Select(std::size_t level, int item, bool byMouse);
    bool Open(std::size_t level, bool selectFirst);
    void Truncate(std::size_t count);
    void Choose(std::size_t level, int item);
    void Activate(std::size_t level, int item);
    POINT PlacePopup(std::size_t parentLevel, int item, SIZE size) const;

    // The mouse and the keyboard (menu_loop_input.cpp).
    MenuHit HitTest(POINT screen) const;
    void OnMouse(const MSG& msg);
    void OnMove(MenuHit hit, bool held);
    void OnPress(MenuHit hit);
    void OnRelease(MenuHit hit);
    void OnKey(MSG& msg);
    void OnChar(WPARAM ch);
    void Escape();
    void Left();
    void Right();
    void Vertical(int step);
    void Enter();
    void MoveAlongBar(int step);
    void MoveInPopup(std::size_t level, int step);

    MenuTrackRequest m_request;
    HWND m_owner{nullptr};
    HMENU m_menu{nullptr};
    bool m_bar{false};
    bool m_notify{true};
    bool m_barOpen{false};   // moving along the bar opens each item's pop-up
    bool m_dragging{false};  // a held button has been over the menu
    bool m_done{false};
    UINT m_chosen{0};
    HWND m_active{nullptr};
    unsigned m_changes{0};
    int m_barDrawnItem{-1};
    bool m_barDrawnOpen{false};
    std::vector<MenuLevel> m_levels;
};

}  // namespace user
