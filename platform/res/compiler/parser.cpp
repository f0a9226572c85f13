/*
 * Reads the preprocessed script one statement at a time and builds a resource module from it. A
 * statement is LANGUAGE, STRINGTABLE, or a name followed by a type, and the type picks the method
 * that reads the rest. A LANGUAGE statement of its own sets the language for the resources after
 * it, while one in a resource's header counts for that resource alone. Resources are checked for
 * duplicates as they are read, and files they name are loaded at once and reported to the
 * preprocessor as dependencies. Errors are thrown, so Parse() returns a module only when the whole
 * script was read.
 */
#include "res/compiler/parser.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

#include "res/compiler/text_decoding.h"
#include "res/icon_file.h"

namespace wrc {

namespace {

// Accepted and ignored wherever SkipMemoryFlags() is called; none of them reaches the module.
constexpr std::array<std::string_view, 9> kMemoryFlags{"DISCARDABLE", "MOVEABLE", "PURE",   "PRELOAD", "LOADONCALL",
                                                       "FIXED",       "IMPURE",   "SHARED", "NONSHARED"};

// Resource types with a structure of their own that this compiler does not model: their
// blocks are passed over with a warning rather than read as raw data.
constexpr std::array<std::string_view, 3> kUnsupportedTypes{"TOOLBAR", "MENUEX", "DESIGNINFO"};

// The number Windows gives RCDATA. A script that writes 10 as the type gets the same resource
// type, so the two spellings also share one duplicate check.
constexpr WORD kRcDataType = 10;

std::string Where(const SourceLocation& location) { return location.file + ":" + std::to_string(location.line); }

// Writes the lowest byte first and drops what does not fit: 0x12345 in 2 bytes gives 45 23.
void AppendLittleEndian(std::vector<BYTE>& out, DWORD value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<BYTE>(value >> (8 * i)));
}

}  // namespace

Parser::Parser(Preprocessor& preprocessor, Diagnostics& diagnostics)
    : m_preprocessor{preprocessor}, m_diagnostics{diagnostics}
{
}

res::Module Parser::Parse()
{
    while (!AtEndOfScript())
        Statement();
    // Moves the module out of the parser, so a parser is good for one Parse() call.
    return std::move(m_module);
}

// ---- statements ----

void Parser::Statement()
{
    // Tested before a name is read, since ResourceName() would accept LANGUAGE or STRINGTABLE as
    // the name of a resource.
    if (AtKeyword("LANGUAGE")) {
        Take();
        m_language = LanguageStatement();
        return;
    }
    if (AtKeyword("STRINGTABLE")) {
        StringTable();
        return;
    }
    // Copied before the name is taken, so that later errors and the duplicate check point at the
    // start of the statement.
    const SourceLocation location = Peek().location;
    const res::ResourceId id = ResourceName();
    const Token type = Take();
    if (type.kind == TokenKind::Number) {
        // Numeric types and names are 16-bit, and the cast below would cut off a larger number
        // without notice.
        if (type.number > 0xFFFF)
            Fail(type.location, "resource type " + type.text + " is larger than 65535");
        UserData(res::ResourceId::Number(static_cast<WORD>(type.number)), id, location);
        return;
    }
    if (type.kind != TokenKind::Identifier)
        Fail(type.location, "expected a resource type after '" + res::ToString(id) + "', found " + Describe(type));
    const auto is = [&](std::string_view keyword) { return IsKeyword(type, keyword); };
    if (is("MENU")) {
        Menu(id, location);
    } else if (is("ACCELERATORS")) {
        Accelerators(id, location);
    } else if (is("DIALOG") || is("DIALOGEX")) {
        Dialog(id, location, is("DIALOGEX"));
    } else if (is("ICON")) {
        Icon(id, location);
    } else if (is("CURSOR")) {
        Cursor(id, location);
    } else if (is("BITMAP")) {
        Bitmap(id, location);
    } else if (is("VERSIONINFO")) {
        Version(id, location);
    } else if (is("RCDATA")) {
        UserData(res::ResourceId::Number(kRcDataType), id, location);
    } else if (is("TEXTINCLUDE")) {
        // What the resource editor keeps about the script itself; programs never load it.
        SkipBlock("TEXTINCLUDE");
    } else if (std::any_of(kUnsupportedTypes.begin(), kUnsupportedTypes.end(), is)) {
        // A warning, not an error: the rest of the script is still compiled, without this
        // resource.
        m_diagnostics.Warn(type.location, "resource type " + type.text + " is not supported; resource " +
                                              res::ToString(id) + " is left out");
        SkipBlock(type.text);
    } else if (is("STRINGTABLE") || is("BEGIN") || is("END")) {
        // These words after a name mean that the script has lost its structure; without this test
        // they would become the name of a user-defined type.
        Fail(type.location, "unexpected " + type.text + " after '" + res::ToString(id) + "'");
    } else {
        // Any other word is a type of the program's own, kept by name.
        UserData(res::ResourceId::Name(type.text), id, location);
    }
}

res::ResourceId Parser::ResourceName()
{
    const Token& token = Peek();
    if (token.kind == TokenKind::Identifier) {
        // A stray END or BEGIN between statements is reported here instead of being taken for a
        // resource's name.
        if (IsKeyword(token, "BEGIN") || IsKeyword(token, "END") || IsKeyword(token, "NOT"))
            Fail("unexpected " + token.text);
        return res::ResourceId::Name(Take().text);
    }
    if (token.kind == TokenKind::String)
        return res::ResourceId::Name(Take().text);
    if (!AtExpression())
        Fail("expected a resource name or number, found " + Describe(token));
    // Copied because reading the number consumes the token that the reference looks at.
    const SourceLocation location = token.location;
    const DWORD number = Number();
    if (number > 0xFFFF)
        Fail(location, "resource number " + std::to_string(number) + " is larger than 65535");
    return res::ResourceId::Number(static_cast<WORD>(number));
}

void Parser::SkipMemoryFlags()
{
    const auto isFlag = [this](std::string_view flag) { return AtKeyword(flag); };
    // Flags may come in any number and order, so the whole list is tried again after each one.
    while (std::any_of(kMemoryFlags.begin(), kMemoryFlags.end(), isFlag))
        Take();
}

// Changes just the language the caller passes in, so m_language stays as it was for the next
// resource. If LANGUAGE is repeated, the last one counts.
void Parser::OptionalStatements(res::LanguageId& language)
{
    for (;;) {
        if (AtKeyword("LANGUAGE")) {
            Take();
            language = LanguageStatement();
        } else if (AtKeyword("CHARACTERISTICS") || AtKeyword("VERSION")) {
            Take();
            // The value has to be read to get past it, but is not kept.
            Number();
        } else {
            return;
        }
    }
}

res::LanguageId Parser::LanguageStatement()
{
    const SourceLocation location = Peek().location;
    const DWORD primary = Number();
    ExpectComma("between the language and the sub-language");
    const DWORD sub = Number();
    // A Windows language id has 16 bits: 10 for the language (up to 0x3FF) and 6 for the
    // sub-language (up to 0x3F). English (US), 9 and 1, is within both.
    if (primary > 0x3FF || sub > 0x3F)
        Fail(location, "LANGUAGE " + std::to_string(primary) + ", " + std::to_string(sub) + " is out of range");
    return res::MakeLanguage(static_cast<WORD>(primary), static_cast<WORD>(sub));
}

void Parser::Define(std::string_view kind, const res::ResourceId& id, res::LanguageId language,
                    const SourceLocation& location)
{
    // The key is kind, id and language together, so one id may be used again in another language
    // or for another kind. When the key exists, the entry keeps the first location, which the
    // error then names.
    const auto [entry, added] = m_defined.try_emplace({std::string{kind}, id, language}, location);
    if (!added)
        Fail(location, std::string{kind} + " " + res::ToString(id) + " is already defined at " + Where(entry->second));
}

std::vector<BYTE> Parser::EmbeddedFile(std::string_view what)
{
    // Expects the file name as the next token and consumes it; the callers skip the memory flags
    // first.
    if (Peek().kind != TokenKind::String)
        Fail("expected the name of the " + std::string{what} + " file in quotes, found " + Describe(Peek()));
    const Token name = Take();
    // The search is given the directory of the file in which the name was written, which for an
    // included script is that script's directory and not the main one's.
    const std::optional<std::filesystem::path> path =
        m_preprocessor.FindFile(name.text, std::filesystem::path{name.location.file}.parent_path());
    if (!path)
        Fail(name.location, "cannot find " + std::string{what} + " file '" + name.text + "'");
    std::ifstream in{*path, std::ios::binary};
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // This catches a file that could not be opened. An empty file sets the failure flag on the
    // output stream instead, so it passes and gives no bytes; the callers that need a format check
    // it themselves.
    if (!in)
        Fail(name.location, "cannot read " + std::string{what} + " file '" + path->string() + "'");
    m_preprocessor.AddDependency(*path);
    const std::string content = bytes.str();
    return {content.begin(), content.end()};
}

void Parser::SkipBlock(std::string_view what)
{
    const SourceLocation start = Peek().location;
    while (!AtBegin()) {
        const Token& token = Peek();
        // Numbers, commas and memory flags may stand before BEGIN. Anything else is an error, so
        // that a missing BEGIN does not make the parser swallow the statements that follow.
        const bool header = token.kind == TokenKind::Number || AtPunctuator(",") ||
                            std::any_of(kMemoryFlags.begin(), kMemoryFlags.end(),
                                        [&](std::string_view flag) { return IsKeyword(token, flag); });
        if (!header)
            Fail("expected BEGIN for " + std::string{what} + ", found " + Describe(token));
        Take();
    }
    Take();
    // Blocks nest, so the depth is counted: in BEGIN, BEGIN, END, END it goes 1, 2, 1, 0, and the
    // outer END is the last token taken.
    for (int depth = 1; depth > 0;) {
        // The error points to the start of the block, since the end of the script would not tell
        // which block was left open.
        if (AtEndOfScript())
            Fail(start, "the " + std::string{what} + " block has no END");
        if (AtBegin())
            ++depth;
        else if (AtEnd())
            --depth;
        Take();
    }
}

void Parser::StringTable()
{
    Take();
    SkipMemoryFlags();
    // A copy, so a LANGUAGE line in this table's header applies to this table alone.
    res::LanguageId language = m_language;
    OptionalStatements(language);
    ExpectBegin("after STRINGTABLE");
    while (!AtEnd()) {
        // Needed inside the loop, which otherwise ends only at END.
        if (AtEndOfScript())
            Fail("STRINGTABLE has no END");
        const SourceLocation location = Peek().location;
        const DWORD id = Number();
        if (id > 0xFFFF)
            Fail(location, "string number " + std::to_string(id) + " is larger than 65535");
        SkipComma();
        std::string text = ExpectString("for string " + std::to_string(id));
        // Strings written one after another form one text: 5, "ab" "cd" gives "abcd". The next
        // entry starts with a number, so a further string can only belong to this one.
        while (Peek().kind == TokenKind::String)
            text += Take().text;
        // Strings are checked across all the tables of the script, by number and language, so two
        // STRINGTABLE blocks cannot both define string 5 in one language.
        const auto [entry, added] = m_definedStrings.try_emplace({id, language}, location);
        if (!added)
            Fail(location, "string " + std::to_string(id) + " is already defined at " + Where(entry->second));
        m_module.strings.push_back({id, language, std::move(text)});
    }
    Take();
}

void Parser::Icon(const res::ResourceId& id, const SourceLocation& location)
{
    SkipMemoryFlags();
    Define("ICON", id, m_language, location);
    // Copied before EmbeddedFile() consumes it, for the error message below.
    const Token name = Peek();
    res::IconGroup group{EmbeddedFile("icon")};
    std::string error;
    const auto info = res::ReadIconFile(group.file, error);
    // Icon and cursor files share one layout and differ in the type field, so a readable file of
    // the other kind has to be refused as well.
    if (!info || info->type != res::kIconFileType)
        Fail(name.location, "'" + name.text + "' is not an icon file: " + (info ? "it holds a cursor" : error));
    m_module.icons.push_back({id, m_language, std::move(group)});
}

void Parser::Cursor(const res::ResourceId& id, const SourceLocation& location)
{
    SkipMemoryFlags();
    Define("CURSOR", id, m_language, location);
    const Token name = Peek();
    res::CursorGroup group{EmbeddedFile("cursor")};
    std::string error;
    const auto info = res::ReadIconFile(group.file, error);
    // The same check as in Icon(), with the types the other way round.
    if (!info || info->type != res::kCursorFileType)
        Fail(name.location, "'" + name.text + "' is not a cursor file: " + (info ? "it holds an icon" : error));
    m_module.cursors.push_back({id, m_language, std::move(group)});
}

void Parser::Bitmap(const res::ResourceId& id, const SourceLocation& location)
{
    SkipMemoryFlags();
    Define("BITMAP", id, m_language, location);
    const Token name = Peek();
    res::Bitmap bitmap{EmbeddedFile("bitmap")};
    // A file header (14 bytes, starting "BM") and at least the smallest bitmap header.
    constexpr std::size_t kSmallestBitmap = 14 + 12;
    // The size is tested first, so that an empty or one-byte file is refused before its first two
    // bytes are looked at.
    if (bitmap.file.size() < kSmallestBitmap || bitmap.file[0] != 'B' || bitmap.file[1] != 'M')
        Fail(name.location, "'" + name.text + "' is not a bitmap file");
    m_module.bitmaps.push_back({id, m_language, std::move(bitmap)});
}

void Parser::UserData(const res::ResourceId& type, const res::ResourceId& id, const SourceLocation& location)
{
    SkipMemoryFlags();
    res::LanguageId language = m_language;
    OptionalStatements(language);
    // The type is part of the kind, so resources of different types may share an id.
    Define("resource of type " + res::ToString(type), id, language, location);
    res::UserData data;
    // A string here is a file name; strings that are data themselves stand inside BEGIN and END.
    if (Peek().kind == TokenKind::String)
        data.bytes = EmbeddedFile("data");
    else if (AtBegin())
        data.bytes = RawData();
    else
        Fail("expected a file name or BEGIN for resource type " + res::ToString(type) + ", found " + Describe(Peek()));
    m_module.userData.push_back({type, id, language, std::move(data)});
}

// Numbers are words, or double words when written with L; narrow strings give their
// bytes and wide ones UTF-16, neither with a terminating NUL.
std::vector<BYTE> Parser::RawData()
{
    ExpectBegin("for the data");
    std::vector<BYTE> bytes;
    while (!AtEnd()) {
        if (AtEndOfScript())
            Fail("the data block has no END");
        if (Peek().kind == TokenKind::String) {
            const Token text = Take();
            if (!text.wide) {
                bytes.insert(bytes.end(), text.text.begin(), text.text.end());
            } else {
                for (char32_t c : ToCodePoints(text.text)) {
                    if (c >= 0x10000) {
                        // Characters above 0xFFFF become a surrogate pair: U+1F600 leaves 0xF600,
                        // whose upper bits give 0xD83D and lower ten bits 0xDE00, stored as 3D D8
                        // 00 DE.
                        AppendLittleEndian(bytes, 0xD800 + ((c - 0x10000) >> 10), 2);
                        AppendLittleEndian(bytes, 0xDC00 + ((c - 0x10000) & 0x3FF), 2);
                    } else {
                        AppendLittleEndian(bytes, c, 2);
                    }
                }
            }
        } else {
            const Value value = Expression();
            // The width follows the L suffix and not the size of the number: 1 gives 01 00, 1L
            // gives 01 00 00 00, and 0x12345 without L keeps just 45 23.
            AppendLittleEndian(bytes, value.number, value.isLong ? 4 : 2);
        }
        SkipComma();
    }
    Take();
    return bytes;
}

}  // namespace wrc
