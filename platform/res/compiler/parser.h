// Reads the statements of a resource script into the typed resource model.
#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "res/compiler/diagnostics.h"
#include "res/compiler/preprocessor.h"
#include "res/model.h"

namespace wrc {

// Recursive-descent reader that pulls tokens from the preprocessor and builds up one res::Module.
// Tokens pass through m_lookahead: Peek looks without consuming, Take consumes, and the At, Expect
// and Skip helpers are built on those two. Statement readers such as Menu and Dialog parse their
// body into a local object and append it to m_module after the closing END. Numbers go through the
// Expression chain, one method per precedence level. Faults leave through Fail, which throws, so a
// half-read menu or dialog is not added.
class Parser {
public:
    Parser(Preprocessor& preprocessor, Diagnostics& diagnostics);

    // Reads every statement; throws CompileError at the first fault.
    res::Module Parse();

private:
    // ---- tokens ----
    const Token& Peek(std::size_t ahead = 0);
    Token Take();
    bool IsKeyword(const Token& token, std::string_view keyword) const;
    bool AtKeyword(std::string_view keyword, std::size_t ahead = 0) { return IsKeyword(Peek(ahead), keyword); }
    bool AtPunctuator(std::string_view text, std::size_t ahead = 0);
    // BEGIN and { mean the same, as do END and }, and the pairs are not matched up: a block opened
    // with BEGIN may close with }.
    bool AtBegin() { return AtKeyword("BEGIN") || AtPunctuator("{"); }
    bool AtEnd() { return AtKeyword("END") || AtPunctuator("}"); }
    bool AtEndOfScript() { return Peek().kind == TokenKind::End; }
    void ExpectBegin(std::string_view what);
    void ExpectComma(std::string_view what);
    bool SkipComma();
    std::string ExpectString(std::string_view what);
    [[noreturn]] void Fail(const std::string& message);
    [[noreturn]] void Fail(const SourceLocation& location, const std::string& message);
    static std::string Describe(const Token& token);

    // ---- numbers: C's operators plus NOT, which clears bits from what precedes it ----
    struct Value {
        // Arithmetic is unsigned 32-bit and wraps, so -1 is held as 0xFFFFFFFF; a caller that
        // wants a sign casts it back, as Coordinate does.
        DWORD number = 0;
        // Set once an operand of the expression was long; Number drops it and returns just the
        // bits.
        bool isLong = false;
    };
    // `start` is what an OR-chain begins with: a control's default style, or 0.
    DWORD Number(DWORD start = 0) { return Expression(start).number; }
    Value Expression(DWORD start = 0);
    Value AndExpression();
    Value AdditiveExpression();
    Value MultiplicativeExpression();
    Value UnaryExpression();
    bool AtExpression();

    // ---- statements ----
    void Statement();
    res::ResourceId ResourceName();
    void SkipMemoryFlags();
    void OptionalStatements(res::LanguageId& language);
    res::LanguageId LanguageStatement();
    void Define(std::string_view kind, const res::ResourceId& id, res::LanguageId language,
                const SourceLocation& location);
    std::vector<BYTE> EmbeddedFile(std::string_view what);
    void SkipBlock(std::string_view what);

    void StringTable();
    void Menu(const res::ResourceId& id, const SourceLocation& location);
    std::vector<res::MenuItem> MenuItems();
    UINT MenuOptions();
    void Accelerators(const res::ResourceId& id, const SourceLocation& location);
    res::Accelerator AcceleratorEntry();
    void Icon(const res::ResourceId& id, const SourceLocation& location);
    void Cursor(const res::ResourceId& id, const SourceLocation& location);
    void Bitmap(const res::ResourceId& id, const SourceLocation& location);
    void UserData(const res::ResourceId& type, const res::ResourceId& id, const SourceLocation& location);
    std::vector<BYTE> RawData();

    // In parser_dialog.cpp
    void Dialog(const res::ResourceId& id, const SourceLocation& location, bool extended);
    short Coordinate();
    res::DialogFont DialogFontStatement(bool extended);
    res::DialogControl Control(bool extended);
    res::ResourceId ControlText();
    std::string ControlClass();

    // In parser_version.cpp
    void Version(const res::ResourceId& id, const SourceLocation& location);
    void VersionStringTables(res::VersionInfo& version);
    void VersionTranslations(res::VersionInfo& version);

    // Expressions and pop-ups nest by recursion; a script may not nest them deep enough to
    // exhaust the stack.
    class NestingGuard {
    public:
        NestingGuard(Parser& parser, std::string_view what);
        ~NestingGuard() { --m_parser.m_nesting; }
        NestingGuard(const NestingGuard&) = delete;
        NestingGuard& operator=(const NestingGuard&) = delete;

    private:
        Parser& m_parser;
    };

    Preprocessor& m_preprocessor;
    Diagnostics& m_diagnostics;
    // A deque because push_back leaves references to its elements valid: a token returned by Peek
    // survives a deeper Peek, though not the Take that removes it.
    std::deque<Token> m_lookahead{};
    res::Module m_module{};
    res::LanguageId m_language{res::kLanguageEnglishUS};
    // One count shared by expressions and pop-up menus, since both use the same stack.
    int m_nesting{0};
    // The language is part of the key, so one id in two languages gives two separate entries.
    std::map<std::tuple<std::string, res::ResourceId, res::LanguageId>, SourceLocation> m_defined{};
    std::map<std::pair<UINT, res::LanguageId>, SourceLocation> m_definedStrings{};
};

}  // namespace wrc
