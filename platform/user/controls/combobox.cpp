// The COMBOBOX control: its face, its drop-down list and what the user does with them.
#include "user/controls/combobox.h"

#include <algorithm>

#include "common/utf8.h"
#include "gdi/saved_dc.h"
#include "gdi/style_painter.h"
#include "user/controls/combobox_control.h"
#include "user/controls/control_class.h"
#include "user/controls/key_steps.h"
#include "user/controls/listbox.h"

namespace user::combobox {

namespace {

constexpr LRESULT kNoActivate = 3;  // the WM_MOUSEACTIVATE answer
// A byte offset, just past the pointer-sized first slot. The list's window class must reserve
// extra bytes for both slots; CreateList writes this one and ComboListProc reads it.
constexpr int kComboSlot = static_cast<int>(sizeof(LONG_PTR));  // the drop-down list's second slot: its combo box

// The coordinates are signed: with the mouse captured, a point left of or above the list comes out
// negative, not near 65535.
POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

}  // namespace

// The scroll bars asked for are the drop-down list's, which always has its own.
ComboBoxControl::ComboBoxControl(HWND hwnd, const CREATESTRUCTA& cs) : Control(hwnd), m_dropHeight(cs.cy)
{
    // ControlProc has not filled the window's slot yet, so a message sent from here gets the
    // default processing and not this half-made object.
    SetWindowLongPtrA(hwnd, GWL_STYLE, static_cast<LONG_PTR>(cs.style & ~static_cast<DWORD>(WS_VSCROLL | WS_HSCROLL)));
}

// The arrow button has a scroll bar's width, cut to what lies between the edges. If kEdge were 2
// and the scroll bar 16 wide, a client of 100 by 20 would give 82, 2, 98, 18, and one only 10 wide
// a button from 2 to 8.
RECT ComboBoxControl::ButtonRect() const
{
    RECT c = Client();
    int width = std::min<int>(GetSystemMetrics(SM_CXVSCROLL), std::max<int>(0, c.right - 2 * kEdge));
    return RECT{c.right - kEdge - width, kEdge, c.right - kEdge, std::max<int>(kEdge, c.bottom - kEdge)};
}

RECT ComboBoxControl::FieldRect() const
{
    RECT c = Client();
    RECT button = ButtonRect();
    int inset = kEdge + kFieldMargin;
    // The lower bounds make the field empty, not inverted, when the window is too small for it.
    return RECT{inset, inset, std::max<int>(inset, button.left - kFieldMargin), std::max<int>(inset, c.bottom - inset)};
}

std::string ComboBoxControl::ItemText(int index) const
{
    if (!Valid(index))
        return {};
    // One byte more than the text, for the terminator LB_GETTEXT writes; the resize to the
    // returned length drops it again. A text of 5 bytes is read into 6 and cut back to 5.
    std::string text(static_cast<std::size_t>(ToList(LB_GETTEXTLEN, static_cast<WPARAM>(index))) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        ToList(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

void ComboBoxControl::CreateList()
{
    // A popup, so that it can reach beyond the parent's client area; m_hwnd becomes its owner, and
    // the list is destroyed with it. It starts hidden at 1 by 1, and Open gives it its place and
    // size.
    DWORD style = WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_COMBOBOX |
                  ((Style() & CBS_SORT) ? LBS_SORT : 0);
    m_list = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kComboListClass, nullptr, style, 0,
                             0, 1, 1, m_hwnd, nullptr, nullptr, nullptr);
    // Until this slot is filled ComboListProc finds no combo box, so the messages of the list's
    // creation go straight to ListBoxProc.
    if (m_list != nullptr)
        SetWindowLongPtrA(m_list, kComboSlot, reinterpret_cast<LONG_PTR>(m_hwnd));
}

void ComboBoxControl::MeasureItems()
{
    TEXTMETRICA tm = MetricsOf(m_font);
    // The lower bound matters: DropRect and OnKey divide by m_itemHeight. A font 16 high gives
    // items of 16 and a field of 18.
    m_itemHeight = std::clamp<int>(tm.tmHeight, 1, 255);
    m_fieldHeight = std::clamp<int>(tm.tmHeight + 2, 1, 255);
    ToList(LB_SETITEMHEIGHT, 0, MAKELPARAM(m_itemHeight, 0));
}

// The window is only as high as its face: the height it was given beyond that is the list's.
void ComboBoxControl::FitFace()
{
    RECT window, client;
    GetWindowRect(m_hwnd, &window);
    GetClientRect(m_hwnd, &client);
    // What borders add to the client height; SetWindowPos takes the height of the whole window.
    int frame = (window.bottom - window.top) - client.bottom;
    if (client.bottom == FaceHeight())
        return;
    // The resize comes back to OnSize before SetWindowPos returns; the flag marks the height as
    // the control's own, so m_dropHeight is kept.
    m_fitting = true;
    SetWindowPos(m_hwnd, nullptr, 0, 0, window.right - window.left, FaceHeight() + frame,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_fitting = false;
    Invalidate();
}

// A new height given by the program is, as at creation, the face and the list together.
void ComboBoxControl::OnSize(int height)
{
    Invalidate();
    // A height equal to the face's says nothing about the list, so the earlier m_dropHeight
    // stands.
    if (m_fitting || height == FaceHeight())
        return;
    m_dropHeight = height;
    FitFace();
}

bool ComboBoxControl::ChooseByUser(int index)
{
    if (index == m_selected || !Valid(index))
        return true;
    // Stored before the parent is told, so a parent that asks for the selection during
    // CBN_SELCHANGE gets the new one. SetChoice, by contrast, notifies nobody.
    m_selected = index;
    Invalidate();
    return NotifyParent(CBN_SELCHANGE);
}

// Below the face, or above it when the screen ends first; as wide as the face at least, and
// as high as the items need within the height the list was given.
RECT ComboBoxControl::DropRect() const
{
    RECT face;
    GetWindowRect(m_hwnd, &face);
    int border = GetSystemMetrics(SM_CYBORDER);
    // With a drop height of 120, a face of 22, borders of 1 and items of 16, room is 96, or 6
    // rows. Three items then give a height of 50, forty give 98, and an empty list still shows one
    // row.
    int room = std::max(m_itemHeight, m_dropHeight - FaceHeight() - 2 * border);
    int rows = std::clamp(Count(), 1, std::max(1, room / m_itemHeight));
    int height = rows * m_itemHeight + 2 * border;
    int width = std::max<int>(face.right - face.left, m_droppedWidth);
    int top = face.bottom;
    // When the list fits neither below nor above, it stays below and runs off the screen.
    if (top + height > GetSystemMetrics(SM_CYSCREEN) && face.top - height >= 0)
        top = face.top - height;
    return RECT{face.left, top, face.left + width, top + height};
}

void ComboBoxControl::Open()
{
    if (m_dropped || m_list == nullptr || !IsWindowEnabled(m_hwnd))
        return;
    // The parent may fill the list now: it is measured after.
    if (!NotifyParent(CBN_DROPDOWN) || m_dropped)
        return;
    RECT r = DropRect();
    // Set before the list is shown, because FromList leaves nearly every message to the list box
    // while this is false.
    m_dropped = true;
    ToList(LB_SETCURSEL, static_cast<WPARAM>(m_selected));
    SetWindowPos(m_list, HWND_TOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Showing the list can run code that closes it again; a hidden list must not take the mouse.
    if (m_dropped)
        SetCapture(m_list);
    Invalidate();
}

// Accepting takes the list's highlighted item, cancelling keeps m_selected. The parent hears
// CBN_SELENDOK or CBN_SELENDCANCEL, then CBN_CLOSEUP, then CBN_SELCHANGE if the choice changed; a
// false from NotifyParent ends the sequence and is passed to the caller.
bool ComboBoxControl::Close(bool accept)
{
    if (!m_dropped)
        return true;
    int chosen = accept ? static_cast<int>(ToList(LB_GETCURSEL)) : m_selected;
    // Cleared before the capture is released: the WM_CAPTURECHANGED that follows would otherwise
    // reach OnListCaptureChanged and cancel a second time.
    m_dropped = false;
    m_pressed = false;
    ShowWindow(m_list, SW_HIDE);
    if (GetCapture() == m_list)
        ReleaseCapture();
    Invalidate();
    bool changed = Valid(chosen) && chosen != m_selected;
    if (changed)
        m_selected = chosen;
    if (!NotifyParent(accept ? CBN_SELENDOK : CBN_SELENDCANCEL) || !NotifyParent(CBN_CLOSEUP))
        return false;
    return !changed || NotifyParent(CBN_SELCHANGE);
}

// Gets the list's messages ahead of ListBoxProc. True means the message is dealt with and `result`
// is its answer; false hands it on to the list box.
bool ComboBoxControl::FromList(UINT msg, WPARAM, LPARAM lParam, LRESULT& result)
{
    result = msg == WM_MOUSEACTIVATE ? kNoActivate : 0;
    if (msg != WM_MOUSEACTIVATE && !m_dropped)
        return false;
    const POINT p = PointOf(lParam);
    switch (msg) {
    case WM_MOUSEACTIVATE: return true;
    // Here lParam is the window that gains the capture, not a point, so `p` is not used.
    case WM_CAPTURECHANGED: OnListCaptureChanged(reinterpret_cast<HWND>(lParam)); return true;
    case WM_MOUSEMOVE: OnListMouseMove(p); return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: OnListPress(p); return true;
    case WM_LBUTTONUP: OnListRelease(p); return true;
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: OnListOtherPress(p); return true;
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK: return true;
    default: return false;
    }
}

// The item under `p`, in the list's client coordinates; -1 for none.
int ComboBoxControl::ListItemAt(POINT p) const
{
    RECT client;
    GetClientRect(m_list, &client);
    // Tested first because LB_ITEMFROMPOINT answers with the nearest item even for a point
    // outside.
    if (!PtInRect(&client, p))
        return -1;
    LRESULT hit = ToList(LB_ITEMFROMPOINT, 0, MAKELPARAM(p.x, p.y));
    return HIWORD(hit) != 0 ? -1 : static_cast<int>(LOWORD(hit));
}

// Measures against the whole window, while ListItemAt uses the client area. A point on the border
// or scroll bar is therefore neither an item nor outside.
bool ComboBoxControl::OutsideList(POINT p) const
{
    POINT screen = p;
    ClientToScreen(m_list, &screen);
    RECT frame;
    GetWindowRect(m_list, &frame);
    return !PtInRect(&frame, screen);
}

// The list's own scroll bar may take the mouse for a while; anything else ends the list.
void ComboBoxControl::OnListCaptureChanged(HWND to)
{
    if (to != m_list && (to == nullptr || !IsChild(m_list, to)))
        Close(false);
}

void ComboBoxControl::OnListMouseMove(POINT p)
{
    // Without the capture, a press elsewhere would not reach OnListPress and could not close the
    // list.
    if (GetCapture() == nullptr)
        SetCapture(m_list);
    // The highlight follows the mouse, but m_selected stays as it was until Close accepts.
    if (int item = ListItemAt(p); item >= 0)
        ToList(LB_SETCURSEL, static_cast<WPARAM>(item));
}

void ComboBoxControl::OnListPress(POINT p)
{
    if (int item = ListItemAt(p); item >= 0) {
        ToList(LB_SETCURSEL, static_cast<WPARAM>(item));
        // Pressing only highlights; the choice is made on release.
        return;
    }
    if (OutsideList(p)) {
        Close(false);
        return;
    }
    // On the list's frame or its scroll bar: the list's own business.
    POINT screen = p;
    ClientToScreen(m_list, &screen);
    LPARAM at = MAKELPARAM(screen.x, screen.y);
    // The capture turns presses on the scroll bar into client messages, so the list is asked which
    // part was hit and gets the press again as a non-client one.
    LRESULT hit = SendMessageA(m_list, WM_NCHITTEST, 0, at);
    SendMessageA(m_list, WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), at);
}

void ComboBoxControl::OnListRelease(POINT p)
{
    // The press that opened the list began on the face, but its release arrives here because the
    // list holds the capture. Released off any item, the list stays open, so a click on the face
    // opens it, and a press dragged onto an item chooses in one movement.
    m_pressed = false;
    Invalidate();
    if (int item = ListItemAt(p); item >= 0) {
        ToList(LB_SETCURSEL, static_cast<WPARAM>(item));
        Close(true);
    }
}

void ComboBoxControl::OnListOtherPress(POINT p)
{
    if (OutsideList(p))
        Close(false);
}

LRESULT ComboBoxControl::Added(LRESULT index)
{
    if (index == LB_ERRSPACE) {
        // The notification code travels in a 16-bit half of wParam, so the negative constant is
        // cut to a WORD.
        NotifyParent(static_cast<WORD>(CBN_ERRSPACE));
        return CB_ERRSPACE;
    }
    // Keeps the selection on the same item: with 3 selected, an insertion at 1 or at 3 itself
    // makes it 4.
    if (index >= 0 && m_selected >= index)
        ++m_selected;
    return index;
}

LRESULT ComboBoxControl::Deleted(int index, LRESULT result)
{
    if (result == LB_ERR)
        return CB_ERR;
    // Deleting the selected item leaves nothing selected, with no notification; deleting item 2
    // while 5 is selected makes it 4.
    if (m_selected == index) {
        m_selected = -1;
        Invalidate();
    } else if (m_selected > index) {
        --m_selected;
    }
    return result;
}

LRESULT ComboBoxControl::SetChoice(int index)
{
    if (!Valid(index))
        index = -1;
    if (index != m_selected)
        Invalidate();
    m_selected = index;
    // A closed list needs no update, since Open sets its highlight from m_selected.
    if (m_dropped)
        ToList(LB_SETCURSEL, static_cast<WPARAM>(index));
    return index;  // -1, which is CB_ERR, when the choice was cleared
}

void ComboBoxControl::OnPress()
{
    HWND hwnd = m_hwnd;
    const Control* self = this;
    if (GetFocus() != hwnd) {
        SetFocus(hwnd);
        if (!Alive(hwnd, self))
            return;
    }
    if (m_dropped) {
        Close(false);
        return;
    }
    m_pressed = true;
    Open();
    // If the list did not open, no release will come through it to clear m_pressed.
    if (Alive(hwnd, self) && !m_dropped)
        m_pressed = false;
}

LRESULT ComboBoxControl::OnKey(WPARAM key, bool alt)
{
    // Alt with Up or Down toggles the list in either interface; F4 does so only without the
    // extended one. Closing this way accepts the highlighted item.
    bool toggles = alt ? (key == VK_DOWN || key == VK_UP) : (key == VK_F4 && !m_extendedUi);
    if (toggles) {
        if (m_dropped)
            Close(true);
        else
            Open();
        return 0;
    }
    // In an open list the stepping keys move only its highlight; with the list closed, further
    // down, they change the selection at once and notify the parent.
    if (m_dropped) {
        if (key == VK_RETURN || key == VK_ESCAPE)
            Close(key == VK_RETURN);
        else if (KeyStepOf(key) != KeyStep::None)
            ToList(WM_KEYDOWN, key);
        return 0;
    }
    if (m_extendedUi && key == VK_DOWN) {
        Open();
        return 0;
    }
    KeyStep step = KeyStepOf(key);
    // An empty list must stop here: the clamp below needs Count() - 1 to be at least 0.
    if (step == KeyStep::None || Count() == 0)
        return 0;
    int border = GetSystemMetrics(SM_CYBORDER);
    int rows = std::max(1, (m_dropHeight - FaceHeight() - 2 * border) / m_itemHeight);
    // With nothing selected the step starts from item 0 with a first size of 0, so a single step
    // lands on item 0 and does not skip it. Where 6 rows fit, the second size is 5.
    StepSizes sizes{m_selected < 0 ? 0 : 1, std::max(1, rows - 1), 0, Count() - 1};
    ChooseByUser(static_cast<int>(std::clamp<long long>(StepTarget(step, std::max(m_selected, 0), sizes), 0, Count() - 1)));
    return 0;
}

LRESULT ComboBoxControl::OnChar(WPARAM ch)
{
    if (m_dropped) {
        ToList(WM_CHAR, ch);
        return 0;
    }
    if (ch < 0x20)
        return 0;
    std::string prefix;
    utf8::Append(prefix, static_cast<char32_t>(ch));
    // LB_FINDSTRING starts after the given item and wraps round, so repeating a letter walks
    // through the items that begin with it; -1 searches from the top.
    LRESULT found = ToList(LB_FINDSTRING, static_cast<WPARAM>(m_selected), reinterpret_cast<LPARAM>(prefix.c_str()));
    if (found >= 0)
        ChooseByUser(static_cast<int>(found));
    return 0;
}

void ComboBoxControl::OnWheel(WPARAM wParam)
{
    if (m_dropped) {
        ToList(WM_MOUSEWHEEL, wParam);
        return;
    }
    // Fine-grained wheels send parts of a notch, so the remainder is kept. Three deltas of 50
    // against a WHEEL_DELTA of 120 give one notch at the third and leave 30.
    m_wheelDelta += GET_WHEEL_DELTA_WPARAM(wParam);
    int notches = m_wheelDelta / WHEEL_DELTA;
    m_wheelDelta -= notches * WHEEL_DELTA;
    // Turning the wheel up is positive and moves to a lower index. With nothing selected, a notch
    // either way lands on item 0.
    if (notches != 0 && Count() > 0)
        ChooseByUser(std::clamp(m_selected - notches, 0, Count() - 1));
}

LRESULT ComboBoxControl::GetText(WPARAM size, char* buffer) const
{
    if (buffer == nullptr || size == 0)
        return 0;
    std::string text = ItemText(m_selected);
    std::size_t n = std::min<std::size_t>(text.size(), size - 1);
    // A cut must not split a UTF-8 character, so it backs up over continuation bytes. "café" is 5
    // bytes; a buffer of 5 leaves room for 4, which would end inside the é, so only "caf" is
    // copied.
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    text.copy(buffer, n);
    buffer[n] = '\0';
    return static_cast<LRESULT>(n);
}

// Enter and Escape close an open list rather than the dialog.
LRESULT ComboBoxControl::DialogCode(const MSG* msg) const
{
    LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    // Claims just this one message, so with the list closed both keys still work the dialog.
    if (m_dropped && msg != nullptr && msg->message == WM_KEYDOWN &&
        (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
        code |= DLGC_WANTMESSAGE;
    return code;
}

// The colour query may run any code, even code that destroys the combo box: nothing of it is
// drawn then.
void ComboBoxControl::Paint()
{
    HWND hwnd = m_hwnd;
    const Control* self = this;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    {
        // The block ends `saved` while dc is still valid, before EndPaint gives it back.
        gdi::SavedDC saved(dc);
        if (m_font != nullptr)
            SelectObject(dc, m_font);
        bool enabled = IsWindowEnabled(hwnd) != FALSE;
        HBRUSH background = ParentBrush(enabled ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC, dc);
        if (Alive(hwnd, self))
            PaintFace(dc, background, enabled);
    }
    EndPaint(hwnd, &ps);
}

void ComboBoxControl::PaintFace(HDC dc, HBRUSH background, bool enabled)
{
    // Read before anything else changes it: the parent may have set it while answering the colour
    // query.
    COLORREF text = GetTextColor(dc);
    RECT inner = Client();
    // BF_ADJUST shrinks `inner` to inside the edge, so the fill does not cover the edge.
    DrawEdge(dc, &inner, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    FillRect(dc, &inner, background);
    RECT button = ButtonRect();
    DrawFrameControl(dc, &button, DFC_SCROLL,
                     DFCS_SCROLLCOMBOBOX | (m_pressed ? DFCS_PUSHED : 0) | (enabled ? 0 : DFCS_INACTIVE));
    RECT field = FieldRect();
    bool focused = GetFocus() == m_hwnd;
    if (focused) {
        gdi::FillWithRole(dc, field, COLOR_HIGHLIGHT);
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
        SetTextColor(dc, enabled ? text : GetSysColor(COLOR_GRAYTEXT));
    }
    SetBkMode(dc, TRANSPARENT);
    std::string shown = ItemText(m_selected);
    // Leading spaces are dropped on the face only. For a text of nothing but spaces the search
    // returns npos, which the min turns into the full length, leaving it empty.
    shown.erase(0, std::min(shown.size(), shown.find_first_not_of(' ')));
    RECT textRect{field.left + 2, field.top, field.right, field.bottom};
    DrawTextA(dc, shown.c_str(), static_cast<int>(shown.size()), &textRect,
              DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (focused)
        DrawFocusRect(dc, &field);
}

}  // namespace user::combobox

namespace user {

LRESULT CALLBACK ComboBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return ControlProc<combobox::ComboBoxControl>(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK ComboListProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto combo = reinterpret_cast<HWND>(GetWindowLongPtrA(hwnd, combobox::kComboSlot));
    // The control is null once ControlProc has cleared the combo box's slot at WM_NCDESTROY;
    // messages the list still gets then go to ListBoxProc alone.
    if (auto* control = combo != nullptr ? ControlOf<combobox::ComboBoxControl>(combo) : nullptr) {
        LRESULT result = 0;
        // `result` is a local, so returning it is sound even when the handling destroyed the combo
        // box.
        if (control->FromList(msg, wParam, lParam, result))
            return result;
    }
    return ListBoxProc(hwnd, msg, wParam, lParam);
}

}  // namespace user
