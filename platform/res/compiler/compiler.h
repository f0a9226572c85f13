// A resource script in, the resource model out.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "res/model.h"

namespace wrc {

struct CompileOptions {
    std::vector<std::filesystem::path> includeDirs;
    std::vector<std::pair<std::string, std::string>> defines;
};

struct CompileResult {
    res::Module module;
    // The script, every file it included and every file it embedded.
    std::vector<std::string> dependencies;
    // "file:line: warning: ..." lines.
    std::vector<std::string> warnings;
};

// Throws CompileError at the first fault in the script or its files.
CompileResult CompileScript(const std::filesystem::path& script, const CompileOptions& options);

}  // namespace wrc
