// Splits script text into tokens. Comments are dropped; a line whose first token is '#'
// comes back whole as one directive token for the preprocessor to read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "res/compiler/diagnostics.h"

namespace wrc {

enum class TokenKind { Identifier, Number, String, Punctuator, Directive, End };

struct Token {
    TokenKind kind = TokenKind::End;
    // An identifier's or punctuator's spelling, a string's contents with its escapes
    // resolved (UTF-8), or a directive's text after the '#'.
    std::string text;
    unsigned long number = 0;
    bool isLong = false;  // a number written with the L suffix
    bool wide = false;    // a string written L"..."
    SourceLocation location;
};

class Lexer {
public:
    // With `directives` false a '#' is an ordinary (and so unexpected) character: that is
    // how the body of a directive is read.
    Lexer(std::string text, std::string file, int firstLine = 1, bool directives = true);

    Token Next();
    // Inside a section that a conditional leaves out only directives count: this answers
    // the next directive (or the end), passing over everything else without reading it.
    Token NextDirective();

private:
    char Peek(std::size_t ahead = 0) const;
    void SkipSpaceAndComments();
    void SkipBlockComment();
    Token ReadDirective();
    Token ReadIdentifier();
    Token ReadNumber();
    Token ReadString(bool wide);
    Token ReadPunctuator();
    Token Make(TokenKind kind) const;
    [[noreturn]] void Fail(const std::string& message) const;

    std::string m_text{};
    std::string m_file{};
    std::size_t m_pos{0};
    int m_line{1};
    int m_tokenLine{1};
    bool m_directives{true};
    bool m_atLineStart{true};
};

// The tokens of one line (a directive's body).
std::vector<Token> TokenizeLine(std::string_view text, const SourceLocation& location);

}  // namespace wrc
