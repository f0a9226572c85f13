// The trace's text pieces: numbers, named values, quoted strings and characters. Everything
// produced is printable and free of line breaks, whatever bytes came in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "user/trace/tables.h"

namespace trace::detail {

// Longest piece of a string the trace quotes, in bytes; longer ones are cut at a character
// boundary and marked with "...".
inline constexpr std::size_t kMaxQuotedBytes = 60;

std::string Hex(unsigned long long value);
std::string Decimal(long long value);
std::string Unsigned(unsigned long long value);
// "U+0041" style.
std::string CodePoint(unsigned long long value);

// `text` in double quotes with control characters escaped, or "null".
std::string QuotedText(const char* text);
// A string argument that may instead carry a 16-bit atom or resource number ("#32770").
std::string TextOrAtom(const char* text);
// "'a' (U+0061)", or just "U+0008" for a character that does not print.
std::string CharText(unsigned long long codePoint);

// Whether two names are the same letters, compared without regard to case.
bool EqualIgnoringCase(std::string_view a, std::string_view b);

const char* FindName(NameTable names, long long value);
// The name of `value`, or its number.
std::string EnumText(NameTable names, long long value);
// The names of the bits of `value` joined by '|', in table order, with any bits left over
// in hex; a table entry of several bits matches only when all are set. Zero is the table's
// name for zero, or "0".
std::string FlagsText(NameTable names, unsigned long long value);

// The "name=value name=value" line being built.
class ParamList {
public:
    void Add(std::string_view name, std::string_view value);
    void AddInt(std::string_view name, long long value) { Add(name, Decimal(value)); }
    void AddUInt(std::string_view name, unsigned long long value) { Add(name, Unsigned(value)); }
    void AddHex(std::string_view name, unsigned long long value) { Add(name, Hex(value)); }
    template <typename T>
    void AddHandle(std::string_view name, T* handle)
    {
        AddHex(name, reinterpret_cast<std::uintptr_t>(handle));
    }

    std::string Take() { return std::move(m_text); }

private:
    std::string m_text{};
};

}  // namespace trace::detail
