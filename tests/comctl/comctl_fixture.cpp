/*
 * A test fixture that drives trackbars through window messages and records the scroll
 * notifications they send their parent. Each test registers the parent class, creates a parent and
 * a trackbar in it, then compares what ParentProc recorded with the expected codes and positions.
 * The record and the optional callback are static, since a window procedure has no fixture object
 * to reach, so both are reset around each test. Free helpers read back list and tree text through
 * the same message interface.
 */
#include "comctl_fixture.h"

namespace comctltest {

std::vector<Scroll> CommonControlTest::s_scrolls;
std::function<void(const Scroll&)> CommonControlTest::s_onScroll;

CommonControlTest::CommonControlTest()
{
    s_scrolls.clear();
    s_onScroll = nullptr;
    InitCommonControls();
    WNDCLASSEXA wc;
    wc.lpfnWndProc = ParentProc;
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = "ComctlParent";
    RegisterClassExA(&wc);
}

CommonControlTest::~CommonControlTest()
{
    // The callback may capture a test's locals, so it must not outlive the test.
    s_onScroll = nullptr;
    s_scrolls.clear();
}

LRESULT CALLBACK CommonControlTest::ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_HSCROLL || msg == WM_VSCROLL) {
        Scroll s;
        s.msg = msg;
        s.code = LOWORD(wParam);
        // The high word is signed: 0xFFFF is recorded as -1.
        s.pos = static_cast<short>(HIWORD(wParam));
        s.from = reinterpret_cast<HWND>(lParam);
        // Asked while the notification is being handled, so a test can compare the control's own
        // position with the one sent.
        s.posNow = static_cast<int>(SendMessageA(s.from, TBM_GETPOS, 0, 0));
        s_scrolls.push_back(s);
        // Called after the record is stored, and with the local copy, which stays valid if the
        // callback causes further scrolls and the vector grows.
        if (s_onScroll)
            s_onScroll(s);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

std::string ListCellText(HWND list, int row, int subItem)
{
    char buffer[64] = {};
    LVITEMA item;
    item.iSubItem = subItem;
    item.pszText = buffer;
    item.cchTextMax = sizeof buffer;
    SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return buffer;
}

std::string TreeItemText(HWND tree, HTREEITEM item)
{
    char buffer[64] = {};
    TVITEMA tv;
    tv.mask = TVIF_TEXT;
    tv.hItem = item;
    tv.pszText = buffer;
    tv.cchTextMax = sizeof buffer;
    // The marker tells a refused request from an item whose text is empty.
    if (!SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv)))
        return "<refused>";
    return buffer;
}

HWND CommonControlTest::CreateParent(int w, int hgt)
{
    HWND hwnd = CreateWindowExA(0, "ComctlParent", "Parent", WS_OVERLAPPEDWINDOW, 10, 10, w, hgt, nullptr, nullptr,
                                nullptr, nullptr);
    ShowWindow(hwnd, SW_SHOW);
    h.Pump();
    return hwnd;
}

HWND CommonControlTest::CreateTrackbar(HWND parent, DWORD style, int x, int y, int w, int hgt)
{
    HWND hwnd = CreateWindowExA(0, TRACKBAR_CLASSA, nullptr, WS_CHILD | WS_VISIBLE | style, x, y, w, hgt, parent,
                                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(101)), nullptr, nullptr);
    h.Pump();
    return hwnd;
}

Codes CommonControlTest::Notified() const
{
    Codes out;
    for (const Scroll& s : s_scrolls)
        out.emplace_back(s.code, s.pos);
    return out;
}

// Maps a position to a pixel along the channel, rounding to nearest by adding half the span. With
// a channel from 10 to 111 and a range of 0 to 10, travel is 100 and position 3 gives 10 + (300 +
// 5) / 10 = 40. The range must not be empty, as its span is the divisor.
int CommonControlTest::PixelOf(HWND trackbar, int pos)
{
    RECT channel = ChannelRect(trackbar);
    bool vertical = (GetWindowLongA(trackbar, GWL_STYLE) & TBS_VERT) != 0;
    long long first = vertical ? channel.top : channel.left;
    long long travel = (vertical ? channel.bottom : channel.right) - 1 - first;
    long long min = static_cast<int>(SendMessageA(trackbar, TBM_GETRANGEMIN, 0, 0));
    long long span = static_cast<int>(SendMessageA(trackbar, TBM_GETRANGEMAX, 0, 0)) - min;
    return static_cast<int>(first + ((pos - min) * travel + span / 2) / span);
}

RECT CommonControlTest::ThumbRect(HWND trackbar)
{
    RECT r;
    SendMessageA(trackbar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&r));
    return r;
}

RECT CommonControlTest::ChannelRect(HWND trackbar)
{
    RECT r;
    SendMessageA(trackbar, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&r));
    return r;
}

std::uint32_t CommonControlTest::Role(int index)
{
    COLORREF c = GetSysColor(index);
    // COLORREF keeps red in the low byte; this puts it on top, so 0x030201 becomes 0x010203.
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

}  // namespace comctltest
