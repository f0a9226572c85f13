// The message trace: with WINSYS_TRACE set ("1" or "stderr" for the standard error, otherwise a
// file name), every message sent, posted or dispatched is written as one line, indented by the
// depth of the sends it is nested in.
#include <cstdlib>
#include <cstring>
#include <string>

#include "user/state.h"
#include "user/trace/msgnames.h"

namespace user {

namespace {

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
        s += w->text.substr(0, 40);
        s += '"';
    }
    return s;
}

std::string SenderClass(UINT msg, WPARAM, LPARAM lParam)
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
        sender = reinterpret_cast<HWND>(lParam);
        break;
    case WM_NOTIFY:
        if (lParam != 0)
            sender = reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
        break;
    default:
        break;
    }
    Window* w = FromHandle(sender);
    return w ? w->cls->name : std::string();
}

}  // namespace

void OpenTraceFromEnvironment()
{
    const char* where = std::getenv("WINSYS_TRACE");
    if (where == nullptr || *where == '\0' || std::strcmp(where, "0") == 0)
        return;
    System& sys = Sys();
    if (std::strcmp(where, "1") == 0 || std::strcmp(where, "stderr") == 0) {
        sys.trace = stderr;
        return;
    }
    sys.trace = std::fopen(where, "a");
    if (sys.trace == nullptr) {
        std::fprintf(stderr, "message trace: cannot open %s: %s\n", where, std::strerror(errno));
        return;
    }
    sys.traceOwned = true;
}

void TraceMessage(char kind, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    System& sys = Sys();
    Window* w = FromHandle(hwnd);
    std::string cls = w ? w->cls->name : std::string();
    std::string line(static_cast<std::size_t>(sys.sendDepth) * 2, ' ');
    line += kind == 'S' ? "send " : kind == 'P' ? "post " : "disp ";
    line += Describe(hwnd);
    line += ' ';
    line += trace::MessageName(msg, cls);
    std::string params = trace::DescribeParams(msg, wParam, lParam, cls, SenderClass(msg, wParam, lParam));
    if (!params.empty()) {
        line += ' ';
        line += params;
    }
    line += '\n';
    std::fputs(line.c_str(), sys.trace);
    std::fflush(sys.trace);
}

}  // namespace user
