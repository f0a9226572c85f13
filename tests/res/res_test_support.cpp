/*
 * Gives the resource tests scratch folders, a way to run command-line tools, and a small icon
 * built byte by byte. A ScratchDir owns its folder from constructor to destructor, so paths
 * obtained from Write are good only while that object lives. RunTool waits for the program to end
 * and returns its output and exit code together. Compile connects the folder to the script
 * compiler by writing the script there first.
 */
#include "res_test_support.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

namespace restest {

ScratchDir::ScratchDir()
{
    std::string pattern = (std::filesystem::path{::testing::TempDir()} / "res-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the string must be writable and afterwards
    // holds the real path.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a scratch folder");
    m_path = pattern;
}

ScratchDir::~ScratchDir()
{
    std::error_code error;
    // The overload with an error code reports failure without a filesystem exception, which must
    // not leave a destructor.
    std::filesystem::remove_all(m_path, error);
}

std::filesystem::path ScratchDir::Write(const std::string& name, std::string_view content) const
{
    const std::filesystem::path path = m_path / name;
    // Lets a name contain subfolders.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out{path, std::ios::binary | std::ios::trunc};
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    return path;
}

ToolRun RunTool(const std::string& program, const std::vector<std::string>& arguments)
{
    ToolRun run;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<std::string> argvStrings{program};
    argvStrings.insert(argvStrings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers refer into argvStrings, so that vector must be complete before the loop and
    // stay unchanged until the spawn.
    for (std::string& s : argvStrings)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go before reading; while it is open, read would
    // never report the end.
    close(pipeEnds[1]);
    if (spawned == 0) {
        char buffer[4096];
        // Output is drained before waitpid, because a child facing a full pipe would block and
        // never exit.
        for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
            run.output.append(buffer, static_cast<std::size_t>(n));
        int status = 0;
        waitpid(child, &status, 0);
        // A program killed by a signal gives 128 plus its number, as in a shell: signal 11 becomes
        // 139.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    close(pipeEnds[0]);
    return run;
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in{path, std::ios::binary};
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string SmallIconFile()
{
    std::string file;
    const auto word = [&](unsigned v) {
        file += static_cast<char>(v & 0xFF);
        file += static_cast<char>((v >> 8) & 0xFF);
    };
    const auto dword = [&](unsigned v) {
        word(v & 0xFFFF);
        word(v >> 16);
    };
    // Header, 16 palette entries, 16 colour rows of 8 bytes and 16 mask rows of 2 bytes padded to
    // 4: 40 + 64 + 128 + 64 = 296.
    constexpr unsigned kImageSize = 40 + 16 * 4 + 16 * 8 + 16 * 4;
    word(0);
    word(1);
    word(1);
    file += '\x10';
    file += '\x10';
    file += '\x10';
    file += '\0';
    word(1);
    word(4);
    dword(kImageSize);
    dword(6 + 16);
    dword(40);
    dword(16);
    // Twice the image's 16 rows, since the height in an icon covers the colour rows and the mask.
    dword(32);
    word(1);
    word(4);
    for (int i = 0; i < 6; ++i)
        dword(0);
    file.append(16 * 4 + 16 * 8 + 16 * 4, '\0');
    return file;
}

wrc::CompileResult Compile(const ScratchDir& dir, std::string_view script, const wrc::CompileOptions& options)
{
    // The name is fixed, so a second call with the same folder overwrites the first script.
    return wrc::CompileScript(dir.Write("script.rc", script), options);
}

}  // namespace restest
