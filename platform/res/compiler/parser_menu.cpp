// MENU and ACCELERATORS.
#include <algorithm>
#include <array>

#include "res/compiler/parser.h"
#include "res/compiler/text_decoding.h"

namespace wrc {

namespace {

// Reads MENU and ACCELERATORS blocks and appends the results to m_module. Menu settles the
// language, registers the id and hands the block to MenuItems, which calls itself for each POPUP
// and so returns a tree of items. Accelerators does the same with a flat list, one
// AcceleratorEntry call per line of the table. MenuOptions uses the keyword table below to collect
// an item's flags.
struct MenuOption {
    std::string_view keyword;
    UINT flag;
};
constexpr std::array<MenuOption, 6> kMenuOptions{{{"GRAYED", res::kMenuGrayed},
                                                  {"INACTIVE", res::kMenuDisabled},
                                                  {"CHECKED", res::kMenuChecked},
                                                  {"MENUBARBREAK", res::kMenuBarBreak},
                                                  {"MENUBREAK", res::kMenuBreak},
                                                  {"HELP", res::kMenuHelp}}};

}  // namespace

// OptionalStatements receives the language by reference and may change it, so Define has to come
// after it.
void Parser::Menu(const res::ResourceId& id, const SourceLocation& location)
{
    SkipMemoryFlags();
    res::LanguageId language = m_language;
    OptionalStatements(language);
    Define("MENU", id, language, location);
    res::MenuTemplate menu;
    menu.items = MenuItems();
    m_module.menus.push_back({id, language, std::move(menu)});
}

// Reads a whole block, from BEGIN through END, and returns its items in script order. The
// outermost block already counts as one level for the guard.
std::vector<res::MenuItem> Parser::MenuItems()
{
    const NestingGuard guard{*this, "pop-up menus"};
    ExpectBegin("for the menu's items");
    std::vector<res::MenuItem> items;
    while (!AtEnd()) {
        if (AtEndOfScript())
            Fail("the menu has no END");
        res::MenuItem item;
        if (AtKeyword("MENUITEM")) {
            Take();
            // A separator carries neither text, id nor options; a comma after it fails as the
            // start of the next item.
            if (AtKeyword("SEPARATOR")) {
                Take();
                item.flags = res::kMenuSeparator;
            } else {
                item.text = ExpectString("for the menu item");
                ExpectComma("after the menu item's text");
                // Keeps the low 16 bits, so an id of -1 becomes 65535.
                item.id = Number() & 0xFFFF;
                item.flags = MenuOptions();
            }
        } else if (AtKeyword("POPUP")) {
            Take();
            item.text = ExpectString("for the pop-up menu");
            // A pop-up has options but no id of its own; its block follows directly and is read by
            // the recursive call.
            item.flags = res::kMenuPopup | MenuOptions();
            item.items = MenuItems();
        } else {
            Fail("expected MENUITEM or POPUP, found " + Describe(Peek()));
        }
        items.push_back(std::move(item));
    }
    Take();
    return items;
}

// Commas between options may be left out: ", GRAYED, CHECKED" and "GRAYED CHECKED" give the same
// flags. The first token that is no option stays unread for the caller.
UINT Parser::MenuOptions()
{
    UINT flags = 0;
    for (;;) {
        // Looks past a comma without taking it. After a comma an option is required; without one,
        // a different token simply ends the list.
        const std::size_t ahead = AtPunctuator(",") ? 1 : 0;
        const Token& token = Peek(ahead);
        const auto option = std::find_if(kMenuOptions.begin(), kMenuOptions.end(),
                                         [&](const MenuOption& o) { return IsKeyword(token, o.keyword); });
        if (option == kMenuOptions.end()) {
            if (ahead == 1)
                Fail(token.location, "expected a menu option (GRAYED, INACTIVE, CHECKED, MENUBARBREAK, MENUBREAK or "
                                     "HELP), found " + Describe(token));
            return flags;
        }
        flags |= option->flag;
        if (ahead == 1)
            Take();
        Take();
    }
}

void Parser::Accelerators(const res::ResourceId& id, const SourceLocation& location)
{
    SkipMemoryFlags();
    res::LanguageId language = m_language;
    OptionalStatements(language);
    Define("ACCELERATORS", id, language, location);
    ExpectBegin("for the accelerator table");
    res::AcceleratorTable table;
    while (!AtEnd()) {
        if (AtEndOfScript())
            Fail("the accelerator table has no END");
        table.entries.push_back(AcceleratorEntry());
    }
    Take();
    // The end mark can only be set once the whole table is read. The test matters because back()
    // on an empty vector is undefined.
    if (!table.entries.empty())
        table.entries.back().fVirt |= res::kAccelLastEntry;
    m_module.accelerators.push_back({id, language, std::move(table)});
}

// Reads "key, command [, option]...". The key can't be converted until the options are known,
// since VIRTKEY changes how its text is read, so it is kept raw until the end.
res::Accelerator Parser::AcceleratorEntry()
{
    const SourceLocation location = Peek().location;
    const bool keyIsText = Peek().kind == TokenKind::String;
    const std::string keyText = keyIsText ? Take().text : std::string{};
    const DWORD keyNumber = keyIsText ? 0 : Number();
    ExpectComma("after the accelerator's key");
    const DWORD command = Number();
    // ascii serves only to detect a clash with VIRTKEY; an entry with neither option is treated as
    // ASCII.
    bool virtKey = false;
    bool ascii = false;
    BYTE modifiers = 0;
    while (SkipComma()) {
        const Token option = Take();
        if (IsKeyword(option, "VIRTKEY"))
            virtKey = true;
        else if (IsKeyword(option, "ASCII"))
            ascii = true;
        else if (IsKeyword(option, "NOINVERT"))
            modifiers |= res::kAccelNoInvert;
        else if (IsKeyword(option, "SHIFT"))
            modifiers |= res::kAccelShift;
        else if (IsKeyword(option, "CONTROL"))
            modifiers |= res::kAccelControl;
        else if (IsKeyword(option, "ALT"))
            modifiers |= res::kAccelAlt;
        else
            Fail(option.location, "expected an accelerator option (VIRTKEY, ASCII, NOINVERT, SHIFT, CONTROL or ALT), "
                                  "found " + Describe(option));
    }
    if (virtKey && ascii)
        Fail(location, "an accelerator is either VIRTKEY or ASCII, not both");
    // ALT and NOINVERT are allowed without VIRTKEY.
    if (!virtKey && (modifiers & (res::kAccelShift | res::kAccelControl)) != 0)
        Fail(location, "SHIFT and CONTROL need VIRTKEY; an ASCII accelerator writes Ctrl as \"^C\"");
    if (command > 0xFFFF)
        Fail(location, "command " + std::to_string(command) + " is larger than 65535");

    DWORD key = keyNumber;
    if (keyIsText) {
        // Length is counted in code points, so a character that takes several bytes still counts
        // as one.
        const std::u32string chars = ToCodePoints(keyText);
        if (chars.size() == 2 && chars[0] == U'^') {
            if (virtKey)
                Fail(location, "\"^\" names a control character, which only ASCII accelerators take");
            // Lower case is folded first, so "^c" and "^C" both give 67 - 64 = 3. The accepted
            // range, @ to _, yields 0 to 31. A lone "^" has length 1 and is the plain key 94.
            const char32_t letter = chars[1] >= U'a' && chars[1] <= U'z' ? chars[1] - 32 : chars[1];
            if (letter < U'@' || letter > U'_')
                Fail(location, "\"^\" must be followed by a letter");
            key = letter - U'@';
        } else if (chars.size() == 1) {
            // "a" gives 97, or 65 with VIRTKEY.
            key = chars[0];
            // Virtual-key codes of letters are their capitals.
            if (virtKey && key >= 'a' && key <= 'z')
                key -= 32;
        } else {
            Fail(location, "an accelerator's key is one character, or \"^\" and a letter");
        }
    }
    // Catches numeric keys as well as characters beyond 16 bits, such as U+1F600.
    if (key > 0xFFFF)
        Fail(location, "accelerator key " + std::to_string(key) + " is larger than 65535");
    res::Accelerator entry;
    entry.fVirt = static_cast<BYTE>((virtKey ? res::kAccelVirtKey : 0) | modifiers);
    entry.key = static_cast<WORD>(key);
    entry.cmd = static_cast<WORD>(command);
    return entry;
}

}  // namespace wrc
