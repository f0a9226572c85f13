// Input storms over the whole program: random but valid mouse and keyboard input on its main
// window, its menus, the boxes and dialogs it opens and its in-place edit fields, with no crash,
// no loop that hangs and no state that breaks. Each run has a seed; a failure names it, and
// STORM_SEED=<seed> gives the same input again. STORM_EVENTS sets how many events a run has.
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string_view>

#include "commctrl.h"
#include "commdlg.h"
#include "program_fixture.h"
#include "registry/format.h"
#include "registry/store.h"
#include "testing/census.h"
#include "testing/input_storm.h"

namespace programtest {

namespace {

constexpr std::uint64_t kDefaultEvents = 100000;
constexpr std::uint32_t kDefaultSeed = 14;
// The program's state is checked after this many actions, and once the storm is over.
constexpr int kCheckEvery = 64;
// How many times the storm's end may ask the program to close before it counts as stuck.
constexpr int kClosingAttempts = 400;

std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback)
{
    const char* value = getenv(name);
    if (value == nullptr || *value == '\0')
        return fallback;
    char* end = nullptr;
    unsigned long long parsed = std::strtoull(value, &end, 10);
    return *end == '\0' ? parsed : fallback;
}

class Storm : public ProgramTest {
protected:
    Storm()
    {
        // The program's home is the test's own folder too, so nothing it does reaches the user's.
        if (const char* home = getenv("HOME")) {
            m_hadHome = true;
            m_savedHome = home;
        }
        setenv("HOME", Path("").c_str(), 1);
    }
    ~Storm() override
    {
        if (m_hadHome)
            setenv("HOME", m_savedHome.c_str(), 1);
        else
            unsetenv("HOME");
    }

    void Check()
    {
        for (const std::string& fault : wintest::TableFaults())
            ADD_FAILURE() << fault;
        if (kProgram.viewFaults != nullptr && MainWindow() != nullptr)
            for (const std::string& fault : kProgram.viewFaults())
                ADD_FAILURE() << fault;
    }

    // A file dialog that has gone up out of the test's folder is cancelled before it can write
    // there.
    void KeepFileDialogsAtHome()
    {
        std::string home = Path("");
        for (HWND t : VisibleTopWindows()) {
            if (GetDlgItem(t, FILEDLG_LOOKIN) == nullptr)
                continue;
            char shown[4096] = {};
            SendMessageA(t, CDM_GETFOLDERPATH, sizeof shown, reinterpret_cast<LPARAM>(shown));
            if (!(std::string(shown) + "/").starts_with(home)) {
                SendMessageA(t, WM_COMMAND, IDCANCEL, 0);
                ++m_reach.turnedBack;
            }
        }
    }

    // How often the storm found each kind of window waiting for it.
    struct Reach {
        int boxes = 0;    // a message box or a dialog active
        int menus = 0;    // a pop-up menu open
        int editing = 0;  // an in-place edit field of a list or a tree with the focus
        int fileDialogs = 0;
        int turnedBack = 0;  // file dialogs cancelled as they left the test's folder
    };

    void NoteReach()
    {
        HWND active = Active();
        if (active != nullptr && active != MainWindow())
            ++m_reach.boxes;
        if (GetDlgItem(active, FILEDLG_NAME) != nullptr)
            ++m_reach.fileDialogs;
        for (HWND t : VisibleTopWindows()) {
            char name[32] = {};
            GetClassNameA(t, name, sizeof name);
            if (std::string_view(name) == "#32768") {
                ++m_reach.menus;
                break;
            }
        }
        char focus[32] = {};
        char parent[32] = {};
        GetClassNameA(GetFocus(), focus, sizeof focus);
        GetClassNameA(GetParent(GetFocus()), parent, sizeof parent);
        if (std::string_view(focus) == "Edit" &&
            (std::string_view(parent) == WC_LISTVIEWA || std::string_view(parent) == WC_TREEVIEWA))
            ++m_reach.editing;
    }

    // The storm's steps: each pushes one action, and every so often checks the program.
    void StormStep(wintest::InputStorm& storm, std::uint64_t events, int actions = 0)
    {
        H().WhenIdle([this, &storm, events, actions] {
            NoteReach();
            if (actions % kCheckEvery == 0)
                Check();
            if (storm.Events() >= events || HasFailure()) {
                Check();
                CloseStep(0);
                return;
            }
            KeepFileDialogsAtHome();
            storm.PushAction(H());
            StormStep(storm, events, actions + 1);
        });
    }

    // Closes whatever is open, declining to save, until the program has ended.
    void CloseStep(int attempt)
    {
        H().WhenIdle([this, attempt] {
            if (attempt >= kClosingAttempts) {
                ADD_FAILURE() << "the program would not close";
                return;
            }
            HWND active = Active();
            HWND no = active != nullptr ? GetDlgItem(active, IDNO) : nullptr;
            if (no != nullptr) {
                PushClick(no, 2, 2);
            } else if (active != MainWindow() || GetCapture() != nullptr || attempt % 2 == 1) {
                PushKey(VK_ESCAPE);
            } else {
                PushCloseBox(MainWindow());
            }
            CloseStep(attempt + 1);
        });
    }

    // The program has ended: nothing of its windows or timers is left, and its settings parse.
    void CheckEnded()
    {
        wintest::Census left = wintest::TakeCensus();
        EXPECT_EQ(left.windows, 0u) << left;
        EXPECT_EQ(left.timers, 0u) << left;
        for (const std::string& fault : wintest::TableFaults())
            ADD_FAILURE() << fault;
        std::ifstream in(winreg_internal::RegistryPath(), std::ios::binary);
        if (!in)
            return;
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        registry::Tree tree;
        if (std::optional<registry::ParseError> error = registry::ParseExport(text, tree))
            ADD_FAILURE() << "the settings file, line " << error->line << ": " << error->reason;
    }

    // The storm goes on over a new start of the program each time the input has ended it, as
    // a user starts it again, until all its events are given.
    void RunStorm()
    {
        const std::uint64_t events = FromEnvironment("STORM_EVENTS", kDefaultEvents);
        const auto seed = static_cast<std::uint32_t>(FromEnvironment("STORM_SEED", kDefaultSeed));
        SCOPED_TRACE("storm seed " + std::to_string(seed) + " (STORM_SEED=" + std::to_string(seed) + ")");
        wintest::InputStorm storm(seed);
        int starts = 0;
        auto began = std::chrono::steady_clock::now();
        while (storm.Events() < events && !HasFailure()) {
            if (starts++ > 0)
                NewInstance();
            std::uint64_t before = storm.Events();
            StormStep(storm, events);
            Run();
            CheckEnded();
            ASSERT_GT(storm.Events(), before) << "the program ended before any input";
        }
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        std::cout << kProgram.name << " storm: seed " << seed << ", " << storm.Events() << " events, " << starts
                  << " starts, " << seconds << " s; actions with a box or dialog up " << m_reach.boxes
                  << ", with a menu open " << m_reach.menus << ", in an in-place edit " << m_reach.editing << ", in a file dialog " << m_reach.fileDialogs
                  << " (" << m_reach.turnedBack << " turned back at the folder's edge)\n";
        EXPECT_GT(m_reach.boxes, 0) << "no box or dialog was reached";
        EXPECT_GT(m_reach.menus, 0) << "no menu was reached";
    }

private:
    Reach m_reach;
    bool m_hadHome = false;
    std::string m_savedHome;
};

TEST_F(Storm, RandomInputEverywhereLeavesTheProgramSound) { RunStorm(); }

}  // namespace

}  // namespace programtest
