// The command line: the bytes are the arguments, each ended by a NUL (the first is the
// program's path), taken by the application object into the shell command's record.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "afxwin.h"

namespace {

constexpr std::size_t kMaxInput = 64 * 1024;
constexpr std::size_t kMaxArguments = 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kMaxInput)
        return 0;
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] != '\0')
            arguments.back() += static_cast<char>(data[i]);
        else if (arguments.size() < kMaxArguments)
            arguments.emplace_back();
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    CWinApp app;
    app.SetCurrentHandles(nullptr, static_cast<int>(arguments.size()), argv.data());
    CCommandLineInfo info;
    app.ParseCommandLine(info);
    if (info.m_nShellCommand == CCommandLineInfo::FileOpen && info.m_strFileName.IsEmpty())
        std::abort();
    return 0;
}
