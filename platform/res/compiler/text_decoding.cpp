/*
 * Brings script bytes of differing encodings to UTF-8 and splits UTF-8 text into code points. A
 * byte-order mark decides for UTF-16; otherwise the text is walked sequence by sequence, and a
 * byte that starts no valid sequence is mapped through code page 1252. Both UTF-8 walks rest on
 * the same strict sequence check.
 */
#include "res/compiler/text_decoding.h"
#include "common/utf8.h"

#include <algorithm>
#include <array>

namespace wrc {

namespace {

// 0x80-0x9F of code page 1252; 0 marks the five bytes it leaves undefined, which are
// taken as the C1 control of the same value.
constexpr std::array<char32_t, 32> kHighControls{
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E,
    0x0178};

// The length of the valid UTF-8 sequence at the start of `s`, or 0 when there is none.
std::size_t Utf8SequenceLength(std::string_view s)
{
    // `s` must not be empty, since the lead byte is read unchecked. The bytes after it are tested
    // against the end, so a sequence cut short counts as invalid.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const auto continuation = [&](std::size_t i) { return i < s.size() && (byte(i) & 0xC0) == 0x80; };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return continuation(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!continuation(1) || !continuation(2))
            return 0;
        if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) >= 0xA0))
            return 0;  // overlong, or a surrogate
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (!continuation(1) || !continuation(2) || !continuation(3))
            return 0;
        // Below 0x90 after 0xF0 is overlong, and from 0x90 after 0xF4 the value would exceed
        // 0x10FFFF.
        if ((lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) >= 0x90))
            return 0;
        return 4;
    }
    // Reached by stray continuation bytes, by 0xC0 and 0xC1, which could only begin overlong
    // forms, and by leads above 0xF4.
    return 0;
}

std::string DecodeUtf16(std::string_view bytes, bool bigEndian)
{
    std::string out;
    const auto unit = [&](std::size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (a << 8) | b : (b << 8) | a;
    };
    // An odd byte left at the end is dropped.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t c = unit(i);
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // Each half of the pair carries ten bits: 0xD83D 0xDE00 gives 0x10000 + 0xF400 +
                // 0x200 = 0x1F600. The extra step then skips the low half.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        utf8::Append(out, c);
    }
    return out;
}

}  // namespace


char32_t FromCodePage1252(unsigned char b)
{
    // Byte 0x80 gives 0x20AC, while 0x81 has a zero entry and falls through to its own value.
    // Outside this range the code page agrees with Unicode's first 256 characters.
    if (b >= 0x80 && b <= 0x9F && kHighControls[b - 0x80] != 0)
        return kHighControls[b - 0x80];
    return b;
}

std::u32string ToCodePoints(std::string_view utf8)
{
    std::u32string out;
    while (!utf8.empty()) {
        // At least one byte is consumed each time, so an invalid byte cannot stall the loop; it
        // becomes the code point of its own value.
        const std::size_t length = std::max<std::size_t>(Utf8SequenceLength(utf8), 1);
        const auto lead = static_cast<unsigned char>(utf8[0]);
        // The mask strips the length bits from the lead. For E2 82 AC it is 0x0F, leaving 2, and
        // the two continuation bytes bring it to 0x20AC.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
        out += c;
        utf8.remove_prefix(length);
    }
    return out;
}

std::string DecodeScriptText(std::string_view bytes)
{
    if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE')
        return DecodeUtf16(bytes.substr(2), false);
    if (bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF')
        return DecodeUtf16(bytes.substr(2), true);
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    std::string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        const std::size_t length = Utf8SequenceLength(bytes);
        if (length == 0) {
            utf8::Append(out, FromCodePage1252(static_cast<unsigned char>(bytes[0])));
            // Only one byte is given up, so a valid sequence starting right after it is still
            // recognised.
            bytes.remove_prefix(1);
        } else {
            out.append(bytes.substr(0, length));
            bytes.remove_prefix(length);
        }
    }
    return out;
}

}  // namespace wrc
