// DIALOG and DIALOGEX: the template's statements and its controls, each control statement
// with the default style the platform's resource compiler gives it.
#include <algorithm>
#include <array>

#include "res/compiler/parser.h"

namespace wrc {

namespace {

// Turns a dialog statement into a res::DialogTemplate. Dialog reads the position and size, then
// the optional statements in whatever order they come, and then calls Control until the block
// ends. Control finds its keyword in kControlStatements, whose row supplies the window class, the
// default style and the order of the operands. The extended flag is passed down from Dialog and
// decides whether help ids and the extra font fields are accepted, and whether control ids are cut
// to 16 bits.
constexpr DWORD kWsPopup = 0x80000000;
constexpr DWORD kWsChild = 0x40000000;
constexpr DWORD kWsVisible = 0x10000000;
constexpr DWORD kWsCaption = 0x00C00000;
constexpr DWORD kWsBorder = 0x00800000;
constexpr DWORD kWsSysMenu = 0x00080000;
constexpr DWORD kWsGroup = 0x00020000;
constexpr DWORD kWsTabStop = 0x00010000;
constexpr DWORD kDsSetFont = 0x40;

constexpr DWORD kDefaultDialogStyle = kWsPopup | kWsBorder | kWsSysMenu;
constexpr DWORD kChild = kWsChild | kWsVisible;

// Control branches on this to know which operands come before the position and where the style
// stands.
enum class ControlForm {
    Text,    // text, id, x, y, cx, cy [, style [, exstyle]]
    NoText,  // id, x, y, cx, cy [, style [, exstyle]]
    Icon,    // text, id, x, y [, cx, cy [, style [, exstyle]]]
    Generic, // text, id, class, style, x, y, cx, cy [, exstyle]
};

// One row per control keyword. defaultStyle is what a written style starts from rather than a
// fallback it replaces, so a NOT in the script can remove single default bits. className is empty
// for CONTROL, whose statement names its own class.
struct ControlStatement {
    std::string_view keyword;
    std::string_view className;
    DWORD defaultStyle;
    ControlForm form;
};

// Rows are matched by whole keyword, so their order does not matter. The array size must grow with
// a new row; a size larger than the list would leave entries with an empty keyword at the end. As
// an example of the sums, EDITTEXT starts from 0x50810000 and DEFPUSHBUTTON from 0x50010001.
constexpr std::array<ControlStatement, 19> kControlStatements{{
    {"LTEXT", res::kStaticClass, kChild | kWsGroup | 0x0 /* SS_LEFT */, ControlForm::Text},
    {"CTEXT", res::kStaticClass, kChild | kWsGroup | 0x1 /* SS_CENTER */, ControlForm::Text},
    {"RTEXT", res::kStaticClass, kChild | kWsGroup | 0x2 /* SS_RIGHT */, ControlForm::Text},
    {"ICON", res::kStaticClass, kChild | 0x3 /* SS_ICON */, ControlForm::Icon},
    {"PUSHBUTTON", res::kButtonClass, kChild | kWsTabStop | 0x0 /* BS_PUSHBUTTON */, ControlForm::Text},
    {"DEFPUSHBUTTON", res::kButtonClass, kChild | kWsTabStop | 0x1 /* BS_DEFPUSHBUTTON */, ControlForm::Text},
    {"CHECKBOX", res::kButtonClass, kChild | kWsTabStop | 0x2 /* BS_CHECKBOX */, ControlForm::Text},
    {"AUTOCHECKBOX", res::kButtonClass, kChild | kWsTabStop | 0x3 /* BS_AUTOCHECKBOX */, ControlForm::Text},
    {"RADIOBUTTON", res::kButtonClass, kChild | kWsTabStop | 0x4 /* BS_RADIOBUTTON */, ControlForm::Text},
    {"STATE3", res::kButtonClass, kChild | kWsTabStop | 0x5 /* BS_3STATE */, ControlForm::Text},
    {"AUTO3STATE", res::kButtonClass, kChild | kWsTabStop | 0x6 /* BS_AUTO3STATE */, ControlForm::Text},
    {"GROUPBOX", res::kButtonClass, kChild | 0x7 /* BS_GROUPBOX */, ControlForm::Text},
    {"AUTORADIOBUTTON", res::kButtonClass, kChild | kWsTabStop | 0x9 /* BS_AUTORADIOBUTTON */, ControlForm::Text},
    {"PUSHBOX", res::kButtonClass, kChild | kWsTabStop | 0xA /* BS_PUSHBOX */, ControlForm::Text},
    {"EDITTEXT", res::kEditClass, kChild | kWsTabStop | kWsBorder | 0x0 /* ES_LEFT */, ControlForm::NoText},
    {"LISTBOX", res::kListBoxClass, kChild | kWsBorder | 0x1 /* LBS_NOTIFY */, ControlForm::NoText},
    {"COMBOBOX", res::kComboBoxClass, kChild | kWsTabStop | 0x1 /* CBS_SIMPLE */, ControlForm::NoText},
    {"SCROLLBAR", res::kScrollBarClass, kChild | 0x0 /* SBS_HORZ */, ControlForm::NoText},
    {"CONTROL", "", kChild, ControlForm::Generic},
}};

// The predefined classes, by the name a script gives them and by their atom.
struct PredefinedClass {
    std::string_view name;
    DWORD atom;
};
constexpr std::array<PredefinedClass, 6> kPredefinedClasses{{{res::kButtonClass, 0x80},
                                                             {res::kEditClass, 0x81},
                                                             {res::kStaticClass, 0x82},
                                                             {res::kListBoxClass, 0x83},
                                                             {res::kScrollBarClass, 0x84},
                                                             {res::kComboBoxClass, 0x85}}};

}  // namespace

// Reads a signed 16-bit dialog unit. "-1" arrives from Number as 0xFFFFFFFF and the cast to LONG
// makes it -1 again, which fits; 0xFFFF is 65535 and is refused.
short Parser::Coordinate()
{
    // Taken before Number consumes the tokens, so that the error points at the start of the
    // expression and not past it.
    const SourceLocation location = Peek().location;
    const auto value = static_cast<LONG>(Number());
    if (value < -32768 || value > 32767)
        Fail(location, std::to_string(value) + " dialog units do not fit in 16 bits");
    return static_cast<short>(value);
}

// Called with the id already read and the DIALOG keyword behind it. The finished template is
// appended to m_module only after END, so a fault in a control adds no dialog.
void Parser::Dialog(const res::ResourceId& id, const SourceLocation& location, bool extended)
{
    SkipMemoryFlags();
    res::DialogTemplate dialog;
    dialog.extended = extended;
    dialog.x = Coordinate();
    ExpectComma("after the dialog's x");
    dialog.y = Coordinate();
    ExpectComma("after the dialog's y");
    dialog.cx = Coordinate();
    ExpectComma("after the dialog's width");
    dialog.cy = Coordinate();
    // In a plain DIALOG the comma stays unread, no optional statement matches it, and ExpectBegin
    // reports it.
    if (extended && SkipComma())
        dialog.helpId = Number();

    // A local copy, so that a LANGUAGE among the optional statements is assigned to this dialog's
    // language and not to m_language here.
    res::LanguageId language = m_language;
    // Optional, to tell "STYLE 0" from no STYLE at all: the first gives 0, the second the default.
    // With a CAPTION and no STYLE the result is 0x80C80000, and a FONT makes that 0x80C80040.
    std::optional<DWORD> style;
    bool captionGiven = false;
    // A repeated statement overwrites the earlier one. The first token that starts none of these
    // ends the loop unread.
    for (;;) {
        if (AtKeyword("STYLE")) {
            Take();
            style = Number();
        } else if (AtKeyword("EXSTYLE")) {
            Take();
            dialog.exStyle = Number();
        } else if (AtKeyword("CAPTION")) {
            Take();
            dialog.caption = ExpectString("after CAPTION");
            captionGiven = true;
        } else if (AtKeyword("FONT")) {
            Take();
            dialog.font = DialogFontStatement(extended);
        } else if (AtKeyword("MENU")) {
            Take();
            dialog.menu = ResourceName();
        } else if (AtKeyword("CLASS")) {
            Take();
            dialog.windowClass = ResourceName();
        } else if (AtKeyword("LANGUAGE")) {
            Take();
            language = LanguageStatement();
        } else if (AtKeyword("CHARACTERISTICS") || AtKeyword("VERSION")) {
            // The number has to be read to get past it, but its value is not kept.
            Take();
            Number();
        } else {
            break;
        }
    }
    // Without a STYLE the template gets the default one, with a title bar when it has a
    // caption; a font always brings DS_SETFONT, which tells the dialog to use it.
    dialog.style = style.value_or(kDefaultDialogStyle | (captionGiven ? kWsCaption : 0));
    if (dialog.font)
        dialog.style |= kDsSetFont;
    // Has to wait for the loop above, because LANGUAGE can still change the language the dialog is
    // defined under.
    Define("DIALOG", id, language, location);

    ExpectBegin("for the dialog's controls");
    while (!AtEnd()) {
        // Without this test Control would take the end token and complain about a missing control
        // statement instead of the missing END.
        if (AtEndOfScript())
            Fail("the dialog has no END");
        dialog.controls.push_back(Control(extended));
    }
    Take();
    m_module.dialogs.push_back({id, language, std::move(dialog)});
}

// Entered with FONT already taken. Size and face are required; the three DIALOGEX fields can be
// left off from the right and then keep the values DialogFont starts with.
res::DialogFont Parser::DialogFontStatement(bool extended)
{
    res::DialogFont font;
    const SourceLocation location = Peek().location;
    const DWORD size = Number();
    if (size > 0xFFFF)
        Fail(location, "font size " + std::to_string(size) + " is larger than 65535");
    font.pointSize = static_cast<WORD>(size);
    ExpectComma("after the font size");
    font.faceName = ExpectString("naming the font");
    if (!extended) {
        // Checked here to give a message that names DIALOGEX; otherwise the comma would surface
        // later as a missing BEGIN.
        if (AtPunctuator(","))
            Fail("a DIALOG's FONT takes a size and a face; weight, italic and character set need DIALOGEX");
        return font;
    }
    if (SkipComma())
        font.weight = static_cast<WORD>(Number());
    if (SkipComma())
        font.italic = static_cast<BYTE>(Number());
    if (SkipComma())
        font.charSet = static_cast<BYTE>(Number());
    return font;
}

// A string or a bare identifier becomes a name, anything else is read as a number of at most
// 65535. A negative number wraps and is refused: -1 reads as 4294967295.
res::ResourceId Parser::ControlText()
{
    const Token& token = Peek();
    if (token.kind == TokenKind::String || token.kind == TokenKind::Identifier)
        return res::ResourceId::Name(Take().text);
    // Copied, because token refers into the lookahead queue and Number removes that entry.
    const SourceLocation location = token.location;
    const DWORD number = Number();
    if (number > 0xFFFF)
        Fail(location, "resource number " + std::to_string(number) + " is larger than 65535");
    return res::ResourceId::Number(static_cast<WORD>(number));
}

// Gives the class as a string whichever way the script writes it. A predefined name matches in any
// case and comes back in the table's spelling, and the number 0x82 yields the same string as the
// static class's name.
std::string Parser::ControlClass()
{
    const TokenKind kind = Peek().kind;
    if (kind == TokenKind::String || kind == TokenKind::Identifier) {
        const Token name = Take();
        for (const PredefinedClass& predefined : kPredefinedClasses) {
            if (res::EqualsIgnoringCase(name.text, predefined.name))
                return std::string{predefined.name};
        }
        // Only a quoted name may be a class outside the table; it is returned as written.
        if (kind == TokenKind::Identifier)
            Fail(name.location, "'" + name.text + "' is not a control class; a class of its own is written in quotes");
        return name.text;
    }
    const SourceLocation location = Peek().location;
    const DWORD atom = Number();
    for (const PredefinedClass& predefined : kPredefinedClasses) {
        if (atom == predefined.atom)
            return std::string{predefined.name};
    }
    Fail(location, std::to_string(atom) + " is not the atom of a predefined control class");
}

// Reads one control statement up to its last operand. Trailing operands are found by their comma,
// so the first one left out ends the statement.
res::DialogControl Parser::Control(bool extended)
{
    const Token keyword = Take();
    // IsKeyword accepts identifiers only, so a quoted "LTEXT" does not start a control.
    const auto statement =
        std::find_if(kControlStatements.begin(), kControlStatements.end(),
                     [&](const ControlStatement& s) { return IsKeyword(keyword, s.keyword); });
    if (statement == kControlStatements.end())
        Fail(keyword.location, "expected a control statement (LTEXT, PUSHBUTTON, EDITTEXT, CONTROL, ...), found " +
                                   Describe(keyword));
    const std::string what = "in " + keyword.text;
    res::DialogControl control;
    control.className = std::string{statement->className};

    if (statement->form == ControlForm::Generic) {
        control.text = ControlText();
        ExpectComma(what);
        control.id = Number();
        ExpectComma(what);
        control.className = ControlClass();
        ExpectComma(what);
        // CONTROL has its style before the position and it is required. The chain starts at
        // 0x50000000, so "NOT 0x10000000" leaves 0x40000000.
        control.style = Number(statement->defaultStyle);
        ExpectComma(what);
        control.x = Coordinate();
        ExpectComma(what);
        control.y = Coordinate();
        ExpectComma(what);
        control.cx = Coordinate();
        ExpectComma(what);
        control.cy = Coordinate();
    } else {
        if (statement->form == ControlForm::Text) {
            control.text = res::ResourceId::Name(ExpectString(what));
            ExpectComma(what);
        } else if (statement->form == ControlForm::Icon) {
            control.text = ControlText();
            ExpectComma(what);
        }
        control.id = Number();
        ExpectComma(what);
        control.x = Coordinate();
        ExpectComma(what);
        control.y = Coordinate();
        // An ICON may stop after y. If a comma follows, both width and height must be there, and
        // only then can a style come next.
        const bool sized = statement->form != ControlForm::Icon || AtPunctuator(",");
        if (sized) {
            ExpectComma(what);
            control.cx = Coordinate();
            ExpectComma(what);
            control.cy = Coordinate();
        }
        control.style = statement->defaultStyle;
        // The default goes in again as the start of the chain: for LTEXT, 0x50020000 with "NOT
        // 0x20000 | 1" becomes 0x50000001. An ICON without a size has no comma left here and keeps
        // its default.
        if (sized && SkipComma())
            control.style = Number(statement->defaultStyle);
    }
    if (SkipComma())
        control.exStyle = Number();
    // In a plain DIALOG a further comma is left for the next Control call, which rejects it as not
    // being a control statement.
    if (extended && SkipComma())
        control.helpId = Number();
    // The standard template keeps 16-bit control ids, so IDC_STATIC (-1) reads 65535.
    if (!extended)
        control.id &= 0xFFFF;
    return control;
}

}  // namespace wrc
