// The value of a conditional directive's expression, with C's operators and precedence.
#pragma once

#include <vector>

#include "res/compiler/lexer.h"

namespace wrc {

// `tokens` have their macros replaced and `defined` resolved; an identifier left over
// counts as 0, as C has it.
long long EvaluateCondition(const std::vector<Token>& tokens, const SourceLocation& location);

}  // namespace wrc
