// Tavrin and Tavrin2 have no accelerator table: no key combination does anything at the
// frame level.
#include "afxwin.h"
#include "program_fixture.h"

namespace programtest {

namespace {

using ProgramKeys = ProgramTest;

TEST_F(ProgramKeys, NoKeyCombinationDoesAnythingAtTheFrameLevel)
{
    struct Combination {
        int vk;
        unsigned mods;
    };
    const Combination keys[] = {
        {'N', wintest::kModCtrl},      {'O', wintest::kModCtrl},     {'S', wintest::kModCtrl},
        {'Z', wintest::kModCtrl},      {'X', wintest::kModCtrl},     {'C', wintest::kModCtrl},
        {'V', wintest::kModCtrl},      {VK_BACK, wintest::kModAlt},  {VK_DELETE, wintest::kModShift},
        {VK_INSERT, wintest::kModCtrl}, {VK_INSERT, wintest::kModShift}, {VK_F6, 0},
        {VK_F6, wintest::kModShift},
    };
    // Filled by the first step, when the window exists, and captured by reference so that the
    // later steps compare against that value.
    HWND focus = nullptr;
    H().WhenIdle([&] { focus = GetFocus(); });
    for (const Combination& key : keys) {
        // Each key takes two steps: one pushes it, and the next looks once the program has handled
        // it and waits again. Both copy `key`, because they run inside Run, after this loop has
        // ended.
        H().WhenIdle([&, key] { PushKey(key.vk, key.mods); });
        H().WhenIdle([&, key] {
            EXPECT_EQ(VisibleTopWindows(), std::vector<HWND>{MainWindow()}) << "key " << key.vk;
            EXPECT_EQ(Caption(), "Untitled - " + kProgram.name);
            EXPECT_EQ(GetFocus(), focus);
        });
    }
    ExitFromMenu();
    EXPECT_EQ(Run(), 0);
}

}  // namespace

}  // namespace programtest
