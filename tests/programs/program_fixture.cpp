#include "program_fixture.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "afxwin.h"
#include "registry/store.h"
#include "user/msgbox.h"
#include "winreg.h"

namespace programtest {

namespace {

namespace fs = std::filesystem;

std::string MakeTemporaryFolder(const char* pattern)
{
    std::string path = pattern;
    if (mkdtemp(path.data()) == nullptr) {
        ADD_FAILURE() << "no temporary folder " << pattern;
        return {};
    }
    return path;
}

std::string RecentFileKey()
{
    return "Software\\Local AppWizard-Generated Applications\\" + kProgram.name + "\\Recent File List";
}

// The top-level window that the pointer at `screen` is over, the one on top first.
HWND TopWindowAt(POINT screen)
{
    for (HWND t = GetTopWindow(nullptr); t != nullptr; t = GetWindow(t, GW_HWNDNEXT)) {
        RECT r;
        if (IsWindowVisible(t) && GetWindowRect(t, &r) && PtInRect(&r, screen))
            return t;
    }
    CWnd* main = AfxGetMainWnd();
    return main != nullptr ? main->m_hWnd : nullptr;
}

POINT Center(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

}  // namespace

std::ostream& operator<<(std::ostream& out, const MenuItemState& item)
{
    return out << '{' << '"' << item.text << "\", " << item.id << (item.grayed ? ", grayed}" : "}");
}

ProgramTest::ProgramTest()
{
    // Short folders keep the paths the menus show whole.
    m_settings = MakeTemporaryFolder("/tmp/pgsetXXXXXX");
    m_files = MakeTemporaryFolder("/tmp/pgXXXXXX");
    if (const char* home = getenv("XDG_CONFIG_HOME")) {
        m_hadConfigHome = true;
        m_savedConfigHome = home;
    }
    setenv("XDG_CONFIG_HOME", m_settings.c_str(), 1);
    winreg_internal::SetRegistryPath("");
    std::error_code ignored;
    m_savedCwd = fs::current_path(ignored).string();
    fs::current_path(m_files, ignored);
    NewInstance();
}

ProgramTest::~ProgramTest()
{
    m_harness.reset();
    std::error_code ignored;
    fs::current_path(m_savedCwd, ignored);
    if (m_hadConfigHome)
        setenv("XDG_CONFIG_HOME", m_savedConfigHome.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    winreg_internal::SetRegistryPath("");
    // A test may have taken the permissions away from something in its folder.
    fs::remove_all(m_files, ignored);
    fs::remove_all(m_settings, ignored);
}

void ProgramTest::NewInstance()
{
    RenewApplication();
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
    for (char& c : m_arguments[0])
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    m_arguments.insert(m_arguments.end(), args.begin(), args.end());
    m_argv.clear();
    for (std::string& arg : m_arguments)
        m_argv.push_back(arg.data());
    m_argv.push_back(nullptr);
    int status = AfxWinMain(static_cast<int>(m_arguments.size()), m_argv.data());
    EXPECT_FALSE(H().Hung());
    return status;
}

std::string ProgramTest::MakeFile(const std::string& name, const std::string& contents) const
{
    std::string path = Path(name);
    std::ofstream out(path, std::ios::binary);
    out << contents;
    EXPECT_TRUE(out.good()) << path;
    return path;
}

std::string ProgramTest::ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

bool ProgramTest::Exists(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

std::vector<std::string> ProgramTest::StoredRecentFiles() const
{
    std::vector<std::string> paths;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, RecentFileKey().c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return paths;
    for (int n = 1;; ++n) {
        char value[4096] = {};
        DWORD size = sizeof value;
        DWORD type = 0;
        std::string name = "File" + std::to_string(n);
        if (RegQueryValueExA(key, name.c_str(), nullptr, &type, reinterpret_cast<LPBYTE>(value), &size) !=
            ERROR_SUCCESS)
            break;
        paths.emplace_back(value);
    }
    RegCloseKey(key);
    return paths;
}

void ProgramTest::StoreRecentFiles(const std::vector<std::string>& paths) const
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, RecentFileKey().c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        std::string name = "File" + std::to_string(i + 1);
        RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(paths[i].c_str()),
                       static_cast<DWORD>(paths[i].size() + 1));
    }
    RegCloseKey(key);
}

HWND ProgramTest::MainWindow()
{
    CWnd* main = AfxGetMainWnd();
    return main != nullptr ? main->m_hWnd : nullptr;
}

HWND ProgramTest::View() { return GetDlgItem(MainWindow(), AFX_IDW_PANE_FIRST); }

std::string ProgramTest::Text(HWND hwnd)
{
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

void ProgramTest::PushKey(int vk, unsigned mods)
{
    backend::Event e;
    e.virtualKey = vk;
    e.mods = mods;
    H().Backend().SetModifierState(mods);
    e.type = backend::EventType::KeyDown;
    H().Backend().Push(e);
    e.type = backend::EventType::KeyUp;
    H().Backend().Push(e);
}

void ProgramTest::PushText(const std::string& utf8)
{
    backend::Event e;
    e.type = backend::EventType::Text;
    e.text = utf8;
    H().Backend().Push(e);
}

void ProgramTest::PushMouse(backend::EventType type, POINT screen, unsigned mods)
{
    HWND target = TopWindowAt(screen);
    RECT r{};
    GetWindowRect(target, &r);
    backend::Event e;
    e.type = type;
    e.window = H().NativeId(target);
    e.x = screen.x - r.left;
    e.y = screen.y - r.top;
    e.mods = mods;
    e.button = type == backend::EventType::MouseMove ? wintest::MouseButton::None : wintest::MouseButton::Left;
    H().Backend().SetModifierState(mods);
    H().Backend().Push(e);
}

void ProgramTest::PushClick(POINT screen, unsigned mods)
{
    PushMouse(backend::EventType::MouseMove, screen, mods);
    PushMouse(backend::EventType::MouseDown, screen, mods);
    PushMouse(backend::EventType::MouseUp, screen, mods);
}

void ProgramTest::PushClick(HWND hwnd, int x, int y, unsigned mods)
{
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    PushClick(p, mods);
}

void ProgramTest::TypeInto(HWND edit, const std::string& text)
{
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
    POINT inside = Center(view);
    PushMouse(backend::EventType::MouseDown, inside);
    PushMouse(backend::EventType::MouseUp, inside);
}

void ProgramTest::ChooseMenuItem(int bar, int item, std::function<void()> whileOpen)
{
    H().WhenIdle([this, bar] { PushMouse(backend::EventType::MouseDown, BarItem(bar)); });
    H().WhenIdle([this, bar, item, whileOpen] {
        HMENU popup = Popup(bar);
        ASSERT_TRUE(IsOpen(popup)) << "menu " << bar << " did not open";
        if (whileOpen)
            whileOpen();
        if (item == kNoItem)
            return;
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
