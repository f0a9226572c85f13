/*
 * Builds the test program's resources in memory and registers them as its main module, so that the
 * framework finds strings, a dialog and a menu by number with no resource script. The registration
 * is the initializer of a constant, so it has run before a test body asks for a resource. The rest
 * helps the tests with windows: reading a window's text and making a shown top-level window.
 */
#include "afx_test.h"

#include "res/module.h"

namespace afxtest {

namespace {

// The child and visible bits are added here, so callers pass just what sets their control apart.
res::DialogControl Control(const char* className, const char* text, int id, DWORD style, short x, short y, short cx,
                           short cy)
{
    res::DialogControl control;
    control.className = className;
    control.text = res::ResourceId::Name(text);
    control.id = static_cast<DWORD>(id);
    control.style = WS_CHILD | WS_VISIBLE | style;
    control.x = x;
    control.y = y;
    control.cx = cx;
    control.cy = cy;
    return control;
}

res::Module TestModule()
{
    res::Module module;
    module.strings = {{kAppTitle, res::kLanguageEnglishUS, kAppName},
                      {kGreeting, res::kLanguageEnglishUS, "Hello, %1 and %2!"},
                      {kCountFormat, res::kLanguageEnglishUS, "%d items of %s"}};

    res::DialogTemplate name;
    name.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    name.cx = 180;
    name.cy = 60;
    name.caption = "Your Name";
    name.font = res::DialogFont{8, "MS Sans Serif"};
    // The order of the controls is also the Tab order: the field comes first and so gets the focus
    // when the dialog opens.
    name.controls = {Control("Edit", "", kNameEdit, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 7, 7, 120, 14),
                     Control("Button", "OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 130, 7, 43, 14),
                     Control("Button", "Cancel", IDCANCEL, WS_TABSTOP, 130, 25, 43, 14)};
    module.dialogs.push_back({res::ResourceId::Number(kNameDialog), res::kLanguageEnglishUS, name});

    res::MenuItem file{"&File", 0, res::kMenuPopup, {{"&Open", ID_FILE_OPEN, 0, {}}, {"E&xit", ID_APP_EXIT, 0, {}}}};
    module.menus.push_back({res::ResourceId::Number(kMainMenu), res::kLanguageEnglishUS, {{file}}});
    return module;
}

// The test program's own resources, registered as a program's are: while it starts.
const HINSTANCE kInstance = res::RegisterMainModule(TestModule());

}  // namespace

std::string AfxTest::TextOf(HWND hwnd)
{
    // A text longer than 511 characters comes back cut, as the last byte holds the terminating
    // zero.
    char text[512];
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

BOOL TopWindow::CreateTop(int width, int height, LPCSTR title)
{
    // A class brush may be a system colour's index plus one, which keeps index 0 apart from a null
    // brush.
    return CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)), title,
                    WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, width, height, nullptr, nullptr);
}

}  // namespace afxtest
