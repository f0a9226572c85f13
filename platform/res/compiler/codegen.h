// The C++ source that carries a module into a program and registers it there.
#pragma once

#include <string>
#include <string_view>

#include "res/model.h"

namespace wrc {

// The same module always gives the same text. Texts become escaped string literals and
// files become byte arrays; `scriptName` only goes into the heading comment.
std::string GenerateModuleSource(const res::Module& module, std::string_view scriptName);

// `text` as a C++ expression of type std::string (or a plain literal when it holds no NUL):
// only printable ASCII stays as it is, every other byte becomes an octal escape.
std::string CppString(std::string_view text);

}  // namespace wrc
