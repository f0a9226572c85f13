// UTF-8 decoding and encoding, shared by every part of the system that reads or writes text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace utf8 {

constexpr char32_t kReplacementChar = 0xFFFD;

struct DecodedChar {
    char32_t codePoint = 0;
    std::uint32_t offset = 0;  // byte offset in the text
    std::uint32_t length = 0;  // bytes
};

// Appends `c`; a surrogate or a value beyond U+10FFFF, which UTF-8 cannot carry, becomes U+FFFD.
inline void Append(std::string& out, char32_t c)
{
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes the character at `pos` and moves past it; nothing, and `pos` left alone, for bytes
// that are not the shortest form of a scalar value.
inline std::optional<char32_t> Decode(std::string_view text, std::size_t& pos)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    std::size_t length;
    char32_t value;
    char32_t smallest;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        smallest = 0x10000;
    } else {
        return std::nullopt;
    }
    if (pos + length > text.size())
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        value = (value << 6) | (next & 0x3F);
    }
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    pos += length;
    return value;
}

// Each byte that does not belong to a well-formed sequence reads as one U+FFFD.
inline std::vector<DecodedChar> Decode(std::string_view text)
{
    std::vector<DecodedChar> out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t start = pos;
        std::optional<char32_t> c = Decode(text, pos);
        if (!c)
            ++pos;
        out.push_back(DecodedChar{c.value_or(kReplacementChar), static_cast<std::uint32_t>(start),
                                  static_cast<std::uint32_t>(pos - start)});
    }
    return out;
}

inline bool IsValid(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (!Decode(text, pos))
            return false;
    }
    return true;
}

// `text` with each byte that belongs to no well-formed character replaced by U+FFFD, as the
// text drawing shows it, for whatever must hand on valid UTF-8 (a file name as a caption).
inline std::string WithReplacements(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t start = pos;
        if (Decode(text, pos)) {
            out.append(text.substr(start, pos - start));
        } else {
            Append(out, kReplacementChar);
            ++pos;
        }
    }
    return out;
}

}  // namespace utf8
