// An edit field's org.a11y.atspi.Text and .EditableText: what it shows, read in characters, and
// its caret, selection and text changed through the messages a program would send it.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "access/describe.h"
#include "access/state.h"
#include "access/text_units.h"

namespace a11y {

namespace {

// FindAnswering stores the window in `found`, and sd-bus hands that pointer to the handlers as
// `userdata`, so the pointer is the handle itself and must not be dereferenced.
HWND Target(void* userdata) { return static_cast<HWND>(userdata); }

// Asks the window afresh on each call, so a handler that needs two facts about one state has to
// take them from one result. A window that no longer has a text by the time the handler runs reads
// as a default AccessibleText.
user::AccessibleText TextOf(void* userdata)
{
    return Describe(Target(userdata)).text.value_or(user::AccessibleText{});
}

// CharStarts ends its list with the text's size, hence the - 1; the list has that entry even for
// empty text, so the count cannot go below 0.
std::int32_t CharCount(const std::string& shown) { return static_cast<std::int32_t>(CharStarts(shown).size() - 1); }

bool Writable(HWND hwnd) { return (Describe(hwnd).states & user::kAccReadOnly) == 0; }

// An equal `start` and `end` place the caret without selecting. Nothing is clamped here: what an
// offset outside the text means is left to the field's EM_SETSEL.
void Select(HWND hwnd, std::int32_t start, std::int32_t end)
{
    SendMessageA(hwnd, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
}

// --- org.a11y.atspi.Text

int GetCharacterCount(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata,
                      sd_bus_error*)
{
    return Sd().sd_bus_message_append(reply, "i", CharCount(TextOf(userdata).shown));
}

int GetCaretOffset(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata,
                   sd_bus_error*)
{
    // sd_bus_message_append is variadic and takes from the arguments what the "i" says, so the
    // caret has to be passed as exactly 32 bits.
    return Sd().sd_bus_message_append(reply, "i", static_cast<std::int32_t>(TextOf(userdata).caret));
}

// The characters from `start` to `end`; an end of -1 is the text's end.
int GetText(sd_bus_message* m, void* userdata, sd_bus_error*)
{
    std::int32_t start = 0, end = 0;
    // A negative result returned from a handler makes sd-bus answer the caller with an error, so
    // no reply is sent on this path.
    if (int r = Sd().sd_bus_message_read(m, "ii", &start, &end); r < 0)
        return r;
    // One copy serves both the count and the slice, so the end found belongs to the text that is
    // cut. For "abcde", a request of 2 and -1 becomes 2 to 5 and gives "cde".
    std::string shown = TextOf(userdata).shown;
    if (end < 0)
        end = CharCount(shown);
    return Sd().sd_bus_reply_method_return(m, "s", Slice(shown, {start, end}).c_str());
}

int GetTextAtOffset(sd_bus_message* m, void* userdata, sd_bus_error*)
{
    std::int32_t offset = 0;
    std::uint32_t unit = 0;
    if (int r = Sd().sd_bus_message_read(m, "iu", &offset, &unit); r < 0)
        return r;
    std::string shown = TextOf(userdata).shown;
    // The number comes from the client, so it is checked before it becomes a TextUnit; one past
    // LineEnd (6) is served as a single character. The span goes back with the text to tell the
    // client where the unit lies.
    TextSpan span = UnitAt(shown, offset, unit <= 6 ? static_cast<TextUnit>(unit) : TextUnit::Char);
    return Sd().sd_bus_reply_method_return(m, "sii", Slice(shown, span).c_str(), span.start, span.end);
}

int GetCharacterAtOffset(sd_bus_message* m, void* userdata, sd_bus_error*)
{
    std::int32_t offset = 0;
    if (int r = Sd().sd_bus_message_read(m, "i", &offset); r < 0)
        return r;
    // Slice clamps both ends, so a negative offset gives an empty string just as one past the end
    // does.
    std::string one = Slice(TextOf(userdata).shown, {offset, offset + 1});
    // The character's code point, from its UTF-8 bytes; 0 past the end.
    std::int32_t code = 0;
    if (!one.empty()) {
        auto lead = static_cast<unsigned char>(one[0]);
        std::size_t size = one.size();
        // A lead byte of a character of `size` bytes opens with `size` ones and a zero, which the
        // mask strips; each later byte adds six bits. For C3 A9 the mask is 0x1F: C3 leaves 3, and
        // (3 << 6) | 0x29 is 0xE9. A single byte skips the mask, which would cut 0x41 to 1.
        code = size == 1 ? lead : lead & (0xFF >> (size + 1));
        for (std::size_t i = 1; i < size; ++i)
            code = (code << 6) | (static_cast<unsigned char>(one[i]) & 0x3F);
    }
    return Sd().sd_bus_reply_method_return(m, "i", code);
}

int SetCaretOffset(sd_bus_message* m, void* userdata, sd_bus_error*)
{
    std::int32_t offset = 0;
    if (int r = Sd().sd_bus_message_read(m, "i", &offset); r < 0)
        return r;
    Select(Target(userdata), offset, offset);
    return Sd().sd_bus_reply_method_return(m, "b", 1);
}

int GetNSelections(sd_bus_message* m, void* userdata, sd_bus_error*)
{
    user::AccessibleText t = TextOf(userdata);
    return Sd().sd_bus_reply_method_return(m, "i", t.caret != t.anchor ? 1 : 0);
}

int GetSelection(sd_bus_message* m, void* userdata, sd_bus_error*)
{
    std::int32_t index = 0;
    if (int r = Sd().sd_bus_message_read(m, "i", &index); r < 0)
        return r;
    user::AccessibleText t = TextOf(userdata);
    // A selection that does not exist is answered with an empty range, not with an error.
    if (index != 0 || t.caret == t.anchor)
        return Sd().sd_bus_reply_method_return(m, "ii", 0, 0);
    // The caret stands before the anchor when the selection was made backwards: anchor 7 and caret
    // 3 are told as 3 to 7.
    auto start = static_cast<std::int32_t>(std::min(t.caret, t.anchor));
    auto end = static_cast<std::int32_t>(std::max(t.caret, t.anchor));
    return Sd().sd_bus_reply_method_return(m, "ii", start, end);
}

// An edit field holds one selection: adding one replaces it, and the first alone is set or removed.
int AddSelection(sd_bus_message* m, void* userdata, sd_bus_error*)
{
    std::int32_t start = 0, end = 0;
    if (int r = Sd().sd_bus_message_read(m, "ii", &start, &end); r < 0)
        return r;
    Select(Target(userdata), start, end);
    return Sd().sd_bus_reply_method_return(m, "b", 1);
}

int SetSelection(sd_bus_message* m, void* userdata, sd_bus_error*)
{
    std::int32_t index = 0, start = 0, end = 0;
    if (int r = Sd().sd_bus_message_read(m, "iii", &index, &start, &end); r < 0)
        return r;
    // Another index is refused before the field is touched. Index 0 is accepted even when nothing
    // is selected yet, unlike in RemoveSelection.
    if (index != 0)
        return Sd().sd_bus_reply_method_return(m, "b", 0);
    Select(Target(userdata), start, end);
    return Sd().sd_bus_reply_method_return(m, "b", 1);
}

int RemoveSelection(sd_bus_message* m, void* userdata, sd_bus_error*)
{
    std::int32_t index = 0;
    if (int r = Sd().sd_bus_message_read(m, "i", &index); r < 0)
        return r;
    user::AccessibleText t = TextOf(userdata);
    if (index != 0 || t.caret == t.anchor)
        return Sd().sd_bus_reply_method_return(m, "b", 0);
    // Collapsing onto the caret, not onto the selection's start, leaves the caret where it was.
    auto caret = static_cast<std::int32_t>(t.caret);
    Select(Target(userdata), caret, caret);
    return Sd().sd_bus_reply_method_return(m, "b", 1);
}

// The box of the character at `offset`: where the field's EM_POSFROMCHAR puts it, as wide as
// its font draws it and as tall as the font's line; all 0 past the text.
int GetCharacterExtents(sd_bus_message* m, void* userdata, sd_bus_error*)
{
    std::int32_t offset = 0;
    std::uint32_t coordType = 0;
    if (int r = Sd().sd_bus_message_read(m, "iu", &offset, &coordType); r < 0)
        return r;
    HWND hwnd = Target(userdata);
    std::string shown = TextOf(userdata).shown;
    // -1 stands both for an offset outside the text, which the field is never asked about, and for
    // the field's own answer that it has no position.
    LRESULT at = offset >= 0 && offset < CharCount(shown) ? SendMessageA(hwnd, EM_POSFROMCHAR, offset, 0) : -1;
    if (at == -1)
        return Sd().sd_bus_reply_method_return(m, "iiii", 0, 0, 0, 0);
    std::string character = Slice(shown, {offset, offset + 1});
    // WM_GETFONT answers null for a control that was given no font and draws with the system font,
    // so that one is measured instead.
    auto font = reinterpret_cast<HGDIOBJ>(SendMessageA(hwnd, WM_GETFONT, 0, 0));
    HDC dc = GetDC(hwnd);
    HGDIOBJ before = SelectObject(dc, font != nullptr ? font : GetStockObject(SYSTEM_FONT));
    SIZE size{};
    GetTextExtentPoint32A(dc, character.data(), static_cast<int>(character.size()), &size);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    // The earlier font goes back before the release, so that the device context does not keep the
    // field's font selected.
    SelectObject(dc, before);
    ReleaseDC(hwnd, dc);
    // Both halves are signed: a character scrolled out to the left may have an x of 0xFFF6, which
    // must read as -10 and not as 65526.
    POINT corner{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    // EM_POSFROMCHAR answers in client coordinates, while InCoords expects a rectangle of the
    // screen.
    ClientToScreen(hwnd, &corner);
    RECT r = InCoords(hwnd, {corner.x, corner.y, corner.x + size.cx, corner.y + metrics.tmHeight}, coordType);
    return Sd().sd_bus_reply_method_return(m, "iiii", r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// The type strings must agree with what each handler reads and replies. The properties' first 0 is
// an offset that sd-bus adds to `userdata`; as that is a window handle, it has to stay 0. sd-bus
// keeps a pointer to the table, which therefore must outlive the connection.
const sd_bus_vtable kText[] = {
    A11Y_VTABLE_START,
    SD_BUS_PROPERTY("CharacterCount", "i", GetCharacterCount, 0, 0),
    SD_BUS_PROPERTY("CaretOffset", "i", GetCaretOffset, 0, 0),
    SD_BUS_METHOD("GetText", "ii", "s", GetText, 0),
    SD_BUS_METHOD("GetTextAtOffset", "iu", "sii", GetTextAtOffset, 0),
    SD_BUS_METHOD("GetCharacterAtOffset", "i", "i", GetCharacterAtOffset, 0),
    SD_BUS_METHOD("GetCharacterExtents", "iu", "iiii", GetCharacterExtents, 0),
    SD_BUS_METHOD("SetCaretOffset", "i", "b", SetCaretOffset, 0),
    SD_BUS_METHOD("GetNSelections", "", "i", GetNSelections, 0),
    SD_BUS_METHOD("GetSelection", "i", "ii", GetSelection, 0),
    SD_BUS_METHOD("AddSelection", "ii", "b", AddSelection, 0),
    SD_BUS_METHOD("SetSelection", "iii", "b", SetSelection, 0),
    SD_BUS_METHOD("RemoveSelection", "i", "b", RemoveSelection, 0),
    SD_BUS_VTABLE_END,
};

// --- org.a11y.atspi.EditableText: a read-only field refuses, as it refuses typing.

// Replaces the characters from `start` to `end` with `text`, as a paste over a selection does.
bool Replace(HWND hwnd, std::int32_t start, std::int32_t end, const char* text)
{
    // Asked before Select, so that a refused edit leaves the selection as it was.
    if (!Writable(hwnd))
        return false;
    Select(hwnd, start, end);
    // TRUE lets the user undo the change. With an empty selection this inserts, and with an empty
    // `text` it deletes.
    SendMessageA(hwnd, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
    return true;
}

int SetTextContents(sd_bus_message* m, void* userdata, sd_bus_error*)
{
    const char* text = nullptr;
    if (int r = Sd().sd_bus_message_read(m, "s", &text); r < 0)
        return r;
    HWND hwnd = Target(userdata);
    // A read-only field is never sent WM_SETTEXT, since && stops at Writable. `text` points into
    // the message `m`, which stays alive during the handler.
    bool done = Writable(hwnd) && SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) == TRUE;
    return Sd().sd_bus_reply_method_return(m, "b", done ? 1 : 0);
}

// Inserts the first `length` characters of `text` (all of it for a length past its end).
int InsertText(sd_bus_message* m, void* userdata, sd_bus_error*)
{
    std::int32_t position = 0, length = 0;
    const char* text = nullptr;
    if (int r = Sd().sd_bus_message_read(m, "isi", &position, &text, &length); r < 0)
        return r;
    // `length` counts characters, not bytes: 1 of "éa" keeps both bytes of "é". A negative one
    // takes the whole text.
    std::string inserted = Slice(text, {0, length < 0 ? CharCount(text) : length});
    bool done = Replace(Target(userdata), position, position, inserted.c_str());
    return Sd().sd_bus_reply_method_return(m, "b", done ? 1 : 0);
}

int DeleteText(sd_bus_message* m, void* userdata, sd_bus_error*)
{
    std::int32_t start = 0, end = 0;
    if (int r = Sd().sd_bus_message_read(m, "ii", &start, &end); r < 0)
        return r;
    bool done = Replace(Target(userdata), start, end, "");
    return Sd().sd_bus_reply_method_return(m, "b", done ? 1 : 0);
}

const sd_bus_vtable kEditableText[] = {
    A11Y_VTABLE_START,
    SD_BUS_METHOD("SetTextContents", "s", "b", SetTextContents, 0),
    SD_BUS_METHOD("InsertText", "isi", "b", InsertText, 0),
    SD_BUS_METHOD("DeleteText", "ii", "b", DeleteText, 0),
    SD_BUS_VTABLE_END,
};

// Serves both interfaces, so a read-only field shows EditableText too, and the refusal comes from
// the methods. The lambda captures nothing, as FindAnswering takes a plain function pointer.
int FindText(sd_bus*, const char* path, const char*, void*, void** found, sd_bus_error*)
{
    return FindAnswering(path, found, [](HWND hwnd) { return Describe(hwnd).text.has_value(); });
}

}  // namespace

int AddTextObjects(sd_bus* bus)
{
    // A fallback table covers every path below the prefix, so windows made later need no
    // registration of their own; FindText decides for each path. With no slot asked for, the
    // registration lasts as long as the bus.
    int r = Sd().sd_bus_add_fallback_vtable(bus, nullptr, kObjectPrefix, "org.a11y.atspi.Text", kText, FindText,
                                            nullptr);
    // Skipped after a failure, so the caller gets the first error.
    if (r >= 0)
        r = Sd().sd_bus_add_fallback_vtable(bus, nullptr, kObjectPrefix, "org.a11y.atspi.EditableText",
                                            kEditableText, FindText, nullptr);
    return r;
}

}  // namespace a11y
