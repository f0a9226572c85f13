// Subclassing through window properties, as the up-down's buddy and the label editor's field
// are subclassed: messages pass through our procedure to the window's own, only the owner
// unhooks, a later subclass stays in place and still reaches the window's own procedure, and
// the window's end takes everything back.
#include <string>
#include <vector>

#include "comctl/prop_subclass.h"
#include "comctl_fixture.h"

using namespace comctltest;

namespace {

constexpr UINT kProbe = WM_APP + 1;  // answered by the window's own procedure with 7

std::vector<std::string> g_path;  // who saw each kProbe, in order
WNDPROC g_own = nullptr;
WNDPROC g_later = nullptr;
// What the window's own procedure found at WM_NCDESTROY: itself in place and no property left.
bool g_ownBackAtEnd = false;
bool g_propsGoneAtEnd = false;

LRESULT CALLBACK OursProc(HWND, UINT, WPARAM, LPARAM);
constexpr comctl::PropSubclass kOurs{"test.owner", "test.proc", OursProc};

LRESULT CALLBACK OursProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == kProbe)
        g_path.push_back(kOurs.Owner(hwnd) != nullptr ? "ours" : "ours unhooked");
    return kOurs.CallOwn(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK OwnProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == kProbe) {
        g_path.push_back("own");
        return 7;
    }
    if (msg == WM_NCDESTROY) {
        g_ownBackAtEnd = GetWindowLongPtrA(hwnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(OwnProc);
        g_propsGoneAtEnd = GetPropA(hwnd, "test.owner") == nullptr && GetPropA(hwnd, "test.proc") == nullptr;
    }
    return CallWindowProcA(g_own, hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK LaterProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == kProbe)
        g_path.push_back("later");
    return CallWindowProcA(g_later, hwnd, msg, wParam, lParam);
}

class PropSubclassTest : public CommonControlTest {
protected:
    PropSubclassTest()
    {
        g_path.clear();
        parent = CreateParent();
        window = CreateWindowExA(0, "Static", nullptr, WS_CHILD, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
        g_own = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OwnProc)));
    }

    std::vector<std::string> Probe()
    {
        g_path.clear();
        EXPECT_EQ(Send(window, kProbe), 7);
        return g_path;
    }
    LONG_PTR ProcNow() const { return GetWindowLongPtrA(window, GWLP_WNDPROC); }

    HWND parent{nullptr};
    HWND window{nullptr};
    int owner{0};
    int stranger{0};
};

using Path = std::vector<std::string>;

TEST_F(PropSubclassTest, MessagesPassThroughOursToTheOwnProcedureUntilTheOwnerUnhooks)
{
    kOurs.Hook(window, &owner);
    EXPECT_EQ(Probe(), (Path{"ours", "own"}));
    kOurs.Unhook(window, &stranger);  // not the owner: nothing changes
    EXPECT_EQ(Probe(), (Path{"ours", "own"}));
    kOurs.Unhook(window, &owner);
    EXPECT_EQ(Probe(), (Path{"own"}));
    EXPECT_EQ(ProcNow(), reinterpret_cast<LONG_PTR>(OwnProc));
    EXPECT_EQ(kOurs.Owner(window), nullptr);
    EXPECT_EQ(GetPropA(window, "test.proc"), nullptr);
}

TEST_F(PropSubclassTest, ALaterSubclassStaysInPlaceAndStillReachesTheOwnProcedure)
{
    kOurs.Hook(window, &owner);
    g_later = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LaterProc)));
    kOurs.Unhook(window, &owner);
    EXPECT_EQ(ProcNow(), reinterpret_cast<LONG_PTR>(LaterProc));
    EXPECT_EQ(Probe(), (Path{"later", "ours unhooked", "own"}));
}

TEST_F(PropSubclassTest, TheWindowsEndGivesItsProcedureBackAndTakesTheProperties)
{
    g_ownBackAtEnd = g_propsGoneAtEnd = false;
    kOurs.Hook(window, &owner);
    DestroyWindow(window);
    EXPECT_TRUE(g_ownBackAtEnd);
    EXPECT_TRUE(g_propsGoneAtEnd);
}

}  // namespace
