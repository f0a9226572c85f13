// MessageBox: a modal dialog whose template is built in code, laid out around its text once the
// text can be measured in the box's font.
#include "user/msgbox.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "res/model.h"
#include "user/accessible.h"
#include "user/dialog.h"
#include "winsys.h"

namespace user {

namespace {

// Dialog units of the layout.
constexpr int kMargin = 7;        // round the contents
constexpr int kGap = 7;           // between the icon and the text, and above the buttons
constexpr int kButtonGap = 4;     // between buttons
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr WORD kFontPoints = 8;
constexpr const char* kFontFace = "MS Sans Serif";
constexpr const char* kDefaultCaption = "Error";
// As the text static draws with SS_LEFT | SS_EDITCONTROL | SS_NOPREFIX.
constexpr UINT kTextFormat = DT_WORDBREAK | DT_EDITCONTROL | DT_EXPANDTABS | DT_NOPREFIX;
constexpr const char* kEllipsis = "...";

struct Button {
    int id;
    const char* text;
};

constexpr Button kOk{IDOK, "OK"};
constexpr Button kCancel{IDCANCEL, "Cancel"};
constexpr Button kAbort{IDABORT, "&Abort"};
constexpr Button kRetry{IDRETRY, "&Retry"};
constexpr Button kIgnore{IDIGNORE, "&Ignore"};
constexpr Button kYes{IDYES, "&Yes"};
constexpr Button kNo{IDNO, "&No"};

// What one message box shows and answers.
struct Content {
    std::string text;
    std::string caption;
    LPCSTR icon{nullptr};  // IDI_* of a system icon, or null
    std::vector<Button> buttons;
    std::size_t defaultButton{0};
    bool hasCancel{false};
};

std::vector<Button> ButtonsFor(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {kOk, kCancel};
    case MB_ABORTRETRYIGNORE:
        return {kAbort, kRetry, kIgnore};
    case MB_YESNOCANCEL:
        return {kYes, kNo, kCancel};
    case MB_YESNO:
        return {kYes, kNo};
    case MB_RETRYCANCEL:
        return {kRetry, kCancel};
    default:
        return {kOk};
    }
}

LPCSTR IconFor(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        return IDI_HAND;
    case MB_ICONQUESTION:
        return IDI_QUESTION;
    case MB_ICONEXCLAMATION:
        return IDI_EXCLAMATION;
    case MB_ICONASTERISK:
        return IDI_ASTERISK;
    default:
        return nullptr;
    }
}

Content Describe(LPCSTR text, LPCSTR caption, UINT type)
{
    Content c;
    c.text = text != nullptr ? text : "";
    c.caption = caption != nullptr ? caption : kDefaultCaption;
    c.icon = IconFor(type);
    c.buttons = ButtonsFor(type);
    std::size_t chosen = (type & MB_DEFMASK) >> 8;
    c.defaultButton = chosen < c.buttons.size() ? chosen : 0;
    c.hasCancel = std::any_of(c.buttons.begin(), c.buttons.end(), [](const Button& b) { return b.id == IDCANCEL; });
    return c;
}

res::DialogControl Control(const char* className, res::ResourceId text, int id, DWORD style)
{
    res::DialogControl control;
    control.className = className;
    control.text = std::move(text);
    control.id = static_cast<DWORD>(id);
    control.style = WS_CHILD | WS_VISIBLE | style;
    return control;
}

// The controls are placed by LayOut; the template gives what they are and their order.
res::DialogTemplate BuildTemplate(const Content& c)
{
    res::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.caption = c.caption;
    t.font = res::DialogFont{kFontPoints, kFontFace};
    if (c.icon != nullptr)
        t.controls.push_back(Control("Static", res::ResourceId(c.icon), kMessageBoxIconId, SS_ICON));
    t.controls.push_back(Control("Static", res::ResourceId::Name(c.text), kMessageBoxTextId,
                                 WS_GROUP | SS_LEFT | SS_EDITCONTROL | SS_NOPREFIX));
    for (std::size_t i = 0; i < c.buttons.size(); ++i) {
        DWORD style = WS_TABSTOP | (i == 0 ? WS_GROUP : 0) | (i == c.defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        t.controls.push_back(Control("Button", res::ResourceId::Name(c.buttons[i].text), c.buttons[i].id, style));
    }
    return t;
}

void Place(HWND control, int x, int y, int width, int height)
{
    SetWindowPos(control, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Where a box may lie: the work area less the caption and frame that the window manager puts
// round it, since the window system places the box's client area and the frame lies outside.
RECT Room()
{
    RECT room{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &room, 0);
    int frameX = GetSystemMetrics(SM_CXDLGFRAME), frameY = GetSystemMetrics(SM_CYDLGFRAME);
    return RECT{room.left + frameX, room.top + GetSystemMetrics(SM_CYCAPTION) + frameY, room.right - frameX,
                room.bottom - frameY};
}

SIZE Measured(HDC dc, std::string_view text, int width)
{
    RECT r{0, 0, width, 0};
    DrawTextA(dc, text.data(), static_cast<int>(text.size()), &r, kTextFormat | DT_CALCRECT);
    return SIZE{r.right, r.bottom};
}

// The text as the box shows it: whole when it is no taller than `height` wrapped at `width`;
// otherwise cut after the last line that fits, which ends in an ellipsis. The cut is first
// looked for in lengths doubling from the start, so a huge text costs about what is shown of it.
std::string Fitted(HDC dc, const std::string& text, int width, int height)
{
    if (Measured(dc, text, width).cy <= height)
        return text;
    auto cutAt = [&](std::size_t length) {
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;  // never inside a character
        while (length > 0 && std::string_view(" \t\r\n").find(text[length - 1]) != std::string_view::npos)
            --length;  // the ellipsis follows the last word
        return text.substr(0, length) + kEllipsis;
    };
    auto fits = [&](std::size_t length) { return Measured(dc, cutAt(length), width).cy <= height; };
    std::size_t fitting = 0, over = 64;
    while (over < text.size() && fits(over)) {
        fitting = over;
        over *= 2;
    }
    over = std::min(over, text.size());
    while (over - fitting > 1) {
        std::size_t middle = fitting + (over - fitting) / 2;
        if (fits(middle))
            fitting = middle;
        else
            over = middle;
    }
    return cutAt(fitting);
}

// What the title bar needs to show the whole caption: its text in the caption font (the box's
// font in bold, as captions are set) and the buttons, within the frame and edges. Window
// managers lay the bar out as they choose: some put minimise and maximise beside the close box
// whatever the style asks, and some centre the caption in the bar, so it is given the room of
// three buttons on either side (more than the window's icon takes).
int CaptionWidth(HDC dc, HFONT font, const std::string& caption)
{
    LOGFONTA captionFont{};
    GetObjectA(font, sizeof captionFont, &captionFont);
    captionFont.lfWeight = FW_BOLD;
    HFONT bold = CreateFontIndirectA(&captionFont);
    HGDIOBJ old = SelectObject(dc, bold);
    SIZE text{};
    GetTextExtentPoint32A(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
    SelectObject(dc, old);
    DeleteObject(bold);
    int side = 3 * GetSystemMetrics(SM_CXSIZE) + GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXDLGFRAME);
    return text.cx + 2 * side;
}

// Sizes the box to its text, icon, buttons and caption, within the room a box has: the text
// wraps at word boundaries at two thirds of the room's width at most, breaking a word too long
// for a line, and is cut with an ellipsis where it would push the buttons out of the room. A
// text shorter than the icon is centred beside it, and the buttons are centred in a row at the
// bottom. The box is then centred on its owner.
void LayOut(HWND box, const Content& c)
{
    RECT units{kMargin, kMargin, kButtonWidth, kButtonHeight};
    MapDialogRect(box, &units);
    RECT gaps{kGap, kGap, kButtonGap, 0};
    MapDialogRect(box, &gaps);
    int marginX = units.left, marginY = units.top, buttonW = units.right, buttonH = units.bottom;
    int gapX = gaps.left, gapY = gaps.top, buttonGap = gaps.right;
    int iconSize = c.icon != nullptr ? GetSystemMetrics(SM_CXICON) : 0;
    int iconSpace = c.icon != nullptr ? iconSize + gapX : 0;
    RECT room = Room();
    int roomW = room.right - room.left, roomH = room.bottom - room.top;
    int widest = std::max(buttonW, roomW * 2 / 3 - 2 * marginX - iconSpace);
    int tallest = roomH - 2 * marginY - gapY - buttonH;

    HWND textControl = GetDlgItem(box, kMessageBoxTextId);
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(box, WM_GETFONT, 0, 0));
    HDC dc = GetDC(box);
    HGDIOBJ old = SelectObject(dc, font);
    std::string shown = Fitted(dc, c.text, widest, tallest);
    SIZE text = Measured(dc, shown, widest);
    int captionWidth = CaptionWidth(dc, font, c.caption);
    SelectObject(dc, old);
    ReleaseDC(box, dc);
    if (shown.size() != c.text.size())
        SetWindowTextA(textControl, shown.c_str());

    int count = static_cast<int>(c.buttons.size());
    int rowWidth = count * buttonW + (count - 1) * buttonGap;
    int clientW = std::max(2 * marginX + std::max(iconSpace + static_cast<int>(text.cx), rowWidth), captionWidth);
    clientW = std::min(clientW, roomW);
    int contentH = std::max(static_cast<int>(text.cy), iconSize);
    int clientH = marginY + contentH + gapY + buttonH + marginY;

    if (HWND icon = GetDlgItem(box, kMessageBoxIconId))
        Place(icon, marginX, marginY + (contentH - iconSize) / 2, iconSize, iconSize);
    // Any width from the measured one up to the measured limit wraps the text the same way.
    int textWidth = std::min(clientW - 2 * marginX - iconSpace, widest);
    Place(textControl, marginX + iconSpace, marginY + (contentH - text.cy) / 2, textWidth, text.cy);
    int x = (clientW - rowWidth) / 2;
    for (const Button& b : c.buttons) {
        Place(GetDlgItem(box, b.id), x, clientH - marginY - buttonH, buttonW, buttonH);
        x += buttonW + buttonGap;
    }

    RECT frame{0, 0, clientW, clientH};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrA(box, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrA(box, GWL_EXSTYLE)));
    SIZE size{frame.right - frame.left, frame.bottom - frame.top};
    POINT at = CentredPosition(GetWindow(box, GW_OWNER), size, room);
    SetWindowPos(box, nullptr, at.x, at.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK MessageBoxProc(HWND box, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_GETOBJECT:
        SetWindowLongPtrA(box, DWLP_MSGRESULT, AnswerDescription(wParam, lParam, {AccessibleRole::Alert, WindowText(box), 0}));
        return TRUE;
    case WM_INITDIALOG: {
        const auto* c = reinterpret_cast<const Content*>(lParam);
        SetWindowLongPtrA(box, DWLP_USER, lParam);
        LayOut(box, *c);
        GiveInitialFocus(box, GetDlgItem(box, c->buttons[c->defaultButton].id));
        return FALSE;
    }
    case WM_COMMAND: {
        const auto* c = reinterpret_cast<const Content*>(GetWindowLongPtrA(box, DWLP_USER));
        if (c == nullptr || HIWORD(wParam) != BN_CLICKED)
            return FALSE;
        int id = LOWORD(wParam);
        // Escape and the close box: Cancel when there is one; a lone OK answers them too;
        // otherwise the box insists on one of its buttons.
        if (id == IDCANCEL && !c->hasCancel) {
            if (c->buttons.size() == 1 && c->buttons[0].id == IDOK)
                EndDialog(box, IDOK);
            return TRUE;
        }
        if (std::any_of(c->buttons.begin(), c->buttons.end(), [id](const Button& b) { return b.id == id; }))
            EndDialog(box, id);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

}  // namespace

}  // namespace user

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    if (!winsys::IsStarted() || (owner != nullptr && !IsWindow(owner)))
        return 0;
    user::Content content = user::Describe(text, caption, type);
    res::DialogTemplate box = user::BuildTemplate(content);
    INT_PTR answer =
        DialogBoxIndirectParamA(nullptr, &box, owner, user::MessageBoxProc, reinterpret_cast<LPARAM>(&content));
    return answer < 0 ? 0 : static_cast<int>(answer);
}
