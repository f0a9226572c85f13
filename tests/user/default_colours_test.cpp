// The default answers to the colour queries that controls send their parents.
#include "test_windows.h"

using namespace wintest;

namespace {

class DefaultColours : public WindowTest {};

// The answer to a query has three parts: the brush returned and the text and background colours
// set in the device context.
TEST_F(DefaultColours, EachQueryAnswersWindowTextOnTheBackgroundOfItsKind)
{
    struct Case {
        UINT query;
        int background;
    };
    const Case cases[] = {
        {WM_CTLCOLORMSGBOX, COLOR_BTNFACE}, {WM_CTLCOLOREDIT, COLOR_WINDOW},         {WM_CTLCOLORLISTBOX, COLOR_WINDOW},
        {WM_CTLCOLORBTN, COLOR_BTNFACE},    {WM_CTLCOLORDLG, COLOR_BTNFACE},         {WM_CTLCOLORSCROLLBAR, COLOR_SCROLLBAR},
        {WM_CTLCOLORSTATIC, COLOR_BTNFACE},
    };
    HWND top = CreateTop();
    HDC dc = GetDC(top);
    for (const Case& c : cases) {
        // Puts in colours that are not the expected ones. Otherwise a query that set nothing could
        // pass on what the one before it left.
        SetTextColor(dc, RGB(1, 2, 3));
        SetBkColor(dc, RGB(4, 5, 6));
        auto brush = reinterpret_cast<HBRUSH>(DefWindowProcA(top, c.query, reinterpret_cast<WPARAM>(dc), 0));
        // Compared by handle: the system keeps one brush for each colour index.
        EXPECT_EQ(brush, GetSysColorBrush(c.background)) << "query 0x" << std::hex << c.query;
        EXPECT_EQ(GetTextColor(dc), GetSysColor(COLOR_WINDOWTEXT)) << "query 0x" << std::hex << c.query;
        EXPECT_EQ(GetBkColor(dc), GetSysColor(c.background)) << "query 0x" << std::hex << c.query;
    }
    ReleaseDC(top, dc);
}

}  // namespace
