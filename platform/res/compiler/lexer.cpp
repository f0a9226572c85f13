/*
 * Walks once through a script's text and cuts it into tokens, keeping a position, a line number
 * and a flag for being at the start of a line. Next() skips space and comments, then picks a
 * reader by the first character; each reader starts on its token and leaves the position just past
 * it. The flag decides whether a '#' opens a directive, so whatever consumes text has to keep it
 * right. NextDirective() walks the same state for text that a conditional leaves out. Malformed
 * input throws a CompileError.
 */
#include "res/compiler/lexer.h"

#include <array>

#include "res/compiler/text_decoding.h"
#include "common/utf8.h"

namespace wrc {

namespace {

// ASCII only: a byte of a UTF-8 sequence outside a string or comment matches none of these tests
// and ends as an error in ReadPunctuator().
bool IsIdentifierStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIdentifierChar(char c) { return IsIdentifierStart(c) || IsDigit(c); }
// The newline is missing on purpose: passing one must also count the line and set m_atLineStart.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// Answers -1 for anything that is not a hexadecimal digit, which the callers use as their stop
// sign.
int HexValue(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

constexpr std::array<std::string_view, 8> kTwoCharPunctuators{"&&", "||", "==", "!=", "<=", ">=", "<<", ">>"};

}  // namespace

Lexer::Lexer(std::string text, std::string file, int firstLine, bool directives)
    : m_text{std::move(text)}, m_file{std::move(file)}, m_line{firstLine}, m_directives{directives}
{
}

// Past the end this gives '\0', so lookahead needs no bounds check; a NUL inside the text looks
// the same, which is why the loops test m_pos against the size.
char Lexer::Peek(std::size_t ahead) const
{
    return m_pos + ahead < m_text.size() ? m_text[m_pos + ahead] : '\0';
}

// Reports the line reached so far, not the line where the token began.
void Lexer::Fail(const std::string& message) const { throw CompileError({m_file, m_line}, message); }

// Uses the line saved when the token began, so a directive continued over several lines is located
// at its '#'.
Token Lexer::Make(TokenKind kind) const
{
    Token token;
    token.kind = kind;
    token.location = {m_file, m_tokenLine};
    return token;
}

void Lexer::SkipBlockComment()
{
    const int startLine = m_line;
    m_pos += 2;
    while (m_pos < m_text.size() && !(Peek() == '*' && Peek(1) == '/')) {
        if (m_text[m_pos] == '\n')
            ++m_line;
        ++m_pos;
    }
    // The error names the line where the comment opened, since the scan has by now run to the end
    // of the text.
    if (m_pos >= m_text.size())
        throw CompileError({m_file, startLine}, "comment is not closed");
    m_pos += 2;
}

void Lexer::SkipSpaceAndComments()
{
    while (m_pos < m_text.size()) {
        const char c = m_text[m_pos];
        if (c == '\n') {
            ++m_line;
            ++m_pos;
            m_atLineStart = true;
        } else if (IsSpace(c)) {
            ++m_pos;
        } else if (c == '/' && Peek(1) == '/') {
            // Stops before the newline so that the loop's next round counts it.
            while (m_pos < m_text.size() && m_text[m_pos] != '\n')
                ++m_pos;
        } else if (c == '/' && Peek(1) == '*') {
            SkipBlockComment();
        } else {
            return;
        }
    }
}

Token Lexer::Next()
{
    SkipSpaceAndComments();
    // Taken after the skipping, so that it is the token's own line and not that of the blank lines
    // before it.
    m_tokenLine = m_line;
    if (m_pos >= m_text.size())
        return Make(TokenKind::End);
    const bool lineStart = m_atLineStart;
    m_atLineStart = false;
    const char c = m_text[m_pos];
    // Any other '#' falls through to ReadPunctuator(), which rejects it.
    if (c == '#' && m_directives && lineStart)
        return ReadDirective();
    // Must come before the identifier test, which would take the L as a name. The step forward
    // puts the position on the quote, where ReadString() expects it.
    if ((c == 'L' || c == 'l') && Peek(1) == '"') {
        ++m_pos;
        return ReadString(true);
    }
    if (IsIdentifierStart(c))
        return ReadIdentifier();
    if (IsDigit(c))
        return ReadNumber();
    if (c == '"')
        return ReadString(false);
    return ReadPunctuator();
}

Token Lexer::NextDirective()
{
    while (m_pos < m_text.size()) {
        SkipSpaceAndComments();
        if (m_pos >= m_text.size())
            break;
        if (m_text[m_pos] == '#' && m_atLineStart) {
            m_tokenLine = m_line;
            m_atLineStart = false;
            return ReadDirective();
        }
        // Something other than a '#' came first, so a later '#' on this line is no directive.
        m_atLineStart = false;
        // Text left out may hold anything, even a lone quote, so it is passed over a
        // character at a time; only a quoted "/*" must not be taken for a comment.
        if (m_text[m_pos] == '"') {
            ++m_pos;
            // A string ends at the newline at the latest, so a lone quote cannot swallow the
            // directive on the next line.
            while (m_pos < m_text.size() && m_text[m_pos] != '"' && m_text[m_pos] != '\n')
                ++m_pos;
            if (m_pos < m_text.size() && m_text[m_pos] == '"')
                ++m_pos;
        } else {
            ++m_pos;
        }
    }
    m_tokenLine = m_line;
    return Make(TokenKind::End);
}

// A directive runs to the end of its line, or further where a line ends in a backslash or
// a block comment spans lines. Comments are left out; quoted text is kept as written.
Token Lexer::ReadDirective()
{
    Token token = Make(TokenKind::Directive);
    ++m_pos;
    bool quoted = false;
    while (m_pos < m_text.size()) {
        const char c = m_text[m_pos];
        // The newline stays unread; SkipSpaceAndComments() then counts it and marks the line
        // start.
        if (c == '\n')
            break;
        if (quoted) {
            quoted = c != '"';
            token.text += c;
            ++m_pos;
        } else if (c == '\\' && (Peek(1) == '\n' || (Peek(1) == '\r' && Peek(2) == '\n'))) {
            // Passes the backslash with its LF or CRLF. Nothing is added to the text, so the two
            // lines join directly, but the line is still counted.
            m_pos += Peek(1) == '\n' ? 2 : 3;
            ++m_line;
        } else if (c == '/' && Peek(1) == '/') {
            while (m_pos < m_text.size() && m_text[m_pos] != '\n')
                ++m_pos;
        } else if (c == '/' && Peek(1) == '*') {
            SkipBlockComment();
            token.text += ' ';
        } else {
            quoted = c == '"';
            if (c != '\r')
                token.text += c;
            ++m_pos;
        }
    }
    return token;
}

Token Lexer::ReadIdentifier()
{
    Token token = Make(TokenKind::Identifier);
    while (m_pos < m_text.size() && IsIdentifierChar(m_text[m_pos]))
        token.text += m_text[m_pos++];
    return token;
}

Token Lexer::ReadNumber()
{
    Token token = Make(TokenKind::Number);
    // Letters are gathered along with the digits, so "12abc" is reported as a bad number instead
    // of being split into a number and a name.
    while (m_pos < m_text.size() && IsIdentifierChar(m_text[m_pos]))
        token.text += m_text[m_pos++];
    const std::string& s = token.text;
    std::size_t i = 0;
    int base = 10;
    // For "0x1FuL" the digits start at index 2 and give 31, and the suffix "uL" sets isLong. A
    // bare "0x" is too short for this branch, stays decimal and fails at its 'x'.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        i = 2;
    }
    const std::size_t firstDigit = i;
    unsigned long long value = 0;
    for (; i < s.size(); ++i) {
        const int digit = HexValue(s[i]);
        if (digit < 0 || digit >= base)
            break;
        value = value * base + digit;
        // Tested after each digit: the value before it was at most 32 bits, so the 64-bit
        // multiplication cannot wrap.
        if (value > 0xFFFFFFFFull)
            Fail("number '" + s + "' does not fit in 32 bits");
    }
    // True when the prefix has no digit after it, as in "0xL".
    bool badSuffix = i == firstDigit;
    for (; i < s.size(); ++i) {
        if (s[i] == 'L' || s[i] == 'l')
            token.isLong = true;
        else if (s[i] != 'U' && s[i] != 'u')
            badSuffix = true;
    }
    if (badSuffix)
        Fail("'" + s + "' is not a number");
    token.number = static_cast<unsigned long>(value);
    return token;
}

// Strings double a quote to hold one and know the C escapes. A narrow string's \x and
// octal escapes name code page 1252 bytes, a wide one's name UTF-16 units.
Token Lexer::ReadString(bool wide)
{
    Token token = Make(TokenKind::String);
    token.wide = wide;
    ++m_pos;
    std::string& out = token.text;
    const auto appendUnit = [&](unsigned value) {
        if (value == 0)
            out += '\0';
        else
            utf8::Append(out, wide ? static_cast<char32_t>(value) : FromCodePage1252(static_cast<unsigned char>(value)));
    };
    for (;;) {
        if (m_pos >= m_text.size() || m_text[m_pos] == '\n')
            Fail("string is not closed");
        const char c = m_text[m_pos++];
        if (c == '"') {
            // A quote directly after this one means a literal quote: "a""b" holds a"b.
            if (Peek() != '"')
                break;
            out += '"';
            ++m_pos;
            continue;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        const char e = Peek();
        ++m_pos;
        switch (e) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'a': out += '\a'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'v': out += '\v'; break;
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        case '\'': out += '\''; break;
        case 'x':
        case 'X': {
            unsigned value = 0;
            int digits = 0;
            // The limit ends the escape: "\x41B" in a narrow string is 'A' followed by 'B'. The
            // euro sign is "\x80" in a narrow string and "\x20AC" in a wide one.
            const int maxDigits = wide ? 4 : 2;
            while (digits < maxDigits && HexValue(Peek()) >= 0) {
                value = value * 16 + HexValue(Peek());
                ++m_pos;
                ++digits;
            }
            if (digits == 0)
                Fail("\\x is not followed by a hexadecimal digit");
            appendUnit(value);
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                unsigned value = e - '0';
                // At most three octal digits: "\101" is 65, 'A'.
                for (int digits = 1; digits < 3 && Peek() >= '0' && Peek() <= '7'; ++digits)
                    value = value * 8 + (m_text[m_pos++] - '0');
                // Three octal digits reach 511, more than a byte holds, so a narrow "\777" becomes
                // 0xFF while a wide one keeps 0x1FF.
                appendUnit(value & (wide ? 0xFFFF : 0xFF));
            } else if (e == '\n' || e == '\0') {
                Fail("string is not closed");
            } else {
                // Not an escape: both characters stay, as they do in paths like "res\app.ico".
                out += '\\';
                out += e;
            }
        }
    }
    return token;
}

Token Lexer::ReadPunctuator()
{
    Token token = Make(TokenKind::Punctuator);
    // Next() calls this with at least one character left. Pairs are tried first, or "<=" would
    // come out as '<' and '='.
    const std::string_view rest = std::string_view{m_text}.substr(m_pos);
    for (std::string_view two : kTwoCharPunctuators) {
        if (rest.starts_with(two)) {
            token.text = two;
            m_pos += 2;
            return token;
        }
    }
    const char c = m_text[m_pos];
    if (std::string_view{",|&+-~!(){}*/%<>=^?:"}.find(c) == std::string_view::npos) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Only printable ASCII is quoted in the message; other bytes are given by number.
        Fail(u >= 0x20 && u < 0x7F ? std::string("unexpected character '") + c + "'"
                                   : "unexpected character (byte " + std::to_string(u) + ")");
    }
    token.text = c;
    ++m_pos;
    return token;
}

std::vector<Token> TokenizeLine(std::string_view text, const SourceLocation& location)
{
    // Directives are off, so a '#' in the line is an error.
    Lexer lexer{std::string{text}, location.file, location.line, false};
    std::vector<Token> tokens;
    for (Token t = lexer.Next(); t.kind != TokenKind::End; t = lexer.Next()) {
        // The text may come from several joined lines, so each token gets the caller's location. A
        // blank line gives an empty list, as the End token is not stored.
        t.location = location;
        tokens.push_back(std::move(t));
    }
    return tokens;
}

}  // namespace wrc
