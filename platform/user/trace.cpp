// The message trace: with WINSYS_TRACE set ("1" or "stderr" for the standard error, otherwise a
// file name), every message sent, posted or dispatched is written as one line, indented by the
// depth of the sends it is nested in. WINSYS_TRACE_FILTER keeps only the lines it matches
// (user/trace/filter.h); a line it drops is never formatted.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "user/state.h"
#include "user/trace/msgnames.h"

namespace user {

namespace {

// Gives a child as class and identifier, such as Edit#100, and another window as its class
// followed by its text in quotes, if it has any. A null handle and one that no longer finds a
// window get fixed words, so a line can be written even for a destroyed target.
std::string Describe(HWND hwnd)
{
    if (hwnd == nullptr)
        return "(thread)";
    Window* w = FromHandle(hwnd);
    if (w == nullptr)
        return "(gone)";
    std::string s = w->cls->name;
    if (w->style & WS_CHILD) {
        s += '#';
        s += std::to_string(static_cast<int>(w->id));
    } else if (!w->text.empty()) {
        s += " \"";
        // Long text is cut to its first 40 bytes to keep the line short.
        s += w->text.substr(0, 40);
        s += '"';
    }
    return s;
}

// The control that sent the notification the message is, or null.
Window* Sender(UINT msg, LPARAM lParam)
{
    HWND sender = nullptr;
    switch (msg) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        // Zero for a command from a menu or for a window's own scroll bar; FromHandle then gives
        // null, meaning no sender.
        sender = reinterpret_cast<HWND>(lParam);
        break;
    case WM_NOTIFY:
        // For WM_NOTIFY the parameter is an address that is read here, so it must point to a live
        // NMHDR while the message is traced.
        if (lParam != 0)
            sender = reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
        break;
    default:
        break;
    }
    return FromHandle(sender);
}

// The view points into the class's name and is valid only as long as the class is. No window gives
// an empty view.
std::string_view ClassOf(const Window* w) { return w ? std::string_view{w->cls->name} : std::string_view{}; }

std::optional<long long> ControlId(const Window* w)
{
    if (w == nullptr || !(w->style & WS_CHILD))
        return std::nullopt;
    return static_cast<long long>(w->id);
}

// Why the trace file could not be opened with `error`: a link or something other than a file
// is said so, since the open's own error ("Too many levels of symbolic links", "No such device
// or address" for a FIFO without a reader) would not tell.
std::string WhyNotOpened(const char* path, int error)
{
    struct stat info;
    if (::lstat(path, &info) != 0 || S_ISREG(info.st_mode))
        return std::strerror(error);
    return S_ISLNK(info.st_mode) ? "it is a symbolic link" : "it is not a regular file";
}

// The trace holds every key typed, and its file is often named in a folder others can write
// to: it is only ever a regular file of that name, never what a link there points at, created
// for the user alone, and a FIFO without a reader is refused rather than waited on. Null, with
// the reason said once on the standard error, when the path is refused.
std::FILE* OpenTraceFile(const char* path)
{
    const int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    std::string refusal;
    struct stat info;
    if (fd < 0)
        refusal = WhyNotOpened(path, errno);
    else if (::fstat(fd, &info) != 0)
        refusal = std::strerror(errno);
    else if (!S_ISREG(info.st_mode))
        refusal = "it is not a regular file";
    else if (std::FILE* file = ::fdopen(fd, "a"))
        return file;  // O_NONBLOCK stays: writes to a regular file never wait anyway
    else
        refusal = std::strerror(errno);
    if (fd >= 0)
        ::close(fd);
    std::fprintf(stderr, "message trace: WINSYS_TRACE: not tracing to \"%s\": %s\n", path, refusal.c_str());
    return nullptr;
}

}  // namespace

void OpenTraceFromEnvironment()
{
    const char* where = std::getenv("WINSYS_TRACE");
    if (where == nullptr || *where == '\0' || std::strcmp(where, "0") == 0)
        return;
    System& sys = Sys();
    if (const char* filter = std::getenv("WINSYS_TRACE_FILTER")) {
        std::vector<std::string> rejected;
        sys.traceFilter = trace::Filter::Parse(filter, rejected);
        for (const std::string& why : rejected)
            std::fprintf(stderr, "message trace: WINSYS_TRACE_FILTER: ignoring %s\n", why.c_str());
    }
    if (std::strcmp(where, "1") == 0 || std::strcmp(where, "stderr") == 0) {
        sys.trace = stderr;
        return;
    }
    sys.trace = OpenTraceFile(where);
    sys.traceOwned = sys.trace != nullptr;
}

// Expects sys.trace to be open; the caller has to check that.
void TraceMessage(char kind, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    System& sys = Sys();
    const Window* w = FromHandle(hwnd);
    const Window* sender = Sender(msg, lParam);
    const std::string_view cls = ClassOf(w);
    const std::string_view senderClass = ClassOf(sender);
    const std::string name = trace::MessageName(msg, cls);
    // KeepsAll comes first, so without a filter the notification code is not worked out.
    if (!sys.traceFilter.KeepsAll() &&
        !sys.traceFilter.Keeps({name, trace::NotificationCode(msg, wParam, lParam, senderClass), cls, senderClass,
                                ControlId(w), ControlId(sender)}))
        return;
    // Two spaces for each level: a message at depth 3 starts after six spaces.
    std::string line(static_cast<std::size_t>(sys.sendDepth) * 2, ' ');
    line += kind == 'S' ? "send " : kind == 'P' ? "post " : "disp ";
    line += Describe(hwnd);
    line += ' ';
    line += name;
    std::string params = trace::DescribeParams(msg, wParam, lParam, cls, senderClass);
    if (!params.empty()) {
        line += ' ';
        line += params;
    }
    line += '\n';
    std::fputs(line.c_str(), sys.trace);
    // Flushed line by line, so the lines before a crash reach the file.
    std::fflush(sys.trace);
}

}  // namespace user
