// Faulty scripts: wrc names the file and line, says what is wrong, exits non-zero, writes
// no output and never crashes.
#include <gtest/gtest.h>

#include "res/compiler/diagnostics.h"
#include "res_test_support.h"

namespace {

using restest::RunTool;
using restest::ScratchDir;

struct ErrorCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // and underscores, as GoogleTest requires.
    const char* name;
    const char* script;
    // Counted from 1 in the script text, where each \n starts a new line.
    int line;
    // A part of the message that must appear somewhere in the output; the rest of the wording is
    // free to change.
    const char* message;
};

class BadScripts : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(BadScripts, ReportFileAndLine)
{
    ScratchDir dir;
    // Both files are written for every case, though few name them, so that a case stays plain
    // data. One holds text under an icon's name; the other is a real icon, which the cursor case
    // uses as the wrong kind of file.
    dir.Write("not-an-icon.ico", "hello, world");
    dir.Write("good.ico", restest::SmallIconFile());
    const auto script = dir.Write("bad.rc", GetParam().script);
    const auto output = dir.Path() / "out.cpp";
    const restest::ToolRun run = RunTool(WRC_PATH, {"-o", output.string(), script.string()});
    // 1 stands for a faulty script, as opposed to 2 for wrong arguments. A crash would give
    // neither.
    EXPECT_EQ(run.exitCode, 1) << run.output;
    const std::string where = script.string() + ":" + std::to_string(GetParam().line) + ": error: ";
    // Searching backwards from position 0 can match at the very start alone, so the located error
    // has to be the first thing printed, with nothing ahead of it.
    EXPECT_EQ(run.output.rfind(where, 0), 0u) << run.output;
    EXPECT_NE(run.output.find(GetParam().message), std::string::npos) << run.output;
    // A build must not find an output file after a failed run and take it for a finished one.
    EXPECT_FALSE(std::filesystem::exists(output));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadScripts,
    ::testing::Values(
        ErrorCase{"UnclosedString", "STRINGTABLE\nBEGIN\n  1 \"no end\nEND\n", 3, "string is not closed"},
        ErrorCase{"UnclosedComment", "\n/* forever\n", 2, "comment is not closed"},
        ErrorCase{"StrayCharacter", "1 MENU\nBEGIN\n  MENUITEM \"a\", 1 @\nEND\n", 3, "unexpected character '@'"},
        ErrorCase{"MisspelledStatement", "1 MENU\nBEGIN\n  MENUITM \"a\", 1\nEND\n", 3, "expected MENUITEM or POPUP"},
        ErrorCase{"UndefinedSymbol", "#include \"afxres.h\"\n1 MENU\nBEGIN\n  MENUITEM \"a\", ID_NOPE\nEND\n", 4,
                  "'ID_NOPE' is not defined"},
        ErrorCase{"MissingEnd", "1 MENU\nBEGIN\n  MENUITEM \"a\", 1\n", 3, "the menu has no END"},
        ErrorCase{"IfWithoutEndif", "\n#ifdef X\nSTRINGTABLE BEGIN 1 \"a\" END\n", 2, "no #endif"},
        ErrorCase{"ElseWithoutIf", "STRINGTABLE BEGIN 1 \"a\" END\n#else\n", 2, "#else without #if"},
        ErrorCase{"ErrorDirective", "\n\n#error stop here\n", 3, "#error stop here"},
        ErrorCase{"UnknownDirective", "#frobnicate\n", 1, "unknown directive '#frobnicate'"},
        ErrorCase{"MacroWithParameters", "#define TWICE(x) ((x) * 2)\n", 1, "macros with parameters"},
        ErrorCase{"MissingInclude", "\n#include \"nowhere.h\"\n", 2, "cannot open include file 'nowhere.h'"},
        ErrorCase{"MissingIcon", "\n128 ICON \"missing.ico\"\n", 2, "cannot find icon file 'missing.ico'"},
        ErrorCase{"NotAnIcon", "128 ICON\n  \"not-an-icon.ico\"\n", 2, "is not an icon file"},
        ErrorCase{"CursorFromIcon", "1 CURSOR \"good.ico\"\n", 1, "is not a cursor file"},
        ErrorCase{"DuplicateResource", "128 ICON \"good.ico\"\n\n128 ICON \"good.ico\"\n", 3,
                  "ICON 128 is already defined at"},
        ErrorCase{"DuplicateString", "STRINGTABLE\nBEGIN\n  7 \"a\"\n  7 \"b\"\nEND\n", 4,
                  "string 7 is already defined"},
        ErrorCase{"StringNumberTooLarge", "STRINGTABLE BEGIN\n 70000 \"a\"\nEND\n", 2, "larger than 65535"},
        ErrorCase{"NumberTooLarge", "STRINGTABLE BEGIN\n 0x1FFFFFFFF \"a\"\nEND\n", 2, "does not fit in 32 bits"},
        ErrorCase{"BadNumber", "STRINGTABLE BEGIN\n 12ab \"a\"\nEND\n", 2, "'12ab' is not a number"},
        ErrorCase{"DivisionByZero", "1 DIALOG 0, 0, 10 / 0, 10\nBEGIN\nEND\n", 1, "division by zero"},
        ErrorCase{"ShortControl", "1 DIALOG 0, 0, 10, 10\nBEGIN\n  LTEXT \"a\", 1, 0, 0\nEND\n", 4,
                  "expected ',' in LTEXT"},
        ErrorCase{"UnknownControl", "1 DIALOG 0, 0, 10, 10\nBEGIN\n  SLIDER 1, 0, 0, 1, 1\nEND\n", 3,
                  "expected a control statement"},
        ErrorCase{"CoordinateOutOfRange", "1 DIALOG 0, 0, 40000, 10\nBEGIN\nEND\n", 1, "do not fit in 16 bits"},
        ErrorCase{"ControlCharacterWithVirtKey", "1 ACCELERATORS\nBEGIN\n  \"^C\", 1, VIRTKEY\nEND\n", 3,
                  "only ASCII accelerators"},
        ErrorCase{"ShiftWithoutVirtKey", "1 ACCELERATORS\nBEGIN\n  \"C\", 1, SHIFT\nEND\n", 3,
                  "SHIFT and CONTROL need VIRTKEY"},
        ErrorCase{"LongAcceleratorKey", "1 ACCELERATORS\nBEGIN\n  \"Ctrl\", 1\nEND\n", 3, "one character"},
        ErrorCase{"UnknownVersionBlock", "1 VERSIONINFO\nBEGIN\n  BLOCK \"Other\"\n  BEGIN\n  END\nEND\n", 3,
                  "unknown version block \"Other\""},
        ErrorCase{"BadStringBlockName",
                  "1 VERSIONINFO\nBEGIN\n BLOCK \"StringFileInfo\"\n BEGIN\n  BLOCK \"English\"\n  BEGIN\n  END\n"
                  " END\nEND\n",
                  5, "eight hex digits"},
        ErrorCase{"ExtendedFontInPlainDialog", "1 DIALOG 0, 0, 1, 1\nFONT 8, \"Tahoma\", 400\nBEGIN\nEND\n", 2,
                  "need DIALOGEX"},
        ErrorCase{"UserTypeWithoutData", "1 MYTYPE 42\n", 1, "expected a file name or BEGIN"}),
    [](const ::testing::TestParamInfo<ErrorCase>& param) { return std::string{param.param.name}; });

TEST(BadScriptsInHeaders, PointIntoTheHeader)
{
    ScratchDir dir;
    const auto header = dir.Write("symbols.h", "#define A 1\n\n#if A\n");
    const auto script = dir.Write("main.rc", "#include \"symbols.h\"\n#endif\n");
    const restest::ToolRun run = RunTool(WRC_PATH, {"-o", (dir.Path() / "out.cpp").string(), script.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output.rfind(header.string() + ":3: error: ", 0), 0u) << run.output;
}

TEST(BadScriptsInHeaders, BadMacroIsReportedWhereItIsDefinedOnlyWhenUsed)
{
    ScratchDir dir;
    const auto header = dir.Write("symbols.h", "#define CHARACTER 'x'\n#define USED 'y'\n");
    const auto script = dir.Write("main.rc", "#include \"symbols.h\"\nSTRINGTABLE BEGIN USED \"a\" END\n");
    const restest::ToolRun run = RunTool(WRC_PATH, {"-o", (dir.Path() / "out.cpp").string(), script.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output.rfind(header.string() + ":2: error: unexpected character", 0), 0u) << run.output;
}

// Cuts of the sample script, and bytes of it replaced by characters that open or close
// something, either compile or fail with a located error: nothing else escapes. The strides
// keep the run short while still landing inside every kind of statement.
TEST(DamagedScripts, FailCleanly)
{
    ScratchDir dir;
    dir.Write("app.ico", restest::SmallIconFile());
    dir.Write("document.ico", restest::SmallIconFile());
    dir.Write("resource.h", restest::ReadFile(std::filesystem::path{RES_SAMPLE_DIR} / "resource.h"));
    const std::string sample = restest::ReadFile(std::filesystem::path{RES_SAMPLE_DIR} / "sample.rc");
    // With an empty sample both loops below would run zero times and the test would pass without
    // trying anything.
    ASSERT_FALSE(sample.empty());
    // Calls the compiler inside this process, as starting the tool for each of the many variants
    // would take far longer. Success is accepted and so is a CompileError with a real line; any
    // other exception leaves the lambda and fails the test.
    const auto compile = [&](const std::string& text) {
        try {
            restest::Compile(dir, text);
        } catch (const wrc::CompileError& error) {
            EXPECT_GT(error.Location().line, 0) << error.what();
        }
    };
    // Cuts the text after 0, 3, 6 and so on characters, so the script ends in the middle of words,
    // strings and blocks.
    for (std::size_t length = 0; length < sample.size(); length += 3)
        compile(sample.substr(0, length));
    for (std::size_t at = 0; at < sample.size(); at += 13) {
        for (char replacement : {'"', '\n', '{', '#', '(', '\\'}) {
            // A fresh copy each time, so every variant has a single damaged character and a
            // failure can be traced to it.
            std::string damaged = sample;
            damaged[at] = replacement;
            compile(damaged);
        }
    }
}

// Deep enough to exhaust the stack if the compiler recursed without a limit.
TEST(DeepNesting, IsRefusedRatherThanCrashing)
{
    constexpr int kDepth = 100000;
    const auto repeat = [](const std::string& text, int times) {
        std::string out;
        for (int i = 0; i < times; ++i)
            out += text;
        return out;
    };
    // Each script nests by another route: parentheses and minus signs in a resource number,
    // parentheses and conditional operators in an #if, popups within popups, and macros that name
    // other macros. A limit on one of these routes would not protect the rest, so each has to run
    // into it.
    const std::vector<std::string> scripts{
        "STRINGTABLE BEGIN " + repeat("(", kDepth) + "1" + repeat(")", kDepth) + " \"x\" END\n",
        "STRINGTABLE BEGIN " + repeat("-", kDepth) + "1 \"x\" END\n",
        "#if " + repeat("(", kDepth) + "1" + repeat(")", kDepth) + "\n#endif\n",
        "#if " + repeat("1 ? ", kDepth) + "1" + repeat(" : 0", kDepth) + "\n#endif\n",
        "1 MENU\n" + repeat("BEGIN POPUP \"p\"\n", kDepth) + "\n",
        repeat("#define M", 1) + "0 1\n" + [&] {
            // Builds M1 as M0, M2 as M1 and so on. Using M1000 then takes 1,000 expansions to
            // reach the number behind M0, five times the permitted depth, although no single line
            // is nested at all.
            std::string chain;
            for (int i = 1; i <= 1000; ++i)
                chain += "#define M" + std::to_string(i) + " M" + std::to_string(i - 1) + "\n";
            return chain;
        }() + "STRINGTABLE BEGIN M1000 \"x\" END\n",
    };
    for (const std::string& text : scripts) {
        ScratchDir dir;
        const auto script = dir.Write("deep.rc", text);
        // Run as a separate process, so that an exhausted stack shows up as a wrong exit code here
        // instead of ending the whole test program.
        const restest::ToolRun run = RunTool(WRC_PATH, {"-o", (dir.Path() / "out.cpp").string(), script.string()});
        // The scripts run to hundreds of thousands of characters, so a failure prints just the
        // start of one.
        EXPECT_EQ(run.exitCode, 1) << text.substr(0, 40);
        EXPECT_NE(run.output.find("more than 200 deep"), std::string::npos) << run.output.substr(0, 300);
    }
}

TEST(CommandLine, UsageErrorsExitWithTwo)
{
    ScratchDir dir;
    const auto script = dir.Write("ok.rc", "STRINGTABLE BEGIN 1 \"a\" END\n");
    // In turn: no arguments, a script without -o, -o without a file name, an unknown option, and
    // two scripts. The script itself is valid, so the arguments are the one thing that can be at
    // fault.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, {script.string()}, {"-o"}, {"--frobnicate", "-o", "x", script.string()},
          {"-o", "x", script.string(), script.string()}}) {
        const restest::ToolRun run = RunTool(WRC_PATH, arguments);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("usage: wrc"), std::string::npos);
    }
}

TEST(CommandLine, MissingScriptIsAnErrorNotACrash)
{
    ScratchDir dir;
    const auto missing = dir.Path() / "missing.rc";
    const restest::ToolRun run = RunTool(WRC_PATH, {"-o", (dir.Path() / "out.cpp").string(), missing.string()});
    EXPECT_EQ(run.exitCode, 1);
    // No line number stands between the path and "error", since the script could not be opened and
    // there is no line to point to. The exit code is 1, not 2, because the arguments themselves
    // were in order.
    EXPECT_NE(run.output.find(missing.string() + ": error: cannot open"), std::string::npos) << run.output;
}

}  // namespace
