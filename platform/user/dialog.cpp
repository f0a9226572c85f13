// Dialogs: the dialog class, windows built from templates, the modal loop, dialog units and the
// default dialog procedure.
#include "user/dialog.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

#include "res/model.h"
#include "res/module.h"
#include "user/state.h"
#include "winsys.h"

namespace user {

namespace {

// Builds dialogs from templates, runs the modal loop and supplies the default dialog behaviour. A
// DialogState hangs on the window as a property, holding font, base units, default button, saved
// focus and ending; CreateDialogFromTemplate attaches it and WM_NCDESTROY frees it. DefDlgProcA
// asks the dialog procedure first and falls back to DefaultProcessing. For a modal dialog,
// RunModalDialog keeps a ModalRun on its own stack, through which EndDialog reports the result
// even if the state is gone before the loop ends. Code that may have run foreign handlers fetches
// the state again instead of trusting an old pointer.
constexpr const char* kStateProperty = "#32770.state";
constexpr WORD kDialogClassAtom = 0x8002;  // the platform's number for the dialog class
constexpr UINT kCompareItem = 0x0039;      // WM_COMPAREITEM
constexpr UINT kQueryDragIcon = 0x0037;    // WM_QUERYDRAGICON
constexpr int kPointsPerInch = 72;
constexpr int kPixelsPerInch = 96;

// a * b / c rounded half away from zero, as the platform's MulDiv.
int ScaleRounded(int a, int b, int c)
{
    if (c == 0)
        return -1;
    // The product is formed in double, so large factors do not overflow int. For example, 7 units
    // at base 6 over 4 are 10.5 and become 11.
    return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

// The horizontal base unit is the average width of the 52 Latin letters, rounded as the platform
// rounds it; the vertical one is the font's height.
void MeasureBaseUnits(HFONT font, int& baseX, int& baseY)
{
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE extent;
    GetTextExtentPoint32A(dc, kLetters, 52, &extent);
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    // Adding 26, half of 52, rounds to the nearest: an extent of 338 gives 364 / 52 = 7, and 337
    // gives 6. The minimum of 1 keeps a failed or tiny measure from scaling every control to
    // nothing.
    baseX = std::max<int>(1, (extent.cx + 26) / 52);
    baseY = std::max<int>(1, tm.tmHeight);
}

HFONT CreateTemplateFont(const res::DialogFont& font)
{
    LOGFONTA lf;
    // A negative height asks for the character height without internal leading. 8 points give 8 *
    // 96 / 72 = 10.67, so -11.
    lf.lfHeight = -ScaleRounded(font.pointSize, kPixelsPerInch, kPointsPerInch);
    lf.lfWeight = font.weight != 0 ? font.weight : FW_NORMAL;
    lf.lfItalic = font.italic;
    lf.lfCharSet = font.charSet;
    std::strncpy(lf.lfFaceName, font.faceName.c_str(), LF_FACESIZE - 1);
    return CreateFontIndirectA(&lf);
}

// A horizontal dialog unit is a quarter of the base width and a vertical one an eighth of the base
// height. With base 6 by 13, 50 units across are 75 pixels and 14 units down are 22.75, so 23.
int ToPixelsX(const DialogState& s, int units) { return ScaleRounded(units, s.baseX, 4); }
int ToPixelsY(const DialogState& s, int units) { return ScaleRounded(units, s.baseY, 8); }

// The messages whose answer is what the dialog procedure returns rather than DWLP_MSGRESULT.
bool AnswersDirectly(UINT msg)
{
    // The range test works because the WM_CTLCOLOR messages have consecutive numbers. Their answer
    // is a brush, and that of WM_INITDIALOG is the focus choice.
    return msg == WM_INITDIALOG || (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) ||
           msg == kCompareItem || msg == WM_VKEYTOITEM || msg == WM_CHARTOITEM || msg == kQueryDragIcon;
}

POINT KeptInside(POINT at, SIZE size, const RECT& area)
{
    // The lower bound is applied last, so a dialog larger than the area keeps its left and top
    // edges visible: width 1000 in an area from 0 to 800 gives min(x, -200), then max(0, -200) =
    // 0.
    at.x = std::max(area.left, std::min<LONG>(at.x, area.right - size.cx));
    at.y = std::max(area.top, std::min<LONG>(at.y, area.bottom - size.cy));
    return at;
}

POINT KeptOnScreen(POINT at, SIZE size) { return KeptInside(at, size, Sys().backend->ScreenRect()); }

// Where a top-level dialog of `size` goes: centred on its owner (or the screen) when the
// template asks, or gives a modal dialog no position; else at the template's position from
// the owner's client area; always kept on the screen.
POINT PlaceTopLevel(const res::DialogTemplate& t, const DialogState& s, HWND owner, SIZE size, bool modal)
{
    // The position is tested in template units, so a modal dialog that really wants the corner 0,0
    // is centred too.
    if ((t.style & DS_CENTER) || (modal && t.x == 0 && t.y == 0))
        return CentredPosition(owner, size, Sys().backend->ScreenRect());
    POINT at{ToPixelsX(s, t.x), ToPixelsY(s, t.y)};
    if (owner != nullptr && (t.style & DS_ABSALIGN) == 0)
        ClientToScreen(owner, &at);
    return KeptOnScreen(at, size);
}

std::string ClassNameOf(const res::DialogTemplate& t)
{
    if (!t.windowClass || (t.windowClass->IsNumber() && t.windowClass->Number() == kDialogClassAtom))
        return WC_DIALOG;
    // Other numeric classes are named in the "#number" form, such as "#200".
    if (t.windowClass->IsNumber())
        return "#" + std::to_string(t.windowClass->Number());
    return t.windowClass->Name();
}

// Creates the controls in template order, which is their z-order and their tab order.
bool CreateControls(HWND dialog, HINSTANCE instance, const res::DialogTemplate& t)
{
    for (const res::DialogControl& c : t.controls) {
        // Fetched anew for each control, because creating the previous one or sending it messages
        // may have destroyed the dialog.
        DialogState* s = DialogStateOf(dialog);
        if (s == nullptr)
            return false;
        LPCSTR text = c.text.IsNumber() ? MAKEINTRESOURCE(c.text.Number()) : c.text.Name().c_str();
        int x = ToPixelsX(*s, c.x), y = ToPixelsY(*s, c.y);
        int cx = ToPixelsX(*s, c.cx), cy = ToPixelsY(*s, c.cy);
        // Copied before the control is created, since s may no longer be valid afterwards.
        HFONT font = s->font;
        // Whatever the template says, a control is a child and not a popup. The menu argument of a
        // child window carries its id.
        HWND control = CreateWindowExA(c.exStyle | WS_EX_NOPARENTNOTIFY, c.className.c_str(), text,
                                       (c.style | WS_CHILD) & ~static_cast<DWORD>(WS_POPUP), x, y, cx, cy, dialog,
                                       reinterpret_cast<HMENU>(static_cast<UINT_PTR>(c.id)), instance, nullptr);
        if (control == nullptr) {
            // With DS_NOFAILCREATE a control that cannot be created is skipped; otherwise the
            // whole dialog fails and the caller destroys it.
            if (t.style & DS_NOFAILCREATE)
                continue;
            return false;
        }
        if (font != nullptr)
            SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        LRESULT code = SendMessageA(control, WM_GETDLGCODE, 0, 0);
        if ((s = DialogStateOf(dialog)) == nullptr)
            return false;
        // The first control that reports itself as a default push button wins; later ones do not
        // replace it.
        if (s->defaultId == 0 && (code & DLGC_DEFPUSHBUTTON))
            s->defaultId = static_cast<WORD>(c.id);
    }
    return DialogStateOf(dialog) != nullptr;
}

void SaveFocus(HWND dialog, DialogState& s)
{
    HWND focus = GetFocus();
    // Focus outside the dialog is ignored, so the control remembered earlier stays remembered.
    if (focus != nullptr && IsChild(dialog, focus))
        s.savedFocus = focus;
}

// Puts the focus back on the control that had it, or on the first tab stop.
void RestoreFocus(HWND dialog, DialogState& s, bool activating)
{
    HWND focus = GetFocus();
    if (focus != nullptr && IsChild(dialog, focus))
        return;
    HWND saved = s.savedFocus;
    // The saved handle may be stale: the control can have been destroyed, hidden or disabled while
    // the dialog was inactive.
    if (saved != nullptr && IsChild(dialog, saved) && IsWindowVisible(saved) && IsWindowEnabled(saved)) {
        SetFocus(saved);
        FollowFocusWithDefault(dialog);
        return;
    }
    if (HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE)) {
        SetDialogFocus(dialog, first);
        return;
    }
    // Only activation falls back to the dialog window itself. On WM_SETFOCUS the dialog is already
    // receiving the focus.
    if (activating && focus != dialog)
        SetFocus(dialog);
}

LRESULT DefaultProcessing(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    DialogState* s = DialogStateOf(hwnd);
    // Messages sent while the window is being created arrive before the state is attached, and get
    // the plain window defaults.
    if (s == nullptr)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_ERASEBKGND: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        // The dialog sends itself the colour query, so its procedure can choose the background
        // brush. If it declines, the query ends in DefWindowProcA, which answers with the button
        // face brush.
        LRESULT brush = SendMessageA(hwnd, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(hwnd));
        RECT clip;
        GetClipBox(dc, &clip);
        FillRect(dc, &clip, reinterpret_cast<HBRUSH>(brush));
        return 1;
    }
    case WM_SHOWWINDOW:
        if (!wParam)
            SaveFocus(hwnd, *s);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE)
            SaveFocus(hwnd, *s);
        else if (HIWORD(wParam) == 0)
            RestoreFocus(hwnd, *s, true);
        return 0;
    case WM_SETFOCUS:
        RestoreFocus(hwnd, *s, false);
        return 0;
    case WM_CLOSE: {
        // The close box is the Cancel button, unless that button is disabled.
        HWND cancel = GetDlgItem(hwnd, IDCANCEL);
        if (cancel == nullptr || IsWindowEnabled(cancel))
            PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    case WM_NEXTDLGCTL:
        NextDialogControl(hwnd, wParam, lParam);
        return 0;
    case DM_GETDEFID:
        // The high word DC_HASDEFID tells a real id from the 0 that means no default button.
        return s->defaultId != 0 ? MAKELRESULT(s->defaultId, DC_HASDEFID) : 0;
    case DM_SETDEFID:
        SetDefaultButton(hwnd, LOWORD(wParam));
        return TRUE;
    case WM_SETFONT:
        // Only the font in use changes. The caller keeps ownership of its font, and ownedFont
        // still names the one to delete.
        s->font = reinterpret_cast<HFONT>(wParam);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(s->font);
    case DM_REPOSITION:
        if ((GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_CHILD) == 0) {
            RECT r;
            GetWindowRect(hwnd, &r);
            POINT at = KeptOnScreen(POINT{r.left, r.top}, SIZE{r.right - r.left, r.bottom - r.top});
            if (at.x != r.left || at.y != r.top)
                SetWindowPos(hwnd, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

// Whatever the dialog procedure did with WM_NCDESTROY, the dialog's own state goes.
void ForgetDialog(HWND hwnd)
{
    // The property is removed first, so DialogStateOf returns null from here on, and the state is
    // freed when this function returns.
    std::unique_ptr<DialogState> owned(static_cast<DialogState*>(RemovePropA(hwnd, kStateProperty)));
    if (owned == nullptr)
        return;
    if (owned->run != nullptr)
        owned->run->ended = true;  // destroyed without EndDialog: the loop ends with no answer
    if (owned->ownedFont != nullptr)
        DeleteObject(owned->ownedFont);
}

}  // namespace

// The result is null before the state is attached and after WM_NCDESTROY. Do not hold it across a
// call that can run other code, because ForgetDialog frees it.
DialogState* DialogStateOf(HWND dialog) { return static_cast<DialogState*>(GetPropA(dialog, kStateProperty)); }

// Creates the window hidden, attaches the state, adds the controls, sends WM_INITDIALOG and sets
// the focus, in that order. A handler can destroy the dialog at several of these steps, and then
// the result is null. A modal dialog is returned still hidden; RunModalDialog shows it.
HWND CreateDialogFromTemplate(HINSTANCE instance, const res::DialogTemplate& t, HWND owner, DLGPROC proc,
                              LPARAM param, bool modal)
{
    if (!Started() || (owner != nullptr && !IsWindow(owner)))
        return nullptr;
    auto state = std::make_unique<DialogState>();
    if ((t.style & DS_SETFONT) && t.font) {
        state->font = CreateTemplateFont(*t.font);
        // Marks the font as created here, so that ForgetDialog deletes it even if WM_SETFONT has
        // since put another one in use.
        state->ownedFont = state->font;
    }
    // Has to follow the font and precede each conversion to pixels, as the base units depend on
    // the font.
    MeasureBaseUnits(state->font, state->baseX, state->baseY);

    DWORD style = t.style;
    DWORD exStyle = t.exStyle;
    // A modal dialog cannot be a child: its owner gets disabled, and a child of a disabled window
    // receives no input.
    if (modal)
        style = (style & ~static_cast<DWORD>(WS_CHILD)) | WS_POPUP;
    if (style & DS_MODALFRAME)
        exStyle |= WS_EX_DLGMODALFRAME;
    if (style & DS_CONTROL) {
        style = (style & ~static_cast<DWORD>(WS_CAPTION | WS_SYSMENU | WS_POPUP)) | WS_CHILD;
        // Lets Tab and the other dialog keys reach the controls inside this nested dialog.
        exStyle |= WS_EX_CONTROLPARENT;
    }
    bool child = (style & WS_CHILD) != 0;
    HMENU menu = nullptr;
    // A child window has an id where a top-level window has its menu, so no menu is loaded for it.
    if (t.menu && !child)
        menu = LoadMenuA(instance, t.menu->IsNumber() ? MAKEINTRESOURCE(t.menu->Number()) : t.menu->Name().c_str());
    // The template gives the size of the client area, and the frame is added around it. At base 6
    // by 13, 200 by 100 units are a client area of 300 by 163 pixels.
    RECT frame{0, 0, ToPixelsX(*state, t.cx), ToPixelsY(*state, t.cy)};
    AdjustWindowRectEx(&frame, style, menu != nullptr, exStyle);
    SIZE size{frame.right - frame.left, frame.bottom - frame.top};
    POINT at;
    if (child)
        at = POINT{ToPixelsX(*state, t.x), ToPixelsY(*state, t.y)};
    else
        at = PlaceTopLevel(t, *state, owner ? GetAncestor(owner, GA_ROOT) : nullptr, size, modal);

    std::string className = ClassNameOf(t);
    // WS_VISIBLE is held back so that the dialog does not appear before its controls exist.
    HWND dialog = CreateWindowExA(exStyle, className.c_str(), t.caption.c_str(),
                                  style & ~static_cast<DWORD>(WS_VISIBLE), at.x, at.y, size.cx, size.cy, owner, menu,
                                  instance, nullptr);
    if (dialog == nullptr) {
        // No window took over the menu and the font, so they are freed here.
        if (menu != nullptr)
            DestroyMenu(menu);
        if (state->ownedFont != nullptr)
            DeleteObject(state->ownedFont);
        return nullptr;
    }
    HFONT font = state->font;
    // Ownership passes to the window property; ForgetDialog takes it back. The font was copied out
    // just before because state is empty after this.
    SetPropA(dialog, kStateProperty, state.release());
    // Set only after creation, so a procedure run by DefDlgProcA does not see messages such as
    // WM_CREATE; WM_SETFONT, if there is a font, comes before WM_INITDIALOG.
    SetWindowLongPtrA(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    if (font != nullptr)
        SendMessageA(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (!IsWindow(dialog))
        return nullptr;
    if (!CreateControls(dialog, instance, t)) {
        DestroyWindow(dialog);
        return nullptr;
    }
    HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    LRESULT focusDefault = SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
    if (!IsWindow(dialog))
        return nullptr;
    // A nonzero answer leaves the focus to the dialog code. The first tab stop is looked up again,
    // as WM_INITDIALOG may have enabled, disabled or hidden controls.
    if (focusDefault)
        GiveInitialFocus(dialog, GetNextDlgTabItem(dialog, nullptr, FALSE));
    if ((t.style & WS_VISIBLE) && !modal)
        ShowWindow(dialog, SW_SHOWNORMAL);
    return IsWindow(dialog) ? dialog : nullptr;
}

INT_PTR RunModalDialog(HWND dialog, HWND owner)
{
    DialogState* s = DialogStateOf(dialog);
    if (s == nullptr)
        return -1;
    ModalRun run;
    // WM_INITDIALOG may already have called EndDialog, when there was no run to report to. The
    // ending is taken over from the state, and the loop and the showing are skipped.
    run.ended = s->ended;
    run.result = s->result;
    s->run = &run;
    bool idleMessages = owner != nullptr && (GetWindowLongPtrA(dialog, GWL_STYLE) & DS_NOIDLEMSG) == 0;
    HWND disabled = nullptr;
    if (!run.ended) {
        // An owner that was already disabled is not touched, so it also stays disabled when this
        // dialog ends.
        if (owner != nullptr && IsWindowEnabled(owner)) {
            disabled = owner;
            s->disabledOwner = owner;
            EnableWindow(owner, FALSE);
        }
        if (owner != nullptr)
            if (Window* w = FromHandle(dialog))
                SetTopLevelModal(w, true);
        ShowWindow(dialog, SW_SHOWNORMAL);
    }

    MSG msg;
    bool idleSent = false;
    while (!run.ended && IsWindow(dialog)) {
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (idleMessages && !idleSent) {
                // The owner hears WM_ENTERIDLE once each time the queue runs empty. The loop then
                // starts over, since the handler may have posted messages or ended the dialog.
                idleSent = true;
                SendMessageA(owner, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(dialog));
                continue;
            }
            // Waits rather than blocks in GetMessage: the dialog may end without a message
            // reaching this loop, when something else dispatched the message that ended it.
            WaitMessage();
            continue;
        }
        idleSent = false;
        if (msg.message == WM_QUIT) {
            // The quit message was removed from the queue here, so it is posted again with the
            // same exit code.
            PostQuitMessage(static_cast<int>(msg.wParam));  // for the loop outside
            break;
        }
        if (!IsDialogMessageA(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }

    // The owner is enabled while the dialog still exists, so activation returns to it.
    s = DialogStateOf(dialog);
    // If EndDialog has already enabled the owner, disabledOwner is null and the owner's present
    // state is left alone. If the dialog was destroyed instead, the owner must still be enabled
    // here.
    if (disabled != nullptr && (s == nullptr || s->disabledOwner != nullptr))
        EnableWindow(disabled, TRUE);
    if (s != nullptr) {
        s->disabledOwner = nullptr;
        // The run is a local variable, so the state must not keep pointing to it.
        s->run = nullptr;
    }
    DestroyWindow(dialog);
    return run.result;
}

POINT CentredPosition(HWND owner, SIZE size, const RECT& area)
{
    RECT around = area;
    if (owner != nullptr)
        GetWindowRect(owner, &around);
    // An owner from 100 to 500 and a dialog 200 wide give 100 + (400 - 200) / 2 = 200. Without an
    // owner the dialog is centred in the area itself.
    POINT at{around.left + (around.right - around.left - size.cx) / 2,
             around.top + (around.bottom - around.top - size.cy) / 2};
    return KeptInside(at, size, area);
}

void GiveInitialFocus(HWND dialog, HWND control)
{
    if (control == nullptr || !IsWindow(control))
        return;
    // A hidden, inactive top-level dialog cannot take the focus yet. The control is only
    // remembered, and RestoreFocus uses it when the dialog is activated.
    bool now = IsWindowVisible(dialog) || GetActiveWindow() == dialog ||
               (GetWindowLongPtrA(dialog, GWL_STYLE) & WS_CHILD) != 0;
    if (now) {
        SetDialogFocus(dialog, control);
        return;
    }
    if (SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessageA(control, EM_SETSEL, 0, -1);
    if (DialogState* s = DialogStateOf(dialog))
        s->savedFocus = control;
}

// Lets a message loop other than the dialog's own offer it a message. True means the dialog has
// consumed the message, and it must not be dispatched again. Modeless dialogs have no run and are
// passed over.
bool RouteToModalDialog(MSG& msg)
{
    if (!Started())
        return false;
    HWND active = GetActiveWindow();
    DialogState* s = DialogStateOf(active);
    return s != nullptr && s->run != nullptr && IsDialogMessageA(active, &msg);
}

bool SaveActiveDialogPng(const std::string& path)
{
    if (!Started())
        return false;
    HWND active = GetActiveWindow();
    // Returns false when the active window is not a dialog, and otherwise whether the picture was
    // saved.
    return DialogStateOf(active) != nullptr && winsys::SaveWindowPng(active, path);
}

}  // namespace user

using namespace user;

LRESULT DefDlgProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(hwnd, DWLP_DLGPROC));
    INT_PTR handled = FALSE;
    if (proc != nullptr) {
        // Clears what an earlier message left behind. A message sent to the same dialog from
        // within its procedure clears it too, so the procedure should set DWLP_MSGRESULT last,
        // just before it returns TRUE.
        SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, 0);
        handled = proc(hwnd, msg, wParam, lParam);
    }
    LRESULT answer = 0;
    if (handled)
        answer = AnswersDirectly(msg) ? handled : (IsWindow(hwnd) ? GetWindowLongPtrA(hwnd, DWLP_MSGRESULT) : 0);
    else if (IsWindow(hwnd))
        answer = DefaultProcessing(hwnd, msg, wParam, lParam);
    // Comes after both procedures, which may still use the state while they handle this message.
    if (msg == WM_NCDESTROY)
        ForgetDialog(hwnd);
    return answer;
}

INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND owner, DLGPROC proc,
                                LPARAM param)
{
    if (!Started() || dialogTemplate == nullptr || (owner != nullptr && !IsWindow(owner)))
        return -1;
    // The top-level ancestor becomes the owner, so that disabling it blocks the whole window and
    // not just one control.
    HWND top = owner != nullptr ? GetAncestor(owner, GA_ROOT) : nullptr;
    HWND dialog = CreateDialogFromTemplate(instance, *dialogTemplate, top, proc, param, true);
    if (dialog == nullptr)
        return -1;
    return RunModalDialog(dialog, top);
}

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param)
{
    if (templateName == nullptr)
        return -1;
    if (instance == nullptr)
        instance = res::MainInstance();
    // The name may be a string or a resource number. A template that is not found gives -1, the
    // same as a dialog that could not be created.
    const res::DialogTemplate* found = res::FindDialog(instance, res::ResourceId(templateName));
    return found ? DialogBoxIndirectParamA(instance, found, owner, proc, param) : -1;
}

HWND CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND owner, DLGPROC proc,
                                LPARAM param)
{
    if (dialogTemplate == nullptr)
        return nullptr;
    // The owner is passed on as it is, unlike in the modal case, because a child dialog needs its
    // direct parent.
    return CreateDialogFromTemplate(instance, *dialogTemplate, owner, proc, param, false);
}

HWND CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param)
{
    if (templateName == nullptr)
        return nullptr;
    if (instance == nullptr)
        instance = res::MainInstance();
    const res::DialogTemplate* found = res::FindDialog(instance, res::ResourceId(templateName));
    return found ? CreateDialogIndirectParamA(instance, found, owner, proc, param) : nullptr;
}

// Records the result and hides the dialog but does not destroy it. The modal loop does that once
// it sees the end; a modeless dialog remains until its owner destroys it.
BOOL EndDialog(HWND dialog, INT_PTR result)
{
    DialogState* s = DialogStateOf(dialog);
    if (s == nullptr)
        return FALSE;
    // Kept in the state as well as in the run, for a call made during WM_INITDIALOG, before
    // RunModalDialog has started.
    s->ended = true;
    s->result = result;
    if (s->run != nullptr) {
        s->run->ended = true;
        s->run->result = result;
    }
    // The owner is enabled before the dialog hides, so that activation goes back to it.
    if (HWND owner = std::exchange(s->disabledOwner, nullptr))
        EnableWindow(owner, TRUE);
    ShowWindow(dialog, SW_HIDE);
    PostMessageA(dialog, WM_NULL, 0, 0);  // wakes the modal loop
    return TRUE;
}

LONG GetDialogBaseUnits()
{
    if (!Started())
        return 0;
    int x = 0, y = 0;
    // Measures the system font, so a dialog with a font of its own needs MapDialogRect instead.
    MeasureBaseUnits(nullptr, x, y);
    return MAKELONG(x, y);
}

BOOL MapDialogRect(HWND dialog, LPRECT rect)
{
    DialogState* s = DialogStateOf(dialog);
    if (s == nullptr || rect == nullptr)
        return FALSE;
    // Each edge is rounded by itself. At base 6 by 13, left 4, top 8, right 54 and bottom 22
    // become 6, 13, 81 and 36.
    rect->left = ToPixelsX(*s, rect->left);
    rect->right = ToPixelsX(*s, rect->right);
    rect->top = ToPixelsY(*s, rect->top);
    rect->bottom = ToPixelsY(*s, rect->bottom);
    return TRUE;
}
