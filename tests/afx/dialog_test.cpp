// CDialog on a template of the application's resources, answered from inside its modal loop:
// Enter ends it with IDOK, Escape and the close box with IDCANCEL; data exchange fills and
// reads its controls and refuses a bad value.
#include <string>

#include "afx_test.h"

namespace {

using afxtest::AfxTest;

// Fills the template's field from a string. It also notes whether the object was already bound to
// its window when initialization began.
class CNameDialog : public CDialog {
public:
    CNameDialog() : CDialog(afxtest::kNameDialog) {}

    CString m_name{"Ann"};
    int m_inits{0};
    bool m_boundAtInit{false};

protected:
    BOOL OnInitDialog() override
    {
        ++m_inits;
        // Checked before the base class runs, because its data exchange needs the object bound to
        // the window.
        m_boundAtInit = CWnd::FromHandlePermanent(m_hWnd) == this;
        return CDialog::OnInitDialog();
    }
    // One function serves both directions: the exchange object decides whether the field is filled
    // from the member or read into it.
    void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, afxtest::kNameEdit, m_name); }
};

// Uses the same template with a number in the field, so text that is no number fails the exchange.
class CAgeDialog : public CDialog {
public:
    CAgeDialog() : CDialog(afxtest::kNameDialog) {}
    int m_age{30};

protected:
    void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, afxtest::kNameEdit, m_age); }
};

class Dialogs : public AfxTest {
protected:
    // The dialog or box being answered.
    static HWND Active() { return GetActiveWindow(); }
    // Works on whatever window is active, so it reads a dialog's field or a message box's text
    // alike.
    static std::string ItemText(int id) { return TextOf(GetDlgItem(Active(), id)); }
};

TEST_F(Dialogs, EnterEndsWithOkAndTakesTheValuesBack)
{
    CNameDialog dialog;
    std::string shown;
    // Queued before DoModal, which blocks until the dialog ends. Enter presses the default button,
    // OK, and that reads the field into the member.
    h.WhenIdle([&] {
        EXPECT_EQ(TextOf(Active()), "Your Name");
        EXPECT_EQ(Active(), dialog.m_hWnd);
        shown = ItemText(afxtest::kNameEdit);
        PushText("Bob");  // the field starts selected, so this replaces it
        PushKey(VK_RETURN);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown, "Ann") << "UpdateData(FALSE) filled the field";
    EXPECT_EQ(dialog.m_inits, 1);
    EXPECT_TRUE(dialog.m_boundAtInit);
    EXPECT_EQ(dialog.m_name, "Bob");
    EXPECT_EQ(dialog.m_hWnd, nullptr) << "unbound when its window went";
    EXPECT_FALSE(h.Hung());
}

TEST_F(Dialogs, EscapeAndTheCloseBoxEndWithCancelAndKeepTheValues)
{
    // Both ways out run on a dialog of their own, so the first round's typing cannot affect the
    // second. "Carl" reaches the field, but cancelling does not read it back.
    for (bool closeBox : {false, true}) {
        CNameDialog dialog;
        h.WhenIdle([&] {
            PushText("Carl");
            if (closeBox)
                h.RequestClose(Active());
            else
                PushKey(VK_ESCAPE);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << (closeBox ? "close box" : "Escape");
        EXPECT_EQ(dialog.m_name, "Ann");
    }
    EXPECT_FALSE(h.Hung());
}

TEST_F(Dialogs, ABadNumberIsRefusedInABoxAndTheDialogStays)
{
    // The error box takes its caption from the application. This one is given no name, so string
    // 57344 supplies it.
    CWinApp app;
    char program[] = "afx_tests";
    char* argv[] = {program, nullptr};
    app.SetCurrentHandles(AfxGetInstanceHandle(), 1, argv);
    CAgeDialog dialog;
    std::string boxCaption;
    std::string boxText;
    // The three idle steps run in the order they were queued, across two nested loops: the first
    // in the dialog's, the second in that of the box it caused, the third in the dialog's again.
    h.WhenIdle([&] {
        EXPECT_EQ(ItemText(afxtest::kNameEdit), "30");
        PushText("thirty");
        PushKey(VK_RETURN);
    });
    h.WhenIdle([&] {
        boxCaption = TextOf(Active());
        boxText = ItemText(0xFFFF);
        EXPECT_EQ(GetWindow(Active(), GW_OWNER), dialog.m_hWnd) << "the box is over the dialog";
        PushKey(VK_RETURN);
    });
    h.WhenIdle([&] {
        EXPECT_EQ(Active(), dialog.m_hWnd) << "the dialog is still there";
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog.m_hWnd, afxtest::kNameEdit)) << "back on the bad value";
        // The refused text is selected again, so typing replaces "thirty" instead of adding to it.
        PushText("41");
        PushKey(VK_RETURN);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(boxCaption, afxtest::kAppName);
    EXPECT_EQ(boxText, "Please enter an integer.");
    EXPECT_EQ(dialog.m_age, 41);
    EXPECT_FALSE(h.Hung());
}

TEST_F(Dialogs, AMissingTemplateAnswersMinusOne)
{
    // The module's one dialog has number 100, so no template is found for 4242. DoModal comes back
    // at once with -1, which differs from both IDOK and IDCANCEL.
    CDialog dialog(4242u);
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

}  // namespace
