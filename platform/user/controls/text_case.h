// Upper and lower case of single characters, for the controls that change or ignore case.
#pragma once

namespace user {

// The other case of a Latin, Greek or Cyrillic letter; any other character is its own.
char32_t UpperOf(char32_t c);
char32_t LowerOf(char32_t c);

}  // namespace user
