// Grapheme clusters: what a reader takes for one character (a letter with its combining marks,
// an Indic conjunct, an emoji sequence joined by ZWJ, a flag), and which characters are drawn
// one glyph each with no shaping or reordering at all.
#pragma once

#include <cstddef>
#include <string_view>

namespace common {

// Whether `c` only ever extends the cluster before it: a combining mark, a spacing vowel
// sign, a joiner, a variation selector, an emoji modifier or tag.
bool ExtendsCluster(char32_t c);
// Whether a cluster continues from `before` into `after`.
bool JoinsCluster(char32_t before, char32_t after);
// The start of the cluster after the one starting at `at` (chars.size() at the end).
std::size_t NextCluster(std::u32string_view chars, std::size_t at);
// The start of the cluster that ends at `at` (0 at the start).
std::size_t PreviousCluster(std::u32string_view chars, std::size_t at);

// Whether `c` is drawn from its own glyph whatever surrounds it, left to right: Latin, Greek,
// Cyrillic, CJK, the general symbols and punctuation. Anything else (combining marks, the
// right-to-left scripts, the scripts whose letters join or reorder, emoji) needs shaping.
bool DrawnAlone(char32_t c);
// An emoji that shows in colour by default.
bool IsEmoji(char32_t c);

}  // namespace common
