// Accelerator tables: building, copying and loading them, and turning keys into commands
// in a program's message loop, subject to the state of the command in the window's menu.
#include "res/model.h"
#include "res/module.h"
#include "test_windows.h"

using namespace wintest;

namespace {

// Press and Type push backend events and run the program's loop over them, and Commands reads back
// the WM_COMMAND messages that came of it. The log is shared by the whole test, so a step that
// counts messages starts with ClearLog.
class Accelerators : public WindowTest {
protected:
    // A program's message loop: a key that matches the table becomes a command and goes no further.
    void PumpWith(HWND hwnd, HACCEL accel)
    {
        MSG msg;
        // PeekMessageA returns at once when the queue is empty, so the loop ends after the pushed
        // input is used up; GetMessageA would wait for more.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // A match has already sent its WM_COMMAND when this returns. Going on to
            // TranslateMessage would also turn the key into a character and hand it to the window.
            if (TranslateAcceleratorA(hwnd, accel, &msg))
                continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    void Press(HWND hwnd, HACCEL accel, int vk, unsigned mods)
    {
        // Each event is pumped before the next is pushed, so the key-down is matched on its own
        // and the release follows as a separate message. The release must not produce a second
        // command.
        for (auto type : {backend::EventType::KeyDown, backend::EventType::KeyUp}) {
            backend::Event e;
            e.type = type;
            e.virtualKey = vk;
            e.mods = mods;
            // The modifiers are set before the event is pushed, so they are in place when the loop
            // translates it. Press does not set them back afterwards.
            h.Backend().SetModifierState(mods);
            h.Backend().Push(e);
            PumpWith(hwnd, accel);
        }
    }
    // Sends text without a virtual key, which is the way to reach table entries that lack
    // FVIRTKEY. The modifiers stay as the last Press left them.
    void Type(HWND hwnd, HACCEL accel, const char* text)
    {
        backend::Event e;
        e.type = backend::EventType::Text;
        e.text = text;
        h.Backend().Push(e);
        PumpWith(hwnd, accel);
    }
    std::vector<WPARAM> Commands() const
    {
        // Keeps the whole wParam, in order of arrival: the command is in the low word and the high
        // word is 1 when it came from an accelerator.
        std::vector<WPARAM> out;
        for (const Received& r : Log(WM_COMMAND))
            out.push_back(r.wParam);
        return out;
    }
};

TEST_F(Accelerators, TablesAreCopiedLoadedAndDestroyed)
{
    ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'S', 10}, {FVIRTKEY, VK_F1, 11}, {0, '?', 12}};
    HACCEL table = CreateAcceleratorTableA(entries, 3);
    ASSERT_NE(table, nullptr);
    // With no buffer the call only reports the number of entries, which is how a caller learns
    // what size to allocate.
    EXPECT_EQ(CopyAcceleratorTableA(table, nullptr, 0), 3);
    ACCEL copy[2];
    // A buffer of two takes the first two of the three entries, and the result is the number
    // copied, not the table's size.
    EXPECT_EQ(CopyAcceleratorTableA(table, copy, 2), 2);
    EXPECT_EQ(copy[1].key, VK_F1);
    EXPECT_EQ(copy[1].cmd, 11);
    EXPECT_TRUE(DestroyAcceleratorTable(table));
    // The first call ended the handle, so a second destroy fails and a copy below reports 0
    // entries.
    EXPECT_FALSE(DestroyAcceleratorTable(table));
    EXPECT_EQ(CopyAcceleratorTableA(table, nullptr, 0), 0);
    EXPECT_EQ(CreateAcceleratorTableA(entries, 0), nullptr);

    res::Module module;
    res::AcceleratorTable resource;
    resource.entries = {{res::kAccelVirtKey | res::kAccelControl, 'O', 20},
                        {res::kAccelVirtKey | res::kAccelLastEntry, VK_F5, 21}};
    module.accelerators.push_back(
        res::Resource<res::AcceleratorTable>{res::ResourceId(3), res::kLanguageEnglishUS, resource});
    HINSTANCE instance = res::RegisterModule(std::move(module));
    HACCEL loaded = LoadAcceleratorsA(instance, MAKEINTRESOURCE(3));
    ASSERT_NE(loaded, nullptr);
    ACCEL two[2];
    // Asserted rather than expected, since the array is uninitialised and the next checks read its
    // second element.
    ASSERT_EQ(CopyAcceleratorTableA(loaded, two, 2), 2);
    EXPECT_EQ(two[1].fVirt, FVIRTKEY);  // the resource's end mark is not part of the entry
    EXPECT_EQ(two[1].cmd, 21);
    EXPECT_EQ(LoadAcceleratorsA(instance, MAKEINTRESOURCE(4)), nullptr);
}

TEST_F(Accelerators, EachModifierMustBeExactlyAsTheEntrySays)
{
    HWND top = CreateTop();
    // F6 is listed twice, told apart by Shift alone: with it the command is 2, without it 3.
    ACCEL entries[] = {
        {FVIRTKEY | FCONTROL, 'O', 1}, {FVIRTKEY | FSHIFT, VK_F6, 2}, {FVIRTKEY, VK_F6, 3},
        {FVIRTKEY | FALT, 'X', 4},     {FVIRTKEY, VK_DELETE, 5},      {0, '?', 6},
    };
    HACCEL accel = CreateAcceleratorTableA(entries, static_cast<int>(std::size(entries)));
    struct Case {
        int vk;
        unsigned mods;
        WORD command;  // 0: no command, the key goes on to the window
    };
    // An extra modifier spoils a match just as a lacking one does: Ctrl+O gives 1, but O alone and
    // Ctrl+Shift+O give nothing, as the entry names Control and no Shift.
    const Case cases[] = {
        {'O', kModCtrl, 1},       {'O', 0, 0},        {'O', kModCtrl | kModShift, 0}, {VK_F6, kModShift, 2},
        {VK_F6, 0, 3},            {VK_F6, kModCtrl, 0}, {'X', kModAlt, 4},            {'X', kModAlt | kModCtrl, 0},
        {VK_DELETE, 0, 5},        {VK_DELETE, kModShift, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.vk << " mods " << c.mods);
        ClearLog();
        Press(top, accel, c.vk, c.mods);
        std::vector<WPARAM> commands = Commands();
        if (c.command == 0) {
            EXPECT_TRUE(commands.empty());
            // Press sends one key-down, so a key without a command must reach the window exactly
            // once.
            EXPECT_EQ(TimesDown(c.vk), 1u);
        } else {
            EXPECT_EQ(commands, std::vector<WPARAM>{MAKEWPARAM(c.command, 1)});
            EXPECT_EQ(TimesDown(c.vk), 0u);  // the key was eaten
        }
    }
    ClearLog();
    // The last case above was Shift+Delete, and a character entry still matches, because it is
    // compared by character and not by modifiers.
    Type(top, accel, "?");
    EXPECT_EQ(Commands(), std::vector<WPARAM>{MAKEWPARAM(6, 1)});
    EXPECT_TRUE(Log(WM_CHAR).empty());
}

TEST_F(Accelerators, AGrayedMenuCommandIsEatenAfterTheMenuIsAsked)
{
    HWND top = CreateTop();
    HMENU file = CreatePopupMenu();
    AppendMenuA(file, MF_STRING, 30, "&New");
    // The text after the tab is only a label. Ctrl+S works because of the accelerator table, and
    // the two are tied together by the command 31.
    AppendMenuA(file, MF_STRING | MF_GRAYED, 31, "&Save\tCtrl+S");
    HMENU bar = CreateMenu();
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    SetMenu(top, bar);
    h.Pump();
    ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'S', 31}, {FVIRTKEY | FCONTROL, 'N', 30}, {FVIRTKEY, VK_F2, 99}};
    HACCEL accel = CreateAcceleratorTableA(entries, 3);

    ClearLog();
    Press(top, accel, 'S', kModCtrl);
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(TimesDown('S'), 0u);  // eaten all the same
    // The menu bar is announced first as a whole, then the popup that holds the command, each
    // once.
    auto inits = Log(WM_INITMENU);
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(reinterpret_cast<HMENU>(inits[0].wParam), bar);
    auto popups = Log(WM_INITMENUPOPUP);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(reinterpret_cast<HMENU>(popups[0].wParam), file);
    // The low word is the popup's position in the bar, 0 for File, and FALSE says it is not the
    // window menu.
    EXPECT_EQ(popups[0].lParam, MAKELPARAM(0, FALSE));

    // An owner that enables its items when the menu is about to show has its say first.
    On(top, WM_INITMENUPOPUP, [](HWND, UINT, WPARAM wParam, LPARAM, LRESULT&) {
        // The popup's handle arrives in wParam. Item 31 is enabled before its state is looked at,
        // so the same Ctrl+S that was swallowed above now sends its command.
        EnableMenuItem(reinterpret_cast<HMENU>(wParam), 31, MF_BYCOMMAND | MF_ENABLED);
        return true;
    });
    ClearLog();
    Press(top, accel, 'S', kModCtrl);
    EXPECT_EQ(Commands(), std::vector<WPARAM>{MAKEWPARAM(31, 1)});

    // A command the menu does not have goes through without asking it.
    ClearLog();
    Press(top, accel, VK_F2, 0);
    EXPECT_EQ(Commands(), std::vector<WPARAM>{MAKEWPARAM(99, 1)});
    EXPECT_TRUE(Log(WM_INITMENU).empty());
}

}  // namespace
