// The button control's looks. Every bevel, box and circle comes from the style painter; the
// colours are system colours by role, or those the parent leaves in the DC for the kinds of
// button that sit on the parent's background (check boxes, radio buttons, group boxes).
#include <algorithm>
#include <string>

#include "user/controls/button.h"

namespace user::button {

namespace {

// Draws a button afresh on each call, keeping nothing between paints. Paint reads the window into
// a Look, selects the font and picks one of four painters by button type. Each painter first asks
// the parent for its colours through ParentBrush; that can run code which destroys the button, so
// the window is checked again before any drawing. Text is measured and placed by PlaceLabel and
// then drawn by DrawLabel, and the placed bounds also serve for the focus rectangle and the gap in
// a group box's line.
constexpr int kCheckBoxSize = 13;   // the platform's check box and radio button, square
constexpr int kLabelGap = 4;        // between a check box or radio button and its text
constexpr int kCaptionIndent = 8;   // a group box caption from the ends of its top line
constexpr int kCaptionPadding = 2;  // the line stops this far either side of the caption

enum class Vertical { Top, Center, Bottom };

// Where a label goes: `drawn` is the box DrawText aligns it in, `bounds` the text itself.
struct Label {
    RECT drawn{};
    RECT bounds{};
    // The flags used for measuring, kept so that drawing breaks and aligns the text the same way.
    UINT format{0};
};

UINT HorizontalFormat(DWORD style, UINT fallback)
{
    // BS_CENTER is BS_LEFT and BS_RIGHT together, so it serves as the mask: both bits mean
    // centred, and neither leaves the choice to the kind of button.
    switch (style & BS_CENTER) {
    case BS_LEFT:
        return DT_LEFT;
    case BS_RIGHT:
        return DT_RIGHT;
    case BS_CENTER:
        return DT_CENTER;
    default:
        return fallback;
    }
}

Vertical VerticalPlace(DWORD style, Vertical fallback)
{
    // BS_VCENTER is likewise BS_TOP and BS_BOTTOM together.
    switch (style & BS_VCENTER) {
    case BS_TOP:
        return Vertical::Top;
    case BS_BOTTOM:
        return Vertical::Bottom;
    case BS_VCENTER:
        return Vertical::Center;
    default:
        return fallback;
    }
}

int PlaceAlong(int start, int end, int size, Vertical where)
{
    switch (where) {
    case Vertical::Top:
        return start;
    case Vertical::Bottom:
        return end - size;
    default:
        // A 13-pixel box between 0 and 20 starts at 3. Something larger than the span starts
        // before it: 13 in a span of 10 starts at -1.
        return start + (end - start - size) / 2;
    }
}

// `horizontal` and `vertical` apply only where the style names no alignment of its own.
Label PlaceLabel(HDC dc, const std::string& text, const RECT& area, DWORD style, UINT horizontal,
                 Vertical vertical)
{
    Label label;
    UINT align = HorizontalFormat(style, horizontal);
    label.format = align | ((style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE);
    // DT_CALCRECT writes the text's size into the rectangle it is given, so a copy goes in; its
    // width is also where multiline text wraps.
    RECT measured = area;
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &measured, label.format | DT_CALCRECT);
    // A single line can measure wider than the area, so the width is capped to keep the bounds
    // within its sides. The height is not capped.
    int width = std::min(measured.right - measured.left, area.right - area.left);
    int height = measured.bottom - measured.top;
    int top = PlaceAlong(area.top, area.bottom, height, VerticalPlace(style, vertical));
    int left = area.left;
    // In an area from 10 to 90, text 30 wide starts at 35 when centred and at 60 when aligned
    // right.
    if (align == DT_CENTER)
        left = area.left + (area.right - area.left - width) / 2;
    else if (align == DT_RIGHT)
        left = area.right - width;
    // The drawing box keeps the full width because DrawText does the horizontal alignment itself;
    // the vertical place is already settled in `top`.
    label.drawn = RECT{area.left, top, area.right, top + height};
    label.bounds = RECT{left, top, left + width, top + height};
    return label;
}

void DrawLabel(HDC dc, const std::string& text, const Label& label)
{
    // DrawText takes a rectangle it may change, and the label is constant.
    RECT r = label.drawn;
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, label.format);
}

// The face keeps its system colour whatever brush the parent answers, as on the platform.
void PaintPushButton(const Look& look, const State& state, HDC dc, bool checked)
{
    RECT face = look.client;
    if (look.type == BS_DEFPUSHBUTTON) {
        FrameRect(dc, &face, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&face, -1, -1);
    }
    UINT parts = DFCS_BUTTONPUSH | DFCS_ADJUSTRECT;
    if (state.pushed)
        parts |= DFCS_PUSHED;
    if (checked)
        parts |= DFCS_CHECKED;
    if (!look.enabled)
        parts |= DFCS_INACTIVE;
    if (look.style & BS_FLAT)
        parts |= DFCS_FLAT;
    DrawFrameControl(dc, &face, DFC_BUTTON, parts);

    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(look.enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    RECT focus = face;
    InflateRect(&focus, -1, -1);
    RECT area = focus;
    InflateRect(&area, -1, -1);
    Label label = PlaceLabel(dc, look.text, area, look.style, DT_CENTER, Vertical::Center);
    if (state.pushed || checked)
        OffsetRect(&label.drawn, 1, 1);  // the text sinks with the face
    DrawLabel(dc, look.text, label);
    if (state.focused)
        DrawFocusRect(dc, &focus);
}

void PaintCheckOrRadio(const Look& look, const State& state, HDC dc, HBRUSH brush)
{
    const RECT& client = look.client;
    if (brush != nullptr)
        FillRect(dc, &client, brush);
    bool textFirst = (look.style & BS_LEFTTEXT) != 0;
    RECT box;
    box.left = textFirst ? client.right - kCheckBoxSize : client.left;
    box.top = PlaceAlong(client.top, client.bottom, kCheckBoxSize, VerticalPlace(look.style, Vertical::Center));
    box.right = box.left + kCheckBoxSize;
    box.bottom = box.top + kCheckBoxSize;
    bool radio = look.type == BS_RADIOBUTTON || look.type == BS_AUTORADIOBUTTON;
    UINT parts = radio ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
    if (state.check == BST_CHECKED)
        parts |= DFCS_CHECKED;
    else if (state.check == BST_INDETERMINATE)
        parts |= DFCS_BUTTON3STATE | DFCS_CHECKED;
    if (state.pushed)
        parts |= DFCS_PUSHED;
    if (!look.enabled)
        parts |= DFCS_INACTIVE;
    if (look.style & BS_FLAT)
        parts |= DFCS_FLAT;
    DrawFrameControl(dc, &box, DFC_BUTTON, parts);

    RECT area = client;
    if (textFirst)
        area.right = box.left - kLabelGap;
    else
        area.left = box.right + kLabelGap;
    if (!look.enabled)
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    Label label = PlaceLabel(dc, look.text, area, look.style, DT_LEFT, Vertical::Center);
    DrawLabel(dc, look.text, label);
    if (state.focused && !IsRectEmpty(&label.bounds)) {
        RECT focus = label.bounds;
        InflateRect(&focus, 1, 1);
        IntersectRect(&focus, &focus, &client);
        DrawFocusRect(dc, &focus);
    }
}

void PaintGroupBox(const Look& look, HDC dc, HBRUSH brush)
{
    TEXTMETRICA metrics;
    GetTextMetricsA(dc, &metrics);
    RECT frame = look.client;
    frame.top += metrics.tmHeight / 2;  // the line runs through the middle of the caption
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT | ((look.style & BS_FLAT) ? BF_FLAT : 0));
    if (look.text.empty())
        return;
    RECT area{look.client.left + kCaptionIndent, look.client.top, look.client.right - kCaptionIndent,
              look.client.top + metrics.tmHeight};
    DWORD oneLine = look.style & ~static_cast<DWORD>(BS_MULTILINE | BS_VCENTER);
    Label label = PlaceLabel(dc, look.text, area, oneLine, DT_LEFT, Vertical::Top);
    RECT clear = label.bounds;
    InflateRect(&clear, kCaptionPadding, 0);
    if (brush != nullptr)
        FillRect(dc, &clear, brush);
    if (!look.enabled)
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    DrawLabel(dc, look.text, label);
}

bool HasBox(UINT type)
{
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE ||
           type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

// A check box or radio button shows its box unless BS_PUSHLIKE makes a push button of it.
bool ShowsBox(const Look& look) { return HasBox(look.type) && (look.style & BS_PUSHLIKE) == 0; }

}  // namespace

UINT BrushQuery(const Look& look)
{
    return ShowsBox(look) || look.type == BS_GROUPBOX ? WM_CTLCOLORSTATIC : WM_CTLCOLORBTN;
}

void Paint(HDC dc, const Look& look, const State& state, HBRUSH brush)
{
    if (look.type == BS_GROUPBOX)
        PaintGroupBox(look, dc, brush);
    else if (ShowsBox(look))
        PaintCheckOrRadio(look, state, dc, brush);
    else
        PaintPushButton(look, state, dc, HasBox(look.type) && state.check != BST_UNCHECKED);
}

}  // namespace user::button
