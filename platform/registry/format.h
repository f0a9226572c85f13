// The settings file's text, in the platform's registry export form: a header line, then one
// "[ROOT\path]" section per key followed by its "name"=data lines.
//
// Beyond what the platform's export writes, names may hold any character, so:
// - in a quoted value name, \n \r \t and \xHH stand for control characters (with \\ and \");
// - in a section line, where "\" separates names, %HH stands for a control character or "%";
// - string data holding a control character is written as hex(1): UTF-16LE, as the platform's
//   export writes REG_EXPAND_SZ (hex(2)) and REG_MULTI_SZ (hex(7)) data.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "registry/tree.h"

namespace registry {

struct ParseError {
    int line = 0;  // 1-based
    std::string reason;
};

std::string SerializeExport(const Tree& tree);

// Replaces what `tree` holds with what `text` holds, in time that grows with the text alone; an
// error when `text` is not a well-formed export of valid UTF-8 text.
std::optional<ParseError> ParseExport(std::string_view text, Tree& tree);

}  // namespace registry
