// What the resource tests share: a scratch folder per test, running the built tools, and
// compiling a script given as text.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "res/compiler/compiler.h"
#include "wintypes.h"

namespace restest {

// A folder of its own for one test, removed with everything in it afterwards.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // Writes `content` (bytes, not text) to `name` inside the folder, making sub-folders.
    std::filesystem::path Write(const std::string& name, std::string_view content) const;

private:
    std::filesystem::path m_path{};
};

struct ToolRun {
    int exitCode = -1;  // 128 + the signal's number when the tool crashed
    std::string output;  // standard output and standard error together
};

// Runs `program` directly (no shell) with `arguments`.
ToolRun RunTool(const std::string& program, const std::vector<std::string>& arguments);

std::string ReadFile(const std::filesystem::path& path);

// A valid icon file of one 16x16, 16-colour image, all of it opaque black.
std::string SmallIconFile();

// Writes `script` as script.rc in `dir` and compiles it.
wrc::CompileResult Compile(const ScratchDir& dir, std::string_view script, const wrc::CompileOptions& options = {});

}  // namespace restest
