// The resource-script compiler: the bytes are a script, compiled as wrc compiles one, and what
// compiles is turned into the module's C++ source.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "res/compiler/codegen.h"
#include "res/compiler/compiler.h"
#include "res/compiler/diagnostics.h"

namespace {

constexpr std::size_t kMaxInput = 64 * 1024;

// The compiler reads a script from its file: each input is written to one in a folder of this
// process's own, which holds nothing else for the script to include.
class ScriptFolder {
public:
    ScriptFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "resource_script_fuzz.XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        m_folder = pattern;
    }
    ~ScriptFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    ScriptFolder(const ScriptFolder&) = delete;
    ScriptFolder& operator=(const ScriptFolder&) = delete;

    std::filesystem::path Write(const std::uint8_t* data, std::size_t size) const
    {
        const std::filesystem::path script = m_folder / "fuzz.rc";
        std::ofstream out{script, std::ios::binary | std::ios::trunc};
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        out.close();
        if (!out)
            std::abort();
        return script;
    }

private:
    std::filesystem::path m_folder;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kMaxInput)
        return 0;
    static const ScriptFolder folder;
    const std::filesystem::path script = folder.Write(data, size);
    try {
        const wrc::CompileResult result = wrc::CompileScript(script, {});
        if (wrc::GenerateModuleSource(result.module, "fuzz.rc").empty())
            std::abort();
    } catch (const wrc::CompileError&) {
        return 0;
    }
    return 0;
}
