// The parser's view of the token stream, and numeric expressions: C's operators, with NOT
// clearing bits from what comes before it in an OR-chain.
#include "res/compiler/parser.h"

namespace wrc {

namespace {

// Supplies tokens to the statement readers and evaluates numbers while parsing. Take and the
// lookahead in Peek share one queue, which is filled from the preprocessor only on demand. An
// expression descends from Expression (OR and NOT) through AND, sums and products to
// UnaryExpression, which returns to Expression for parentheses. The constant bounds that recursion
// together with nested menus: level 200 is accepted and level 201 fails.
constexpr int kMaxNesting = 200;

}  // namespace

// Counts up on entry and the destructor counts down, so the level is restored on each return path
// of the guarded method.
Parser::NestingGuard::NestingGuard(Parser& parser, std::string_view what) : m_parser{parser}
{
    if (++m_parser.m_nesting > kMaxNesting)
        m_parser.Fail(std::string{what} + " nest more than " + std::to_string(kMaxNesting) + " deep");
}

// The reference points into the queue and is good until that token is taken. Copy whatever is
// needed later, such as the location, before calling Take or Number.
const Token& Parser::Peek(std::size_t ahead)
{
    while (m_lookahead.size() <= ahead)
        m_lookahead.push_back(m_preprocessor.Next());
    return m_lookahead[ahead];
}

Token Parser::Take()
{
    // Makes sure there is a front element; front() on an empty deque is undefined.
    Peek();
    Token token = std::move(m_lookahead.front());
    m_lookahead.pop_front();
    return token;
}

// A string token is never a keyword, so quoted "END" inside a menu or dialog does not close the
// block.
bool Parser::IsKeyword(const Token& token, std::string_view keyword) const
{
    return token.kind == TokenKind::Identifier && res::EqualsIgnoringCase(token.text, keyword);
}

bool Parser::AtPunctuator(std::string_view text, std::size_t ahead)
{
    const Token& token = Peek(ahead);
    return token.kind == TokenKind::Punctuator && token.text == text;
}

std::string Parser::Describe(const Token& token)
{
    switch (token.kind) {
    case TokenKind::End: return "the end of the script";
    case TokenKind::String: return "the string \"" + token.text + "\"";
    default: return "'" + token.text + "'";
    }
}

// Blames the next unread token. When the culprit has already been taken, use the overload with a
// location.
void Parser::Fail(const std::string& message) { throw CompileError(Peek().location, message); }

void Parser::Fail(const SourceLocation& location, const std::string& message) { throw CompileError(location, message); }

void Parser::ExpectBegin(std::string_view what)
{
    if (!AtBegin())
        Fail("expected BEGIN " + std::string{what} + ", found " + Describe(Peek()));
    Take();
}

void Parser::ExpectComma(std::string_view what)
{
    if (!AtPunctuator(","))
        Fail("expected ',' " + std::string{what} + ", found " + Describe(Peek()));
    Take();
}

// The usual test for an optional operand: true means the comma is gone and the operand must
// follow.
bool Parser::SkipComma()
{
    if (!AtPunctuator(","))
        return false;
    Take();
    return true;
}

std::string Parser::ExpectString(std::string_view what)
{
    if (Peek().kind != TokenKind::String)
        Fail("expected a string " + std::string{what} + ", found " + Describe(Peek()));
    return Take().text;
}

// Lists the same opening tokens that UnaryExpression accepts and consumes none; the two need to
// change together. An identifier other than NOT does not count.
bool Parser::AtExpression()
{
    const Token& token = Peek();
    return token.kind == TokenKind::Number || AtPunctuator("(") || AtPunctuator("-") || AtPunctuator("~") ||
           AtPunctuator("+") || IsKeyword(token, "NOT");
}

// Folds the terms into start from left to right. With start 0x50010000, "NOT 0x10000 | 1" first
// clears to 0x50000000 and then gives 0x50000001.
Parser::Value Parser::Expression(DWORD start)
{
    Value result{start, false};
    for (;;) {
        // NOT is caught here, ahead of UnaryExpression, because it must act on the result so far.
        // From a start of 0, "NOT 1" is therefore 0, whereas "~1" is 0xFFFFFFFE.
        const bool clear = AtKeyword("NOT");
        if (clear)
            Take();
        const Value term = AndExpression();
        result.number = clear ? (result.number & ~term.number) : (result.number | term.number);
        result.isLong = result.isLong || term.isLong;
        if (!AtPunctuator("|"))
            return result;
        Take();
    }
}

// Binds looser than + and tighter than |, as in C: "1 + 2 & 6" is 3 & 6, which is 2.
Parser::Value Parser::AndExpression()
{
    Value left = AdditiveExpression();
    while (AtPunctuator("&")) {
        Take();
        const Value right = AdditiveExpression();
        left = {left.number & right.number, left.isLong || right.isLong};
    }
    return left;
}

// Looping instead of recursing keeps it left-associative: 5 - 2 - 1 is 2. A result below zero
// wraps.
Parser::Value Parser::AdditiveExpression()
{
    Value left = MultiplicativeExpression();
    while (AtPunctuator("+") || AtPunctuator("-")) {
        const bool add = Take().text == "+";
        const Value right = MultiplicativeExpression();
        left = {add ? left.number + right.number : left.number - right.number, left.isLong || right.isLong};
    }
    return left;
}

Parser::Value Parser::MultiplicativeExpression()
{
    Value left = UnaryExpression();
    while (AtPunctuator("*") || AtPunctuator("/") || AtPunctuator("%")) {
        const Token op = Take();
        const Value right = UnaryExpression();
        // Tested before the calculation because an integer division or remainder by zero is
        // undefined in C++.
        if (op.text != "*" && right.number == 0)
            Fail(op.location, "division by zero");
        // Operands are unsigned, so -6 / 2 is 0xFFFFFFFA / 2 = 0x7FFFFFFD, not -3.
        const DWORD number = op.text == "*"   ? left.number * right.number
                             : op.text == "/" ? left.number / right.number
                                              : left.number % right.number;
        left = {number, left.isLong || right.isLong};
    }
    return left;
}

// The guard sits here because signs and parentheses both recurse through this method; "(5)" uses
// two levels.
Parser::Value Parser::UnaryExpression()
{
    const NestingGuard guard{*this, "expressions"};
    const Token& token = Peek();
    if (token.kind == TokenKind::Number) {
        const Token number = Take();
        return {static_cast<DWORD>(number.number), number.isLong};
    }
    // NOT reaches this point only where Expression did not take it, for example after & or +, and
    // then acts like ~.
    if (AtPunctuator("-") || AtPunctuator("~") || AtPunctuator("+") || IsKeyword(token, "NOT")) {
        const std::string op = Take().text;
        const Value operand = UnaryExpression();
        const DWORD number = op == "-" ? 0u - operand.number : op == "+" ? operand.number : ~operand.number;
        return {number, operand.isLong};
    }
    if (AtPunctuator("(")) {
        Take();
        // Starts a fresh chain at 0, so a NOT inside parentheses clears nothing outside them: "3 |
        // (NOT 1)" stays 3.
        const Value inner = Expression();
        if (!AtPunctuator(")"))
            Fail("expected ')', found " + Describe(Peek()));
        Take();
        return inner;
    }
    if (token.kind == TokenKind::Identifier)
        Fail("'" + token.text + "' is not defined");
    Fail("expected a number, found " + Describe(token));
}

}  // namespace wrc
