/*
 * Runs a temporary edit control over a label by subclassing it, and measures text as a window
 * would draw it. Begin creates the field, hooks it and sizes it; from then on FieldProc sees its
 * messages, refits it after changes to the text, and turns Enter, Escape and a lost focus into a
 * call of End. End and Abandon unhook the field and clear m_field before they destroy the window,
 * so messages sent during the destruction no longer find an open edit. The double-click wait is
 * independent of the field and has its own timer and window.
 */
#include "comctl/label_edit.h"

#include <algorithm>
#include <string>
#include <utility>

#include "comctl/prop_subclass.h"
#include "gdi/saved_dc.h"
#include "gdi/text.h"
#include "user/controls/control_class.h"

namespace comctl {

namespace {

// The field while it is open, passing its messages through FieldProc.
constexpr PropSubclass kField{"LabelEdit", "LabelEdit.proc", LabelEdit::FieldProc};
constexpr int kFieldMargin = 1;  // between the field's border and its text
constexpr int kCaretRoom = 2;    // so the caret after the last character stays inside

}  // namespace

int TextWidthIn(HWND window, HFONT font, std::string_view text)
{
    HDC dc = GetDC(window);
    int width = 0;
    {
        gdi::SavedDC saved(dc);
        if (font != nullptr)
            SelectObject(dc, font);
        width = gdi::TextWidth(dc, text);
    }
    ReleaseDC(window, dc);
    return width;
}

void LabelEdit::Wait(HWND owner)
{
    // SetTimer with the same window and id replaces the running timer, so another Wait on that
    // owner starts the full time again.
    m_waiting = owner;
    SetTimer(owner, m_waitTimer, GetDoubleClickTime(), nullptr);
}

void LabelEdit::StopWaiting()
{
    // m_waiting is cleared as it is read, so a second call finds null and kills nothing.
    if (m_waiting != nullptr)
        KillTimer(std::exchange(m_waiting, nullptr), m_waitTimer);
}

HWND LabelEdit::Begin(HWND owner, const RECT& label, std::string_view text, HFONT font, EndHandler onEnd)
{
    // An edit still open is dropped here, and its handler never runs.
    Abandon();
    HWND field = CreateWindowExA(0, "Edit", nullptr, WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, label.left, label.top,
                                 label.right - label.left, label.bottom - label.top, owner, nullptr, nullptr, nullptr);
    if (field == nullptr)
        return nullptr;
    m_owner = owner;
    m_field = field;
    m_font = font;
    m_label = label;
    m_onEnd = std::move(onEnd);
    if (font != nullptr)
        SendMessageA(field, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageA(field, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(kFieldMargin, kFieldMargin));
    // A string_view need not end in a zero, which SetWindowTextA needs.
    std::string copy(text);
    SetWindowTextA(field, copy.c_str());
    SendMessageA(field, EM_SETSEL, 0, -1);
    kField.Hook(field, this);
    Fit();
    ShowWindow(field, SW_SHOW);
    SetFocus(field);
    // Taking the focus runs other windows' handlers, which may already have ended the edit;
    // m_field is then null, and so is the answer.
    return m_field;
}

void LabelEdit::Fit()
{
    if (m_field == nullptr)
        return;
    int width = TextWidthIn(m_field, m_font, user::WindowTextOf(m_field));
    RECT client;
    GetClientRect(m_owner, &client);
    // The border takes a pixel on each side; the text inside it starts where the label's does.
    int left = m_label.left - 1;
    // A label 40 wide at left 10 with text 60 wide wants max(40, 60 + 2 + 2) + 2 = 66. In a client
    // area 70 wide the room is max(70 - 9, 42) = 61, so the field gets 61.
    int wanted = std::max<int>(m_label.right - m_label.left, width + 2 * kFieldMargin + kCaretRoom) + 2;
    int room = std::max<int>(client.right - left, m_label.right - m_label.left + 2);
    SetWindowPos(m_field, nullptr, left, m_label.top - 1, std::min(wanted, room), m_label.bottom - m_label.top + 2,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void LabelEdit::Abandon()
{
    if (m_field == nullptr)
        return;
    HWND field = m_field;
    kField.Unhook(field, this);
    m_field = nullptr;
    m_onEnd = nullptr;
    if (IsWindow(field))
        DestroyWindow(field);
}

void LabelEdit::End(Outcome outcome)
{
    if (m_field == nullptr || m_ending)
        return;
    // SetFocus below sends WM_KILLFOCUS to the field, which calls End with Accept; the flag turns
    // that inner call away, so an Escape stays a cancel.
    m_ending = true;
    HWND field = m_field;
    std::string text = user::WindowTextOf(field);
    // Enter and Escape give the focus back to the owner; a focus that went elsewhere stays.
    if (GetFocus() == field)
        SetFocus(m_owner);
    kField.Unhook(field, this);
    m_field = nullptr;
    m_ending = false;
    // The handler moves to a local, so it survives a Begin that stores a new one, or the end of
    // this object, while it runs.
    EndHandler onEnd = std::move(m_onEnd);
    m_onEnd = nullptr;
    if (IsWindow(field))
        DestroyWindow(field);
    // The owner may begin again or be destroyed from here on: nothing of this object is used.
    if (onEnd)
        onEnd(outcome == Outcome::Accept ? text.c_str() : nullptr);
}

LRESULT CALLBACK LabelEdit::FieldProc(HWND field, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* self = static_cast<LabelEdit*>(kField.Owner(field));
    if (self == nullptr || self->m_field != field)
        return kField.CallOwn(field, msg, wParam, lParam);
    switch (msg) {
    case WM_GETDLGCODE:
        // Without this a dialog's keyboard handling would take Enter and Escape before the field
        // sees them.
        return kField.CallOwn(field, msg, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
            self->End(wParam == VK_RETURN ? Outcome::Accept : Outcome::Cancel);
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == '\r' || wParam == '\n' || wParam == 0x1B)
            return 0;  // the key down has already ended the edit
        break;
    case WM_KILLFOCUS: {
        LRESULT r = kField.CallOwn(field, msg, wParam, lParam);
        // The field's own procedure may have led to the edit's end, so self is used only if it is
        // still hooked to this field.
        if (kField.Owner(field) == self)
            self->End(Outcome::Accept);
        return r;
    }
    default:
        break;
    }
    LRESULT r = kField.CallOwn(field, msg, wParam, lParam);
    switch (msg) {
    case WM_CHAR:
    case WM_KEYDOWN:
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_UNDO:
    case EM_REPLACESEL:
        if (kField.Owner(field) == self)
            self->Fit();
        break;
    default:
        break;
    }
    return r;
}

}  // namespace comctl
