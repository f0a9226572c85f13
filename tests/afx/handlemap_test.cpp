// The handle maps: permanent wrappers bound by Attach, temporary ones made by FromHandle and
// freed at idle time, graphics objects owned by their wrappers, and the DC wrappers.
#include "afx_test.h"
#include "gdi/surface.h"

namespace {

using afxtest::AfxTest;
using afxtest::TopWindow;

// A pen wrapper that counts its living objects, so the freeing of temporaries can be seen.
class CCountedPen : public CPen {
    DECLARE_DYNCREATE(CCountedPen)
public:
    CCountedPen() { ++s_alive; }
    ~CCountedPen() override { --s_alive; }
    // Passing this class's runtime class makes the temporary a CCountedPen and not a plain CPen,
    // which is what makes the downcast valid and the counter move. DECLARE_DYNCREATE is needed for
    // it, because the framework creates the object from the class description alone.
    static CCountedPen* FromHandle(HPEN pen)
    {
        return static_cast<CCountedPen*>(FromHandleOfClass(pen, RUNTIME_CLASS(CCountedPen)));
    }
    static int s_alive;
};
IMPLEMENT_DYNCREATE(CCountedPen, CPen)
int CCountedPen::s_alive = 0;

TEST_F(AfxTest, FromHandleGivesOneTemporaryWrapperPerHandleUntilIdle)
{
    TopWindow top;
    ASSERT_TRUE(top.CreateTop());
    // Created through the plain API, so no wrapper is bound to the handle and the first lookup has
    // to make a temporary one.
    HWND raw =
        CreateWindowExA(0, "Static", "raw", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, top.m_hWnd, nullptr, nullptr, nullptr);
    CWnd* temporary = CWnd::FromHandle(raw);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->m_hWnd, raw);
    EXPECT_EQ(CWnd::FromHandle(raw), temporary);
    EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    EXPECT_EQ(CWnd::FromHandle(top.m_hWnd), &top) << "a permanent wrapper wins";
    // The parent is looked up through the same maps, so it comes back as the test's own object and
    // not as a new temporary.
    EXPECT_EQ(temporary->GetParent(), &top);

    auto pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
    CCountedPen* counted = CCountedPen::FromHandle(pen);
    EXPECT_EQ(CCountedPen::FromHandle(pen), counted);
    EXPECT_EQ(counted->m_hObject, pen);
    // Two lookups, one object: the second found the temporary made by the first.
    EXPECT_EQ(CCountedPen::s_alive, 1);

    // The application's second idle call frees them; the objects they wrapped stay.
    CWinApp app("Idle");
    // Idle call 0 returns TRUE to ask for another and leaves temporaries alone; call 1 frees them
    // and returns FALSE. A pointer from FromHandle is therefore good until then and must not be
    // kept longer.
    EXPECT_TRUE(app.OnIdle(0));
    EXPECT_EQ(CCountedPen::s_alive, 1);
    EXPECT_FALSE(app.OnIdle(1));
    EXPECT_EQ(CCountedPen::s_alive, 0);
    EXPECT_TRUE(IsWindow(raw));
    EXPECT_EQ(GetObjectType(pen), static_cast<DWORD>(OBJ_PEN));
    // The pointer in temporary dangles by now, so the handle is looked up again, which makes a new
    // wrapper, and the old pointer is not touched.
    EXPECT_EQ(CWnd::FromHandle(raw)->m_hWnd, raw);
}

TEST_F(AfxTest, AttachAndDetachBindAndUnbindThePermanentWrapper)
{
    TopWindow top;
    ASSERT_TRUE(top.CreateTop());
    HWND raw = CreateWindowExA(0, "Static", "raw", WS_CHILD, 0, 0, 50, 20, top.m_hWnd, nullptr, nullptr, nullptr);
    // Made before Attach, so that the handle has a temporary and a permanent wrapper at once in
    // the checks below.
    CWnd* temporary = CWnd::FromHandle(raw);
    {
        CWnd wrapper;
        ASSERT_TRUE(wrapper.Attach(raw));
        EXPECT_EQ(CWnd::FromHandlePermanent(raw), &wrapper);
        EXPECT_EQ(CWnd::FromHandle(raw), &wrapper);
        CWnd other;
        // A handle has at most one permanent wrapper: the second Attach is refused and the first
        // binding stays.
        EXPECT_FALSE(other.Attach(raw));
        EXPECT_EQ(temporary->Detach(), raw) << "a temporary lets go of its handle only";
        EXPECT_EQ(CWnd::FromHandlePermanent(raw), &wrapper);
        // Detach has to come before the end of the block, or the wrapper's destructor would
        // destroy the window, as the owner block below shows.
        EXPECT_EQ(wrapper.Detach(), raw);
        EXPECT_EQ(wrapper.m_hWnd, nullptr);
        EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
    }
    EXPECT_TRUE(IsWindow(raw)) << "a detached wrapper leaves the window alone";
    {
        CWnd owner;
        ASSERT_TRUE(owner.Attach(raw));
    }
    EXPECT_FALSE(IsWindow(raw)) << "a wrapper still bound destroys its window";
}

// Each start of the window system hands the same handles out again, so what a wrapper was bound
// to in one start (and the window system destroyed at its end without the framework hearing)
// must not be taken for the next start's window or menu.
TEST(HandleMapTest, WrappersBoundInAnEarlierStartNameNothingInTheNext)
{
    // Declared ahead of both harnesses, so the wrappers outlive the first window system and still
    // hold its handle values when the second one starts.
    CWnd window;
    CMenu menu;
    HWND earlierWindow = nullptr;
    HMENU earlierMenu = nullptr;
    auto makeWindow = [] {
        return CreateWindowExA(0, "Static", "raw", WS_OVERLAPPED, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
    };
    {
        wintest::Harness earlier;
        earlierWindow = makeWindow();
        earlierMenu = CreateMenu();
        // Nothing detaches these before the harness ends, which leaves the bindings stale.
        ASSERT_TRUE(window.Attach(earlierWindow));
        ASSERT_TRUE(menu.Attach(earlierMenu));
    }
    wintest::Harness h;
    HWND hwnd = makeWindow();
    HMENU hmenu = CreateMenu();
    // Equal handle values are the precondition of the test. With different ones the lookups below
    // would pass without proving anything.
    ASSERT_EQ(hwnd, earlierWindow) << "the start hands the same window handle out again";
    ASSERT_EQ(hmenu, earlierMenu) << "the start hands the same menu handle out again";
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
    // A lookup may well make a temporary wrapper for the new window; it just must not answer with
    // the stale one.
    EXPECT_NE(CWnd::FromHandle(hwnd), &window);
    EXPECT_NE(CMenu::FromHandle(hmenu), &menu);
}

TEST_F(AfxTest, GraphicsWrappersOwnTheirObjectsAndSelectionAnswersThePreviousWrapper)
{
    TopWindow top;
    ASSERT_TRUE(top.CreateTop());
    HPEN made = nullptr;
    {
        CPen red(PS_SOLID, 1, RGB(255, 0, 0));
        CPen blue;
        ASSERT_TRUE(blue.CreatePen(PS_SOLID, 1, RGB(0, 0, 255)));
        // The raw handle is kept so that the pen can be asked for after its wrapper is gone.
        made = red;
        // Declared after the pens, so it is destroyed before them and releases the window's DC
        // first.
        CClientDC dc(&top);
        HGDIOBJ original = GetCurrentObject(dc, OBJ_PEN);
        // The DC's original pen has no wrapper in this test, so the answer is a temporary one,
        // checked by its handle and not by its address.
        CPen* before = dc.SelectObject(&red);
        ASSERT_NE(before, nullptr);
        EXPECT_EQ(before->m_hObject, original);
        EXPECT_EQ(dc.SelectObject(&blue), &red) << "the permanent wrapper of the pen it replaced";
        EXPECT_EQ(dc.GetCurrentPen(), &blue);
        // The original pen goes back in before the block ends, because GDI does not delete a pen
        // that is still selected into a DC.
        EXPECT_EQ(dc.SelectObject(before), &blue);
        EXPECT_EQ(CDC::FromHandle(dc), &dc);
        EXPECT_EQ(GetObjectType(made), static_cast<DWORD>(OBJ_PEN));
    }
    EXPECT_EQ(GetObjectType(made), 0u) << "the wrapper deleted its pen";

    CFont font;
    // The size is in tenths of a point: 120 is 12 points, and 12 * 96 / 72 gives 16 pixels. The
    // height is negative because it measures the characters and not the line cell.
    ASSERT_TRUE(font.CreatePointFont(120, "Times New Roman"));
    LOGFONTA described;
    ASSERT_GT(font.GetLogFont(&described), 0);
    EXPECT_EQ(described.lfHeight, -16) << "12 points on a 96 dpi screen";
    // Detach passes ownership to the test, which must then delete the font itself. The temporary
    // wrapper made in the next check does not own it.
    HGDIOBJ handle = font.Detach();
    EXPECT_EQ(font.m_hObject, nullptr);
    EXPECT_EQ(CGdiObject::FromHandle(handle)->m_hObject, handle);
    EXPECT_TRUE(DeleteObject(handle));
}

class CPainted : public TopWindow {
public:
    int m_paints{0};

protected:
    afx_msg void OnPaint()
    {
        // The constructor calls BeginPaint and the destructor EndPaint, which validates the
        // window. Without this object the window would stay invalid and WM_PAINT would keep
        // coming.
        CPaintDC dc(this);
        ++m_paints;
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, RGB(1, 2, 3));
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(2, 2, CString("painted"));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPainted, TopWindow)
    ON_WM_PAINT()
END_MESSAGE_MAP()

TEST_F(AfxTest, APaintDCPaintsAndValidatesTheWindow)
{
    CPainted wnd;
    ASSERT_TRUE(wnd.CreateTop(100, 80));
    h.Pump();
    EXPECT_EQ(wnd.m_paints, 1);
    // The point (90, 70) is far from the text drawn at (2, 2), so it shows the fill colour.
    EXPECT_EQ(h.Pixel(wnd.m_hWnd, 90, 70), gdi::PixelFromColor(RGB(1, 2, 3)));
    h.Pump();
    EXPECT_EQ(wnd.m_paints, 1) << "EndPaint left nothing to paint";
    // Invalidate just marks the window; the second paint happens when the messages are pumped.
    wnd.Invalidate();
    h.Pump();
    EXPECT_EQ(wnd.m_paints, 2);
}

}  // namespace
