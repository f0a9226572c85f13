// Command lines a user, a script or a file manager may hand the program that name no file it
// can open: each ends in a clear error box or a normal start, never a crash or a wait for ever.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "program_fixture.h"

namespace programtest {

namespace {

using BadCommandLine = ProgramTest;

std::string Untitled() { return "Untitled - " + kProgram.name; }

// The text of the first box, if any.
std::string FirstBox(const RunOutcome& outcome) { return outcome.boxes.empty() ? "" : outcome.boxes.front(); }

constexpr uid_t kNobody = 65534;

// Runs `body` as an ordinary user while the test runs as root, who may read any file; the
// saved user id brings root back afterwards.
template <typename Body>
void AsOrdinaryUser(Body body)
{
    ASSERT_EQ(setresgid(kNobody, kNobody, 0), 0);
    ASSERT_EQ(setresuid(kNobody, kNobody, 0), 0);
    body();
    ASSERT_EQ(setresuid(0, 0, 0), 0);
    ASSERT_EQ(setresgid(0, 0, 0), 0);
}

TEST_F(BadCommandLine, EachEndsInAClearBoxOrANormalStart)
{
    std::filesystem::create_directory(Path("folder"));
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0644), 0);
    MakeFile("line\nfeed.txt", "kept");
    MakeFile("-dash.txt", "kept");
    std::string longPath = Path("");
    while (longPath.size() < 5000)
        longPath += "long/";
    longPath += "x.txt";
    std::vector<std::string> many;
    for (int i = 0; i < 5000; ++i)
        many.push_back("many" + std::to_string(i) + ".txt");

    struct Case {
        const char* what;
        std::vector<std::string> args;
        RunOutcome expected;  // status: 0 for a start, 1 for an end after the box
    };
    const Case cases[] = {
        {"missing file", {"missing.txt"}, {{Path("missing.txt") + " was not found."}, "", 1}},
        {"folder", {"folder"}, {{"Access to " + Path("folder") + " was denied."}, "", 1}},
        {"FIFO", {"fifo"}, {{"Access to " + Path("fifo") + " was denied."}, "", 1}},
        {"device", {"/dev/zero"}, {{"Access to /dev/zero was denied."}, "", 1}},
        {"5,000 characters", {longPath}, {{"contains an invalid path."}, "", 1}},
        {"line feed", {"line\nfeed.txt"}, {{}, "line\nfeed.txt - " + kProgram.name, 0}},
        {"missing, line feed", {"no\nsuch.txt"}, {{Path("no\nsuch.txt") + " was not found."}, "", 1}},
        {"missing, invalid UTF-8", {"caf\xE9.txt"}, {{Path("caf\xE9.txt") + " was not found."}, "", 1}},
        {"unknown switch", {"-unknown"}, {{}, Untitled(), 0}},
        {"unknown long switch", {"--unknown"}, {{}, Untitled(), 0}},
        {"many arguments", many, {{Path("many0.txt") + " was not found."}, "", 1}},
        {"-- before -dash.txt", {"--", "-dash.txt"}, {{}, "-dash.txt - " + kProgram.name, 0}},
        {"-- before a missing -p", {"--", "-p"}, {{Path("-p") + " was not found."}, "", 1}},
        {"print switch, no file", {"/p"}, {{"an unnamed file contains an invalid path."}, "", 1}},
        {"empty argument", {""}, {{}, Untitled(), 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewInstance();
        RunOutcome outcome = RunAnswering(c.args);
        EXPECT_EQ(outcome.status != 0, c.expected.status != 0);
        EXPECT_EQ(outcome.caption, c.expected.caption);
        ASSERT_EQ(outcome.boxes.size(), c.expected.boxes.size()) << FirstBox(outcome);
        if (!outcome.boxes.empty()) {
            EXPECT_NE(outcome.boxes[0].find(c.expected.boxes[0]), std::string::npos) << outcome.boxes[0];
        }
    }
    EXPECT_EQ(ReadFile(Path("line\nfeed.txt")), "kept");
    EXPECT_EQ(ReadFile(Path("-dash.txt")), "kept");
}

TEST_F(BadCommandLine, AFileTheUserCannotReadIsReported)
{
    std::string locked = MakeFile("locked.txt", "kept");
    ASSERT_EQ(chmod(locked.c_str(), 0), 0);
    RunOutcome outcome;
    auto start = [&] { outcome = RunAnswering({locked}); };
    if (geteuid() == 0) {
        // The folders are open to the user; only the file is not.
        ASSERT_EQ(chmod(Path("").c_str(), 0711), 0);
        ASSERT_EQ(chown(std::getenv("XDG_CONFIG_HOME"), kNobody, kNobody), 0);
        AsOrdinaryUser(start);
    } else {
        start();
    }
    EXPECT_NE(outcome.status, 0);
    EXPECT_EQ(outcome.boxes, std::vector<std::string>{"Access to " + locked + " was denied."});
    EXPECT_EQ(outcome.caption, "");
    ASSERT_EQ(chmod(locked.c_str(), 0600), 0);
    EXPECT_EQ(ReadFile(locked), "kept");
}

}  // namespace

}  // namespace programtest
