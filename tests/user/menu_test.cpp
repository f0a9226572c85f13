// Menus: the objects and their calls, the menu bar in the non-client area, and the menu loop
// driven by the mouse and the keyboard, with pop-ups drawn as their own windows.
#include <cctype>
#include <string>

#include "res/model.h"
#include "res/module.h"
#include "test_windows.h"
#include "user/state.h"

using namespace wintest;

namespace {

// Checks menus at three levels: editing items through the API, the bar's size, painting and
// hit-testing, and the modal loop that tracks an open menu. MakeMenu builds one fixed menu tree,
// and its commands and item positions are what the tests count on. Tests of the loop register
// their steps with WhenIdle first, then make the call that enters the loop, because that call
// returns only once the menu has closed. Each step checks what is open and queues the input that
// leads to the next step, and the last one must end the loop. After the call, the message log
// shows what the window was told and in what order.
enum : UINT {
    kNew = 101,
    kOpen = 102,
    kExit = 103,
    kOne = 111,
    kTwo = 112,
    kUndo = 201,
    kCut = 202,
    kCopy = 203,
    kAbout = 301,
};

// &File: New, Open (checked), separator, Recent >, Exit; &Edit: Undo (grayed), separator, Cut,
// Copy; &About, a command on the bar itself.
struct TestMenu {
    HMENU bar = nullptr;
    HMENU file = nullptr;
    HMENU recent = nullptr;
    HMENU edit = nullptr;
};

// Builds from the innermost menu outwards, since MF_POPUP needs the handle of a menu that already
// exists. The tests use the resulting positions: in File, New is 0, Recent 3 and Exit 4; in Edit,
// Undo is 0, Cut 2 and Copy 3; on the bar, About is 2.
TestMenu MakeMenu()
{
    TestMenu m;
    m.recent = CreatePopupMenu();
    AppendMenuA(m.recent, MF_STRING, kOne, "&One");
    AppendMenuA(m.recent, MF_STRING, kTwo, "&Two");
    m.file = CreatePopupMenu();
    AppendMenuA(m.file, MF_STRING, kNew, "&New\tCtrl+N");
    AppendMenuA(m.file, MF_STRING | MF_CHECKED, kOpen, "&Open...\tCtrl+Shift+N");
    AppendMenuA(m.file, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(m.file, MF_POPUP, reinterpret_cast<UINT_PTR>(m.recent), "&Recent");
    AppendMenuA(m.file, MF_STRING, kExit, "E&xit");
    m.edit = CreatePopupMenu();
    AppendMenuA(m.edit, MF_STRING | MF_GRAYED, kUndo, "&Undo\tCtrl+Z");
    AppendMenuA(m.edit, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(m.edit, MF_STRING, kCut, "Cu&t\tCtrl+X");
    AppendMenuA(m.edit, MF_STRING, kCopy, "&Copy\tCtrl+C");
    m.bar = CreateMenu();
    AppendMenuA(m.bar, MF_POPUP, reinterpret_cast<UINT_PTR>(m.file), "&File");
    AppendMenuA(m.bar, MF_POPUP, reinterpret_cast<UINT_PTR>(m.edit), "&Edit");
    AppendMenuA(m.bar, MF_STRING, kAbout, "&About");
    return m;
}

// Reads at most 63 characters, as the buffer also holds the terminator. A result of zero or less
// gives an empty string, so a missing item and one without text look alike.
std::string MenuString(HMENU menu, UINT item, UINT flags)
{
    char buffer[64];
    int n = GetMenuStringA(menu, item, buffer, sizeof buffer, flags);
    return std::string(buffer, static_cast<std::size_t>(std::max(n, 0)));
}

// COLORREF keeps red in its low byte, while the pixels compared here have red on top. For example,
// 0x00563412 has red 0x12, green 0x34 and blue 0x56, and becomes 0x123456.
std::uint32_t Shown(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

POINT Center(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The visible pop-up menu windows, topmost first.
std::vector<HWND> Popups()
{
    std::vector<HWND> found;
    for (HWND t = GetTopWindow(nullptr); t != nullptr; t = GetWindow(t, GW_HWNDNEXT)) {
        char name[32];
        // "#32768" is the window class name that Windows gives its menu windows, so ordinary
        // top-level windows are passed over.
        if (IsWindowVisible(t) && GetClassNameA(t, name, sizeof name) > 0 && std::string(name) == "#32768")
            found.push_back(t);
    }
    return found;
}

// Relies on GetMenuItemRect failing for a pop-up that is not on screen. It asks about item 0, so
// the menu must have at least one item; the rectangle itself is ignored.
bool IsOpen(HWND owner, HMENU popup)
{
    RECT r;
    return GetMenuItemRect(owner, popup, 0, &r) != FALSE;
}

class Menus : public WindowTest {
protected:
    // Sets m_top and m_menu, which the input and position helpers below read, so a test must call
    // this before using them. Attaching the bar also ties the menus to the window: they are
    // destroyed with it.
    HWND CreateTopWithMenu(int w = 300, int hgt = 200)
    {
        m_top = CreateTop(w, hgt);
        m_menu = MakeMenu();
        SetMenu(m_top, m_menu.bar);
        h.Pump();
        return m_top;
    }

    // Input for a loop that is waiting inside the program: queued for that loop to take, since
    // the harness's own input calls would pump it to the windows past the loop.
    void QueueMouse(backend::EventType type, POINT screen)
    {
        // The search runs from the top of the z-order down, so a pop-up lying over the main window
        // gets the event. If no visible window contains the point, the event goes to m_top.
        HWND target = m_top;
        for (HWND t = GetTopWindow(nullptr); t != nullptr; t = GetWindow(t, GW_HWNDNEXT)) {
            RECT r;
            if (IsWindowVisible(t) && GetWindowRect(t, &r) && PtInRect(&r, screen)) {
                target = t;
                break;
            }
        }
        user::Window* w = user::FromHandle(target);
        backend::Event e;
        e.type = type;
        e.window = w->top->native;
        // Event coordinates count from the window's outer corner, not its client area. A screen
        // point (130, 140) over a window at (100, 120) becomes (30, 20).
        e.x = screen.x - w->rect.left;
        e.y = screen.y - w->rect.top;
        e.button = type == backend::EventType::MouseMove ? MouseButton::None : MouseButton::Left;
        // Clears modifiers that an earlier QueueKey may have left set, so the mouse event is not
        // taken as a Ctrl or Alt click.
        h.Backend().SetModifierState(0);
        h.Backend().Push(e);
    }
    void QueueMove(POINT screen) { QueueMouse(backend::EventType::MouseMove, screen); }
    // The move comes first so that the pointer is on the item before the button goes down. All
    // three events pick their target window now, before the loop has handled any of them.
    void QueueClick(POINT screen)
    {
        QueueMove(screen);
        QueueMouse(backend::EventType::MouseDown, screen);
        QueueMouse(backend::EventType::MouseUp, screen);
    }
    void QueueKey(int vk, unsigned mods = 0)
    {
        for (auto type : {backend::EventType::KeyDown, backend::EventType::KeyUp}) {
            backend::Event e;
            e.type = type;
            e.virtualKey = vk;
            e.mods = mods;
            h.Backend().Push(e);
        }
        // The modifier state changes at once, while the two key events still wait in the queue. A
        // later QueueKey without modifiers sets it back to none.
        h.Backend().SetModifierState(mods);
    }
    // A letter typed: its key and the text it makes.
    void QueueLetter(char c)
    {
        backend::Event down;
        down.type = backend::EventType::KeyDown;
        // Letter keys have the capital's code as their virtual key, so 't' is sent as key 'T'
        // while the text event keeps the lower case. The cast matters because toupper is undefined
        // for negative char values.
        down.virtualKey = std::toupper(static_cast<unsigned char>(c));
        backend::Event text;
        text.type = backend::EventType::Text;
        text.text = std::string(1, c);
        backend::Event up = down;
        up.type = backend::EventType::KeyUp;
        for (const backend::Event& e : {down, text, up})
            h.Backend().Push(e);
    }

    // Gives screen coordinates, as QueueMouse wants. If the lookup fails the test is marked failed
    // but goes on, and the zeroed rectangle yields the point (0, 0).
    POINT BarItem(int index) const
    {
        RECT r{};
        EXPECT_TRUE(GetMenuItemRect(m_top, m_menu.bar, static_cast<UINT>(index), &r));
        return Center(r);
    }
    // For the calls that take client coordinates, such as MouseDown. The bar lies above the client
    // area, so y comes out negative.
    POINT BarItemInClient(int index) const
    {
        POINT p = BarItem(index);
        ScreenToClient(m_top, &p);
        return p;
    }
    // Works only while the pop-up is on screen, so it has to be called inside a WhenIdle step that
    // runs after the menu has opened.
    POINT PopupItem(HMENU popup, int index) const
    {
        RECT r{};
        EXPECT_TRUE(GetMenuItemRect(m_top, popup, static_cast<UINT>(index), &r));
        return Center(r);
    }
    // Keeps only the low word of wParam, the command ID, in order of arrival. Comparing the whole
    // vector therefore also proves that no extra command was sent.
    std::vector<WORD> Commands() const
    {
        std::vector<WORD> ids;
        for (const Received& r : Log(WM_COMMAND))
            ids.push_back(LOWORD(r.wParam));
        return ids;
    }
    // Where `msg` first arrived in the log, or -1.
    int FirstAt(UINT msg, WPARAM wParam = ~WPARAM{0}) const
    {
        // Positions count over the whole log, not just over this message, so two results can be
        // compared to see which message came first. All bits set in wParam stands for any value
        // and so cannot itself be searched for.
        std::vector<Received> all = Log();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].msg == msg && (wParam == ~WPARAM{0} || all[i].wParam == wParam))
                return static_cast<int>(i);
        return -1;
    }
    Received LastSelect() const
    {
        std::vector<Received> selects = Log(WM_MENUSELECT);
        // With no WM_MENUSELECT in the log this answers a default Received instead of reading the
        // back of an empty vector.
        return selects.empty() ? Received{} : selects.back();
    }

    HWND m_top = nullptr;
    TestMenu m_menu;
};

// ---- the objects ----

TEST_F(Menus, ItemsAreInsertedModifiedAndDeletedByPositionAndByNestedCommand)
{
    TestMenu m = MakeMenu();
    // By command, the search goes into the pop-ups: Cut is in Edit.
    EXPECT_TRUE(InsertMenuA(m.bar, kCut, MF_BYCOMMAND | MF_STRING, 250, "Paste &Special"));
    // Edit had four items, and the new one went in front of Cut: Undo, separator, 250, Cut, Copy.
    // That puts 250 at position 2.
    EXPECT_EQ(GetMenuItemCount(m.edit), 5);
    EXPECT_EQ(GetMenuItemID(m.edit, 2), 250u);
    EXPECT_EQ(MenuString(m.bar, kTwo, MF_BYCOMMAND), "&Two");
    EXPECT_TRUE(InsertMenuA(m.edit, 0, MF_BYPOSITION | MF_STRING, 251, "First"));
    // Position 0xFFFFFFFF means the end. Edit holds six items by now, at 0 to 5, so this one lands
    // at 6.
    EXPECT_TRUE(InsertMenuA(m.edit, 0xFFFFFFFF, MF_BYPOSITION | MF_STRING, 252, "Last"));
    EXPECT_EQ(GetMenuItemID(m.edit, 0), 251u);
    EXPECT_EQ(GetMenuItemID(m.edit, 6), 252u);
    EXPECT_FALSE(InsertMenuA(m.bar, 999, MF_BYCOMMAND, 253, "Nowhere"));

    EXPECT_TRUE(ModifyMenuA(m.bar, kCopy, MF_BYCOMMAND | MF_STRING | MF_GRAYED, 260, "&Duplicate"));
    EXPECT_EQ(MenuString(m.edit, 260, MF_BYCOMMAND), "&Duplicate");
    EXPECT_EQ(GetMenuState(m.edit, 260, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
    // ModifyMenuA replaced the ID as well as the text, so the old command is found nowhere and the
    // answer is all bits set.
    EXPECT_EQ(GetMenuState(m.bar, kCopy, MF_BYCOMMAND), 0xFFFFFFFFu);

    // A pop-up item answers -1 for its ID; its state holds its item count.
    EXPECT_EQ(GetMenuItemID(m.file, 3), 0xFFFFFFFFu);
    EXPECT_EQ(GetSubMenu(m.file, 3), m.recent);
    // The low byte holds the flags and the next byte the number of items. Recent has two, so the
    // value is 0x200 with MF_POPUP, 0x10, added: 0x210.
    EXPECT_EQ(GetMenuState(m.file, 3, MF_BYPOSITION), (2u << 8) | MF_POPUP);

    // RemoveMenu leaves the pop-up alive; DeleteMenu destroys it.
    EXPECT_TRUE(RemoveMenu(m.bar, 0, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(m.file));
    // Taking File off moves Edit from position 1 to 0, which is why the deletion that follows
    // names position 0 again.
    EXPECT_EQ(GetSubMenu(m.bar, 0), m.edit);
    EXPECT_TRUE(DeleteMenu(m.bar, 0, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(m.edit));
    // File is no longer on the bar, so the search has to start from File itself; it finds One
    // inside Recent. The second attempt fails because the item is gone.
    EXPECT_TRUE(DeleteMenu(m.file, kOne, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuItemCount(m.recent), 1);
    EXPECT_FALSE(DeleteMenu(m.file, kOne, MF_BYCOMMAND));
}

TEST_F(Menus, EnableAndCheckAnswerThePreviousState)
{
    TestMenu m = MakeMenu();
    // Each call answers the state from before it: Undo starts grayed, then is enabled, then
    // disabled. An unknown item gives -1, which cannot be mistaken for a state.
    EXPECT_EQ(EnableMenuItem(m.bar, kUndo, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(EnableMenuItem(m.bar, kUndo, MF_BYCOMMAND | MF_DISABLED), MF_ENABLED);
    EXPECT_EQ(GetMenuState(m.edit, 0, MF_BYPOSITION), static_cast<UINT>(MF_DISABLED));
    EXPECT_EQ(EnableMenuItem(m.bar, 999, MF_BYCOMMAND), -1);
    EXPECT_EQ(CheckMenuItem(m.bar, kOpen, MF_BYCOMMAND | MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
    EXPECT_EQ(CheckMenuItem(m.file, 0, MF_BYPOSITION | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
    EXPECT_EQ(GetMenuState(m.file, kNew, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(CheckMenuItem(m.file, 9, MF_BYPOSITION), 0xFFFFFFFFu);
    // A radio group: one checked, the rest cleared.
    EXPECT_TRUE(CheckMenuRadioItem(m.recent, kOne, kTwo, kTwo, MF_BYCOMMAND));
    MENUITEMINFOA info;
    info.fMask = MIIM_FTYPE | MIIM_STATE;
    // Two is at position 1 of Recent. The radio look is part of the item's type and the mark part
    // of its state, so both masks are needed to see what the call did.
    ASSERT_TRUE(GetMenuItemInfoA(m.recent, 1, TRUE, &info));
    EXPECT_EQ(info.fType, static_cast<UINT>(MFT_RADIOCHECK));
    EXPECT_EQ(info.fState, static_cast<UINT>(MFS_CHECKED));
}

TEST_F(Menus, StaleHandlesAndCyclesAreRefused)
{
    TestMenu m = MakeMenu();
    // Destroys the whole tree, not just the bar: File and Edit hang from it, and Recent from File.
    EXPECT_TRUE(DestroyMenu(m.bar));
    for (HMENU gone : {m.bar, m.file, m.recent, m.edit})
        EXPECT_FALSE(IsMenu(gone));
    HMENU fresh = CreatePopupMenu();  // may reuse a slot, never a handle
    EXPECT_NE(fresh, m.bar);
    EXPECT_FALSE(DestroyMenu(m.file));
    EXPECT_FALSE(AppendMenuA(m.edit, MF_STRING, 1, "x"));
    EXPECT_EQ(GetMenuItemCount(m.edit), -1);
    // The parent is a live menu here, so it is the destroyed pop-up that makes the call fail.
    EXPECT_FALSE(AppendMenuA(fresh, MF_POPUP, reinterpret_cast<UINT_PTR>(m.recent), "Gone"));

    HMENU inner = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuA(fresh, MF_POPUP, reinterpret_cast<UINT_PTR>(inner), "&Inner"));
    // The menu "fresh" already holds "inner", so this would close a circle, and a search by
    // command, which goes into pop-ups, would never end. Attaching a menu to itself is the
    // shortest such circle, and InsertMenuItemA has to refuse it too.
    EXPECT_FALSE(AppendMenuA(inner, MF_POPUP, reinterpret_cast<UINT_PTR>(fresh), "Loop"));
    EXPECT_FALSE(AppendMenuA(fresh, MF_POPUP, reinterpret_cast<UINT_PTR>(fresh), "Self"));
    MENUITEMINFOA info;
    info.fMask = MIIM_SUBMENU;
    info.hSubMenu = fresh;
    EXPECT_FALSE(InsertMenuItemA(inner, 0, TRUE, &info));
    EXPECT_FALSE(AppendMenuA(fresh, MF_OWNERDRAW, 5, nullptr));
}

TEST_F(Menus, ItemInfoSetsAndReadsEachPart)
{
    HMENU menu = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    MENUITEMINFOA info;
    info.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE | MIIM_DATA;
    char text[] = "&Save\tCtrl+S";
    info.dwTypeData = text;
    info.wID = 40;
    info.fState = MFS_CHECKED | MFS_GRAYED;
    info.dwItemData = 1234;
    ASSERT_TRUE(InsertMenuItemA(menu, 0, TRUE, &info));
    MENUITEMINFOA separator;
    separator.fMask = MIIM_FTYPE;
    separator.fType = MFT_SEPARATOR;
    ASSERT_TRUE(InsertMenuItemA(menu, 40, FALSE, &separator));  // before Save
    MENUITEMINFOA popup;
    popup.fMask = MIIM_SUBMENU | MIIM_STRING;
    char name[] = "&More";
    popup.dwTypeData = name;
    popup.hSubMenu = sub;
    // The menu has only two items at this point, so position 5 lies past the end and the pop-up is
    // added last, at position 2.
    ASSERT_TRUE(InsertMenuItemA(menu, 5, TRUE, &popup));
    EXPECT_EQ(GetMenuItemCount(menu), 3);
    EXPECT_EQ(GetMenuState(menu, 0, MF_BYPOSITION), static_cast<UINT>(MF_SEPARATOR));
    EXPECT_EQ(GetSubMenu(menu, 2), sub);

    MENUITEMINFOA read;
    read.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE | MIIM_DATA;
    ASSERT_TRUE(GetMenuItemInfoA(menu, 40, FALSE, &read));
    // Five characters for "&Save", one for the tab and six for "Ctrl+S".
    EXPECT_EQ(read.cch, 12u);  // the length, when no buffer is given
    char small[6];
    read.dwTypeData = small;
    // Now cch says how big the buffer is: six bytes, room for five characters and the terminator.
    // The call cuts the text to fit and sets cch to the five it copied.
    read.cch = sizeof small;
    ASSERT_TRUE(GetMenuItemInfoA(menu, 1, TRUE, &read));
    EXPECT_STREQ(small, "&Save");
    EXPECT_EQ(read.cch, 5u);
    EXPECT_EQ(read.wID, 40u);
    EXPECT_EQ(read.fState, static_cast<UINT>(MFS_CHECKED | MFS_GRAYED));
    EXPECT_EQ(read.dwItemData, 1234u);

    MENUITEMINFOA change;
    // Only the parts named in the mask are changed. The text is not among them and must survive,
    // while the ID moves from 40 to 41, so the checks below look the item up under 41.
    change.fMask = MIIM_STATE | MIIM_ID;
    change.fState = MFS_ENABLED;
    change.wID = 41;
    ASSERT_TRUE(SetMenuItemInfoA(menu, 40, FALSE, &change));
    EXPECT_EQ(GetMenuState(menu, 41, MF_BYCOMMAND), static_cast<UINT>(MF_ENABLED));
    EXPECT_EQ(MenuString(menu, 41, MF_BYCOMMAND), "&Save\tCtrl+S");
    MENUITEMINFOA tooSmall;
    // A structure size of 8 is too short to be valid, so the call has to fail although item 0
    // exists.
    tooSmall.cbSize = 8;
    EXPECT_FALSE(GetMenuItemInfoA(menu, 0, TRUE, &tooSmall));
}

TEST_F(Menus, LoadsFromTheResourceModelAndAsAClassMenu)
{
    // Builds the menu as resource data: a pop-up with three items beside a help item. Once
    // registered under ID 5, it can be loaded by handle or named by a window class.
    res::MenuTemplate menuTemplate;
    res::MenuItem file{"&File", 0, res::kMenuPopup, {}};
    file.items = {{"&Open", 40, 0, {}}, {"", 0, res::kMenuSeparator, {}}, {"E&xit", 41, res::kMenuGrayed, {}}};
    menuTemplate.items = {file, {"&Help", 42, res::kMenuHelp, {}}};
    res::Module module;
    module.menus.push_back(res::Resource<res::MenuTemplate>{res::ResourceId(5), res::kLanguageEnglishUS, menuTemplate});
    HINSTANCE instance = res::RegisterModule(std::move(module));

    HMENU menu = LoadMenuA(instance, MAKEINTRESOURCE(5));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetMenuItemCount(menu), 2);
    HMENU popup = GetSubMenu(menu, 0);
    EXPECT_EQ(GetMenuItemCount(popup), 3);
    EXPECT_EQ(GetMenuState(popup, 1, MF_BYPOSITION), static_cast<UINT>(MF_SEPARATOR));
    EXPECT_EQ(GetMenuState(menu, 41, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(GetMenuState(menu, 42, MF_BYCOMMAND), static_cast<UINT>(MF_HELP));
    EXPECT_EQ(LoadMenuA(instance, MAKEINTRESOURCE(6)), nullptr);
    EXPECT_EQ(LoadMenuA(nullptr, MAKEINTRESOURCE(5)), nullptr);

    WNDCLASSEXA wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = instance;
    // A name of "#5" means the resource with the number 5, the same one MAKEINTRESOURCE(5) finds.
    wc.lpszMenuName = "#5";
    wc.lpszClassName = "WithClassMenu";
    ASSERT_TRUE(RegisterClassExA(&wc));
    HWND hwnd = CreateWindowExA(0, "WithClassMenu", "Menu", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                instance, nullptr);
    HMENU classMenu = GetMenu(hwnd);
    ASSERT_NE(classMenu, nullptr);
    EXPECT_EQ(GetMenuItemID(GetSubMenu(classMenu, 0), 0), 40u);
    RECT client;
    GetClientRect(hwnd, &client);
    // The window is 100 high and only the bar comes off: the caption and borders take nothing from
    // the window's rectangle here.
    EXPECT_EQ(client.bottom, 100 - GetSystemMetrics(SM_CYMENU));
    // The window's menu goes with the window.
    DestroyWindow(hwnd);
    EXPECT_FALSE(IsMenu(classMenu));
}

// ---- the bar ----

TEST_F(Menus, TheBarTakesItsHeightFromTheClientAreaAndIsPaintedAndHitTested)
{
    HWND top = CreateTop(300, 200);
    TestMenu m = MakeMenu();
    // Cleared just before SetMenu, so that a WM_SIZE found below must come from attaching the menu
    // and not from creating the window.
    ClearLog();
    ASSERT_TRUE(SetMenu(top, m.bar));
    EXPECT_EQ(GetMenu(top), m.bar);
    int bar = GetSystemMetrics(SM_CYMENU);
    RECT client;
    GetClientRect(top, &client);
    EXPECT_EQ(client.bottom, 200 - bar);
    auto sizes = Log(WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(HIWORD(sizes.back().lParam), 200 - bar);
    // The same sum the other way round: a client area of 200 less the bar, adjusted for a window
    // with a menu, must give back a height of 200.
    RECT adjusted{0, 0, 300, 200 - bar};
    AdjustWindowRectEx(&adjusted, WS_OVERLAPPEDWINDOW, TRUE, 0);
    EXPECT_EQ(adjusted.bottom - adjusted.top, 200);

    h.Pump();
    // A negative y reaches above the client area, here to the middle of the bar. At x 290 of 300
    // the point is close to the right edge, well away from the first item.
    EXPECT_EQ(h.Pixel(top, 290, -bar / 2), Shown(GetSysColor(COLOR_MENU)));
    RECT file;
    ASSERT_TRUE(GetMenuItemRect(top, m.bar, 0, &file));
    EXPECT_EQ(SendMessageA(top, WM_NCHITTEST, 0, MAKELPARAM(file.left + 2, file.top + 2)), HTMENU);
    EXPECT_EQ(SendMessageA(top, WM_NCHITTEST, 0, MAKELPARAM(file.left + 2, file.bottom + 2)), HTCLIENT);
    // A command on the bar shows there too; separators and menus that do not fit do not.
    RECT about;
    ASSERT_TRUE(GetMenuItemRect(top, m.bar, 2, &about));
    EXPECT_GT(about.left, file.right);

    ASSERT_TRUE(SetMenu(top, nullptr));
    GetClientRect(top, &client);
    EXPECT_EQ(client.bottom, 200);
    EXPECT_TRUE(IsMenu(m.bar));  // SetMenu leaves the old menu to its owner
    EXPECT_FALSE(SetMenu(top, reinterpret_cast<HMENU>(std::uintptr_t{0x7777})));
    HWND child = CreateChild(top, 1, 0, 0, 50, 50);
    EXPECT_FALSE(SetMenu(child, m.bar));
}

// ---- the mouse ----

TEST_F(Menus, APressOnTheBarOpensItsMenuAndAReleaseOnAnItemChoosesIt)
{
    HWND top = CreateTopWithMenu();
    // A start value the test cannot produce, so the 0 expected later proves that the handler ran
    // and that it ran before the pop-up was shown.
    std::size_t popupsWhenInitialised = 99;
    On(top, WM_INITMENUPOPUP, [&](HWND, UINT, WPARAM wParam, LPARAM lParam, LRESULT&) {
        EXPECT_EQ(reinterpret_cast<HMENU>(wParam), m_menu.file);
        EXPECT_EQ(lParam, MAKELPARAM(0, FALSE));
        popupsWhenInitialised = Popups().size();
        return false;
    });
    h.WhenIdle([&] {
        ASSERT_EQ(Popups().size(), 1u);
        EXPECT_TRUE(IsOpen(top, m_menu.file));
        EXPECT_EQ(GetCapture(), top);
        EXPECT_EQ(GetActiveWindow(), top);  // the pop-up does not take activation
        // No second press: the button is still down from the bar, so this is the drag from the bar
        // to Open and the release there.
        QueueMove(PopupItem(m_menu.file, 1));
        QueueMouse(backend::EventType::MouseUp, PopupItem(m_menu.file, 1));
    });
    ClearLog();
    POINT file = BarItemInClient(0);
    h.MouseDown(top, file.x, file.y);
    EXPECT_FALSE(h.Hung());
    EXPECT_EQ(popupsWhenInitialised, 0u);
    EXPECT_EQ(Commands(), std::vector<WORD>{kOpen});
    EXPECT_EQ(HIWORD(Log(WM_COMMAND)[0].wParam), 0);
    int enter = FirstAt(WM_ENTERMENULOOP), init = FirstAt(WM_INITMENU), popup = FirstAt(WM_INITMENUPOPUP);
    int exit = FirstAt(WM_EXITMENULOOP), command = FirstAt(WM_COMMAND);
    // The command must come after the loop has ended, so that its handler runs with no menu on
    // screen and the mouse no longer captured.
    EXPECT_TRUE(enter >= 0 && enter < init && init < popup && popup < exit && exit < command);
    EXPECT_EQ(reinterpret_cast<HMENU>(Log(WM_INITMENU)[0].wParam), m_menu.bar);
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(GetCapture(), nullptr);
    // Flags of 0xFFFF with no item are how WM_MENUSELECT reports that the menu has closed.
    EXPECT_EQ(LastSelect().wParam, MAKEWPARAM(0, 0xFFFF));
}

TEST_F(Menus, MovingAlongTheBarSwitchesMenusAndAPressOutsideCloses)
{
    HWND top = CreateTopWithMenu();
    h.WhenIdle([&] { QueueMove(BarItem(1)); });
    h.WhenIdle([&] {
        EXPECT_FALSE(IsOpen(top, m_menu.file));
        EXPECT_TRUE(IsOpen(top, m_menu.edit));
        EXPECT_EQ(Popups().size(), 1u);
        // Letting go on the bar keeps the menu open; a press in the client area ends it.
        QueueMouse(backend::EventType::MouseUp, BarItem(1));
        POINT inside{100, 150};
        ClientToScreen(top, &inside);
        QueueMouse(backend::EventType::MouseDown, inside);
    });
    ClearLog();
    POINT file = BarItemInClient(0);
    h.MouseDown(top, file.x, file.y);
    EXPECT_FALSE(h.Hung());
    auto inits = Log(WM_INITMENUPOPUP);
    // One for File, opened by the press, and one for Edit, opened by the move. The low word of the
    // second is Edit's position on the bar, 1.
    ASSERT_EQ(inits.size(), 2u);
    EXPECT_EQ(reinterpret_cast<HMENU>(inits[1].wParam), m_menu.edit);
    EXPECT_EQ(LOWORD(inits[1].lParam), 1);
    EXPECT_TRUE(Commands().empty());
    EXPECT_TRUE(Log(WM_LBUTTONDOWN).empty());  // the press that closed the menu went no further
    EXPECT_TRUE(Popups().empty());
}

TEST_F(Menus, AGrayedItemIsNotChosenAndASubmenuOpensOnTheWay)
{
    HWND top = CreateTopWithMenu();
    // Each step waits for its own idle moment because the rectangle it needs exists only after the
    // previous step's input has opened that pop-up.
    h.WhenIdle([&] {
        QueueMove(PopupItem(m_menu.edit, 0));
        QueueMouse(backend::EventType::MouseUp, PopupItem(m_menu.edit, 0));
    });
    h.WhenIdle([&] {
        EXPECT_TRUE(IsOpen(top, m_menu.edit));  // still open after letting go on Undo
        EXPECT_EQ(LastSelect().wParam, MAKEWPARAM(kUndo, MF_GRAYED | MF_HILITE | MF_MOUSESELECT));
        QueueMove(BarItem(0));  // with a menu open, the pointer alone moves along the bar
    });
    h.WhenIdle([&] { QueueMove(PopupItem(m_menu.file, 3)); });
    h.WhenIdle([&] {
        EXPECT_TRUE(IsOpen(top, m_menu.recent));
        EXPECT_EQ(Popups().size(), 2u);
        QueueClick(PopupItem(m_menu.recent, 1));
    });
    ClearLog();
    POINT edit = BarItemInClient(1);
    h.MouseDown(top, edit.x, edit.y);
    EXPECT_FALSE(h.Hung());
    EXPECT_EQ(Commands(), std::vector<WORD>{kTwo});
    auto inits = Log(WM_INITMENUPOPUP);
    // Edit from the press, File from moving along the bar, then Recent, which sits at position 3
    // of File.
    ASSERT_EQ(inits.size(), 3u);
    EXPECT_EQ(reinterpret_cast<HMENU>(inits[2].wParam), m_menu.recent);
    EXPECT_EQ(LOWORD(inits[2].lParam), 3);
}

// ---- the keyboard ----

TEST_F(Menus, AltSelectsTheBarAndArrowsEnterWalkTheMenus)
{
    HWND top = CreateTopWithMenu();
    h.WhenIdle([&] {
        EXPECT_TRUE(Popups().empty());
        EXPECT_EQ(GetCapture(), top);
        Received select = LastSelect();
        // For an item that opens a pop-up, the low word is its position instead of a command: here
        // 0, File, highlighted but not opened.
        EXPECT_EQ(select.wParam, MAKEWPARAM(0, MF_POPUP | MF_HILITE));
        EXPECT_EQ(reinterpret_cast<HMENU>(select.lParam), m_menu.bar);
        QueueKey(VK_RIGHT);
        QueueKey(VK_DOWN);
    });
    h.WhenIdle([&] {
        EXPECT_TRUE(IsOpen(top, m_menu.edit));
        // The first item is highlighted, grayed though it is.
        EXPECT_EQ(LOWORD(LastSelect().wParam), kUndo);
        QueueKey(VK_DOWN);
    });
    h.WhenIdle([&] {
        EXPECT_EQ(LOWORD(LastSelect().wParam), kCut);  // past the separator
        // The first Up goes from Cut over the separator to Undo, the second from Undo round to
        // Copy.
        QueueKey(VK_UP);
        QueueKey(VK_UP);
    });
    h.WhenIdle([&] {
        EXPECT_EQ(LOWORD(LastSelect().wParam), kCopy);  // round from the top to the bottom
        QueueKey(VK_RETURN);
    });
    ClearLog();
    h.Key(VK_MENU);
    EXPECT_FALSE(h.Hung());
    EXPECT_EQ(Commands(), std::vector<WORD>{kCopy});
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Menus, EscapeClosesOneLevelAtATimeAndLeftRightFollowTheBar)
{
    HWND top = CreateTopWithMenu();
    h.WhenIdle([&] { QueueKey(VK_DOWN); });
    h.WhenIdle([&] {
        EXPECT_TRUE(IsOpen(top, m_menu.file));
        // The menu opens with New highlighted. The first Up wraps round to Exit and the second
        // reaches Recent, where Right opens the sub-menu.
        QueueKey(VK_UP);
        QueueKey(VK_UP);  // onto Recent
        QueueKey(VK_RIGHT);
    });
    h.WhenIdle([&] {
        EXPECT_TRUE(IsOpen(top, m_menu.recent));
        QueueKey(VK_LEFT);  // closes the sub-menu
    });
    h.WhenIdle([&] {
        EXPECT_FALSE(IsOpen(top, m_menu.recent));
        EXPECT_TRUE(IsOpen(top, m_menu.file));
        QueueKey(VK_LEFT);  // round to the end of the bar
    });
    h.WhenIdle([&] {
        EXPECT_EQ(LastSelect().wParam, MAKEWPARAM(kAbout, MF_HILITE));
        EXPECT_TRUE(Popups().empty());
        // About has no pop-up to show, yet Left from there opens Edit at once: the bar still opens
        // menus as the highlight moves.
        QueueKey(VK_LEFT);
    });
    // Declared outside the steps because one step stores it and the next compares with it. It must
    // live until the key call below returns.
    int focusGiven = 0;
    h.WhenIdle([&] {
        EXPECT_TRUE(IsOpen(top, m_menu.edit));
        focusGiven = h.Backend().FocusCount();
        QueueKey(VK_ESCAPE);
    });
    h.WhenIdle([&] {
        EXPECT_TRUE(Popups().empty());
        EXPECT_EQ(GetCapture(), top);  // the bar is still in the keyboard's hands
        // The closed menu may have held the native focus: the window it belongs to has it back.
        EXPECT_GT(h.Backend().FocusCount(), focusGiven);
        EXPECT_EQ(h.Backend().Focused(), h.NativeId(top));
        // The first Escape closed only the pop-up; this one leaves the bar and ends the loop.
        QueueKey(VK_ESCAPE);
    });
    ClearLog();
    h.Key(VK_F10);
    EXPECT_FALSE(h.Hung());
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(Log(WM_EXITMENULOOP).size(), 1u);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Menus, MnemonicsChooseAndAltWithALetterOpensThatMenu)
{
    HWND top = CreateTopWithMenu();
    h.WhenIdle([&] {
        EXPECT_TRUE(IsOpen(top, m_menu.edit));
        EXPECT_EQ(LOWORD(LastSelect().wParam), kUndo);
        QueueLetter('t');
    });
    ClearLog();
    // This call returns only after the loop has ended with Cut chosen, so the key releases below
    // arrive when no menu is open.
    h.KeyDown('E', kModAlt);
    h.KeyUp('E', kModAlt);
    h.KeyUp(VK_MENU);
    EXPECT_EQ(Commands(), std::vector<WORD>{kCut});

    // With the bar highlighted, letters open its menus and choose their items.
    h.WhenIdle([&] { QueueLetter('f'); });
    h.WhenIdle([&] {
        EXPECT_TRUE(IsOpen(top, m_menu.file));
        QueueLetter('x');
    });
    ClearLog();
    h.Key(VK_MENU);
    EXPECT_EQ(Commands(), std::vector<WORD>{kExit});

    // A letter that no item has is the owner's to answer.
    On(top, WM_MENUCHAR, [](HWND, UINT, WPARAM, LPARAM, LRESULT& r) {
        // The low word names an item by position and the high word says to run it, so position 2
        // on the bar, About, is chosen although 'q' marks nothing.
        r = MAKELRESULT(2, MNC_EXECUTE);
        return true;
    });
    h.WhenIdle([&] { QueueLetter('q'); });
    ClearLog();
    h.Key(VK_MENU);
    EXPECT_EQ(Commands(), std::vector<WORD>{kAbout});
    auto asked = Log(WM_MENUCHAR);
    ASSERT_EQ(asked.size(), 1u);
    // The high word is 0 because the letter was typed with the bar highlighted, not inside a
    // pop-up.
    EXPECT_EQ(asked[0].wParam, MAKEWPARAM('q', 0));

    // Alt with a letter that marks nothing on the bar opens no menu.
    ClearLog();
    h.Key('Q', kModAlt);
    EXPECT_TRUE(Log(WM_ENTERMENULOOP).empty());
    EXPECT_FALSE(h.Hung());
}

// ---- the loop ----

TEST_F(Menus, TimersFireWhileAMenuIsOpen)
{
    HWND top = CreateTopWithMenu();
    int ticks = 0;
    On(top, WM_TIMER, [&](HWND, UINT, WPARAM, LPARAM, LRESULT&) {
        ++ticks;
        return true;
    });
    SetTimer(top, 7, 100, nullptr);
    // One timer period for each idle moment, so the loop delivers every tick before time moves on.
    // A single jump of 300 could merge them, since WM_TIMER messages do not pile up.
    for (int i = 0; i < 3; ++i)
        h.WhenIdle([&] { h.Backend().Time().Advance(100); });
    h.WhenIdle([&] {
        EXPECT_EQ(ticks, 3);
        EXPECT_EQ(Popups().size(), 1u);
        QueueKey(VK_ESCAPE);
    });
    // With TPM_RETURNCMD the result is the chosen command, and 0 when the menu is dismissed
    // without a choice.
    EXPECT_EQ(TrackPopupMenu(m_menu.file, TPM_RETURNCMD, 100, 100, 0, top, nullptr), 0);
    EXPECT_FALSE(h.Hung());
    EXPECT_TRUE(Popups().empty());
}

TEST_F(Menus, TrackPopupMenuReturnsOrPostsTheCommand)
{
    HWND top = CreateTopWithMenu();
    h.WhenIdle([&] {
        RECT frame;
        GetWindowRect(Popups().at(0), &frame);
        EXPECT_EQ(frame.left, 100);
        EXPECT_EQ(frame.top, 120);
        QueueClick(PopupItem(m_menu.file, 4));
    });
    ClearLog();
    EXPECT_EQ(TrackPopupMenu(m_menu.file, TPM_RETURNCMD | TPM_NONOTIFY, 100, 120, 0, top, nullptr), kExit);
    // Would deliver a WM_COMMAND if one had been posted, so the empty list below shows that the
    // return value was the only answer.
    h.Pump();
    EXPECT_TRUE(Commands().empty());
    EXPECT_TRUE(Log(WM_INITMENUPOPUP).empty());
    EXPECT_TRUE(Log(WM_MENUSELECT).empty());

    h.WhenIdle([&] {
        RECT frame;
        GetWindowRect(Popups().at(0), &frame);
        EXPECT_EQ(frame.right, 400);  // right-aligned at the point
        QueueClick(PopupItem(m_menu.file, 0));
    });
    ClearLog();
    // Without TPM_RETURNCMD the result only tells success, and the command arrives as a posted
    // message, seen once the queue is pumped.
    EXPECT_TRUE(TrackPopupMenu(m_menu.file, TPM_RIGHTALIGN, 400, 120, 0, top, nullptr));
    EXPECT_TRUE(Commands().empty());  // posted, not yet delivered
    h.Pump();
    EXPECT_EQ(Commands(), std::vector<WORD>{kNew});
    // TRUE marks a loop started by TrackPopupMenu, as opposed to one started from the menu bar.
    EXPECT_EQ(Log(WM_ENTERMENULOOP).at(0).wParam, static_cast<WPARAM>(TRUE));
    EXPECT_EQ(reinterpret_cast<HMENU>(Log(WM_INITMENUPOPUP).at(0).wParam), m_menu.file);
}

TEST_F(Menus, AMenuWhoseOwnerGoesAwayEndsTheLoop)
{
    HWND top = CreateTopWithMenu();
    // A second window, because the first is destroyed in the middle of its loop and the later case
    // still needs a living owner.
    HWND other = CreateTop();
    h.WhenIdle([&] { DestroyWindow(top); });
    EXPECT_EQ(TrackPopupMenu(m_menu.edit, TPM_RETURNCMD, 50, 50, 0, top, nullptr), 0);
    EXPECT_FALSE(h.Hung());
    EXPECT_TRUE(Popups().empty());
    // A menu destroyed while it is open ends the loop as well.
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 1, "One");
    h.WhenIdle([&] { DestroyMenu(menu); });
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 50, 50, 0, other, nullptr), 0);
    EXPECT_FALSE(h.Hung());
}

// ---- pixels ----

TEST_F(Menus, APopupDrawsCheckMarksAndRightAlignedShortcuts)
{
    HWND top = CreateTopWithMenu();
    const std::uint32_t background = Shown(GetSysColor(COLOR_MENU));
    const std::uint32_t ink = Shown(GetSysColor(COLOR_MENUTEXT));
    h.WhenIdle([&] {
        ASSERT_EQ(Popups().size(), 1u);
        HWND popup = Popups()[0];
        RECT frame;
        GetWindowRect(popup, &frame);
        struct Row {
            int checkInk = 0;
            // Starts beyond any column of the menu, as lastInk starts below any, so the first
            // pixel found replaces both. A row with nothing on the right keeps lastInk at -1.
            int firstInk = 10000;  // leftmost ink right of the middle
            int lastInk = -1;
        };
        auto scan = [&](int index) {
            RECT r{};
            GetMenuItemRect(top, m_menu.file, static_cast<UINT>(index), &r);
            // Item rectangles are in screen coordinates, while the pixels are read relative to the
            // pop-up's own window.
            OffsetRect(&r, -frame.left, -frame.top);
            int checkRight = r.left + GetSystemMetrics(SM_CXMENUCHECK) + 4;
            int middle = (r.left + r.right) / 2;
            Row row;
            for (int y = r.top; y < r.bottom; ++y) {
                for (int x = r.left; x < r.right; ++x) {
                    std::uint32_t p = h.Pixel(popup, x, y);
                    if (x < checkRight && p == ink)
                        ++row.checkInk;
                    // Anything unlike the background counts here, which takes in blended letter
                    // edges. Starting at the middle keeps the item's label out, provided that it
                    // ends in the left half.
                    if (x >= middle && p != background) {
                        row.firstInk = std::min(row.firstInk, x);
                        row.lastInk = std::max(row.lastInk, x);
                    }
                }
            }
            return row;
        };
        Row plain = scan(0), checked = scan(1);
        EXPECT_EQ(plain.checkInk, 0);
        EXPECT_GT(checked.checkInk, 5);
        // "Ctrl+N" and "Ctrl+Shift+N" end at the same column and so begin at different ones.
        EXPECT_GE(plain.lastInk, 0);
        // Both shortcuts end in the same letter, so right alignment puts their last inked column
        // at the same x, and the longer one must start further left.
        EXPECT_EQ(plain.lastInk, checked.lastInk);
        EXPECT_GT(plain.firstInk, checked.firstInk);
        QueueKey(VK_ESCAPE);
    });
    TrackPopupMenu(m_menu.file, 0, 200, 200, 0, top, nullptr);
    EXPECT_FALSE(h.Hung());
}

TEST_F(Menus, TheOpenBarItemIsDrawnPressedIn)
{
    HWND top = CreateTopWithMenu();
    RECT item;
    ASSERT_TRUE(GetMenuItemRect(top, m_menu.bar, 0, &item));
    POINT corner{item.left, item.top};
    ScreenToClient(top, &corner);
    const std::uint32_t menu = Shown(GetSysColor(COLOR_MENU));
    // Read before the press as a baseline: without it, the shadow colour found below could have
    // been there all along.
    EXPECT_EQ(h.Pixel(top, corner.x, corner.y), menu);
    h.WhenIdle([&] {
        // Sunken: shadow above and left, highlight below and right.
        EXPECT_EQ(h.Pixel(top, corner.x, corner.y), Shown(GetSysColor(COLOR_BTNSHADOW)));
        // The right and bottom edges are exclusive, so the last pixel is one less: an item 40 wide
        // ends at column 39 from its corner.
        EXPECT_EQ(h.Pixel(top, corner.x + (item.right - item.left) - 1, corner.y + (item.bottom - item.top) - 1),
                  Shown(GetSysColor(COLOR_BTNHIGHLIGHT)));
        // One Escape closes the pop-up and the other leaves the bar. With only one, the loop would
        // go on waiting and the press below would not return.
        QueueKey(VK_ESCAPE);
        QueueKey(VK_ESCAPE);
    });
    POINT file = BarItemInClient(0);
    h.MouseDown(top, file.x, file.y);
    EXPECT_FALSE(h.Hung());
    EXPECT_EQ(h.Pixel(top, corner.x, corner.y), menu);
}

}  // namespace
