// What wrc writes: the same C++ for the same script, text safely escaped, and a depfile that
// names every file the output depends on.
#include <gtest/gtest.h>

#include "res/compiler/codegen.h"
#include "res_test_support.h"

namespace {

using restest::ReadFile;
using restest::RunTool;
using restest::ScratchDir;

TEST(Output, SameScriptGivesTheSameBytesAndADepfile)
{
    ScratchDir dir;
    // The sample script refers to these icons, so they have to exist before wrc runs; the -I
    // option below lets it find them in the scratch directory.
    for (const char* kind : {"app", "document"})
        ASSERT_EQ(RunTool(MKICONS_PATH, {kind, (dir.Path() / (std::string{kind} + ".ico")).string()}).exitCode, 0);
    const std::string script = (std::filesystem::path{RES_SAMPLE_DIR} / "sample.rc").string();
    const auto first = dir.Path() / "first.cpp";
    const auto second = dir.Path() / "second.cpp";
    const auto depfile = dir.Path() / "with space" / "first.d";
    // The directory is made by the test before the tool is asked to write the depfile there.
    std::filesystem::create_directories(depfile.parent_path());
    // Both runs name the same depfile, so the second overwrites the first. That is why the rule is
    // later checked against the second output's path.
    for (const auto& output : {first, second}) {
        const restest::ToolRun run = RunTool(
            WRC_PATH, {"-I", dir.Path().string(), "-o", output.string(), "--depfile", depfile.string(), script});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output, "");
    }
    const std::string generated = ReadFile(first);
    EXPECT_EQ(generated, ReadFile(second));
    EXPECT_NE(generated.find("res::RegisterMainModule(BuildModule())"), std::string::npos);
    EXPECT_NE(generated.find("\"&New\\tCtrl+N\""), std::string::npos);

    const std::string rule = ReadFile(depfile);
    // Asking rfind to start at position 0 makes it a test for a prefix: the rule must begin with
    // its target.
    EXPECT_EQ(rule.rfind(second.string() + ":", 0), 0u) << rule;
    for (const std::string& dependency :
         {script, std::string{RES_SAMPLE_DIR} + "/resource.h", (dir.Path() / "app.ico").string(),
          (dir.Path() / "document.ico").string()}) {
        // Each dependency sits on a line of its own, indented by two spaces; the newline in the
        // search text keeps a path from matching in the middle of another.
        EXPECT_NE(rule.find("\n  " + dependency), std::string::npos) << dependency << "\n" << rule;
    }
}

// In a make rule an unescaped space separates two files. The name "my icons/a b.ico" would be read
// as three, so each space has to carry a backslash.
TEST(Output, DepfileEscapesSpaces)
{
    ScratchDir dir;
    dir.Write("my icons/a b.ico", restest::SmallIconFile());
    const auto script = dir.Write("script.rc", "1 ICON \"my icons/a b.ico\"\n");
    const auto depfile = dir.Path() / "out.d";
    const restest::ToolRun run = RunTool(
        WRC_PATH, {"-o", (dir.Path() / "out.cpp").string(), "--depfile", depfile.string(), script.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(ReadFile(depfile).find("my\\ icons/a\\ b.ico"), std::string::npos) << ReadFile(depfile);
}

// The script nests one BEGIN and END pair in another, so the skipped block must end at the outer
// END. The output is compared whole, which also rules out a second message.
TEST(Output, WarningsGoToStandardErrorAndTheBuildGoesOn)
{
    ScratchDir dir;
    const auto script = dir.Write("script.rc", "1 DESIGNINFO\nBEGIN\n  1, DIALOG\n  BEGIN\n  END\nEND\n");
    const restest::ToolRun run = RunTool(WRC_PATH, {"-o", (dir.Path() / "out.cpp").string(), script.string()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, script.string() + ":1: warning: resource type DESIGNINFO is not supported; resource 1 is "
                                            "left out\n");
}

struct LiteralCase {
    std::string text;
    std::string literal;
};

void PrintTo(const LiteralCase& c, std::ostream* os) { *os << c.literal; }

class CppLiterals : public ::testing::TestWithParam<LiteralCase> {};

TEST_P(CppLiterals, EscapeEverythingButPrintableAscii)
{
    EXPECT_EQ(wrc::CppString(GetParam().text), GetParam().literal);
}

// Bytes outside printable ASCII become octal escapes of three digits, the most C++ reads, so a
// digit that follows stays separate: byte 1 and then '7' give \0017. A hex escape would swallow
// it, which is also why the inputs are split into two literals. Text with a NUL inside needs the
// std::string form with its length, here 3, because a bare literal converted to a string would
// stop at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, CppLiterals,
    ::testing::Values(LiteralCase{"plain", "\"plain\""}, LiteralCase{"", "\"\""},
                      LiteralCase{"a\"b\\c", "\"a\\\"b\\\\c\""}, LiteralCase{"\n\t\r", "\"\\n\\t\\r\""},
                      LiteralCase{"\x01" "7", "\"\\0017\""},
                      LiteralCase{"caf\xC3\xA9", "\"caf\\303\\251\""},
                      LiteralCase{std::string("a\0" "1", 3), "std::string(\"a\\0001\", 3)"},
                      LiteralCase{"*/ #include", "\"*/ #include\""}));

// A newline in the name could end the comment early and let the rest be compiled as code. It is
// replaced by an underscore, so the name stays readable on one line; the empty module keeps other
// text out of the result.
TEST(Output, ScriptNameCannotBreakOutOfTheHeadingComment)
{
    const std::string source = wrc::GenerateModuleSource({}, "evil\nint x = 1;.rc");
    EXPECT_EQ(source.find("\nint x"), std::string::npos);
    EXPECT_NE(source.find("evil_int x = 1;.rc"), std::string::npos);
}

}  // namespace
