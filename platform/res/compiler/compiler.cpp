/*
 * Runs one script through a preprocessor and a parser that share one Diagnostics, and collects
 * dependencies and warnings only after Parse has returned, so that they cover the whole run.
 */
#include "res/compiler/compiler.h"

#include "res/compiler/parser.h"
#include "res/compiler/preprocessor.h"

namespace wrc {

CompileResult CompileScript(const std::filesystem::path& script, const CompileOptions& options)
{
    Diagnostics diagnostics;
    Preprocessor preprocessor{script, {options.includeDirs, options.defines}, diagnostics};
    Parser parser{preprocessor, diagnostics};
    CompileResult result;
    result.module = parser.Parse();
    result.dependencies = preprocessor.Dependencies();
    result.warnings = diagnostics.Warnings();
    return result;
}

}  // namespace wrc
