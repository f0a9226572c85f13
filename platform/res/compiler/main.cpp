// wrc: compiles a resource script into a C++ source file that registers the resources as
// the program's module.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "res/compiler/codegen.h"
#include "res/compiler/compiler.h"
#include "res/compiler/diagnostics.h"

namespace {

// Exit codes: 1 when compiling or writing failed, 2 when the command line was wrong.
constexpr int kCompileFailed = 1;
constexpr int kUsageError = 2;

struct Arguments {
    wrc::CompileOptions options;
    std::filesystem::path script;
    std::filesystem::path output;
    // Without a value no dependency file is written.
    std::optional<std::filesystem::path> depfile;
};

void PrintUsage(std::FILE* to)
{
    std::fputs("usage: wrc [-I dir]... [-D name[=value]]... -o output.cpp [--depfile output.d] script.rc\n", to);
}

// Answers nothing when the command line is unusable; main() then prints the usage and exits with
// kUsageError.
std::optional<Arguments> ParseArguments(int argc, char** argv)
{
    Arguments arguments;
    bool haveScript = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Options take their value in the same argument ("-Idir") or in the next one.
        const auto value = [&](std::string_view option) -> std::optional<std::string> {
            // Only two-character options may have their value attached; "--depfile" takes its
            // value from the next argument.
            if (arg.size() > option.size() && arg.starts_with(option) && option.size() == 2)
                return arg.substr(option.size());
            if (arg != option)
                return std::nullopt;
            if (i + 1 >= argc) {
                std::fprintf(stderr, "wrc: %s needs a value\n", arg.c_str());
                return std::nullopt;
            }
            // Advances the outer loop's index too, so the value is not read again as an option or
            // script. It is taken whatever it looks like, even with a leading '-'.
            return std::string{argv[++i]};
        };
        if (arg == "-h" || arg == "--help") {
            // Help ends the program with success at once, without looking at the arguments after
            // it.
            PrintUsage(stdout);
            std::exit(0);
        }
        if (arg.starts_with("-I")) {
            const auto dir = value("-I");
            if (!dir)
                return std::nullopt;
            arguments.options.includeDirs.emplace_back(*dir);
        } else if (arg.starts_with("-D")) {
            const auto define = value("-D");
            if (!define || define->empty())
                return std::nullopt;
            // Splits at the first '=': "-DA=b=c" defines A as "b=c", "-DA=" defines it as empty,
            // and "-DA" defines it as 1, as C compilers do.
            const std::size_t equals = define->find('=');
            if (equals == std::string::npos)
                arguments.options.defines.emplace_back(*define, "1");
            else
                arguments.options.defines.emplace_back(define->substr(0, equals), define->substr(equals + 1));
        } else if (arg == "-o") {
            const auto output = value("-o");
            if (!output)
                return std::nullopt;
            arguments.output = *output;
        } else if (arg == "--depfile") {
            const auto depfile = value("--depfile");
            if (!depfile)
                return std::nullopt;
            arguments.depfile = *depfile;
        } else if (arg.starts_with("-") && arg != "-") {
            // A lone "-" does not get here; it is taken as the script's name.
            std::fprintf(stderr, "wrc: unknown option '%s'\n", arg.c_str());
            return std::nullopt;
        } else if (haveScript) {
            std::fputs("wrc: only one script can be compiled at a time\n", stderr);
            return std::nullopt;
        } else {
            arguments.script = arg;
            haveScript = true;
        }
    }
    // Checked after the loop because the script and the options may come in any order.
    if (!haveScript || arguments.output.empty()) {
        std::fputs("wrc: a script and an output (-o) are needed\n", stderr);
        return std::nullopt;
    }
    return arguments;
}

// Make's syntax, which Ninja reads: spaces, '#' and '$' must be escaped, and a line break
// cannot be written at all.
std::optional<std::string> DepfilePath(const std::string& path)
{
    std::string escaped;
    for (const char c : path) {
        if (c == '\n' || c == '\r')
            return std::nullopt;
        if (c == ' ' || c == '#')
            escaped += '\\';
        if (c == '$')
            escaped += '$';
        escaped += c;
    }
    return escaped;
}

// Writes beside the target first, so that a failed run never leaves half a file behind. An
// output that would not change is left alone, so that what is built from it is not rebuilt.
bool WriteFile(const std::filesystem::path& path, const std::string& content)
{
    {
        // The inner block closes this stream before the rename below; Windows may refuse to
        // replace a file that is still open.
        std::ifstream existing{path, std::ios::binary};
        if (existing) {
            const std::string old{std::istreambuf_iterator<char>{existing}, std::istreambuf_iterator<char>{}};
            if (old == content)
                return true;
        }
    }
    std::filesystem::path temporary = path;
    // Adding to the full path keeps the temporary file in the target's directory, so the rename
    // stays within one file system.
    temporary += ".tmp";
    {
        std::ofstream out{temporary, std::ios::binary | std::ios::trunc};
        out << content;
        // Flushing here brings out write errors, such as a full disk, before the old output is
        // replaced.
        if (!out.flush())
            return false;
    }
    std::error_code error;
    // The error_code form reports failure by value, so the temporary file can be removed and the
    // caller told with false.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::optional<Arguments> arguments = ParseArguments(argc, argv);
    if (!arguments) {
        PrintUsage(stderr);
        return kUsageError;
    }
    try {
        // Throws on a script error, before anything is written, so an earlier output stays as it
        // was.
        const wrc::CompileResult result = wrc::CompileScript(arguments->script, arguments->options);
        // Warnings go out before the output is written, so they are seen even if writing fails.
        for (const std::string& warning : result.warnings)
            std::fprintf(stderr, "%s\n", warning.c_str());
        const std::string source =
            wrc::GenerateModuleSource(result.module, arguments->script.filename().string());
        // The output comes first and the depfile after it, so a depfile that fails leaves the new
        // output in place and still gives a failing exit code.
        if (!WriteFile(arguments->output, source)) {
            std::fprintf(stderr, "wrc: cannot write '%s'\n", arguments->output.string().c_str());
            return kCompileFailed;
        }
        if (arguments->depfile) {
            std::string rule;
            const auto target = DepfilePath(arguments->output.string());
            if (!target) {
                std::fputs("wrc: the output's name cannot be written in a depfile\n", stderr);
                return kCompileFailed;
            }
            rule = *target + ":";
            for (const std::string& dependency : result.dependencies) {
                const auto escaped = DepfilePath(dependency);
                if (!escaped) {
                    std::fprintf(stderr, "wrc: '%s' cannot be written in a depfile\n", dependency.c_str());
                    return kCompileFailed;
                }
                // Puts each dependency on a line of its own, with a backslash continuing the rule:
                // "out.cpp: \", then "  app.rc \", then "  app.ico".
                rule += " \\\n  " + *escaped;
            }
            rule += "\n";
            if (!WriteFile(*arguments->depfile, rule)) {
                std::fprintf(stderr, "wrc: cannot write '%s'\n", arguments->depfile->string().c_str());
                return kCompileFailed;
            }
        }
    } catch (const wrc::CompileError& error) {
        // CompileError must be caught before std::exception, its base. Its text already has the
        // file, line and severity, so no prefix is added, unlike below.
        std::fprintf(stderr, "%s\n", error.what());
        return kCompileFailed;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "wrc: error: %s\n", error.what());
        return kCompileFailed;
    }
    return 0;
}
