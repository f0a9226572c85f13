// Scripts come as UTF-8, as UTF-16 with a byte-order mark, or in code page 1252; the
// compiler works on UTF-8 throughout.
#pragma once

#include <string>
#include <string_view>

namespace wrc {

// The character that byte `b` stands for in code page 1252.
char32_t FromCodePage1252(unsigned char b);
// The characters of UTF-8 text (which the compiler only ever makes valid).
std::u32string ToCodePoints(std::string_view utf8);
// The text of a script file as UTF-8: a byte-order mark is dropped, UTF-16 is converted,
// and every byte that is not part of a valid UTF-8 sequence is read as code page 1252.
std::string DecodeScriptText(std::string_view bytes);

}  // namespace wrc
