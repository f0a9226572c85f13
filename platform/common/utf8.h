// UTF-8 decoding and encoding, shared by every part of the system that reads or writes text.
#pragma once

#include <cstdint>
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

// Each byte that does not belong to a well-formed sequence reads as one U+FFFD.
inline std::vector<DecodedChar> Decode(std::string_view text)
{
    auto continues = [](unsigned char b, unsigned char low, unsigned char high) { return b >= low && b <= high; };
    std::vector<DecodedChar> out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        unsigned char b0 = s[i];
        std::uint32_t length = 0;
        char32_t cp = 0;
        // The ranges of the second byte exclude overlong forms, surrogates and values past
        // U+10FFFF.
        unsigned char low = 0x80, high = 0xBF;
        if (b0 < 0x80) {
            length = 1;
            cp = b0;
        } else if (b0 >= 0xC2 && b0 <= 0xDF) {
            length = 2;
            cp = b0 & 0x1F;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            length = 3;
            cp = b0 & 0x0F;
            low = b0 == 0xE0 ? 0xA0 : 0x80;
            high = b0 == 0xED ? 0x9F : 0xBF;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            length = 4;
            cp = b0 & 0x07;
            low = b0 == 0xF0 ? 0x90 : 0x80;
            high = b0 == 0xF4 ? 0x8F : 0xBF;
        }
        bool good = length > 0 && i + length <= n;
        for (std::uint32_t k = 1; good && k < length; ++k) {
            unsigned char b = s[i + k];
            good = k == 1 ? continues(b, low, high) : continues(b, 0x80, 0xBF);
            cp = (cp << 6) | (b & 0x3F);
        }
        if (!good) {
            length = 1;
            cp = kReplacementChar;
        }
        out.push_back(DecodedChar{cp, static_cast<std::uint32_t>(i), length});
        i += length;
    }
    return out;
}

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

}  // namespace utf8
