// Message maps: window messages dispatched through chained maps, a framework window bound from
// its first message, subclassed controls whose wrappers see their messages first, and Default.
#include <string>
#include <vector>

#include "afx_test.h"

namespace {

using afxtest::AfxTest;
using afxtest::TopWindow;
using Log = std::vector<std::string>;

std::string At(CPoint p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

class CBaseWindow : public TopWindow {
public:
    Log m_log;

protected:
    // Does not pass the press on, so the handling ends here.
    afx_msg void OnLButtonDown(UINT, CPoint point) { m_log.push_back("base down " + At(point)); }
    afx_msg void OnSize(UINT type, int cx, int cy)
    {
        m_log.push_back("base size " + std::to_string(cx) + "x" + std::to_string(cy));
        CWnd::OnSize(type, cx, cy);
    }
    // Gives back the sum, so that the test can see both parameters and the result pass through the
    // map: 2 and 40 give 42.
    afx_msg LRESULT OnAdd(WPARAM a, LPARAM b) { return static_cast<LRESULT>(a) + b; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseWindow, TopWindow)
    ON_WM_LBUTTONDOWN()
    ON_WM_SIZE()
    ON_MESSAGE(WM_USER + 1, OnAdd)
END_MESSAGE_MAP()

class CDerivedWindow : public CBaseWindow {
public:
    // The handle the object held when WM_NCCREATE arrived. It would still be null if binding took
    // place only after creation returned.
    HWND m_boundAtNcCreate{nullptr};
    std::string m_createdAs;
    // What OnCreate answers: 0 lets the creation go on, -1 makes it fail.
    int m_createAnswer{0};
    bool m_destroyedObject{false};

protected:
    afx_msg BOOL OnNcCreate(LPCREATESTRUCT cs)
    {
        m_boundAtNcCreate = m_hWnd;
        return CWnd::OnNcCreate(cs);
    }
    afx_msg int OnCreate(LPCREATESTRUCT cs)
    {
        // The base class goes first and its refusal is passed on, so the name is noted only for a
        // window it accepted.
        if (CWnd::OnCreate(cs) == -1)
            return -1;
        m_createdAs = cs->lpszName;
        return m_createAnswer;
    }
    afx_msg void OnLButtonDown(UINT flags, CPoint point)
    {
        m_log.push_back("derived down " + At(point));
        // The map calls only the most derived entry; the base handler runs because it is called
        // here, which gives the order "derived", then "base".
        CBaseWindow::OnLButtonDown(flags, point);
    }
    // Only sets a flag and does not delete the object, since the tests keep these windows on the
    // stack.
    void PostNcDestroy() override { m_destroyedObject = true; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedWindow, CBaseWindow)
    ON_WM_NCCREATE()
    ON_WM_CREATE()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

TEST_F(AfxTest, MessagesReachTheMostDerivedEntryAndChainToTheBaseMaps)
{
    CDerivedWindow wnd;
    ASSERT_TRUE(wnd.CreateTop(300, 200, "Chained"));
    EXPECT_EQ(wnd.m_boundAtNcCreate, wnd.m_hWnd) << "bound before WM_NCCREATE";
    EXPECT_EQ(wnd.m_createdAs, "Chained");
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(wnd.m_hWnd, GWL_WNDPROC)), AfxWndProc);
    h.Pump();

    // Creation and the first pump may have logged sizes, which must not count below.
    wnd.m_log.clear();
    h.Click(wnd.m_hWnd, 12, 34);
    EXPECT_EQ(wnd.m_log, (Log{"derived down 12,34", "base down 12,34"}));

    wnd.m_log.clear();
    wnd.SetWindowPos(nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
    CRect client;
    wnd.GetClientRect(&client);
    // The message arrives before SetWindowPos returns, and it carries the client area, not the 400
    // x 300 of the whole window. CDerivedWindow has no entry for it, so the base map takes it.
    EXPECT_EQ(wnd.m_log, (Log{"base size " + std::to_string(client.Width()) + "x" + std::to_string(client.Height())}));
    EXPECT_EQ(wnd.SendMessage(WM_USER + 1, 2, 40), 42);

    // What no entry takes goes to the default processing.
    wnd.SetWindowText("Renamed");
    CString title;
    wnd.GetWindowText(title);
    EXPECT_EQ(title, "Renamed");

    // Copied because destruction clears m_hWnd, and the checks below still need the old handle.
    HWND hwnd = wnd.m_hWnd;
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
    EXPECT_TRUE(wnd.m_destroyedObject);
}

TEST_F(AfxTest, CreationRefusedByOnCreateFailsAndCleansUp)
{
    CDerivedWindow wnd;
    wnd.m_createAnswer = -1;
    EXPECT_FALSE(wnd.CreateTop());
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_TRUE(wnd.m_destroyedObject);

    CDerivedWindow unknown;
    // An unregistered class fails before any message is sent, so the flag cannot have been set by
    // the destruction of a window.
    EXPECT_FALSE(unknown.CreateEx(0, "NoSuchClass", "x", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_TRUE(unknown.m_destroyedObject) << "PostNcDestroy runs when no window was ever made";
}

// An edit field that lets only digits through to the control's own processing.
class CDigitsEdit : public CEdit {
public:
    std::string m_seen;

protected:
    // Notes every character but hands only digits on. The base handler passes the message being
    // dispatched to the edit control's own procedure; without that call the character never enters
    // the text.
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags)
    {
        m_seen += static_cast<char>(ch);
        if (ch >= '0' && ch <= '9')
            CEdit::OnChar(ch, repeat, flags);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDigitsEdit, CEdit)
    ON_WM_CHAR()
END_MESSAGE_MAP()

TEST_F(AfxTest, DefaultHandsTheCurrentMessageToTheControlsOwnProcedure)
{
    TopWindow top;
    ASSERT_TRUE(top.CreateTop());
    CDigitsEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 200, 34), &top, 5));
    EXPECT_EQ(CWnd::FromHandlePermanent(edit.m_hWnd), &edit);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(edit.m_hWnd, GWL_WNDPROC)), AfxWndProc);
    edit.SetFocus();
    h.Type("a1b2");
    EXPECT_EQ(edit.m_seen, "a1b2");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, "12");
    // The range 0 to -1 selects everything, here the two characters of "12", so ReplaceSel then
    // replaces the whole text.
    edit.SetSel(0, -1);
    int start = -1, end = -1;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 2);
    edit.ReplaceSel("7");
    edit.GetWindowText(text);
    EXPECT_EQ(text, "7");

    // Unsubclassed, the control has its own procedure back and the wrapper lets go.
    WNDPROC own = reinterpret_cast<WNDPROC>(GetClassLongPtrA(edit.m_hWnd, GCL_WNDPROC));
    HWND hwnd = edit.UnsubclassWindow();
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hwnd, GWL_WNDPROC)), own);
    EXPECT_EQ(edit.m_hWnd, nullptr);
    // The global function, as the wrapper no longer has a window. The letter now reaches the
    // control unfiltered and unnoted, hence "7x" while m_seen stays as it was.
    SetFocus(hwnd);
    h.Type("x");
    EXPECT_EQ(edit.m_seen, "a1b2");
    EXPECT_EQ(TextOf(hwnd), "7x");
}

// A button that notes whether the control had the press when the wrapper saw it.
class CWatchedButton : public CButton {
public:
    Log m_log;

protected:
    // The button's own procedure takes the mouse capture on a press. Looking at the capture before
    // and after the base call therefore shows that the wrapper came first and that the control
    // then did its part.
    afx_msg void OnLButtonDown(UINT flags, CPoint point)
    {
        m_log.push_back(::GetCapture() == m_hWnd ? "captured before" : "not captured before");
        CButton::OnLButtonDown(flags, point);
        m_log.push_back(::GetCapture() == m_hWnd ? "captured after" : "not captured after");
        m_log.push_back(GetState() & BST_PUSHED ? "pushed" : "not pushed");
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CWatchedButton, CButton)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

TEST_F(AfxTest, ADerivedWrapperSeesTheControlsMessagesFirst)
{
    TopWindow top;
    ASSERT_TRUE(top.CreateTop());
    CWatchedButton created;
    ASSERT_TRUE(created.Create("Press", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 90, 34), &top, 7));
    // A control made by the window system alone, bound afterwards by its identifier.
    HWND raw = CreateWindowExA(0, "Button", "Raw", WS_CHILD | WS_VISIBLE, 10, 50, 80, 24, top.m_hWnd,
                               reinterpret_cast<HMENU>(8), nullptr, nullptr);
    CWatchedButton bound;
    // Finds the child by the identifier 8, which a child window receives through the menu argument
    // of its creation.
    ASSERT_TRUE(bound.SubclassDlgItem(8, &top));
    EXPECT_EQ(bound.m_hWnd, raw);
    h.Pump();

    for (CWatchedButton* button : {&created, &bound}) {
        h.MouseDown(button->m_hWnd, 5, 5);
        EXPECT_EQ(button->m_log, (Log{"not captured before", "captured after", "pushed"}));
        // The release ends the capture, so the second button also starts with "not captured
        // before".
        h.MouseUp(button->m_hWnd, 5, 5);
    }
    CWatchedButton second;
    EXPECT_FALSE(second.SubclassWindow(raw)) << "a window has one permanent wrapper";
    // The refused wrapper keeps no handle, and the window stays with "bound".
    EXPECT_EQ(second.m_hWnd, nullptr);
}

}  // namespace
