// The font the list view and the tree view draw their labels in: the icon-title font until
// WM_SETFONT gives another, and again once WM_SETFONT gives none; WM_GETFONT answers the font
// drawn with.
#include <cstring>
#include <string>

#include "comctl_fixture.h"

namespace comctltest {
namespace {

LOGFONTA IconTitleFont()
{
    LOGFONTA lf;
    EXPECT_TRUE(SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof lf, &lf, 0));
    return lf;
}

// Reads back the description behind a font handle, so fonts can be compared by height, weight and
// face even when their handles differ.
LOGFONTA LogFontOf(HFONT font)
{
    LOGFONTA lf;
    // GetObjectA answers the number of bytes it stored, so a full structure's size shows that the
    // handle named a font.
    EXPECT_EQ(GetObjectA(font, sizeof lf, &lf), static_cast<int>(sizeof lf));
    return lf;
}

// Measures on a memory device context of its own, so the expected label width doesn't come from
// the control under test.
int TextWidthInFont(const LOGFONTA& lf, const char* text)
{
    HFONT font = CreateFontIndirectA(&lf);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size;
    GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
    // The font has to leave the device context before DeleteObject, since a font still selected
    // there is in use.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    return size.cx;
}

class LabelFont : public CommonControlTest {};

TEST_F(LabelFont, TheIconTitleFontIsANormalWeightEightPointSans)
{
    LOGFONTA lf = IconTitleFont();
    // A negative height asks for the character height without internal leading: 8 * 96 / 72 is
    // 10.67, rounded to 11.
    EXPECT_EQ(lf.lfHeight, -11);  // 8 points at 96 dots per inch
    EXPECT_EQ(lf.lfWeight, FW_NORMAL);
    // The high four bits hold the family and the low ones the pitch, which the mask drops.
    EXPECT_EQ(lf.lfPitchAndFamily & 0xF0, FF_SWISS);
    // The same face as the one the rest of the interface uses.
    EXPECT_STREQ(lf.lfFaceName, LogFontOf(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))).lfFaceName);
    LOGFONTA small;
    // A size one byte short is refused, and so is a null buffer with the right size.
    EXPECT_FALSE(SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof small - 1, &small, 0));
    EXPECT_FALSE(SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof small, nullptr, 0));
}

TEST_F(LabelFont, ListAndTreeUseTheIconTitleFontUntilGivenAnother)
{
    const LOGFONTA title = IconTitleFont();
    LOGFONTA bigLf = title;
    bigLf.lfHeight = -20;
    bigLf.lfWeight = FW_BOLD;
    HFONT big = CreateFontIndirectA(&bigLf);
    HWND parent = CreateParent(400, 300);
    for (const char* cls : {WC_LISTVIEWA, WC_TREEVIEWA}) {
        // Both classes get the same style bits; to a tree view the LVS_REPORT bit means
        // TVS_HASBUTTONS, which has no bearing on the font.
        HWND control = CreateWindowExA(0, cls, nullptr, WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 200, 100, parent,
                                       nullptr, nullptr, nullptr);
        // Asks the control anew on each call, so the checks after each WM_SETFONT see the current
        // font.
        auto font = [&] { return reinterpret_cast<HFONT>(Send(control, WM_GETFONT)); };
        ASSERT_NE(font(), nullptr) << cls;
        LOGFONTA drawn = LogFontOf(font());
        EXPECT_EQ(drawn.lfHeight, title.lfHeight) << cls;
        EXPECT_EQ(drawn.lfWeight, title.lfWeight) << cls;
        EXPECT_STREQ(drawn.lfFaceName, title.lfFaceName) << cls;
        Send(control, WM_SETFONT, reinterpret_cast<WPARAM>(big), TRUE);
        EXPECT_EQ(font(), big) << cls;
        Send(control, WM_SETFONT, 0, TRUE);
        ASSERT_NE(font(), nullptr) << cls;
        // The height alone tells the fonts apart here: -11 for the title font against -20 for the
        // big one.
        EXPECT_EQ(LogFontOf(font()).lfHeight, title.lfHeight) << cls;
        DestroyWindow(control);
    }
    // WM_SETFONT leaves ownership with the caller, and both passes of the loop use this font, so
    // it goes only after the last control.
    DeleteObject(big);
}

// The labels are measured, and drawn, in that font: a label's rectangle is its text's width in
// it and the padding on either side.
TEST_F(LabelFont, LabelsAreMeasuredInTheIconTitleFont)
{
    const char* text = "Team Members";
    const int width = TextWidthInFont(IconTitleFont(), text);
    HWND parent = CreateParent(400, 300);

    HWND tree = CreateWindowExA(0, WC_TREEVIEWA, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 200, 100, parent, nullptr,
                                nullptr, nullptr);
    TVINSERTSTRUCTA in;
    in.hParent = TVI_ROOT;
    in.hInsertAfter = TVI_LAST;
    in.item.mask = TVIF_TEXT;
    in.item.pszText = const_cast<char*>(text);
    auto item = reinterpret_cast<HTREEITEM>(Send(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&in)));
    RECT r;
    // TVM_GETITEMRECT takes the item handle from the start of the rectangle it will fill; a 64-bit
    // handle covers both left and top, hence the byte copy.
    std::memcpy(static_cast<void*>(&r), &item, sizeof item);
    // TRUE asks for the text's rectangle alone, not the whole row's.
    ASSERT_TRUE(Send(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r)));
    EXPECT_EQ(r.right - r.left, width + 4);

    HWND list = CreateWindowExA(0, WC_LISTVIEWA, nullptr, WS_CHILD | WS_VISIBLE | LVS_LIST, 0, 120, 200, 100, parent,
                                nullptr, nullptr, nullptr);
    LVITEMA row;
    row.mask = LVIF_TEXT;
    row.iItem = 0;
    row.pszText = const_cast<char*>(text);
    Send(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&row));
    RECT label{};
    // On input, left says which part is wanted; the answer overwrites it.
    label.left = LVIR_LABEL;
    ASSERT_TRUE(Send(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&label)));
    EXPECT_EQ(label.right - label.left, width + 4);
}

}  // namespace
}  // namespace comctltest
