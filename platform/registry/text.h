// The store's text rules: names and string data are UTF-8, names are compared the way the
// platform compares them (by their upper case), and string data can travel as UTF-16LE, the
// form the platform's export uses for strings it cannot quote.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace registry {

// The form shared by names that differ only in case. `utf8` must be valid UTF-8.
std::string FoldCase(std::string_view utf8);
bool NamesEqual(std::string_view a, std::string_view b);

// `utf8` must be valid UTF-8. The result is bytes, two or four for each character.
std::string Utf8ToUtf16Le(std::string_view utf8);
// Nothing for an odd number of bytes or an unpaired surrogate.
std::optional<std::string> Utf16LeToUtf8(std::string_view bytes);

}  // namespace registry
