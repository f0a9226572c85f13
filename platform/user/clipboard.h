// The clipboard as one start of the window system keeps it: who has it open, who owns it, and
// the global memory it holds. The text itself is the backend's, so it is shared with every
// other program on the desktop.
#pragma once

#include <utility>
#include <vector>

#include "windows.h"

namespace user {

struct Clipboard {
    Clipboard() = default;
    Clipboard(const Clipboard&) = delete;
    Clipboard& operator=(const Clipboard&) = delete;
    ~Clipboard();

    // Frees what the owner gave, at EmptyClipboard and at the end of the start.
    void FreeGiven();
    // Frees what GetClipboardData handed out, at CloseClipboard and at the end of the start.
    void FreeRendered();

    bool open{false};
    HWND openedBy{nullptr};
    HWND owner{nullptr};
    // Emptied or given data since it was opened: the desktop is told once, when it is closed,
    // and until then it is read from what was given.
    bool changed{false};
    std::vector<std::pair<UINT, HGLOBAL>> given;  // by SetClipboardData, one a format
    std::vector<HGLOBAL> rendered;                // by GetClipboardData
};

}  // namespace user
