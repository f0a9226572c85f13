/*
 * Runs the program in-process and gives the tests their hands and eyes on it: rebuilds the
 * application object and window system, calls the framework's main routine with a built argument
 * list, reads windows and menus, and pushes input. Run returns when the program has ended, so
 * whatever is to happen meanwhile has to sit in steps queued beforehand. Readers ask the window
 * API, while mouse and close events go to the harness's backend, addressed by native window.
 * NewInstance replaces the harness, so a reference taken from H() must not be kept across it.
 */
#include "program_fixture.h"

#include <cctype>

#include "afxwin.h"
#include "registry/store.h"
#include "user/msgbox.h"

namespace programtest {

namespace {

std::string RecentFileKey()
{
    return "Software\\Local Applications\\" + kProgram.name + "\\Recent File List";
}

// The top-level window that the pointer at `screen` is over, the one on top first.
HWND TopWindowAt(POINT screen)
{
    // The walk goes from the top of the window order downwards, so an open pop-up lying over the
    // main window is found before it.
    for (HWND t = GetTopWindow(nullptr); t != nullptr; t = GetWindow(t, GW_HWNDNEXT)) {
        RECT r;
        if (IsWindowVisible(t) && GetWindowRect(t, &r) && PtInRect(&r, screen))
            return t;
    }
    // Over no visible window the main window is the fallback, and the point then lies outside its
    // rectangle.
    CWnd* main = AfxGetMainWnd();
    return main != nullptr ? main->m_hWnd : nullptr;
}

POINT Center(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

}  // namespace

std::ostream& operator<<(std::ostream& out, const MenuItemState& item)
{
    return out << '{' << '"' << item.text << "\", " << item.id << (item.grayed ? ", grayed}" : "}");
}

ProgramTest::ProgramTest() { NewInstance(); }

// Members are destroyed in reverse order of declaration, so without this the argument strings
// would go before the harness.
ProgramTest::~ProgramTest() { m_harness.reset(); }

void ProgramTest::NewInstance()
{
    RenewApplication();
    // Dropped before the new one is made: the assignment below alone would build the second
    // harness while the first still lived.
    m_harness.reset();
    // What the last process read of the settings is no guide for the next one.
    winreg_internal::SetRegistryPath("");
    m_harness = std::make_unique<wintest::Harness>();
}

int ProgramTest::Run(const std::vector<std::string>& args)
{
    // The program's name as its file is called, then the arguments; they live until the next
    // run, as the framework keeps them.
    m_arguments.assign(1, kProgram.name);
    // The cast to unsigned char matters because std::tolower is undefined for negative values;
    // "Tavrin2" becomes "tavrin2".
    for (char& c : m_arguments[0])
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    m_arguments.insert(m_arguments.end(), args.begin(), args.end());
    // Pointers are taken once the strings are complete, since growing m_arguments could move them.
    m_argv.clear();
    for (std::string& arg : m_arguments)
        m_argv.push_back(arg.data());
    // The closing null is not counted: one argument gives a count of 2 and three entries in
    // m_argv.
    m_argv.push_back(nullptr);
    int status = AfxWinMain(static_cast<int>(m_arguments.size()), m_argv.data());
    EXPECT_FALSE(H().Hung());
    return status;
}

RunOutcome ProgramTest::RunAnswering(const std::vector<std::string>& args)
{
    RunOutcome outcome;
    // The 20 is a budget of waits for the whole run, boxes and closing included; one wait more
    // fails the test.
    H().WhenIdle([this, &outcome] { Answer(outcome, 20); });
    outcome.status = Run(args);
    EXPECT_TRUE(VisibleTopWindows().empty());
    return outcome;
}

void ProgramTest::Answer(RunOutcome& outcome, int stepsLeft)
{
    ASSERT_GT(stepsLeft, 0) << "the program keeps waiting";
    HWND main = MainWindow();
    // No main window yet means a start-up box is waiting; another active window means a box over
    // the main one.
    if (main == nullptr || Active() != main) {
        outcome.boxes.push_back(MessageText());
        // An empty caption doubles as the mark that the main window has not been met, so its close
        // box is pushed once.
        PushKey(VK_RETURN);
    } else if (outcome.caption.empty()) {
        outcome.caption = Caption();
        PushCloseBox(main);
    }
    // A box may come up on the way out, too.
    H().WhenIdle([this, &outcome, stepsLeft] { Answer(outcome, stepsLeft - 1); });
}

std::vector<std::string> ProgramTest::StoredRecentFiles() const { return wintest::ReadRecentFiles(RecentFileKey()); }

void ProgramTest::StoreRecentFiles(const std::vector<std::string>& paths) const
{
    wintest::StoreRecentFiles(RecentFileKey(), paths);
}

HWND ProgramTest::MainWindow()
{
    CWnd* main = AfxGetMainWnd();
    return main != nullptr ? main->m_hWnd : nullptr;
}

HWND ProgramTest::View() { return GetDlgItem(MainWindow(), AFX_IDW_PANE_FIRST); }

std::string ProgramTest::Text(HWND hwnd)
{
    // One byte more than the length holds the terminator, and the copied count then trims it:
    // "John" takes 5 bytes and ends as 4.
    std::string text(static_cast<std::size_t>(std::max(GetWindowTextLengthA(hwnd), 0)) + 1, '\0');
    text.resize(static_cast<std::size_t>(std::max(GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size())), 0)));
    return text;
}

std::string ProgramTest::MessageText() { return Text(GetDlgItem(Active(), user::kMessageBoxTextId)); }

std::vector<HWND> ProgramTest::VisibleTopWindows()
{
    std::vector<HWND> shown;
    for (HWND t = GetTopWindow(nullptr); t != nullptr; t = GetWindow(t, GW_HWNDNEXT))
        if (IsWindowVisible(t))
            shown.push_back(t);
    return shown;
}

std::vector<MenuItemState> ProgramTest::Items(HMENU popup)
{
    std::vector<MenuItemState> items;
    for (int i = 0; i < GetMenuItemCount(popup); ++i) {
        UINT state = GetMenuState(popup, static_cast<UINT>(i), MF_BYPOSITION);
        MenuItemState item;
        // A separator is still added, as a default item, so that indexes in the result match menu
        // positions.
        if ((state & MF_SEPARATOR) == 0) {
            char text[512] = {};
            GetMenuStringA(popup, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            item.text = text;
            item.id = GetMenuItemID(popup, i);
            item.grayed = (state & (MF_GRAYED | MF_DISABLED)) != 0;
        }
        items.push_back(item);
    }
    return items;
}

bool ProgramTest::IsOpen(HMENU popup)
{
    RECT r;
    // Whether the pop-up is open is read from whether its first item has a rectangle.
    return GetMenuItemRect(MainWindow(), popup, 0, &r) != FALSE;
}

POINT ProgramTest::BarItem(int index)
{
    RECT r{};
    EXPECT_TRUE(GetMenuItemRect(MainWindow(), GetMenu(MainWindow()), static_cast<UINT>(index), &r));
    return Center(r);
}

POINT ProgramTest::PopupItem(HMENU popup, int index)
{
    RECT r{};
    EXPECT_TRUE(GetMenuItemRect(MainWindow(), popup, static_cast<UINT>(index), &r));
    return Center(r);
}

void ProgramTest::PushMouse(backend::EventType type, POINT screen, unsigned mods, wintest::MouseButton button)
{
    HWND target = TopWindowAt(screen);
    RECT r{};
    GetWindowRect(target, &r);
    backend::Event e;
    e.type = type;
    // Event coordinates count from the window's outer corner, not its client area: screen x 130
    // over a window at 100 gives 30.
    e.window = H().NativeId(target);
    e.x = screen.x - r.left;
    e.y = screen.y - r.top;
    e.mods = mods;
    e.button = type == backend::EventType::MouseMove ? wintest::MouseButton::None : button;
    H().Backend().SetModifierState(mods);
    H().Backend().Push(e);
}

void ProgramTest::PushClick(POINT screen, unsigned mods, wintest::MouseButton button)
{
    PushMouse(backend::EventType::MouseMove, screen, mods);
    PushMouse(backend::EventType::MouseDown, screen, mods, button);
    PushMouse(backend::EventType::MouseUp, screen, mods, button);
}

void ProgramTest::PushClick(HWND hwnd, int x, int y, unsigned mods, wintest::MouseButton button)
{
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    PushClick(p, mods, button);
}

void ProgramTest::PushWheel(HWND hwnd, int notches)
{
    H().QueueInput(true);
    H().Wheel(hwnd, 0, 0, notches);
    H().QueueInput(false);
}

void ProgramTest::TypeInto(HWND edit, const std::string& text)
{
    // Focus and selection change at once, but the text arrives later through the queue and
    // replaces what is selected then.
    SetFocus(edit);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    PushText(text);
}

void ProgramTest::PushCloseBox(HWND hwnd)
{
    backend::Event e;
    e.type = backend::EventType::CloseRequest;
    e.window = H().NativeId(hwnd);
    H().Backend().Push(e);
}

void ProgramTest::PushPressOutsideMenus()
{
    RECT view{};
    GetWindowRect(View(), &view);
    // The centre must be clear of the open pop-up, because PushMouse aims at whichever window is
    // on top there.
    POINT inside = Center(view);
    PushMouse(backend::EventType::MouseDown, inside);
    PushMouse(backend::EventType::MouseUp, inside);
}

void ProgramTest::ChooseMenuItem(int bar, int item, std::function<void()> whileOpen)
{
    // The button stays down after this step; the release over an item, in the next step, is what
    // chooses it.
    H().WhenIdle([this, bar] { PushMouse(backend::EventType::MouseDown, BarItem(bar)); });
    H().WhenIdle([this, bar, item, whileOpen] {
        HMENU popup = Popup(bar);
        ASSERT_TRUE(IsOpen(popup)) << "menu " << bar << " did not open";
        if (whileOpen)
            whileOpen();
        if (item == kNoItem)
            return;
        // With five items, kLastItem gives index 4.
        int index = item == kLastItem ? GetMenuItemCount(popup) - 1 : item;
        POINT p = PopupItem(popup, index);
        PushMouse(backend::EventType::MouseMove, p);
        PushMouse(backend::EventType::MouseUp, p);
    });
}

void ProgramTest::ExitFromMenu() { ChooseMenuItem(0, kLastItem); }

void ProgramTest::ReadMenus(std::vector<std::vector<MenuItemState>>& menus)
{
    const int count = static_cast<int>(kProgram.menu.size());
    // One press opens the first menu, then each step reads its menu and slides to the next one.
    // Three menus take four steps. The caller's `menus` is held by reference and must outlive Run.
    H().WhenIdle([this] { PushMouse(backend::EventType::MouseDown, BarItem(0)); });
    for (int i = 0; i < count; ++i) {
        H().WhenIdle([this, &menus, i, count] {
            EXPECT_TRUE(IsOpen(Popup(i))) << "menu " << i << " is not open";
            menus.push_back(Items(Popup(i)));
            if (i + 1 < count) {
                PushMouse(backend::EventType::MouseMove, BarItem(i + 1));
                return;
            }
            PushPressOutsideMenus();
        });
    }
}

}  // namespace programtest
