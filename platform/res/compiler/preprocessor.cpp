/*
 * Turns a resource script and the files it includes into one stream of tokens. Next pulls from the
 * lexer on top of a stack of open files, and directives act on shared state: the macro table, the
 * stack of conditionals and that file stack. An include pushes a file, so reading goes on inside
 * it and returns to the includer when it ends. Macro uses are expanded completely into a queue,
 * which is emptied before the lexer is asked again. Problems end the run with a CompileError,
 * except #warning, which goes to the diagnostics.
 */
#include "res/compiler/preprocessor.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "res/compiler/condition.h"
#include "res/compiler/platform_symbols.h"
#include "res/compiler/text_decoding.h"

namespace wrc {

namespace {

// Counts the script itself, so 31 files can be open beneath it. This is what stops a file that
// includes itself.
constexpr std::size_t kMaxIncludeDepth = 32;
constexpr std::size_t kMaxMacroDepth = 200;

std::string_view Trim(std::string_view s)
{
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && space(s.back()))
        s.remove_suffix(1);
    return s;
}

// Written out by hand so that the result does not depend on the locale and bytes above 0x7F are
// never part of a name.
bool IsIdentifierChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Splits "name rest" at the end of the leading identifier.
std::pair<std::string, std::string_view> SplitName(std::string_view text)
{
    // The rest is not trimmed again after the name: Define needs to see whether a parenthesis
    // touches it. It is a view into the caller's text, which must outlive it.
    text = Trim(text);
    std::size_t end = 0;
    while (end < text.size() && IsIdentifierChar(text[end]))
        ++end;
    return {std::string{text.substr(0, end)}, text.substr(end)};
}

bool IsCHeader(const std::filesystem::path& path)
{
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
    return extension == ".h" || extension == ".hh" || extension == ".hpp" || extension == ".c";
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path)
{
    std::error_code error;
    // A directory is turned away here, since opening one as a stream can succeed on some systems.
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    // Binary mode keeps line-end translation from damaging UTF-16 text before it is decoded. An
    // empty file gives an empty string, not a failure.
    std::ifstream in{path, std::ios::binary};
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Scripts written on the platform separate directories with backslashes.
std::string PortablePath(std::string name)
{
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

Token NumberToken(long long value, const SourceLocation& location)
{
    Token token;
    token.kind = TokenKind::Number;
    token.number = static_cast<unsigned long>(value);
    token.text = std::to_string(value);
    token.location = location;
    return token;
}

}  // namespace

// The predefined macros go in first, so a definition from the options with the same name replaces
// them. All must be in place before the first token is read.
Preprocessor::Preprocessor(const std::filesystem::path& script, PreprocessorOptions options, Diagnostics& diagnostics)
    : m_options{std::move(options)}, m_diagnostics{diagnostics}, m_lastLocation{script.string(), 1}
{
    const SourceLocation commandLine{"<command line>", 0};
    m_macros["RC_INVOKED"] = {"1", commandLine};
    m_macros["_WIN32"] = {"1", commandLine};
    for (const auto& [name, value] : m_options.defines)
        m_macros[name] = {value, commandLine};
    OpenScript(script, {script.string(), 0});
}

// The linear search keeps the list in order of first use while a file included twice is listed
// once.
void Preprocessor::AddDependency(const std::filesystem::path& path)
{
    const std::string name = path.string();
    if (std::find(m_dependencies.begin(), m_dependencies.end(), name) == m_dependencies.end())
        m_dependencies.push_back(name);
}

std::optional<std::filesystem::path> Preprocessor::FindFile(const std::string& name,
                                                            const std::filesystem::path& directory) const
{
    const std::filesystem::path wanted{PortablePath(name)};
    std::vector<std::filesystem::path> candidates;
    if (wanted.is_absolute()) {
        candidates.push_back(wanted);
    } else {
        // The naming file's own directory comes before the include directories, so a local file
        // hides one of the same name there. An empty directory leaves the name relative to the
        // current one.
        candidates.push_back(directory / wanted);
        for (const std::filesystem::path& dir : m_options.includeDirs)
            candidates.push_back(dir / wanted);
    }
    for (const std::filesystem::path& candidate : candidates) {
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate.lexically_normal();
    }
    return std::nullopt;
}

// Failures are reported at `from`, the place of the #include, because the file itself has no
// position to point to yet.
void Preprocessor::OpenScript(const std::filesystem::path& path, const SourceLocation& from)
{
    if (m_files.size() >= kMaxIncludeDepth)
        throw CompileError(from, "includes nest more than " + std::to_string(kMaxIncludeDepth) + " deep");
    std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes)
        throw CompileError(from, "cannot open '" + path.string() + "'");
    AddDependency(path);
    OpenFile file;
    file.lexer = std::make_unique<Lexer>(DecodeScriptText(*bytes), path.string());
    file.directory = path.parent_path();
    file.directivesOnly = IsCHeader(path);
    // Remembers how many conditionals belong to the includers. HandleDirective and CloseFile use
    // it to keep a file from closing or leaving open a conditional across its own boundary.
    file.conditionalDepth = m_conditionals.size();
    m_files.push_back(std::move(file));
}

void Preprocessor::CloseFile()
{
    // Conditionals above the entry depth were opened in this file. The error points at the
    // innermost one's opening line, which is more use than the end of the file.
    if (m_conditionals.size() > m_files.back().conditionalDepth)
        throw CompileError(m_conditionals.back().location, "this conditional has no #endif");
    m_files.pop_back();
}

// Loops until it has a token to hand on, since directives, file ends and macros with an empty
// replacement yield none. After the end, each further call gives the end token again.
Token Preprocessor::Next()
{
    for (;;) {
        // Queued tokens are returned without another macro lookup. Expand has already replaced
        // what it could, and looking up a self-referring name again would never finish.
        if (!m_pending.empty()) {
            Token token = std::move(m_pending.front());
            m_pending.pop_front();
            return token;
        }
        if (m_files.empty()) {
            Token end;
            end.location = m_lastLocation;
            return end;
        }
        // This reference is good only until CloseFile or HandleDirective runs: both can change
        // m_files, and a push may move its elements. Hence both branches go straight back to the
        // top of the loop.
        OpenFile& file = m_files.back();
        // Inactive sections and C headers are read for directives alone. Directives in an inactive
        // section still have to be seen, or the matching #else and #endif would be missed.
        Token token = (Active() && !file.directivesOnly) ? file.lexer->Next() : file.lexer->NextDirective();
        if (token.kind == TokenKind::End) {
            CloseFile();
            continue;
        }
        if (token.kind == TokenKind::Directive) {
            HandleDirective(token);
            continue;
        }
        m_lastLocation = token.location;
        if (token.kind == TokenKind::Identifier && m_macros.contains(token.text)) {
            std::vector<Token> expanded;
            std::vector<std::string> expanding;
            Expand(token, expanded, expanding);
            m_pending.insert(m_pending.end(), expanded.begin(), expanded.end());
            continue;
        }
        return token;
    }
}

// Replaces a token depth first, appending the result to `out`. `expanding` holds the names being
// replaced at the moment; a name met again inside its own replacement is kept as it is. With A
// defined as B and B as A, a use of A goes A, B, A and yields the plain token A.
void Preprocessor::Expand(const Token& token, std::vector<Token>& out, std::vector<std::string>& expanding) const
{
    const auto macro = token.kind == TokenKind::Identifier ? m_macros.find(token.text) : m_macros.end();
    if (macro == m_macros.end() || std::find(expanding.begin(), expanding.end(), token.text) != expanding.end()) {
        out.push_back(token);
        return;
    }
    if (expanding.size() >= kMaxMacroDepth)
        throw CompileError(token.location, "macros nest more than " + std::to_string(kMaxMacroDepth) + " deep");
    expanding.push_back(token.text);
    for (Token replacement : TokenizeLine(macro->second.text, macro->second.location)) {
        // Tokens take the place of use, so a later error points into the script rather than at the
        // definition.
        replacement.location = token.location;
        Expand(replacement, out, expanding);
    }
    // The name is blocked only within its own replacement: a sibling token may use the same macro
    // again.
    expanding.pop_back();
}

// Conditionals are handled first, whether or not the section is active, so that nesting stays
// balanced. The other directives count only in active sections.
void Preprocessor::HandleDirective(const Token& directive)
{
    const SourceLocation& location = directive.location;
    const auto [name, rest] = SplitName(directive.text);
    const std::string_view operand = Trim(rest);
    const bool active = Active();

    if (name == "if" || name == "ifdef" || name == "ifndef") {
        Conditional conditional;
        conditional.parentActive = active;
        conditional.location = location;
        // Inside an inactive section the condition is not evaluated, and marking the conditional
        // as taken keeps its #elif and #else branches off too.
        if (!active) {
            conditional.active = false;
            conditional.taken = true;
        } else if (name == "if") {
            conditional.active = Evaluate(operand, location);
        } else {
            const auto [macro, extra] = SplitName(operand);
            if (macro.empty())
                throw CompileError(location, "#" + name + " needs a macro name");
            // For #ifndef the right side is false, so an undefined macro gives false == false and
            // the branch is active.
            conditional.active = m_macros.contains(macro) == (name == "ifdef");
        }
        conditional.taken = conditional.taken || conditional.active;
        m_conditionals.push_back(conditional);
        return;
    }
    if (name == "elif" || name == "else" || name == "endif") {
        // Conditionals at or below the entry depth belong to the includers, so an included file
        // cannot end or switch them.
        if (m_conditionals.size() <= m_files.back().conditionalDepth)
            throw CompileError(location, "#" + name + " without #if");
        Conditional& conditional = m_conditionals.back();
        if (name == "endif") {
            m_conditionals.pop_back();
            return;
        }
        if (conditional.elseSeen)
            throw CompileError(location, "#" + name + " after #else");
        if (name == "else") {
            conditional.active = conditional.parentActive && !conditional.taken;
            conditional.elseSeen = true;
        } else {
            // The order matters: once a branch was taken, or the parent is inactive, the
            // expression is not evaluated and so cannot fail. After #if 1, an #elif turns the
            // section off whatever it says.
            conditional.active = conditional.parentActive && !conditional.taken && Evaluate(operand, location);
        }
        conditional.taken = conditional.taken || conditional.active;
        return;
    }
    if (!active)
        return;
    // A lone # is a null directive and does nothing.
    if (name.empty() && operand.empty())
        return;
    if (name == "include") {
        Include(operand, location);
    } else if (name == "define") {
        Define(operand, location);
    } else if (name == "undef") {
        const auto [macro, extra] = SplitName(operand);
        if (macro.empty())
            throw CompileError(location, "#undef needs a macro name");
        m_macros.erase(macro);
    } else if (name == "error") {
        throw CompileError(location, "#error " + std::string{operand});
    } else if (name == "warning") {
        m_diagnostics.Warn(location, operand);
    } else if (name != "pragma" && name != "line") {
        // #pragma code_page is among those ignored: scripts are read as UTF-8 with code
        // page 1252 as the fallback, whatever they declare.
        throw CompileError(location, "unknown directive '#" + (name.empty() ? std::string{operand} : name) + "'");
    }
}

void Preprocessor::Include(std::string_view operand, const SourceLocation& location)
{
    const char open = operand.empty() ? '\0' : operand.front();
    const char close = open == '<' ? '>' : '"';
    // The search starts behind the opening character. An end of 1 means an empty name, as in "",
    // and text after the closing character is ignored.
    const std::size_t end = operand.find(close, 1);
    if ((open != '"' && open != '<') || end == std::string_view::npos || end == 1)
        throw CompileError(location, "#include expects \"file\" or <file>");
    const std::string name = PortablePath(std::string{operand.substr(1, end - 1)});

    std::optional<std::filesystem::path> found;
    if (open == '"') {
        // The top file is the one holding this directive, so quoted names are resolved beside it
        // and not beside the main script.
        found = FindFile(name, m_files.back().directory);
    } else {
        for (const std::filesystem::path& dir : m_options.includeDirs) {
            std::error_code error;
            if (std::filesystem::is_regular_file(dir / name, error)) {
                found = (dir / name).lexically_normal();
                break;
            }
        }
    }
    // A file on disk wins over the built-in knowledge of the platform's headers. A platform script
    // that is not found is passed over without an error.
    if (found) {
        OpenScript(*found, location);
    } else if (IsPlatformHeader(name)) {
        DefinePlatformSymbols();
    } else if (!IsPlatformScript(name)) {
        throw CompileError(location, "cannot open include file '" + name + "'");
    }
}

void Preprocessor::Define(std::string_view operand, const SourceLocation& location)
{
    const auto [name, body] = SplitName(operand);
    if (name.empty() || (name[0] >= '0' && name[0] <= '9'))
        throw CompileError(location, "#define needs a macro name");
    // Only a parenthesis touching the name means parameters: "#define A(x)" is refused, while
    // "#define A (1)" leaves a body starting with a space and is accepted.
    if (!body.empty() && body.front() == '(')
        throw CompileError(location, "macros with parameters are not supported ('" + name + "')");
    // A later definition silently replaces an earlier one, and an empty body makes a macro that
    // expands to nothing.
    m_macros[name] = {std::string{Trim(body)}, location};
}

void Preprocessor::DefinePlatformSymbols()
{
    if (m_platformSymbolsDefined)
        return;
    // The flag is never cleared, so including a second platform header does not bring back a
    // symbol the script has undefined in between.
    m_platformSymbolsDefined = true;
    const SourceLocation builtIn{"<platform>", 0};
    for (const PlatformSymbol& symbol : PlatformSymbols()) {
        const std::string value = std::to_string(symbol.value);
        // A value of -1 becomes (-1), so the sign stays with its number inside a larger
        // expression.
        const std::string text = symbol.value < 0 ? "(" + value + ")" : value;
        // try_emplace leaves a macro alone that the script or the command line has already
        // defined.
        m_macros.try_emplace(std::string{symbol.name}, Macro{text, builtIn});
    }
}

// Resolves `defined` before expanding the rest, since expansion would replace the very name being
// asked about. With FOO defined as 3, "defined(FOO) && FOO > 2" becomes "1 && 3 > 2".
bool Preprocessor::Evaluate(std::string_view expression, const SourceLocation& location)
{
    const std::vector<Token> tokens = TokenizeLine(expression, location);
    std::vector<Token> resolved;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        if (token.kind != TokenKind::Identifier || token.text != "defined") {
            std::vector<std::string> expanding;
            Expand(token, resolved, expanding);
            continue;
        }
        const bool parenthesised = i + 1 < tokens.size() && tokens[i + 1].text == "(";
        const std::size_t nameAt = i + (parenthesised ? 2 : 1);
        if (nameAt >= tokens.size() || tokens[nameAt].kind != TokenKind::Identifier ||
            (parenthesised && (nameAt + 1 >= tokens.size() || tokens[nameAt + 1].text != ")")))
            throw CompileError(location, "'defined' needs a macro name");
        resolved.push_back(NumberToken(m_macros.contains(tokens[nameAt].text) ? 1 : 0, location));
        // Moves to the last token consumed, and the loop's increment steps past it. For "defined (
        // X )" starting at 0, the name is at 2 and i becomes 3.
        i = nameAt + (parenthesised ? 1 : 0);
    }
    return EvaluateCondition(resolved, location) != 0;
}

}  // namespace wrc
