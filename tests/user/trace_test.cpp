// The message trace, switched on through the environment.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "test_windows.h"
#include "user/class_rows.h"
#include "user/trace/class_trace.h"

namespace {

// A file that is missing or cannot be opened reads as an empty string, the same as an empty file.
// A link is followed to its target.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// Replaces whatever the file held. The temporary stream is closed at the end of the statement, so
// the text is on file before the caller goes on.
void WriteAll(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// Names only, without descending into folders. The set gives them a fixed order, since a directory
// is iterated in no particular one, so two listings can be compared.
std::set<std::string> Entries(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename());
    return names;
}

// Opens `path` for reading if start-up is still waiting on it after a few seconds, which lets
// a start-up blocked on a FIFO without a reader go on: the test then fails instead of hanging.
class FifoReaderWatchdog {
public:
    // The thread starts while the object is being constructed and takes its own copy of `path`, so
    // it does not depend on the caller's string staying alive.
    explicit FifoReaderWatchdog(const std::string& path)
        : m_thread([this, path] {
              std::unique_lock<std::mutex> lock(m_mutex);
              // wait_for returns false only if m_done is still unset when the five seconds are up.
              // The predicate also covers a Stop() that came before the thread began to wait,
              // whose notification would otherwise be missed.
              if (!m_stopped.wait_for(lock, std::chrono::seconds(5), [this] { return m_done; }))
                  m_reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
          })
    {
    }
    ~FifoReaderWatchdog()
    {
        // Joins the thread before m_reader is looked at, in case the test left the scope without
        // calling Stop().
        Stop();
        if (m_reader >= 0)
            ::close(m_reader);
    }
    // The running thread holds a pointer to this object, so the object must stay where it is.
    FifoReaderWatchdog(const FifoReaderWatchdog&) = delete;
    FifoReaderWatchdog& operator=(const FifoReaderWatchdog&) = delete;

    // Whether start-up had to be let go on.
    bool Stop()
    {
        {
            // Setting the flag under the mutex keeps it from slipping in between the thread's
            // check of m_done and its going to sleep, where the notification would be lost.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_stopped.notify_one();
        // The destructor calls Stop() again after the test has done so, and by then the thread has
        // already been joined.
        if (m_thread.joinable())
            m_thread.join();
        // Read without the lock because the thread has ended by now. It is still -1 unless the
        // wait timed out and the open succeeded.
        return m_reader >= 0;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_stopped;
    bool m_done{false};
    int m_reader{-1};
    // Declared last because members are constructed in the order of declaration: the thread uses
    // all the others as soon as it starts.
    std::thread m_thread;
};

// WINSYS_TRACE naming a file in a folder others may write to: only a regular file of that
// name is written, created for the user alone; a link, a FIFO or a folder there is refused in
// one line on the standard error and the program runs untraced, without waiting.
TEST(MessageTrace, WritesOnlyARegularFileOfThatName)
{
    const std::string folder = ::testing::TempDir() + "/trace-files";
    struct Case {
        const char* what;
        const char* name;
        std::function<void(const std::string& path)> make;  // what stands at the path beforehand
        mode_t umask;
        mode_t mode;          // of the file traced to
        const char* refusal;  // the reason given on the standard error, null when traced
    };
    const Case cases[] = {
        {"a new file", "trace.txt", [](const std::string&) {}, 022, 0600, nullptr},
        {"a new file under an open umask", "trace.txt", [](const std::string&) {}, 0, 0600, nullptr},
        {"an existing file", "trace.txt",
         [](const std::string& path) {
             // The earlier text shows later whether the trace appends or overwrites. The mode is
             // then set by chmod, so it does not depend on the umask and must come through the
             // tracing unchanged.
             WriteAll(path, "earlier\n");
             chmod(path.c_str(), 0640);
         },
         022, 0640, nullptr},
        {"a link to the user's file", "trace.txt",
         [&](const std::string& path) { symlink((folder + "/mine.txt").c_str(), path.c_str()); }, 022, 0,
         "it is a symbolic link"},
        {"a link to nothing yet", "trace.txt",
         [&](const std::string& path) { symlink((folder + "/planted.txt").c_str(), path.c_str()); }, 022, 0,
         "it is a symbolic link"},
        {"a FIFO without a reader", "trace.txt", [](const std::string& path) { mkfifo(path.c_str(), 0600); }, 022, 0,
         "it is not a regular file"},
        {"a folder", "trace.txt", [](const std::string& path) { mkdir(path.c_str(), 0700); }, 022, 0,
         "it is not a regular file"},
        {"a folder that does not exist", "none/trace.txt", [](const std::string&) {}, 022, 0,
         "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Nearly all the cases put something different under the same name, so each starts with an
        // empty folder.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directory(folder);
        // Stands for a file the trace must not touch. It is the target of one of the links, and
        // its text is checked after every case.
        WriteAll(folder + "/mine.txt", "the user's own\n");
        const std::string path = folder + "/" + c.name;
        c.make(path);
        // Read only for the cases that are traced: reading the FIFO here would block, as nothing
        // writes to it. For a new file this is the empty string, and the checks that use it below
        // then start at offset 0.
        const std::string before = c.refusal == nullptr ? ReadAll(path) : "";
        // Taken after `make`, so it includes whatever stands at the path. A refused trace must
        // leave it unchanged, which would expose planted.txt being created through the dangling
        // link.
        const std::set<std::string> entries = Entries(folder);
        // Changed only after `make` has run and put back once the harness is up, so it affects the
        // creation of the trace file and not the rest of the test.
        const mode_t umaskBefore = umask(c.umask);
        // Must be set before the harness is constructed, since the trace is switched on during
        // start-up.
        setenv("WINSYS_TRACE", path.c_str(), 1);
        ::testing::internal::CaptureStderr();
        bool waited = false;
        {
            // Has to exist before the harness, whose constructor is what might block. Being
            // declared first, it is also destroyed after it.
            FifoReaderWatchdog watchdog(path);
            wintest::Harness h;
            // Stopped as soon as start-up returns, so the five seconds cover start-up alone and
            // not the window work that follows.
            waited = watchdog.Stop();
            unsetenv("WINSYS_TRACE");
            umask(umaskBefore);
            WNDCLASSEXA wc;
            wc.lpfnWndProc = DefWindowProcA;
            wc.lpszClassName = "Traced";
            RegisterClassExA(&wc);
            HWND top = CreateWindowExA(0, "Traced", "T", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
            // Gives the trace a line that is known in advance, for the search at the end of the
            // loop.
            SendMessageA(top, WM_USER, 0, 0);
        }
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(waited) << "start-up waited on the path";
        EXPECT_EQ(ReadAll(folder + "/mine.txt"), "the user's own\n");
        if (c.refusal != nullptr) {
            // Compares the whole of the standard error, so a second line or a repeated message
            // fails as well.
            EXPECT_EQ(errors, "message trace: WINSYS_TRACE: not tracing to \"" + path + "\": " + c.refusal + "\n");
            EXPECT_EQ(Entries(folder), entries) << "nothing was created";
            continue;
        }
        EXPECT_EQ(errors, "");
        struct stat info;
        // lstat does not follow links, so a link at the path would be seen as a link and fail the
        // next check.
        ASSERT_EQ(lstat(path.c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        // The mask drops the file type and keeps the permission bits together with the set-id and
        // sticky bits.
        EXPECT_EQ(info.st_mode & 07777, c.mode);
        const std::string text = ReadAll(path);
        EXPECT_EQ(text.substr(0, before.size()), before) << "appended to";
        // The search begins after the earlier text, so only what this run added can match.
        EXPECT_NE(text.find("send Traced \"T\" WM_USER", before.size()), std::string::npos) << text;
    }
    std::filesystem::remove_all(folder);
}

TEST(MessageTrace, WritesOneLineAMessageNestedBySendDepth)
{
    std::string path = ::testing::TempDir() + "/trace.txt";
    // The trace appends to an existing file, so lines left from an earlier run could satisfy the
    // searches below. It does not matter if there is nothing to remove.
    std::remove(path.c_str());
    setenv("WINSYS_TRACE", path.c_str(), 1);
    {
        wintest::Harness h;
        unsetenv("WINSYS_TRACE");
        WNDCLASSEXA wc;
        wc.lpfnWndProc = [](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
            // Sends a second message while the first is still being handled, which puts the inner
            // one a level deeper in the trace. The child has the same procedure but gets
            // WM_SETTEXT, so the nesting stops there.
            if (msg == WM_USER)
                return SendMessageA(GetDlgItem(hwnd, 5), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("inner"));
            return DefWindowProcA(hwnd, msg, wp, lp);
        };
        wc.lpszClassName = "Traced";
        RegisterClassExA(&wc);
        HWND top = CreateWindowExA(0, "Traced", "T", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
        CreateWindowExA(0, "Traced", nullptr, WS_CHILD, 0, 0, 5, 5, top, reinterpret_cast<HMENU>(5), nullptr, nullptr);
        SendMessageA(top, WM_USER, 0, 0);
        // A posted message is traced twice: as "post" when it is queued and as "disp" when the
        // pump dispatches it. WM_USER + 1 avoids the branch above.
        PostMessageA(top, WM_USER + 1, 0, 0);
        h.Pump();
    }
    std::string text = ReadAll(path);
    EXPECT_NE(text.find("send Traced \"T\" WM_USER"), std::string::npos) << text;
    // The newline followed by two spaces ties the indentation to the start of a line, which marks
    // a send nested one level deep.
    EXPECT_NE(text.find("\n  send Traced#5 WM_SETTEXT"), std::string::npos) << text;
    EXPECT_NE(text.find("post Traced \"T\" WM_USER+0x0001"), std::string::npos) << text;
    EXPECT_NE(text.find("disp Traced \"T\" WM_USER+0x0001"), std::string::npos) << text;
}

// A button clicked under a filter of its class and a term it cannot use: the button's own
// messages and the notification it sends its parent are kept, everything else is dropped,
// and the bad term is said once.
TEST(MessageTrace, KeepsOnlyTheLinesTheFilterMatches)
{
    std::string path = ::testing::TempDir() + "/trace-filtered.txt";
    std::remove(path.c_str());
    setenv("WINSYS_TRACE", path.c_str(), 1);
    // The terms are alternatives: a line is kept if one of them matches. WM_PAIN is misspelt on
    // purpose, and the terms around it must go on working.
    setenv("WINSYS_TRACE_FILTER", "class=button,WM_PAIN,WM_TIMER", 1);
    ::testing::internal::CaptureStderr();
    {
        wintest::Harness h;
        unsetenv("WINSYS_TRACE");
        unsetenv("WINSYS_TRACE_FILTER");
        WNDCLASSEXA wc;
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "Traced";
        RegisterClassExA(&wc);
        HWND top = CreateWindowExA(0, "Traced", "T", WS_OVERLAPPED, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
        HWND button = CreateWindowExA(0, "Button", "Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 60, 20, top,
                                      reinterpret_cast<HMENU>(7), nullptr, nullptr);
        // The click makes the button send WM_COMMAND to its parent. That line names the Traced
        // window and not the button, yet the class filter has to keep it because the button is its
        // source.
        SendMessageA(button, BM_CLICK, 0, 0);
        PostMessageA(top, WM_TIMER, 3, 0);
        PostMessageA(top, WM_USER + 1, 0, 0);
        // Dropped by the filter, but it takes effect before the pump runs. The timer message is
        // therefore posted to "T" and dispatched to "T2", showing that the title is read when each
        // line is written.
        SendMessageA(top, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("T2"));
        h.Pump();
    }
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors, "message trace: WINSYS_TRACE_FILTER: ignoring \"WM_PAIN\": no message or notification is named so\n");
    std::string text = ReadAll(path);
    EXPECT_NE(text.find("send Button#7 BM_CLICK"), std::string::npos) << text;
    EXPECT_NE(text.find("send Traced \"T\" WM_COMMAND id=7 code=BN_CLICKED"), std::string::npos) << text;
    EXPECT_NE(text.find("post Traced \"T\" WM_TIMER id=3"), std::string::npos) << text;
    EXPECT_NE(text.find("disp Traced \"T2\" WM_TIMER id=3"), std::string::npos) << text;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // The three forms a kept line may take; the space after "Button#7" prevents a match with a
        // longer id. An empty trace would pass this loop, but the searches above have already
        // required some lines.
        const bool kept = line.find("Button#7 ") != std::string::npos || line.find("code=BN_") != std::string::npos ||
                          line.find(" WM_TIMER ") != std::string::npos;
        EXPECT_TRUE(kept) << line;
    }
}

// A class registered from a row with a trace description of its own: the trace names its
// messages from WM_USER up by it, under the class's name only.
TEST(MessageTrace, NamesTheMessagesOfAClassByTheDescriptionItsRowHandsOver)
{
    using namespace trace::detail;
    // Static, like kTrace, because the description refers to this array and the row refers to the
    // description by pointer. Int("level") describes wParam, and kNone leaves lParam out of the
    // line.
    static constexpr MessageInfo kMessages[] = {{WM_USER + 1, "RGM_SETLEVEL", Int("level"), kNone}};
    static const trace::ClassTrace kTrace{.messages = kMessages};
    std::string path = ::testing::TempDir() + "/trace-row.txt";
    std::remove(path.c_str());
    setenv("WINSYS_TRACE", path.c_str(), 1);
    {
        wintest::Harness h;
        unsetenv("WINSYS_TRACE");
        // The second row differs only in its name and in having no description, so it shows what
        // the same message looks like without one.
        const user::ClassRow rows[] = {
            {.name = "RowGauge", .proc = DefWindowProcA, .trace = &kTrace},
            {.name = "RowGaugeBare", .proc = DefWindowProcA},
        };
        user::AddSystemClasses(rows);
        for (const char* name : {"RowGauge", "RowGaugeBare"}) {
            HWND w = CreateWindowExA(0, name, "G", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
            SendMessageA(w, WM_USER + 1, 4, 0);
        }
    }
    std::string text = ReadAll(path);
    // The line break right after "level=4" shows that lParam is not printed.
    EXPECT_NE(text.find("send RowGauge \"G\" RGM_SETLEVEL level=4\n"), std::string::npos) << text;
    // Without a description the message is given as an offset from WM_USER, with both parameters
    // in raw hexadecimal, although another class has a name for the same number.
    EXPECT_NE(text.find("send RowGaugeBare \"G\" WM_USER+0x0001 wParam=0x4 lParam=0x0\n"), std::string::npos)
        << text;
}

}  // namespace
