// What the window system holds at a moment: how many windows, menus, accelerator tables,
// timers and graphics objects are live, and whether every handle table names only objects
// that are still there.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace wintest {

struct Census {
    std::size_t windows = 0;
    std::size_t menus = 0;
    std::size_t accelerators = 0;
    std::size_t timers = 0;
    std::size_t gdiObjects = 0;
    bool operator==(const Census&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Census& census);

Census TakeCensus();

// One line for each entry of a handle table whose object is gone or is not the one its handle
// names, each window whose parent or children do not name it back, and each timer of a window
// that is gone; empty when all is sound. Taken while no message is being handled.
std::vector<std::string> TableFaults();

}  // namespace wintest
