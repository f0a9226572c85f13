// What each control says of itself when the bridge asks (WM_GETOBJECT), what the windows that do
// not answer are taken for, and the names labels give.
#include <gtest/gtest.h>

#include <string>

#include "access/describe.h"
#include "commctrl.h"
#include "testing/harness.h"

using a11y::Describe;
using user::AccessibleRole;

namespace {

// Each test gets a fresh harness, a titled top-level frame and an untitled view filling most of
// it. Controls are made as children of the view, so they are siblings of one another, which is
// what the naming by labels works on.
class Describing : public ::testing::Test {
protected:
    Describing()
    {
        InitCommonControls();
        // Frame and view share this class, whose procedure is DefWindowProcA alone. Neither adds
        // an answer of its own, so what Describe says of them can differ only through their
        // styles, title and place.
        WNDCLASSEXA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "AccessView";
        RegisterClassExA(&wc);
        frame = CreateWindowExA(0, "AccessView", "Untitled - Tavrin", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400,
                                nullptr, nullptr, nullptr, nullptr);
        view = CreateWindowExA(0, "AccessView", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 580, 360, frame, nullptr,
                               nullptr, nullptr);
        h.Pump();
    }

    // Makes a visible control in the view. The rectangle holds edges in the view's client
    // coordinates, while CreateWindowExA wants a size: the default {20, 20, 180, 40} becomes 160
    // wide and 20 high.
    HWND Child(const char* className, const char* text, DWORD style, RECT r = {20, 20, 180, 40})
    {
        return CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                               r.bottom - r.top, view, nullptr, nullptr, nullptr);
    }

    // A member, so the window system is up before the constructor's body registers the class and
    // makes windows.
    wintest::Harness h;
    HWND frame = nullptr;
    HWND view = nullptr;
};

TEST_F(Describing, EachControlSaysWhatItIs)
{
    struct Case {
        const char* className;
        const char* text;
        DWORD style;
        AccessibleRole role;
        const char* name;
        unsigned states;  // those that must be among the control's
    };
    // The names show how a caption is read: "&Open" loses its prefix mark, "&&" stands for one
    // "&", SS_NOPREFIX keeps "50%&" as written, and trailing blanks go. An edit field's text is
    // its content, so "7" there gives no name. Styles decide within one class: a list view is a
    // List with LVS_ICON and a Table with LVS_REPORT.
    const Case cases[] = {
        {"Button", "&Open", BS_PUSHBUTTON, AccessibleRole::PushButton, "Open", user::kAccFocusable},
        {"Button", "OK", BS_DEFPUSHBUTTON, AccessibleRole::PushButton, "OK", user::kAccDefault},
        {"Button", "Wrap", BS_AUTOCHECKBOX, AccessibleRole::CheckBox, "Wrap", user::kAccCheckable},
        {"Button", "Large", BS_AUTORADIOBUTTON, AccessibleRole::RadioButton, "Large", user::kAccCheckable},
        {"Button", "Settings", BS_GROUPBOX, AccessibleRole::Panel, "Settings", 0},
        {"Static", "Fish && chips", SS_LEFT, AccessibleRole::Label, "Fish & chips", 0},
        {"Static", "50%&", SS_LEFT | SS_NOPREFIX, AccessibleRole::Label, "50%&", 0},
        {"Static", "7   ", SS_LEFT, AccessibleRole::Label, "7", 0},
        {"Edit", "7", ES_LEFT, AccessibleRole::Entry, "", user::kAccEditable | user::kAccSingleLine},
        {"Edit", "", ES_MULTILINE | ES_READONLY, AccessibleRole::Entry, "", user::kAccReadOnly | user::kAccMultiLine},
        {TRACKBAR_CLASSA, nullptr, TBS_VERT, AccessibleRole::Slider, "", user::kAccVertical | user::kAccFocusable},
        {PROGRESS_CLASSA, nullptr, 0, AccessibleRole::ProgressBar, "", user::kAccHorizontal},
        {UPDOWN_CLASSA, nullptr, 0, AccessibleRole::SpinButton, "", user::kAccVertical},
        {WC_LISTVIEWA, nullptr, LVS_ICON, AccessibleRole::List, "", user::kAccMultiSelectable},
        {WC_LISTVIEWA, nullptr, LVS_REPORT | LVS_SINGLESEL, AccessibleRole::Table, "", user::kAccFocusable},
        {WC_TREEVIEWA, nullptr, 0, AccessibleRole::Tree, "", user::kAccFocusable},
        {WC_HEADERA, nullptr, 0, AccessibleRole::Header, "", 0},
        {"ListBox", nullptr, LBS_EXTENDEDSEL, AccessibleRole::List, "", user::kAccMultiSelectable},
        {"ComboBox", nullptr, CBS_DROPDOWNLIST, AccessibleRole::ComboBox, "", user::kAccFocusable},
        {"ScrollBar", nullptr, SBS_HORZ, AccessibleRole::ScrollBar, "", user::kAccHorizontal},
    };
    for (const Case& c : cases) {
        HWND hwnd = Child(c.className, c.text, c.style);
        ASSERT_NE(hwnd, nullptr) << c.className;
        a11y::Described d = Describe(hwnd);
        EXPECT_EQ(d.role, c.role) << c.className << " " << c.style;
        EXPECT_EQ(d.name, c.name) << c.className << " " << c.style;
        // Only the bits the row asks for are compared. Further states do not fail a row, and a row
        // with 0 checks no state at all.
        EXPECT_EQ(d.states & c.states, c.states) << c.className << " " << c.style;
        // The view is empty again for the next row. A static control left standing would be an
        // earlier sibling, and so a candidate label for the later rows that expect an empty name.
        DestroyWindow(hwnd);
    }
}

TEST_F(Describing, ACheckedButtonSaysSo)
{
    HWND radio = Child("Button", "Report View", BS_AUTORADIOBUTTON);
    EXPECT_EQ(Describe(radio).states & user::kAccChecked, 0u);
    SendMessageA(radio, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_NE(Describe(radio).states & user::kAccChecked, 0u);
    // Only the three-state button styles have an indeterminate state, so this part needs a button
    // of another style than the radio button.
    HWND box = Child("Button", "Wrap", BS_AUTO3STATE);
    SendMessageA(box, BM_SETCHECK, BST_INDETERMINATE, 0);
    EXPECT_NE(Describe(box).states & user::kAccIndeterminate, 0u);
}

TEST_F(Describing, ButtonsAreClickedAndGroupBoxesAreNot)
{
    // The styles that do not toggle by themselves (BS_3STATE, BS_RADIOBUTTON) are in the list on
    // purpose: the user clicks them too, and the program sets their state.
    for (DWORD style : {BS_PUSHBUTTON, BS_DEFPUSHBUTTON, BS_AUTOCHECKBOX, BS_3STATE, BS_RADIOBUTTON})
        EXPECT_EQ(Describe(Child("Button", "Go", style)).action, user::AccessibleAction::Click) << style;
    // A group box is also of class Button, so the class alone must not decide that a window can be
    // clicked.
    EXPECT_EQ(Describe(Child("Button", "Settings", BS_GROUPBOX)).action, user::AccessibleAction::None);
    EXPECT_EQ(Describe(Child("Static", "Go", SS_LEFT)).action, user::AccessibleAction::None);
}

TEST_F(Describing, AnEditFieldSaysItsTextAsItShowsIt)
{
    HWND edit = Child("Edit", "fish", ES_LEFT);
    // The selection covers "is", characters 1 and 2. The anchor is its start, 1, and the caret its
    // end, 3, one past the last selected character.
    SendMessageA(edit, EM_SETSEL, 1, 3);
    std::optional<user::AccessibleText> text = Describe(edit).text;
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->shown, "fish");
    EXPECT_EQ(text->anchor, 1u);
    EXPECT_EQ(text->caret, 3u);
    // A password field says its mask, never the password.
    HWND password = Child("Edit", "secret", ES_PASSWORD);
    EXPECT_EQ(Describe(password).text->shown, "******");
    // A label's text is already its name, so it has no text of the kind an edit field has.
    EXPECT_FALSE(Describe(Child("Static", "fish", SS_LEFT)).text.has_value());
}

TEST_F(Describing, ControlsWithoutACaptionAreNamedByTheirLabels)
{
    // The labels are made first because only a label created before a control can name it. The
    // first ends at y = 40, exactly where the bar begins.
    Child("Static", "PROGRESS BAR", SS_LEFT, {20, 20, 180, 40});
    Child("Static", "SPINNER", SS_LEFT, {20, 180, 180, 200});
    HWND bar = Child(PROGRESS_CLASSA, nullptr, 0, {20, 40, 360, 80});
    // Both labels stand above this field. "SPINNER" ends at 200, where the field begins, while
    // "PROGRESS BAR" ends at 40, 160 pixels higher, so the nearer one wins.
    HWND edit = Child("Edit", "1", ES_LEFT, {20, 200, 120, 240});
    HWND button = Child("Button", "Go", BS_PUSHBUTTON, {20, 250, 120, 280});
    EXPECT_EQ(Describe(bar).name, "PROGRESS BAR");
    EXPECT_EQ(Describe(edit).name, "SPINNER");
    EXPECT_NE(Describe(edit).labelledBy, nullptr);
    // A caption of its own is the name, whatever stands above it.
    EXPECT_EQ(Describe(button).name, "Go");
    EXPECT_EQ(Describe(button).labelledBy, nullptr);
}

TEST_F(Describing, WindowsThatDoNotAnswerAreTakenFromTheirStyles)
{
    a11y::Described top = Describe(frame);
    EXPECT_EQ(top.role, AccessibleRole::Frame);
    EXPECT_EQ(top.name, "Untitled - Tavrin");
    EXPECT_EQ(Describe(view).role, AccessibleRole::Panel);
    // A popup has neither the overlapped frame's caption nor the child style, so it is taken for
    // neither a frame nor a panel. The window given as parent is its owner.
    HWND popup = CreateWindowExA(0, "AccessView", "tip", WS_POPUP, 0, 0, 10, 10, frame, nullptr, nullptr, nullptr);
    EXPECT_EQ(Describe(popup).role, AccessibleRole::Window);
}

TEST_F(Describing, ADialogIsADialogAndAMessageBoxAnAlert)
{
    a11y::Described box;
    // MessageBoxA returns only when the box is closed, so the box has to be described from inside
    // its own loop. The callback is set beforehand, reads the active window, which is the box, and
    // then ends it with Enter.
    h.WhenIdle([&] {
        box = Describe(GetActiveWindow());
        h.PushKey(VK_RETURN);
    });
    MessageBoxA(frame, "The disk is full.", "Saving", MB_OK);
    EXPECT_EQ(box.role, AccessibleRole::Alert);
    EXPECT_EQ(box.name, "Saving");

    // "#32770" is the system's class name for dialogs. Made directly, without MessageBoxA, such a
    // window is a plain Dialog and not an Alert.
    HWND dialog = CreateWindowExA(0, "#32770", "Find", WS_POPUP | WS_CAPTION, 0, 0, 200, 100, frame, nullptr, nullptr,
                                  nullptr);
    EXPECT_EQ(Describe(dialog).role, AccessibleRole::Dialog);
    EXPECT_EQ(Describe(dialog).name, "Find");
}

}  // namespace
