// The script's preprocessor: includes, object-like macros and conditional sections. What it
// hands on are the tokens of the active sections with every macro replaced.
#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "res/compiler/diagnostics.h"
#include "res/compiler/lexer.h"

namespace wrc {

struct PreprocessorOptions {
    std::vector<std::filesystem::path> includeDirs;
    std::vector<std::pair<std::string, std::string>> defines;  // NAME and its value ("1" when none is given)
};

class Preprocessor {
public:
    Preprocessor(const std::filesystem::path& script, PreprocessorOptions options, Diagnostics& diagnostics);

    Token Next();

    // Finds a file that a script names: in `directory` (that of the file naming it), else in
    // the include directories.
    std::optional<std::filesystem::path> FindFile(const std::string& name, const std::filesystem::path& directory) const;
    // Every file the output depends on, in the order first read; the script comes first.
    void AddDependency(const std::filesystem::path& path);
    const std::vector<std::string>& Dependencies() const { return m_dependencies; }

private:
    struct OpenFile {
        std::unique_ptr<Lexer> lexer;
        std::filesystem::path directory;
        // A C header: only its directives count, its declarations are not resources.
        bool directivesOnly = false;
        std::size_t conditionalDepth = 0;  // conditionals open when the file was entered
    };
    // A macro's replacement is read when the macro is used, so that a header may define
    // things a script has no use for (a character constant, say) without failing.
    struct Macro {
        std::string text;
        SourceLocation location;
    };
    struct Conditional {
        bool parentActive = true;
        bool active = true;
        bool taken = false;  // some branch of this conditional has been active
        bool elseSeen = false;
        SourceLocation location;
    };

    bool Active() const { return m_conditionals.empty() || m_conditionals.back().active; }
    void OpenScript(const std::filesystem::path& path, const SourceLocation& from);
    void CloseFile();
    void HandleDirective(const Token& directive);
    void Include(std::string_view operand, const SourceLocation& location);
    void Define(std::string_view operand, const SourceLocation& location);
    void DefinePlatformSymbols();
    bool Evaluate(std::string_view expression, const SourceLocation& location);
    void Expand(const Token& token, std::vector<Token>& out, std::vector<std::string>& expanding) const;

    PreprocessorOptions m_options{};
    Diagnostics& m_diagnostics;
    std::vector<OpenFile> m_files{};
    std::vector<Conditional> m_conditionals{};
    std::map<std::string, Macro> m_macros{};
    std::deque<Token> m_pending{};
    std::vector<std::string> m_dependencies{};
    bool m_platformSymbolsDefined{false};
    // Where the last token came from: the end of the script is reported there.
    SourceLocation m_lastLocation{};
};

}  // namespace wrc
