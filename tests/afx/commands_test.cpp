// Command routing through OnCmdMsg: chained maps, ranges, handlers that pass a command on,
// command-UI updates of menu items, and disabled commands that are not executed.
#include <string>
#include <vector>

#include "afx_test.h"

namespace {

using afxtest::AfxTest;
using afxtest::TopWindow;
using Log = std::vector<std::string>;

// No message map in these tests has an entry for this number.
constexpr UINT kUnhandled = 0x7000;

class CCommandTarget : public CCmdTarget {
public:
    // Handlers write here, so a test can tell which one ran, and in what order, besides whether
    // the command was handled.
    Log m_log;
    BOOL m_openEnabled{TRUE};
    BOOL m_takeMaybe{TRUE};

    afx_msg void OnOpen() { m_log.push_back("open"); }
    // One handler serves the whole range and gets the command's number. Logging the distance from
    // the first makes ID_FILE_MRU_FILE1 + 2 read "recent 2".
    afx_msg void OnRecent(UINT id) { m_log.push_back("recent " + std::to_string(id - ID_FILE_MRU_FILE1)); }
    afx_msg BOOL OnMaybe(UINT id)
    {
        m_log.push_back("maybe " + std::to_string(id));
        // The answer decides the routing: TRUE ends it, FALSE treats the command as not handled
        // here.
        return m_takeMaybe;
    }
    afx_msg void OnUpdateOpen(CCmdUI* ui)
    {
        ui->Enable(m_openEnabled);
        // The check mark is set whatever the enabled state, so a test can see that the two are
        // independent.
        ui->SetCheck(1);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCommandTarget, CCmdTarget)
    ON_COMMAND(ID_FILE_OPEN, OnOpen)
    ON_UPDATE_COMMAND_UI(ID_FILE_OPEN, OnUpdateOpen)
    ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4, OnRecent)
    ON_COMMAND_EX(ID_EDIT_COPY, OnMaybe)
END_MESSAGE_MAP()

class CDerivedTarget : public CCommandTarget {
public:
    afx_msg void OnSave() { m_log.push_back("save"); }
    afx_msg void OnOpenHere() { m_log.push_back("derived open"); }
    DECLARE_MESSAGE_MAP()
};

// Open is not in this map, so a search for it goes on to the base class's map and finds OnOpen
// there.
BEGIN_MESSAGE_MAP(CDerivedTarget, CCommandTarget)
    ON_COMMAND(ID_FILE_SAVE, OnSave)
END_MESSAGE_MAP()

TEST(Commands, RoutedThroughTheMapAndItsBases)
{
    CDerivedTarget target;
    struct Case {
        UINT id;
        BOOL handled;
        Log log;
    };
    // The range covers four numbers, FILE1 to FILE1 + 3. So + 2 lies inside it, while + 4 is the
    // first one past its end and must stay unhandled.
    const Case cases[] = {
        {ID_FILE_SAVE, TRUE, {"save"}},
        {ID_FILE_OPEN, TRUE, {"open"}},
        {ID_FILE_MRU_FILE1 + 2, TRUE, {"recent 2"}},
        {ID_FILE_MRU_FILE1 + 4, FALSE, {}},
        {ID_EDIT_COPY, TRUE, {"maybe " + std::to_string(ID_EDIT_COPY)}},
        {kUnhandled, FALSE, {}},
    };
    for (const Case& c : cases) {
        target.m_log.clear();
        EXPECT_EQ(target.OnCmdMsg(c.id, CN_COMMAND, nullptr, nullptr), c.handled) << c.id;
        EXPECT_EQ(target.m_log, c.log) << c.id;
    }

    // A handler of ON_COMMAND_EX that answers FALSE lets the routing go on.
    target.m_takeMaybe = FALSE;
    // The handler is called once and logs itself, yet the command counts as unhandled, because no
    // further entry takes it.
    target.m_log.clear();
    EXPECT_FALSE(target.OnCmdMsg(ID_EDIT_COPY, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(target.m_log.size(), 1u);

    // Asked only whether there is a handler, the map names it and calls nothing.
    AFX_CMDHANDLERINFO info;
    target.m_log.clear();
    // Passing an info structure turns the call into a question. The update code can thus find out
    // whether a command has a handler without running it.
    EXPECT_TRUE(target.OnCmdMsg(ID_FILE_SAVE, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &target);
    EXPECT_NE(info.pmf, nullptr);
    EXPECT_TRUE(target.m_log.empty());
}

TEST_F(AfxTest, CommandUIUpdatesMenuItems)
{
    CCommandTarget target;
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, ID_FILE_OPEN, "&Open");
    menu.AppendMenu(MF_STRING, ID_FILE_MRU_FILE1, "Recent");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, kUnhandled, "Nobody's");
    // Walks the menu as a frame does before showing it. Position and command number are both set
    // for each item, since the target is found by the number and the item is changed by its
    // position. TRUE asks for items that have no handler to be disabled.
    auto update = [&] {
        CCmdUI ui;
        ui.m_pMenu = &menu;
        ui.m_nIndexMax = menu.GetMenuItemCount();
        for (ui.m_nIndex = 0; ui.m_nIndex < ui.m_nIndexMax; ++ui.m_nIndex) {
            ui.m_nID = menu.GetMenuItemID(static_cast<int>(ui.m_nIndex));
            ui.DoUpdate(&target, TRUE);
        }
    };
    // Keeps the two bits under test, so 0 means enabled and unchecked.
    auto state = [&](UINT id) { return menu.GetMenuState(id, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED); };

    update();
    EXPECT_EQ(state(ID_FILE_OPEN), static_cast<UINT>(MF_CHECKED)) << "the update handler's choice";
    EXPECT_EQ(state(ID_FILE_MRU_FILE1), 0u) << "a handler without an update handler: enabled";
    EXPECT_EQ(state(kUnhandled), static_cast<UINT>(MF_GRAYED)) << "no handler: disabled";

    // The second pass changes an item that was enabled before: the update must grey it and leave
    // its check mark.
    target.m_openEnabled = FALSE;
    update();
    EXPECT_EQ(state(ID_FILE_OPEN), static_cast<UINT>(MF_GRAYED | MF_CHECKED));
}

// A window with a command and an update handler for the same number. Before the window runs a menu
// command it asks the update handler, and a disabled command is dropped.
class CCommandWindow : public TopWindow {
public:
    Log m_log;
    BOOL m_openEnabled{TRUE};

protected:
    afx_msg void OnOpen() { m_log.push_back("open"); }
    afx_msg void OnUpdateOpen(CCmdUI* ui) { ui->Enable(m_openEnabled); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCommandWindow, TopWindow)
    ON_COMMAND(ID_FILE_OPEN, OnOpen)
    ON_UPDATE_COMMAND_UI(ID_FILE_OPEN, OnUpdateOpen)
END_MESSAGE_MAP()

TEST_F(AfxTest, AMenuCommandThatIsDisabledIsNotExecuted)
{
    CCommandWindow wnd;
    ASSERT_TRUE(wnd.CreateTop());
    // A low word with the command's number, a high word of 0 and no control handle make a menu
    // command. The answer 1 means that it was handled.
    EXPECT_EQ(wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_OPEN, 0)), 1);
    EXPECT_EQ(wnd.m_log, Log{"open"});

    wnd.m_openEnabled = FALSE;
    wnd.m_log.clear();
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_OPEN, 1));  // an accelerator
    EXPECT_TRUE(wnd.m_log.empty());

    // A control's notification is no menu command: no update is asked for.
    HWND button = CreateWindowExA(0, "Button", "b", WS_CHILD, 0, 0, 10, 10, wnd.m_hWnd,
                                  reinterpret_cast<HMENU>(ID_FILE_OPEN), nullptr, nullptr);
    // BN_CLICKED is 0, just like a menu command's high word, so the button's handle in the last
    // parameter is what tells the two apart. The command is still disabled at this point, yet the
    // handler runs.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_OPEN, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    EXPECT_EQ(wnd.m_log, Log{"open"});
    EXPECT_EQ(wnd.SendMessage(WM_COMMAND, MAKEWPARAM(kUnhandled, 0)), 0) << "unhandled: the default processing";
}

}  // namespace
