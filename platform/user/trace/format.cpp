/*
 * Turns numbers, flags, characters and strings into short text that stays on one line, and joins
 * name=value pairs into a parameter list. Strings may hold any bytes, so QuotedText checks them as
 * UTF-8 piece by piece and escapes whatever is malformed or would break the line. EnumText and
 * FlagsText look values up in a name table and fall back to numbers, so an unnamed value still
 * shows.
 */
#include "user/trace/format.h"
#include "common/utf8.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace trace::detail {

namespace {

template <typename T>
std::string ToChars(T value, int base)
{
    // Large enough for 64 bits in base 10 (20 characters) or 16, but not in base 2. to_chars
    // writes no terminating null, so the length comes from result.ptr.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, base);
    return std::string(buffer, result.ptr);
}

void AppendByteEscape(std::string& out, unsigned char byte)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0F];
}

// Length of the well-formed UTF-8 sequence starting at `s` (`available` bytes readable), or 0
// when the bytes there are not one: a stray continuation, an overlong form, a surrogate, a
// value past U+10FFFF, or a sequence cut short.
std::size_t Utf8SequenceLength(const unsigned char* s, std::size_t available)
{
    unsigned char lead = s[0];
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    // Only the second byte's range depends on the lead. After E0 a byte below A0 would be
    // overlong, after ED one above 9F a surrogate (ED A0 80 is U+D800), after F0 one below 90
    // overlong, and after F4 one above 8F past U+10FFFF.
    unsigned char secondMin = 0x80;
    unsigned char secondMax = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            secondMin = 0xA0;
        if (lead == 0xED)
            secondMax = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            secondMin = 0x90;
        if (lead == 0xF4)
            secondMax = 0x8F;
    } else {
        return 0;
    }
    // The length test must come first: it keeps s[1] and the loop below within the readable bytes.
    if (available < length || s[1] < secondMin || s[1] > secondMax)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (s[i] < 0x80 || s[i] > 0xBF)
            return 0;
    }
    return length;
}

// C1 controls and the Unicode line and paragraph separators break a line as surely as '\n'.
bool IsInvisibleSequence(const unsigned char* s, std::size_t length)
{
    // C2 80 to C2 9F encode U+0080 to U+009F; E2 80 A8 and E2 80 A9 encode U+2028 and U+2029.
    if (length == 2)
        return s[0] == 0xC2 && s[1] < 0xA0;
    if (length == 3)
        return s[0] == 0xE2 && s[1] == 0x80 && (s[2] == 0xA8 || s[2] == 0xA9);
    return false;
}

// Only the quote in use is escaped, so a double quote stays bare inside CharText's single quotes.
// Backslashes are doubled so that a literal \n in the text differs from a line feed.
void AppendEscapedAscii(std::string& out, unsigned char c, char quote)
{
    switch (c) {
    case '\n':
        out += "\\n";
        return;
    case '\t':
        out += "\\t";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\\':
        out += "\\\\";
        return;
    default:
        break;
    }
    if (c == static_cast<unsigned char>(quote)) {
        out += '\\';
        out += quote;
    } else if (c < 0x20 || c == 0x7F) {
        AppendByteEscape(out, c);
    } else {
        out += static_cast<char>(c);
    }
}


}  // namespace

std::string Hex(unsigned long long value) { return "0x" + ToChars(value, 16); }

std::string Decimal(long long value) { return ToChars(value, 10); }

std::string Unsigned(unsigned long long value) { return ToChars(value, 10); }

std::string CodePoint(unsigned long long value)
{
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "U+%04llX", value);
    return buffer;
}

std::string QuotedText(const char* text)
{
    if (text == nullptr)
        return "null";
    // Reading a little past the limit tells whether the text goes on, without walking the
    // whole of a long one.
    unsigned char head[kMaxQuotedBytes + 4];
    std::size_t count = 0;
    while (count < sizeof head && text[count] != '\0') {
        head[count] = static_cast<unsigned char>(text[count]);
        ++count;
    }
    std::string out = "\"";
    bool cut = false;
    std::size_t pos = 0;
    while (pos < count) {
        std::size_t length = Utf8SequenceLength(head + pos, count - pos);
        // A malformed byte is escaped alone, and decoding starts afresh at the next one.
        std::size_t step = length == 0 ? 1 : length;
        // The limit counts bytes of the source, not of the escaped output. A character that would
        // cross it is dropped whole, while text of exactly kMaxQuotedBytes is not marked as cut.
        if (pos + step > kMaxQuotedBytes) {
            cut = true;
            break;
        }
        if (length == 1) {
            AppendEscapedAscii(out, head[pos], '"');
        } else if (length == 0 || IsInvisibleSequence(head + pos, length)) {
            for (std::size_t i = 0; i < step; ++i)
                AppendByteEscape(out, head[pos + i]);
        } else {
            out.append(reinterpret_cast<const char*>(head + pos), length);
        }
        pos += step;
    }
    out += '"';
    if (cut)
        out += "...";
    return out;
}

std::string TextOrAtom(const char* text)
{
    // Null is tested first because IS_INTRESOURCE holds for it too. A pointer value of 0x8002 is
    // written as #32770.
    if (text != nullptr && IS_INTRESOURCE(text))
        return "#" + Unsigned(reinterpret_cast<std::uintptr_t>(text));
    return QuotedText(text);
}

std::string CharText(unsigned long long codePoint)
{
    // What cannot be shown or encoded is written as its code point alone: 0x0A gives U+000A, while
    // 0x41 gives 'A' (U+0041). Surrogate halves have no UTF-8 form.
    bool printable = codePoint >= 0x20 && codePoint != 0x7F && !(codePoint >= 0x80 && codePoint < 0xA0) &&
                     !(codePoint >= 0xD800 && codePoint <= 0xDFFF) && codePoint != 0x2028 &&
                     codePoint != 0x2029 && codePoint <= 0x10FFFF;
    if (!printable)
        return CodePoint(codePoint);
    std::string out = "'";
    if (codePoint < 0x80)
        AppendEscapedAscii(out, static_cast<unsigned char>(codePoint), '\'');
    else
        utf8::Append(out, static_cast<char32_t>(codePoint));
    out += "' (";
    out += CodePoint(codePoint);
    out += ')';
    return out;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    // Folds ASCII letters only, whatever the locale; bytes of other characters must be equal.
    auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return fold(x) == fold(y); });
}

const char* FindName(NameTable names, long long value)
{
    // The first entry wins when two share a value, so table order decides the name.
    for (const NamedValue& entry : names) {
        if (entry.value == value)
            return entry.name;
    }
    return nullptr;
}

std::string EnumText(NameTable names, long long value)
{
    if (const char* name = FindName(names, value))
        return name;
    return Decimal(value);
}

// Bits are cleared as they are named, so an entry covering several bits must come before entries
// for its parts. With kKeyFlags, 0x23000000 gives extended|alt|0x2000000, the last being the
// unnamed rest.
std::string FlagsText(NameTable names, unsigned long long value)
{
    if (value == 0) {
        const char* zero = FindName(names, 0);
        return zero ? zero : "0";
    }
    std::string out;
    unsigned long long left = value;
    for (const NamedValue& entry : names) {
        auto bits = static_cast<unsigned long long>(entry.value);
        // A zero entry would match every value, so it is used only when the whole value is zero.
        if (bits == 0 || (left & bits) != bits)
            continue;
        if (!out.empty())
            out += '|';
        out += entry.name;
        left &= ~bits;
    }
    if (left != 0) {
        if (!out.empty())
            out += '|';
        out += Hex(left);
    }
    return out;
}

void ParamList::Add(std::string_view name, std::string_view value)
{
    if (!m_text.empty())
        m_text += ' ';
    m_text += name;
    m_text += '=';
    m_text += value;
}

}  // namespace trace::detail
