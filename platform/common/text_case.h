// Upper and lower case of single characters, and text compared without regard to case, for
// the controls that change or ignore case: an edit that keeps its text in one case, the list
// box, the list view and the tree view that sort and search their items by it.
#pragma once

#include <string_view>

namespace common {

// The other case of a Latin, Greek or Cyrillic letter; any other character is its own.
char32_t UpperOf(char32_t c);
char32_t LowerOf(char32_t c);

// UTF-8 text compared without regard to case (ASCII, Latin-1, Latin Extended-A, Greek and
// Cyrillic letters), code point by code point.
int CompareText(std::string_view a, std::string_view b);
bool StartsWithText(std::string_view text, std::string_view prefix);

}  // namespace common
