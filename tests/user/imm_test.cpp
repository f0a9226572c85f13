// The input method's messages: a window that asks for the input method has its compositions
// as WM_IME_* messages and reads them through its context; committed text reaches a window
// that does not read compositions as typed characters; focus loss and destruction end them.
#include "imm.h"
#include "test_windows.h"

using namespace wintest;

namespace {

class InputMethod : public WindowTest {
protected:
    // A top-level window with a child that asks for the input method and one that does not.
    InputMethod()
        : m_top(CreateTop(300, 200)), m_asking(CreateAsking(m_top, 1)), m_plain(CreateChild(m_top, 2, 150, 30, 50, 20))
    {
    }

    // A child that asks for the input method whenever it takes the focus, its caret at (5, 7).
    HWND CreateAsking(HWND parent, int id)
    {
        HWND child = CreateChild(parent, id, 20, 30, 100, 40);
        On(child, WM_SETFOCUS, [](HWND hwnd, UINT, WPARAM, LPARAM, LRESULT&) {
            COMPOSITIONFORM form;
            form.dwStyle = CFS_POINT | CFS_RECT;
            form.ptCurrentPos = POINT{5, 7};
            form.rcArea = RECT{5, 7, 6, 20};
            HIMC context = ImmGetContext(hwnd);
            EXPECT_TRUE(ImmSetCompositionWindow(context, &form));
            ImmReleaseContext(hwnd, context);
            return false;
        });
        // What each WM_IME_COMPOSITION let the window read, "string|cursor".
        On(child, WM_IME_COMPOSITION, [this](HWND hwnd, UINT, WPARAM, LPARAM lParam, LRESULT&) {
            HIMC context = ImmGetContext(hwnd);
            DWORD index = (lParam & GCS_RESULTSTR) != 0 ? GCS_RESULTSTR : GCS_COMPSTR;
            char text[64] = {};
            LONG length = ImmGetCompositionStringA(context, index, text, sizeof text);
            LONG cursor = ImmGetCompositionStringA(context, GCS_CURSORPOS, nullptr, 0);
            ImmReleaseContext(hwnd, context);
            m_read.push_back(std::string(text, static_cast<std::size_t>(length)) + "|" + std::to_string(cursor));
            return false;
        });
        return child;
    }

    // The input method's messages and the characters `hwnd` received, in order.
    std::vector<UINT> Messages(HWND hwnd) const
    {
        std::vector<UINT> out;
        for (const Received& r : Log())
            if (r.hwnd == hwnd && (r.msg == WM_IME_STARTCOMPOSITION || r.msg == WM_IME_COMPOSITION ||
                                   r.msg == WM_IME_ENDCOMPOSITION || r.msg == WM_CHAR || r.msg == WM_KILLFOCUS))
                out.push_back(r.msg);
        return out;
    }

    std::vector<WPARAM> Chars(HWND hwnd) const
    {
        std::vector<WPARAM> out;
        for (const Received& r : Log(WM_CHAR))
            if (r.hwnd == hwnd)
                out.push_back(r.wParam);
        return out;
    }

    std::vector<std::string> m_read;
    HWND m_top;
    HWND m_asking;
    HWND m_plain;
};

TEST_F(InputMethod, TheFocusedWindowThatAsksTypesThroughTheInputMethodAtItsCaret)
{
    SetFocus(m_plain);
    h.Pump();
    EXPECT_EQ(h.Backend().TextInputWindow(), 0u);

    SetFocus(m_asking);
    h.Pump();
    EXPECT_EQ(h.Backend().TextInputWindow(), h.NativeId(m_top));
    // The caret's rectangle in the native window's content.
    POINT at{5, 7};
    ClientToScreen(m_asking, &at);
    const auto* native = h.Native(m_top);
    RECT caret = h.Backend().TextInputCaret();
    EXPECT_EQ(caret.left, at.x - native->desc.x);
    EXPECT_EQ(caret.top, at.y - native->desc.y);
    EXPECT_EQ(caret.bottom - caret.top, 13);

    SetFocus(m_plain);
    h.Pump();
    EXPECT_EQ(h.Backend().TextInputWindow(), 0u);
    EXPECT_EQ(h.Backend().TextInputStops(), 1);
}

TEST_F(InputMethod, ACompositionIsReadAsItChangesAndItsResultArrivesAsCharacters)
{
    SetFocus(m_asking);
    h.Pump();
    ClearLog();
    h.Compose("n", 1);
    h.Compose("ni h", 4);
    h.Compose("\xE4\xBD\xA0\xE5\xA5\xBD", 1);  // 你好, the cursor after 你
    h.Commit("\xE4\xBD\xA0\xE5\xA5\xBD");
    EXPECT_EQ(Messages(m_asking), (std::vector<UINT>{WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION, WM_IME_COMPOSITION,
                                                   WM_IME_COMPOSITION, WM_IME_COMPOSITION, WM_IME_ENDCOMPOSITION,
                                                   WM_CHAR, WM_CHAR}));
    EXPECT_EQ(m_read, (std::vector<std::string>{"n|1", "ni h|4", "\xE4\xBD\xA0\xE5\xA5\xBD|3",
                                                "\xE4\xBD\xA0\xE5\xA5\xBD|0"}));
    auto compositions = Log(WM_IME_COMPOSITION);
    ASSERT_EQ(compositions.size(), 4u);
    EXPECT_EQ(compositions[0].lParam, GCS_COMPSTR | GCS_CURSORPOS);
    EXPECT_EQ(compositions[3].lParam, GCS_RESULTSTR);
    EXPECT_EQ(compositions[3].wParam, 0x4F60u);
    EXPECT_EQ(Chars(m_asking), (std::vector<WPARAM>{0x4F60, 0x597D}));

    // Text committed with no composition before it (a full stop of the script) comes in a
    // composition of its own; an empty composition (the user pressed Escape) types nothing.
    ClearLog();
    h.Commit("\xE3\x80\x82");  // 。
    h.Compose("zh", 2);
    h.Compose("", 0);
    EXPECT_EQ(Messages(m_asking), (std::vector<UINT>{WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION, WM_IME_ENDCOMPOSITION,
                                                   WM_CHAR, WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION,
                                                   WM_IME_ENDCOMPOSITION}));
    EXPECT_EQ(Chars(m_asking), (std::vector<WPARAM>{0x3002}));
}

TEST_F(InputMethod, FocusLossEndsTheCompositionFirst)
{
    SetFocus(m_asking);
    h.Pump();
    h.Compose("ni", 2);
    ClearLog();
    SetFocus(m_plain);
    h.Pump();
    EXPECT_EQ(Messages(m_asking), (std::vector<UINT>{WM_IME_ENDCOMPOSITION, WM_KILLFOCUS}));
    EXPECT_EQ(h.Backend().TextInputWindow(), 0u);
    HIMC context = ImmGetContext(m_asking);
    EXPECT_EQ(ImmGetCompositionStringA(context, GCS_COMPSTR, nullptr, 0), 0);
    ImmReleaseContext(m_asking, context);

    // What the input method still commits goes to the new focus as typed text.
    h.Commit("\xE5\xA5\xBD");
    EXPECT_EQ(Chars(m_plain), (std::vector<WPARAM>{0x597D}));
    EXPECT_TRUE(Chars(m_asking).empty());
}

TEST_F(InputMethod, AWindowDestroyedWhileComposingIsSentNothingMore)
{
    SetFocus(m_asking);
    h.Pump();
    h.Compose("ni", 2);
    DestroyWindow(m_asking);
    h.Pump();
    EXPECT_EQ(h.Backend().TextInputWindow(), 0u);
    ClearLog();
    h.Compose("nih", 3);
    h.Commit("\xE4\xBD\xA0");
    EXPECT_TRUE(Messages(m_asking).empty());

    // The next window to ask starts a composition of its own.
    HWND next = CreateAsking(m_top, 3);
    SetFocus(next);
    h.Pump();
    m_read.clear();
    h.Compose("a", 1);
    EXPECT_EQ(Messages(next), (std::vector<UINT>{WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION}));
    EXPECT_EQ(m_read, (std::vector<std::string>{"a|1"}));
}

}  // namespace
