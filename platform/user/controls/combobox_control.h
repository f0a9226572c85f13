// The combo box's state and behaviour, shared by its window procedure and its messages.
//
// Every style draws and behaves as CBS_DROPDOWNLIST: a face that shows the chosen item and
// opens a drop-down list. The items live in that list (a list box without LBS_NOTIFY); the
// choice is the combo box's own, so the list's highlight may wander while it is open and
// the choice changes only when the user accepts. Items may be indented in the list by leading
// spaces; the face shows the choice without them.
//
// What the parent hears, through WM_COMMAND:
// - opening (a click on the face, F4, Alt+Down): CBN_DROPDOWN, before the list shows;
// - accepting (a click on an item, Enter, F4, Alt+Up): CBN_SELENDOK, CBN_CLOSEUP, then
//   CBN_SELCHANGE when the choice changed; the list is gone and CB_GETCURSEL gives the new
//   choice by the first of them;
// - cancelling (Escape, a click outside the list, the focus leaving): CBN_SELENDCANCEL,
//   CBN_CLOSEUP; the choice stays;
// - a step while closed (the arrows, Home, End, the pages, a typed first letter, the wheel):
//   CBN_SELCHANGE when the choice changed;
// - CBN_SETFOCUS and CBN_KILLFOCUS with the focus; CBN_ERRSPACE when an item does not fit.
#pragma once

#include <string>

#include "user/accessible.h"
#include "user/controls/control.h"
#include "windows.h"

namespace user::combobox {

constexpr int kEdge = 2;        // the sunken edge round the face
constexpr int kFieldMargin = 1;  // between the edge and the highlighted field

class ComboBoxControl : public Control {
public:
    ComboBoxControl(HWND hwnd, const CREATESTRUCTA& cs);
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);

    // The drop-down list's mouse, activation and capture, while the list is open: true when
    // taken here, with the answer in `result`.
    bool FromList(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

private:
    AccessibleDescription Describe() const;
    LRESULT ToList(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return SendMessageA(m_list, msg, wParam, lParam);
    }
    int Count() const { return static_cast<int>(ToList(LB_GETCOUNT)); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    int FaceHeight() const { return m_fieldHeight + 2 * (kEdge + kFieldMargin); }
    RECT ButtonRect() const;
    RECT FieldRect() const;
    std::string ItemText(int index) const;

    void CreateList();
    void MeasureItems();
    void FitFace();
    void OnSize(int height);
    void Invalidate() const { InvalidateRect(m_hwnd, nullptr, FALSE); }

    // Each returns false when the parent's answer destroyed the combo box.
    bool ChooseByUser(int index);
    void Open();
    bool Close(bool accept);
    RECT DropRect() const;

    // The messages (combobox_messages.cpp).
    LRESULT OnCreate();
    LRESULT OnDestroy(WPARAM wParam, LPARAM lParam);
    void SetFont(HFONT font, bool redraw);
    LRESULT SetRedraw(WPARAM wParam, LPARAM lParam);
    void OnEnable(bool enabled);
    void OnSetFocus();
    void OnKillFocus();
    LRESULT OnSysKey(WPARAM key, LPARAM lParam);
    LRESULT SetText(LPARAM text);
    LRESULT ResetContent();
    LRESULT SelectString(WPARAM after, LPARAM prefix);
    LRESULT ShowDropDown(bool show);
    LRESULT GetDroppedControlRect(RECT* rect) const;
    LRESULT SetDroppedWidth(int width);
    LRESULT GetDroppedWidth() const;
    LRESULT SetItemHeight(int which, int height);
    LRESULT SetExtendedUi(bool on);
    LRESULT GetComboBoxInfo(COMBOBOXINFO* info) const;

    // The drop-down list's messages while it is open (FromList).
    int ListItemAt(POINT p) const;
    bool OutsideList(POINT p) const;
    void OnListCaptureChanged(HWND to);
    void OnListMouseMove(POINT p);
    void OnListPress(POINT p);
    void OnListRelease(POINT p);
    void OnListOtherPress(POINT p);

    LRESULT Added(LRESULT index);
    LRESULT Deleted(int index, LRESULT result);
    LRESULT SetChoice(int index);
    void OnPress();
    LRESULT OnKey(WPARAM key, bool alt);
    LRESULT OnChar(WPARAM ch);
    void OnWheel(WPARAM wParam);
    LRESULT GetText(WPARAM size, char* buffer) const;
    LRESULT DialogCode(const MSG* msg) const;
    void Paint();
    void PaintFace(HDC dc, HBRUSH background, bool enabled);

    HWND m_list{nullptr};
    HFONT m_font{nullptr};
    int m_selected{-1};
    int m_fieldHeight{15};    // the face's text field, CB_SETITEMHEIGHT -1
    int m_itemHeight{15};     // a row of the list
    int m_dropHeight{100};    // the face and its list together: the window's height at creation
    int m_droppedWidth{0};    // CB_SETDROPPEDWIDTH; the face's width when wider
    bool m_dropped{false};
    bool m_pressed{false};    // the button held down by the press that opened the list
    bool m_extendedUi{false};
    bool m_fitting{false};    // the face is being cut to its height
    int m_wheelDelta{0};
};

}  // namespace user::combobox
