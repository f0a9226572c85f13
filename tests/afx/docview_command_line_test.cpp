// The command line of a document program: which arguments are switches and which name a file.
#include <string>
#include <vector>

#include "docview_fixture.h"

namespace docviewtest {
namespace {

// Parse fills these members by position, so their order must match its return list. The text
// members are std::string copies, which stay valid after the CCommandLineInfo they came from is
// gone.
struct Parsed {
    CCommandLineInfo::ShellCommand command;
    std::string file;
    bool embedded = false;
    bool automated = false;
    bool splash = true;
    std::string printer;
};

// args is taken by value because the program name is inserted in front, where argv[0] belongs; the
// tests pass only the arguments after it.
Parsed Parse(std::vector<std::string> args)
{
    CTestApp app;
    args.insert(args.begin(), "doctest");
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must not grow or change from here until
    // ParseCommandLine has returned.
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    app.SetCurrentHandles(nullptr, static_cast<int>(args.size()), argv.data());
    CCommandLineInfo info;
    app.ParseCommandLine(info);
    return {info.m_nShellCommand,       static_cast<LPCSTR>(info.m_strFileName),
            info.m_bRunEmbedded != 0,   info.m_bRunAutomated != 0,
            info.m_bShowSplash != 0,    static_cast<LPCSTR>(info.m_strPrinterName)};
}

TEST(CommandLine, AnArgumentIsASwitchOnlyWhenItIsOneOfTheSwitchWordsAndComesBeforeDashDash)
{
    using C = CCommandLineInfo;
    struct Case {
        std::vector<std::string> args;
        C::ShellCommand command;
        std::string file;
    };
    // A slash word that is no switch names a file, because absolute paths start that way, while an
    // unknown dash word is dropped. In "-p -- -x.txt", "-p" chooses printing, "--" ends the
    // switches, and "-x.txt" is then the file.
    const Case cases[] = {
        {{}, C::FileNew, ""},
        {{"/tmp/x.txt"}, C::FileOpen, "/tmp/x.txt"},
        {{"notes.txt"}, C::FileOpen, "notes.txt"},
        {{"/p"}, C::FilePrint, ""},
        {{"/p", "/tmp/x.txt"}, C::FilePrint, "/tmp/x.txt"},
        {{"-p", "/tmp/x.txt"}, C::FilePrint, "/tmp/x.txt"},
        {{"/P", "x"}, C::FilePrint, "x"},
        {{"/pt", "x", "printer"}, C::FilePrintTo, "x"},
        {{"/DDE"}, C::FileDDE, ""},
        {{"-dde"}, C::FileDDE, ""},
        {{"/Unregister"}, C::AppUnregister, ""},
        {{"-UNREGSERVER"}, C::AppUnregister, ""},
        {{"/px"}, C::FileOpen, "/px"},
        {{"/p/x"}, C::FileOpen, "/p/x"},
        {{"/dde.txt"}, C::FileOpen, "/dde.txt"},
        {{"/"}, C::FileOpen, "/"},
        {{"-unknown"}, C::FileNew, ""},
        {{"-Embedding", "/tmp/x.txt"}, C::FileOpen, "/tmp/x.txt"},
        // After "--" every argument names a file.
        {{"--", "-p"}, C::FileOpen, "-p"},
        {{"--", "/p"}, C::FileOpen, "/p"},
        {{"--", "--"}, C::FileOpen, "--"},
        {{"-p", "--", "-x.txt"}, C::FilePrint, "-x.txt"},
        {{"x.txt", "--"}, C::FileOpen, "x.txt"},
        {{"--"}, C::FileNew, ""},
    };
    for (const Case& c : cases) {
        // The joined arguments identify the row when a check fails.
        std::string name;
        for (const std::string& arg : c.args)
            name += arg + " ";
        Parsed parsed = Parse(c.args);
        EXPECT_EQ(parsed.command, c.command) << name;
        EXPECT_EQ(parsed.file, c.file) << name;
    }
}

TEST(CommandLine, EmbeddingAndAutomationHideTheSplashAndPrintToTakesAPrinter)
{
    Parsed embedded = Parse({"/Embedding"});
    EXPECT_TRUE(embedded.embedded);
    EXPECT_FALSE(embedded.splash);
    Parsed automated = Parse({"-automation"});
    EXPECT_TRUE(automated.automated);
    EXPECT_FALSE(automated.splash);
    EXPECT_TRUE(Parse({"x.txt"}).splash);
    // The second word after the switch is the printer; its space survives because each argument is
    // a string of its own.
    EXPECT_EQ(Parse({"-pt", "x.txt", "Office Printer"}).printer, "Office Printer");
}

}  // namespace
}  // namespace docviewtest
