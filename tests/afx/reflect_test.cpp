// Notifications offered back to the control that sent them: WM_NOTIFY, WM_COMMAND, WM_HSCROLL
// and the colour queries reach a wrapper's reflected entries before the parent's handlers, and
// the parent's handlers when the wrapper has none.
#include <string>
#include <vector>

#include "afx_test.h"
#include "gdi/surface.h"

namespace {

using afxtest::AfxTest;
using afxtest::TopWindow;
using Log = std::vector<std::string>;

constexpr UINT kPoke = static_cast<UINT>(-712);  // a notification code, negative as the platform's are
// The parent's WM_NOTIFY and BN_CLICKED entries are tied to this id, so a control must be created
// with it before CParent can answer either. Scrolling and colour queries carry no id in the map
// and arrive from every child.
constexpr UINT kChildId = 40;
constexpr COLORREF kParentColour = RGB(10, 200, 30);
constexpr COLORREF kChildColour = RGB(200, 10, 10);

// Handlers of parent and children all append here, so one comparison shows both who was called and
// in what order. It is global and outlives each test: the fixture clears it at the start, and a
// test clears it again between senders.
Log g_log;

// A COLORREF keeps red in its low byte, so it has to be converted to the surface's pixel layout
// before it can be compared with what h.Pixel reads.
std::uint32_t Pixel(COLORREF colour) { return gdi::PixelFromColor(colour); }

class CParent : public TopWindow {
public:
    CBrush m_brush{kParentColour};
    // Filled before the kind is looked at, so queries that end in the default brush are recorded
    // as well.
    std::vector<std::pair<UINT, int>> m_colourQueries;  // kind, control id
    // Not owned, and overwritten by each scroll message. It may point at a wrapper the framework
    // made itself, so the tests read it right after the click, while the bar still exists.
    CScrollBar* m_scrolledBy{nullptr};

protected:
    // Answers 11 where the child classes answer 22, so the value Poke returns tells which handler
    // wrote the result last.
    afx_msg void OnPoked(NMHDR* header, LRESULT* result)
    {
        g_log.push_back("parent poked by " + std::to_string(header->idFrom));
        *result = 11;
    }
    afx_msg void OnClicked() { g_log.push_back("parent clicked"); }
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* scrollBar)
    {
        g_log.push_back("parent scroll " + std::to_string(code));
        m_scrolledBy = scrollBar;
        CWnd::OnHScroll(code, pos, scrollBar);
    }
    // The parent's own colour for the statics, the default for every other control.
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind)
    {
        m_colourQueries.emplace_back(kind, wnd->GetDlgCtrlID());
        if (kind != CTLCOLOR_STATIC)
            return CWnd::OnCtlColor(dc, wnd, kind);
        // The background colour covers the cells behind the text and the returned brush the rest;
        // both must be the same colour or the text would stand in a box of its own.
        dc->SetBkColor(kParentColour);
        // The handle is used after this handler has returned, so the brush is a member and not a
        // local.
        return m_brush;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CParent, TopWindow)
    ON_NOTIFY(kPoke, kChildId, OnPoked)
    ON_BN_CLICKED(kChildId, OnClicked)
    ON_WM_HSCROLL()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

// A child window that sends WM_NOTIFY to its parent, as a common control does.
class CPoker : public CWnd {
public:
    BOOL CreateChild(CWnd* parent)
    {
        return Create(nullptr, "poker", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), parent, kChildId);
    }
    // SendMessage returns only when the notification has been handled, which is why the header can
    // live on the stack. What comes back is the value the answering handler stored in *result.
    LRESULT Poke()
    {
        NMHDR header;
        header.hwndFrom = m_hWnd;
        header.idFrom = kChildId;
        header.code = kPoke;
        return GetParent()->SendMessage(WM_NOTIFY, kChildId, reinterpret_cast<LPARAM>(&header));
    }
};

// Its reflected handler returns void, which counts as handled: the parent's ON_NOTIFY entry for
// the same code and id is then not reached.
class CReflectingPoker : public CPoker {
protected:
    afx_msg void OnPoked(NMHDR*, LRESULT* result)
    {
        g_log.push_back("child poked");
        *result = 22;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingPoker, CPoker)
    ON_NOTIFY_REFLECT(kPoke, OnPoked)
END_MESSAGE_MAP()

class CSharingPoker : public CPoker {
public:
    // The reflected handler's return value: TRUE ends the routing at the child, FALSE lets the
    // same notification go on to the parent.
    BOOL m_keep{TRUE};

protected:
    afx_msg BOOL OnPoked(NMHDR*, LRESULT* result)
    {
        g_log.push_back("child poked");
        *result = 22;
        return m_keep;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSharingPoker, CPoker)
    ON_NOTIFY_REFLECT_EX(kPoke, OnPoked)
END_MESSAGE_MAP()

class ReflectionTest : public AfxTest {
protected:
    // EXPECT is used because ASSERT returns from the function with a void expression, which a
    // constructor does not allow. The window is large enough for the children the tests place in
    // it, the furthest of which ends at 220, 200.
    ReflectionTest()
    {
        g_log.clear();
        EXPECT_TRUE(m_parent.CreateTop(400, 300));
    }
    CParent m_parent;
};

// The three senders share one id and one code and differ only in their message maps, so any change
// in the answer comes from the reflected entry. Each of the first two is destroyed before the next
// is created, which leaves one child with id 40 at a time.
TEST_F(ReflectionTest, NotifyGoesToTheSendersReflectedEntryFirst)
{
    CPoker plain;
    ASSERT_TRUE(plain.CreateChild(&m_parent));
    EXPECT_EQ(plain.Poke(), 11);
    EXPECT_EQ(g_log, Log{"parent poked by 40"});
    plain.DestroyWindow();

    g_log.clear();
    CReflectingPoker reflecting;
    ASSERT_TRUE(reflecting.CreateChild(&m_parent));
    EXPECT_EQ(reflecting.Poke(), 22);
    EXPECT_EQ(g_log, Log{"child poked"});
    reflecting.DestroyWindow();

    CSharingPoker sharing;
    ASSERT_TRUE(sharing.CreateChild(&m_parent));
    g_log.clear();
    EXPECT_EQ(sharing.Poke(), 22);
    EXPECT_EQ(g_log, Log{"child poked"});
    sharing.m_keep = FALSE;
    g_log.clear();
    // The child stores 22 and returns FALSE, then the parent stores 11 in the same result, so 11
    // is what the sender gets. The log below shows that order.
    EXPECT_EQ(sharing.Poke(), 11) << "the parent had it too, and answered last";
    EXPECT_EQ(g_log, (Log{"child poked", "parent poked by 40"}));
}

// The handler has the same name as the parent's but is reached through this class's own map, with
// the button as the receiver.
class CSelfClickingButton : public CButton {
protected:
    afx_msg void OnClicked() { g_log.push_back("button clicked"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfClickingButton, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

TEST_F(ReflectionTest, ControlNotificationsAreReflectedBeforeTheyAreRouted)
{
    CButton plain;
    ASSERT_TRUE(plain.Create("Plain", WS_CHILD | WS_VISIBLE, CRect(10, 10, 90, 34), &m_parent, kChildId));
    h.Pump();
    h.Click(plain.m_hWnd, 5, 5);
    // The whole log is compared, so a click that was delivered twice would fail here too.
    EXPECT_EQ(g_log, Log{"parent clicked"});
    plain.DestroyWindow();

    g_log.clear();
    CSelfClickingButton reflecting;
    ASSERT_TRUE(reflecting.Create("Self", WS_CHILD | WS_VISIBLE, CRect(10, 10, 90, 34), &m_parent, kChildId));
    h.Pump();
    h.Click(reflecting.m_hWnd, 5, 5);
    // CParent still has its ON_BN_CLICKED entry for this id; a single log line proves the
    // reflected entry used the click up.
    EXPECT_EQ(g_log, Log{"button clicked"});
}

class CReflectingScrollBar : public CScrollBar {
protected:
    // The reflected form has no scroll bar argument, unlike the parent's OnHScroll, since the bar
    // is the object the handler runs on.
    afx_msg void HScroll(UINT code, UINT) { g_log.push_back("bar scroll " + std::to_string(code)); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingScrollBar, CScrollBar)
    ON_WM_HSCROLL_REFLECT()
END_MESSAGE_MAP()

TEST_F(ReflectionTest, ScrollingGoesToTheBarsReflectedEntryElseToTheParentWithTheBarsWrapper)
{
    CScrollBar plain;
    ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(10, 10, 210, 27), &m_parent, kChildId));
    plain.SetScrollRange(0, 10);
    h.Pump();
    // The bar is 200 wide and 17 high, so x = 195 is five pixels from its right end and y = 8 is
    // halfway down.
    h.Click(plain.m_hWnd, 195, 8);  // the right arrow
    // An ASSERT, because front() and back() on an empty vector are undefined.
    ASSERT_FALSE(g_log.empty());
    // Only the first and last entries are checked: a press starts with a line step and its release
    // ends with SB_ENDSCROLL, and any repeats between them do not matter.
    EXPECT_EQ(g_log.front(), "parent scroll " + std::to_string(SB_LINERIGHT));
    EXPECT_EQ(g_log.back(), "parent scroll " + std::to_string(SB_ENDSCROLL));
    EXPECT_EQ(m_parent.m_scrolledBy, &plain) << "the sender's own wrapper";
    plain.DestroyWindow();

    g_log.clear();
    CReflectingScrollBar reflecting;
    ASSERT_TRUE(reflecting.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(10, 10, 210, 27), &m_parent, kChildId));
    reflecting.SetScrollRange(0, 10);
    h.Pump();
    h.Click(reflecting.m_hWnd, 195, 8);
    ASSERT_FALSE(g_log.empty());
    // rfind with position 0 can match only at the start, so this is a starts-with test. A message
    // that also got through to the parent would have left an entry beginning "parent scroll" and
    // failed.
    for (const std::string& entry : g_log)
        EXPECT_EQ(entry.rfind("bar scroll", 0), 0u) << entry;
    reflecting.DestroyWindow();

    // A sender whose own wrapper is no CScrollBar (a slider's, say) is handed over as a scroll
    // bar of its handle, never as its own wrapper cast to a type it is not.
    CWnd generic;
    // The window is a real scroll bar, but the wrapper attached to its handle is a plain CWnd, so
    // casting that wrapper to CScrollBar would be wrong.
    ASSERT_TRUE(generic.Create("SCROLLBAR", nullptr, WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(10, 10, 210, 27),
                               &m_parent, kChildId));
    // CWnd has no scroll bar methods for a control of this kind, so the platform functions are
    // called on the handle, with SB_CTL because the window itself is the bar.
    SetScrollRange(generic.m_hWnd, SB_CTL, 0, 10, FALSE);
    SetScrollPos(generic.m_hWnd, SB_CTL, 3, FALSE);
    h.Pump();
    h.Click(generic.m_hWnd, 195, 8);
    ASSERT_NE(m_parent.m_scrolledBy, nullptr);
    // Compared as CWnd pointers, since the two have different static types. A different object
    // with the same handle, checked next, is the result wanted.
    EXPECT_NE(static_cast<CWnd*>(m_parent.m_scrolledBy), &generic);
    EXPECT_EQ(m_parent.m_scrolledBy->m_hWnd, generic.m_hWnd);
    EXPECT_TRUE(m_parent.m_scrolledBy->IsKindOf(RUNTIME_CLASS(CScrollBar)));
    // Still 3 after the click: the bar only reports the step, and no handler here moves the thumb.
    // Reading it through the wrapper shows that the wrapper works on the real control.
    EXPECT_EQ(m_parent.m_scrolledBy->GetScrollPos(), 3);
    generic.DestroyWindow();

    // A bar with no wrapper of its own is handed over in a temporary one.
    HWND raw = CreateWindowExA(0, "ScrollBar", nullptr, WS_CHILD | WS_VISIBLE | SBS_HORZ, 10, 10, 200, 17,
                               m_parent.m_hWnd, reinterpret_cast<HMENU>(kChildId), nullptr, nullptr);
    SetScrollRange(raw, SB_CTL, 0, 10, FALSE);
    SetScrollPos(raw, SB_CTL, 4, FALSE);
    // The pointer left by the previous sender would otherwise satisfy the null check below even if
    // no scroll message came.
    m_parent.m_scrolledBy = nullptr;
    h.Pump();
    h.Click(raw, 195, 8);
    ASSERT_NE(m_parent.m_scrolledBy, nullptr);
    EXPECT_EQ(m_parent.m_scrolledBy->m_hWnd, raw);
    EXPECT_TRUE(m_parent.m_scrolledBy->IsKindOf(RUNTIME_CLASS(CScrollBar)));
    EXPECT_EQ(m_parent.m_scrolledBy->GetScrollPos(), 4);
}

// Answers its own colour query, or declines it when m_giveBrush is FALSE. A null brush from the
// reflected handler means "not answered" and sends the query on to the parent.
class CColouredStatic : public CStatic {
public:
    CBrush m_brush{kChildColour};
    BOOL m_giveBrush{TRUE};

protected:
    afx_msg HBRUSH CtlColor(CDC* dc, UINT kind)
    {
        // Logged before the flag is tested, so a declined query leaves an entry as well.
        g_log.push_back("static colour " + std::to_string(kind));
        if (!m_giveBrush)
            return nullptr;
        dc->SetBkColor(kChildColour);
        return m_brush;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColouredStatic, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

TEST_F(ReflectionTest, EveryColourQueryReachesOnCtlColorWithItsKind)
{
    CStatic label;
    CEdit edit;
    CButton push;
    CListBox list;
    CScrollBar bar;
    CComboBox combo;
    // Each control has an id of its own, 1 to 6, so a recorded pair of kind and id names exactly
    // one of them.
    ASSERT_TRUE(label.Create("Label", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), &m_parent, 1));
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 40, 110, 64), &m_parent, 2));
    ASSERT_TRUE(push.Create("Push", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 70, 110, 94), &m_parent, 3));
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(120, 10, 220, 90), &m_parent, 4));
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(10, 100, 210, 117), &m_parent, 5));
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(120, 100, 220, 200), &m_parent, 6));
    combo.AddString("chosen");
    combo.SetCurSel(0);
    h.Pump();
    // Searches for an exact pair anywhere in the list, since controls may paint in any order and
    // more than once.
    auto asked = [&](UINT kind, int id) {
        for (const auto& query : m_parent.m_colourQueries)
            if (query == std::make_pair(kind, id))
                return true;
        return false;
    };
    EXPECT_TRUE(asked(CTLCOLOR_STATIC, 1));
    EXPECT_TRUE(asked(CTLCOLOR_EDIT, 2));
    EXPECT_TRUE(asked(CTLCOLOR_BTN, 3));
    EXPECT_TRUE(asked(CTLCOLOR_LISTBOX, 4));
    EXPECT_TRUE(asked(CTLCOLOR_SCROLLBAR, 5));
    EXPECT_TRUE(asked(CTLCOLOR_EDIT, 6));  // a drop-down list's face
    CString chosen;
    combo.GetLBText(combo.GetCurSel(), chosen);
    EXPECT_STREQ(chosen, "chosen");
    // The label is 100 by 20 and its short text starts at the left, so the point 95, 10 lies
    // beyond the text and shows only the brush.
    EXPECT_EQ(h.Pixel(label.m_hWnd, 95, 10), Pixel(kParentColour)) << "the parent's brush filled the label";
    EXPECT_EQ(h.Pixel(edit.m_hWnd, 90, 10), Pixel(GetSysColor(COLOR_WINDOW))) << "the default brush for the edit";
}

TEST_F(ReflectionTest, AColourQueryTheStaticAnswersItselfNeverReachesTheParent)
{
    CColouredStatic label;
    ASSERT_TRUE(label.Create("Label", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), &m_parent, 1));
    h.Pump();
    // The child's handler ran first, and the empty list on the next line shows that its brush
    // ended the query there.
    EXPECT_EQ(g_log.front(), "static colour " + std::to_string(CTLCOLOR_STATIC));
    EXPECT_TRUE(m_parent.m_colourQueries.empty());
    EXPECT_EQ(h.Pixel(label.m_hWnd, 95, 10), Pixel(kChildColour));

    // No brush from the reflected handler: the parent answers after all.
    label.m_giveBrush = FALSE;
    // The colour is asked for when the control paints, so changing the flag has no effect until a
    // repaint is forced.
    label.Invalidate();
    h.Pump();
    ASSERT_FALSE(m_parent.m_colourQueries.empty());
    // The cast makes the pair's first type UINT, as in the list; CTLCOLOR_STATIC alone would give
    // a pair of two ints, for which the comparison does not compile.
    EXPECT_EQ(m_parent.m_colourQueries.back(), std::make_pair(static_cast<UINT>(CTLCOLOR_STATIC), 1));
    EXPECT_EQ(h.Pixel(label.m_hWnd, 95, 10), Pixel(kParentColour));
}

}  // namespace
