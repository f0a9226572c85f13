// VERSIONINFO: the fixed part, the string tables of StringFileInfo and the translations of
// VarFileInfo.
#include <algorithm>
#include <array>

#include "res/compiler/parser.h"

namespace wrc {

namespace {

// Reads a version resource into one res::VersionInfo. Version takes the fixed fields first and
// then the named blocks, passing the same object to VersionStringTables for StringFileInfo and to
// VersionTranslations for VarFileInfo. Both append to it, so a block that appears twice adds to
// what is there. The object moves into m_module after the outer END. The helper below checks the
// name of a string table, which must be exactly eight hex digits.
bool IsHexBlockName(std::string_view name)
{
    return name.size() == 8 && std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

}  // namespace

void Parser::Version(const res::ResourceId& id, const SourceLocation& location)
{
    res::VersionInfo version;
    // A reference into version, so it must not be used after version is moved at the end.
    res::VersionFixedInfo& fixed = version.fixed;
    res::LanguageId language = m_language;
    // "FILEVERSION 1,0,0,1": four 16-bit parts, the first two in the high double word.
    const auto versionNumber = [&](DWORD& high, DWORD& low) {
        // Zeroed because parts may be left off from the right: "1,2" gives high 0x00010002 and low
        // 0. At least one part is required.
        std::array<DWORD, 4> parts{};
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (i > 0 && !SkipComma())
                break;
            // Saved for each part, so the error points at the part that is too large.
            const SourceLocation at = Peek().location;
            parts[i] = Number();
            if (parts[i] > 0xFFFF)
                Fail(at, "a version part is at most 65535");
        }
        // The range check above keeps a part from spilling into its neighbour. "6,1,7601,3" gives
        // 0x00060001 and 0x1DB10003.
        high = (parts[0] << 16) | parts[1];
        low = (parts[2] << 16) | parts[3];
    };
    // The fields may come in any order and a repeated one overwrites. A fifth version part is not
    // consumed, so its comma ends this loop and fails at ExpectBegin.
    for (;;) {
        if (AtKeyword("FILEVERSION")) {
            Take();
            versionNumber(fixed.fileVersionMS, fixed.fileVersionLS);
        } else if (AtKeyword("PRODUCTVERSION")) {
            Take();
            versionNumber(fixed.productVersionMS, fixed.productVersionLS);
        } else if (AtKeyword("FILEFLAGSMASK")) {
            Take();
            fixed.fileFlagsMask = Number();
        } else if (AtKeyword("FILEFLAGS")) {
            Take();
            fixed.fileFlags = Number();
        } else if (AtKeyword("FILEOS")) {
            Take();
            fixed.fileOS = Number();
        } else if (AtKeyword("FILETYPE")) {
            Take();
            fixed.fileType = Number();
        } else if (AtKeyword("FILESUBTYPE")) {
            Take();
            fixed.fileSubtype = Number();
        } else if (AtKeyword("LANGUAGE")) {
            Take();
            language = LanguageStatement();
        } else {
            break;
        }
    }
    // Comes after the loop because LANGUAGE may have changed the language.
    Define("VERSIONINFO", id, language, location);
    ExpectBegin("for the version block");
    while (!AtEnd()) {
        // Also covers a script that ends too early, since the end token is not BLOCK either.
        if (!AtKeyword("BLOCK"))
            Fail("expected BLOCK in the version block, found " + Describe(Peek()));
        Take();
        const SourceLocation at = Peek().location;
        const std::string name = ExpectString("naming the block");
        // Block names match in any case, unlike "Translation" in VarFileInfo, which is compared
        // exactly.
        if (res::EqualsIgnoringCase(name, "StringFileInfo"))
            VersionStringTables(version);
        else if (res::EqualsIgnoringCase(name, "VarFileInfo"))
            VersionTranslations(version);
        else
            Fail(at, "unknown version block \"" + name + "\" (StringFileInfo and VarFileInfo are known)");
    }
    Take();
    m_module.versions.push_back({id, language, std::move(version)});
}

// Entered after the block's name. Reads one table per inner BLOCK, and a table is added to version
// only once its END is reached.
void Parser::VersionStringTables(res::VersionInfo& version)
{
    ExpectBegin("for StringFileInfo");
    while (!AtEnd()) {
        if (!AtKeyword("BLOCK"))
            Fail("expected BLOCK in StringFileInfo, found " + Describe(Peek()));
        Take();
        // Kept because ExpectString consumes the name before it is checked.
        const SourceLocation at = Peek().location;
        res::VersionStringTable table;
        table.block = ExpectString("naming the string table");
        if (!IsHexBlockName(table.block))
            Fail(at, "a string table is named by language and code page in eight hex digits, as \"040904B0\"");
        ExpectBegin("for the string table");
        while (!AtEnd()) {
            if (!AtKeyword("VALUE"))
                Fail("expected VALUE in the string table, found " + Describe(Peek()));
            Take();
            const SourceLocation valueAt = Peek().location;
            res::VersionString value;
            value.key = ExpectString("naming the value");
            // The comma between key and value is optional.
            SkipComma();
            value.value = ExpectString("for VALUE \"" + value.key + "\"");
            // Joins further strings, with or without a comma: "x" "y", "z" becomes xyz. The second
            // token is checked so that a comma with no string behind it stays unread and is
            // reported by the VALUE test. NULs between joined pieces remain; only those at the
            // very end are dropped below.
            while (Peek().kind == TokenKind::String || (AtPunctuator(",") && Peek(1).kind == TokenKind::String)) {
                SkipComma();
                value.value += Take().text;
            }
            // Scripts end values with "\0" because the platform stores them NUL-terminated;
            // the terminator is not part of the text.
            while (!value.value.empty() && value.value.back() == '\0')
                value.value.pop_back();
            // Keys are compared with case and only within this table, so another language's table
            // can use the same key.
            const bool duplicate = std::any_of(table.values.begin(), table.values.end(),
                                               [&](const res::VersionString& v) { return v.key == value.key; });
            if (duplicate)
                Fail(valueAt, "VALUE \"" + value.key + "\" appears twice in block \"" + table.block + "\"");
            // Moved only after the check, whose message still needs the key.
            table.values.push_back(std::move(value));
        }
        Take();
        version.stringTables.push_back(std::move(table));
    }
    Take();
}

// Reads VALUE lines made of number pairs. A comma leads each pair, so "Translation", 0x409, 1200
// adds the single pair 1033 and 1200, and a line without numbers adds nothing.
void Parser::VersionTranslations(res::VersionInfo& version)
{
    ExpectBegin("for VarFileInfo");
    while (!AtEnd()) {
        if (!AtKeyword("VALUE"))
            Fail("expected VALUE in VarFileInfo, found " + Describe(Peek()));
        Take();
        const SourceLocation at = Peek().location;
        if (ExpectString("naming the value") != "Translation")
            Fail(at, "VarFileInfo holds only the \"Translation\" value");
        while (SkipComma()) {
            const SourceLocation pairAt = Peek().location;
            const DWORD language = Number();
            // A language without a code page fails here, so pairs can't slip out of step.
            ExpectComma("between the language and the code page");
            const DWORD codePage = Number();
            // Checked before the casts below, which would otherwise cut the numbers to 16 bits
            // without notice.
            if (language > 0xFFFF || codePage > 0xFFFF)
                Fail(pairAt, "a translation's language and code page are 16-bit numbers");
            version.translations.push_back({static_cast<WORD>(language), static_cast<WORD>(codePage)});
        }
    }
    Take();
}

}  // namespace wrc
