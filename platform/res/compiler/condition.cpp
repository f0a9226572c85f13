/*
 * Computes the value of a preprocessor condition while parsing it, without building a tree.
 * Control descends from Conditional through the binary levels and Multiplicative to Unary, which
 * returns to Conditional for a parenthesis. All of them move the same position forward through the
 * token list, so each must leave it just past what it has read. Values are signed 64-bit integers,
 * and any fault throws a CompileError at the one location given for the condition.
 */
#include "res/compiler/condition.h"

#include <array>
#include <string_view>

namespace wrc {

namespace {

class ConditionParser {
public:
    ConditionParser(const std::vector<Token>& tokens, const SourceLocation& location)
        : m_tokens{tokens}, m_location{location}
    {
    }

    long long Parse()
    {
        // Checked apart so that an empty condition gets a clearer message than the one Unary gives
        // at the end of the tokens.
        if (m_tokens.empty())
            Fail("the condition is empty");
        const long long value = Conditional();
        // The grammar stops at the first token it cannot use, so "1 2" would count as 1 without
        // this test.
        if (m_pos != m_tokens.size())
            Fail("unexpected '" + m_tokens[m_pos].text + "' in the condition");
        return value;
    }

private:
    // Parentheses, unary operators and '?' nest by recursion, which must stay short of the
    // stack's end whatever the script holds.
    struct Nesting {
        // Conditional and Unary each take a level, so a pair of parentheses costs two: 99 pairs
        // around a number reach exactly 200, and one more pair fails.
        static constexpr int kMax = 200;
        explicit Nesting(ConditionParser& p) : parser{p}
        {
            if (++parser.m_depth > kMax)
                parser.Fail("the condition nests more than " + std::to_string(kMax) + " deep");
        }
        ~Nesting() { --parser.m_depth; }
        ConditionParser& parser;
    };

    // Binary operators by precedence, loosest first.
    static constexpr std::array<std::array<std::string_view, 4>, 9> kLevels{{
        {"||"},
        {"&&"},
        {"|"},
        {"^"},
        {"&"},
        {"==", "!="},
        {"<", ">", "<=", ">="},
        {"<<", ">>"},
        {"+", "-"},
    }};

    // False at the end of the tokens, so callers need no bounds check. The kind is compared too,
    // so that a string holding "?" is not taken for the operator.
    bool At(std::string_view op) const
    {
        return m_pos < m_tokens.size() && m_tokens[m_pos].kind == TokenKind::Punctuator && m_tokens[m_pos].text == op;
    }

    [[noreturn]] void Fail(const std::string& message) const { throw CompileError(m_location, message); }

    long long Conditional()
    {
        const Nesting nesting{*this};
        const long long condition = Binary(0);
        if (!At("?"))
            return condition;
        ++m_pos;
        const long long whenTrue = Conditional();
        if (!At(":"))
            Fail("'?' without ':' in the condition");
        ++m_pos;
        // Recursing here makes '?' group to the right: 0 ? 1 : 0 ? 2 : 3 reads the second '?' as
        // part of the last operand and gives 3.
        const long long whenFalse = Conditional();
        return condition != 0 ? whenTrue : whenFalse;
    }

    // Reads operands from the next tighter level and applies operators as they come, so they group
    // to the left: 10 - 4 - 3 is 3. Its recursion ends after the nine levels and so needs no
    // Nesting.
    long long Binary(std::size_t level)
    {
        if (level == kLevels.size())
            return Multiplicative();
        long long left = Binary(level + 1);
        for (;;) {
            std::string_view op;
            for (std::string_view candidate : kLevels[level]) {
                // Shorter rows of the table are filled up with empty strings, which are not
                // operators.
                if (!candidate.empty() && At(candidate))
                    op = candidate;
            }
            if (op.empty())
                return left;
            ++m_pos;
            const long long right = Binary(level + 1);
            left = Apply(op, left, right);
        }
    }

    // Both operands arrive already evaluated, for && and || as well. Addition, subtraction and
    // left shift go through unsigned, where overflow wraps instead of being undefined.
    static long long Apply(std::string_view op, long long a, long long b)
    {
        if (op == "||")
            return (a != 0 || b != 0) ? 1 : 0;
        if (op == "&&")
            return (a != 0 && b != 0) ? 1 : 0;
        if (op == "|")
            return a | b;
        if (op == "^")
            return a ^ b;
        if (op == "&")
            return a & b;
        if (op == "==")
            return a == b;
        if (op == "!=")
            return a != b;
        if (op == "<")
            return a < b;
        if (op == ">")
            return a > b;
        if (op == "<=")
            return a <= b;
        if (op == ">=")
            return a >= b;
        // The mask keeps the count within 0 to 63, as a shift by 64 or more is undefined: a count
        // of 64 shifts by 0, and -1 by 63.
        if (op == "<<")
            return static_cast<long long>(static_cast<unsigned long long>(a) << (b & 63));
        if (op == ">>")
            return a >> (b & 63);
        if (op == "+")
            return static_cast<long long>(static_cast<unsigned long long>(a) + static_cast<unsigned long long>(b));
        return static_cast<long long>(static_cast<unsigned long long>(a) - static_cast<unsigned long long>(b));
    }

    // Stands apart from the operator table because division must be able to fail with a location,
    // which the static Apply cannot do.
    long long Multiplicative()
    {
        long long left = Unary();
        while (At("*") || At("/") || At("%")) {
            const std::string op = m_tokens[m_pos++].text;
            const long long right = Unary();
            if (op == "*") {
                const auto product = static_cast<unsigned long long>(left) * static_cast<unsigned long long>(right);
                left = static_cast<long long>(product);
            } else {
                if (right == 0)
                    Fail("division by zero in the condition");
                // Division truncates toward zero and the remainder takes the sign of the left
                // side: -7 / 2 is -3 and -7 % 2 is -1.
                left = op == "/" ? left / right : left % right;
            }
        }
        return left;
    }

    long long Unary()
    {
        const Nesting nesting{*this};
        if (m_pos >= m_tokens.size())
            Fail("the condition ends too early");
        const Token& token = m_tokens[m_pos];
        if (token.kind == TokenKind::Punctuator) {
            ++m_pos;
            // The operand is read by Unary and not Conditional, so a sign or '!' binds tighter
            // than any binary operator: !0 + 1 is 2.
            if (token.text == "!")
                return Unary() == 0 ? 1 : 0;
            if (token.text == "~")
                return ~Unary();
            if (token.text == "-")
                return -Unary();
            if (token.text == "+")
                return Unary();
            if (token.text == "(") {
                const long long value = Conditional();
                if (!At(")"))
                    Fail("')' is missing in the condition");
                ++m_pos;
                return value;
            }
            Fail("unexpected '" + token.text + "' in the condition");
        }
        ++m_pos;
        if (token.kind == TokenKind::Number)
            return static_cast<long long>(token.number);
        // A name still standing here counts as 0, as in the C preprocessor.
        if (token.kind == TokenKind::Identifier)
            return 0;
        Fail("a string cannot be part of a condition");
    }

    // A reference, so the tokens must outlive the parser; EvaluateCondition uses it up within one
    // expression.
    const std::vector<Token>& m_tokens;
    SourceLocation m_location{};
    std::size_t m_pos{0};
    int m_depth{0};
};

}  // namespace

long long EvaluateCondition(const std::vector<Token>& tokens, const SourceLocation& location)
{
    return ConditionParser{tokens, location}.Parse();
}

}  // namespace wrc
