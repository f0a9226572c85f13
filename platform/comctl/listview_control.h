// What a list view keeps per window and how it answers its messages. Only the rows in sight
// are laid out and drawn: every mode places row i by arithmetic on i, so painting, scrolling
// and the keys cost the same for six rows as for a hundred thousand.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "comctl/default_font.h"
#include "comctl/label_edit.h"
#include "comctl/listview_selection.h"
#include "comctl/type_ahead.h"
#include "commctrl.h"
#include "user/accessible.h"
#include "user/controls/control.h"

namespace comctl::listview {

constexpr int kLargeCellWidth = 75;  // the platform's icon spacing
constexpr int kLargeIcon = 32;
constexpr int kSmallIcon = 16;
constexpr int kLabelGap = 2;     // between an icon and its label
constexpr int kCellMargin = 6;   // inside a report cell
constexpr int kMinListCell = 60; // narrowest small-icon and list cell
constexpr UINT_PTR kEditTimer = 0x7C02;  // from a click on the selected label to its edit

struct Row {
    std::string text;
    std::vector<std::string> cells;  // cells 1, 2, ...: cells[k - 1]
    int image{0};
    UINT state{0};
    LPARAM lParam{0};

    const std::string& Cell(int k) const
    {
        static const std::string kEmpty;
        if (k == 0)
            return text;
        return static_cast<std::size_t>(k) <= cells.size() ? cells[static_cast<std::size_t>(k) - 1] : kEmpty;
    }
};

struct Column {
    int fmt{LVCFMT_LEFT};
    int width{0};
    int subItem{0};
    std::string text;
};

enum class Mode { Icon = LVS_ICON, Report = LVS_REPORT, SmallIcon = LVS_SMALLICON, List = LVS_LIST };

// Where row i stands and how it is drawn, in client coordinates with scrolling applied.
struct RowBox {
    RECT bounds{};
    RECT icon{};
    RECT label{};
};

class ListViewControl : public user::Control {
public:
    ListViewControl(HWND hwnd, const CREATESTRUCTA& cs);
    ~ListViewControl();
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);

private:
    user::AccessibleDescription Describe() const;
    Mode CurrentMode() const { return static_cast<Mode>(Style() & LVS_TYPEMASK); }
    int Count() const { return static_cast<int>(m_rows.size()); }
    bool Valid(int i) const { return i >= 0 && i < Count(); }
    // The row indices kept besides the selection's, each moved along as rows come and go.
    std::array<int*, 3> Marks() { return {&m_pendingEdit, &m_beginRow, &m_editRow}; }

    // Rows and columns (listview.cpp).
    LRESULT InsertRow(const LVITEMA* item);
    bool SetRow(const LVITEMA* item);
    bool GetRow(LVITEMA* item) const;
    bool DeleteRow(int index);
    bool DeleteAll();
    LRESULT GetCellText(int index, LVITEMA* item) const;
    LRESULT InsertColumn(int index, const LVCOLUMNA* column);
    bool SetColumn(int index, const LVCOLUMNA* column);
    bool GetColumn(int index, LVCOLUMNA* column) const;
    bool DeleteColumn(int index);
    bool SetColumnWidth(int index, int width);
    int NextRow(int start, UINT flags) const;
    HIMAGELIST SetImageList(WPARAM which, HIMAGELIST list);
    void MeasureLabel(const std::string& text);
    // How wide `text` is in the list's font; plain ASCII is summed from the font's widths
    // kept here, as a folder's worth of names is measured row by row.
    int LabelWidth(const std::string& text) const;
    void SetFont(HFONT font);
    void CreateHeader();
    void SyncHeader();
    void OnHeaderNotify(const NMHEADERA& nm);
    LRESULT OnStyleChanged(WPARAM which);
    LRESULT OnSize();
    LRESULT OnSetRedraw(WPARAM redraw, LPARAM lParam);
    LRESULT OnSetFont(HFONT font, LPARAM redraw);
    // From the header, which is the list's child.
    LRESULT OnNotify(const NMHDR* nm);

    // The LVM_ messages not answered by the members above and below.
    // LVM_GETBKCOLOR, LVM_GETTEXTCOLOR or LVM_GETTEXTBKCOLOR as `msg`: the system's colour for
    // CLR_DEFAULT.
    LRESULT GetColor(UINT msg) const;
    // LVM_SETBKCOLOR, LVM_SETTEXTCOLOR or LVM_SETTEXTBKCOLOR as `msg`.
    LRESULT SetColor(UINT msg, LPARAM color);
    LRESULT ImageListAnswer(WPARAM which) const;
    LRESULT GetItemRect(int index, RECT* r) const;
    LRESULT HitTest(LVHITTESTINFO* info) const;
    LRESULT MakeVisible(int index);
    LRESULT ColumnWidth(int index) const;
    LRESULT Origin(POINT* p) const;
    // Index -1 changes every row.
    LRESULT SetItemState(int index, const LVITEMA* item);
    LRESULT ItemState(int index, UINT mask) const;
    LRESULT SetCellText(int index, const LVITEMA* given);
    // Index -1 cancels the edit open.
    LRESULT EditLabel(int index);
    LRESULT ReserveRows(int count);
    // WM_NOTIFY with an NMLISTVIEW to the parent; false once the list is gone.
    bool NotifyList(UINT code, NMLISTVIEW& nm, LRESULT* answer = nullptr);
    // A state change through LVN_ITEMCHANGING and LVN_ITEMCHANGED; false once the list is gone.
    bool ChangeState(int index, UINT state, UINT mask);
    bool ChangeStateAll(UINT state, UINT mask);

    // Layout, scrolling and painting (listview_view.cpp).
    RECT ViewArea() const;  // the client area below the header
    bool HeaderShown() const
    {
        return m_header != nullptr && (GetWindowLongPtrA(m_header, GWL_STYLE) & WS_VISIBLE) != 0;
    }
    int LineHeight() const { return m_lineHeight; }
    int RowHeight() const;
    int LargeCellHeight() const;
    int ListCellWidth() const;
    int ColumnsAcross() const;  // large and small icons: cells in a row
    int RowsDown() const;       // list: cells in a column
    int ReportWidth() const;
    RowBox BoxOf(int index) const;
    // The rows that may show in `area` (client coordinates), first and one past the last.
    void VisibleRange(const RECT& area, int& first, int& last) const;
    int HitTest(POINT pt, UINT* flags) const;
    void UpdateScrollBars();
    void ScrollTo(int x, int y);
    void OnScroll(int bar, WORD code);
    void EnsureVisible(int index);
    void InvalidateRow(int index);
    void InvalidateAll()
    {
        if (m_redraw)
            InvalidateRect(m_hwnd, nullptr, TRUE);
    }
    void LayoutHeader();
    void Paint(HDC given);
    void PaintRow(HDC dc, int index, bool focused) const;
    int CountPerPage() const;
    int TopIndex() const;

    // The mouse, the keyboard, the selection and label editing (listview_input.cpp).
    void OnPress(LPARAM lParam, bool twice);
    void OnRelease(LPARAM lParam);
    bool OnKey(WPARAM key);
    KeySteps StepsOf(Mode mode) const;
    // Typed letters move to the next row whose label starts with them (type_ahead.h).
    void OnChar(WPARAM ch);
    void OnFocus(bool gained);
    // Moves the focus to `index`, selecting as the modifiers ask, and brings it into view.
    void MoveTo(int index, bool shift, bool ctrl);
    bool DeselectBetween(int from, int to);
    bool SelectOnly(int index);
    bool SelectRange(int from, int to);
    // Label editing: the parent hears of it first and may refuse; null when nothing opened.
    HWND BeginEdit(int index);
    void EditEnded(const char* text);
    LRESULT OnEditTimer();
    void CancelPendingEdit();
    // An open edit ends before the rows move under it; false once the list is gone.
    bool EndEdit(LabelEdit::Outcome outcome);

    HWND m_header{nullptr};
    DefaultFont m_defaultFont;
    HFONT m_font{nullptr};
    HDC m_measure{nullptr};  // a memory DC holding the font, for label widths
    std::array<int, 128> m_asciiWidths{};  // the font's advance for each ASCII character
    int m_lineHeight{13};
    bool m_redraw{true};  // WM_SETREDRAW: while off, rows come and go without a scroll bar or repaint each
    int m_widestLabel{0};
    std::vector<Row> m_rows;
    Selection m_selection;  // the rows holding LVIS_SELECTED, the one holding LVIS_FOCUSED
    std::vector<Column> m_columns;
    HIMAGELIST m_normal{nullptr};
    HIMAGELIST m_small{nullptr};
    HIMAGELIST m_state{nullptr};
    COLORREF m_bk{CLR_DEFAULT};
    COLORREF m_text{CLR_DEFAULT};
    COLORREF m_textBk{CLR_DEFAULT};
    POINT m_scroll{};    // pixels, or rows down in report mode and cells across in list mode
    bool m_pressed{false};
    int m_pressRow{-1};
    TypeAhead m_typeAhead;
    // Rows that follow their row as rows come and go, and turn -1 once it is deleted.
    int m_pendingEdit{-1};  // the label clicked, waiting for the double-click time
    int m_beginRow{-1};     // the row whose edit waits for the parent's answer to its begin
    int m_editRow{-1};      // the row being edited, until the parent has answered its end
    LabelEdit m_editor{kEditTimer};
};

}  // namespace comctl::listview
